#pragma once
// The PIS/Cofins credit complement of a line of a service note issued by a third party
// (QZFisNFSrTIPCe), with the credit parts; the participant must be registered.
#include "in86/frame/ComplementoItem.h"

namespace vexqz {

class frmMovQZFISNFSTItemPCe : public ComplementoItem {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSTItemPCe(QWidget* parent = nullptr);
};

}  // namespace vexqz
