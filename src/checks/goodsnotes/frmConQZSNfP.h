#pragma once
// Goods-note check (notes 01, 1B, 04, 55 and 65): headers, lines, import operations,
// processes, complementary texts and the summaries by CFOP and by model, on the check frame.
#include "checks/frame/CheckWindow.h"

namespace vexqz::checks {

class frmConQZSNfP : public CheckWindow {
    Q_OBJECT
public:
    explicit frmConQZSNfP(QWidget* parent = nullptr);
};

DescricaoJanela descricaoNfP();

}  // namespace vexqz::checks
