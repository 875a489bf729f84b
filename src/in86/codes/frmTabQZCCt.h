#pragma once
// The cost and expense centres of the login company (QZCentroCusto): a code of 28
// characters, its description and its inclusion date. A centre named by an accounting
// entry, a SPED service-note line, a fixed-asset credit or another operation cannot be
// deleted.
#include "in86/codes/RegistroDatadoIN86.h"

namespace vexqz {

class frmTabQZCCt : public in86::RegistroDatadoIN86 {
    Q_OBJECT
public:
    explicit frmTabQZCCt(QWidget* parent = nullptr);
};

}  // namespace vexqz
