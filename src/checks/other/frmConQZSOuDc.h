#pragma once
// Check of the other documents and operations that give rise to contributions and credits,
// with their processes and the summaries by participant, item and tax situation.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSOuDc : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSOuDc(QWidget* parent = nullptr);
};

DescricaoJanela descricaoOuDc();

}  // namespace vexqz::checks
