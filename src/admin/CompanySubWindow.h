#pragma once
// The parts of a company's sub-windows (accounting, tax and holder parameters, module dates,
// grants): the company heading taken from the opener, the description they start from and
// the check of a text that must not stay blank.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/RegisterWindow.h"

class QWidget;

namespace vexqz {

// The text of a line edit of the opener by objectName (the company code and name a
// sub-window takes at load); empty when there is none.
QString textoDoAbridor(QWidget* opener, const QString& name);
// The read-only company code ("txtCódigo") and name ("txtNome") that head a company's
// sub-window on row 0; the name spans nomeSpan columns.
QVector<RegisterWindow::Field> camposEmpresa(int nomeSpan = 1);
// Shows the company code and name of the opener (txtCódigo, txtNome) in janela and answers
// the code.
QString empresaDoAbridor(RegisterWindow& janela, QWidget* opener);
// The description a sub-window starts from: its caption kept, no F1, no browsing.
RegisterWindow::Config subWindow(const QString& windowName, const QString& title, const QString& table);
// A company's sub-window: the company's rows told apart by rowKey (the fixed condition is
// the window's to give).
RegisterWindow::Config companySubWindow(const QString& windowName, const QString& title, const QString& table,
                                        const QStringList& rowKey, const QString& hintIncluir,
                                        const QString& hintAlterar, const QString& hintExcluir);
// A text of janela that must not stay blank: cleaned and blank-padded to width in place;
// blank shows message and takes the focus. True when filled.
bool exigePreenchido(RegisterWindow& janela, const QString& name, int width, const QString& message);

}  // namespace vexqz
