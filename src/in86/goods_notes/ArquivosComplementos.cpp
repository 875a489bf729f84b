/*
 * Describes six IN86 files that complement goods notes: PIS/Cofins per note line and taxes
 * withheld per note, for own outgoing notes, own entry notes and third parties' notes. For each
 * there is a Montador function mapping numbered layout fields to table columns, a Selecao function
 * giving the query with its bound values, and a Config function joining the two in a file window.
 * Own notes are picked by the complement's emission date, third parties' by the entry date in the
 * note header. The field numbers given by hand, by the helper blocks and by the rate rules must
 * fit together without overlap.
 */
#include "in86/goods_notes/ArquivosComplementos.h"

#include "common/Session.h"
#include "in86/frame/LayoutFields.h"
#include "common/Valor.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "in86/goods_notes/GoodsNoteGateway.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// One tax of a PIS/Cofins complement: the quantity pair when the rate per unit is not 0,
// else the percent pair; the rate with 4 implied decimals, the base with 3 either way.
void regraPar(MontadorRegistro& m, int seqAliquota, const QString& imposto, Formato formato = Formato::Numero) {
    // Works on copies of two neighbouring fields, the rate at seqAliquota and the base right after
    // it. The layout must therefore already be in m, which is why the callers run recordBuilder()
    // first.
    const QList<CampoLayout>& campos = m.layout().campos;
    CampoLayout aliquota, base;
    for (const CampoLayout& c : campos) {
        if (c.seq == seqAliquota) aliquota = c;
        if (c.seq == seqAliquota + 1) base = c;
    }
    // Format and decimals set here override the layout's own for these two fields. A rate of 1.65
    // has the digits 16500 with 4 implied decimals, and a base of 1000 has 1000000 with 3.
    aliquota.formato = base.formato = formato;
    aliquota.decimais = 4;
    base.decimais = 3;
    // The rate per unit alone decides. With QTDALIQPIS at 0.5 the record takes QTDALIQPIS and
    // QTDBASECALCPIS; with it at 0, ALIQPIS and BASECALCPIS.
    auto porQuantidade = [imposto](const RowValues& r) {
        return !Valor::fromVariant(r.value(u"QTDALIQ"_s + imposto)).isZero();
    };
    // The rule runs later, row by row, and captures by value, so it does not depend on this call's
    // locals or on the reference m.
    m.defineRegra(seqAliquota, [=](const RowValues& r, QString* motivo) {
        const QString coluna = porQuantidade(r) ? u"QTDALIQ"_s : u"ALIQ"_s;
        return FormataCampo(aliquota, r.value(coluna + imposto), motivo);
    });
    // Applies the same test as the rate's rule, so rate and base come from the same pair. Changing
    // the test for one field alone would mix percent and quantity figures in a record.
    m.defineRegra(seqAliquota + 1, [=](const RowValues& r, QString* motivo) {
        const QString coluna = porQuantidade(r) ? u"QTDBASECALC"_s : u"BASECALC"_s;
        return FormataCampo(base, r.value(coluna + imposto), motivo);
    });
}

using G = GoodsNoteGateway;

