#pragma once
// The PIS/Cofins credit complement of a line of a goods note issued by a third party
// (QZFisNFTrIPCe), with the credit parts; participant and model are accepted unregistered.
#include "in86/frame/ComplementoItem.h"

namespace vexqz {

class frmMovQZFISNFTItemPCe : public ComplementoItem {
    Q_OBJECT
public:
    explicit frmMovQZFISNFTItemPCe(QWidget* parent = nullptr);
};

}  // namespace vexqz
