/*
 * Describes the employee and payroll registers to the shared frames that write and import their
 * text files. One column list per register feeds the record builder, the query and the import
 * layout, so the three follow the same column order. The Config functions store the selection and
 * builder functions themselves, not their results, so a query is made from the unit and period
 * passed when it is called. Both queries take the company from the session and leave the type
 * argument unused.
 */
#include "in86/payroll/ArquivosFolha.h"

#include "common/Session.h"
#include "in86/assets/ArquivosBens.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The order is that of the fields on the 151-character line: 8 + 12 + 14 + 70 + 8 + 8 + 8 + 20 + 3
// = 151. Moving or adding a column also shifts the fixed positions in LayoutImportacaoEmpregados.
const QStringList kColunasEmpregados{u"DATAATUALIZACAO"_s, u"REGEMPREGADO"_s, u"CPF"_s,    u"NOME"_s,       u"NASCIMENTO"_s,
                                     u"ADMISSAO"_s,        u"DEMISSAO"_s,     u"FUNCAO"_s, u"DEPENDENTES"_s};
// Fields of the 51-character line in order: 1 + 12 + 8 + 8 + 3 + 17 + 1 + 1 = 51.
const QStringList kColunasFolha{u"TIPOFOLHA"_s, u"REGEMPREGADO"_s,  u"COMPETENCIA"_s, u"PAGAMENTO"_s,
                                u"PROVDESC"_s,  u"VALORPROVDESC"_s, u"INDICADORPD"_s, u"INDICADORIRRF"_s};

// Employees too are chosen by competence, though their own columns hold none: SelecaoEmpregados
// reaches it through their payroll lines.
ConfigGerador configPeriodo(const QString& nome, const QString& titulo, const QString& tabela) {
    ConfigGerador c = ConfigGeradorPadrao(nome, titulo, tabela, u"Competência"_s, true);
    c.hintInicial = u"Informe a data inicial de Competência. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final de Competência. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial de Competência."_s;
    c.msgFinalVazia = u"Informe a data final de Competência."_s;
    return c;
}

}  // namespace

MontadorRegistro MontadorEmpregados() {
    return MontadorColunas(u"QZFolEmpre"_s, kColunasEmpregados, {u"REGEMPREGADO"_s}, {{u"DEPENDENTES"_s, 0}});
}

// BETWEEN takes in both ends of the period. An employee without a payroll line in it, in this same
// unit, is left out.
SelecaoIN86 SelecaoEmpregados(int, const QString& unidade, const QString& inicial, const QString& final) {
    SelecaoIN86 s;
    QStringList colunas;
    for (const QString& c : kColunasEmpregados) colunas << u"R."_s + c;
    // An employee is written once, however many payroll lines of the period name him.
    s.sql = u"SELECT "_s + colunas.join(u", "_s) +
            u" FROM QZFolEmpre R WHERE R.CODIGOEMP = ? AND R.CODIGOUNIDADE = ? AND EXISTS (SELECT 1 FROM QZFolPagam P "
            "WHERE P.CODIGOEMP = R.CODIGOEMP AND P.CODIGOUNIDADE = R.CODIGOUNIDADE AND P.REGEMPREGADO = R.REGEMPREGADO "
            "AND P.COMPETENCIA BETWEEN ? AND ?) ORDER BY R.DATAATUALIZACAO, R.REGEMPREGADO"_s;
    // Bound by position: company, unit, then the two dates used inside the subquery. The order
    // must follow the question marks.
    s.params << gSessao().gCodigoEmp << unidade << inicial << final;
    return s;
}

ConfigGerador ConfigEmpregados() {
    ConfigGerador c = configPeriodo(u"frmMovQZFolEExp"_s, u"Gera Arquivo da Receita de Empregados na Folha de Pagamento"_s,
                                    u"QZFolEmpre"_s);
    c.selecao = SelecaoEmpregados;
    c.montador = MontadorEmpregados;
    return c;
}

