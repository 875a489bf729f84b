/*
 * Describes three fixed-width files of a unit: stock movements, inventory and inputs per product.
 * Each has a function for the record writer, one for the query, one for the generator window,
 * which is given the first two as functions, and one for the text import. A single column list per
 * file feeds the writer, the query and the import, so its order is the field order of the record.
 * The positions in the import checks and the record length are written out by hand and must be
 * changed together with that order.
 */
#include "in86/stock/ArquivosEstoque.h"

#include "common/Session.h"
#include "in86/assets/ArquivosBens.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// The order gives the 154-character record: item at 1, nature 21, document type 22, series 25,
// number 30, date 42, history 50, unit 100, quantity 103, direction 120, unit cost 121 and total
// 138, which ends at 138 + 17 - 1 = 154.
const QStringList kColunasEstoque{u"MERCADORIA"_s,    u"NATUREZA"_s,      u"TIPODOCUMENTO"_s, u"SERIE"_s,
                                  u"NUMERODOCUMENTO"_s, u"DATAMOVIMENTO"_s, u"HISTORICO"_s,     u"UNIDADE"_s,
                                  u"QUANTIDADE"_s,     u"TIPOMOVIMENTO"_s, u"CUSTOUNITARIO"_s, u"VALORTOTAL"_s};
// Holds the columns that depart from the two decimals of the values, so VALORTOTAL has no entry.
// With implied decimals a quantity of 1.5 ends in the digits 1500 and a unit cost of 1.5 in 15000.
const QHash<QString, int> kDecimaisEstoque{{u"QUANTIDADE"_s, 3}, {u"CUSTOUNITARIO"_s, 4}};
const QStringList kColunasInventario{u"DATAINV"_s, u"SITUACAOEST"_s, u"MERCADORIA"_s,
                                     u"UNIDADE"_s, u"QUANTIDADE"_s,  u"VALORTOTAL"_s};
const QHash<QString, int> kDecimaisQuantidade{{u"QUANTIDADE"_s, 3}};
const QStringList kColunasInsumos{u"PRODUTO"_s,     u"UNIDADEPROD"_s, u"INSUMO"_s,        u"QUANTIDADE"_s,
                                  u"PERCPERDA"_s,   u"UNIDADEINSU"_s, u"DATAINICIOVIG"_s, u"DATAFIMVIG"_s};

// The condition is appended as it stands, so it must be empty or begin with AND. Its placeholders
// follow those of company and unit, and the callers must list their values in that order. Table
// and column names are joined into the text because SQL cannot bind them.
QString selecao(const QStringList& colunas, const QString& tabela, const QString& condicao, const QString& ordem) {
    return u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + tabela + u" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ?"_s +
           condicao + u" ORDER BY "_s + ordem;
}

}  // namespace

MontadorRegistro MontadorEstoque() {
    return MontadorColunas(u"QZEstEstoque"_s, kColunasEstoque, {u"MERCADORIA"_s, u"NUMERODOCUMENTO"_s}, kDecimaisEstoque);
}

// The first argument has no effect on the query. The company is read from the session when the
// query is made, not when the window is configured, and BETWEEN takes in both end dates.
SelecaoIN86 SelecaoEstoque(int, const QString& unidade, const QString& inicial, const QString& final) {
    return {selecao(kColunasEstoque, u"QZEstEstoque"_s, u" AND DATAMOVIMENTO BETWEEN ? AND ?"_s,
                    u"DATAMOVIMENTO, MERCADORIA, NATUREZA, TIPODOCUMENTO, SERIE, NUMERODOCUMENTO"_s),
            {gSessao().gCodigoEmp, unidade, inicial, final}};
}

ConfigGerador ConfigEstoque() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZESTEstExp"_s, u"Gera Arquivo da Receita de Controle de Estoque"_s,
                                          u"QZEstEstoque"_s, u"Data de Movimento"_s, true);
    c.hintInicial = u"Informe a data inicial de Movimento. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final de Movimento. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial de Movimento."_s;
    c.msgFinalVazia = u"Informe a data final de Movimento."_s;
    c.selecao = SelecaoEstoque;
    c.montador = MontadorEstoque;
    return c;
}

LayoutImportacao LayoutImportacaoEstoque() {
    LayoutImportacao l;
    l.tabela = u"QZEstEstoque"_s;
    l.tamanhos = {154};
    l.campos = CamposImportacao(u"QZEstEstoque"_s, kColunasEstoque, kDecimaisEstoque);
    // The host import keys movements by the same four fields after company and unit, so both ways
    // of loading must keep to one key.
    l.chave = {u"MERCADORIA"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s, u"NUMERODOCUMENTO"_s};
    // A check names its start, counted from 1, and its length: 103 and 17 cover the quantity in
    // positions 103 to 119. Document type, series, history and unit have no check here.
    l.verificacoes = {
        VerificacaoRecusa(1, 20, Verificacao::NaoBranco, u"Código de Mercadoria inválido"_s),
        VerificacaoRecusa(21, 1, Verificacao::Opcoes, u"Natureza do Tipo de Documento inválido"_s, {u"F"_s, u"I"_s}),
        VerificacaoRecusa(30, 12, Verificacao::NaoBranco, u"Número de Documento inválido"_s),
        VerificacaoRecusa(42, 8, Verificacao::Data, u"Data inválida"_s),
        VerificacaoRecusa(103, 17, Verificacao::Numerico, u"Quantidade inválida"_s),
        VerificacaoRecusa(120, 1, Verificacao::Opcoes, u"Tipo de Movimento inválido"_s, {u"E"_s, u"S"_s}),
        VerificacaoRecusa(121, 17, Verificacao::Numerico, u"Custo Unitário inválido"_s),
        VerificacaoRecusa(138, 17, Verificacao::Numerico, u"Valor Total inválido"_s)};
    return l;
}

