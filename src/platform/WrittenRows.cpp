#include "platform/WrittenRows.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <QSet>

namespace vexqz {

WrittenRows::Constraint WrittenRows::Constraint::equal(const QString& column, const QVariant& value) {
    return among(column, {value});
}

WrittenRows::Constraint WrittenRows::Constraint::among(const QString& column, const QVariantList& values) {
    Constraint c;
    c.column = column.trimmed().toUpper();
    c.oneOf = values;
    return c;
}

WrittenRows::Constraint WrittenRows::Constraint::within(const QString& column, const QVariant& from, const QVariant& to,
                                                        bool fromIncluded, bool toIncluded) {
    Constraint c;
    c.column = column.trimmed().toUpper();
    c.range = true;
    c.from = from;
    c.to = to;
    c.fromIncluded = fromIncluded;
    c.toIncluded = toIncluded;
    return c;
}

QString WrittenRows::tableName(QStringView name) {
    QStringView t = name.trimmed();
    if (const qsizetype dot = t.lastIndexOf(u'.'); dot >= 0) t = t.mid(dot + 1);
    while (t.startsWith(u'"')) t = t.mid(1);
    while (t.endsWith(u'"')) t.chop(1);
    return t.toString().toUpper();
}

WrittenRows WrittenRows::anyRowOf(const QString& table) { return WrittenRows().addAnyRow(table); }

WrittenRows WrittenRows::row(const QString& table, const QStringList& columns, const QVariantList& values) {
    return WrittenRows().addRow(table, columns, values);
}

WrittenRows WrittenRows::rows(const QString& table, const QStringList& columns, const QList<QVariantList>& values) {
    WrittenRows w;
    for (const QVariantList& v : values) w.addRow(table, columns, v);
    return w;
}

namespace {
WrittenRows::Part& partOf(QList<WrittenRows::Part>& parts, const QString& table) {
    // A plain name, as the roads give it, is found without making its compared form.
    for (WrittenRows::Part& p : parts)
        if (p.table.compare(table, Qt::CaseInsensitive) == 0) return p;
    const QString name = WrittenRows::tableName(table);
    for (WrittenRows::Part& p : parts)
        if (p.table == name) return p;
    parts.append(WrittenRows::Part{name});
    return parts.last();
}
}  // namespace

WrittenRows& WrittenRows::addAnyRow(const QString& table) {
    partOf(parts, table).anyRow = true;
    return *this;
}

WrittenRows& WrittenRows::addRow(const QString& table, const QStringList& columns, const QVariantList& values) {
    Part& part = partOf(parts, table);
    // Rows of a run come by the same list of columns: kept with the block of the last ones.
    if (part.rows.isEmpty() || part.rows.last().given != columns) {
        Rows block{columns};
        for (const QString& c : columns) block.columns << c.trimmed().toUpper();
        part.rows << block;
    }
    part.rows.last().values << values;
    return *this;
}

WrittenRows& WrittenRows::add(const QString& table, const Alternative& alternative) {
    partOf(parts, table).alternatives << alternative;
    return *this;
}

WrittenRows& WrittenRows::operator+=(const WrittenRows& other) {
    for (const Part& p : other.parts) {
        Part& mine = partOf(parts, p.table);
        mine.anyRow = mine.anyRow || p.anyRow;
        mine.alternatives += p.alternatives;
        mine.rows += p.rows;
    }
    return *this;
}

// ---- Statements sent as text, read by their own columns ----

namespace {

struct Token {
    enum Kind { Word, Name, Text, Number, Param, Punct };
    Kind kind;
    QString text;  // a word in upper case, a quoted name or literal without its quotes, a symbol
    int param = -1;
    bool is(const char* word) const { return kind == Word && text == QLatin1String(word); }
    bool isPunct(const char* symbol) const { return kind == Punct && text == QLatin1String(symbol); }
};

// The tokens of a statement, each parenthesis with the index of its partner (-1: none), found
// once so that no reading walks a group's tokens again for every group around it.
struct Span {
    QList<Token> list;
    QList<qsizetype> partner;
    const Token& at(qsizetype i) const { return list.at(i); }
    qsizetype size() const { return list.size(); }
    bool isEmpty() const { return list.isEmpty(); }
    const Token& first() const { return list.first(); }
};

struct Tokens {
    Span list;
    bool commentFirst = false;
};

// The statement's words, names, literals, placeholders and symbols. A '?' counts as a placeholder
// only outside quotes and comments, as the drivers number them.
void matchParentheses(Span& l) {
    l.partner = QList<qsizetype>(l.size(), -1);
    QList<qsizetype> open;
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l.at(i).isPunct("(")) {
            open << i;
        } else if (l.at(i).isPunct(")") && !open.isEmpty()) {
            const qsizetype o = open.takeLast();
            l.partner[o] = i;
            l.partner[i] = o;
        }
    }
}

