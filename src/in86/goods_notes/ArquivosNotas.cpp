/*
 * Turns the goods notes, own and third parties', headers and lines, into fixed-width IN86 records
 * by filling four generator configurations. In each one, the variant function derives a layout tag
 * from the period's last day, the record builder for that tag pairs field numbers with column
 * names, and the selection supplies the SQL with its bound values. Rows are read by column name,
 * so a name used here must exist in the matching GoodsNoteGateway table, which also supplies the
 * SELECT list. Line files add a CFOP rule and a check of the period.
 */
#include "in86/goods_notes/ArquivosNotas.h"

#include "common/Session.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/frame/LayoutFields.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The fields of a note's reference that the files from 2008 carry and the module does not
// keep: the authority's act, then blanks and zeros.
QList<FieldWriting> referenciado(int primeiro) {
    // Takes six consecutive field numbers: 28 to 33 in own headers, 18 to 23 in third parties'. No
    // column is named, and the blanks inside the literals are part of the value.
    return {{primeiro, Formato::Constante, "", 0, "ADE COFIS 25/2010                                 "},
            {primeiro + 1, Formato::Constante, "", 0, "  "},
            {primeiro + 2, Formato::Constante, "", 0, "     "},
            {primeiro + 3, Formato::Constante, "", 0, "000000000"},
            {primeiro + 4, Formato::Constante, "", 0, "00000000"},
            {primeiro + 5, Formato::Constante, "", 0, "              "}};
}

// The eight amounts of a header, from its first field.
QList<FieldWriting> headerAmountWriting(int primeiro) {
    // The order of the names is the order of the fields: from 8, VALORTOTALMERC is field 8 and
    // VALORTOTALNF field 15, so the caller goes on at 16. A name put in the middle would shift the
    // amounts after it.
    const char* colunas[] = {"VALORTOTALMERC", "VALORTOTALDESC", "VALORFRETE",     "VALORSEGURO",
                             "VALOROUTDESP",   "VALORTOTALIPI",  "VALORTOTICMSST", "VALORTOTALNF"};
    QList<FieldWriting> l;
    // The bound must stay equal to the number of names in colunas.
    for (int i = 0; i < 8; ++i) l << FieldWriting{primeiro + i, Formato::Numero, colunas[i], 2};
    return l;
}

// The fields of a line from the item on (7 to 29 in both kinds); the CFOP is a rule.
QList<FieldWriting> noteItemWriting() {
    // One list serves both kinds because each has exactly six fields before the item. The quantity
    // has three decimals, the unit price four, the other amounts and the rates two. Field 9
    // depends on regraCfop being called on the finished record.
    return {{7, Formato::Texto, "MERCADORIA"},         {8, Formato::Texto, "DESCRICAO"},
            {9, Formato::Regra, "CFOP"},               {10, Formato::Texto, "NATUREZAOPER"},
            {11, Formato::Texto, "CLASSFISCAL"},       {12, Formato::Numero, "QUANTIDADE", 3},
            {13, Formato::Texto, "UNIDMEDIDA"},        {14, Formato::Numero, "VALORUNITARIO", 4},
            {15, Formato::Numero, "VALORTOTALMERC", 2}, {16, Formato::Numero, "VALORDESCMERC", 2},
            {17, Formato::Texto, "TRIBUTAIPI"},        {18, Formato::Numero, "ALIQUOTAIPI", 2},
            {19, Formato::Numero, "BASECALCIPI", 2},   {20, Formato::Numero, "VALORIPI", 2},
            {21, Formato::Texto, "SITTRIBEST"},        {22, Formato::Texto, "TRIBUTAICMS"},
            {23, Formato::Numero, "ALIQUOTAICMS", 2},  {24, Formato::Numero, "BASECALCICMS", 2},
            {25, Formato::Numero, "VALORICMS", 2},     {26, Formato::Numero, "BASECALCICMSST", 2},
            {27, Formato::Numero, "VALORICMSST", 2},   {28, Formato::Texto, "MOVFISICOMERC"},
            {29, Formato::Texto, "STRIBIPI"}};
}

