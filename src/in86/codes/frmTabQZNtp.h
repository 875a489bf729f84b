#pragma once
// The natures of operation of the login company (QZNatOperacao): a code of six characters,
// its description and its inclusion date. A nature named by a line of an own or a third
// party's goods note, IN86 or SPED, cannot be deleted.
#include "in86/codes/RegistroDatadoIN86.h"

namespace vexqz {

class frmTabQZNtp : public in86::RegistroDatadoIN86 {
    Q_OBJECT
public:
    explicit frmTabQZNtp(QWidget* parent = nullptr);
};

}  // namespace vexqz
