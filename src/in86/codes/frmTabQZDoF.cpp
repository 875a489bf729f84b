/*
 * Describes the fiscal document list as data for CodeTableWindow and adds one check of its own
 * before a record is written. The constructor passes the finished description to the base. The
 * description text is cleaned twice: by the field's validator, and again by validacaoPreGravacao,
 * which also brings it to its stored width.
 */
#include "in86/codes/frmTabQZDoF.h"

#include "common/Texto.h"
#include "in86/codes/RegistroDatadoIN86.h"
#include "platform/DialogService.h"

namespace vexqz {

using namespace Qt::StringLiterals;

RegisterWindow::Config frmTabQZDoF::especificacao() {
    Config s;
    s.windowName = u"frmTabQZDoF"_s;
    s.title = u"Cadastro de Documentos Fiscais (Conv. ICMS Nº 57)"_s;
    s.table = u"QZCodDocF"_s;
    s.keyColumn = u"CODIGO"_s;
    s.keyWidth = 2;
    s.keyLabel = u"Código do Documento"_s;
    s.keyControlName = u"txtCódigoDoc"_s;
    s.keyHint = u"Informe o Código do Documento Fiscal."_s;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = u"Documento não pode ser excluido, há registros associados a ele."_s;
    s.duplicateMessage = in86::kMsgCodigoJaCadastrado;
    s.hintIncluir = u"Incluir um novo Documento Fiscal no cadastro"_s;
    s.hintAlterar = u"Alterar os dados de um Documento Fiscal no cadastro"_s;
    s.hintExcluir = u"Excluir os dados de um Documento Fiscal do cadastro"_s;
    s.previousCaption = u"&Anterior"_s;
    // The list is shared: a model any company uses stays. The SPED goods and transport
    // headers keep the model in MODELONOTA (their TIPONOTA is the direction); the service
    // notes have no model.
    s.references = {{u"QZCexExp"_s, u"TIPONOTA"_s, false},        {u"QZCexImp"_s, u"TIPONOTA"_s, false},
                    {u"QZFisNFPJM"_s, u"TIPODOCUMENTO"_s, false}, {u"QZFisNFTrM"_s, u"TIPODOCUMENTO"_s, false},
                    {u"QZSFisNFPrM"_s, u"MODELONOTA"_s, false},   {u"QZSFisNFChM"_s, u"MODELONOTA"_s, false}};
    s.columns = {colunaCodigo(u"Código"_s), colunaTexto(u"Descrição"_s)};
    s.stretchColumns = {1};
    // No company filter and no scope columns are set, because the list is common to all companies.
    // The two selected columns must keep the order of the grid columns above.
    s.gridSql = u"SELECT CODIGO, DESCRICAO FROM QZCodDocF ORDER BY CODIGO"_s;
    Field desc = descricao(60, u"Informe a Descrição do Documento Fiscal."_s);
    desc.name = u"txtDescDoc"_s;
    desc.row = 1;
    // The validator changes the text in place and answers with a message, or with an empty string
    // when the text is accepted.
    desc.validator = [](QString& v) {
        v = TiraApostrofo(v);
        return v.trimmed().isEmpty() ? u"Descrição do Documento Fiscal não pode ser brancos"_s : QString();
    };
    s.fields = {desc};
    return s;
}

frmTabQZDoF::frmTabQZDoF(QWidget* parent) : CodeTableWindow(especificacao(), parent) {}

bool frmTabQZDoF::validacaoPreGravacao() {
    // Written back at exactly 60 characters: a shorter text is padded with blanks and a longer one
    // is cut. This comes before the checks, so they see the text as it will be stored.
    setValor(u"txtDescDoc"_s, TiraApostrofo(valor(u"txtDescDoc"_s)).leftJustified(60, u' ', true));
    if (!validaEmModo(u"txtCódigo"_s)) return false;
    // After the padding an empty description is 60 blanks, so only the trimmed text shows that
    // nothing was typed.
    if (valor(u"txtDescDoc"_s).trimmed().isEmpty()) {
        DialogService::instance().message(this, u"Descrição inválida, não pode estar em branco"_s, MsgIcon::Warning);
        controle(u"txtDescDoc"_s)->setFocus();
        return false;
    }
    return true;
}

}  // namespace vexqz
