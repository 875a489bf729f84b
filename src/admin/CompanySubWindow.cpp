/*
 * Supplies the common parts of the windows opened from a company's register: two read-only heading
 * fields, a base Config and a check for filled text. camposEmpresa creates the fields under the
 * same names that empresaDoAbridor later fills from the opener, so the two must change together.
 */
#include "admin/CompanySubWindow.h"

#include <QLineEdit>

#include "frame/FieldControls.h"
#include "common/Regras.h"
#include "platform/DialogService.h"

namespace vexqz {

QString textoDoAbridor(QWidget* opener, const QString& name) {
    if (!opener) return {};
    return controlValue(opener->findChild<QLineEdit*>(name));
}

QVector<RegisterWindow::Field> camposEmpresa(int nomeSpan) {
    RegisterWindow::Field cod;
    cod.name = QStringLiteral("txtCódigo");
    cod.label = QStringLiteral("Empresa");
    cod.width = 2;
    cod.readOnly = true;
    cod.row = 0;
    RegisterWindow::Field nome;
    nome.name = QStringLiteral("txtNome");
    nome.width = 50;
    nome.readOnly = true;
    nome.row = 0;
    nome.col = 1;
    nome.span = nomeSpan;
    return {cod, nome};
}

// A null opener gives empty texts, so both heading fields are blanked and the code answered is
// empty.
QString empresaDoAbridor(RegisterWindow& janela, QWidget* opener) {
    const QString empresa = textoDoAbridor(opener, QStringLiteral("txtCódigo"));
    janela.setValor(QStringLiteral("txtCódigo"), empresa);
    janela.setValor(QStringLiteral("txtNome"), textoDoAbridor(opener, QStringLiteral("txtNome")));
    return empresa;
}

RegisterWindow::Config subWindow(const QString& windowName, const QString& title, const QString& table) {
    return {.windowName = windowName, .title = title, .fixedCaption = true, .noHelp = true, .table = table,
            .hintLimpar = RegisterWindow::kCancelHint, .prevNext = false};
}

RegisterWindow::Config companySubWindow(const QString& windowName, const QString& title, const QString& table,
                                        const QStringList& rowKey, const QString& hintIncluir,
                                        const QString& hintAlterar, const QString& hintExcluir) {
    RegisterWindow::Config c = subWindow(windowName, title, table);
    c.rowKey = rowKey;
    c.hintIncluir = hintIncluir;
    c.hintAlterar = hintAlterar;
    c.hintExcluir = hintExcluir;
    return c;
}

bool exigePreenchido(RegisterWindow& janela, const QString& name, int width, const QString& message) {
    // The cleaned text goes back into the field before the test, so a refused field is left padded
    // too. With width 5, "AB" becomes "AB" and three blanks; an empty text becomes five blanks,
    // which trimmed() reduces to nothing and the check refuses.
    const QString v = brancos(tiraApostrofo(janela.valor(name)), width);
    janela.setValor(name, v);
    if (!v.trimmed().isEmpty()) return true;
    DialogService::instance().message(&janela, message, MsgIcon::Warning);
    janela.controle(name)->setFocus();
    return false;
}

}  // namespace vexqz
