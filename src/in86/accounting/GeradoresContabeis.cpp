/*
 * Describes the accounting entries and the monthly balances as data for the generic IN86 export
 * and text import windows. For the export, a Config function sets texts and switches and points to
 * a Selecao, which reads the rows, and to a Montador, which shapes the records. For the import, a
 * Layout function lists where each column lies in the text line and what is checked. Both
 * directions name the same table columns, so a change to a column concerns the query, the Montador
 * and the layout together.
 */
#include "in86/accounting/GeradoresContabeis.h"

#include "common/Session.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// The amounts of both files keep their hundredths: a third decimal is dropped, not rounded.
MontadorRegistro MontadorLancamentos() {
    // The columns stand in the same order as in the query of SelecaoLancamentos. The second list
    // is the key, the file number and entry number, as in the import layout.
    return MontadorColunas(u"QZCtbLanc"_s,
                           {u"DATALANCAMENTO"_s, u"CODIGOCONTA"_s, u"CENTROCUSTO"_s, u"CODIGOCONTAC"_s, u"VALOR"_s,
                            u"SINAL"_s, u"NUMEROARQUIVO"_s, u"NUMEROLANC"_s, u"HISTORICO"_s},
                           {u"NUMEROARQUIVO"_s, u"NUMEROLANC"_s}, {}, Formato::NumeroCortado);
}

MontadorRegistro MontadorSaldos() {
    // The month and the account are the key here, so an account has one balance a month.
    return MontadorColunas(u"QZCtbSaldo"_s,
                           {u"DATASALDOINI"_s, u"CODIGOCONTA"_s, u"VALORSALDOINI"_s, u"SINALSALDOINI"_s,
                            u"VALORDEBITO"_s, u"VALORCREDITO"_s, u"VALORSALDOFIN"_s, u"SINALSALDOFIN"_s},
                           {u"DATASALDOINI"_s, u"CODIGOCONTA"_s}, {}, Formato::NumeroCortado);
}

// The type and the unit are not used: entries are chosen by company and date alone. BETWEEN takes
// in both end dates, and the ORDER BY ends in the key, so the rows come out in a settled order.
SelecaoIN86 SelecaoLancamentos(int, const QString&, const QString& ini, const QString& fim) {
    return {u"SELECT DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, NUMEROARQUIVO, NUMEROLANC, "
            "HISTORICO FROM QZCtbLanc WHERE CODIGOEMP = ? AND DATALANCAMENTO BETWEEN ? AND ? "
            "ORDER BY DATALANCAMENTO, CODIGOCONTA, NUMEROARQUIVO, NUMEROLANC"_s,
            {gSessao().gCodigoEmp, ini, fim}};
}

SelecaoIN86 SelecaoSaldos(int, const QString&, const QString& ini, const QString& fim) {
    return {u"SELECT DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, VALORCREDITO, VALORSALDOFIN, "
            "SINALSALDOFIN FROM QZCtbSaldo WHERE CODIGOEMP = ? AND DATASALDOINI BETWEEN ? AND ? "
            "ORDER BY DATASALDOINI, CODIGOCONTA"_s,
            {gSessao().gCodigoEmp, ini, fim}};
}

// Starts from the common defaults and changes what is particular to entries.
ConfigGerador ConfigLancamentos() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZCTBLExp"_s, u"Gera Arquivo da Receita de Lançamentos Contábeis"_s,
                                          u"QZCtbLanc"_s, u"Data do Lançamento"_s);
    // Goes with SelecaoLancamentos, which ignores the unit.
    c.semUnidade = true;
    c.hintInicial = u"Informe a data inicial dos lançamentos. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final dos lançamentos. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial dos lançamentos."_s;
    c.msgFinalVazia = u"Informe a data final do lançamentos."_s;
    c.msgVazioTipo0 = u"Não existem lançamentos no Período informado"_s;
    c.selecao = SelecaoLancamentos;
    c.montador = MontadorLancamentos;
    return c;
}

ConfigGerador ConfigSaldos() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZCTBSExp"_s, u"Gera Arquivo da Receita de Saldos Contábeis"_s,
                                          u"QZCtbSaldo"_s, u"Mês do Saldo"_s);
    c.semUnidade = true;
    // The period is given in months, so the hints and messages below speak of months as well.
    c.periodoMensal = true;
    c.hintInicial = u"Informe o mês inicial dos Saldos."_s;
    c.hintFinal = u"Informe o mês final dos Saldos."_s;
    c.msgInicialVazia = u"Informe o mês inicial dos Saldos."_s;
    c.msgFinalVazia = u"Informe o mês final dos Saldos."_s;
    c.msgVazioTipo0 = u"Não existem Saldos no Período informado"_s;
    c.selecao = SelecaoSaldos;
    c.montador = MontadorSaldos;
    return c;
}

