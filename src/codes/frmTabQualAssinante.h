#pragma once
// Signer qualifications of the national registry of commerce (QUALASSINANTE), chosen in the
// company's accounting information and for its holders.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmTabQualAssinante : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabQualAssinante(QWidget* parent = nullptr);

protected:
    bool validacaoExtra() override;
    QList<Guard> guardas() override;
};

}  // namespace vexqz
