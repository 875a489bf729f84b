#include "platform/MaskedEdit.h"

#include <QEvent>
#include <QTimer>

namespace vexqz {

namespace {
// Characters with a meaning in Qt's own mask language; shown literally they need a '\'.
const QString kQtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!{}[];\\");

QChar qtPlaceholder(QChar c) {
    switch (c.unicode()) {
        case '#':
        case '9': return QLatin1Char('0');
        case '&':
        case 'C': return QLatin1Char('x');
        case 'A':
        case 'a': return QLatin1Char('n');
        case '?': return QLatin1Char('a');
        default: return QChar();
    }
}
// An empty box given the focus by the program (not by a click) keeps its cursor after the last
// literal, where nothing can be typed: it goes back to the first placeholder.
class CursorNoInicio : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* e = static_cast<MaskedEdit*>(watched);
            QTimer::singleShot(0, e, [e] {
                if (e->hasFocus() && e->placeholderCount() > 0 && e->typedText().isEmpty()) e->setCursorPosition(0);
            });
        }
        return false;
    }
};
}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) { installEventFilter(new CursorNoInicio(this)); }

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) {
    installEventFilter(new CursorNoInicio(this));
    setEditMask(mask);
}

void MaskedEdit::setEditMask(const QString& mask) {
    m_mask = mask;
    apply();
}

void MaskedEdit::setPromptChar(QChar prompt) {
    m_prompt = prompt.isNull() ? QLatin1Char(' ') : prompt;
    apply();
}

void MaskedEdit::apply() {
    const QString typed = typedText();
    m_placeholders.clear();
    if (m_mask.isEmpty()) {
        setInputMask(QString());
        setText(typed);
        return;
    }
    QString qtMask;
    int shown = 0;
    for (int i = 0; i < m_mask.size(); ++i) {
        QChar c = m_mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < m_mask.size()) {
            c = m_mask.at(++i);
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // Case conversion of what follows; it takes no place in the box.
            qtMask += c;
            continue;
        } else if (const QChar p = qtPlaceholder(c); !p.isNull()) {
            qtMask += p;
            m_placeholders << shown++;
            continue;
        }
        if (kQtSpecial.contains(c)) qtMask += QLatin1Char('\\');
        qtMask += c;
        ++shown;
    }
    setInputMask(qtMask + QLatin1Char(';') + m_prompt);
    setTypedText(typed);
}

QString MaskedEdit::typedText() const {
    if (m_placeholders.isEmpty()) return m_mask.isEmpty() ? text().trimmed() : QString();
    const QString shown = displayText();
    QString out;
    for (int pos : m_placeholders) {
        if (pos >= shown.size()) break;
        const QChar c = shown.at(pos);
        if (c != m_prompt && c != QLatin1Char(' ')) out += c;
    }
    return out;
}

void MaskedEdit::setTypedText(const QString& typed) {
    if (m_placeholders.isEmpty()) {
        setText(m_mask.isEmpty() ? typed : QString());
        return;
    }
    // Build the whole shown text so no character depends on Qt skipping literals for us.
    QString full = displayText();
    int k = 0;
    for (int pos : m_placeholders) {
        if (pos >= full.size()) break;
        full[pos] = k < typed.size() ? typed.at(k++) : m_prompt;
    }
    setText(full);
}

}  // namespace vexqz
