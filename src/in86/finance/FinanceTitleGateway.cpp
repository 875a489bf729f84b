#include "in86/finance/FinanceTitleGateway.h"

#include <QSqlQuery>

#include "in86/frame/TableColumns.h"
#include "platform/Database.h"
#include "platform/ReplaceInGroups.h"
#include "platform/StatementReuse.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

const DocumentTable& FinanceTitleGateway::titles() {
    static const DocumentTable t({.table = u"QZFinTitulo"_s,
                                  .key = namedColumns({"CODIGOEMP", "CODPARTICIPANTE", "TIPODOCUMENTO",
                                                       "NUMERODOCUMENTO", "DATAOPERACAO", "TIPOOPERACAO"}),
                                  .columns = namedColumns({"CODIGOCONTA", "HISTORICO", "VALOROPERACAO",
                                                           "VALORORIGINAL", "DATAEMISSAO", "DATAVENCIMENTO",
                                                           "NUMEROARQUIVO", "TIPO"}),
                                  .details = {}});
    return t;
}

std::optional<QString> FinanceTitleGateway::registerOf(Database& db, const QVariantList& key) {
    const auto row = titles().read(db, key);
    if (!row) return std::nullopt;
    return row->value(u"TIPO"_s).toString();
}

QSet<int> FinanceTitleGateway::heldByOther(Database& db, const QList<QVariantList>& keys, const QString& letter) {
    QSet<int> held;
    if (keys.isEmpty()) return held;
    const QStringList columns = keyNames(titles());
    const QString one = u"("_s + columns.join(u" = ? AND "_s) + u" = ?)"_s;
    QVariantList params{letter};
    QList<QStringList> texts;
    for (const QVariantList& k : keys) {
        params += k;
        QStringList text;
        for (const QVariant& v : k) text << v.toString();
        texts << text;
    }
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + titles().config().table +
                  u" WHERE (TIPO IS NULL OR TIPO <> ?) AND ("_s + QStringList(keys.size(), one).join(u" OR "_s) + u')';
    if (db.backend() == Backend::PostgreSQL) {
        // On a server the keys go as one array a column, each looked up by the table's key: a
        // server plans each execution, and planning one condition a key of a group grew with the
        // table a run fills (8 ms a group at 160,000 titles, half the run).
        QStringList arrays(columns.size(), u"{"_s), casts, names, equal;
        for (qsizetype i = 0; i < keys.size(); ++i)
            for (qsizetype c = 0; c < columns.size(); ++c) {
                if (i > 0) arrays[c] += u',';
                // The key's values are text: every one has a text form.
                appendArrayElement(arrays[c], QVariant(keys.at(i).value(c).toString()));
            }
        params = {};
        for (qsizetype c = 0; c < columns.size(); ++c) {
            casts << u"CAST(? AS text[])"_s;
            names << u"K%1"_s.arg(c);
            equal << u"T.%1 = K.K%2"_s.arg(columns.at(c)).arg(c);
            params << arrays.at(c) + u'}';
        }
        params << letter;
        // OFFSET 0 keeps the look-up a scan by the key for each one, never a join over the table.
        sql = u"SELECT X.* FROM unnest("_s + casts.join(u", "_s) + u") AS K("_s + names.join(u", "_s) +
              u") CROSS JOIN LATERAL (SELECT "_s + columns.join(u", "_s) + u" FROM "_s + titles().config().table +
              u" T WHERE "_s + equal.join(u" AND "_s) + u" AND (T.TIPO IS NULL OR T.TIPO <> ?) OFFSET 0) X"_s;
    }
    forEachRow(db, sql, params, [&](const QSqlQuery& q) {
        QStringList text;
        for (int c = 0; c < columns.size(); ++c) text << q.value(c).toString();
        // Every key given that names this title (a run may bring one key twice).
        for (int i = 0; i < texts.size(); ++i)
            if (texts.at(i) == text) held.insert(i);
    });
    return held;
}

}  // namespace vexqz::in86