// The CFOP: three characters in the layout before 2003, four from then on.
void regraCfop(MontadorRegistro& m) {
    // The list counts from 0, so index 8 is field 9. Reading the width from the built layout keeps
    // the rule in step with the variant without testing a date again.
    const int largura = m.layout().campos.at(8).largura();
    // The width is captured by value because the rule runs on rows after this function has
    // returned.
    m.defineRegra(9, [largura](const RowValues& r, QString* motivo) {
        // Cleared first, so that an accepted CFOP leaves no earlier reason standing.
        motivo->clear();
        const QString cfop = r.value(u"CFOP"_s).toString().trimmed();
        // The limit is four characters after trimming, whatever the layout. A refusal is told by
        // the reason, not by the empty result; a blank CFOP passes and is written as blanks.
        if (cfop.size() > 4) {
            *motivo = u"CFOP \"%1\" inválido"_s.arg(cfop);
            return QString();
        }
        // Padding on the right keeps the later fields in place: at width 4, "510" becomes "510 ".
        return cfop.left(largura).leftJustified(largura);
    });
}

}  // namespace

// Text comparison is enough because YYYYMMDD sorts as the dates do: "20071231" gives ANTER,
// "20080101" gives APOS. A run from December 2007 to January 2008 is therefore written wholly as
// APOS.
QString VarianteCabecalhos(const QString& final) { return final < u"20080101"_s ? u"ANTER"_s : u"APOS"_s; }

QString VarianteItens(const QString& final) {
    // The older limit has to be tested first: "20021231" stops here, while "20030101" falls
    // through and gets ANTER1. In the reverse order ANTER could not be reached.
    if (final < u"20030101"_s) return u"ANTER"_s;
    return final < u"20080101"_s ? u"ANTER1"_s : u"APOS"_s;
}

QString RegraPeriodoItens(const QString& inicial, const QString& final) {
    // The year is the last four characters here, unlike in the variant functions: 31122002 and
    // 01012004 give 2002 and 2004, which is refused. An empty date reads as year 0.
    const int de = inicial.mid(4, 4).toInt(), ate = final.mid(4, 4).toInt();
    if (de < 2003 && ate > 2003 && de != ate) return u"Período inválido, até 2003 o layout difere. Verifique e corrija."_s;
    return {};
}

// The pieces must join without gap or overlap: 1 to 7 here, 8 to 15 for the amounts, 16 to 27 for
// transport and remarks, then the reference from 28.
MontadorRegistro MontadorNotasProprias(const QString& variante) {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPO"},
                   {2, Formato::Texto, "TIPODOCUMENTO"},
                   {3, Formato::Texto, "SERIE"},
                   {4, Formato::NumeroDocumento, "NUMERO"},
                   {5, Formato::Data, "DATAEMISSAO"},
                   {6, Formato::Texto, "CODPARTICIPANTE"},
                   {7, Formato::Data, "DATASAIENT"}};
    c << headerAmountWriting(8);
    c << QList<FieldWriting>{{16, Formato::Texto, "INSCESTADUALST"}, {17, Formato::Texto, "VIATRANSPORTE"},
                      {18, Formato::Texto, "CODTRANSPORTE"},  {19, Formato::Numero, "QUANTIDADEVOL", 0},
                      {20, Formato::Texto, "ESPECIEVOL"},     {21, Formato::Numero, "PESOBRUTO", 3},
                      {22, Formato::Numero, "PESOLIQUIDO", 3}, {23, Formato::Texto, "MODFRETE"},
                      {24, Formato::Texto, "IDENTVEICULO"},   {25, Formato::Texto, "CANCELADA"},
                      {26, Formato::Texto, "TIPOFATURA"},     {27, Formato::Texto, "OBSERVACAO"}};
    // Handed over for both tags; what differs between them is the layout that layoutWithFields
    // looks up.
    c << referenciado(28);
    return MontadorRegistro(layoutWithFields(u"QZFisNFPJM"_s, variante, c), {u"TIPO"_s, u"NUMERO"_s});
}

