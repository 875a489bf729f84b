#pragma once
// Writes one goods note (QZSFisNFPrM) with its lines (QZSFisNFPrIt) and process references
// (QZSFisNFPrPr), for the host-table import and the NF-e XML import alike.
//
// A note is replaced whole: the note stored under the same key is deleted with all its details
// (lines, import operations, complementary texts, processes) and the new one inserted, in one
// transaction. When any statement fails the transaction is rolled back, so the old note stays
// as it was and nothing of the new one is stored.
#include <QString>
#include <QVariantList>
#include <QVector>

#include "common/Valor.h"
#include "platform/Database.h"

namespace vexqz {

// The seven key columns every goods-note table begins with.
struct ChaveNotaMercadoria {
    QString empresa, unidade, tipoNota, modelo, participante, numero, serie;
    // Blank-padded to the widths of the columns, in column order.
    QVariantList params() const;
};

struct CabecalhoNotaMercadoria {
    ChaveNotaMercadoria chave;
    QString status, codNfse, dataEmissao, dataEntSai;  // dates YYYYMMDD
    Valor valorTotal, valorTotalDesc, valorAbatNTrib, valorTotalMerc, valorTotalFrete, valorTotalSeg,
        valorTotalDesp, baseCalcIcms, valorTotIcms, baseCalcIcmsSt, valorTotIcmsSt, valorTotIpi, valorTotPis,
        valorTotPisSt, valorTotCofins, valorTotCofinsSt;
    QString tipoPagamento, tipoFrete, propriaTerceiro;
};

struct LinhaNotaMercadoria {
    QString linha, mercadoria, descricao;
    Valor quantidade;
    QString unidMedida;
    Valor valorTotalMerc, valorTotalDesc;
    QString movFisicoMerc, stribIcms, cfop, naturezaOper;
    Valor baseCalcIcms, aliqIcms, valorIcms, baseCalcIcmsSt, aliqIcmsSt, valorIcmsSt;
    QString periodoApur = QStringLiteral("0"), stribIpi = QStringLiteral("00"), enquadraIpi = QStringLiteral("000");
    Valor baseCalcIpi, aliqIpi, valorIpi;
    QString stribPis = QStringLiteral("00");
    Valor baseCalcPis, aliqPis, qtdBaseCalcPis, qtdAliqPis, valorPis;
    QString stribCofins = QStringLiteral("00");
    Valor baseCalcCofins, aliqCofins, qtdBaseCalcCofins, qtdAliqCofins, valorCofins;
    QString codigoConta;
};

struct ProcessoNotaMercadoria {
    QString numeroProc, origem;
};

struct NotaMercadoria {
    CabecalhoNotaMercadoria cabecalho;
    QVector<LinhaNotaMercadoria> linhas;
    QVector<ProcessoNotaMercadoria> processos;
};

class GoodsNoteWriter {
public:
    explicit GoodsNoteWriter(Database& db) : m_db(db) {}

    // Where a replacement failed: while deleting the stored note, or while inserting the new one.
    enum class Etapa { Exclusao, Inclusao };

    bool existe(const ChaveNotaMercadoria& chave) const;
    // Deletes the stored note (if any) with its details and inserts the new one, all in one
    // transaction (joining the caller's when one is open). Throws DatabaseError after the
    // rollback; *etapa tells which part failed.
    void substitui(const NotaMercadoria& nota, Etapa* etapa = nullptr);

    // "CODIGOEMP = ? AND ... AND SERIE = ?" over the seven key columns.
    static QString condicaoChave();

private:
    Database& m_db;
};

}  // namespace vexqz
