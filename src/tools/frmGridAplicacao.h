#pragma once
// Search of the host applications (GRLAAPLC): the code look-up over the application list;
// a double-click on an application writes its code into the field that asked and queues
// an Enter for it.
#include "tools/frmGridAll.h"

namespace vexqz {

class frmGridAplicacao : public frmGridAll {
    Q_OBJECT
public:
    frmGridAplicacao(QWidget* parent, QLineEdit* alvo);

    static bool consulta(QWidget* parent, QLineEdit* alvo);
};

}  // namespace vexqz
