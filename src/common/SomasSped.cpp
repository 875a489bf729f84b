/*
 * Adds the amount being typed to the stored detail amounts of a fiscal document and compares the
 * sum with its header or other reference rows. Each public function, itself or through a shared
 * helper, turns its key into column lists, a condition with its parameters in the same order, and
 * a direction of failure. It then runs two sums inside verificando and hands both to diverge. Keys
 * are settled before the first query, so an unknown one answers false without touching the
 * database. Only constant tables outlive a call.
 */
#include "common/SomasSped.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include "common/Dates.h"
#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"

namespace vexqz {

namespace {

// Which way the check fails: numbered keys when the detail side exceeds the other side,
// the total keys when it falls short of it. Equal is never a divergence.
enum class Falha { QuandoExcede, QuandoFicaAquem };

// Both comparisons are strict: against a reference of 100.00, a detail of 100.01 diverges only
// under QuandoExcede and one of 99.99 only under QuandoFicaAquem.
bool diverge(Valor detalhe, Valor referencia, Falha falha) {
    return falha == Falha::QuandoExcede ? detalhe > referencia : detalhe < referencia;
}

// Sum of the given columns over the selected rows, added up row by row in fixed point.
Valor soma(const QString& tabela, const QStringList& colunas, const QString& condicao, const QVariantList& params) {
    // Table, columns and condition become part of the SQL text, so they must come from constants
    // of this code; whatever the user typed goes through params.
    QSqlQuery q = gBancoDados().select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunas.join(QStringLiteral(", ")), tabela, condicao), params);
    // With no row selected the sum stays zero, so for a missing header any positive detail exceeds
    // it under a numbered key, while a total key finds no shortfall.
    Valor total;
    // All columns of all rows run into one amount. In a check of several columns, 10.00 too much
    // in one therefore offsets 10.00 too little in another.
    while (q.next())
        for (int i = 0; i < colunas.size(); ++i) total += Valor::fromVariant(q.value(i));
    return total;
}

// The sum checks answer true (divergent) after a database error, shown in the error box.
template <class F>
bool verificando(F&& verificacao) {
    // Both sums of a check run inside this try, so a failure of either query ends the comparison;
    // exceptions other than DatabaseError pass through to the caller.
    try {
        return verificacao();
    } catch (const DatabaseError& e) {
        // Within a run the run tells a lost connection, once, with what it stored.
        if (e.kind() == DbErrorKind::Lost && HostRun::underWay(gBancoDados())) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        // The caller cannot tell this answer from a real divergence; only the box shown before it
        // makes the difference.
        return true;
    }
}

// The digits of a date box (DDMMYY or DDMMYYYY) as the tables hold them, YYYYMMDD.
QString aaaammdd(const QString& ddmmaaaa) {
    // "31012024" is cut into "2024", "01" and "31" and comes back as "20240131", the form the
    // reference and period columns are compared in.
    const QString d = DataComSeculo(ddmmaaaa.trimmed());
    // Only the length is tested: a text of another length goes into the query as it stands, and
    // eight characters that are no date are rearranged all the same.
    if (d.size() != 8) return d;
    return d.mid(4, 4) + d.mid(2, 2) + d.left(2);
}

// Each column list is summed to one amount before the comparison, so the names on the two sides
// may differ. The rule table fills the fields by position; a new field order means changing each
// entry.
struct Regra {
    QStringList cabecalho;  // columns on the header (reference) side
    QStringList detalhe;    // columns on the detail side
    bool excluiEditado;     // leave the edited row out of the detail side
    Falha falha;
};

}  // namespace

