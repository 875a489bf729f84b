#pragma once
// The button row and the hint line of a window: push buttons named after their control,
// each carrying the hint the window shows while it has the focus (property "dica"), and
// the framed one-line label lblComentário where the hints appear.
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vexqz {

// A button of window named name, watched by the window's event filter; added to row when
// there is one.
QPushButton* botaoDaBarra(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption,
                          const QString& hint = {});
// The hint line, added to layout.
QLabel* linhaDeDica(QWidget* window, QBoxLayout* layout);

// The order of a window's buttons, on screen and in the tab chain alike. Each pair stands as
// the frame lays it out ("&Alterar" before "&Excluir", "&Anterior" before "&Próximo", "&Gera
// Arquivo" before "I&mportação") unless the window declares it the other way round. A window
// whose row follows none of these names its buttons in their order instead.
struct ButtonOrder {
    bool deleteBeforeChange = false;    // "&Incluir", "&Excluir", "&Alterar"
    bool nextBeforePrevious = false;    // "&Próximo" before "&Anterior"
    bool importBeforeGenerate = false;  // "I&mportação" before "&Gera Arquivo"
    QStringList sequence = {};          // the whole row by control name, first to last
    bool operator==(const ButtonOrder&) const = default;
};
// Puts each pair of window's buttons (found by name) in the declared order: the two change
// places in their row and in the tab chain. A pair already in order, or with a button
// missing, stays as it is. A declared sequence takes the row's places in its order, and Tab
// walks it from where the row's first button stood in the chain.
void ordenaBotoes(QWidget* window, const ButtonOrder& order);
// Chains the tab order through widgets in the order given: a row laid out in another order
// than its buttons were created is walked by Tab as it is seen. An option stands for its group,
// one stop: its other options follow it.
void encadeiaTab(const QList<QWidget*>& widgets);
// Read-only controls, shown and never typed, that Tab reaches after last in their order.
void readOnlyAfter(QWidget* last, const QList<QWidget*>& controls);
// Tab reaches moved right before before (a control a window adds after the ones it stands
// before); the controls from before to where moved stood follow it in their order. An option
// moves with its group.
void tabBefore(QWidget* window, QWidget* moved, QWidget* before);

}  // namespace vexqz
