#pragma once
// Special taxation regimes of service notes (CODREGTRIB): the unit register refers to them,
// and each has the code it is sent under in the NFS-e batch.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabCodRegTrib : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabCodRegTrib(QWidget* parent = nullptr);

protected:
    bool validacaoExtra() override;
};

}  // namespace vexqz
