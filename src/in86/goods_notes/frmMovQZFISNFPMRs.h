#pragma once
// The withheld-tax complement of an own exit note (QZFisNFPJMRs): unit, type "S" and number,
// the model and series typed beside them; IRRF, PIS/Pasep, Cofins, CSLL and social security.
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz {

class frmMovQZFISNFPMRs : public ComplementoRetidos {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPMRs(QWidget* parent = nullptr);
};

}  // namespace vexqz
