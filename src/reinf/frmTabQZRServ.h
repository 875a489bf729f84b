#pragma once
// The table of EFD-Reinf service-type codes (one table for every company): a nine-digit code
// and its description. The service lines take their codes from it.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZRServ : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZRServ(QWidget* parent = nullptr);
    static Config especificacao();
};

}  // namespace vexqz
