#pragma once
// Communication and telecommunication acquisition check: documents, PIS and Cofins details,
// processes and the summaries by participant, model and tax situation.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSNfCm : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSNfCm(QWidget* parent = nullptr);
};

DescricaoJanela descricaoNfCm();

}  // namespace vexqz::checks
