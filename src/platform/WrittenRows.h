#pragma once
// What a write touched, as the road that made it knows it: for each table written, either any of
// its rows or a list of alternatives, each a conjunction of constraints on columns (equal to one
// of some values, or within a range). A row watch (RowWatch.h) counts the write when some
// alternative holds for its row; a constraint on a column the watch does not know of never rules
// its row out, nor does a key column no constraint names.
//
//   db.execute(sql, params, [&] { return WrittenRows::row(table, keyColumns, keyValues); });
//
// The description is asked for only while a watch is alive: a road pays nothing for it otherwise.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <type_traits>

namespace vexqz {

struct WrittenRows {
    struct Constraint {
        QString column;        // upper case, no table before it
        bool range = false;
        QVariantList oneOf{};  // not a range: equal to one of these
        QVariant from{}, to{}; // a range's ends; null: open on that side
        bool fromIncluded = true, toIncluded = true;

        static Constraint equal(const QString& column, const QVariant& value);
        static Constraint among(const QString& column, const QVariantList& values);
        static Constraint within(const QString& column, const QVariant& from, const QVariant& to,
                                 bool fromIncluded = true, bool toIncluded = true);
    };
    using Alternative = QList<Constraint>;
    // Rows by the same columns, each the values of its columns (a value without its column, where
    // fewer columns are named, is no constraint): an alternative of equalities each, kept as the
    // road gives them so that a long run's rows cost no more than their lists.
    struct Rows {
        QStringList given;    // as the road named them
        QStringList columns{};  // upper case
        QList<QVariantList> values{};
    };
    struct Part {
        QString table;  // upper case, no schema; empty: a table that could not be told (any watched one)
        bool anyRow = false;
        QList<Alternative> alternatives{};
        QList<Rows> rows{};
    };
    QList<Part> parts;

    // Any row of table (empty: of whichever table).
    static WrittenRows anyRowOf(const QString& table);
    // The row of table whose columns hold values (an insert's row, a key).
    static WrittenRows row(const QString& table, const QStringList& columns, const QVariantList& values);
    // The rows under each key, by the same columns.
    static WrittenRows rows(const QString& table, const QStringList& columns, const QList<QVariantList>& values);

    WrittenRows& addAnyRow(const QString& table);
    WrittenRows& addRow(const QString& table, const QStringList& columns, const QVariantList& values);
    WrittenRows& add(const QString& table, const Alternative& alternative);
    WrittenRows& operator+=(const WrittenRows& other);

    // A table's name as compared: upper case, schema and quotes left off.
    static QString tableName(QStringView name);

    // A row asked about: its table (upper case, no schema), how its key columns are found, and
    // how its key's values stand to a written value or range.
    class RowAsked {
    public:
        virtual ~RowAsked() = default;
        virtual const QString& table() const = 0;
        virtual bool keyed() const = 0;  // false: the key is not known, every write of the table counts
        virtual qsizetype keyOf(const QString& column) const = 0;  // -1: not a column of the key
        virtual bool among(qsizetype key, const QVariant& value) const = 0;
        // from, to: a range's ends, null when open on that side.
        virtual bool within(qsizetype key, const QVariant& from, bool fromIncluded, const QVariant& to,
                            bool toIncluded) const = 0;
    };
    // Whether a statement sent as text may have written row, read by its own columns: a bound
    // value counts only for the column it is bound to. A form that cannot be read (a comment
    // first, WITH, INSERT ... SELECT, no WHERE) is any row of the tables it writes, or of every
    // table when none can be told. Nothing (nullopt) for a statement that writes no row: a read,
    // most DDL. The text is read once; a watch asks this of every statement of a long run.
    static std::optional<bool> statementMayHold(const QString& sql, const QVariantList& params, const RowAsked& row);
    // Whether the statement may write rows of table (upper case): false only for a text read to
    // name the tables it writes, table not among them.
    static bool mayWriteTable(const QString& sql, const QString& table);
};

// How a road hands its description over without building it: a reference to a callable, called
// only while a watch is alive. It lives as long as the call it is given to. An empty one (a road
// that tells nothing) leaves the statement to be read by its own columns.
class DescribeWritten {
public:
    DescribeWritten() = default;
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, DescribeWritten>>>
    DescribeWritten(const F& describe)  // NOLINT: a lambda converts where a road takes it
        : m_describe(&describe), m_call([](const void* d) { return (*static_cast<const F*>(d))(); }) {}
    explicit operator bool() const { return m_call != nullptr; }
    WrittenRows operator()() const { return m_call(m_describe); }

private:
    const void* m_describe = nullptr;
    WrittenRows (*m_call)(const void*) = nullptr;
};

}  // namespace vexqz