Tokens tokensOf(const QString& sql) {
    Tokens t;
    int params = 0;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto comment = [&] {
        if (t.list.list.isEmpty()) t.commentFirst = true;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            comment();
            while (i < n && sql.at(i) != u'\n') ++i;
        } else if (c == u'/' && next == u'*') {
            comment();
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            QString s;
            for (++i; i < n; ++i) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        s += c;
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += sql.at(i);
            }
            t.list.list << Token{c == u'\'' ? Token::Text : Token::Name, s};
        } else if (c == u'?') {
            t.list.list << Token{Token::Param, QStringLiteral("?"), params++};
            ++i;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            const qsizetype from = i;
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == u'.')) ++i;
            if (i < n && (sql.at(i) == u'e' || sql.at(i) == u'E')) {
                ++i;
                if (i < n && (sql.at(i) == u'+' || sql.at(i) == u'-')) ++i;
                while (i < n && sql.at(i).isDigit()) ++i;
            }
            t.list.list << Token{Token::Number, sql.mid(from, i - from)};
        } else if (c.isLetter() || c == u'_') {
            const qsizetype from = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'$')) ++i;
            t.list.list << Token{Token::Word, sql.mid(from, i - from).toUpper()};
        } else {
            static const QStringList pairs{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                           QStringLiteral("!="), QStringLiteral("::"), QStringLiteral("||")};
            const QString two = sql.mid(i, 2);
            const bool paired = pairs.contains(two);
            t.list.list << Token{Token::Punct, paired ? two : QString(c)};
            i += paired ? 2 : 1;
        }
    }
    matchParentheses(t.list);
    return t;
}

// A value of the text: a placeholder (by its position among the bound values) or a literal.
struct ValueRef {
    int param = -1;
    QVariant literal{};
};

struct FormConstraint {
    QString column;
    bool range = false;
    QList<ValueRef> oneOf{};
    std::optional<ValueRef> from{}, to{};
    bool fromIncluded = true, toIncluded = true;
};
using FormAlternative = QList<FormConstraint>;

// What a statement's text says it writes, before its values are known.
struct Form {
    bool writes = false;
    bool anyRow = false;      // any row of tables (of every table when none was told)
    QStringList tables{};
    QList<FormAlternative> alternatives{};  // otherwise: the rows of tables.first()
};

// The index of the parenthesis closing the one at open, before end, or -1.
qsizetype closing(const Span& l, qsizetype open, qsizetype end) {
    const qsizetype c = l.partner.at(open);
    return c > open && c < end ? c : -1;
}

// Past the group opened at i, when i opens one: the index of its closing parenthesis (end - 1
// when it is not closed before end); else i.
qsizetype pastGroup(const Span& l, qsizetype i, qsizetype end) {
    if (!l.at(i).isPunct("(")) return i;
    const qsizetype c = closing(l, i, end);
    return c < 0 ? end - 1 : c;
}

// A (possibly schema-qualified) name at i: its last part, and i moved past it.
std::optional<QString> nameAt(const Span& l, qsizetype& i, qsizetype end) {
    if (i >= end || (l.at(i).kind != Token::Word && l.at(i).kind != Token::Name)) return std::nullopt;
    QString name = l.at(i++).text;
    while (i + 1 < end && l.at(i).isPunct(".") && (l.at(i + 1).kind == Token::Word || l.at(i + 1).kind == Token::Name)) {
        name = l.at(i + 1).text;
        i += 2;
    }
    return name.toUpper();
}

