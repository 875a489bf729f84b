/*
 * Measures the text against the room left inside the style's frame and either leaves everything to
 * QLineEdit or wraps, asks for more height and paints the text itself. The size hints,
 * heightForWidth and recheck all take their height from wrappedHeight. sizeHint records the height
 * it last answered in m_asked, and changes of text, width, font or read-only state compare against
 * it to decide whether the layout must ask again.
 */
#include "frame/WrappingLineEdit.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vexqz {

namespace {
// QLineEdit's own room around its text: two pixels each side, one above and below.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
constexpr int kFlags = Qt::TextWordWrap;
}  // namespace

WrappingLineEdit::WrappingLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { recheck(); });
}

QRect WrappingLineEdit::textRoom(const QRect& box) const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    opt.rect = box;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins());
    return r.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

bool WrappingLineEdit::wraps() const {
    if (!isReadOnly() || text().isEmpty()) return false;
    return fontMetrics().horizontalAdvance(text()) > textRoom(rect()).width();
}

int WrappingLineEdit::wrappedHeight(int width) const {
    const QSize plain = QLineEdit::sizeHint();
    if (!isReadOnly() || text().isEmpty() || width <= 0) return plain.height();
    const QRect room = textRoom(QRect(0, 0, width, plain.height()));
    const QFontMetrics fm = fontMetrics();
    if (fm.horizontalAdvance(text()) <= room.width()) return plain.height();
    // The rectangle is made very tall so that only the width limits the wrapping; qMax keeps that
    // width positive when the margins use up a narrow box. With a plain height of 24, a room of 18
    // and wrapped text of 54, the result is 24 - 18 + 54 = 60.
    const int lines = fm.boundingRect(QRect(0, 0, qMax(1, room.width()), 1 << 20), kFlags, text()).height();
    // The frame and margins around the text as they are around one line.
    return plain.height() - room.height() + lines;
}

QSize WrappingLineEdit::sizeHint() const {
    QSize s = QLineEdit::sizeHint();
    // Before the layout has placed it, the box is as narrow as it can ever be made.
    m_asked = wrappedHeight(qMax(width(), minimumWidth()));
    s.setHeight(qMax(s.height(), m_asked));
    return s;
}

QSize WrappingLineEdit::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setHeight(qMax(s.height(), sizeHint().height()));
    return s;
}

bool WrappingLineEdit::hasHeightForWidth() const { return isReadOnly(); }

int WrappingLineEdit::heightForWidth(int width) const { return wrappedHeight(width); }

void WrappingLineEdit::recheck() {
    // m_asked starts at -1, which no height equals, so a check made before the first sizeHint does
    // call updateGeometry.
    if (wrappedHeight(qMax(width(), minimumWidth())) != m_asked) updateGeometry();
    update();
}

void WrappingLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // Only a new width can move the line breaks. Ignoring height changes keeps the box's own
    // growth from starting another round.
    if (event->size().width() != event->oldSize().width()) recheck();
}

void WrappingLineEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::FontChange) recheck();
}

void WrappingLineEdit::paintEvent(QPaintEvent* event) {
    if (!wraps()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    // Same room and wrap flag as in the measuring, so the lines break where the height assumed.
    // QLineEdit's painting is skipped here, so no cursor or selection is drawn.
    style()->drawItemText(&p, textRoom(rect()), int(h | Qt::AlignVCenter) | kFlags, opt.palette, isEnabled(), text(),
                          QPalette::Text);
}

}  // namespace vexqz
