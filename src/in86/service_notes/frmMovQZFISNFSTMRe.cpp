/*
 * Sets up the withheld-tax complement window for third parties' service notes: configuracao()
 * fills in the tables, texts, tax list and participant rule, and the constructor hands them to
 * ComplementoRetidos.
 */
#include "in86/service_notes/frmMovQZFISNFSTMRe.h"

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
    c.impostos = ImpostosRetidosServicos();
    c.janela = u"frmMovQZFISNFSTMRe"_s;
    c.titulo = u"Complemento de header de Nota Fiscal de Serviço não Sujeitas ao ICMS Emitida por Terceiros"_s;
    c.tabela = u"QZFisNFSrTMRe"_s;
    c.cabecalho = u"QZFisNFSrTM"_s;
    // The participant is part of the key of QZFisNFSrTMRe, so a note cannot be found by unit,
    // series and number alone. The window for own notes leaves this unset.
    c.participante = ConfigRetidos::Participante::Cadastrado;
    // The number takes nine digits here, while the window for own notes keeps the default width.
    c.larguraNumero = 9;
    c.limpaTotalAntes = true;
    c.naoCadastrada = u"Nota Fiscal não cadstrada, verifique e corrija"_s;
    c.dicaIncluir = u"Incluir complemento de header de Nota Fiscal de Serviço"_s;
    c.dicaAlterar = u"Alterar complemento do header da Nota Fiscal de Serviço"_s;
    c.dicaExcluir = u"Excluir complemento do header da Nota Fiscal de Serviço"_s;
    c.gerador = [] { return WindowRegistry::instance().create(u"frmMovQZFISNFSTMReExp"_s); };
    c.mensagemExclusao = u"Complemento não foi excluído, verifique e corrija."_s;
    return c;
}

}  // namespace

frmMovQZFISNFSTMRe::frmMovQZFISNFSTMRe(QWidget* parent) : ComplementoRetidos(configuracao(), parent) {}

}  // namespace vexqz
