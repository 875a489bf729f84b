#pragma once
// Transport-document check (models 07, 08, 8b, 09, 10, 11, 26, 27 and 57): headers, PIS and
// Cofins details, processes and the summaries by participant, CT-e type and model.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSNfCh : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSNfCh(QWidget* parent = nullptr);
};

DescricaoJanela descricaoNfCh();

}  // namespace vexqz::checks
