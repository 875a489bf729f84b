/*
 * Reads, writes and browses fixed-asset credit operations and the processes attached to them, two
 * tables sharing a 13-column key. Every access turns an AssetOperationKey into bound values
 * through params(), whose order must match colunasChave(), from which both table configurations
 * and the key condition are built. Single-row reads, inserts and process removal go through the
 * shared DocumentTable objects; replacing, counting, listing and browsing use SQL composed here.
 * An import can call keysWithProcesses() once for its date range and test each key's text() to
 * tell replace() whether old processes must go.
 */
#include "sped/registers/assets/AssetOperationGateway.h"

#include <QSqlQuery>

#include "common/Session.h"
#include "platform/StatementReuse.h"
#include "sped/registers/documents/DocumentColumns.h"
#include "sped/registers/documents/SqlComposto.h"

namespace vexqz {

namespace {

// The one list both tables and condicaoChave() take the key from. Its order is the bind order of
// AssetOperationKey::params(), and kOrdem repeats it without the company, so a column added or
// moved here must change in those two places and in from() as well.
QVector<Column> colunasChave() {
    return {{.name = "CODIGOEMP", .width = 2},      {.name = "CODIGOUNIDADE", .width = 8},
            {.name = "BCCRED", .width = 2},         {.name = "INDENTBEM", .width = 2, .pad = Pad::Zero},
            {.name = "INDUTIL", .width = 1},        {.name = "ORIGEM", .width = 1},
            {.name = "DATAOPER", .width = 8},       {.name = "INDPARCAAPROP", .width = 1},
            {.name = "PERIODICIDADE", .pad = Pad::None}, {.name = "STRIBPIS", .width = 2},
            {.name = "ALIQPIS", .pad = Pad::None},  {.name = "STRIBCOFINS", .width = 2},
            {.name = "ALIQCOFINS", .pad = Pad::None}};
}

// The key columns after the company, in browse order.
const char* const kOrdem = "CODIGOUNIDADE, BCCRED, INDENTBEM, INDUTIL, ORIGEM, DATAOPER, INDPARCAAPROP, "
                           "PERIODICIDADE, STRIBPIS, ALIQPIS, STRIBCOFINS, ALIQCOFINS";

}  // namespace

// Values are bound by position, one per entry of colunasChave(). The identification is cut to its
// last two characters after zero filling: "5" becomes "005" and then "05", a blank becomes "00",
// and "123" becomes "23".
QVariantList AssetOperationKey::params() const {
    return {padTexto(empresa, 2),
            padTexto(unidade, 8),
            padTexto(bcCred, 2),
            (QStringLiteral("00") + indentBem.trimmed()).right(2),
            padTexto(indUtil, 1),
            padTexto(origem, 1),
            padTexto(dataOper, 8),
            padTexto(indParcAAprop, 1),
            periodicidade,
            padTexto(stribPis, 2),
            aliqPis.toPlain(4),
            padTexto(stribCofins, 2),
            aliqCofins.toPlain(4)};
}

// The separator 0x1f keeps neighbouring fields from running together. Because the text is built
// from the padded params(), a key typed without padding and the same key read from a row give one
// text, while operator== compares the fields as they stand.
QString AssetOperationKey::text() const {
    QStringList parts;
    for (const QVariant& v : params()) parts << v.toString();
    return parts.join(QChar(0x1f));
}

// The record must carry all 13 key columns under their names, since a column absent from it yields
// an empty or zero field without an error. Further columns are ignored, and texts are taken as
// stored because params() pads them again.
AssetOperationKey AssetOperationKey::from(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    AssetOperationKey k;
    k.empresa = t("CODIGOEMP");
    k.unidade = t("CODIGOUNIDADE");
    k.bcCred = t("BCCRED");
    k.indentBem = t("INDENTBEM");
    k.indUtil = t("INDUTIL");
    k.origem = t("ORIGEM");
    k.dataOper = t("DATAOPER");
    k.indParcAAprop = t("INDPARCAAPROP");
    k.periodicidade = r.value(QStringLiteral("PERIODICIDADE")).toInt();
    k.stribPis = t("STRIBPIS");
    k.aliqPis = Valor::fromVariant(r.value(QStringLiteral("ALIQPIS")));
    k.stribCofins = t("STRIBCOFINS");
    k.aliqCofins = Valor::fromVariant(r.value(QStringLiteral("ALIQCOFINS")));
    return k;
}

// The order is that of the non-key columns in operacoes(); replace() pairs the two lists by index,
// so moving a value in only one of them would write it into the wrong column.
QVariantList AssetOperation::values() const {
    return {valorOper.toPlain(2),      valorOperDed.toPlain(2),   baseCalcPis.toPlain(2),
            valorPis.toPlain(2),       baseCalcCofins.toPlain(2), valorCofins.toPlain(2),
            padTexto(codigoConta, 28), padTexto(centroCusto, 28), padTexto(descBem, 150),
            mesAdquisicao,             baseCalcCredAq.toPlain(2)};
}

// Appends ten values in the order of the question marks, so anything bound earlier in the
// statement must already be in params. Both ends of each range are included, and dates compare
// correctly as text because YYYYMMDD sorts chronologically.
QString AssetBatchFilter::condition(QVariantList& params) const {
    params << empresa << padTexto(unidade, 8) << bcCredInicial << bcCredFinal << indentBemInicial << indentBemFinal
           << indUtilInicial << indUtilFinal << dataInicial << dataFinal;
    return QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND BCCRED >= ? AND BCCRED <= ? AND INDENTBEM >= ? "
                          "AND INDENTBEM <= ? AND INDUTIL >= ? AND INDUTIL <= ? AND DATAOPER >= ? AND DATAOPER <= ?");
}

