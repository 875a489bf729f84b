#pragma once
// Service-note check: headers, items, import operations, processes, complementary texts and
// the summaries by service and by PIS and Cofins tax situation.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSNfS : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSNfS(QWidget* parent = nullptr);
};

DescricaoJanela descricaoNfS();

}  // namespace vexqz::checks
