/*
 * Builds and runs one statement that sums documents by PIS and Cofins tax situation, folds its
 * rows into lines and grand totals, and lays out the printed report. sqlResumoSituacao walks the
 * ticked kinds and umSelect appends a select for each tax, the text and its bind values growing in
 * step. resumoSituacao streams the ordered rows through a control break, which relies on that
 * order. The report functions do not query: they place texts that the caller has already
 * formatted. A kind is known only by its index, so the captions, the table of kinds and the ticks
 * in the filter must keep the same order.
 */
#include "checks/summary/ResumoSituacao.h"

#include <QSqlQuery>

#include "checks/frame/FiltroDocumentos.h"
#include "checks/frame/ListText.h"
#include "common/Consultas.h"
#include "common/Texto.h"
#include "platform/Database.h"

namespace vexqz::checks {

// The window labels its check boxes from this list by index, so a caption has to stand at the same
// position as its entry in tipos() and the list must hold kTiposResumo entries. Being static, it
// is built once and the returned reference stays valid.
const QStringList& tiposResumo() {
    static const QStringList t = {QStringLiteral("NFS Aquis. de Serviço"),
                                  QStringLiteral("NFS Pres. de Serviço"),
                                  QStringLiteral("NF Avulsa/Produtos/NF-e (Terc.)"),
                                  QStringLiteral("NF Avulsa/Produtos/NF-e (Própria)"),
                                  QStringLiteral("Aquis. Serv. de Energia Elec., Água ou Gás"),
                                  QStringLiteral("Doc. de Transporte (Terc.)"),
                                  QStringLiteral("Doc. de  Transporte (Própria)"),
                                  QStringLiteral("Outros Cred. - Ativo Fixo"),
                                  QStringLiteral("Outros Doc. (Aqui./Custos/Desp.)"),
                                  QStringLiteral("Outros Doc. (Receita Suj. a Pag.)"),
                                  QStringLiteral("Outros Doc. (Receita não Suj. a Pag.)")};
    return t;
}

namespace {

// One document kind: its tables, the value summed, the note type, date column and condition.
struct Tipo {
    // The two detail names are equal where one row carries both taxes and differ where each tax
    // has its own table. An empty mestre means no join: the filters then go to the detail table
    // itself.
    QString detalhePis, detalheCofins, mestre;
    QString valor;
    // Empty leaves the TIPONOTA condition out of the select.
    QString tipoNota;
    QString data;
    // Status00 and NaoCancelado test M.STATUS, so they need a mestre; IndOper tests a detail
    // column and works without one.
    enum Situacao { Nenhuma, Status00, NaoCancelado, IndOper } situacao = Nenhuma;
    QString indOper;
    // Columns equated between master and detail in the join; not read when mestre is empty.
    QStringList chave;
};

// Entries are filled by position, so they follow the field order of Tipo. Several kinds share
// tables and are told apart by a condition alone: the last three all read QZSFisOuDcc and differ
// only in INDOPER 0, 1 and 2.
const QList<Tipo>& tipos() {
    const QStringList sr = {QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE"), QStringLiteral("TIPONOTA"),
                            QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"), QStringLiteral("SERIE")};
    const QStringList todas = {QStringLiteral("CODIGOEMP"),       QStringLiteral("CODIGOUNIDADE"), QStringLiteral("TIPONOTA"),
                               QStringLiteral("MODELONOTA"),      QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"),
                               QStringLiteral("SERIE")};
    // This key has no TIPONOTA, in line with its entry below, whose tipoNota is empty too.
    const QStringList en = {QStringLiteral("CODIGOEMP"),       QStringLiteral("CODIGOUNIDADE"), QStringLiteral("MODELONOTA"),
                            QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"),        QStringLiteral("SERIE")};
    const QString srIt = QStringLiteral("QZSFisNFSrIt"), prIt = QStringLiteral("QZSFisNFPrIt");
    static const QList<Tipo> t = {
        {srIt, srIt, QStringLiteral("QZSFisNFSrM"), QStringLiteral("VALORTOTALSERV"), QStringLiteral("E"), QStringLiteral("DATACONCLUSAO"), Tipo::Status00, {}, sr},
        {srIt, srIt, QStringLiteral("QZSFisNFSrM"), QStringLiteral("VALORTOTALSERV"), QStringLiteral("S"), QStringLiteral("DATAEMISSAO"), Tipo::Status00, {}, sr},
        {prIt, prIt, QStringLiteral("QZSFisNFPrM"), QStringLiteral("VALORTOTALMERC"), QStringLiteral("E"), QStringLiteral("DATAENTSAI"), Tipo::NaoCancelado, {}, todas},
        {prIt, prIt, QStringLiteral("QZSFisNFPrM"), QStringLiteral("VALORTOTALMERC"), QStringLiteral("S"), QStringLiteral("DATAEMISSAO"), Tipo::NaoCancelado, {}, todas},
        {QStringLiteral("QZSFisNFEnDp"), QStringLiteral("QZSFisNFEnDc"), QStringLiteral("QZSFisNFEnM"), QStringLiteral("VALORTOTALMERC"), {}, QStringLiteral("DATAENTRADA"), Tipo::NaoCancelado, {}, en},
        {QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFChM"), QStringLiteral("VALORTOTALMERC"), QStringLiteral("E"), QStringLiteral("DATAENTRADA"), Tipo::NaoCancelado, {}, todas},
        {QStringLiteral("QZSFisNFChDp"), QStringLiteral("QZSFisNFChDc"), QStringLiteral("QZSFisNFChM"), QStringLiteral("VALORTOTALMERC"), QStringLiteral("S"), QStringLiteral("DATAEMISSAO"), Tipo::NaoCancelado, {}, todas},
        {QStringLiteral("QZSFisOuAtd"), QStringLiteral("QZSFisOuAtd"), {}, QStringLiteral("VALOROPER"), {}, QStringLiteral("DATAOPER"), Tipo::Nenhuma, {}, {}},
        {QStringLiteral("QZSFisOuDcc"), QStringLiteral("QZSFisOuDcc"), {}, QStringLiteral("VALOROPER"), {}, QStringLiteral("DATAOPER"), Tipo::IndOper, QStringLiteral("0"), {}},
        {QStringLiteral("QZSFisOuDcc"), QStringLiteral("QZSFisOuDcc"), {}, QStringLiteral("VALOROPER"), {}, QStringLiteral("DATAOPER"), Tipo::IndOper, QStringLiteral("1"), {}},
        {QStringLiteral("QZSFisOuDcc"), QStringLiteral("QZSFisOuDcc"), {}, QStringLiteral("VALOROPER"), {}, QStringLiteral("DATAOPER"), Tipo::IndOper, QStringLiteral("2"), {}},
    };
    return t;
}

// Appends one grouped select for one kind and one tax to out. The placeholders are positional, so
// conditions and their values must be added in the same order as they appear in the text.
void umSelect(const FiltroResumo& f, const Tipo& t, bool pis, SqlResumo& out) {
    const QString imposto = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    // Company, unit and date are tested on the master when there is one, otherwise on the detail
    // row.
    const QString m = t.mestre.isEmpty() ? QStringLiteral("D") : QStringLiteral("M");
    CondicaoSql c;
    c.e(m + QStringLiteral(".CODIGOEMP = ?"), {f.empresa});
    c.e(m + QStringLiteral(".CODIGOUNIDADE >= ? AND ") + m + QStringLiteral(".CODIGOUNIDADE <= ?"), {f.unidadeInicial, f.unidadeFinal});
    if (!t.tipoNota.isEmpty()) c.e(m + QStringLiteral(".TIPONOTA = ?"), {t.tipoNota});
    // The date column depends on the kind: for service notes, type E is bounded by DATACONCLUSAO
    // and type S by DATAEMISSAO.
    if (!f.dataInicial.isEmpty()) c.e(m + QLatin1Char('.') + t.data + QStringLiteral(" >= ?"), {f.dataInicial});
    if (!f.dataFinal.isEmpty()) c.e(m + QLatin1Char('.') + t.data + QStringLiteral(" <= ?"), {f.dataFinal});
    switch (t.situacao) {
    case Tipo::Status00: c.e(QStringLiteral("M.STATUS = ?"), {QStringLiteral("00")}); break;
    // A status code without a row in QZSRFSitDoc fails the EXISTS, so its documents are left out
    // as well.
    case Tipo::NaoCancelado:
        c.e(QStringLiteral("EXISTS (SELECT 1 FROM QZSRFSitDoc SIT WHERE SIT.CODIGO = M.STATUS AND SIT.CANCELADO = ?)"), {QStringLiteral("N")});
        break;
    case Tipo::IndOper: c.e(QStringLiteral("D.INDOPER = ?"), {t.indOper}); break;
    case Tipo::Nenhuma: break;
    }
    const QString st = QStringLiteral("D.STRIB") + imposto;
    c.e(st + QStringLiteral(" >= ? AND ") + st + QStringLiteral(" <= ?"),
        {pis ? f.pisInicial : f.cofinsInicial, pis ? f.pisFinal : f.cofinsFinal});
    QString credito;
    QVariantList pc;
    // The credit condition is needed only when exactly one flag is set. Equal flags add no
    // condition; the window refuses the case of both off in validaParametros.
    if (f.representaCredito != f.naoRepresentaCredito) {
        credito = QStringLiteral(" AND X.REPRCREDITO = ?");
        pc << (f.representaCredito ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // This test stays even without the credit condition, so a detail row whose situation code is
    // not in the tax's code table is not summed.
    c.e(QStringLiteral("EXISTS (SELECT 1 FROM %1 X WHERE X.CODIGO = %2%3)")
            .arg(pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins"), st, credito),
        pc);
    const QString detalhe = pis ? t.detalhePis : t.detalheCofins;
    QString de = detalhe + QStringLiteral(" D");
    if (!t.mestre.isEmpty()) de += QStringLiteral(" JOIN ") + t.mestre + QStringLiteral(" M ON ") + juncaoColunas(QStringLiteral("M"), QStringLiteral("D"), t.chave);
    // UNION ALL keeps equal rows. A plain UNION would drop one of two kinds that happen to have
    // the same situation and the same sums.
    if (!out.sql.isEmpty()) out.sql += QStringLiteral(" UNION ALL ");
    // %1 serves both as the literal tag and as the column suffix: for PIS it gives 'PIS',
    // BASECALCPIS and VALORPIS. The tag is what later sends the row to the right list.
    out.sql += QStringLiteral("SELECT '%1' AS PARAM1, %2 AS STRIB, SUM(D.%3) AS VALORDOC, SUM(D.BASECALC%1) AS BASECALC, "
                              "SUM(D.VALOR%1) AS VALORIMP FROM %4 WHERE %5 GROUP BY %2")
                   .arg(imposto, st, t.valor, de, c.sql);
    out.params += c.params;
}

}  // namespace

// With no kind ticked the text stays empty, and resumoSituacao takes that as an empty result
// without going to the database.
SqlResumo sqlResumoSituacao(const FiltroResumo& f) {
    SqlResumo out;
    for (int i = 0; i < kTiposResumo; ++i) {
        if (!f.tipos[size_t(i)]) continue;
        umSelect(f, tipos().at(i), true, out);
        umSelect(f, tipos().at(i), false, out);
    }
    // The positions refer to the tag and the situation of the whole union. Without this order the
    // rows of one situation from different kinds would not be adjacent and would come out as
    // separate lines.
    if (!out.sql.isEmpty()) out.sql += QStringLiteral(" ORDER BY 1, 2");
    return out;
}

// Adds up the kinds within each situation: if two kinds return PIS situation 50 with 100,00 and
// 40,00, the result has one line of 140,00.
Resumo resumoSituacao(const FiltroResumo& f) {
    Resumo r;
    const SqlResumo s = sqlResumoSituacao(f);
    if (s.sql.isEmpty()) return r;
    StreamedRead q(gBancoDados(), s.sql, s.params);
    QString chave;
    LinhaResumo atual;
    bool aberto = false;
    // Files the finished group under its tax and adds it to that tax's totals. Before the first
    // row there is no group, and aberto makes the call do nothing.
    auto fecha = [&] {
        if (!aberto) return;
        const bool pis = chave.startsWith(QLatin1String("PIS|"));
        (pis ? r.pis : r.cofins) << atual;
        TotalResumo& t = pis ? r.totalPis : r.totalCofins;
        t.documento += atual.documento;
        t.base += atual.base;
        t.imposto += atual.imposto;
    };
    // The rows come by tax, then situation: one group per run of equal keys.
    while (q.next()) {
        const QString param = q.value(0).toString();
        const QString st = q.value(1).toString();
        // The tax is part of the key because the last Cofins situation and the first PIS one may
        // have the same code: COFINS|50 followed by PIS|50 must still break.
        const QString k = param + QLatin1Char('|') + st;
        if (!aberto || k != chave) {
            fecha();
            chave = k;
            atual = LinhaResumo{};
            atual.situacao = st;
            atual.descricao = DescricaoCodigoPisCofins(param, st);
            aberto = true;
        }
        atual.documento += Valor::fromVariant(q.value(2));
        atual.base += Valor::fromVariant(q.value(3));
        atual.imposto += Valor::fromVariant(q.value(4));
    }
    // No key change follows the last group, so it has to be closed here or it would be missing
    // from lines and totals.
    fecha();
    return r;
}

namespace {

// Right-aligns in 16 places: an amount of 8 characters gets 8 blanks before it, and a longer text
// keeps its last 16 characters.
QString direita16(const QString& t) { return (QString(16, QLatin1Char(' ')) + t).right(16); }

// Takes DDMMYYYY, so 05032024 prints as 05/03/2024. A blank end changes the wording, and two blank
// ends give an empty text.
QString periodo(const QString& de, const QString& ate) {
    auto mostra = [](const QString& d) { return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4); };
    if (!de.trimmed().isEmpty() && !ate.trimmed().isEmpty())
        return QStringLiteral("DATA DE: ") + mostra(de) + QStringLiteral(" ATÉ ") + mostra(ate);
    if (!de.trimmed().isEmpty()) return QStringLiteral("DATA A PARTIR DE: ") + mostra(de);
    if (!ate.trimmed().isEmpty()) return QStringLiteral("DATA ATÉ: ") + mostra(ate);
    return {};
}

// Prints one tax from its heading to its grand total. Titles and headings are set before newPage
// so that the section's first page already carries them.
void secao(ReportFrame& r, const DadosRelatorio& d, const SecaoRelatorio& s, bool pis) {
    QString l2;
    ReportFrame::putAt(l2, 1, QStringLiteral("RESUMO POR SITUAÇÃO TRIBUTÁRIA "));
    ReportFrame::putAt(l2, 32, pis ? QStringLiteral("PIS/PASEP") : QStringLiteral("COFINS"));
    r.setTitleLines({PrefixoTitulo(QStringLiteral("1.6.2.3- Resumo por Sit. Tributária PIS e Cofins")) + d.empresa, l2});
    QString faixas;
    ReportFrame::putAt(faixas, 1, QStringLiteral("UNIDADE DE: ") + d.unidadeInicial + QStringLiteral(" ATÉ ") + d.unidadeFinal);
    ReportFrame::putAt(faixas, 37, periodo(d.dataInicial, d.dataFinal));
    ReportFrame::putAt(faixas, 74,
                       (pis ? QStringLiteral("SIT. TRIB. PIS/PASEP DE: ") : QStringLiteral("SIT. TRIB. COFINS DE: ")) +
                           s.faixaInicial + QStringLiteral(" ATÉ ") + s.faixaFinal);
    QString cab;
    ReportFrame::putAt(cab, 1, pis ? QStringLiteral("SITUAÇÃO TRIBUTÁRIA PIS/PASEP") : QStringLiteral("SITUAÇÃO TRIBUTÁRIA COFINS"));
    ReportFrame::putAt(cab, 112, QStringLiteral("TOTAL DOC."));
    ReportFrame::putAt(cab, 124, QStringLiteral("BASE DE CALCULO"));
    const QString total = pis ? QStringLiteral("TOTAL PIS/PASEP") : QStringLiteral("TOTAL COFINS");
    // Ends the caption in column 155, where the 16-place amounts starting at 140 end too: TOTAL
    // PIS/PASEP has 15 characters and starts at 141, TOTAL COFINS has 12 and starts at 144.
    ReportFrame::putAt(cab, 156 - int(total.size()), total);
    r.setHeadingLines({QString(), faixas, QString(), cab});
    r.newPage();
    for (const QStringList& c : s.linhas) {
        // A row never splits across pages.
        r.ensureRoom(2);
        QString l;
        ReportFrame::putAt(l, 1, c.value(0));
        // Cut at 100 characters, the description ends in column 103, clear of the first amount at
        // 106.
        ReportFrame::putAt(l, 4, c.value(4).leftJustified(100, QLatin1Char(' '), true));
        ReportFrame::putAt(l, 106, direita16(c.value(1)));
        ReportFrame::putAt(l, 123, direita16(c.value(2)));
        ReportFrame::putAt(l, 140, direita16(c.value(3)));
        r.addLine(l);
        const QString descricao = rightTrimmed(c.value(4));
        QString l2b;
        // Characters 101 to 150 go on the second line. That line is added even when blank, so each
        // row takes exactly the two lines reserved for it.
        if (descricao.size() > 100) ReportFrame::putAt(l2b, 4, descricao.mid(100, 50).leftJustified(50));
        r.addLine(l2b);
    }
    // Keeps the blank line and the grand total together on one page.
    r.ensureRoom(2);
    r.addBlank();
    QString t;
    ReportFrame::putAt(t, 70, QStringLiteral("TOTAL GERAL"));
    ReportFrame::putAt(t, 106, direita16(s.totais.value(0)));
    ReportFrame::putAt(t, 123, direita16(s.totais.value(1)));
    ReportFrame::putAt(t, 140, direita16(s.totais.value(2)));
    r.addLine(t);
}

}  // namespace

// The two empty title lines are placeholders that secao replaces for each tax.
ReportFrame relatorioResumoSituacao(const DadosRelatorio& d) {
    ReportFrame r({QString(), QString()});
    r.setDateTime(d.quando);
    secao(r, d, d.pis, true);
    // Cofins always starts a page of its own; the page numbers run on.
    secao(r, d, d.cofins, false);
    return r;
}

}  // namespace vexqz::checks
