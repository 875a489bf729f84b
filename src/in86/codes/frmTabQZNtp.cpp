/*
 * Fills the description of the nature of operation register and passes it to the
 * RegistroDatadoIN86 base, which is all this window contributes. The descBlankOnWrite text is not
 * set here and keeps its default.
 */
#include "in86/codes/frmTabQZNtp.h"

#include "in86/codes/CodeTableGateway.h"
#include "in86/codes/ArquivosCodigos.h"

namespace vexqz {

using namespace Qt::StringLiterals;

namespace {
in86::DescricaoRegistroDatado natureRegister() {
    in86::DescricaoRegistroDatado d;
    d.windowName = u"frmTabQZNtp"_s;
    d.title = u"Cadastro de Naturezas de Operação"_s;
    // The gateway owns the table name; the window reads it from there instead of repeating it.
    d.table = in86::CodeTableGateway::natures().config().table;
    d.keyColumn = u"CODIGONTOP"_s;
    d.keyWidth = 6;
    d.keyLabel = u"Código da Natureza de Operação"_s;
    d.keyControlName = u"txtCódigoNTOP"_s;
    d.keyHint = u"Informe o Código da Natureza de Operação."_s;
    d.descControlName = u"txtDescNTOP"_s;
    d.descHint = u"Informe a Descrição da Natureza de Operação."_s;
    d.descBlankMessage = u"Descrição da Naturezas de Operação não pode ser brancos"_s;
    d.gridCodeHeading = u"Natureza da Operação"_s;
    d.hintIncluir = u"Incluir uma nova Natureza de Operação no cadastro"_s;
    d.hintAlterar = u"Alterar os dados de uma Natureza de Operação no cadastro"_s;
    d.hintExcluir = u"Excluir os dados de uma Natureza de Operação do cadastro"_s;
    // The item tables of the goods notes, each with its column that holds a nature's code. A table
    // left out of this list would not hold back a delete.
    d.references = {{u"QZFisNFPJI"_s, u"NATUREZAOPER"_s, true},
                    {u"QZFisNFTrI"_s, u"NATUREZAOPER"_s, true},
                    {u"QZSFisNFPrIt"_s, u"NATUREZAOPER"_s, true}};
    d.deleteRefusedMessage = u"Natureza de Operação não pode ser excluida, há registros associados a ela."_s;
    // The function itself is stored, not its result, so the configuration is built when it is
    // called.
    d.gerador = in86::ConfigNaturezas;
    return d;
}
}  // namespace

frmTabQZNtp::frmTabQZNtp(QWidget* parent) : RegistroDatadoIN86(natureRegister(), parent) {}

}  // namespace vexqz
