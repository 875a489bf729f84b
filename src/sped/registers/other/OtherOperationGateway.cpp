/*
 * Turns operation and withholding keys, values and batch filters into bound parameters and SQL
 * text, then reads, writes and browses the rows with them. Parameters are matched by position, so
 * the order in params() must follow the key columns of the table descriptions, and the order in
 * values() their data columns. Single-row reads, inserts and replacements go through those shared
 * descriptions, while counting, listing and browsing build their own SELECT. A column added,
 * removed or moved in a description therefore has to change in the matching list too.
 */
#include "sped/registers/other/OtherOperationGateway.h"

#include <QSqlQuery>

#include "common/Session.h"
#include "common/Regras.h"
#include "sped/registers/documents/DocumentColumns.h"
#include "sped/registers/documents/SqlComposto.h"

namespace vexqz {

namespace {

// Follows the order of OtherOperationKey::params(). DATAOPER has to stay last: processes() drops
// the last column to search without a date, and the process table appends its number after it.
QVector<Column> chaveOperacao() {
    return {{.name = "CODIGOEMP", .width = 2},        {.name = "CODIGOUNIDADE", .width = 8},
            {.name = "INDOPER", .width = 1},          {.name = "CODPARTICIPANTE", .width = 14},
            {.name = "MERCADORIA", .width = 20},      {.name = "DATAOPER", .width = 8}};
}

// Gives one placeholder per column, so the caller binds its values in the order of cols. Two
// columns give "CODIGOEMP = ? AND CODIGOUNIDADE = ?".
QString condicao(const QVector<Column>& cols) {
    QStringList parts;
    for (const Column& c : cols) parts << c.name + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// Reads the company's row after (or before) the given key values in the order of colunas,
// wrapping to the first (or last) when there is none.
std::optional<QSqlRecord> navega(const Database& db, const QString& tabela, const QString& colunas, QVariantList p,
                                 bool forward) {
    // The company leaves the list because it is matched by equality. The values left in p must
    // line up one to one with colunas, so p has to start with the company.
    const QVariant empresa = p.takeFirst();
    const QString base = QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ?").arg(tabela);
    const QString tail = QStringLiteral(" ORDER BY ") + docs::orderBy(colunas, forward) + QStringLiteral(" LIMIT 1");
    // The row comparison goes column by column from the left, a later column deciding when the
    // earlier ones are equal, which is the order the tail sorts by. Being strict, it skips the row
    // under the starting key, and that key need not exist in the table.
    auto r = db.first(base + QStringLiteral(" AND (") + colunas +
                          (forward ? QStringLiteral(") > (") : QStringLiteral(") < (")) +
                          docs::placeholders(int(p.size())) + QStringLiteral(")") + tail,
                      QVariantList{empresa} + p);
    // Without the bound the same sort yields the first row going forward and the last going
    // backward. A company with a single row gets that row again, and one with no rows gets
    // nothing.
    if (!r) r = db.first(base + tail, {empresa});
    return r;
}

// The key columns without the company, in the order of params(). The same text serves as the left
// side of the comparison and as the sort, so both change together.
const QString kColunasOperacao = QStringLiteral("CODIGOUNIDADE, INDOPER, CODPARTICIPANTE, MERCADORIA, DATAOPER");
const QString kColunasRetencao =
    QStringLiteral("CODIGOUNIDADE, INDNATRETENCAO, CNPJPARTICIPANTE, CODIGORETENCAO, DATARETENCAO");

}  // namespace

// Widths repeat those of chaveOperacao(), so a key typed short is searched in the form in which it
// is written.
QVariantList OtherOperationKey::params() const {
    return {padTexto(empresa, 2),       padTexto(unidade, 8),     padTexto(indOper, 1),
            padTexto(participante, 14), padTexto(mercadoria, 20), padTexto(dataOper, 8)};
}

// The texts are taken as the row holds them, without trimming, so under == a key read here can
// differ from the same key typed without its padding.
OtherOperationKey OtherOperationKey::from(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    return {t("CODIGOEMP"), t("CODIGOUNIDADE"), t("INDOPER"), t("CODPARTICIPANTE"), t("MERCADORIA"), t("DATAOPER")};
}

// Follows the column order of operacoes(). Amounts take 2 decimals, while bases and rates take
// decimaisBaseTaxa. A blank bcCred skips the padding that the other texts get, in line with
// Pad::None on BCCRED.
QVariantList OtherOperation::values() const {
    const int d = decimaisBaseTaxa;
    return {valorOper.toPlain(2),      padTexto(stribPis, 2),  baseCalcPis.toPlain(d),    aliqPis.toPlain(d),
            valorPis.toPlain(2),       padTexto(stribCofins, 2), baseCalcCofins.toPlain(d), aliqCofins.toPlain(d),
            valorCofins.toPlain(2),    bcCred.trimmed().isEmpty() ? bcCred : padTexto(bcCred, 2),
            padTexto(origem, 1),       padTexto(codigoConta, 28), padTexto(centroCusto, 28), padTexto(descOper, 150)};
}

// Appends its values to params in the order of its placeholders, so a caller with placeholders of
// its own before this text must have bound them already.
QString OtherBatchFilter::condition(QVariantList& params) const {
    // Both range ends are padded or cut to exactly 14 characters: "C00001" gets 8 blanks after it,
    // and an empty start becomes 14 blanks. The range compares as text.
    params << empresa << padTexto(unidade, 8) << participanteInicial.leftJustified(14, QLatin1Char(' '), true)
           << participanteFinal.leftJustified(14, QLatin1Char(' '), true);
    QString w = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND CODPARTICIPANTE >= ? AND CODPARTICIPANTE <= ?");
    // The kinds go into the text as literals and bind nothing. Expenses and taxed revenue ticked
    // give INDOPER IN ('0', '1'). With none ticked the list holds one empty text, because standard
    // SQL does not accept an empty IN list.
    QStringList tipos;
    if (despesas) tipos << QStringLiteral("'0'");
    if (receitaSujeita) tipos << QStringLiteral("'1'");
    if (receitaNaoSujeita) tipos << QStringLiteral("'2'");
    // All three kinds: no condition (a kind outside the list is not filtered out either).
    if (tipos.size() < 3) w += QStringLiteral(" AND INDOPER IN (") + (tipos.isEmpty() ? QStringLiteral("''") : tipos.join(QStringLiteral(", "))) + QStringLiteral(")");
    // Bound last, as their placeholders come last. YYYYMMDD texts sort in date order, and both
    // ends of the period are included.
    params << dataInicial << dataFinal;
    return w + QStringLiteral(" AND DATAOPER >= ? AND DATAOPER <= ?");
}

// The nature is filled with zeros from the left and cut to its last two characters: "1" becomes
// "001" and then "01", and an empty one becomes "00". A blank revenue code stays empty instead of
// becoming four blanks.
QVariantList WithholdingKey::params() const {
    const QString codigo = codigoRetencao.trimmed().isEmpty() ? QString() : padTexto(codigoRetencao, 4);
    return {padTexto(empresa, 2), padTexto(unidade, 8), (QStringLiteral("00") + indNatRetencao.trimmed()).right(2),
            padTexto(outras::cnpjCpfChave(cnpjParticipante), 14), codigo, padTexto(dataRetencao, 8)};
}

WithholdingKey WithholdingKey::from(const QSqlRecord& r) {
    auto t = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    return {t("CODIGOEMP"), t("CODIGOUNIDADE"), t("INDNATRETENCAO"), t("CNPJPARTICIPANTE"), t("CODIGORETENCAO"),
            t("DATARETENCAO")};
}

// The nature of the revenue comes before the declarant condition, as in the columns of retencoes()
// and unlike the field order of the struct. The base takes 4 decimals, the withheld amounts 2.
QVariantList Withholding::values() const {
    return {padTexto(indNatReceita, 1), padTexto(indCondDecl, 1), baseCalcRet.toPlain(4),
            valorRetencao.toPlain(2),   valorPisRet.toPlain(2),   valorCofinsRet.toPlain(2)};
}

QString WithholdingBatchFilter::condition(QVariantList& params) const {
    params << empresa << padTexto(unidade, 8) << naturezaInicial << naturezaFinal << condicaoInicial << condicaoFinal;
    QString w = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND INDNATRETENCAO >= ? AND INDNATRETENCAO <= ? "
                               "AND INDCONDDECL >= ? AND INDCONDDECL <= ?");
    const QString ini = participanteInicial.leftJustified(14, QLatin1Char(' '), true);
    const QString fim = participanteFinal.leftJustified(14, QLatin1Char(' '), true);
    // A blank start with an end of 14 "Z" counts as no range, and then rows whose CNPJ belongs to
    // no registered participant are selected too. Once either end is narrowed, a row needs a
    // matching participant. The subquery refers to QZSFisImRet by name, so the statement using
    // this condition must not give that table an alias.
    if (!ini.trimmed().isEmpty() || fim != QLatin1String("ZZZZZZZZZZZZZZ")) {
        // Only the login company's participants name a source.
        w += QStringLiteral(" AND EXISTS (SELECT 1 FROM QZSCadastroPJPF P WHERE P.CODIGOEMP = QZSFisImRet.CODIGOEMP "
                            "AND P.CODPARTICIPANTE >= ? AND P.CODPARTICIPANTE <= ? "
                            "AND P.CNPJCPF = QZSFisImRet.CNPJPARTICIPANTE)");
        // Bound in the same branch that adds their two placeholders, and before the dates, to keep
        // the positions aligned.
        params << ini << fim;
    }
    params << dataInicial << dataFinal;
    return w + QStringLiteral(" AND DATARETENCAO >= ? AND DATARETENCAO <= ?");
}

namespace outras {

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Naming the process table as a detail ties the processes to their operation when it is deleted or
// replaced.
const DocumentTable& operacoes() {
    static const DocumentTable t({.table = QStringLiteral("QZSFisOuDcc"),
                                  .key = chaveOperacao(),
                                  .columns = {{.name = "VALOROPER"},
                                              {.name = "STRIBPIS", .width = 2},
                                              {.name = "BASECALCPIS"},
                                              {.name = "ALIQPIS"},
                                              {.name = "VALORPIS"},
                                              {.name = "STRIBCOFINS", .width = 2},
                                              {.name = "BASECALCCOFINS"},
                                              {.name = "ALIQCOFINS"},
                                              {.name = "VALORCOFINS"},
                                              {.name = "BCCRED", .width = 2, .pad = Pad::None},
                                              {.name = "ORIGEM", .width = 1},
                                              {.name = "CODIGOCONTA", .width = 28},
                                              {.name = "CENTROCUSTO", .width = 28},
                                              {.name = "DESCOPER", .width = 150}},
                                  .details = {QStringLiteral("QZSFisOuDccP")}});
    return t;
}

// The key is the operation's six columns followed by the process number, which is why callers
// append the padded number to key.params().
const DocumentTable& processos() {
    static const DocumentTable t({.table = QStringLiteral("QZSFisOuDccP"),
                                  .key = chaveOperacao() << Column{.name = "NUMEROPROC", .width = 15},
                                  .columns = {{.name = "ORIGEM", .width = 1}},
                                  .details = {}});
    return t;
}

// The zero fill of INDNATRETENCAO and the missing padding of CODIGORETENCAO mirror what
// WithholdingKey::params() does to the same values.
const DocumentTable& retencoes() {
    static const DocumentTable t({.table = QStringLiteral("QZSFisImRet"),
                                  .key = {{.name = "CODIGOEMP", .width = 2},
                                          {.name = "CODIGOUNIDADE", .width = 8},
                                          {.name = "INDNATRETENCAO", .width = 2, .pad = Pad::Zero},
                                          {.name = "CNPJPARTICIPANTE", .width = 14},
                                          {.name = "CODIGORETENCAO", .width = 4, .pad = Pad::None},
                                          {.name = "DATARETENCAO", .width = 8}},
                                  .columns = {{.name = "INDNATRECEITA", .width = 1},
                                              {.name = "INDCONDDECL", .width = 1},
                                              {.name = "BASECALCRET"},
                                              {.name = "VALORRETENCAO"},
                                              {.name = "VALORPISRET"},
                                              {.name = "VALORCOFINSRET"}},
                                  .details = {}});
    return t;
}

// Makes a CPF come out the same whether it is given as 11 digits or read back from the 14-wide
// column with its trailing blanks.
QString cnpjCpfChave(const QString& numero) { return rightTrimmed(numero); }

}  // namespace outras

std::optional<QSqlRecord> OtherOperationGateway::read(const OtherOperationKey& key) const {
    return outras::operacoes().read(m_db, key.params());
}

void OtherOperationGateway::insert(const OtherOperation& op) {
    m_db.transaction([&] { outras::operacoes().insert(m_db, op.key.params(), op.values()); });
}

int OtherOperationGateway::countProcesses(const OtherOperationKey& key) const {
    return m_db
        .scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisOuDccP WHERE ") + condicao(chaveOperacao()),
                key.params())
        .toInt();
}

