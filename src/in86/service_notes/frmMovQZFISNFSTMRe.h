#pragma once
// The withheld-tax complement of a third party's service note (QZFisNFSrTMRe): unit,
// participant (must be registered), series and number (9).
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz {

class frmMovQZFISNFSTMRe : public ComplementoRetidos {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSTMRe(QWidget* parent = nullptr);
};

}  // namespace vexqz
