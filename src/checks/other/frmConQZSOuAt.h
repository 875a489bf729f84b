#pragma once
// Check of the credit operations on fixed assets, with their processes and the summaries by
// asset identification, use and tax situation.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSOuAt : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSOuAt(QWidget* parent = nullptr);
};

DescricaoJanela descricaoOuAt();

}  // namespace vexqz::checks
