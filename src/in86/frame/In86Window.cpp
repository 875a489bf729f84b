/*
 * Common pieces of the IN86 windows: the hint line and the buttons a window adds to its own
 * layouts, the labels that show a description beside a field, and the look-up of a unit's name.
 * The label functions build on each other: rowDescription reuses or creates a label,
 * placeBesideRow finds the row's field, and placeBeside turns that field into grid coordinates.
 * typedUnitName reads the unit's field, pads it, queries UNIDADE and tells the user itself when it
 * fails.
 */
#include "in86/frame/In86Window.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ActiveWindow.h"
#include "common/ErrorReport.h"
#include "frame/FieldControls.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/ChildSignals.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// Runs while the child widgets still exist: QWidget's destructor deletes them after this body.
In86Window::~In86Window() { cutChildSignals(this); }

bool In86Window::event(QEvent* event) {
    anotaAtivacao(this, event);
    return QWidget::event(event);
}

QLabel* In86Window::addHintLine(QBoxLayout* layout, int lines) {
    auto* hint = new QLabel(this);
    hint->setObjectName(u"lblComentário"_s);
    hint->setFrameShape(QFrame::StyledPanel);
    if (lines > 1) hint->setWordWrap(true);
    hint->setMinimumHeight(fontMetrics().height() * lines + 8);
    layout->addWidget(hint);
    return hint;
}

QPushButton* In86Window::addButton(QBoxLayout* bar, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // The window's eventFilter sees the button's events before the button does.
    b->installEventFilter(this);
    bar->addWidget(b);
    return b;
}

void giveFocus(QWidget* w) {
    if (!w) return;
    if (!w->hasFocus()) {
        w->setFocus();
        return;
    }
    // setFocus on a widget that already has the focus raises no FocusIn, so one is sent by hand
    // and the focus-in handling runs again. sendEvent returns after delivery, so the event can
    // live on the stack.
    QFocusEvent again(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(w, &again);
}

QLabel* descriptionPanel(QWidget* parent, const QString& nome, int widthInW) {
    // Its width the layout's (from widthInW letters up, when given): a long description wraps.
    QLabel* l = newDescriptionLabel(parent, nome, 0);
    if (widthInW > 0) l->setMinimumWidth(parent->fontMetrics().horizontalAdvance(QLatin1Char('W')) * widthInW);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void placeBeside(QGridLayout* grid, QWidget* field, QWidget* description) {
    // A field the frame placed with its description stands beside it already.
    const int at = grid->indexOf(field);
    // indexOf gives -1 for a widget that is not directly an item of this grid.
    if (at < 0) return;
    int row = 0, col = 0, rows = 0, cols = 0;
    grid->getItemPosition(at, &row, &col, &rows, &cols);
    placeBesideField(grid, row, col, field, description);
}

// The row's field is expected in column 1. False means that cell is empty or holds a nested
// layout, and the description was not placed.
bool placeBesideRow(QGridLayout* grid, int row, QWidget* description) {
    QLayoutItem* campo = grid->itemAtPosition(row, 1);
    if (!campo || !campo->widget()) return false;
    placeBeside(grid, campo->widget(), description);
    return true;
}

QLabel* rowDescription(QWidget* parent, QGridLayout* grid, int row, const QString& nome) {
    // A field's own description, which the frame placed beside it, is the row's.
    if (auto* own = parent->findChild<QLabel*>(nome)) return own;
    QLabel* d = newDescriptionLabel(parent, nome);
    d->setMinimumWidth(parent->fontMetrics().averageCharWidth() * 30);
    // With no field to stand beside, the label takes column 2 through the last column (span -1).
    if (!placeBesideRow(grid, row, d)) grid->addWidget(d, row, 2, 1, -1);
    return d;
}

QString typedDigits(const QLineEdit* field) {
    if (auto* m = qobject_cast<const MaskedEdit*>(field)) return m->typedText().trimmed();
    return field->text().trimmed();
}

void setTypedDigits(QLineEdit* field, const QString& text) {
    if (auto* m = qobject_cast<MaskedEdit*>(field)) m->setTypedText(text);
    else field->setText(text);
}

// An empty optional means the user was already told why. A unit whose name is blank still returns
// a value, the empty string, so test the optional and not the text.
std::optional<QString> typedUnitName(QWidget* window, QLineEdit* unidade, const ErrorMessages& messages) {
    auto falha = [window, unidade](const QString& msg) -> std::optional<QString> {
        DialogService::instance().message(window, msg, MsgIcon::Warning);
        unidade->setFocus();
        return std::nullopt;
    };
    if (unidade->text().trimmed().isEmpty()) return falha(u"Unidade inválida. Não pode estar em branco"_s);
    // The field itself is rewritten to exactly 8 characters, the form the query binds: "12" gains
    // six spaces, and a longer text is cut.
    unidade->setText(TiraApostrofo(unidade->text()).leftJustified(8, u' ', true));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(u"SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"_s,
                                {gSessao().gCodigoEmp, unidade->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(window, e, messages);
        return std::nullopt;
    }
    if (!r) return falha(u"Unidade não cadastrada. Verifique e corrija"_s);
    return r->value(0).toString().trimmed();
}

}  // namespace vexqz::in86