// The record builder of a complement table: the listing names a record by its key after the
// company and the unit.
// The own notes' complements of the unit emitted in the period, in the order given.
SelecaoIN86 emitidasNoPeriodo(const DocumentTable& t, const QString& ordem, const QString& unidade, const QString& ini,
                              const QString& fim) {
    // The values are bound in the order of the placeholders: company, unit, first and last day,
    // both days included. ordem goes into the SQL as text, so it must be a column list written in
    // code.
    return {u"SELECT %1 FROM %2 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "
            "ORDER BY %3"_s.arg(columnList(t), t.config().table, ordem),
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

// The complement's note header entered in the period (third parties' notes).
QString entradaDoCabecalho(const QString& tabela) {
    // %1 is the complement's table or alias and %2 the header table. Leaves two placeholders,
    // start and end of the period, to be bound at the point where the condition stands in the
    // statement. A complement whose note has no header row is not selected.
    return u"EXISTS (SELECT 1 FROM %2 H WHERE H.CODIGOEMP = %1.CODIGOEMP AND H.CODIGOUNIDADE = "
           "%1.CODIGOUNIDADE AND H.CODPARTICIPANTE = %1.CODPARTICIPANTE AND H.TIPODOCUMENTO = %1.TIPODOCUMENTO AND "
           "H.SERIE = %1.SERIE AND H.NUMERO = %1.NUMERO AND H.DATAENTRADA >= ? AND H.DATAENTRADA <= ?)"_s.arg(
               tabela, G::thirdPartyHeaders().config().table);
}

// The credit parts of an entry line, from the first PIS value field.
QList<FieldWriting> creditos(int pis, int cofins) {
    // Each tax takes four consecutive fields with 2 decimals. creditos(9, 16) fills 9 to 12 for
    // PIS and 16 to 19 for Cofins.
    return {{pis, Formato::Numero, "VALORTEPIS", 2},       {pis + 1, Formato::Numero, "VALORTIPIS", 2},
            {pis + 2, Formato::Numero, "VALORNTIPIS", 2},  {pis + 3, Formato::Numero, "VALORPIS", 2},
            {cofins, Formato::Numero, "VALORTECOFINS", 2}, {cofins + 1, Formato::Numero, "VALORTICOFINS", 2},
            {cofins + 2, Formato::Numero, "VALORNTICOFINS", 2}, {cofins + 3, Formato::Numero, "VALORCOFINS", 2}};
}

// The withheld taxes from the first rate: PIS, Cofins, IRRF, CSLL (rate, base, value), then
// the social-security base and value; all with 2 implied decimals.
QList<FieldWriting> retidos(int primeiro) {
    // The order is the order of the fields in the record: the position in this array, added to
    // primeiro, is the field number.
    const char* colunas[] = {"ALIQPIS",  "BASECALCPIS",  "VALORPIS",  "ALIQCOFINS",   "BASECALCCOFINS",
                             "VALORCOFINS", "ALIQIRRF",  "BASECALCIRRF", "VALORIRRF", "ALIQCSLL",
                             "BASECALCCSLL", "VALORCSLL", "BASECALCPREV", "VALORPREV"};
    QList<FieldWriting> l;
    // The bound 14 is the length of colunas and must change with it. Starting at 5 the block
    // covers fields 5 to 18, starting at 6 it covers 6 to 19.
    for (int i = 0; i < 14; ++i) l << FieldWriting{primeiro + i, Formato::Numero, colunas[i], 2};
    return l;
}

// The third parties' complements of the unit whose note entered in the period, by their key
// after the company and the unit.
SelecaoIN86 entradasNoPeriodo(const DocumentTable& t, const QString& unidade, const QString& ini, const QString& fim) {
    // Company and unit are fixed by the condition, so keyNames() skips those two key columns in
    // the ordering. The alias C ties the header condition to the outer row, and its two dates are
    // bound last because it stands last.
    return {u"SELECT %1 FROM %2 C WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND %3 ORDER BY %4"_s.arg(
                columnList(t), t.config().table, entradaDoCabecalho(u"C"_s), keyNames(t, 2).join(u", "_s)),
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

}  // namespace

MontadorRegistro MontadorComplementoSaida() {
    // Fields 7, 8, 11 and 12 are absent on purpose: they are the rate and base of PIS and of
    // Cofins, which the two rules below supply.
    const QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                         {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                         {5, Formato::NumeroDocumento, "LINHA"},  {6, Formato::Texto, "STRIBPIS"},
                         {9, Formato::Numero, "VALORPIS", 2},     {10, Formato::Texto, "STRIBCOFINS"},
                         {13, Formato::Numero, "VALORCOFINS", 2}, {14, Formato::Data, "DATAAPROP"}};
    MontadorRegistro m = recordBuilder(G::ownLineTaxes(), c);
    regraPar(m, 7, u"PIS"_s);
    regraPar(m, 11, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorComplementoEntrada() {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::NumeroDocumento, "LINHA"},  {6, Formato::Texto, "STRIBPIS"},
                   {13, Formato::Texto, "STRIBCOFINS"},     {20, Formato::Data, "DATAAPROP"}};
    // Each tax has four value fields here instead of one, which moves the Cofins code to 13 and
    // the date to 20. The rules at 7 and 14 fill the gaps 7 to 8 and 14 to 15.
    c << creditos(9, 16);
    MontadorRegistro m = recordBuilder(G::ownEntryLineTaxes(), c);
    regraPar(m, 7, u"PIS"_s);
    regraPar(m, 14, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorComplementoTerceiros() {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"},  {6, Formato::NumeroDocumento, "LINHA"},
                   {7, Formato::Texto, "STRIBPIS"},         {14, Formato::Texto, "STRIBCOFINS"},
                   {21, Formato::Data, "DATAAPROP"}};
    // Fills 10 to 13 and 17 to 20, which leaves 8, 9, 15 and 16 to the rate rules.
    c << creditos(10, 17);
    MontadorRegistro m = recordBuilder(G::thirdPartyLineTaxes(), c);
    regraPar(m, 8, u"PIS"_s);
    regraPar(m, 15, u"COFINS"_s);
    return m;
}

MontadorRegistro MontadorRetencaoSaida() {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"}, {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"}};
    // Fields 5 to 18 follow the four that identify the note.
    c << retidos(5);
    return recordBuilder(G::ownWithheld(), c);
}

MontadorRegistro MontadorRetencaoEntrada() {
    // The three ALIQPREVR, BASECALCPREVR and VALORPREVR fields sit at 19 to 21, right after the
    // block that retidos(5) ends at 18. Their place in the record comes from the number, not from
    // the order in this list.
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"}, {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {19, Formato::Numero, "ALIQPREVR", 2},   {20, Formato::Numero, "BASECALCPREVR", 2},
                   {21, Formato::Numero, "VALORPREVR", 2}};
    c << retidos(5);
    return recordBuilder(G::ownEntryWithheld(), c);
}

MontadorRegistro MontadorRetencaoTerceiros() {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},   {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"}};
    // Starts at 6 because the participant takes field 5, so the block ends at 19.
    c << retidos(6);
    return recordBuilder(G::thirdPartyWithheld(), c);
}

// The unnamed first parameter is not used; it is there because the Selecao functions share one
// signature, the one stored in ConfigGerador::selecao.
SelecaoIN86 SelecaoComplementoSaida(int, const QString& unidade, const QString& ini, const QString& fim) {
    return emitidasNoPeriodo(G::ownLineTaxes(), u"DATAEMISSAO, TIPO, NUMERO, LINHA"_s, unidade, ini, fim);
}

SelecaoIN86 SelecaoComplementoEntrada(int, const QString& unidade, const QString& ini, const QString& fim) {
    // Ends the ordering with LINHA, so the lines of a note follow one another by number.
    return emitidasNoPeriodo(G::ownEntryLineTaxes(), u"DATAEMISSAO, TIPO, NUMERO, LINHA"_s, unidade, ini, fim);
}

SelecaoIN86 SelecaoComplementoTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    // By participant, model, series, number and line: the whole key, the participant included.
    return entradasNoPeriodo(G::thirdPartyLineTaxes(), unidade, ini, fim);
}

