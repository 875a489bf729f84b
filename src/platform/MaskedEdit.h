#pragma once
// Masked entry box; the windows write its masks in this notation: '#' and '9' a digit, '&' and 'C' any character,
// 'A' and 'a' a letter or digit, '?' a letter, '>' shows what follows in upper case and '<'
// in lower case, '\' makes the next character literal, and every other character is shown
// as typed ("##/##/####", "##.###.###/####-##").
// The windows work with what was typed in the placeholders only (the DDMMYYYY of a
// date box), which typedText() answers.
// Wherever the box gets the focus (a click anywhere in it, Tab, the program, a message box
// closing) and whenever a key is typed, a cursor past what was typed goes back to the first
// free placeholder after it: Qt's own box drops what is typed past its mask without a word.
#include <QLineEdit>
#include <QVector>

namespace vexqz {

// The postal code as every window shows it: five digits, a hyphen, three digits.
inline const QString kPostalCodeMask = QStringLiteral("#####-###");

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    explicit MaskedEdit(const QString& mask, QWidget* parent = nullptr);

    // The mask in the notation above; empty = free text. What was typed stays when the new
    // mask holds it whole, else the box is emptied (never a value cut to the new mask).
    void setEditMask(const QString& mask);
    QString editMask() const { return m_mask; }
    // The character shown in empty placeholders ("_" by default).
    void setPromptChar(QChar prompt);
    QChar promptChar() const { return m_prompt; }
    // Number of placeholders of the mask.
    int placeholderCount() const { return int(m_placeholders.size()); }

    // What was typed in the placeholders, without literals and without blanks.
    QString typedText() const;
    // Fills the placeholders from the start with the given characters (literals are skipped).
    void setTypedText(const QString& typed);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply();
    // The first empty placeholder after the last one filled (the first of an empty box);
    // -1 when none is left or the box has no mask.
    int freePosition() const;
    // Moves a cursor past the typed part to freePosition(); a selection is left alone.
    void placeCursor();
    QString m_mask;
    QChar m_prompt = QLatin1Char('_');
    QVector<int> m_placeholders;  // positions in the shown text
};

}  // namespace vexqz
