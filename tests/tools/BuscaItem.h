#pragma once
// The item search as a window opens it: which filter boxes it came up with ticked.
#include <QCheckBox>
#include <QStringList>
#include <functional>

#include "Modal.h"
#include "tools/frmBuscaItemIn.h"

// Runs abre (an F2 that opens the search), answers the boxes ticked when the search came up
// and closes it unchosen.
inline QStringList caixasDaBusca(const std::function<void()>& abre) {
    QStringList marcadas;
    quandoModal<vexqz::frmBuscaItemIn>([&marcadas](vexqz::frmBuscaItemIn* b) {
        for (QCheckBox* c : b->findChildren<QCheckBox*>())
            if (c->isChecked()) marcadas << c->objectName();
        b->reject();
    });
    abre();
    return marcadas;
}