// Without a date the list can mix processes of several operations, and the same number may then
// appear more than once, as the result carries no date to tell them apart.
QVector<OtherProcess> OtherOperationGateway::processes(const OtherOperationKey& key) const {
    QVector<OtherProcess> out;
    QVector<Column> cols = chaveOperacao();
    QVariantList p = key.params();
    // The column and its value are both last in their lists, so removing one from each keeps
    // placeholders and parameters in step.
    if (key.dataOper.trimmed().isEmpty()) {
        cols.removeLast();
        p.removeLast();
    }
    QSqlQuery q = m_db.select(QStringLiteral("SELECT NUMEROPROC, ORIGEM FROM QZSFisOuDccP WHERE ") + condicao(cols) +
                                  QStringLiteral(" ORDER BY NUMEROPROC"),
                              p);
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// The insert is passed as a callback for the table to run within its own replacement. Processes of
// the old operation are not carried over; a caller that wants to keep them reads them first and
// inserts them again.
void OtherOperationGateway::replace(const OtherOperation& op) {
    const DocumentTable& t = outras::operacoes();
    t.replace(m_db, op.key.params(), [&] { t.insert(m_db, op.key.params(), op.values()); });
}

std::optional<QSqlRecord> OtherOperationGateway::browse(const OtherOperationKey& from, bool forward) const {
    return navega(m_db, QStringLiteral("QZSFisOuDcc"), kColunasOperacao, from.params(), forward);
}

std::optional<QSqlRecord> OtherOperationGateway::readProcess(const OtherOperationKey& key, const QString& numero) const {
    return outras::processos().read(m_db, key.params() << padTexto(numero, 15));
}

void OtherOperationGateway::insertProcess(const OtherOperationKey& key, const OtherProcess& p) {
    m_db.transaction([&] { outras::processos().insert(m_db, key.params() << padTexto(p.numeroProc, 15), {p.origem}); });
}

// The six key columns are fixed by equality, so browsing stays within one operation and the number
// alone decides the order. Past either end it wraps around to the other, and an operation without
// processes gives nothing.
std::optional<QSqlRecord> OtherOperationGateway::browseProcess(const OtherOperationKey& key, const QString& from,
                                                               bool forward) const {
    const QString base = QStringLiteral("SELECT * FROM QZSFisOuDccP WHERE ") + condicao(chaveOperacao());
    const QString tail = forward ? QStringLiteral(" ORDER BY NUMEROPROC ASC") : QStringLiteral(" ORDER BY NUMEROPROC DESC");
    auto r = m_db.first(base + (forward ? QStringLiteral(" AND NUMEROPROC > ?") : QStringLiteral(" AND NUMEROPROC < ?")) +
                            tail,
                        key.params() << padTexto(from, 15));
    if (!r) r = m_db.first(base + tail, key.params());
    return r;
}

std::optional<QSqlRecord> OtherOperationGateway::readWithholding(const WithholdingKey& key) const {
    return outras::retencoes().read(m_db, key.params());
}

void OtherOperationGateway::insertWithholding(const Withholding& w) {
    m_db.transaction([&] { outras::retencoes().insert(m_db, w.key.params(), w.values()); });
}

// Works as replace() does for operations, but this table has no details, so the one row is all
// that changes.
void OtherOperationGateway::replaceWithholding(const Withholding& w) {
    const DocumentTable& t = outras::retencoes();
    t.replace(m_db, w.key.params(), [&] { t.insert(m_db, w.key.params(), w.values()); });
}

std::optional<QSqlRecord> OtherOperationGateway::browseWithholding(const WithholdingKey& from, bool forward) const {
    return navega(m_db, QStringLiteral("QZSFisImRet"), kColunasRetencao, from.params(), forward);
}

}  // namespace vexqz