// The tables a statement that cannot be read may write: every INSERT INTO, UPDATE, DELETE FROM,
// MERGE INTO and TRUNCATE in it (a data-modifying WITH, a statement after a comment). A write
// verb whose table cannot be told leaves the table unnamed: any watch counts it.
Form anyRowOfWrittenTables(const Span& l) {
    Form f;
    f.anyRow = true;
    bool unnamed = false;
    QSet<QString> named;  // each table once, however often the text names it
    const qsizetype end = l.size();
    for (qsizetype i = 0; i < end; ++i) {
        const Token& w = l.at(i);
        if (w.kind != Token::Word) continue;
        const Token* before = i > 0 ? &l.at(i - 1) : nullptr;
        qsizetype at = i + 1;
        bool verb = false;
        if (w.is("INSERT") || (w.is("REPLACE") && at < end && (l.at(at).is("INTO") || l.at(at).is("OR")))) {
            verb = true;
            if (at < end && l.at(at).is("OR")) at += 2;
            if (at < end && l.at(at).is("INTO")) ++at;
        } else if (w.is("UPDATE")) {
            // FOR UPDATE locks, DO UPDATE SET is an insert's: not verbs of their own.
            if (before && (before->is("FOR") || before->is("DO") || before->is("ON"))) continue;
            verb = true;
            if (at < end && l.at(at).is("OR")) at += 2;
            if (at < end && l.at(at).is("ONLY")) ++at;
        } else if (w.is("DELETE")) {
            if (before && before->is("ON")) continue;  // a foreign key's ON DELETE
            verb = true;
            if (at < end && l.at(at).is("FROM")) ++at;
            if (at < end && l.at(at).is("ONLY")) ++at;
        } else if (w.is("MERGE") || w.is("TRUNCATE")) {
            verb = true;
            if (at < end && (l.at(at).is("INTO") || l.at(at).is("TABLE"))) ++at;
            if (at < end && l.at(at).is("ONLY")) ++at;
        }
        if (!verb) continue;
        f.writes = true;
        const std::optional<QString> table = nameAt(l, at, end);
        if (table && *table != QLatin1String("SET")) {
            if (!named.contains(*table)) f.tables << *table;
            named.insert(*table);
        }
        else unnamed = true;
    }
    if (unnamed) f.tables.clear();
    return f;
}

Form anyRowOf(const QString& table) {
    Form f;
    f.writes = f.anyRow = true;
    f.tables << table;
    return f;
}

// A value written in the text: a placeholder, a literal, a placeholder cast to a type.
std::optional<ValueRef> valueAt(const Span& l, qsizetype b, qsizetype e) {
    const qsizetype n = e - b;
    if (n <= 0) return std::nullopt;
    const Token& t = l.at(b);
    if (n == 1) {
        switch (t.kind) {
        case Token::Param: return ValueRef{t.param};
        case Token::Text: return ValueRef{-1, t.text};
        case Token::Number: {
            bool whole = false;
            const qlonglong v = t.text.toLongLong(&whole);
            return ValueRef{-1, whole ? QVariant(v) : QVariant(t.text.toDouble())};
        }
        default: return t.is("NULL") ? std::optional<ValueRef>(ValueRef{-1, QVariant()}) : std::nullopt;
        }
    }
    if (n == 2 && t.isPunct("-") && l.at(b + 1).kind == Token::Number) {
        std::optional<ValueRef> v = valueAt(l, b + 1, e);
        if (v) v->literal = v->literal.typeId() == QMetaType::LongLong ? QVariant(-v->literal.toLongLong())
                                                                         : QVariant(-v->literal.toDouble());
        return v;
    }
    if (t.kind == Token::Param && n == 3 && l.at(b + 1).isPunct("::")) return ValueRef{t.param};
    if (t.is("CAST") && n >= 6 && l.at(b + 1).isPunct("(") && l.at(b + 2).kind == Token::Param && l.at(b + 3).is("AS") &&
        closing(l, b + 1, e) == e - 1)
        return ValueRef{l.at(b + 2).param};
    return std::nullopt;
}

bool isComparison(const Token& t) {
    return t.isPunct("=") || t.isPunct(">=") || t.isPunct(">") || t.isPunct("<=") || t.isPunct("<");
}

// "COL op v" as a constraint: an equality or one end of a range; valueFirst reads "v op COL".
FormConstraint compared(const QString& column, const QString& op, const ValueRef& v, bool valueFirst) {
    FormConstraint c{column, op != QLatin1String("=")};
    if (!c.range) {
        c.oneOf << v;
        return c;
    }
    const bool included = op.size() == 2;
    if (op.startsWith(u'>') != valueFirst) {  // the column above v
        c.from = v;
        c.fromIncluded = included;
    } else {
        c.to = v;
        c.toIncluded = included;
    }
    return c;
}

