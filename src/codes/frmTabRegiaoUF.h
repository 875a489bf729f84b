#pragma once
// Regions of the country (GRLAREGI); each federation unit names its region by this code.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabRegiaoUF : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabRegiaoUF(QWidget* parent = nullptr);

protected:
    QList<Guard> guardas() override;
};

}  // namespace vexqz
