/*
 * Describes the credit complement of a third party's note line to the shared ComplementoItem
 * window. The line key is ChaveLinhaNota::Terceiros and no tipoNota is set, so that setting keeps
 * its default. The constructor only forwards the result of configuracao() to the base.
 */
#include "in86/goods_notes/frmMovQZFISNFTItemPCe.h"

#include "in86/goods_notes/ArquivosComplementos.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigComplementoItem configuracao() {
    ConfigComplementoItem c;
    c.windowName = u"frmMovQZFISNFTItemPCe"_s;
    c.title = u"Cadastro de Complemento PIS/Cofins de linhas das Notas de Entradas emitidas por Terceiros"_s;
    c.table = u"QZFisNFTrIPCe"_s;
    c.chave = ChaveLinhaNota::Terceiros;
    c.tabelaCabecalho = u"QZFisNFTrM"_s;
    c.tabelaLinha = u"QZFisNFTrI"_s;
    c.partesCredito = true;
    c.dicaIncluir = u"Incluir complemento de linha de Nota Fiscal no cadastro"_s;
    c.dicaAlterar = u"Alterar os dados complementares da linha da Nota Fiscal"_s;
    c.dicaExcluir = u"Excluir complemento da linha da Nota Fiscal no cadastro"_s;
    // A new generator window is made per call, with the third-party file settings.
    c.gerador = [] { return new JanelaGeradorIN86(ConfigComplementoTerceiros()); };
    return c;
}

}  // namespace

frmMovQZFISNFTItemPCe::frmMovQZFISNFTItemPCe(QWidget* parent) : ComplementoItem(configuracao(), parent) {}

}  // namespace vexqz
