/*
 * Fills one description of the cost and expense centre register and hands it to the
 * RegistroDatadoIN86 base when the window is built. The window adds no behaviour of its own, so a
 * change to its key, texts, delete checks or file generator is made in that description.
 */
#include "in86/codes/frmTabQZCCt.h"

#include "in86/codes/CodeTableGateway.h"
#include "in86/codes/ArquivosCodigos.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {
in86::DescricaoRegistroDatado costCentreRegister() {
    in86::DescricaoRegistroDatado d;
    d.windowName = u"frmTabQZCCt"_s;
    d.title = u"Cadastro de Centro de Custos/Despesas"_s;
    // Taken from the gateway, so the window and the gateway cannot name different tables.
    d.table = in86::CodeTableGateway::costCentres().config().table;
    d.keyColumn = u"CENTROCUSTO"_s;
    d.keyWidth = 28;
    d.keyLabel = u"Código do Centro de Custos/Despesa"_s;
    d.keyControlName = u"txtCódigoCC"_s;
    d.keyHint = u"Informe o Código do Centro de Custo/Despesa."_s;
    d.descControlName = u"txtDescCC"_s;
    d.descHint = u"Informe a descrição do Centro de Custo/Despesa."_s;
    d.descBlankMessage = u"Descrição do Centro de Custo/Despesa não pode ser brancos"_s;
    // Copies the text set just above, so it has to follow that assignment.
    d.descBlankOnWrite = d.descBlankMessage;
    d.gridCodeHeading = u"Código Centro de Custos/Despesa"_s;
    d.hintIncluir = u"Incluir um novo Centro de Custo/Despesa no cadastro"_s;
    d.hintAlterar = u"Alterar os dados de um Centro de Custo/Despesa no cadastro"_s;
    d.hintExcluir = u"Excluir os dados de um Centro de Custo/Despesa do cadastro"_s;
    // Each entry pairs a table with its column that holds a centre's code. Another table that
    // stores the code needs an entry here for its rows to count against a delete.
    d.references = {{u"QZCtbLanc"_s, u"CENTROCUSTO"_s, true},
                    {u"QZSFisNFSrIt"_s, u"CENTROCUSTO"_s, true},
                    {u"QZSFisOuAtd"_s, u"CENTROCUSTO"_s, true},
                    {u"QZSFisOuDcc"_s, u"CENTROCUSTO"_s, true}};
    d.deleteRefusedMessage = u"Centro de Custo/Despesa não pode ser excluido, há registros associados a ele."_s;
    d.gerador = in86::ConfigCentrosCusto;
    return d;
}
}  // namespace

frmTabQZCCt::frmTabQZCCt(QWidget* parent) : RegistroDatadoIN86(costCentreRegister(), parent) {}

}  // namespace vexqz
