#pragma once
// The IN86 checks of the other registers (accounting entries, foreign trade, inputs per product).
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoCTBLanc();
DefinicaoIN86 definicaoCexExp();
DefinicaoIN86 definicaoCexImp();
DefinicaoIN86 definicaoEstPro();

class frmConQZCTBLanc : public JanelaIN86 {
public:
    explicit frmConQZCTBLanc(QWidget* parent = nullptr) : JanelaIN86(definicaoCTBLanc(), parent) {}
};

class frmConQZExp : public JanelaIN86 {
public:
    explicit frmConQZExp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexExp(), parent) {}
};
class frmConQZImp : public JanelaIN86 {
public:
    explicit frmConQZImp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexImp(), parent) {}
};
class frmConQZPro : public JanelaIN86 {
public:
    explicit frmConQZPro(QWidget* parent = nullptr) : JanelaIN86(definicaoEstPro(), parent) {}
};

}  // namespace vexqz::checks
