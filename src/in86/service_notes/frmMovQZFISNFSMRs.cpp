/*
 * Sets up the withheld-tax complement window for own service notes: configuracao() fills in the
 * tables, texts and tax list, and the constructor hands them to ComplementoRetidos.
 */
#include "in86/service_notes/frmMovQZFISNFSMRs.h"

#include "shell/WindowRegistry.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigRetidos configuracao() {
    ConfigRetidos c;
    c.colunaTotal = u"VALORTOTALSERV"_s;
    c.rotuloTotal = u"Valor do Serviço"_s;
    c.dicaNumero = u"Informe o Número da Nota Fiscal de Serviço."_s;
    c.excesso = u"Valor excede ao total informado na Nota Fiscal de Serviço, verifique e corrija"_s;
    // The window for third parties' notes takes its taxes from the same function, so a change
    // there reaches both.
    c.impostos = ImpostosRetidosServicos();
    c.janela = u"frmMovQZFISNFSMRs"_s;
    c.titulo = u"Cadastro de Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitidas pela "
               "Pessoa Jurídica"_s;
    c.tabela = u"QZFisNFSrMRs"_s;
    c.cabecalho = u"QZFisNFSrM"_s;
    c.naoCadastrada = u"Número de Nota não cadastrado, verifique e corrija"_s;
    c.dicaIncluir = u"Incluir complemento da Nota Fiscal de Serviço"_s;
    c.dicaAlterar = u"Alterar complemento da Nota Fiscal de Serviço"_s;
    c.dicaExcluir = u"Excluir complemento da Nota Fiscal de Serviço"_s;
    // The window is looked up by name when this function is called, so no header of it is needed
    // here, but the string must match the registered name.
    c.gerador = [] { return WindowRegistry::instance().create(u"frmMovQZFISNFSMRsExp"_s); };
    c.mensagemExclusao = u"Complemento não foi excluído, verifique e corrija."_s;
    return c;
}

}  // namespace

frmMovQZFISNFSMRs::frmMovQZFISNFSMRs(QWidget* parent) : ComplementoRetidos(configuracao(), parent) {}

}  // namespace vexqz