// There is no TIPO field, so the amounts start one number earlier than in own headers, at 7. A
// number alone does not tell these notes apart, hence participant, model and series among the
// identifying columns.
MontadorRegistro MontadorNotasTerceiros(const QString& variante) {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},      {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"},  {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"},   {6, Formato::Data, "DATAENTRADA"}};
    c << headerAmountWriting(7);
    c << QList<FieldWriting>{{15, Formato::Texto, "INSCESTADUALST"}, {16, Formato::Texto, "TIPOFATURA"},
                      {17, Formato::Texto, "OBSERVACAO"}};
    c << referenciado(18);
    return MontadorRegistro(layoutWithFields(u"QZFisNFTrM"_s, variante, c),
                            {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s, u"NUMERO"_s});
}

// The line number goes through the same format as the note number. The six fields here must end
// where noteItemWriting begins, at 7.
MontadorRegistro MontadorItensProprios(const QString& variante) {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPO"},
                   {2, Formato::Texto, "TIPODOCUMENTO"},
                   {3, Formato::Texto, "SERIE"},
                   {4, Formato::NumeroDocumento, "NUMERO"},
                   {5, Formato::Data, "DATAEMISSAO"},
                   {6, Formato::NumeroDocumento, "LINHA"}};
    c << noteItemWriting();
    MontadorRegistro m(layoutWithFields(u"QZFisNFPJI"_s, variante, c), {u"TIPO"_s, u"NUMERO"_s, u"LINHA"_s});
    // Has to follow the construction, since the rule takes its width from the record's layout.
    regraCfop(m);
    return m;
}

MontadorRegistro MontadorItensTerceiros(const QString& variante) {
    QList<FieldWriting> c{{1, Formato::Texto, "TIPODOCUMENTO"},     {2, Formato::Texto, "SERIE"},
                   {3, Formato::NumeroDocumento, "NUMERO"}, {4, Formato::Data, "DATAEMISSAO"},
                   {5, Formato::Texto, "CODPARTICIPANTE"},  {6, Formato::NumeroDocumento, "LINHA"}};
    c << noteItemWriting();
    MontadorRegistro m(layoutWithFields(u"QZFisNFTrI"_s, variante, c),
                       {u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s, u"NUMERO"_s, u"LINHA"_s});
    regraCfop(m);
    return m;
}

