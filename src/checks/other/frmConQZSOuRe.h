#pragma once
// Check of the contributions withheld at source, with the summaries by nature of the
// retention, condition of the declarant, nature of the revenue and retention code.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSOuRe : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSOuRe(QWidget* parent = nullptr);
};

DescricaoJanela descricaoOuRe();

}  // namespace vexqz::checks
