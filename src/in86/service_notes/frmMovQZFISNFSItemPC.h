#pragma once
// The PIS/Cofins complement of a line of a service note issued by the company
// (QZFisNFSrIPC), on the line-complement register.
#include "in86/frame/ComplementoItem.h"

namespace vexqz {

class frmMovQZFISNFSItemPC : public ComplementoItem {
    Q_OBJECT
public:
    explicit frmMovQZFISNFSItemPC(QWidget* parent = nullptr);
};

}  // namespace vexqz
