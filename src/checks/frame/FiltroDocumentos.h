#pragma once
// The common filter of the document checks: company, unit range, entry/exit or own/third
// party type, issuer, number, model and participant ranges, the date condition of the
// chosen date kinds and the situation (cancelled or not). Every value is a bound parameter;
// dates compare as 'YYYYMMDD' text.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vexqz::checks {

struct FiltroDocumentos {
    QString empresa;
    QString unidadeInicial, unidadeFinal;
    QString numeroInicial, numeroFinal;
    QString modeloInicial, modeloFinal;
    QString participanteInicial, participanteFinal;
    QString dataInicial, dataFinal;  // YYYYMMDD; empty: no bound
    bool porEmissao = true;          // date kind "Emissão"
    bool porEntrada = true;          // the other date kind
    bool entrada = true;             // TipoNota 'E' listed
    bool saida = true;               // TipoNota 'S' listed
    bool comEmissor = false;         // the issuer boxes exist
    bool propria = true;             // PropriaTerceiro 'P'
    bool terceiro = true;            // PropriaTerceiro 'T'
    bool cancelados = false;         // only cancelled documents (else only the others)
    // The "Situação do Documento" check looks for codes missing from the situation table;
    // while it is ticked the situation condition is lifted, or it could never list a row.
    bool semSituacao = false;
    // Registers whose header has no model column, and those that keep their own status
    // codes: '02' cancelled, '00' regular (any other status is in neither list).
    bool comModelo = true;
    bool situacaoPorStatus = false;
};

struct CondicaoSql {
    QString sql;
    QVariantList params;
    void e(const QString& condicao, const QVariantList& valores = {}) {
        sql += (sql.isEmpty() ? QString() : QStringLiteral(" AND ")) + condicao;
        params += valores;
    }
};

// The conditions over the header table of alias a (its entry date column named).
CondicaoSql filtroDocumentos(const FiltroDocumentos& f, const QString& a, const QString& colunaEntrada);

// The join of a detail table d to its header a on the seven key columns.
QString juncaoChave(const QString& a, const QString& d);
// The same join on the key columns a register has (some lack the note type or the model).
QString juncaoColunas(const QString& a, const QString& d, const QStringList& colunas);

// The header amount (of alias "M") against the sum of a detail amount of tabela (alias "D",
// joined by juncao), both in cents: a document without details has no sum and is not listed.
QString somaDetalheDiverge(const QString& cabecalho, const QString& detalhe, const QString& tabela,
                           const QString& juncao);

}  // namespace vexqz::checks