// For a numbered key valor stands in for the stored amount of the edited row: with a header of
// 100.00 and other lines of 40.00 and 30.00, typing 35.00 gives 105.00 and answers true. For LINT
// and IMPT no row is left out, so an amount already stored must not come again in valor, or it
// counts twice.
bool DivergeTotaisNotaProduto(const QString& situacao, const QString& chave, const QString& empresa,
                              const QString& unidade, const QString& tipoNota, const QString& modelo,
                              const QString& participante, const QString& numero, const QString& serie,
                              const QString& linha, Valor valor) {
    // Tested ahead of the key and the database, so these two situations answer false whatever the
    // amounts are.
    if (situacao == QLatin1String("06") || situacao == QLatin1String("07")) return false;
    // Declared ahead of the table because its initializer, which runs once on the first call,
    // builds the column lists with it.
    const auto L = [](std::initializer_list<const char*> nomes) {
        QStringList out;
        for (const char* n : nomes) out << QLatin1String(n);
        return out;
    };
    // LIN2, LIN4 and LIN11 hold a tax base of the lines against the header's ValorTotal, since
    // they bound the base by the document amount. LINT leaves these three pairs out and adds up
    // the nine others on each side.
    static const QHash<QString, Regra> regras{
        {QStringLiteral("IMP3"), {L({"ValorTotPIS"}), L({"ValorPIS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("IMP5"), {L({"ValorTotCOFINS"}), L({"ValorCOFINS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("IMPT"),
         {L({"ValorTotPIS", "ValorTotCOFINS"}), L({"ValorPIS", "ValorCOFINS"}), false, Falha::QuandoFicaAquem}},
        {QStringLiteral("LIN1"), {L({"ValorTotalMerc"}), L({"ValorTotalMerc"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN2"), {L({"ValorTotal"}), L({"BaseCalcPIS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN3"), {L({"ValorTotPIS"}), L({"ValorPIS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN4"), {L({"ValorTotal"}), L({"BaseCalcCOFINS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN5"), {L({"ValorTotCOFINS"}), L({"ValorCOFINS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN6"), {L({"ValorTotalDesc"}), L({"ValorTotalDesc"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN7"), {L({"BaseCalcICMS"}), L({"BaseCalcICMS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN8"), {L({"ValorTotICMS"}), L({"ValorICMS"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN9"), {L({"BaseCalcICMSST"}), L({"BaseCalcICMSST"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN10"), {L({"ValorTotICMSST"}), L({"ValorICMSST"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN11"), {L({"ValorTotal"}), L({"BaseCalcIPI"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LIN12"), {L({"ValorTotIPI"}), L({"ValorIPI"}), true, Falha::QuandoExcede}},
        {QStringLiteral("LINT"),
         {L({"ValorTotalMerc", "ValorTotPIS", "ValorTotCOFINS", "ValorTotalDesc", "BaseCalcICMS", "ValorTotICMS",
             "BaseCalcICMSST", "ValorTotICMSST", "ValorTotIPI"}),
          L({"ValorTotalMerc", "ValorPIS", "ValorCOFINS", "ValorTotalDesc", "BaseCalcICMS", "ValorICMS",
             "BaseCalcICMSST", "ValorICMSST", "ValorIPI"}),
          false, Falha::QuandoFicaAquem}},
    };
    const auto it = regras.constFind(chave);
    // The lookup is exact, so "LIN01" finds no rule although "LIN1" does. A new key needs its
    // entry in the table, or its check passes without comparing anything.
    if (it == regras.constEnd()) return false;
    const Regra& regra = *it;
    // The prefix picks the detail table and the column that identifies the edited row; the header
    // table is the same for both groups.
    const bool importacao = chave.startsWith(QLatin1String("IMP"));

    // The placeholders are filled by position, so this text and the list of key values below must
    // keep the same order.
    const QString nota = QStringLiteral(
        "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND MODELONOTA = ? AND CODPARTICIPANTE = ? "
        "AND NUMERO = ? AND SERIE = ?");
    // Every key part as the table stores it, blank-filled to its width: the window may hold the
    // series "1" of a note the NF-e import stored as "1  ".
    const QVariantList chaveNota{padTexto(empresa, 2), padTexto(unidade, 8),       padTexto(tipoNota, 1),
                                 padTexto(modelo, 2),  padTexto(participante, 14), padTexto(numero, 9),
                                 padTexto(serie, 3)};
    return verificando([&] {
        // The header is read with the bare note key; the exclusion of the edited row is added to
        // copies, because the column it names belongs to the detail side.
        const Valor cabecalho = soma(QStringLiteral("QZSFisNFPrM"), regra.cabecalho, nota, chaveNota);
        QString condicao = nota;
        QVariantList params = chaveNota;
        if (regra.excluiEditado) {
            // The import operation number is blank-filled to 15; the line number is zero-filled by its caller.
            condicao += importacao ? QStringLiteral(" AND NUMEROIMP <> ?") : QStringLiteral(" AND LINHA <> ?");
            // The value must equal the stored text. If it differs, the edited row stays in the sum
            // and its old amount is counted beside the new one.
            params << (importacao ? padTexto(linha, 15) : linha);
        }
        const Valor detalhe =
            valor + soma(importacao ? QStringLiteral("QZSFisNFPrIm") : QStringLiteral("QZSFisNFPrIt"), regra.detalhe,
                         condicao, params);
        return diverge(detalhe, cabecalho, regra.falha);
    });
}

// The LIN keys measure the lines against the header, but the IMP keys measure the import
// operations against the lines, which then play the reference side. Both groups share the note key
// and the direction chosen from the key.
bool DivergeTotaisNotaServico(const QString& chave, const QString& empresa, const QString& unidade,
                              const QString& tipoNota, const QString& participante, const QString& numero,
                              const QString& serie, const QString& linhaOuReferencia, Valor valor) {
    const QString nota = QStringLiteral(
        "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND CODPARTICIPANTE = ? AND NUMERO = ? AND SERIE = ?");
    // The widths are those of the service tables: 60 for the number and 20 for the series, where
    // goods notes use 9 and 3. The model is no part of this key.
    const QVariantList chaveNota{padTexto(empresa, 2),       padTexto(unidade, 8), padTexto(tipoNota, 1),
                                 padTexto(participante, 14), padTexto(numero, 60), padTexto(serie, 20)};
    const bool total = chave == QLatin1String("LINT") || chave == QLatin1String("IMPT");
    const Falha falha = total ? Falha::QuandoFicaAquem : Falha::QuandoExcede;

    // This list and the next run in parallel: key LINn takes position n - 1 of both, so LIN3 sets
    // ValorTotPIS against ValorPIS. An insertion in one needs its partner in the other and
    // renumbers the keys after it.
    static const QStringList linhaCab{QStringLiteral("ValorTotalServ"), QStringLiteral("BaseCalcPIS"),
                                      QStringLiteral("ValorTotPIS"),    QStringLiteral("BaseCalcCOFINS"),
                                      QStringLiteral("ValorTotCOFINS"), QStringLiteral("ValorTotalDesc")};
    static const QStringList linhaDet{QStringLiteral("ValorTotalServ"), QStringLiteral("BaseCalcPIS"),
                                      QStringLiteral("ValorPIS"),       QStringLiteral("BaseCalcCOFINS"),
                                      QStringLiteral("ValorCOFINS"),    QStringLiteral("ValorTotalDesc")};
    // One list serves both sides of the import check, as the two detail tables name these columns
    // alike. It has no discount, so the IMP keys end at 5.
    static const QStringList importacao{QStringLiteral("ValorTotalServ"), QStringLiteral("BaseCalcPIS"),
                                        QStringLiteral("ValorPIS"), QStringLiteral("BaseCalcCOFINS"),
                                        QStringLiteral("ValorCOFINS")};

    if (chave.startsWith(QLatin1String("LIN"))) {
        QStringList cab, det;
        if (chave == QLatin1String("LINT")) {
            cab = linhaCab;
            det = linhaDet;
        } else {
            bool ok = false;
            const int n = chave.mid(3).toInt(&ok);
            // The range keeps at(n - 1) inside the lists, and the length turns away "LIN01", which
            // would otherwise read as 1. "LIN12", a valid key for goods notes, is refused here.
            if (!ok || n < 1 || n > 6 || chave.size() != 4) return false;
            cab << linhaCab.at(n - 1);
            // The PIS/Pasep and Cofins of the header include what was withheld.
            if (n == 3) cab << QStringLiteral("ValorRetPIS");
            // LIN5 thus adds up two header columns: with 20.00 in ValorTotCOFINS and 10.00 in
            // ValorRetCOFINS, the lines may reach 30.00 before the check fails.
            if (n == 5) cab << QStringLiteral("ValorRetCOFINS");
            det << linhaDet.at(n - 1);
        }
        return verificando([&] {
            const Valor cabecalho = soma(QStringLiteral("QZSFisNFSrM"), cab, nota, chaveNota);
            QString condicao = nota;
            QVariantList params = chaveNota;
            if (!total) {
                condicao += QStringLiteral(" AND LINHA <> ?");
                // Bound without padding, so the caller must pass the line number exactly as the
                // table holds it.
                params << linhaOuReferencia;
            }
            return diverge(valor + soma(QStringLiteral("QZSFisNFSrIt"), det, condicao, params), cabecalho, falha);
        });
    }
    if (chave.startsWith(QLatin1String("IMP"))) {
        QStringList colunas;
        if (chave == QLatin1String("IMPT")) {
            colunas = importacao;
        } else {
            bool ok = false;
            const int n = chave.mid(3).toInt(&ok);
            // The same guard as for the lines, with five as the upper limit because importacao has
            // five columns.
            if (!ok || n < 1 || n > 5 || chave.size() != 4) return false;
            colunas << importacao.at(n - 1);
        }
        return verificando([&] {
            // The reference amount: with origin "1" lines holding 20.00 in ValorPIS, IMP3 accepts
            // 12.00 of other operations plus 8.00 typed, and answers true at 8.01.
            const Valor linhas =
                soma(QStringLiteral("QZSFisNFSrIt"), colunas, nota + QStringLiteral(" AND ORIGEM = '1'"), chaveNota);
            QString condicao = nota;
            QVariantList params = chaveNota;
            if (!total) {
                // In this branch linhaOuReferencia identifies an import operation, so it is
                // compared with REFERENCIA and not with LINHA.
                condicao += QStringLiteral(" AND REFERENCIA <> ?");
                params << linhaOuReferencia;
            }
            return diverge(valor + soma(QStringLiteral("QZSFisNFSrIm"), colunas, condicao, params), linhas, falha);
        });
    }
    return false;
}

namespace {
// Energy and communication documents share one pattern: PIS1/PIS2/PIST and COF1/COF2/COFT.
bool divergeDocumentoPisCofins(const QString& cabecalhoTabela, const QString& totalDocumento, const QString& tabelaPis,
                               const QString& tabelaCofins, const QString& chave, const QString& empresa,
                               const QString& unidade, const QString& tipoNota, const QString& modelo,
                               const QString& participante, const QString& numero, const QString& serie,
                               const QString& cst, Valor valor) {
    // The first three letters choose the tax and with it the detail table; the remainder chooses
    // what is compared.
    const bool pis = chave.startsWith(QLatin1String("PIS"));
    if (!pis && !chave.startsWith(QLatin1String("COF"))) return false;
    const QString tipo = chave.mid(3);
    // Whole-text comparison, so "PIS" alone and "PIS10" both answer false before any query.
    if (tipo != QLatin1String("1") && tipo != QLatin1String("2") && tipo != QLatin1String("T")) return false;

    const QString valorImposto = pis ? QStringLiteral("ValorPIS") : QStringLiteral("ValorCOFINS");
    const QString totalImposto = pis ? QStringLiteral("ValorTotPIS") : QStringLiteral("ValorTotCOFINS");
    QStringList cab, det;
    // The two negative tests let "T" pass through both blocks: "1" compares the document amount,
    // "2" the tax, and "T" the sum of the two. PIST on an energy document sets ValorTotal +
    // ValorTotPIS against ValorTotalMerc + ValorPIS.
    if (tipo != QLatin1String("2")) {
        cab << totalDocumento;
        det << QStringLiteral("ValorTotalMerc");
    }
    if (tipo != QLatin1String("1")) {
        cab << totalImposto;
        det << valorImposto;
    }
    // The whole key of the document: documents that differ only in model (or note type) are
    // different documents, each with its own totals.
    QString documento = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MODELONOTA = ? AND CODPARTICIPANTE = ? "
                                       "AND NUMERO = ? AND SERIE = ?");
    // The series is padded to 4 here, not to the 3 of goods notes.
    QVariantList chaveDoc{padTexto(empresa, 2),       padTexto(unidade, 8), padTexto(modelo, 2),
                          padTexto(participante, 14), padTexto(numero, 9),  padTexto(serie, 4)};
    // Null and empty differ here: a null type leaves the column out of the key, while an empty one
    // is padded to a blank and compared. Condition and value are appended together to keep the
    // placeholders in step.
    if (!tipoNota.isNull()) {
        documento += QStringLiteral(" AND TIPONOTA = ?");
        chaveDoc << padTexto(tipoNota, 1);
    }
    const bool total = tipo == QLatin1String("T");
    return verificando([&] {
        const Valor cabecalho = soma(cabecalhoTabela, cab, documento, chaveDoc);
        QString condicao = documento;
        QVariantList params = chaveDoc;
        if (!total) {
            // The rows of the given CST are the one being edited.
            condicao += pis ? QStringLiteral(" AND STRIBPIS <> ?") : QStringLiteral(" AND STRIBCOFINS <> ?");
            // Every row of this CST leaves the sum, so valor has to carry the full amount of that
            // CST. The code is bound unpadded and must match the stored text.
            params << cst;
        }
        const Valor detalhe = valor + soma(pis ? tabelaPis : tabelaCofins, det, condicao, params);
        return diverge(detalhe, cabecalho, total ? Falha::QuandoFicaAquem : Falha::QuandoExcede);
    });
}
}  // namespace

bool DivergeTotaisDocEnergia(const QString& chave, const QString& empresa, const QString& unidade,
                             const QString& modelo, const QString& participante, const QString& numero,
                             const QString& serie, const QString& cst, Valor valor) {
    // The null QString() in the place of the note type keeps TIPONOTA out of the condition for the
    // energy tables.
    return divergeDocumentoPisCofins(QStringLiteral("QZSFisNFEnM"), QStringLiteral("ValorTotal"),
                                     QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisNFEnDc"), chave, empresa,
                                     unidade, QString(), modelo, participante, numero, serie, cst, valor);
}

bool DivergeTotaisDocComunicacao(const QString& chave, const QString& empresa, const QString& unidade,
                                 const QString& tipoNota, const QString& modelo, const QString& participante,
                                 const QString& numero, const QString& serie, const QString& cstExcluido,
                                 Valor valor) {
    // A null type is replaced by "E", so the shared check adds the TIPONOTA condition in every
    // call from here. An empty type that is not null is kept and compared as a blank.
    return divergeDocumentoPisCofins(QStringLiteral("QZSFisNfCmM"), QStringLiteral("ValorTotalServ"),
                                     QStringLiteral("QZSFisNfCmDp"), QStringLiteral("QZSFisNfCmDc"), chave, empresa,
                                     unidade, tipoNota.isNull() ? QStringLiteral("E") : tipoNota, modelo,
                                     participante, numero, serie, cstExcluido, valor);
}

namespace {
// The names in which the PIS and Cofins checks differ: first three tables, then three columns.
// They end up in SQL text, so they are to be filled from literals only.
struct TabelasApuracao {
    QString credito, bases, ajustes;
    QString baseValor, baseQuantidade, cst;
};

// One check for both taxes. The IMP keys compare bases, the LIN keys adjustments, each against the
// credit row of the same company, reference and credit type; total keys skip the exclusion of the
// edited detail.
bool divergeApuracao(const TabelasApuracao& t, const QString& chave, const QString& empresa, const QString& referencia,
                     const QString& tipoCredito, const QString& parte1, const QString& parte2, Valor valor) {
    const QString credito = QStringLiteral("CODIGOEMP = ? AND REFERENCIA = ? AND CODTRIB = ?");
    // The reference is turned round to YYYYMMDD before it is bound, so the caller passes it as
    // typed in the date box.
    const QVariantList chaveCredito{padTexto(empresa, 2), aaaammdd(referencia), padTexto(tipoCredito, 3)};
    const bool total = chave == QLatin1String("IMPT") || chave == QLatin1String("LINT");
    const Falha falha = total ? Falha::QuandoFicaAquem : Falha::QuandoExcede;

    QStringList cab, det;
    QString tabelaDetalhe;
    QString condicao = credito;
    QVariantList params = chaveCredito;
    if (chave == QLatin1String("IMP1") || chave == QLatin1String("IMP2") || chave == QLatin1String("IMPT")) {
        // IMP1 takes the value base, IMP2 the quantity base, and IMPT passes both tests and adds
        // the two. The detail table uses the same column names, hence the plain copy into det.
        if (chave != QLatin1String("IMP2")) cab << t.baseValor;
        if (chave != QLatin1String("IMP1")) cab << t.baseQuantidade;
        det = cab;
        tabelaDetalhe = t.bases;
        if (!total) {
            // The detail is identified by two columns joined into one text: parts "01" and "50"
            // leave out the row whose joined value is "0150". Both parts must therefore arrive as
            // the table stores them.
            condicao += QStringLiteral(" AND (BCCRED || %1) <> ?").arg(t.cst);
            params << parte1 + parte2;
        }
    } else if (chave.startsWith(QLatin1String("LIN"))) {
        // Outside LINT the characters after "LIN" are not read; parte2 alone decides between the
        // increase and the reduction column. LINT adds both instead of netting them: 30.00 of
        // increases and 10.00 of reductions make 40.00 to be reached by the adjustments.
        if (total) {
            cab << QStringLiteral("ValorAjuAcres") << QStringLiteral("ValorAjuRed");
        } else if (parte2 == QLatin1String("1")) {
            cab << QStringLiteral("ValorAjuAcres");
        } else if (parte2 == QLatin1String("0")) {
            cab << QStringLiteral("ValorAjuRed");
        } else {
            // Without a known direction there is no header column to compare with, so the check
            // ends here without a query.
            return false;
        }
        det << QStringLiteral("ValorAjuste");
        tabelaDetalhe = t.ajustes;
        if (!total) {
            // The first test keeps only adjustments of the same direction, as the header column
            // holds just that one; the second then drops the edited row. With "02" and "1", all
            // rows of type "1" count except "021".
            condicao += QStringLiteral(" AND INDTIPOAJ = ? AND (CODAJCRED || INDTIPOAJ) <> ?");
            // The + binds tighter than <<, so two values are appended, the direction and the
            // joined text, in the order of the placeholders.
            params << parte2 << parte1 + parte2;
        }
    } else {
        return false;
    }
    return verificando([&] {
        // Uses the bare credit key and not condicao, whose extra columns belong to the detail
        // tables.
        const Valor mestre = soma(t.credito, cab, credito, chaveCredito);
        return diverge(valor + soma(tabelaDetalhe, det, condicao, params), mestre, falha);
    });
}
}  // namespace

bool DivergeTotaisApuracaoPis(const QString& chave, const QString& empresa, const QString& referencia,
                              const QString& tipoCredito, const QString& parte1, const QString& parte2, Valor valor) {
    // Filled by position in the order of the struct: credit, base and adjustment tables, then
    // value base, quantity base and CST column.
    static const TabelasApuracao pis{QStringLiteral("QZSRegAPIS"),  QStringLiteral("QZSRegAPISd"),
                                     QStringLiteral("QZSRegAPISa"), QStringLiteral("BaseCalcPIS"),
                                     QStringLiteral("QtdBaseCalcPIS"), QStringLiteral("STPIS")};
    return divergeApuracao(pis, chave, empresa, referencia, tipoCredito, parte1, parte2, valor);
}

bool DivergeTotaisApuracaoCofins(const QString& chave, const QString& empresa, const QString& referencia,
                                 const QString& tipoCredito, const QString& parte1, const QString& parte2,
                                 Valor valor) {
    // The column names end in COF here, unlike the COFINS of the document tables, so they cannot
    // be derived from those.
    static const TabelasApuracao cofins{QStringLiteral("QZSRegACOF"),  QStringLiteral("QZSRegACOFd"),
                                        QStringLiteral("QZSRegACOFa"), QStringLiteral("BaseCalcCOF"),
                                        QStringLiteral("QtdBaseCalcCOF"), QStringLiteral("STCOF")};
    return divergeApuracao(cofins, chave, empresa, referencia, tipoCredito, parte1, parte2, valor);
}

bool DivergeDetalheCprb(const QString& codDetalhe, const QString& numCampo, const QString& unidade,
                        const QString& dataInicial, const QString& dataFinal, const QString& atividade,
                        Valor aliquota, const QString& conta, Valor valor) {
    static const QHash<QString, QString> colunaDoCampo{
        {QStringLiteral("04"), QStringLiteral("ValorRecTot")},  {QStringLiteral("06"), QStringLiteral("ValorRecAtv")},
        {QStringLiteral("07"), QStringLiteral("ValorRecExc")},  {QStringLiteral("08"), QStringLiteral("BaseCalcRec")},
        {QStringLiteral("10"), QStringLiteral("ValorContPrev")},
    };
    const QString coluna = colunaDoCampo.value(numCampo);
    // A field number outside the table, "4" instead of "04" included, yields an empty column name
    // and must stop here, before it gets into the SELECT.
    if (coluna.isEmpty()) return false;

    const QString linha = QStringLiteral(
        "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DataInicial = ? AND DataFinal = ? AND CodAtividade = ? "
        "AND Aliquota = ? AND CodigoConta = ?");
    // The company comes from the login state, so the sign-in must have filled it before this check
    // is called. The rate is part of the key: one activity at two rates has two rows, each with
    // its own details.
    const QVariantList chaveLinha{gSessao().gCodigoEmp, padTexto(unidade, 8), aaaammdd(dataInicial),
                                  aaaammdd(dataFinal), padTexto(atividade, 8), aliquota.toVariant(4), padTexto(conta, 28)};
    // Trimmed only to recognise a blank code or a padded "TOTAL"; the exclusion below binds the
    // code as it was passed.
    const QString codigo = codDetalhe.trimmed();
    const bool totalGeral = codigo == QLatin1String("TOTAL");
    return verificando([&] {
        const Valor campo = soma(QStringLiteral("QZSFisDetCPrev"), {coluna}, linha, chaveLinha);
        // Details of all fields share one table and one amount column, so without the field number
        // the adjustments of "04" would count towards "06" as well.
        QString condicao = linha + QStringLiteral(" AND NUMCAMPO = ?");
        QVariantList params = chaveLinha;
        params << numCampo;
        // A blank code, as for a detail not yet stored, keeps every row in the sum and still fails
        // on excess; "TOTAL" keeps every row too but fails on shortfall.
        if (!codigo.isEmpty() && !totalGeral) {
            condicao += QStringLiteral(" AND CODDETALHE <> ?");
            params << codDetalhe;
        }
        const Valor detalhes = valor + soma(QStringLiteral("QZSFisDetCPrevD"), {QStringLiteral("ValorRecDet")}, condicao, params);
        return diverge(detalhes, campo, totalGeral ? Falha::QuandoFicaAquem : Falha::QuandoExcede);
    });
}

}  // namespace vexqz
