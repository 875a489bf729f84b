#include "frame/FieldControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QRegularExpression>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "common/Consultas.h"
#include "common/Foco.h"
#include "tools/Consulta.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "platform/Database.h"
#include "platform/Keys.h"
#include "frame/DescriptionSources.h"
#include "frame/WrappingLineEdit.h"
#include "platform/MaskedEdit.h"
#include "run/LongRun.h"

namespace vexqz {

namespace {
// The width a field counts per character: the font's widest digit, or its average character
// when wider.
int characterWidth(const QFontMetrics& fm) {
    int caractere = fm.averageCharWidth();
    for (char c = '0'; c <= '9'; ++c) caractere = qMax(caractere, fm.horizontalAdvance(QLatin1Char(c)));
    return caractere;
}
}  // namespace

int lineEditWidth(const QWidget* edit, int characters) {
    const QFontMetrics fm = edit->fontMetrics();
    const int caractere = characterWidth(fm);
    // QLineEdit keeps 2 pixels each side of its text, and the cursor takes one more.
    int texto = caractere * characters + 2 * 2 + 1;
    if (const auto* e = qobject_cast<const QLineEdit*>(edit)) {
        const QMargins m = e->textMargins(), c = e->contentsMargins();
        texto += m.left() + m.right() + c.left() + c.right();
    }
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(texto, fm.height()), edit).width();
}

int keyBoxWidth(const QLineEdit* edit, int characters, const QString& farEnd) {
    const QFontMetrics fm = edit->fontMetrics();
    const int shown = qMin(characters, kLongestWholeValue);
    return std::max({fm.horizontalAdvance(QLatin1Char('W')) * qMin(characters + 1, 12), lineEditWidth(edit, shown),
                     lineEditWidth(edit, 0) + fm.horizontalAdvance(farEnd.left(shown))});
}

int descriptionRoom(const QWidget* w, int characters) { return characterWidth(w->fontMetrics()) * characters; }