namespace ativos {

// Built on the first call and shared from then on. Naming the process table as a detail ties those
// rows to the operation by the common key columns.
const DocumentTable& operacoes() {
    static const DocumentTable t({.table = QStringLiteral("QZSFisOuAtd"),
                                  .key = colunasChave(),
                                  .columns = {{.name = "VALOROPER"},
                                              {.name = "VALOROPERDED"},
                                              {.name = "BASECALCPIS"},
                                              {.name = "VALORPIS"},
                                              {.name = "BASECALCCOFINS"},
                                              {.name = "VALORCOFINS"},
                                              {.name = "CODIGOCONTA", .width = 28},
                                              {.name = "CENTROCUSTO", .width = 28},
                                              {.name = "DESCBEM", .width = 150},
                                              {.name = "MESADQUISICAO", .width = 6},
                                              {.name = "BASECALCCREDAQ"}},
                                  .details = {QStringLiteral("QZSFisOuAtdP")}});
    return t;
}

// The process number comes after the 13 operation columns, which is why the process methods append
// it last to key.params().
const DocumentTable& processos() {
    static const DocumentTable t({.table = QStringLiteral("QZSFisOuAtdP"),
                                  .key = colunasChave() << Column{.name = "NUMEROPROC", .width = 15},
                                  .columns = {{.name = "ORIGEMP", .width = 1}},
                                  .details = {}});
    return t;
}

// With alias "A" the text starts "A.CODIGOEMP = ? AND A.CODIGOUNIDADE = ?"; without one the names
// stand bare. The caller binds the 13 values of params() in the same order.
QString condicaoChave(const QString& alias) {
    QStringList parts;
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    for (const Column& c : colunasChave()) parts << prefix + c.name + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

}  // namespace ativos

std::optional<QSqlRecord> AssetOperationGateway::read(const AssetOperationKey& key) const {
    return ativos::operacoes().read(m_db, key.params());
}

void AssetOperationGateway::insert(const AssetOperation& op) {
    m_db.transaction([&] { ativos::operacoes().insert(m_db, op.key.params(), op.values()); });
}

// An operation without processes gives 0, since count(*) returns a row even when nothing matches.
int AssetOperationGateway::countProcesses(const AssetOperationKey& key) const {
    return m_db
        .scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisOuAtdP WHERE ") + ativos::condicaoChave(),
                key.params())
        .toInt();
}

