#pragma once
// The withheld-tax complement of a third party's goods note (QZFisNFTrMRe): unit, participant
// (accepted when unregistered), model, series and number name the note header.
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz {

class frmMovQZFISNFTMRe : public ComplementoRetidos {
    Q_OBJECT
public:
    explicit frmMovQZFISNFTMRe(QWidget* parent = nullptr);
};

}  // namespace vexqz