namespace {
// The signs accepted in the text imports: debit or credit.
const QStringList kSinais{u"D"_s, u"C"_s};
}  // namespace

LayoutImportacao LayoutImportacaoLancamentos() {
    // Added here to the message for a blank account; the messages given to VerificacaoRecusa below
    // go without it.
    const QString recusa = u", registro não será aceito. Linha "_s;
    LayoutImportacao l;
    l.tabela = u"QZCtbLanc"_s;
    // The line's length must equal the end of its last field: the history starts at 135 and takes
    // 150, and 135 + 150 - 1 = 284.
    l.tamanhos = {284};
    l.data = {1, 8, u"DATALANCAMENTO"_s};
    l.codigo = {9, 28, u"CODIGOCONTA"_s};
    l.msgCodigoBranco = u"Conta Contábil inválida"_s + recusa;
    l.chave = {u"NUMEROARQUIVO"_s, u"NUMEROLANC"_s};
    // A field is start, counted from 1, then length and column; the amount has a fourth figure, 2,
    // for its decimals. Fields adjoin: 93 + 17 = 110, where the sign starts.
    l.campos = {l.data,
                l.codigo,
                {37, 28, u"CENTROCUSTO"_s},
                {65, 28, u"CODIGOCONTAC"_s},
                {93, 17, u"VALOR"_s, 2},
                {110, 1, u"SINAL"_s},
                {111, 12, u"NUMEROARQUIVO"_s},
                {123, 12, u"NUMEROLANC"_s},
                {135, 150, u"HISTORICO"_s}};
    // VerificacoesPadrao is given the layout as filled so far, so it has to come after the
    // assignments above. The positions repeat those in campos and must move with them.
    l.verificacoes = VerificacoesPadrao(l)
                     << VerificacaoRecusa(93, 17, Verificacao::Numerico, u"Valor do Lançamento inválido"_s)
                     << VerificacaoRecusa(110, 1, Verificacao::Opcoes, u"Sinal do Lançamento inválido"_s, kSinais);
    return l;
}

LayoutImportacao LayoutImportacaoSaldos() {
    const QString recusa = u", registro não será aceito. Linha "_s;
    LayoutImportacao l;
    l.tabela = u"QZCtbSaldo"_s;
    l.tamanhos = {106};
    l.data = {1, 8, u"DATASALDOINI"_s};
    l.codigo = {9, 28, u"CODIGOCONTA"_s};
    l.msgCodigoBranco = u"Conta Contábil inválida"_s + recusa;
    l.chave = {u"DATASALDOINI"_s, u"CODIGOCONTA"_s};
    // The five parts after the account are amounts of 17 and signs of 1, ending at 106, the line's
    // length.
    l.campos = {l.data,
                l.codigo,
                {37, 17, u"VALORSALDOINI"_s, 2},
                {54, 1, u"SINALSALDOINI"_s},
                {55, 17, u"VALORDEBITO"_s, 2},
                {72, 17, u"VALORCREDITO"_s, 2},
                {89, 17, u"VALORSALDOFIN"_s, 2},
                {106, 1, u"SINALSALDOFIN"_s}};
    // The four amounts must be numeric and both signs must be D or C; debits and credits have no
    // sign field.
    l.verificacoes =
        VerificacoesPadrao(l)
        << VerificacaoRecusa(37, 17, Verificacao::Numerico, u"Valor do Saldo Inicial inválido"_s)
        << VerificacaoRecusa(54, 1, Verificacao::Opcoes, u"Sinal do Saldo inicial inválido"_s, kSinais)
        << VerificacaoRecusa(55, 17, Verificacao::Numerico, u"Valor de Débito inválido"_s)
        << VerificacaoRecusa(72, 17, Verificacao::Numerico, u"Valor de Crédito inválido"_s)
        << VerificacaoRecusa(89, 17, Verificacao::Numerico, u"Valor do Saldo Final inválido"_s)
        << VerificacaoRecusa(106, 1, Verificacao::Opcoes, u"Sinal do Saldo Final inválido"_s, kSinais);
    return l;
}

}  // namespace vexqz::in86