SelecaoIN86 SelecaoRetencaoSaida(int, const QString& unidade, const QString& ini, const QString& fim) {
    // The ordering stops at NUMERO, as the withheld taxes are kept per note and have no line.
    return emitidasNoPeriodo(G::ownWithheld(), u"DATAEMISSAO, TIPO, NUMERO"_s, unidade, ini, fim);
}

SelecaoIN86 SelecaoRetencaoEntrada(int, const QString& unidade, const QString& ini, const QString& fim) {
    return emitidasNoPeriodo(G::ownEntryWithheld(), u"DATAEMISSAO, TIPO, NUMERO"_s, unidade, ini, fim);
}

SelecaoIN86 SelecaoRetencaoTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    // The participant, model and series, then the number, so every run lists the notes alike.
    return entradasNoPeriodo(G::thirdPartyWithheld(), unidade, ini, fim);
}

ConfigGerador ConfigComplementoSaida() {
    // The last argument tells third parties' notes (true) from the company's own (false); the
    // table passed must be the one that the selection below reads.
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPIExpPC"_s,
        u"Gera Arquivo da Receita de Complemento de PIS/Cofins da linha das Notas Fiscais da Saída Emitidas "
        "pela Pessoa Jurídica"_s, G::ownLineTaxes().config().table, false);
    c.hintGerar = u"Gera Arquivo da Receita de Complemento de PIS/Cofins da linha das Notas Fiscais da Saída Emitidas "
                  "pela Pessoa Jurídica conforme parâmetros informados"_s;
    // Selection and builder are stored as functions, not as results, so the session's company is
    // read when the selection is called. The two must belong to the same table, since the builder
    // looks values up by the column names the query returns.
    c.selecao = SelecaoComplementoSaida;
    c.montador = MontadorComplementoSaida;
    // The three line complements set this period rule; the withheld-tax windows keep what
    // noteFileWindow() gave them.
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigComplementoEntrada() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPIExpPCe"_s,
        u"Gera Arquivo da Receita de Complemento PIS/Cofins da linha de Notas Fiscais de Entrada "
        "Emitidas pela Pessoa Jurídica"_s, G::ownEntryLineTaxes().config().table, false);
    c.hintGerar = u"Gera Arquivo da Receita de Complemento de PIS/Cofins da linha das Notas Fiscais de Entrada "
                  "Emitidas pela Pessoa Jurídica conforme parâmetros informados"_s;
    // Pairs the entry selection with the entry builder, whose records have 20 fields against the
    // 14 of the outgoing ones.
    c.selecao = SelecaoComplementoEntrada;
    c.montador = MontadorComplementoEntrada;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigComplementoTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTIExpPCe"_s,
        u"Gera Arquivo da Receita de de Complemento de linhas de Notas de Entrada Emitidas por "
        "Terceiros"_s, G::thirdPartyLineTaxes().config().table, true);
    // This selection filters by the header's entry date, so the period typed in this window means
    // entry, not emission.
    c.selecao = SelecaoComplementoTerceiros;
    c.montador = MontadorComplementoTerceiros;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

