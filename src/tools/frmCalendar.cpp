/*
 * Shows a month calendar as a modal dialog and ties it to date fields through F2. An event filter
 * on the field calls abreCalendarioDoCampo, which reads the field's digits as a date, runs GetDate
 * and writes the chosen day back. Inside the dialog the selected day leads: the shown page follows
 * the selection and the month label follows the page. A choice passes through escolhe, which
 * stores it in m_escolhida before accepting, and GetDate hands it to the caller only after that.
 */
#include "tools/frmCalendar.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Texto.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

frmCalendar::frmCalendar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendário"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* anterior = new QPushButton(QStringLiteral("<<"));
    anterior->setObjectName(QStringLiteral("lblMesAnterior"));
    auto* proximo = new QPushButton(QStringLiteral(">>"));
    proximo->setObjectName(QStringLiteral("lblMesProximo"));
    // Without focus or auto-default the buttons leave the keyboard to the calendar, so Enter
    // chooses the day instead of pressing a button.
    for (QPushButton* b : {anterior, proximo}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // The navigation bar of the widget is hidden (its buttons are ours): this label names the
    // month shown.
    m_mesAno = new QLabel(this);
    m_mesAno->setObjectName(QStringLiteral("lblMesAno"));
    m_mesAno->setAlignment(Qt::AlignCenter);
    QFont negrito = m_mesAno->font();
    negrito.setBold(true);
    m_mesAno->setFont(negrito);
    barra->addWidget(anterior);
    barra->addWidget(m_mesAno, 1);
    barra->addWidget(proximo);
    layout->addLayout(barra);
    m_calendario = new QCalendarWidget(this);
    m_calendario->setObjectName(QStringLiteral("calCalendario"));
    m_calendario->setGridVisible(true);
    m_calendario->setNavigationBarVisible(false);
    m_calendario->setFirstDayOfWeek(Qt::Sunday);
    m_calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendario);
    // Enter and a double-click on a day both arrive as activated.
    connect(m_calendario, &QCalendarWidget::activated, this, &frmCalendar::escolhe);
    // addMonths falls back to the last day of a shorter month: from 31/03/2026 one step back
    // selects 28/02/2026, and a step forward from there gives 28/03, not 31/03.
    connect(anterior, &QPushButton::clicked, this, [this] {
        m_calendario->setSelectedDate(m_calendario->selectedDate().addMonths(-1));
    });
    connect(proximo, &QPushButton::clicked, this, [this] {
        m_calendario->setSelectedDate(m_calendario->selectedDate().addMonths(1));
    });
    // Keep the shown month on the selected day whatever moved it.
    connect(m_calendario, &QCalendarWidget::selectionChanged, this, [this] {
        // Changing the page emits currentPageChanged, which refreshes the label. The label thus
        // needs no update of its own here.
        const QDate d = m_calendario->selectedDate();
        m_calendario->setCurrentPage(d.year(), d.month());
    });
    connect(m_calendario, &QCalendarWidget::currentPageChanged, this, [this] { mostraMesAno(); });
    // The first label is set by hand, as no page change has been signalled yet.
    mostraMesAno();
}

QString frmCalendar::mesAno() const { return m_mesAno->text(); }

// The locale gives Portuguese month names in lower case, so the first letter is raised: dezembro
// becomes "Dezembro de 2026".
void frmCalendar::mostraMesAno() {
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    QString mes = local.standaloneMonthName(m_calendario->monthShown(), QLocale::LongFormat);
    if (!mes.isEmpty()) mes[0] = mes.at(0).toUpper();
    m_mesAno->setText(mes + QStringLiteral(" de ") + QString::number(m_calendario->yearShown()));
}

bool frmCalendar::GetDate(QDate& data, const QString& titulo) {
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    // Forgets the day of an earlier call, so a window used twice can't return an old choice.
    m_escolhida = QDate();
    // An invalid argument opens the calendar on this computer's date; abreCalendarioDoCampo avoids
    // that by passing the server's date.
    m_calendario->setSelectedDate(data.isValid() ? data : QDate::currentDate());
    m_calendario->setFocus();
    if (exec() != QDialog::Accepted || !m_escolhida.isValid()) return false;
    data = m_escolhida;
    return true;
}

// An invalid date is ignored and the dialog stays open. The day is stored before accept because
// GetDate reads it as soon as exec returns.
void frmCalendar::escolhe(const QDate& data) {
    if (!data.isValid()) return;
    m_escolhida = data;
    accept();
}

void frmCalendar::posicionaJunto(QWidget* campo) {
    if (!campo) return;
    move(campo->mapToGlobal(QPoint(0, campo->height())));
}

namespace {

// A date box's digits: what was typed in a masked box, the digits of a plain one.
QString digitosDoCampo(QLineEdit* campo) {
    if (auto* m = qobject_cast<MaskedEdit*>(campo); m && !m->editMask().isEmpty()) return m->typedText();
    return SomenteDigitos(campo->text());
}

// Counterpart of digitosDoCampo: 5 March 2024 goes in as 05032024 or as 05/03/2024, and either
// reads back as the same eight digits.
void escreveData(QLineEdit* campo, const QDate& data) {
    if (auto* m = qobject_cast<MaskedEdit*>(campo); m && !m->editMask().isEmpty())
        m->setTypedText(data.toString(QStringLiteral("ddMMyyyy")));
    else
        campo->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// The filter is a child of the field, so Qt deletes it together with the field and nobody else has
// to keep it.
class CalendarioF2 : public QObject {
public:
    CalendarioF2(QLineEdit* campo, bool enter) : QObject(campo), m_enter(enter) {}
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(event);
            // Only a bare F2 counts; with Shift, Ctrl or Alt the key goes on to the field.
            // Returning true below keeps the handled F2 from the field.
            if (tecla->key() == Qt::Key_F2 && tecla->modifiers() == Qt::NoModifier) {
                abreCalendarioDoCampo(static_cast<QLineEdit*>(obj), m_enter);
                return true;
            }
        }
        return false;
    }

private:
    bool m_enter;
};

}  // namespace

// Each call adds a filter. Qt runs the one installed last first, and it consumes F2, so after a
// second call its enterAposEscolha is the one that applies.
void instalaCalendarioF2(QLineEdit* campo, bool enterAposEscolha) {
    if (!campo) return;
    campo->installEventFilter(new CalendarioF2(campo, enterAposEscolha));
}

bool abreCalendarioDoCampo(QLineEdit* campo, bool enterAposEscolha) {
    if (!campo) return false;
    const QDate hoje = DataServidor().date();
    // This write stays even when the calendar is left without a choice: a blank field then keeps
    // the server's date.
    if (digitosDoCampo(campo).isEmpty()) escreveData(campo, hoje);
    QDate data = QDate::fromString(DataComSeculo(digitosDoCampo(campo)), QStringLiteral("ddMMyyyy"));
    // A date that does not exist (31/02, a half-typed year) is no reason to refuse the
    // calendar: it opens on today, and the field keeps its text unless a day is chosen.
    if (!data.isValid()) data = hoje;
    frmCalendar calendario(campo->window());
    calendario.posicionaJunto(campo);
    QDate escolhida = data;
    const bool escolheu = calendario.GetDate(escolhida);
    if (escolheu) escreveData(campo, escolhida);
    // The focus returns in both outcomes, and before the Enter is queued, so the field's check
    // runs with the field active.
    campo->setFocus();
    if (escolheu && enterAposEscolha) EnviaTecla(campo);
    return escolheu;
}

}  // namespace vexqz
