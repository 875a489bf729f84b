#pragma once
// The row as read: the one record a window's change or delete is checked against, kept with
// how it was found. Every frame keeps it through this unit, under one life cycle:
//  - set by every read that shows a row (`shown`), by a key taken without showing its row
//    (`take`, Ctrl+K), and by every insert or change that succeeded (`store`: the row as it
//    now stands in the table, so the next change of the same row is not refused);
//  - cleared by "&Limpar", by a look-up that finds no row and by a delete (`clear`);
//  - a change or a delete writes only while the key on screen is the key read and the stored
//    row still holds, column by column, what was read; a row found changed is shown again by
//    the window and kept as read in the same step (`shown`), never one without the other.
// Widget-free: the frames tell the outcome (`message`) and reload their fields.
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "common/ErrorReport.h"
#include "frame/Table.h"

namespace vexqz {

// Shown when the key on screen is not the key of the row the window read (typed over it,
// or an option of the key switched, without the row being read again).
inline const QString kMsgChaveNaoLida = QStringLiteral(
    "A chave informada não é a do registro lido, nada foi gravado. Tecle Enter na chave para ler o registro. "
    "Verifique e corrija");

// Shown back from a sub-window when this station's own writes from it (an import replacing
// the row) changed or removed the row the window had read: what was typed gave way to them.
inline const QString kMsgRegistroRegravado = QStringLiteral(
    "Registro foi regravado pela operação executada a partir desta janela. Os dados foram recarregados.");
inline const QString kMsgRegistroRemovido =
    QStringLiteral("Registro foi excluído pela operação executada a partir desta janela.");

class RowAsRead {
public:
    // A row of a table: the condition over its key with the key's values.
    struct Where {
        QString table{};
        QString condition{};    // "CODIGOEMP = ? AND ..."
        QVariantList params{};
        static Where of(const QString& table, const Table::Key& key);
        bool isNull() const { return table.isEmpty(); }
        // The row under the condition, if any (no lock).
        std::optional<QSqlRecord> read(Database& db) const;
        // The columns of a condition written "A = ? AND B = ?" (empty for any other form).
        QStringList columns() const;
    };

    // How a checked change or delete ended.
    enum class Outcome {
        Written,    // the row was as read and the write touched it
        NotRead,    // the window holds no row as read: a change needs one
        OtherKey,   // the key on screen is not the key read
        Missing,    // no row under the key any more, or the write touched none
        Stale,      // another station changed the row after it was read: nothing written
        Present     // no row read, and another station added one under the key meanwhile
    };

    bool has() const { return m_row.has_value(); }
    const std::optional<QSqlRecord>& row() const { return m_row; }
    // How the row was found (null: the window kept the row alone; the row on screen finds it).
    const Where& where() const { return m_where; }

    // A row read and shown. where: how it was found; key: the key on screen that named it
    // (empty: the row is known by where's key columns).
    void shown(const QSqlRecord& row, const Where& where, const QVariantList& key = {});
    void shown(const QSqlRecord& row);
    // Reads the row under where and keeps it without showing it (none there: cleared).
    std::optional<QSqlRecord> take(Database& db, const Where& where, const QVariantList& key = {});
    // After an insert or a change that succeeded: the row as stored under where becomes the
    // row as read (run it inside the write's transaction, or right after its commit).
    void store(Database& db, const Where& where, const QVariantList& key = {});
    void clear();

    // Whether the row named on screen is the row read: the key on screen against the key
    // read when one was kept, else the values of onScreen's key columns against the row read.
    bool isRowRead(const Where& onScreen, const QVariantList& key = {}) const;

    // Inside the caller's transaction: the row read is read again under its lock (by where it
    // was found, or onScreen) and compared (columns: those compared; empty: the whole row).
    Outcome check(Database& db, const Where& onScreen, const QVariantList& key = {}, const QStringList& columns = {},
                  Table::Compare compare = Table::Compare::Stored) const;
    // Inside the caller's transaction, for a row the window never read (an insert, or a row
    // of a window writing several): none may be under where (Present when one is, locked).
    static Outcome absent(Database& db, const Where& where);
    // check, then write (answering the rows it touched; none is Missing), in one transaction
    // joining the caller's; nothing is written unless Written. A change keeps the row as
    // stored as read, a delete clears it.
    Outcome change(Database& db, const Where& onScreen, const std::function<int()>& write, const QVariantList& key = {},
                   const QStringList& columns = {}, Table::Compare compare = Table::Compare::Stored);
    Outcome remove(Database& db, const Where& onScreen, const std::function<int()>& write,
                   const QVariantList& key = {});

    // What the user is told of an outcome other than Written: Missing -> notFound,
    // NotRead and OtherKey -> otherKey, Stale -> kMsgRegistroAlterado, Present ->
    // kMsgRegistroJaCadastrado.
    static QString message(Outcome outcome, const QString& notFound = kMsgChaveNaoEncontrada,
                           const QString& otherKey = kMsgChaveNaoLida);

private:
    Outcome run(Database& db, const Where& onScreen, const QVariantList& key, const std::function<int()>& write,
                const QStringList& columns, Table::Compare compare, bool removing);

    std::optional<QSqlRecord> m_row;
    Where m_where;
    QVariantList m_key;
};

}  // namespace vexqz
