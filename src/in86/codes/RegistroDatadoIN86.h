#pragma once
// The code registers of the login company that keep a code, its inclusion or last-update
// date and a description (natures of operation, cost centres): one frame for both. The key
// is typed in the code field; the date is checked (present, valid, not in the future) and a
// new code proposes the server's date; the description must not stay blank; the grid lists
// code, description, date (sorted by the stored value) and the hidden stored date.
// "I&mportação" leads to the host and text imports, "&Gera Arquivo" to the IN86 file.
#include "frame/CodeTableWindow.h"
#include "in86/frame/JanelaGeradorIN86.h"

namespace vexqz::in86 {

// The message of an insert whose key another station stored meanwhile.
inline const QString kMsgCodigoJaCadastrado =
    QStringLiteral("Código já cadastrado por outro usuário. Verifique e corrija.");

struct DescricaoRegistroDatado {
    QString windowName, title, table;
    QString keyColumn;
    int keyWidth = 0;
    QString keyLabel, keyControlName, keyHint;
    QString descControlName, descHint, descBlankMessage;
    // A blank description met by "&Incluir" or "&Alterar".
    QString descBlankOnWrite = QStringLiteral("Descrição inválida, não pode estar em branco");
    QString gridCodeHeading;
    QString hintIncluir, hintAlterar, hintExcluir;
    QList<RegisterWindow::Reference> references;
    QString deleteRefusedMessage;
    std::function<ConfigGerador()> gerador;
    QString helpCode{};
    // An insert whose key another station stored meanwhile (empty: the standard error box).
    QString duplicateMessage = kMsgCodigoJaCadastrado;
    // Enter in the description drops its apostrophes at once; false: only on writing.
    bool descSemApostrofoAoValidar = true;
    // These registers lay "I&mportação" before "&Gera Arquivo".
    ButtonOrder buttonOrder{.importBeforeGenerate = true};
};

class RegistroDatadoIN86 : public CodeTableWindow {
    Q_OBJECT
public:
    bool validacaoPreGravacao() override;

protected:
    RegistroDatadoIN86(const DescricaoRegistroDatado& d, QWidget* parent);
    void chaveValidada(bool existe) override;

private:
    static Config especificacao(const DescricaoRegistroDatado& d);
    QString m_desc;
    QString m_descVaziaGravacao;
};

}  // namespace vexqz::in86
