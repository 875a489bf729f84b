/*
 * Describes the credit complement of an own entry-note line to the shared ComplementoItem window,
 * which supplies the behaviour. configuracao() fills the settings and the constructor hands them
 * to the base, so this class adds no logic. Changes to tables, note type or wording belong in
 * configuracao().
 */
#include "in86/goods_notes/frmMovQZFISNFPItemPCe.h"

#include "in86/goods_notes/ArquivosComplementos.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigComplementoItem configuracao() {
    ConfigComplementoItem c;
    c.windowName = u"frmMovQZFISNFPItemPCe"_s;
    c.title = u"Cadastro de Complemento PIS/COFINS de linhas das Notas Fiscais de Entrada Emitidas pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFPJIPCe"_s;
    c.chave = ChaveLinhaNota::Propria;
    c.tipoNota = u"E"_s;
    c.tabelaCabecalho = u"QZFisNFPJM"_s;
    c.tabelaLinha = u"QZFisNFPJI"_s;
    c.partesCredito = true;
    c.dicaIncluir = u"Incluir complemento da linha da Nota Fiscal no cadastro"_s;
    c.dicaAlterar = u"Alterar os dados do complemento do Item da Nota Fiscal"_s;
    c.dicaExcluir = u"Excluir complemento do Item da Nota Fiscal no cadastro"_s;
    // Runs only when the base calls it, and each call makes a new generator window.
    c.gerador = [] { return new JanelaGeradorIN86(ConfigComplementoEntrada()); };
    return c;
}

}  // namespace

frmMovQZFISNFPItemPCe::frmMovQZFISNFPItemPCe(QWidget* parent) : ComplementoItem(configuracao(), parent) {}

}  // namespace vexqz
