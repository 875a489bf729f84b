#pragma once
// Company access of one user (PERMISSAOQZ), opened from the user register for the user
// shown there: the sign-in lets a user enter only the companies listed here. The first
// company granted also creates the user's screen settings (PARAMQZAMB).
#include "admin/UserGrantWindow.h"

namespace vexqz {

class frmTabPerEmp : public UserGrantWindow {
    Q_OBJECT
public:
    // opener: the user register; its txtMatricula names the user.
    explicit frmTabPerEmp(QWidget* opener = nullptr);

    void teclaF3();

protected:
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravarNaTransacao(bool inclusao) override;
    void preencheGrade() override;
    void ordenaGrade(int col) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vexqz
