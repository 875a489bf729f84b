/*
 * Builds a dialog's two closing buttons, owned by the dialog, and returns their still parentless
 * layout for the caller to place.
 */
#include "shell/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vexqz {

QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, const std::function<bool()>& confirm,
                         bool enterConfirms) {
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    cancel = new QPushButton(QStringLiteral("&Cancelar"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    if (enterConfirms) {
        ok->setDefault(true);
    } else {
        // Buttons in a QDialog start as auto-default, so without this Enter in a field would press
        // one.
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // The check is captured by copy because clicks come after this call returns; false leaves the
    // dialog open.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, confirm] {
        if (confirm()) dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

}  // namespace vexqz
