/*
 * Sets up the PIS/Cofins complement window for the lines of own service notes: configuracao()
 * fills in names, texts and the kind of key, and the constructor hands them to ComplementoItem.
 */
#include "in86/service_notes/frmMovQZFISNFSItemPC.h"

#include "shell/WindowRegistry.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigComplementoItem configuracao() {
    ConfigComplementoItem c;
    c.windowName = u"frmMovQZFISNFSItemPC"_s;
    c.title = u"Cadastro de Complemento PIS/Cofins de linhas de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas "
              "pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFSrIPC"_s;
    // The kind of key must fit the tables named here: those of own notes are keyed without a
    // participant.
    c.chave = ChaveLinhaNota::ServicoPropria;
    c.tabelaCabecalho = u"QZFisNFSrM"_s;
    c.tabelaLinha = u"QZFisNFSrI"_s;
    c.colunaTotal = u"VALORTOTALSERV"_s;
    c.dicaNumero = u"Informe o Número da Nota Fiscal de Serviço."_s;
    c.dicaLinha = u"Informe a linha da Nota Fiscal de Serviço."_s;
    c.dicaIncluir = u"Incluir Complemento PIS/Cofins de linhas Nota Fiscal de Serviço no cadastro"_s;
    c.dicaAlterar = u"Alterar os dados do Complemento PIS/Cofins de linhas da Nota Fiscal de Serviço"_s;
    c.dicaExcluir = u"Excluir Complemento PIS/Cofins de linha da Nota Fiscal de Serviço no cadastro"_s;
    // The file window is registered under its form name.
    c.gerador = [] { return WindowRegistry::instance().create(u"frmMovQZFISNFSIExpPC"_s); };
    return c;
}

}  // namespace

// configuracao() runs before the base class is built, so it is a free function and cannot use the
// window.
frmMovQZFISNFSItemPC::frmMovQZFISNFSItemPC(QWidget* parent) : ComplementoItem(configuracao(), parent) {}

}  // namespace vexqz
