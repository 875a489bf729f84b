#pragma once
// The IN86 goods and services of the login company (QZCadastroItem): a code of twenty
// characters, its description and its inclusion date. An item named by a stock movement,
// an inventory, a formula or a note line cannot be deleted. F2 in the code opens the item
// search; "I&mportação" leads to the host and text imports, "&Gera Arquivo" to the IN86
// file (frmTabQZIExp).
#include "in86/codes/RegistroDatadoIN86.h"

namespace vexqz {

class frmTabQZItm : public in86::RegistroDatadoIN86 {
    Q_OBJECT
public:
    explicit frmTabQZItm(QWidget* parent = nullptr);

protected:
    bool consultaF2(const QString& upperName) override;
};

}  // namespace vexqz
