#include "platform/MaskedEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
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
}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) { setEditMask(mask); }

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
    // What a new mask cannot hold whole (too long, or characters its places refuse) is not kept
    // cut or shifted, a value nobody typed: the box is left empty instead. Its case may change.
    if (typedText().compare(typed, Qt::CaseInsensitive) != 0) setTypedText(QString());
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
    // setText leaves the cursor at the end, past the mask.
    if (hasFocus()) placeCursor();
}

int MaskedEdit::freePosition() const {
    if (m_placeholders.isEmpty()) return -1;
    const QString shown = displayText();
    int free = -1;
    for (int i = int(m_placeholders.size()) - 1; i >= 0; --i) {
        const int pos = m_placeholders.at(i);
        if (pos >= shown.size()) continue;
        const QChar c = shown.at(pos);
        if (c != m_prompt && c != QLatin1Char(' ')) break;
        free = pos;
    }
    return free;
}

void MaskedEdit::placeCursor() {
    if (hasSelectedText()) return;
    const int free = freePosition();
    if (free >= 0 && cursorPosition() > free) setCursorPosition(free);
}

void MaskedEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Later, once the click that gave the focus has placed the cursor and the window's own
    // focus handling has run; an empty box drops the selection that handling may have made.
    QTimer::singleShot(0, this, [this] {
        if (!hasFocus()) return;
        if (typedText().isEmpty() && !m_placeholders.isEmpty()) setCursorPosition(m_placeholders.first());
        else placeCursor();
    });
}

void MaskedEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) placeCursor();
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    const bool typing = !t.isEmpty() && t.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing) placeCursor();
    QLineEdit::keyPressEvent(event);
}

}  // namespace vexqz
