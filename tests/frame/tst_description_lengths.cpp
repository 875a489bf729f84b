// The longest texts of every column a description label shows are read through its index on their
// lengths, neither a pass over the whole table nor a sort of it: a window opens as fast over a
// large company's registers as over a small one's. VEXQZ_BOTH_BACKENDS
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "frame/DescriptionSources.h"
#include "frame/FieldControls.h"
#include "platform/Database.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_description_lengths {
using namespace vexqz;

class TstDescriptionLengths : public QObject {
    Q_OBJECT
private slots:
    void longestReadByIndex_data();
    void longestReadByIndex();
};

void TstDescriptionLengths::longestReadByIndex_data() {
    QTest::addColumn<QString>("source");
    for (const QString& s : allDescriptionSources()) QTest::newRow(qPrintable(s)) << s;
}

void TstDescriptionLengths::longestReadByIndex() {
    QFETCH(QString, source);
    test::TestDb db;
    VEXQZ_OPEN_TEST_DB(db, false);
    const QString sql = longestTextsSql(source.section(QLatin1Char('.'), 0, 0), source.section(QLatin1Char('.'), 1));
    QStringList plan;
    // Run as it is, not prepared: the server prepares no EXPLAIN.
    QSqlQuery q(gBancoDados().handle());
    if (db.isPostgres()) {
        // The demo's tables are small: without this the planner reads them whole anyway.
        QVERIFY(q.exec(QStringLiteral("SET enable_seqscan = off")));
        QVERIFY2(q.exec(QStringLiteral("EXPLAIN ") + sql), qPrintable(q.lastError().text()));
        while (q.next()) plan << q.value(0).toString().trimmed();
        QVERIFY(q.exec(QStringLiteral("RESET enable_seqscan")));
    } else {
        QVERIFY2(q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), qPrintable(q.lastError().text()));
        while (q.next()) plan << q.value(3).toString();
    }
    const QRegularExpression whole(QStringLiteral("^(->\\s*)?(Seq Scan|Sort|Incremental Sort)\\b|^SCAN \\w+$|TEMP B-TREE"));
    for (const QString& step : std::as_const(plan))
        QVERIFY2(!whole.match(step).hasMatch(), qPrintable(plan.join(QStringLiteral(" / "))));
}

VEXQZ_TEST_MAIN(TstDescriptionLengths)

}  // namespace in_tst_description_lengths
#include "tst_description_lengths.moc"
