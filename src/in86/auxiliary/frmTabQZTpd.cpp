/*
 * Describes the earnings and deductions register and passes the description to RegistroDatadoIN86,
 * with no behaviour of its own beyond that. The constructor calls payItemRegister while it
 * initialises the base, so the description must be complete when it is returned.
 */
#include "in86/auxiliary/frmTabQZTpd.h"

#include "in86/auxiliary/AuxiliaryGateway.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {
in86::DescricaoRegistroDatado payItemRegister() {
    in86::DescricaoRegistroDatado d;
    d.windowName = u"frmTabQZTpd"_s;
    d.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true};
    d.title = u"Cadastro de Proventos/Descontos"_s;
    d.helpCode = u"1213"_s;
    // The table name is read from the gateway's configuration, not written again here, so this
    // window and the gateway cannot come to name different tables.
    d.table = in86::AuxiliaryGateway::earnings().config().table;
    d.keyColumn = u"PROVDESC"_s;
    d.keyWidth = 3;
    d.keyLabel = u"Código do Provento/Desconto"_s;
    d.keyControlName = u"txtCódigoTpd"_s;
    d.keyHint = u"Informe o Código do Provento/Desconto."_s;
    d.descControlName = u"txtDescTpd"_s;
    d.descHint = u"Informe a Descrição do Provento/Desconto."_s;
    d.descBlankMessage = u"Descrição do Provento/Desconto não pode ser brancos"_s;
    d.descSemApostrofoAoValidar = false;
    d.gridCodeHeading = u"Código Provento/Desconto"_s;
    d.hintIncluir = u"Incluir um novo Provento/Desconto no cadastro"_s;
    d.hintAlterar = u"Alterar os dados de um Provento/Desconto no cadastro"_s;
    d.hintExcluir = u"Excluir os dados de um Provento/Desconto do cadastro"_s;
    // A single reference is listed, the payroll lines; another table that stores PROVDESC would
    // need its own entry here to be considered.
    d.references = {{u"QZFolPagam"_s, u"PROVDESC"_s, true}};
    d.deleteRefusedMessage = u"Provento/Desconto não pode ser excluido, há registros associados a ele."_s;
    d.duplicateMessage = {};
    d.gerador = in86::ConfigProventosDescontos;
    return d;
}
}  // namespace

frmTabQZTpd::frmTabQZTpd(QWidget* parent) : RegistroDatadoIN86(payItemRegister(), parent) {}

}  // namespace vexqz
