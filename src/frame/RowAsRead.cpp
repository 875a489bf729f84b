/*
 * Keeps the record a window read and lets a change or delete through while the stored row still
 * matches it. shown, take and store fill the record together with how it was found, and clear
 * empties all of that at once. change and remove both go through run, which calls check inside a
 * transaction, then the caller's write, and then refreshes or drops the kept row. check relies on
 * isRowRead for the key on screen and on a locked read for the stored values. The Outcome carries
 * the result back, and message turns it into the text for the user.
 */
#include "frame/RowAsRead.h"

#include <QRegularExpression>

namespace vexqz {

namespace {
QString heldRead(Database& db, const RowAsRead::Where& where) {
    return Table::lockedRead(db, where.table, where.condition);
}

// A key value on screen against the value stored: as stored, or as the same number (a
// numeric column named by its text on screen, "000123" for 123).
bool sameKeyValue(const QVariant& screen, const QVariant& stored) {
    // This first comparison is textual, so "1.0" and "1" match only through the numeric try below.
    // Both texts must parse there: "abc" against "ABC" stays different.
    if (Table::same(screen, stored, Table::Compare::Stored)) return true;
    bool okA = false, okB = false;
    const double a = screen.toString().trimmed().toDouble(&okA);
    const double b = stored.toString().trimmed().toDouble(&okB);
    return okA && okB && a == b;
}
}  // namespace

RowAsRead::Where RowAsRead::Where::of(const QString& table, const Table::Key& key) {
    Where w{table, {}, {}};
    w.condition = Table::condition(key, w.params);
    return w;
}

std::optional<QSqlRecord> RowAsRead::Where::read(Database& db) const {
    return db.first(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, condition), params);
}

QStringList RowAsRead::Where::columns() const {
    // Accepts a bare column name only: "A = ? AND B = ?" gives A and B, while "T.A = ?" or "A IS
    // NULL" in any part makes the whole answer empty.
    static const QRegularExpression equality(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\\?\\s*$"));
    QStringList out;
    for (const QString& part : condition.split(QStringLiteral(" AND "), Qt::KeepEmptyParts, Qt::CaseInsensitive)) {
        const auto m = equality.match(part);
        if (!m.hasMatch()) return {};
        out << m.captured(1);
    }
    // isRowRead pairs columns and params by position, so the two counts must agree.
    return out.size() == params.size() ? out : QStringList{};
}

void RowAsRead::shown(const QSqlRecord& row, const Where& where, const QVariantList& key) {
    m_row = row;
    m_where = where;
    m_key = key;
}

void RowAsRead::shown(const QSqlRecord& row) { shown(row, Where{}); }

std::optional<QSqlRecord> RowAsRead::take(Database& db, const Where& where, const QVariantList& key) {
    // The read ends before a member is assigned, so where and key may be this object's own m_where
    // and m_key, as when run calls store. A write that moved the row out from under where finds
    // nothing here and leaves the object cleared.
    if (auto r = where.read(db)) shown(*r, where, key);
    else clear();
    return m_row;
}

void RowAsRead::store(Database& db, const Where& where, const QVariantList& key) { take(db, where, key); }

void RowAsRead::clear() {
    m_row.reset();
    m_where = {};
    m_key.clear();
}

bool RowAsRead::isRowRead(const Where& onScreen, const QVariantList& key) const {
    if (!m_row) return false;
    if (!m_key.isEmpty() || !key.isEmpty()) {
        // A key kept on one side only also ends here, since its size differs from zero.
        if (key.size() != m_key.size()) return false;
        for (int i = 0; i < key.size(); ++i)
            if (!Table::same(key.at(i), m_key.at(i), Table::Compare::Stored)) return false;
        return true;
    }
    if (!m_where.isNull() && onScreen.table.compare(m_where.table, Qt::CaseInsensitive) != 0) return false;
    const QStringList columns = onScreen.columns();
    for (int i = 0; i < columns.size(); ++i) {
        // Without a kept key the row itself is the witness: each key column on screen is looked up
        // in it by name, and a column the record lacks is passed over.
        const int at = m_row->indexOf(columns.at(i));
        if (at >= 0 && !sameKeyValue(onScreen.params.at(i), m_row->value(at))) return false;
    }
    return true;
}

RowAsRead::Outcome RowAsRead::check(Database& db, const Where& onScreen, const QVariantList& key,
                                    const QStringList& columns, Table::Compare compare) const {
    if (!m_row) return Outcome::NotRead;
    if (!isRowRead(onScreen, key)) return Outcome::OtherKey;
    // The condition the row was found by wins over the one on screen; isRowRead has already tied
    // the two together.
    const Where& where = m_where.isNull() ? onScreen : m_where;
    const auto now = db.first(heldRead(db, where), where.params);
    if (!now) return Outcome::Missing;
    if (columns.isEmpty()) return Table::sameRow(*m_row, *now, compare) ? Outcome::Written : Outcome::Stale;
    for (const QString& c : columns)
        if (!Table::same(m_row->value(c), now->value(c), compare)) return Outcome::Stale;
    return Outcome::Written;
}

RowAsRead::Outcome RowAsRead::absent(Database& db, const Where& where) {
    // Written here means the place is free and the insert may go on.
    return db.first(heldRead(db, where), where.params) ? Outcome::Present : Outcome::Written;
}

RowAsRead::Outcome RowAsRead::run(Database& db, const Where& onScreen, const QVariantList& key,
                                  const std::function<int()>& write, const QStringList& columns,
                                  Table::Compare compare, bool removing) {
    // Thrown when the write touched no row, so that what it did besides is rolled back.
    struct NothingWritten {};
    Outcome result = Outcome::Written;
    // The row as stored is read inside the write's transaction; a failure after it (the
    // commit, say) puts back the row as it was read.
    const RowAsRead before = *this;
    try {
        db.transaction([&] {
            result = check(db, onScreen, key, columns, compare);
            // Leaves the transaction before the write, with the refusal kept in result.
            if (result != Outcome::Written) return;
            if (write() == 0) throw NothingWritten{};
            // Still inside the transaction, so the row read back includes what write just did.
            if (!removing) store(db, m_where.isNull() ? onScreen : m_where, m_key);
        });
    } catch (const NothingWritten&) {
        result = Outcome::Missing;
    } catch (...) {
        *this = before;
        throw;
    }
    // Dropped only after the transaction has ended well, so a delete that failed leaves the row as
    // read in place.
    if (result == Outcome::Written && removing) clear();
    return result;
}

RowAsRead::Outcome RowAsRead::change(Database& db, const Where& onScreen, const std::function<int()>& write,
                                     const QVariantList& key, const QStringList& columns, Table::Compare compare) {
    return run(db, onScreen, key, write, columns, compare, false);
}

RowAsRead::Outcome RowAsRead::remove(Database& db, const Where& onScreen, const std::function<int()>& write,
                                     const QVariantList& key) {
    return run(db, onScreen, key, write, {}, Table::Compare::Stored, true);
}

QString RowAsRead::message(Outcome outcome, const QString& notFound, const QString& otherKey) {
    switch (outcome) {
    case Outcome::Written:
        return {};
    case Outcome::NotRead:
    case Outcome::OtherKey:
        return otherKey;
    case Outcome::Missing:
        return notFound;
    case Outcome::Stale:
        return kMsgRegistroAlterado;
    case Outcome::Present:
        return kMsgRegistroJaCadastrado;
    }
    return {};
}

}  // namespace vexqz
