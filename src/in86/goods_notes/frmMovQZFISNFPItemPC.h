#pragma once
// The PIS/Cofins complement of an exit-note line (QZFisNFPJIPC), on the line-complement
// register.
#include "in86/frame/ComplementoItem.h"

namespace vexqz {

class frmMovQZFISNFPItemPC : public ComplementoItem {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPItemPC(QWidget* parent = nullptr);
};

}  // namespace vexqz