MontadorRegistro MontadorInventario() {
    return MontadorColunas(u"QZEstInv"_s, kColunasInventario, {u"DATAINV"_s, u"SITUACAOEST"_s, u"MERCADORIA"_s},
                           kDecimaisQuantidade);
}

SelecaoIN86 SelecaoInventario(int, const QString& unidade, const QString& inicial, const QString& final) {
    return {selecao(kColunasInventario, u"QZEstInv"_s, u" AND DATAINV BETWEEN ? AND ?"_s,
                    u"DATAINV, SITUACAOEST, MERCADORIA"_s),
            {gSessao().gCodigoEmp, unidade, inicial, final}};
}

ConfigGerador ConfigInventario() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZESTInvExp"_s, u"Gera Arquivo da Receita de Registro de Inventario"_s,
                                          u"QZEstInv"_s, u"Data de Inventario"_s, true);
    c.hintInicial = u"Informe a data inicial do Registro de Inventario. F2 - Consulta o Calendário."_s;
    c.hintFinal = u"Informe a data final do Registro de Inventario. F2 - Consulta o Calendário."_s;
    c.msgInicialVazia = u"Informe a data inicial do Registro de Inventario."_s;
    c.msgFinalVazia = u"Informe a data final do Registro de Inventario."_s;
    c.selecao = SelecaoInventario;
    c.montador = MontadorInventario;
    return c;
}

LayoutImportacao LayoutImportacaoInventario() {
    LayoutImportacao l;
    l.tabela = u"QZEstInv"_s;
    // The fields add up as 8 + 1 + 20 + 3 + 17 + 17 = 66, so the total starts at 50 and fills the
    // record to its end.
    l.tamanhos = {66};
    l.campos = CamposImportacao(u"QZEstInv"_s, kColunasInventario, kDecimaisQuantidade);
    l.chave = {u"DATAINV"_s, u"SITUACAOEST"_s, u"MERCADORIA"_s};
    l.verificacoes = {
        VerificacaoRecusa(1, 8, Verificacao::Data, u"Data inválida"_s),
        VerificacaoRecusa(9, 1, Verificacao::Opcoes, u"Situação de Estoque inválida"_s, {u"1"_s, u"2"_s, u"3"_s}),
        VerificacaoRecusa(10, 20, Verificacao::NaoBranco, u"Código de Mercadoria inválido"_s),
        VerificacaoRecusa(33, 17, Verificacao::Numerico, u"Quantidade inválida"_s),
        VerificacaoRecusa(50, 17, Verificacao::Numerico, u"Valor Total inválido"_s)};
    return l;
}

MontadorRegistro MontadorInsumos() {
    return MontadorColunas(u"QZEstProduto"_s, kColunasInsumos, {u"PRODUTO"_s, u"INSUMO"_s}, kDecimaisQuantidade);
}

// The dates are left unnamed because the query has no period: with no extra condition there are
// two placeholders, and exactly two values are bound.
SelecaoIN86 SelecaoInsumos(int, const QString& unidade, const QString&, const QString&) {
    return {selecao(kColunasInsumos, u"QZEstProduto"_s, {}, u"DATAINICIOVIG, PRODUTO, INSUMO"_s),
            {gSessao().gCodigoEmp, unidade}};
}

ConfigGerador ConfigInsumos() {
    ConfigGerador c = ConfigGeradorPadrao(u"frmMovQZESTProExp"_s, u"Gera Arquivo da Receita de Insumos Relacionados"_s,
                                          u"QZEstProduto"_s, {}, true);
    // Belongs with SelecaoInsumos, which ignores dates; the texts for an empty start or end date
    // are therefore not set.
    c.semPeriodo = true;
    c.msgVazioTipo0 = u"Não existem registros para a Unidade informada"_s;
    c.selecao = SelecaoInsumos;
    c.montador = MontadorInsumos;
    return c;
}

LayoutImportacao LayoutImportacaoInsumos() {
    LayoutImportacao l;
    l.tabela = u"QZEstProduto"_s;
    // The fields add up as 20 + 3 + 20 + 17 + 5 + 3 + 8 + 8 = 84. The loss sits at 61 to 65 with
    // two implied decimals, so 2.5 percent reads 00250.
    l.tamanhos = {84};
    l.campos = CamposImportacao(u"QZEstProduto"_s, kColunasInsumos, kDecimaisQuantidade);
    l.chave = {u"DATAINICIOVIG"_s, u"PRODUTO"_s, u"INSUMO"_s};
    l.verificacoes = {VerificacaoRecusa(1, 20, Verificacao::NaoBranco, u"Código de Produto inválido"_s),
                      VerificacaoRecusa(24, 20, Verificacao::NaoBranco, u"Código de Insumo inválido"_s),
                      VerificacaoRecusa(44, 17, Verificacao::Numerico, u"Quantidade inválida"_s),
                      VerificacaoRecusa(61, 5, Verificacao::Numerico, u"Percentual de Perda inválido"_s),
                      VerificacaoRecusa(69, 8, Verificacao::Data, u"Data inválida"_s),
                      VerificacaoRecusa(77, 8, Verificacao::Data, u"Data inválida"_s)};
    return l;
}

}  // namespace vexqz::in86