ConfigGerador ConfigRetencaoSaida() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPMRsExp"_s,
        u"Gera Arquivo da Receita de Complemento de Nota Fiscal da Saída Emitida pela Pessoa Jurídica"_s,
        G::ownWithheld().config().table, false);
    // Hint and period rule are left as noteFileWindow() set them.
    c.selecao = SelecaoRetencaoSaida;
    c.montador = MontadorRetencaoSaida;
    return c;
}

ConfigGerador ConfigRetencaoEntrada() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPMReExp"_s,
        u"Gera Arquivo da Receita de Complemento de Nota Fiscal de Entrada Emitida pela Pessoa "
        "Jurídica"_s, G::ownEntryWithheld().config().table, false);
    // Differs from the outgoing file by its table and by the three extra fields at the end of the
    // record.
    c.selecao = SelecaoRetencaoEntrada;
    c.montador = MontadorRetencaoEntrada;
    return c;
}

ConfigGerador ConfigRetencaoTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTMReExp"_s,
        u"Gera Arquivo da Receita de Complemento de Notas de Entrada Emitidas por Terceiros"_s, G::thirdPartyWithheld().config().table, true);
    // Again a period of entry dates, taken from the headers and not from the withheld-tax rows.
    c.selecao = SelecaoRetencaoTerceiros;
    c.montador = MontadorRetencaoTerceiros;
    return c;
}

// Opens the pair rule, which is local to this source file, to builders elsewhere. The caller names
// the format itself and must pass a builder whose layout has the base field directly after the
// rate field.
void RegraParPisCofins(MontadorRegistro& m, int seqAliquota, const QString& imposto, Formato formato) {
    regraPar(m, seqAliquota, imposto, formato);
}

}  // namespace vexqz::in86
