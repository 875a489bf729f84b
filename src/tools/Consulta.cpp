/*
 * Answers a field's code or calendar look-up through an installed hook or, when none is set,
 * through the modal windows. The hooks live in function-local statics, so an installed one serves
 * later calls until it is replaced; installing an empty function brings the windows back.
 */
#include "tools/Consulta.h"

#include <QLineEdit>

#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/MaskedEdit.h"
#include "tools/LookupSupport.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

namespace {
ConsultaCodigoHook& hookCodigo() {
    static ConsultaCodigoHook h;
    return h;
}
ConsultaCalendarioHook& hookCalendario() {
    static ConsultaCalendarioHook h;
    return h;
}
void escreveDigitos(QLineEdit* campo, const QDate& d) {
    const QString digits = d.toString(QStringLiteral("ddMMyyyy"));
    // A masked field takes the digits through setTypedText, a plain one through setText: 5 March
    // 2024 goes in as 05032024.
    if (auto* m = qobject_cast<MaskedEdit*>(campo)) m->setTypedText(digits);
    else campo->setText(digits);
}
QString digitos(QLineEdit* campo) {
    if (auto* m = qobject_cast<MaskedEdit*>(campo)) return m->typedText();
    return campo->text().trimmed();
}
}  // namespace

void instalaConsultaCodigo(ConsultaCodigoHook hook) { hookCodigo() = std::move(hook); }
void instalaConsultaCalendario(ConsultaCalendarioHook hook) { hookCalendario() = std::move(hook); }

bool consultaCodigo(QWidget* parent, QLineEdit* alvo, const QString& titulo, const QString& sql,
                    const QVariantList& params) {
    // Set before the hook test, so the session holds the title and query on both paths.
    gSessao().gTituloConsulta = titulo;
    gSessao().gSQLConsulta = sql;
    if (!hookCodigo()) return frmGridAll::consulta(parent, alvo, params);
    const auto code = hookCodigo()(titulo, sql, params);
    if (!code) return false;
    respondeCampo(alvo, *code);
    return true;
}

bool consultaCalendario(QLineEdit* campo) {
    if (!hookCalendario()) return abreCalendarioDoCampo(campo, false);
    // Filled before the hook runs, so the server's date stays in the field even when no day is
    // chosen.
    if (digitos(campo).isEmpty()) escreveDigitos(campo, DataServidor().date());
    const QDate d = dataDeDigitos(digitos(campo));
    if (!d.isValid()) return false;
    const auto chosen = hookCalendario()(d);
    if (chosen) escreveDigitos(campo, *chosen);
    campo->setFocus();
    return bool(chosen);
}

}  // namespace vexqz