// The type argument is ignored, and neither TIPO nor CANCELADA is filtered: exit and entry notes
// go into one file, cancelled ones with them. The values are bound by position, so their order
// must follow the question marks.
SelecaoIN86 SelecaoNotasProprias(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT %1 FROM QZFisNFPJM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND "
            "DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO"_s.arg(columnList(GoodsNoteGateway::ownHeaders())),
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

// Filters on DATAENTRADA, so its configuration must pass true to noteFileWindow for the labels to
// name the same date.
SelecaoIN86 SelecaoNotasTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    // By participant, model and series as the authority lists them; the number keeps a run's order fixed.
    return {u"SELECT %1 FROM QZFisNFTrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAENTRADA >= ? AND "
            "DATAENTRADA <= ? ORDER BY CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO"_s
                .arg(columnList(GoodsNoteGateway::thirdPartyHeaders())),
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

// Needs no header lookup, because own lines carry a copy of the note's DATAEMISSAO.
SelecaoIN86 SelecaoItensProprios(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT %1 FROM QZFisNFPJI WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAEMISSAO >= ? AND "
            "DATAEMISSAO <= ? ORDER BY DATAEMISSAO, TIPO, NUMERO, LINHA"_s.arg(columnList(GoodsNoteGateway::ownLines())),
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

// Third parties' lines hold no entry date, so the period is tested on the header with the same
// full key. EXISTS yields a line once at most, and a line without a header is left out.
SelecaoIN86 SelecaoItensTerceiros(int, const QString& unidade, const QString& ini, const QString& fim) {
    return {u"SELECT "_s + columnList(GoodsNoteGateway::thirdPartyLines(), u"L"_s) +
                u" FROM QZFisNFTrI L WHERE L.CODIGOEMP = ? AND L.CODIGOUNIDADE = ? AND EXISTS (SELECT 1 FROM QZFisNFTrM H "
                "WHERE H.CODIGOEMP = L.CODIGOEMP AND H.CODIGOUNIDADE = L.CODIGOUNIDADE AND "
                "H.CODPARTICIPANTE = L.CODPARTICIPANTE AND H.TIPODOCUMENTO = L.TIPODOCUMENTO AND H.SERIE = L.SERIE AND "
                "H.NUMERO = L.NUMERO AND H.DATAENTRADA >= ? AND H.DATAENTRADA <= ?) "
                "ORDER BY L.LINHA, L.TIPODOCUMENTO, L.SERIE, L.NUMERO, L.CODPARTICIPANTE"_s,
            {gSessao().gCodigoEmp, unidade, ini, fim}};
}

// Shared by both empty-result messages that noteFileWindow sets.
const QString kMsgVazio = u"Não existem registros no Período informado"_s;
const QString kHintUnidade = u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s;

// The entry flag only chooses the word in labels, hints and messages; the date really filtered is
// the one in the selection. Selection, variant and builder stay unset here and must be assigned by
// the caller.
ConfigGerador noteFileWindow(const QString& nome, const QString& titulo, const QString& tabela, bool entrada) {
    ConfigGerador c;
    c.nome = nome;
    c.titulo = titulo;
    c.tabela = tabela;
    const QString data = entrada ? u"Entrada"_s : u"Emissão"_s;
    c.rotuloPeriodo = u"Data de "_s + data;
    c.mostraNomeUnidade = true;
    c.hintUnidade = kHintUnidade;
    c.hintInicial = u"Informe a data inicial de %1. F2 - Consulta o Calendário."_s.arg(data);
    c.hintFinal = u"Informe a data final de %1. F2 - Consulta o Calendário."_s.arg(data);
    // A default made from the title; a configuration may replace it afterwards.
    c.hintGerar = titulo + u" conforme parâmetros informados"_s;
    c.msgInicialVazia = u"Informe a data inicial de %1."_s.arg(data);
    c.msgFinalVazia = u"Informe a data final de %1."_s.arg(data);
    c.msgVazioTipo0 = kMsgVazio;
    c.msgVazio = kMsgVazio;
    c.unidadeNaListagem = [](int) { return true; };
    return c;
}

ConfigGerador ConfigNotasProprias() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPMExp"_s,
        u"Gera Arquivo da Receita de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"_s,
        u"QZFisNFPJM"_s, false);
    c.selecao = SelecaoNotasProprias;
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorNotasProprias;
    return c;
}

ConfigGerador ConfigNotasTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTMExp"_s,
        u"Gera Arquivo da Receita de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s, u"QZFisNFTrM"_s,
        true);
    c.selecao = SelecaoNotasTerceiros;
    c.variante = VarianteCabecalhos;
    c.montadorDaVariante = MontadorNotasTerceiros;
    return c;
}

ConfigGerador ConfigItensProprios() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFPIExp"_s,
        u"Gera Arquivo da Receita de Itens de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"_s,
        u"QZFisNFPJI"_s, false);
    // Replaces the default hint, whose wording would follow the title.
    c.hintGerar = u"Gera Arquivo da Receita de Itens das Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa "
                  "Jurídica conforme parâmetros informados"_s;
    c.selecao = SelecaoItensProprios;
    c.variante = VarianteItens;
    c.montadorDaVariante = MontadorItensProprios;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

// The flag true, the selection by the header's entry date and the third parties' builder belong
// together; changing one alone would make labels, rows or fields disagree.
ConfigGerador ConfigItensTerceiros() {
    ConfigGerador c = noteFileWindow(
        u"frmMovQZFISNFTIExp"_s,
        u"Gera Arquivo da Receita de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"_s,
        u"QZFisNFTrI"_s, true);
    c.selecao = SelecaoItensTerceiros;
    c.variante = VarianteItens;
    c.montadorDaVariante = MontadorItensTerceiros;
    c.regraPeriodo = RegraPeriodoItens;
    return c;
}

}  // namespace vexqz::in86