LayoutImportacao LayoutImportacaoEmpregados() {
    LayoutImportacao l;
    l.tabela = u"QZFolEmpre"_s;
    l.tamanhos = {151};
    l.campos = CamposImportacao(u"QZFolEmpre"_s, kColunasEmpregados, {{u"DEPENDENTES"_s, 0}});
    l.chave = {u"REGEMPREGADO"_s};
    // Each check gives a start counted from 1 and a width: 9 and 12 cover positions 9 to 20. The
    // dismissal at 121 uses DataOuZeros where the other dates use Data; CPF, name and function
    // have no check here.
    l.verificacoes = {VerificacaoRecusa(1, 8, Verificacao::Data, u"Data de Atualização inválida"_s),
                      VerificacaoRecusa(9, 12, Verificacao::NaoBranco, u"Registro de Empregado inválido"_s),
                      VerificacaoRecusa(105, 8, Verificacao::Data, u"Data de Nascimento inválida"_s),
                      VerificacaoRecusa(113, 8, Verificacao::Data, u"Data de Admissão inválida"_s),
                      VerificacaoRecusa(149, 3, Verificacao::Numerico, u"Número de dependentes inválido"_s),
                      VerificacaoRecusa(121, 8, Verificacao::DataOuZeros, u"Data de Demissão inválida"_s)};
    return l;
}

MontadorRegistro MontadorFolha() { return MontadorColunas(u"QZFolPagam"_s, kColunasFolha, {u"REGEMPREGADO"_s, u"PROVDESC"_s}); }

SelecaoIN86 SelecaoFolha(int, const QString& unidade, const QString& inicial, const QString& final) {
    SelecaoIN86 s;
    s.sql = u"SELECT "_s + kColunasFolha.join(u", "_s) +
            u" FROM QZFolPagam WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND COMPETENCIA BETWEEN ? AND ? "
            "ORDER BY COMPETENCIA, TIPOFOLHA, REGEMPREGADO, PROVDESC"_s;
    s.params << gSessao().gCodigoEmp << unidade << inicial << final;
    return s;
}

ConfigGerador ConfigFolha() {
    ConfigGerador c =
        configPeriodo(u"frmMovQZFolPExp"_s, u"Gera Arquivo da Receita da Folha de Pagamento"_s, u"QZFolPagam"_s);
    c.selecao = SelecaoFolha;
    c.montador = MontadorFolha;
    return c;
}

LayoutImportacao LayoutImportacaoFolha() {
    LayoutImportacao l;
    l.tabela = u"QZFolPagam"_s;
    l.tamanhos = {51};
    l.campos = CamposImportacao(u"QZFolPagam"_s, kColunasFolha);
    // The payment date is outside the key, so two lines that differ only in it share one key.
    l.chave = {u"TIPOFOLHA"_s, u"REGEMPREGADO"_s, u"COMPETENCIA"_s, u"PROVDESC"_s};
    l.verificacoes = {
        VerificacaoRecusa(1, 1, Verificacao::Opcoes, u"Tipo de Folha inválido"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}),
        VerificacaoRecusa(2, 12, Verificacao::NaoBranco, u"Registro de Empregado inválido"_s),
        VerificacaoRecusa(14, 8, Verificacao::Data, u"Data de Competência inválida"_s),
        VerificacaoRecusa(22, 8, Verificacao::Data, u"Data de Pagamento inválida"_s),
        VerificacaoRecusa(30, 3, Verificacao::NaoBranco, u"Código de Provento/Desconto inválido"_s),
        VerificacaoRecusa(33, 17, Verificacao::Numerico, u"Valor inválido"_s),
        VerificacaoRecusa(50, 1, Verificacao::Opcoes, u"Indicador de Provento/Desconto inválido"_s, {u"P"_s, u"D"_s}),
        VerificacaoRecusa(51, 1, Verificacao::Opcoes, u"Indicador de IRRF inválido"_s, {u"S"_s, u"N"_s})};
    return l;
}

}  // namespace vexqz::in86
