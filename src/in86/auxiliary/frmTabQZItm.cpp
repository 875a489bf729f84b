/*
 * Builds the goods and services register out of data: itemRegister fills a description with the
 * table, the key, the texts, the tables that refer to an item and the generator, and the
 * constructor hands it to RegistroDatadoIN86. The only behaviour added on top of that base is
 * consultaF2, which opens the item search from the code field.
 */
#include "in86/auxiliary/frmTabQZItm.h"

#include <QLineEdit>

#include "in86/auxiliary/AuxiliaryGateway.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "tools/frmBuscaItemIn.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {
// Runs before the base class exists, so it stays a free function that touches no window state.
// QZEstProduto is listed twice under references because an item can stand there in either of two
// columns, PRODUTO or INSUMO.
in86::DescricaoRegistroDatado itemRegister() {
    in86::DescricaoRegistroDatado d;
    d.windowName = u"frmTabQZItm"_s;
    d.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true};
    d.title = u"Cadastro de Mercadorias e Serviços"_s;
    d.helpCode = u"1212"_s;
    d.table = in86::AuxiliaryGateway::items().config().table;
    d.keyColumn = u"CODIGOITEM"_s;
    d.keyWidth = 20;
    d.keyLabel = u"Código da Mercadoria/Serviço"_s;
    d.keyControlName = u"txtCódigoItem"_s;
    d.keyHint = u"Informe o Código da Mercadoria/Serviço."_s;
    d.descControlName = u"txtDescItem"_s;
    d.descHint = u"Informe a Descrição da Mercadoria/Serviço."_s;
    d.descBlankMessage = u"Descrição da Mercadoria/Serviço não pode ser brancos"_s;
    d.descSemApostrofoAoValidar = false;
    d.gridCodeHeading = u"Código Mercadoria/Serviço"_s;
    d.hintIncluir = u"Incluir uma nova Mercadoria/Serviço no cadastro"_s;
    d.hintAlterar = u"Alterar os dados de uma Mercadoria/Serviço no cadastro"_s;
    d.hintExcluir = u"Excluir os dados de uma Mercadoria/Serviço do cadastro"_s;
    // The service lines of third parties' notes name items too: they are counted with the rest.
    d.references = {{u"QZEstEstoque"_s, u"MERCADORIA"_s, true}, {u"QZEstInv"_s, u"MERCADORIA"_s, true},
                    {u"QZFisNFPJI"_s, u"MERCADORIA"_s, true},   {u"QZFisNFTrI"_s, u"MERCADORIA"_s, true},
                    {u"QZFisNFSrI"_s, u"SERVICO"_s, true},      {u"QZEstProduto"_s, u"PRODUTO"_s, true},
                    {u"QZEstProduto"_s, u"INSUMO"_s, true},     {u"QZFisNFSrTI"_s, u"SERVICO"_s, true}};
    d.deleteRefusedMessage = u"Mercadoria/Serviço não pode ser excluido, há registros associados a ele."_s;
    d.duplicateMessage = {};
    d.gerador = in86::ConfigItens;
    return d;
}
}  // namespace

frmTabQZItm::frmTabQZItm(QWidget* parent) : RegistroDatadoIN86(itemRegister(), parent) {}

bool frmTabQZItm::consultaF2(const QString& upperName) {
    // The names are compared in capitals, accent included, so the first must stay the upper-case
    // form of keyControlName in itemRegister. If the control is renamed in one place only, F2 on
    // the code ends here with false.
    if (upperName != u"TXTCÓDIGOITEM"_s && upperName != u"TXTCÓDIGO"_s) return false;
    frmBuscaItemIn::consulta(this, campoChave(), u"QZCadastroItem"_s);
    campoChave()->setFocus();
    return true;
}

}  // namespace vexqz
