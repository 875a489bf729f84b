#pragma once
// The month calendar of the date fields. GetDate shows it modally on a date: Enter or a
// double-click on a day chooses it (true, the date written back into the argument); Esc
// leaves without a choice (false, the argument unchanged). Arrows move by a day or a week,
// Page Up/Page Down and the "<<" and ">>" buttons by a month; between those buttons the
// month and year shown ("Dezembro de 2026").
#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QLineEdit;

namespace vexqz {

class frmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // title, when given, becomes the caption.
    bool GetDate(QDate& data, const QString& titulo = {});

    // The same outcome as a double-click on the day (used by the keyboard and by tests).
    void escolhe(const QDate& data);
    QCalendarWidget* calendario() const { return m_calendario; }
    // Places the calendar just below the given widget (the field that asked).
    void posicionaJunto(QWidget* campo);
    // The month and year shown above the days.
    QString mesAno() const;

private:
    void mostraMesAno();
    QCalendarWidget* m_calendario;
    QLabel* m_mesAno;
    QDate m_escolhida;
};

// F2 on a date field opens the calendar: a blank field first gets the server's date; the
// field's digits are read as DDMMYYYY (DDMMYY gets its century); the calendar opens on that
// date, or on the server's date when the field holds no valid date; a chosen date is written back (a masked box gets the digits DDMMYYYY, a plain
// box "dd/MM/yyyy") and the field keeps the focus. With enterAposEscolha a choice also queues
// an Enter for the field, for windows whose date validation runs on Enter.
void instalaCalendarioF2(QLineEdit* campo, bool enterAposEscolha = false);

// What F2 does on such a field (the installed handler calls it); true when a date was chosen.
bool abreCalendarioDoCampo(QLineEdit* campo, bool enterAposEscolha = false);

}  // namespace vexqz
