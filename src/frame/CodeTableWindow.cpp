/*
 * Sets up a register window from a Config, filling in what the caller left out before build() sees
 * it. The other functions make Field descriptions, so that windows sharing a description, validity
 * dates or a flag show them with the same labels and layout, and one supplies the session's
 * company code as a value list.
 */
#include "frame/CodeTableWindow.h"

#include "common/Session.h"

namespace vexqz {

namespace {

RegisterWindow::Config comPadroes(RegisterWindow::Config c) {
    if (c.keyColumn.isEmpty()) c.keyColumn = QStringLiteral("CODIGO");
    // Tests null, not empty: a window that sets an empty but non-null hint keeps it, while a null
    // one takes this text.
    if (c.gridHint.isNull())
        c.gridHint = QStringLiteral(
            "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
    return c;
}

// The column stays at Field's default here, unlike in descricao() and flag(), which name theirs.
Field campoData(const QString& name, const QString& label, const QString& hint, Validator validator) {
    return Field{.name = name, .label = label, .kind = FieldKind::Masked, .mask = QStringLiteral("##/##/####"),
                 .hint = hint, .validator = std::move(validator), .calendar = true};
}

}  // namespace

CodeTableWindow::CodeTableWindow(Config config, QWidget* parent) : RegisterWindow(parent) {
    build(comPadroes(std::move(config)));
}

Field CodeTableWindow::descricao(int width, const QString& hint, const QString& next) {
    return Field{.name = QStringLiteral("txtDescrição"), .label = QStringLiteral("Descrição"),
                 .column = QStringLiteral("DESCRICAO"), .width = width, .freeText = true, .pad = Pad::Blank,
                 .hint = hint, .next = next, .span = 3};
}

Field CodeTableWindow::validadeInicial(const QString& name, Validator validator) {
    return campoData(name, QStringLiteral("Validade Inicial"),
                     QStringLiteral("Informe a Data de Validade inicial. F2 - Consulta o Calendário."), std::move(validator));
}

Field CodeTableWindow::validadeFinal(const QString& name, Validator validator) {
    return campoData(name, QStringLiteral("Validade Final"),
                     QStringLiteral("Informe a Data de Validade final, F2 - Consulta o Calendário."), std::move(validator));
}

Field CodeTableWindow::flag(const QString& name, const QString& caption, const QString& column, const QString& hint) {
    return Field{.name = name, .label = caption, .column = column, .kind = FieldKind::Flag, .width = 1, .hint = hint,
                 .next = QStringLiteral("@botao")};
}

// Read from the session on each call, so the list holds the code current at that moment.
QVariantList CodeTableWindow::escopoEmpresaValores() { return {gSessao().gCodigoEmp}; }

}  // namespace vexqz
