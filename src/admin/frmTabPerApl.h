#pragma once
// The host applications one user may use (GRLAMRAP), opened from the user register for
// the user shown there: an application is either granted or not.
#include "admin/UserGrantWindow.h"

namespace vexqz {

class frmTabPerApl : public UserGrantWindow {
    Q_OBJECT
public:
    // opener: the user register; its txtMatricula names the user.
    explicit frmTabPerApl(QWidget* opener = nullptr);

    void teclaF2Chave();
    void teclaF3Chave();

protected:
    void carregaLinhaGrade(int row) override;
    // A key checked: the focus to the first enabled of "&Incluir", "&Excluir", "&Fim".
    void chaveValidada(bool existe) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vexqz
