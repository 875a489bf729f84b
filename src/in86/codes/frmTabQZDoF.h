#pragma once
// The fiscal document models (QZCodDocF): one list of two-character codes shared by every
// company, typed by hand. A model named by an IN86 note header, an export dispatch, an
// import declaration or a SPED goods or transport document of any company cannot be
// deleted. No import and no IN86 file.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZDoF : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZDoF(QWidget* parent = nullptr);
    bool validacaoPreGravacao() override;

private:
    static Config especificacao();
};

}  // namespace vexqz