namespace {
// A label as wide as the layout makes it: it asks for its minimum width whatever its text,
// and takes what room the row has beyond it. (An ignored width would do the same in a box,
// but a grid gives the column of such a label nothing, leaving it outside the window.) Its
// text shows whole: one line while it fits, wrapped over as many as it needs at the width it
// was given when it does not. Told the longest texts it can show (keepRoomFor), it asks from
// the start for the lines the longest of them takes at its width, so that a text appearing or
// clearing never moves what stands below it; a text longer than that still grows it (the
// window's frame follows, WindowHost). A short text in a label with no such room asks for what
// it always did.
class DescriptionLabel : public QLabel {
public:
    explicit DescriptionLabel(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }
    // Empty or not, one line at least: a short text filling in does not move the row.
    QSize sizeHint() const override {
        return {minimumWidth(), wraps() ? asked() : std::max({m_least, oneLine(), QLabel::sizeHint().height()})};
    }
    QSize minimumSizeHint() const override {
        return {minimumWidth(), wraps() ? asked() : std::max({m_least, oneLine(), QLabel::minimumSizeHint().height()})};
    }
    // A layout that shares its height for widths asks this, not the hints.
    // With its room kept its height follows its width alone, asked through its hints (a height
    // for width would be the grid's to give, and a frame sized on the window's least size
    // would squeeze it).
    bool hasHeightForWidth() const override { return m_longest.isEmpty() ? QLabel::hasHeightForWidth() : false; }
    // Emptied, a wrapping label answers none, which a layout reads as no height at all.
    int heightForWidth(int width) const override {
        const int h = QLabel::heightForWidth(width);
        if (h < 0 && !wordWrap()) return h;
        return std::max({h, m_least, oneLine(), reserved(width)});
    }
    void setLeastHeight(int height) {
        m_least = height;
        updateGeometry();
    }
    void keepRoomFor(const QStringList& texts) {
        m_sourced = true;
        for (const QString& t : texts)
            if (!t.trimmed().isEmpty()) m_longest << t.trimmed();
        updateGeometry();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Narrower or wider, the text may take more or fewer lines than the height asked for.
        if (event->size().width() != event->oldSize().width() && wraps() && neededHeight() != m_asked) updateGeometry();
    }

private:
    int oneLine() const {
        const QMargins m = contentsMargins();
        return fontMetrics().height() + m.top() + m.bottom() + 2 * margin();
    }
    // The width the layout gave it; before the layout has placed it, as narrow as it can be made.
    int currentWidth() const { return qMax(width(), minimumWidth()); }
    // The room a line has at width, as QLabel counts it: the frame, the margins and the indent
    // off (a framed label without one indents by an "x").
    int lineRoom(int width) const {
        const QMargins m = contentsMargins();
        int indented = indent();
        if (indented < 0 && frameWidth() > 0) indented = fontMetrics().horizontalAdvance(QLatin1Char('x')) - 2 * margin();
        return width - m.left() - m.right() - 2 * margin() - qMax(0, indented);
    }
    // The height the longest of the texts it can show takes at width, wrapped as the label
    // wraps them (none when it was not told any, or when each takes one line: the label keeps
    // its one line's look).
    int reserved(int width) const {
        if (m_longest.isEmpty()) return 0;
        const QFontMetrics fm = fontMetrics();
        const int room = lineRoom(width);
        int tallest = 0;
        bool oneLineEach = true;
        for (const QString& t : m_longest) {
            if (fm.horizontalAdvance(t) <= room) continue;
            oneLineEach = false;
            tallest = qMax(tallest, fm.boundingRect(QRect(0, 0, qMax(1, room), 1 << 20), Qt::TextWordWrap, t).height());
        }
        if (oneLineEach) return 0;
        const QMargins m = contentsMargins();
        return tallest + m.top() + m.bottom() + 2 * margin();
    }
    // Wraps from the first text longer than its line on, or from the start where its longest
    // text is (a short one leaves the label as it always was, its height the layout's).
    bool wraps() const {
        if (!wordWrap()) {
            const bool longText = !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > lineRoom(currentWidth());
            if (longText || reserved(currentWidth()) > 0) const_cast<DescriptionLabel*>(this)->setWordWrap(true);
        }
        return wordWrap();
    }
    int asked() const {
        keepLongerShown();
        m_asked = neededHeight();
        return m_asked;
    }
    // A text of its sources longer than those it kept room for (written since its window
    // opened, at another station perhaps) is kept too: cleared, or followed by a shorter one,
    // the label keeps the room it grew to, and what stands below it does not jump back.
    void keepLongerShown() const {
        if (!m_sourced || text().trimmed().isEmpty()) return;
        if (QLabel::heightForWidth(currentWidth()) <= std::max(oneLine(), reserved(currentWidth()))) return;
        m_longest << text().trimmed();
    }
    int neededHeight() const {
        int h = std::max({m_least, oneLine(), reserved(currentWidth())});
        if (!text().isEmpty()) h = qMax(h, QLabel::heightForWidth(currentWidth()));
        return h;
    }
    int m_least = 0;
    bool m_sourced = false;         // told where its texts come from
    mutable QStringList m_longest;  // the longest texts it can show
    mutable int m_asked = -1;
};
}  // namespace

QLabel* newDescriptionLabel(QWidget* parent, const QString& name, int characters) {
    auto* d = new DescriptionLabel(parent);
    d->setObjectName(name);
    d->setMinimumWidth(descriptionRoom(parent, characters));
    for (const QString& source : descriptionSources(name)) {
        const int dot = int(source.indexOf(QLatin1Char('.')));
        d->keepRoomFor(longestTexts(source.left(dot), source.mid(dot + 1)));
    }
    return d;
}

void setLeastHeight(QLabel* description, int height) {
    if (auto* d = dynamic_cast<DescriptionLabel*>(description)) d->setLeastHeight(height);
    else description->setMinimumHeight(height);
}

QString longestTextsSql(const QString& table, const QString& column) {
    constexpr int kTaken = 8;
    // The longest by their characters; their widths are measured in the label's font. Stored
    // blank-padded or not, a text counts without its trailing blanks. Names are the module's
    // own, never typed. The expression and the condition are those of the source's index on
    // its texts' lengths: the few longest are read from it, not from the whole table.
    return QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL ORDER BY LENGTH(RTRIM(%2)) DESC LIMIT %3")
        .arg(table, column)
        .arg(kTaken);
}

