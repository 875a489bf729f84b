#pragma once
// The IN86 checks of the other registers (accounting entries, foreign trade).
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoCTBLanc();
DefinicaoIN86 definicaoCexExp();
DefinicaoIN86 definicaoCexImp();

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

}  // namespace vexqz::checks
