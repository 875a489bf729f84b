#pragma once
// The PIS/Cofins credit complement of an own entry-note line (QZFisNFPJIPCe), with the
// credit parts, on the line-complement register.
#include "in86/frame/ComplementoItem.h"

namespace vexqz {

class frmMovQZFISNFPItemPCe : public ComplementoItem {
    Q_OBJECT
public:
    explicit frmMovQZFISNFPItemPCe(QWidget* parent = nullptr);
};

}  // namespace vexqz
