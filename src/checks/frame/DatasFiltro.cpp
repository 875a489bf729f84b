/*
 * Validates the pair of typed dates in a filter and turns date text into a sortable form. Each
 * validator clears its own error flag, reads its field, completes the century, writes the full
 * text back and reports a refusal through the callback given at construction. The final check runs
 * the initial one again before comparing the two.
 */
#include "checks/frame/DatasFiltro.h"

#include <QDate>

#include "common/Dates.h"
#include "platform/MaskedEdit.h"

namespace vexqz::checks {

namespace {
const QString kDataInvalida = QStringLiteral("Data inválida, formato incorreto.");

// The typed DDMMYYYY (DDMMYY with its century) as a date; invalid when it is none.
QDate dataDigitada(QString& digitos) {
    // Hands the completed digits back to the caller, which tests their length and writes them to
    // the field.
    digitos = DataComSeculo(digitos);
    return QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
}
}  // namespace

QString dataSql(const QString& ddmmyyyy) {
    if (ddmmyyyy.size() != 8) return {};
    // 31122024 becomes 20241231, so comparing as text follows date order.
    return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2);
}

DatasFiltro::DatasFiltro(MaskedEdit* inicial, MaskedEdit* final_, bool& modoValidacao,
                         std::function<void(const QString&, QWidget*)> falha)
    : m_inicial(inicial), m_final(final_), m_modo(modoValidacao), m_falha(std::move(falha)) {}

void DatasFiltro::validaInicial() {
    erroInicial = false;
    QString t = m_inicial->typedText();
    if (!t.isEmpty()) {
        const QDate d = dataDigitada(t);
        if (!d.isValid() || t.size() != 8) {
            erroInicial = true;
            m_falha(kDataInvalida, m_inicial);
            return;
        }
        m_inicial->setTypedText(t);
    }
    if (!m_modo) m_final->setFocus();
}

bool DatasFiltro::validaFinal() {
    erroFinal = false;
    const bool modoNoInicio = m_modo;
    QString t = m_final->typedText();
    QDate fim;
    if (!t.isEmpty()) {
        fim = dataDigitada(t);
        if (!fim.isValid() || t.size() != 8) {
            erroFinal = true;
            m_falha(kDataInvalida, m_final);
            return false;
        }
        m_final->setTypedText(t);
    }
    if (!m_inicial->typedText().isEmpty()) {
        {
            // The guard sets the mode, so validaInicial does not send the focus to the final
            // field; it ends with this block.
            ModoValidacao v(m_modo);
            validaInicial();
        }
        if (erroInicial) return false;
        QString ti = m_inicial->typedText();
        const QDate inicio = dataDigitada(ti);
        // A blank final date is an invalid QDate and leaves the range open; equal dates pass.
        if (fim.isValid() && fim < inicio) {
            erroFinal = true;
            m_falha(QStringLiteral("Data Final deve ser maior ou igual a data inicial"), m_final);
            return false;
        }
    }
    return !modoNoInicio;
}

}  // namespace vexqz::checks
