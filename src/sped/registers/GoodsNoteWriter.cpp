/*
 * Replaces a goods note in the database as one unit and tells whether one is stored under a key.
 * Both operations find the note through condicaoChave and ChaveNotaMercadoria::params, whose seven
 * columns and seven values must stay in the same order. The same key values open the parameter
 * list of each insert, so header, lines and processes land under one key. Values are bound by
 * position: a column added to an insert text needs its mark and its value at the matching place in
 * substitui.
 */
#include "sped/registers/GoodsNoteWriter.h"

#include "common/Session.h"

namespace vexqz {

namespace {

// Amounts are written as the register's formatters give them: a negative amount is zero.
QVariant montante(const Valor& v, int decimais) {
    // An amount of -3.10 is thus stored as zero, while 3.10 keeps its value. Every number
    // substitui binds passes through here.
    return (v.raw() < 0 ? Valor() : v).toVariant(decimais);
}

// Thirty marks: 7 for the key, 4 texts, 16 amounts and 3 closing codes, bound in that order.
const QString kInsereCabecalho = QStringLiteral(
    "INSERT INTO QZSFisNFPrM (CodigoEmp, CodigoUnidade, TipoNota, ModeloNota, CodParticipante, Numero, Serie, "
    "Status, CodNFSE, DataEmissao, DataEntSai, ValorTotal, ValorTotalDesc, ValorAbatNTrib, ValorTotalMerc, "
    "ValorTotalFrete, ValorTotalSeg, ValorTotalDesp, BaseCalcICMS, ValorTotICMS, BaseCalcICMSST, ValorTotICMSST, "
    "ValorTotIPI, ValorTotPIS, ValorTotPISST, ValorTotCOFINS, ValorTotCOFINSST, TipoPagamento, TipoFrete, "
    "PropriaTerceiro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Forty-three marks: the 7 of the key and 36 of the line itself.
const QString kInsereLinha = QStringLiteral(
    "INSERT INTO QZSFisNFPrIt (CodigoEmp, CodigoUnidade, TipoNota, ModeloNota, CodParticipante, Numero, Serie, "
    "Linha, Mercadoria, Descricao, Quantidade, UnidMedida, ValorTotalMerc, ValorTotalDesc, MovFisicoMerc, "
    "STribICMS, CFOP, NaturezaOper, BaseCalcICMS, AliqICMS, ValorICMS, BaseCalcICMSST, AliqICMSST, ValorICMSST, "
    "PeriodoApur, STribIPI, EnquadraIPI, BaseCalcIPI, AliqIPI, ValorIPI, STribPIS, BaseCalcPIS, AliqPIS, "
    "QtdBaseCalcPIS, QtdAliqPIS, ValorPIS, STribCOFINS, BaseCalcCOFINS, AliqCOFINS, QtdBaseCalcCOFINS, "
    "QtdAliqCOFINS, ValorCOFINS, CodigoConta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

const QString kInsereProcesso = QStringLiteral(
    "INSERT INTO QZSFisNFPrPr (CodigoEmp, CodigoUnidade, TipoNota, ModeloNota, CodParticipante, Numero, Serie, "
    "NumeroProc, Origem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

// Lookup, delete and insert all take the key from here, so a note is searched with the same padded
// text it was written with: a number of three characters gets six blanks.
QVariantList ChaveNotaMercadoria::params() const {
    return {padTexto(empresa, 2),     padTexto(unidade, 8), padTexto(tipoNota, 1), padTexto(modelo, 2),
            padTexto(participante, 14), padTexto(numero, 9), padTexto(serie, 3)};
}

QString GoodsNoteWriter::condicaoChave() {
    return QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND MODELONOTA = ? "
                          "AND CODPARTICIPANTE = ? AND NUMERO = ? AND SERIE = ?");
}

bool GoodsNoteWriter::existe(const ChaveNotaMercadoria& chave) const {
    return m_db.exists(QStringLiteral("SELECT NUMERO FROM QZSFisNFPrM WHERE ") + condicaoChave(), chave.params());
}

// No existence check is needed first: with no stored note the deletes match no rows and the
// inserts go ahead. *etapa is written on failure only and keeps the caller's value otherwise.
void GoodsNoteWriter::substitui(const NotaMercadoria& nota, Etapa* etapa) {
    const CabecalhoNotaMercadoria& c = nota.cabecalho;
    const QVariantList chave = c.chave.params();
    // Declared outside the lambda so that the handler below can still read the step reached. A
    // failure at commit, after the last insert, is reported as Inclusao.
    Etapa atual = Etapa::Exclusao;
    try {
        // QZSFisNFPrIm and QZSFisNFPrCm are cleared but not refilled, since NotaMercadoria carries
        // no rows for them: a replaced note ends without those details.
        m_db.transaction([&] {
            // Details first, the header last, as the register deletes a note.
            for (const char* tabela : {"QZSFisNFPrIt", "QZSFisNFPrIm", "QZSFisNFPrCm", "QZSFisNFPrPr", "QZSFisNFPrM"})
                m_db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(tabela)) + condicaoChave(),
                             chave);
            atual = Etapa::Inclusao;
            QVariantList p = chave;
            p << padTexto(c.status, 2) << padTexto(c.codNfse, 60) << padTexto(c.dataEmissao, 8)
              << padTexto(c.dataEntSai, 8);
            // The list follows the amount columns of kInsereCabecalho, from ValorTotal to
            // ValorTotCOFINSST. Two entries swapped would land in each other's column with no
            // database error, as both are amounts.
            for (const Valor& v : {c.valorTotal, c.valorTotalDesc, c.valorAbatNTrib, c.valorTotalMerc,
                                   c.valorTotalFrete, c.valorTotalSeg, c.valorTotalDesp, c.baseCalcIcms,
                                   c.valorTotIcms, c.baseCalcIcmsSt, c.valorTotIcmsSt, c.valorTotIpi, c.valorTotPis,
                                   c.valorTotPisSt, c.valorTotCofins, c.valorTotCofinsSt})
                p << montante(v, 2);
            p << padTexto(c.tipoPagamento, 1) << padTexto(c.tipoFrete, 1) << padTexto(c.propriaTerceiro, 1);
            m_db.execute(kInsereCabecalho, p);

            for (const LinhaNotaMercadoria& l : nota.linhas) {
                // Each line starts from a fresh copy of the key. Decimals differ by column: money
                // and the ICMS and IPI rates take 2, the PIS and COFINS rates 4, their base
                // quantities 3 and the goods quantity 4.
                QVariantList q = chave;
                q << padTexto(l.linha, 3) << padTexto(l.mercadoria, 20) << padTexto(l.descricao, 100)
                  << montante(l.quantidade, 4) << padTexto(l.unidMedida, 6) << montante(l.valorTotalMerc, 2)
                  << montante(l.valorTotalDesc, 2) << padTexto(l.movFisicoMerc, 1) << padTexto(l.stribIcms, 3)
                  << padTexto(l.cfop, 4) << padTexto(l.naturezaOper, 6) << montante(l.baseCalcIcms, 2)
                  << montante(l.aliqIcms, 2) << montante(l.valorIcms, 2) << montante(l.baseCalcIcmsSt, 2)
                  << montante(l.aliqIcmsSt, 2) << montante(l.valorIcmsSt, 2) << padTexto(l.periodoApur, 1)
                  << padTexto(l.stribIpi, 2) << padTexto(l.enquadraIpi, 3) << montante(l.baseCalcIpi, 2)
                  << montante(l.aliqIpi, 2) << montante(l.valorIpi, 2) << padTexto(l.stribPis, 2)
                  << montante(l.baseCalcPis, 2) << montante(l.aliqPis, 4) << montante(l.qtdBaseCalcPis, 3)
                  << montante(l.qtdAliqPis, 4) << montante(l.valorPis, 2) << padTexto(l.stribCofins, 2)
                  << montante(l.baseCalcCofins, 2) << montante(l.aliqCofins, 4) << montante(l.qtdBaseCalcCofins, 3)
                  << montante(l.qtdAliqCofins, 4) << montante(l.valorCofins, 2) << padTexto(l.codigoConta, 28);
                m_db.execute(kInsereLinha, q);
            }
            for (const ProcessoNotaMercadoria& pr : nota.processos) {
                QVariantList q = chave;
                q << padTexto(pr.numeroProc, 15) << padTexto(pr.origem, 1);
                m_db.execute(kInsereProcesso, q);
            }
        });
    } catch (const DatabaseError&) {
        // The same exception goes on to the caller, with its error details intact.
        if (etapa) *etapa = atual;
        throw;
    }
}

}  // namespace vexqz
