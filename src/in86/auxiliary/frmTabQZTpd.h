#pragma once
// The earning and deduction codes of the login company (QZProvDesc), which the IN86
// payroll register names: a code of three characters, its description and its inclusion
// date. A code that a payroll line uses cannot be deleted. "I&mportação" leads to the text
// import (there is no host importer); "&Gera Arquivo" to the IN86 file (frmTabQZTExp).
#include "in86/codes/RegistroDatadoIN86.h"

namespace vexqz {

class frmTabQZTpd : public in86::RegistroDatadoIN86 {
    Q_OBJECT
public:
    explicit frmTabQZTpd(QWidget* parent = nullptr);
};

}  // namespace vexqz