// The comma-separated items of the parentheses opened at open (closed at close): their spans.
QList<std::pair<qsizetype, qsizetype>> itemsOf(const Span& l, qsizetype open, qsizetype close) {
    QList<std::pair<qsizetype, qsizetype>> items;
    qsizetype from = open + 1;
    for (qsizetype i = open + 1; i < close; i = pastGroup(l, i, close) + 1) {
        if (l.at(i).isPunct(",")) {
            items.append({from, i});
            from = i + 1;
        }
    }
    if (close > open + 1) items.append({from, close});
    return items;
}

// The condition of an UPDATE or DELETE on table (named alias in it), a plain conjunction: its
// alternatives (several where a conjunct names tuples); nullopt for an OR at its top, which
// leaves any row.
std::optional<QList<FormAlternative>> conditionOf(const Span& l, qsizetype b, qsizetype e, const QString& table,
                                                  const QString& alias, bool joined) {
    // A column of the table: its name alone (unless other tables are joined), or after the
    // table's name or alias.
    auto columnAt = [&](qsizetype i, qsizetype end, qsizetype* after) -> std::optional<QString> {
        if (i >= end || (l.at(i).kind != Token::Word && l.at(i).kind != Token::Name)) return std::nullopt;
        if (joined && !(i + 2 < end && l.at(i + 1).isPunct("."))) return std::nullopt;
        if (i + 2 < end && l.at(i + 1).isPunct(".")) {
            const QString qualifier = l.at(i).text.toUpper();
            if (qualifier != table && qualifier != alias) return std::nullopt;
            ++i;
            ++i;
            if (l.at(i).kind != Token::Word && l.at(i).kind != Token::Name) return std::nullopt;
        }
        if (l.at(i).kind == Token::Word &&
            (l.at(i).is("NOT") || l.at(i).is("EXISTS") || l.at(i).is("SELECT") || l.at(i).is("NULL")))
            return std::nullopt;
        *after = i + 1;
        return l.at(i).text.toUpper();
    };

    // The conjuncts, those of a conjunct in parentheses among them (an OR inside one only leaves
    // it out): groups to read are kept in a list, not in nested calls, so that any depth of
    // parentheses costs no stack and every token is read once.
    QList<std::pair<qsizetype, qsizetype>> conjuncts, groups{{b, e}};
    for (bool top = true; !groups.isEmpty(); top = false) {
        const auto [gb, ge] = groups.takeLast();
        QList<std::pair<qsizetype, qsizetype>> own;
        bool between = false, either = false;
        qsizetype from = gb;
        for (qsizetype i = gb; i < ge && !either; i = pastGroup(l, i, ge) + 1) {
            const Token& t = l.at(i);
            if (t.is("OR")) either = true;
            else if (t.is("BETWEEN")) between = true;
            else if (t.is("AND")) {
                if (between) {
                    between = false;
                    continue;
                }
                own.append({from, i});
                from = i + 1;
            }
        }
        if (either) {
            if (top) return std::nullopt;
            continue;
        }
        own.append({from, ge});
        for (auto [cb, ce] : own) {
            if (ce - cb >= 3 && l.at(ce - 2).is("IS") && l.at(ce - 1).is("TRUE")) ce -= 2;
            if (ce - cb < 3) continue;
            if (l.at(cb).isPunct("(") && closing(l, cb, ce) == ce - 1) groups.append({cb + 1, ce - 1});
            else conjuncts.append({cb, ce});
        }
    }

    FormAlternative common;
    std::optional<QList<FormAlternative>> tuples;
    for (auto [cb, ce] : conjuncts) {
        // (a, b) IN ((?, ?), ...): one alternative a tuple.
        if (l.at(cb).isPunct("(")) {
            const qsizetype close = closing(l, cb, ce);
            if (close < 0 || close + 2 >= ce || !l.at(close + 1).is("IN") || !l.at(close + 2).isPunct("(") ||
                closing(l, close + 2, ce) != ce - 1 || tuples)
                continue;
            QStringList names;
            bool plain = true;
            for (const auto& [ib, ie] : itemsOf(l, cb, close)) {
                qsizetype after = 0;
                const auto c = columnAt(ib, ie, &after);
                if (!c || after != ie) plain = false;
                else names << *c;
            }
            if (!plain) continue;
            QList<FormAlternative> alternatives;
            for (const auto& [tb, te] : itemsOf(l, close + 2, ce - 1)) {
                if (!l.at(tb).isPunct("(") || closing(l, tb, te) != te - 1) {
                    plain = false;
                    break;
                }
                const auto values = itemsOf(l, tb, te - 1);
                if (values.size() != names.size()) {
                    plain = false;
                    break;
                }
                FormAlternative a;
                for (qsizetype k = 0; k < names.size(); ++k)
                    if (const auto v = valueAt(l, values.at(k).first, values.at(k).second))
                        a << FormConstraint{names.at(k), false, {*v}};
                alternatives << a;
            }
            if (plain) tuples = alternatives;
            continue;
        }
        qsizetype at = 0;
        if (const auto column = columnAt(cb, ce, &at)) {
            if (at + 1 >= ce) continue;
            const Token& op = l.at(at);
            if (isComparison(op)) {
                if (const auto v = valueAt(l, at + 1, ce)) common << compared(*column, op.text, *v, false);
            } else if (op.is("IN") && at + 2 < ce && l.at(at + 1).isPunct("(") && closing(l, at + 1, ce) == ce - 1 &&
                       !l.at(at + 2).is("SELECT") && !l.at(at + 2).is("WITH")) {
                FormConstraint c{*column};
                bool plain = true;
                for (const auto& [ib, ie] : itemsOf(l, at + 1, ce - 1)) {
                    const auto v = valueAt(l, ib, ie);
                    if (!v) plain = false;
                    else c.oneOf << *v;
                }
                if (plain && !c.oneOf.isEmpty()) common << c;
            } else if (op.is("BETWEEN")) {
                for (qsizetype k = at + 1; k < ce; ++k)
                    if (l.at(k).is("AND")) {
                        const auto from = valueAt(l, at + 1, k), to = valueAt(l, k + 1, ce);
                        if (from && to) common << FormConstraint{*column, true, {}, from, to};
                        break;
                    }
            }
            continue;
        }
        // ? = COL, ? < COL: the value first.
        for (qsizetype k = cb + 1; k < ce; ++k) {
            if (!isComparison(l.at(k))) continue;
            const auto v = valueAt(l, cb, k);
            qsizetype after = 0;
            const auto column = columnAt(k + 1, ce, &after);
            if (v && column && after == ce) common << compared(*column, l.at(k).text, *v, true);
            break;
        }
    }
    if (!tuples) return QList<FormAlternative>{common};
    QList<FormAlternative> out;
    for (const FormAlternative& t : std::as_const(*tuples)) out << common + t;
    return out;
}