QStringList longestTexts(const QString& table, const QString& column) {
    QStringList texts;
    if (!gBancoDados().isOpen()) return texts;
    runReportingErrors(nullptr, [&] {
        QSqlQuery q = gBancoDados().select(longestTextsSql(table, column));
        while (q.next()) texts << q.value(0).toString();
    }, kErrorsGoOn);
    return texts;
}

bool isDescriptionLabel(const QWidget* widget) { return dynamic_cast<const DescriptionLabel*>(widget) != nullptr; }

void keepRoomFor(QLabel* description, const QString& source) {
    auto* d = dynamic_cast<DescriptionLabel*>(description);
    if (!d) return;
    // "TABLE.COLUMN", or the query that reads the description: "SELECT COLUMN FROM TABLE ...".
    static const QRegularExpression query(QStringLiteral("^\\s*SELECT\\s+(?:\\w+\\s*\\(\\s*)*(?:\\w+\\.)?(\\w+)\\b.*?\\bFROM\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression named(QStringLiteral("^(\\w+)\\.(\\w+)$"));
    if (const QRegularExpressionMatch m = named.match(source.trimmed()); m.hasMatch())
        d->keepRoomFor(longestTexts(m.captured(1), m.captured(2)));
    else if (const QRegularExpressionMatch q = query.match(source); q.hasMatch())
        d->keepRoomFor(longestTexts(q.captured(2), q.captured(1)));
}

void placeBesideField(QGridLayout* grid, int row, int col, QWidget* field, QWidget* description) {
    if (grid->indexOf(field) >= 0) grid->removeWidget(field);
    if (grid->indexOf(description) >= 0) grid->removeWidget(description);
    if (description->minimumWidth() <= 0) description->setMinimumWidth(descriptionRoom(description));
    if (!dynamic_cast<DescriptionLabel*>(description))
        description->setSizePolicy(QSizePolicy::Ignored, description->sizePolicy().verticalPolicy());
    auto* cell = new QHBoxLayout;
    cell->addWidget(field);
    cell->addWidget(description, 1);
    grid->addLayout(cell, row, col, 1, -1);
}

namespace {
// The height lines of a label's text take, with its margins.
int wrappedHeight(const QLabel* label, int lines) {
    const QMargins m = label->contentsMargins();
    return lines * label->fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * label->margin();
}
}  // namespace

void wrapInto(QLabel* label, int lines) {
    label->setWordWrap(true);
    // Measured free of the width an earlier wrapping fixed.
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    const QFontMetrics fm = label->fontMetrics();
    const QMargins m = label->contentsMargins();
    const int margins = m.left() + m.right() + 2 * label->margin();
    const int room = wrappedHeight(label, lines);
    // The narrowest width at which the text takes no more than its lines, and no word is cut.
    int narrow = 1;
    for (const QString& word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        narrow = qMax(narrow, fm.horizontalAdvance(word) + margins);
    int wide = qMax(narrow, fm.horizontalAdvance(label->text()) + margins + fm.averageCharWidth());
    while (narrow < wide) {
        const int mid = (narrow + wide) / 2;
        if (label->heightForWidth(mid) <= room) wide = mid;
        else narrow = mid + 1;
    }
    // No wider: in a wider column it would take fewer lines than the height it keeps, and its
    // row would stand taller than its text.
    label->setMinimumWidth(wide);
    label->setMaximumWidth(wide);
    label->setMinimumHeight(label->heightForWidth(wide));
}

void wrapCaptionsToFit(QWidget* window, QGridLayout* grid, const QSize& room) {
    QLayout* layout = window->layout();
    if (!layout || room.width() <= 0) return;
    const int letters = window->fontMetrics().averageCharWidth() * 8;
    // The width a caption takes now: its wrapped width once wrapped.
    const auto taken = [](const QLabel* l) { return l->wordWrap() ? l->minimumWidth() : l->sizeHint().width(); };
    // The window's least size now: each widget and layout from the grid up to the window
    // measured again (a fields' pane and its items keep what they measured before), else every
    // caption would be wrapped, into three lines, for a width that never changed.
    const auto least = [&] {
        grid->invalidate();
        for (QWidget* w = grid->parentWidget(); w; w = w->parentWidget()) {
            if (w->layout()) w->layout()->invalidate();
            w->updateGeometry();
            if (w == window) break;
        }
        layout->invalidate();
        return layout->minimumSize();
    };
    // Two lines each first, the widest first; where that is not enough, three.
    QList<QLabel*> wrapped;
    for (int lines = 2; lines <= 3; ++lines) {
        QList<QLabel*> tried;
        while (least().width() > room.width()) {
            QLabel* widest = nullptr;
            for (int i = 0; i < grid->count(); ++i) {
                auto* l = qobject_cast<QLabel*>(grid->itemAt(i)->widget());
                if (l && l->buddy() && l->wordWrap() == (lines > 2) && !tried.contains(l) && taken(l) > letters &&
                    (!widest || taken(l) > taken(widest)))
                    widest = l;
            }
            if (!widest) break;
            tried << widest;
            const QSize before = least();
            wrapInto(widest, lines);
            // A caption that would make the window taller than the room stays as it was.
            if (const QSize after = least(); after.height() > before.height() && after.height() > room.height()) {
                if (lines > 2) {
                    wrapInto(widest, lines - 1);
                } else {
                    widest->setWordWrap(false);
                    widest->setMinimumSize(0, 0);
                    widest->setMaximumWidth(QWIDGETSIZE_MAX);
                }
            }
            if (widest->wordWrap() && !wrapped.contains(widest)) wrapped << widest;
        }
    }
    // A caption whose lines leave the window no narrower (something else is wider: a row of
    // buttons that breaks later, a caption as wide beside it still wrapping) takes one line again,
    // or two instead of three, where the window stays as narrow as it came.
    const int narrowest = qMax(room.width(), least().width());
    for (int i = int(wrapped.size()) - 1; i >= 0; --i) {
        QLabel* l = wrapped.at(i);
        const int lines = l->heightForWidth(l->minimumWidth()) > wrappedHeight(l, 2) ? 3 : 2;
        l->setWordWrap(false);
        l->setMinimumSize(0, 0);
        l->setMaximumWidth(QWIDGETSIZE_MAX);
        if (least().width() <= narrowest) continue;
        if (lines > 2) {
            wrapInto(l, 2);
            if (least().width() <= narrowest) continue;
        }
        wrapInto(l, lines);
    }
    least();
}

QLineEdit* addKeyLinkControl(QWidget* parent, QGridLayout* grid, int row, const KeyField& k, QObject* filter) {
    auto* l = new QLabel(k.label, parent);
    l->setObjectName(QStringLiteral("lbl") + k.name.mid(3));
    QLineEdit* e = nullptr;
    if (k.date || !k.mask.isEmpty()) {
        auto* m = new MaskedEdit(k.date ? QStringLiteral("##/##/####") : k.mask, parent);
        m->setPromptChar(QLatin1Char(' '));
        e = m;
    } else {
        e = new QLineEdit(parent);
        e->setMaxLength(k.width);
    }
    e->setObjectName(k.name);
    e->setProperty("campo", k.name);
    // A date or a mask shows what its mask holds; a plain link up to the browse's far end.
    const bool plano = !k.date && k.mask.isEmpty();
    const QString fim = !plano ? QString() : k.wrapHigh.isEmpty() ? QString(k.width, QLatin1Char('Z')) : k.wrapHigh;
    e->setMinimumWidth(keyBoxWidth(e, k.width, fim));
    e->installEventFilter(filter);
    l->setBuddy(e);
    grid->addWidget(l, row, 0);
    grid->addWidget(e, row, 1, Qt::AlignLeft);
    return e;
}

namespace {
// A list shown only: it keeps its place in the Tab chain, but neither typing, the arrows, the
// wheel nor the mouse change its choice (the window sets it).
class LockedList : public QObject {
public:
    explicit LockedList(QComboBox* list) : QObject(list) {
        if (list->lineEdit()) list->lineEdit()->setReadOnly(true);
        list->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_F4:
            case Qt::Key_Space:
                return true;
            default:
                break;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

QWidget* newFieldControl(QWidget* parent, const Field& f, QObject* filter, const std::function<void()>& onClick) {
    QWidget* w = nullptr;
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Code:
    case FieldKind::Amount:
    case FieldKind::Quantity:
    case FieldKind::Rate: {
        // Shown only, a value longer than its box wraps instead of being cut.
        auto* e = new WrappingLineEdit(parent);
        // An amount's width limits what is typed; the box holds what that becomes once shown
        // ("11120" as "11.120,00"), or the shown value would be cut and read back as another.
        if (f.width > 0) e->setMaxLength(fields::numeric(f) ? fields::shownWidth(f) : f.width);
        if (fields::numeric(f) || f.number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (f.digitsOnly) SoDigitos(e);
        e->setReadOnly(f.readOnly);
        w = e;
        break;
    }
    case FieldKind::Masked:
    case FieldKind::Date: {
        auto* e = new MaskedEdit(f.kind == FieldKind::Date ? QStringLiteral("##/##/####") : f.mask, parent);
        e->setPromptChar(QLatin1Char(' '));
        e->setReadOnly(f.readOnly);
        w = e;
        break;
    }
    case FieldKind::Combo: {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(f.items);
        c->setCurrentIndex(-1);
        if (f.width > 0 && c->lineEdit()) c->lineEdit()->setMaxLength(f.width);
        if (c->lineEdit()) {
            // Look-ups that answer a field by name find the line edit of the combo.
            c->lineEdit()->setObjectName(f.name);
            c->lineEdit()->setProperty("campo", f.name);
            c->lineEdit()->installEventFilter(filter);
        }
        if (f.validateOnClick) onPickFromList(c, parent, onClick);
        if (f.readOnly && !f.disabled) new LockedList(c);
        w = c;
        break;
    }
    case FieldKind::Check: {
        auto* c = new QCheckBox(f.label, parent);
        if (f.validateOnClick) QObject::connect(c, &QCheckBox::clicked, parent, [onClick](bool) { onClick(); });
        w = c;
        break;
    }
    }
    w->setObjectName(f.name);
    w->setProperty("campo", f.name);
    w->installEventFilter(filter);
    // Shown only: a box or a list stays a stop of the Tab chain, locked; any other control, or
    // a field meant to be passed over, is disabled.
    if (f.disabled || (f.readOnly && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w))) w->setEnabled(false);
    if (f.kind != FieldKind::Check) {
        const int chars = f.kind == FieldKind::Masked ? int(f.mask.size()) : f.kind == FieldKind::Date ? 10 : f.width;
        if (chars > 0) {
            // A combo's own edit is what shows the text; the button beside it comes on top.
            auto* c = qobject_cast<QComboBox*>(w);
            const QWidget* edit = c && c->lineEdit() ? static_cast<QWidget*>(c->lineEdit()) : w;
            int largura = lineEditWidth(edit, qMin(chars, kLongestWholeValue));
            if (c) largura += c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
            w->setMinimumWidth(largura);
        }
    }
    return w;
}

QLabel* placeFieldControl(QWidget* parent, QGridLayout* grid, const Field& f, QWidget* w, int row) {
    const int c = f.col * 2;
    const bool check = f.kind == FieldKind::Check;
    if (!check && !f.label.isEmpty()) {
        auto* l = new QLabel(f.label, parent);
        l->setObjectName(QStringLiteral("lbl") + f.name.mid(3));
        l->setBuddy(w);
        grid->addWidget(l, row, c);
    }
    const int col = check ? c : c + 1;
    if (f.descriptionLabel.isEmpty()) {
        grid->addWidget(w, row, col, 1, check ? f.span * 2 : f.span * 2 - 1);
        return nullptr;
    }
    // The description beside its field, with room of its own from the start.
    QLabel* d = newDescriptionLabel(parent, f.descriptionLabel);
    keepRoomFor(d, f.descriptionSql);
    placeBesideField(grid, row, col, w, d);
    return d;
}

QString controlValue(QWidget* w) {
    if (auto* m = qobject_cast<MaskedEdit*>(w)) return m->typedText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    // A code typed into a list is its item, whatever the case.
    if (auto* c = qobject_cast<QComboBox*>(w)) return listText(c);
    if (auto* k = qobject_cast<QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

namespace {
// An amount as the program shows it ("0,00", "1.234,56", "-12,5000").
bool shownAsAmount(const QString& value) {
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2,}$"));
    return amount.match(value.trimmed()).hasMatch();
}
}  // namespace

void setControlValue(QWidget* w, const QString& value) {
    // A value shown where the user is not typing shows its start: setText leaves a text wider
    // than its box scrolled to its end.
    const auto fromStart = [](QLineEdit* e) {
        if (e && !e->hasFocus()) e->setCursorPosition(0);
    };
    if (auto* m = qobject_cast<MaskedEdit*>(w)) {
        m->setTypedText(value);
        fromStart(m);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A box shown an amount holds amounts (one its window checks and writes as text too):
        // right-aligned from then on, as the amounts of the frame's own kinds.
        if (shownAsAmount(value)) e->setAlignment(Qt::AlignRight | (e->alignment() & Qt::AlignVertical_Mask));
        e->setText(value);
        fromStart(e);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A stored code shows its item, or itself where no item carries it.
        showCode(c, value);
        // A list's choice is the program's even with the focus on it: its code in sight.
        if (QLineEdit* edit = c->lineEdit()) edit->setCursorPosition(0);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        k->setChecked(value == QLatin1String("S"));
    }
}

void tidyOnLeave(const Field& f, QWidget* control) {
    if (f.calendar || f.kind == FieldKind::Date) {
        const QString d = controlValue(control);
        if (d.size() == 6) setControlValue(control, dataComSeculo(d));
    }
    if (f.freeText)
        if (auto* e = qobject_cast<QLineEdit*>(control)) {
            const QString t = tiraApostrofo(e->text());
            if (t != e->text()) e->setText(t);
        }
    // A field left shows its start: a value wider than its box would stay scrolled to its end.
    auto* e = qobject_cast<QLineEdit*>(control);
    if (auto* c = qobject_cast<QComboBox*>(control)) e = c->lineEdit();
    if (e) e->setCursorPosition(0);
}

bool openFieldLookup(QWidget* parent, QLineEdit* edit, const Field& f) {
    if (!f.lookupSql.isEmpty()) {
        consultaCodigo(parent, edit, f.lookupTitle, f.lookupSql, f.lookupParams);
        return true;
    }
    if ((f.calendar || f.kind == FieldKind::Date) && !f.readOnly) {
        consultaCalendario(edit);
        return true;
    }
    return false;
}

bool reloadOnReturn(QWidget* field, QWidget* clear, QLineEdit* marker, const std::function<void()>& reload) {
    if (field != clear || marker->text().trimmed().isEmpty()) return false;
    if (!LongRun::putOff(field, "retorno", reload)) reload();
    marker->clear();
    return true;
}

void proposeFirstUnit(QLineEdit* unit) {
    if (!unit || !unit->text().trimmed().isEmpty()) return;
    const auto depois = [unit] {
        proposeFirstUnit(unit);
        if (unit->hasFocus()) unit->selectAll();
    };
    if (!LongRun::putOff(unit, "unidade", depois)) unit->setText(PrimeiraUnidade());
}

QString describeCode(QLabel* label, const QString& sql, const QVariantList& params, const QString& missing,
                     bool trimmed) {
    // Asked at a run's pulse, the description is looked up once the run has ended; the code is
    // not taken meanwhile.
    if (LongRun::putOff(label, "descricao", [=] { describeCode(label, sql, params, missing, trimmed); }))
        return kRefusalTold;
    label->clear();
    std::optional<QSqlRecord> row;
    try {
        row = gBancoDados().first(sql, params);
    } catch (const DatabaseError& e) {
        reportFatalError(e);
        return kRefusalTold;
    }
    if (!row) return missing;
    const QString text = row->value(0).toString();
    label->setText(trimmed ? text.trimmed() : text);
    return {};
}

}  // namespace vexqz
