#pragma once
// The look-ups a register opens with F2, through the look-up tools: the generic code
// grid (a query whose first two columns are Codigo and Nome) and the calendar. Both are
// modal; tests install a scripted answer so nothing blocks. A chosen code is written into
// the asking field and an Enter is queued for it, so the field's own validation runs.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace vexqz {

// True when a code was written into alvo.
bool consultaCodigo(QWidget* parent, QLineEdit* alvo, const QString& titulo, const QString& sql,
                    const QVariantList& params = {});
// F2 in a date field: a blank field takes the server's date; the calendar opens on the
// field's date; a chosen day is written as DDMMYYYY. No Enter follows.
bool consultaCalendario(QLineEdit* campo);

// Test doubles: when set, they answer instead of the modal windows.
using ConsultaCodigoHook =
    std::function<std::optional<QString>(const QString& titulo, const QString& sql, const QVariantList& params)>;
using ConsultaCalendarioHook = std::function<std::optional<QDate>(const QDate& data)>;
void instalaConsultaCodigo(ConsultaCodigoHook hook);
void instalaConsultaCalendario(ConsultaCalendarioHook hook);

}  // namespace vexqz