// INSERT [OR ...] INTO t [AS a] (columns) VALUES (...), (...) [ON CONFLICT ...]: each row by column.
Form insertOf(const Span& l, qsizetype e) {
    qsizetype i = 1;
    if (i < e && l.at(i).is("OR")) i += 2;
    if (i >= e || !l.at(i).is("INTO")) return anyRowOfWrittenTables(l);
    ++i;
    const std::optional<QString> table = nameAt(l, i, e);
    if (!table) return anyRowOfWrittenTables(l);
    if (i < e && l.at(i).is("AS")) i += 2;
    if (i >= e || !l.at(i).isPunct("(")) return anyRowOf(*table);
    const qsizetype close = closing(l, i, e);
    if (close < 0) return anyRowOf(*table);
    QStringList columns;
    for (const auto& [b, ce] : itemsOf(l, i, close)) {
        qsizetype at = b;
        const auto c = nameAt(l, at, ce);
        if (!c || at != ce) return anyRowOf(*table);
        columns << *c;
    }
    i = close + 1;
    if (i >= e || !l.at(i).is("VALUES")) return anyRowOf(*table);  // INSERT ... SELECT, DEFAULT VALUES
    ++i;
    Form f;
    f.writes = true;
    f.tables << *table;
    while (i < e && l.at(i).isPunct("(")) {
        const qsizetype rowEnd = closing(l, i, e);
        if (rowEnd < 0) return anyRowOf(*table);
        const auto items = itemsOf(l, i, rowEnd);
        if (items.size() != columns.size()) return anyRowOf(*table);
        FormAlternative a;
        for (qsizetype k = 0; k < items.size(); ++k)
            if (const auto v = valueAt(l, items.at(k).first, items.at(k).second))
                a << FormConstraint{columns.at(k), false, {*v}};
        f.alternatives << a;
        i = rowEnd + 1;
        if (i < e && l.at(i).isPunct(",")) ++i;
        else break;
    }
    if (f.alternatives.isEmpty()) return anyRowOf(*table);
    // ON CONFLICT (target) DO UPDATE changes the stored row that shares the target's values.
    if (i + 1 < e && l.at(i).is("ON") && l.at(i + 1).is("CONFLICT")) {
        QStringList target;
        qsizetype at = i + 2;
        if (at < e && l.at(at).isPunct("(")) {
            const qsizetype c = closing(l, at, e);
            if (c > at)
                for (const auto& [b, ce] : itemsOf(l, at, c)) {
                    qsizetype k = b;
                    if (const auto n = nameAt(l, k, ce); n && k == ce) target << *n;
                }
            at = c < 0 ? e : c + 1;
        }
        while (at < e && !l.at(at).is("DO")) ++at;
        if (at + 1 < e && l.at(at + 1).is("UPDATE")) {
            if (target.isEmpty()) return anyRowOf(*table);
            for (FormAlternative& a : f.alternatives)
                a.removeIf([&](const FormConstraint& c) { return !target.contains(c.column); });
        }
    }
    return f;
}

