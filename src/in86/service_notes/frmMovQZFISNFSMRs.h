#pragma once
// The withheld-tax complement of an own service note (QZFisNFSrMRs): unit, series and number
// (6); PIS/Pasep, Cofins, CSLL and social security (the IRRF stays in the header).
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz {

class frmMovQZFISNFSMRs : public ComplementoRetidos {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSMRs(QWidget* parent = nullptr);
};

}  // namespace vexqz
