#pragma once
// Electric energy, piped water and gas acquisition check: documents, PIS and Cofins details,
// processes and the summaries by participant, model and tax situation.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSNfEn : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSNfEn(QWidget* parent = nullptr);
};

DescricaoJanela descricaoNfEn();

}  // namespace vexqz::checks
