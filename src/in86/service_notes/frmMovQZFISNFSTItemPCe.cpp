/*
 * Sets up the PIS/Cofins credit complement window for the lines of third parties' service notes:
 * configuracao() fills in names, texts and the kind of key, and the constructor hands them to
 * ComplementoItem.
 */
#include "in86/service_notes/frmMovQZFISNFSTItemPCe.h"

#include "shell/WindowRegistry.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigComplementoItem configuracao() {
    ConfigComplementoItem c;
    c.windowName = u"frmMovQZFISNFSTItemPCe"_s;
    c.title = u"Cadastro de Complemento PIS/Cofins de linha de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas "
              "por Terceiros"_s;
    c.table = u"QZFisNFSrTIPCe"_s;
    // The tables named here have the participant in their key, so the kind of key must be the
    // third parties' one.
    c.chave = ChaveLinhaNota::ServicoTerceiros;
    c.tabelaCabecalho = u"QZFisNFSrTM"_s;
    c.tabelaLinha = u"QZFisNFSrTI"_s;
    c.colunaTotal = u"VALORTOTALSERV"_s;
    c.rotuloTotal = u"Valor do Serviço"_s;
    // Goes with the credit columns declared for QZFisNFSrTIPCe; the window for own notes leaves
    // this setting at its default.
    c.partesCredito = true;
    c.dicaNumero = u"Informe o Número da Nota Fiscal de Serviço."_s;
    c.dicaLinha = u"Informe a linha da Nota Fiscal de Serviço."_s;
    c.dicaIncluir = u"Incluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s;
    c.dicaAlterar = u"Alterar os dados do complemento da linha da Nota Fiscal de Serviço"_s;
    c.dicaExcluir = u"Excluir complemento da linha da Nota Fiscal de Serviço no cadastro"_s;
    // The file window is registered under its form name.
    c.gerador = [] { return WindowRegistry::instance().create(u"frmMovQZFISNFSTIExpPCe"_s); };
    return c;
}

}  // namespace

frmMovQZFISNFSTItemPCe::frmMovQZFISNFSTItemPCe(QWidget* parent) : ComplementoItem(configuracao(), parent) {}

}  // namespace vexqz
