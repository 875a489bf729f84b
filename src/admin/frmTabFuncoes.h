#pragma once
// The function registry (VEXQZMENUSEL): one row per menu entry with its code (the menu
// number without dots), caption, internal name and module. The About window fills it
// from the menu; here rows are added, corrected and removed by hand. Removing a function
// that users hold asks first and removes their rights with it.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabFuncoes : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabFuncoes(QWidget* parent = nullptr);

    void excluir() override;
    void preencheGrade() override;

protected:
    bool validacaoExtra() override;
    void executaExclusao() override;

private:
    bool m_comAutorizacoes = false;
};

}  // namespace vexqz