// UPDATE [OR ...] [ONLY] t [[AS] a] SET ... WHERE cond; DELETE FROM [ONLY] t [[AS] a] WHERE cond.
Form updateOrDeleteOf(const Span& l, qsizetype e, bool update) {
    qsizetype i = 1;
    if (update) {
        if (i < e && l.at(i).is("OR")) i += 2;
    } else {
        if (i >= e || !l.at(i).is("FROM")) return anyRowOfWrittenTables(l);
        ++i;
    }
    if (i < e && l.at(i).is("ONLY")) ++i;
    const std::optional<QString> table = nameAt(l, i, e);
    if (!table) return anyRowOfWrittenTables(l);
    QString alias;
    if (i < e && l.at(i).is("AS")) ++i;
    if (i < e && (l.at(i).kind == Token::Name ||
                  (l.at(i).kind == Token::Word && !l.at(i).is("SET") && !l.at(i).is("WHERE") && !l.at(i).is("USING"))))
        alias = l.at(i++).text.toUpper();
    // The WHERE of the statement itself, where its condition ends, and whether other tables are
    // joined (UPDATE ... FROM, DELETE ... USING): then only a column named with the table is its.
    qsizetype where = -1, end = e;
    bool joined = false;
    int depth = 0;
    for (qsizetype k = i; k < e; ++k) {
        const Token& t = l.at(k);
        if (t.isPunct("(")) ++depth;
        else if (t.isPunct(")")) --depth;
        else if (depth == 0 && where < 0 && (t.is("FROM") || t.is("USING"))) joined = true;
        else if (depth == 0 && where < 0 && t.is("WHERE")) where = k;
        else if (depth == 0 && where >= 0 && (t.is("RETURNING") || t.is("ORDER") || t.is("LIMIT"))) {
            end = k;
            break;
        }
    }
    if (where < 0) return anyRowOf(*table);
    const auto alternatives = conditionOf(l, where + 1, end, *table, alias, joined);
    if (!alternatives) return anyRowOf(*table);
    Form f;
    f.writes = true;
    f.tables << *table;
    f.alternatives = *alternatives;
    return f;
}