QVector<AssetProcess> AssetOperationGateway::processes(const AssetOperationKey& key) const {
    QVector<AssetProcess> out;
    QSqlQuery q = m_db.select(QStringLiteral("SELECT NUMEROPROC, ORIGEMP FROM QZSFisOuAtdP WHERE ") +
                                  ativos::condicaoChave() + QStringLiteral(" ORDER BY NUMEROPROC"),
                              key.params());
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Only the operation row is written; op carries no processes, so the caller inserts the new ones
// afterwards. Passing comProcessos as false skips the delete, and any processes stored under the
// key would then stay attached to the new values.
void AssetOperationGateway::replace(const AssetOperation& op, bool comProcessos) {
    const DocumentTable& t = ativos::operacoes();
    // The whole row is written over the stored one in one statement: a run writes the same few
    // keys again and again, and a delete and an insert cost the server about twice as much.
    static const QString escreve = [&t] {
        // Composed once, as the table's configuration does not change. Each non-key column gets an
        // assignment such as "VALOROPER = excluded.VALOROPER", where excluded is the row offered
        // for insertion. ON CONFLICT needs a unique index or primary key over exactly the 13 key
        // columns.
        QStringList chave, novos;
        for (const DocumentTable::Column& c : t.config().key) chave << c.name;
        for (const DocumentTable::Column& c : t.config().columns) novos << c.name + QStringLiteral(" = excluded.") + c.name;
        const QStringList colunas = t.columnNames();
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO UPDATE SET %5")
            .arg(t.config().table, colunas.join(QStringLiteral(", ")),
                 docs::placeholders(int(colunas.size())),
                 chave.join(QStringLiteral(", ")), novos.join(QStringLiteral(", ")));
    }();
    // The delete and the write bind this same list, so the processes removed belong to the very
    // row being written.
    const QVariantList chave = t.keyParams(op.key.params());
    QVariantList linha = chave;
    const QVariantList valores = op.values();
    // Key values come first, then the others in configuration order, and columnNames() has to list
    // the columns that way for the placeholders to line up.
    for (int i = 0; i < t.config().columns.size(); ++i)
        linha << DocumentTable::normalize(t.config().columns[i], valores.value(i));
    m_db.transaction([&] {
        if (comProcessos)
            executeWithoutCount(m_db, QStringLiteral("DELETE FROM QZSFisOuAtdP WHERE ") + ativos::condicaoChave(), chave);
        executeWithoutCount(m_db, escreve, linha);
    });
}

// An operation with three processes has three rows in the process table, and DISTINCT brings them
// back as one key. All 13 columns are selected because from() needs them to rebuild the key, whose
// text() is what callers look up.
QSet<QString> AssetOperationGateway::keysWithProcesses(const QString& empresa, const QString& unidade,
                                                        const QString& de, const QString& ate) const {
    QSet<QString> chaves;
    QStringList colunas;
    for (const DocumentTable::Column& c : ativos::operacoes().config().key) colunas << c.name;
    forEachRow(m_db,
               QStringLiteral("SELECT DISTINCT %1 FROM QZSFisOuAtdP WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                              "AND DATAOPER >= ? AND DATAOPER <= ?")
                   .arg(colunas.join(QStringLiteral(", "))),
               {padTexto(empresa, 2), padTexto(unidade, 8), de, ate},
               [&](const QSqlQuery& q) { chaves.insert(AssetOperationKey::from(q.record()).text()); });
    return chaves;
}

std::optional<QSqlRecord> AssetOperationGateway::browse(const AssetOperationKey& from, bool forward) const {
    // Row-value comparison over the columns' own types, so rates and periodicities of
    // different lengths keep their numeric order and no row is passed over.
    QVariantList p = from.params();
    // The company is fixed by its own condition, leaving 12 values for the 12 columns of kOrdem.
    const QVariant empresa = p.takeFirst();
    QStringList marks;
    for (int i = 0; i < p.size(); ++i) marks << QStringLiteral("?");
    const QString base = QStringLiteral("SELECT * FROM QZSFisOuAtd WHERE CODIGOEMP = ?");
    const QString tail =
        QStringLiteral(" ORDER BY ") + docs::orderBy(QString::fromLatin1(kOrdem), forward) + QStringLiteral(" LIMIT 1");
    // The comparison is strict, so the starting row is not returned here, and that key need not
    // exist in the table. Order and comparison must turn together: going back, the nearest smaller
    // key is first only in descending order.
    auto r = m_db.first(base + QStringLiteral(" AND (") + QLatin1String(kOrdem) +
                            (forward ? QStringLiteral(") > (") : QStringLiteral(") < (")) +
                            marks.join(QStringLiteral(", ")) + QStringLiteral(")") + tail,
                        QVariantList{empresa} + p);
    if (!r) r = m_db.first(base + tail, {empresa});  // wrap around
    return r;
}

std::optional<QSqlRecord> AssetOperationGateway::readProcess(const AssetOperationKey& key, const QString& numero) const {
    return ativos::processos().read(m_db, key.params() << padTexto(numero, 15));
}

void AssetOperationGateway::insertProcess(const AssetOperationKey& key, const AssetProcess& p) {
    m_db.transaction([&] { ativos::processos().insert(m_db, key.params() << padTexto(p.numeroProc, 15), {p.origemP}); });
}

// Passes on the row as the caller read it, so the outcome depends on whether the stored one still
// matches; the returned Change has to be examined before the process is taken as deleted.
DocumentTable::Change AssetOperationGateway::removeProcess(const AssetOperationKey& key, const QString& numero,
                                                           const QSqlRecord& asRead) {
    return ativos::processos().removeIfUnchanged(m_db, key.params() << padTexto(numero, 15), asRead);
}

// Stays within one operation in both queries. From its last process, going forward, the first
// query finds nothing and the second returns the first process; an operation with a single process
// gets that same one back.
std::optional<QSqlRecord> AssetOperationGateway::browseProcess(const AssetOperationKey& key, const QString& from,
                                                               bool forward) const {
    const QString base = QStringLiteral("SELECT * FROM QZSFisOuAtdP WHERE ") + ativos::condicaoChave();
    const QString tail = forward ? QStringLiteral(" ORDER BY NUMEROPROC ASC") : QStringLiteral(" ORDER BY NUMEROPROC DESC");
    auto r = m_db.first(base + (forward ? QStringLiteral(" AND NUMEROPROC > ?") : QStringLiteral(" AND NUMEROPROC < ?")) +
                            tail,
                        key.params() << padTexto(from, 15));
    if (!r) r = m_db.first(base + tail, key.params());  // wrap around
    return r;
}

}  // namespace vexqz
