#pragma once
// The imports of the IN86 participants and items from the host tables, and the
// recomputation of their inclusion dates from the documents that name them, as plain
// functions the import windows call.
//
// One policy for both: every row is replaced by key in one transaction (delete and insert
// together, so a failed insert keeps the old row); values are bound as read; a row that
// fails is listed with its reason and the run goes on; a row held by another station
// stops the run, with what was written before it kept.
#include <functional>

#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/HostRowStream.h"
#include "frame/document/DocumentTable.h"

namespace vexqz::in86 {

struct ResultadoImportacaoHost {
    int lidos = 0;
    int gravados = 0;
    QStringList recusados;      // "<code>: <reason>"
    QStringList padroes;        // "<code>: <look-up> (<reason>)": written with the look-up's default
    QSet<QString> consultasFalhas;  // the look-ups whose failure was shown in a box this run
    bool interrompida = false;  // stopped by a row another station holds, or by a fault told already:
    bool avisada = false;       // a lost connection or host rows not kept aside, told in a box of its own
    // Nothing to import: a run stopped before its first row was told why already.
    bool vazia() const { return nadaLido(*this); }
};

// Host partners (SUPAEMPR) with codes from inicial to final (5 digits), of the type letters
// given (in the order C, F, T, R, O), into QZCadastroPJPF; soNovos skips partners that
// already have a participant.
ResultadoImportacaoHost ImportaParticipantesHost(const QString& inicial, const QString& final, const QStringList& tipos,
                                                 bool soNovos);
// The participant code of a host partner: type letter, code, blanks to 14.
QString CodigoParticipanteHost(const QString& tipo, const QString& codigo);
// The street, number and complement as one address (no number when it is zero or empty).
QString EnderecoHost(const QString& rua, const QString& numero, const QString& complemento);

struct ResultadoImportacaoItensHost {
    ResultadoImportacaoHost itens;   // ENGAITCD
    ResultadoImportacaoHost bens;    // CADITENS of the company, codes the item master lacks
};
ResultadoImportacaoItensHost ImportaItensHost(bool soNovos);

// The rows of a host query on the program's database, one at a time (vexqz::forEachHostRow,
// depois as there). A connection lost, at any row or at the run's last commit, or host rows that
// could not be kept aside, mark r stopped and told (avisada).
int forEachHostRow(ResultadoImportacaoHost& r, const QString& sql, const QVariantList& params,
                   const std::function<bool(const QSqlRecord&)>& each, const std::function<void()>& depois = {});

// Replaces the row of a key: exclusao (bound to chave) and insercao (bound to valores) in one
// transaction, so a failed insert keeps the old row (SubstituiNotaHost with these two
// statements). A failure is listed under codigo and the run goes on; a row another station
// holds answers false and marks the run stopped.
bool SubstituiRegistroHost(ResultadoImportacaoHost& r, const QString& codigo, const QString& exclusao,
                           const QVariantList& chave, const QString& insercao, const QVariantList& valores);
// The same over a table's gateway: valores are the other columns, in the gateway's order.
bool SubstituiRegistroHost(ResultadoImportacaoHost& r, const QString& codigo, const DocumentTable& tabela,
                           const QVariantList& chave, const QVariantList& valores);

// Each code of the login company's rows in tabela takes the earliest valid date (YYYYMMDD)
// of fontes, a query of the columns CODIGOEMP, CODIGO and DATA; a code that no source names
// is left as it is. Answers the rows updated.
ResultadoImportacaoHost AtualizaDataPorDocumentos(const QString& tabela, const QString& colunaCodigo,
                                                  const QString& fontes);

// Every participant (item) of the company takes as inclusion date the earliest date of the
// documents that name it; one that none names is left as it is. Answers the rows updated.
ResultadoImportacaoHost AtualizaDataParticipantes();
ResultadoImportacaoHost AtualizaDataItens();

}  // namespace vexqz::in86