Form formOf(const QString& sql) {
    const Tokens tokens = tokensOf(sql);
    const Span& l = tokens.list;
    if (l.isEmpty()) return {};
    // One statement: anything after its end is read as a form that cannot be.
    qsizetype e = l.size();
    for (qsizetype i = 0, depth = 0; i < l.size(); ++i) {
        if (l.at(i).isPunct("(")) ++depth;
        else if (l.at(i).isPunct(")")) --depth;
        else if (depth == 0 && l.at(i).isPunct(";")) {
            e = i;
            break;
        }
    }
    if (tokens.commentFirst || e + 1 < l.size()) return anyRowOfWrittenTables(l);
    const Token& verb = l.first();
    if (verb.is("INSERT") || verb.is("REPLACE")) return insertOf(l, e);
    if (verb.is("UPDATE")) return updateOrDeleteOf(l, e, true);
    if (verb.is("DELETE")) return updateOrDeleteOf(l, e, false);
    // What changes no row: reads, a session's settings, transactions, a new table or index.
    static const QStringList none{
        QStringLiteral("SELECT"),  QStringLiteral("CREATE"),   QStringLiteral("PRAGMA"),   QStringLiteral("SET"),
        QStringLiteral("RESET"),   QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),   QStringLiteral("END"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"), QStringLiteral("ANALYZE"),
        QStringLiteral("VACUUM"),  QStringLiteral("REINDEX"),  QStringLiteral("SHOW"),     QStringLiteral("LOCK"),
        QStringLiteral("VALUES"),  QStringLiteral("GRANT"),    QStringLiteral("REVOKE"),   QStringLiteral("COMMENT"),
        QStringLiteral("DISCARD"), QStringLiteral("DEALLOCATE"), QStringLiteral("LISTEN"), QStringLiteral("NOTIFY")};
    if (verb.kind == Token::Word && none.contains(verb.text)) return {};
    // DROP TABLE t, ALTER TABLE t: every row of t, as it stood, is gone or changed.
    if ((verb.is("DROP") || verb.is("ALTER")) && l.size() > 2) {
        if (!l.at(1).is("TABLE")) return {};
        qsizetype i = 2;
        if (i + 1 < e && l.at(i).is("IF")) i += 2;  // IF EXISTS
        if (i < e && l.at(i).is("ONLY")) ++i;
        const auto table = nameAt(l, i, e);
        return table ? anyRowOf(*table) : anyRowOfWrittenTables(l);
    }
    return anyRowOfWrittenTables(l);
}

// A value of the text: the literal, or the value bound at its place; null when fewer values were
// bound than the text has places (the driver refuses it anyway).
const QVariant* valueOf(const ValueRef& r, const QVariantList& params) {
    if (r.param < 0) return &r.literal;
    return r.param < params.size() ? &params.at(r.param) : nullptr;
}

}  // namespace

namespace {
// A statement's reading, made once per text: a run sends the same few statements for every
// row. The last texts asked for are known by their characters' address, which a text shares
// with its copies (a statement kept for a run is the same text every time), so that most asks
// cost no reading of the text at all.
const Form& formOfText(const QString& sql) {
    using Known = std::shared_ptr<const Form>;
    static QHash<QString, Known> known;
    struct Recent {
        QString text;
        Known form;
    };
    static std::array<Recent, 4> recent;
    static size_t next = 0;
    for (const Recent& r : recent)
        if (r.form && r.text.constData() == sql.constData() && r.text.size() == sql.size()) return *r.form;
    auto it = known.constFind(sql);
    if (it == known.cend()) {
        if (known.size() > 1000) known.clear();
        it = known.insert(sql, std::make_shared<const Form>(formOf(sql)));
    }
    recent[next] = Recent{sql, *it};
    next = (next + 1) % recent.size();
    return **it;
}

}  // namespace

std::optional<bool> WrittenRows::statementMayHold(const QString& sql, const QVariantList& params, const RowAsked& row) {
    const Form& form = formOfText(sql);
    if (!form.writes) return std::nullopt;
    if (form.anyRow) return form.tables.isEmpty() || form.tables.contains(row.table());
    if (form.tables.first() != row.table()) return false;
    if (!row.keyed()) return !form.alternatives.isEmpty();
    // A constraint whose values are not all bound is no constraint, nor is one on a column not of
    // the key.
    auto holds = [&](const FormConstraint& c) {
        const qsizetype key = row.keyOf(c.column);
        if (key < 0) return true;
        if (c.range) {
            static const QVariant open;
            const QVariant* from = c.from ? valueOf(*c.from, params) : &open;
            const QVariant* to = c.to ? valueOf(*c.to, params) : &open;
            return !from || !to || row.within(key, *from, c.fromIncluded, *to, c.toIncluded);
        }
        bool any = false;
        for (const ValueRef& r : c.oneOf) {
            const QVariant* v = valueOf(r, params);
            if (!v) return true;
            any = any || row.among(key, *v);
        }
        return any;
    };
    return std::any_of(form.alternatives.begin(), form.alternatives.end(),
                       [&](const FormAlternative& a) { return std::all_of(a.begin(), a.end(), holds); });
}

bool WrittenRows::mayWriteTable(const QString& sql, const QString& table) {
    const Form& form = formOfText(sql);
    return !form.writes || form.tables.isEmpty() || form.tables.contains(table);
}

}  // namespace vexqz
