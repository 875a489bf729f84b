/*
 * Sets up the withheld-tax complement of an own exit note on the shared ComplementoRetidos window.
 * configuracao() names the tables, the total column, the tax list and the messages, and the
 * constructor passes that one object to the base, where the behaviour lives.
 */
#include "in86/goods_notes/frmMovQZFISNFPMRs.h"

#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/goods_notes/ArquivosComplementos.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigRetidos configuracao() {
    ConfigRetidos c;
    c.cabecalho = u"QZFisNFPJM"_s;
    // The column, its label and the excesso message speak of the same total, so they have to
    // change together.
    c.colunaTotal = u"VALORTOTALMERC"_s;
    c.rotuloTotal = u"Valor Total das Mercadorias"_s;
    c.modelo = ConfigRetidos::Modelo::Digitado;
    c.dicaNumero = u"Informe o Número da Nota Fiscal."_s;
    c.naoCadastrada = u"Número de Nota não cadastrado, verifique e corrija"_s;
    c.excesso = u"Valor excede ao total informado na Nota Fiscal, verifique e corrija"_s;
    c.dicaIncluir = u"Incluir complemento da Nota Fiscal"_s;
    c.dicaAlterar = u"Alterar complemento da Nota Fiscal"_s;
    c.dicaExcluir = u"Excluir complemento da Nota Fiscal"_s;
    c.janela = u"frmMovQZFISNFPMRs"_s;
    c.titulo = u"Cadastro de Complemento de Nota Fiscal da Saída Emitida pela Pessoa Jurídica"_s;
    c.tabela = u"QZFisNFPJMRs"_s;
    c.tipoNota = u"S"_s;
    c.impostos = ImpostosRetidosMercadorias(false);
    // The generator window is built when this is called, not when the register opens.
    c.gerador = [] { return new JanelaGeradorIN86(ConfigRetencaoSaida()); };
    c.mensagemExclusao = u"Complemento não foi excluído, verifique e corrija."_s;
    return c;
}

}  // namespace

frmMovQZFISNFPMRs::frmMovQZFISNFPMRs(QWidget* parent) : ComplementoRetidos(configuracao(), parent) {}

}  // namespace vexqz
