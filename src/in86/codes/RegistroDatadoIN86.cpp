/*
 * Turns a short description of a register into a working window for a code, a date and a text. The
 * description is first expanded into the configuration the base window is built from, and the
 * constructor then adds the import and generation buttons. While the user types, the field
 * validators act; before a write, validacaoPreGravacao brings the description to its stored form
 * and checks the fields once more. A new code gets its date through chaveValidada.
 */
#include "in86/codes/RegistroDatadoIN86.h"

#include <QPushButton>

#include "common/Texto.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// Static because it runs to build the base class argument, before the object's own members exist.
RegisterWindow::Config RegistroDatadoIN86::especificacao(const DescricaoRegistroDatado& d) {
    Config s;
    s.windowName = d.windowName;
    s.title = d.title;
    s.helpCode = d.helpCode;
    s.table = d.table;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = d.keyColumn;
    s.keyWidth = d.keyWidth;
    s.keyLabel = d.keyLabel;
    s.keyControlName = d.keyControlName;
    s.keyHint = d.keyHint;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = d.deleteRefusedMessage;
    s.duplicateMessage = d.duplicateMessage;
    s.hintIncluir = d.hintIncluir;
    s.hintAlterar = d.hintAlterar;
    s.hintExcluir = d.hintExcluir;
    s.buttonOrder = d.buttonOrder;
    s.gridHint = u"Selecione o registro para alteração, a coluna para ordenação. F2-Copia seleção"_s;
    s.previousCaption = u"&Anterior"_s;
    s.references = d.references;
    // These four entries match the four columns of gridSql by position. DATAATUALIZACAO is
    // selected twice: once for display and once hidden at index 3, by which the shown date is
    // sorted.
    s.columns = {colunaCodigo(d.gridCodeHeading), colunaTexto(u"Descrição"_s), colunaDataAtualizacao(3), colunaOculta()};
    s.stretchColumns = {1};
    s.gridSql = u"SELECT %1, DESCRICAO, DATAATUALIZACAO, DATAATUALIZACAO FROM %2 WHERE CODIGOEMP = ? ORDER BY %1"_s.arg(
        d.keyColumn, d.table);

    Field data = campoDataAtualizacao(1);
    Field desc = campoTexto(d.descControlName, u"Descrição"_s, 45, d.descHint, 2, 0, 3);
    desc.column = u"DESCRICAO"_s;
    desc.freeText = true;
    desc.pad = Pad::Blank;
    desc.next = u"@botao"_s;
    // The text and the flag are copied out of d because the validator is kept in the configuration
    // and runs long after d may be gone.
    const QString vazia = d.descBlankMessage;
    const bool semApostrofo = d.descSemApostrofoAoValidar;
    // An empty answer accepts the value, a text refuses it with that message. v is changed in
    // place, so the apostrophes leave the field itself.
    desc.validator = [vazia, semApostrofo](QString& v) {
        if (semApostrofo) v = TiraApostrofo(v);
        return v.trimmed().isEmpty() ? vazia : QString();
    };
    s.fields = {data, desc};
    return s;
}

RegistroDatadoIN86::RegistroDatadoIN86(const DescricaoRegistroDatado& d, QWidget* parent)
    : CodeTableWindow(especificacao(d), parent), m_desc(d.descControlName), m_descVaziaGravacao(d.descBlankOnWrite) {
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // Copied for the same reason as the validator's values: the button may be used long after the
    // constructor returns. The configuration is asked for anew for each window.
    const auto gerador = d.gerador;
    adicionaImportacaoGeracao(this, imp, ger, [gerador] { return new JanelaGeradorIN86(gerador()); });
}

// The description is normalized first, so a text of apostrophes alone becomes 45 blanks and is
// refused below. Code and date come next, and the description is tested last, with the message
// meant for writing.
bool RegistroDatadoIN86::validacaoPreGravacao() {
    setValor(m_desc, TiraApostrofo(valor(m_desc)).leftJustified(45, u' ', true));
    if (!validaEmModo(u"txtCódigo"_s) || !validaEmModo(u"txtDataAtual"_s)) return false;
    if (valor(m_desc).trimmed().isEmpty()) {
        DialogService::instance().message(this, m_descVaziaGravacao, MsgIcon::Warning);
        controle(m_desc)->setFocus();
        return false;
    }
    return true;
}

// The date is proposed for a new code as it is typed, not during validation, where it would
// replace a date the user had entered.
void RegistroDatadoIN86::chaveValidada(bool existe) {
    if (!existe && !modoValidacao()) setValor(u"txtDataAtual"_s, hojeDDMMAAAA());
}

}  // namespace vexqz::in86
