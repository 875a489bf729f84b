#include "in86/finance/FinanceTitleGateway.h"

#include <QSqlQuery>

#include "in86/frame/TableColumns.h"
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
    forEachRow(db,
               u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + titles().config().table +
                   u" WHERE (TIPO IS NULL OR TIPO <> ?) AND ("_s + QStringList(keys.size(), one).join(u" OR "_s) + u')',
               params, [&](const QSqlQuery& q) {
                   QStringList text;
                   for (int c = 0; c < columns.size(); ++c) text << q.value(c).toString();
                   // Every key given that names this title (a run may bring one key twice).
                   for (int i = 0; i < texts.size(); ++i)
                       if (texts.at(i) == text) held.insert(i);
               });
    return held;
}

}  // namespace vexqz::in86
