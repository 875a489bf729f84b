#pragma once
// The IN86 checks of the other registers (accounting entries).
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoCTBLanc();

class frmConQZCTBLanc : public JanelaIN86 {
public:
    explicit frmConQZCTBLanc(QWidget* parent = nullptr) : JanelaIN86(definicaoCTBLanc(), parent) {}
};

}  // namespace vexqz::checks
