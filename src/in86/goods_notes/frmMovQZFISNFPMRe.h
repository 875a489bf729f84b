#pragma once
// The withheld-tax complement of an own entry note (QZFisNFPJMRe): as the exit note's, type
// "E", with the social-security contribution on rural production withheld by subrogation.
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz {

class frmMovQZFISNFPMRe : public ComplementoRetidos {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPMRe(QWidget* parent = nullptr);
};

}  // namespace vexqz
