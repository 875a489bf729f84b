/*
 * Sets up the line-complement register for the exit notes the company issues itself; the window
 * adds no behaviour of its own and passes one configuration to ComplementoItem.
 */
#include "in86/goods_notes/frmMovQZFISNFPItemPC.h"

#include "in86/goods_notes/ArquivosComplementos.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

namespace {

ConfigComplementoItem configuracao() {
    ConfigComplementoItem c;
    c.windowName = u"frmMovQZFISNFPItemPC"_s;
    c.title = u"Cadastro de Complemento PIS/Cofins das Linhas das Notas Fiscais da Saída Emitidas pela Pessoa Jurídica"_s;
    c.table = u"QZFisNFPJIPC"_s;
    // The key kind, the note type and both table names must describe the same family of notes.
    c.chave = ChaveLinhaNota::Propria;
    c.tipoNota = u"S"_s;
    c.tabelaCabecalho = u"QZFisNFPJM"_s;
    c.tabelaLinha = u"QZFisNFPJI"_s;
    c.dicaIncluir = u"Incluir um novo complemento da linha da Nota Fiscal no cadastro"_s;
    c.dicaAlterar = u"Alterar os dados do complemento da linha da Nota Fiscal"_s;
    c.dicaExcluir = u"Excluir o complemento da linha da Nota Fiscal do cadastro"_s;
    // Runs only when called, building a new window without a parent each time.
    c.gerador = [] { return new JanelaGeradorIN86(ConfigComplementoSaida()); };
    return c;
}

}  // namespace

frmMovQZFISNFPItemPC::frmMovQZFISNFPItemPC(QWidget* parent) : ComplementoItem(configuracao(), parent) {}

}  // namespace vexqz
