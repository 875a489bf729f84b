/*
 * Reads and writes the CPRB tables through the shared connection, always for the company of the
 * current session. Two key shapes run through it: unit and month for the regime and the
 * consolidation, and the seven-column key for a contribution and its children. Each shape has a
 * condition text and a function giving its parameters in the same order, and the statements are
 * put together from these pairs. Writes run inside a transaction, and deletes take child rows
 * before their parents. The monthly sums link the two shapes, since they add contributions and
 * adjustments into one consolidation.
 */
#include "sped/registers/cprb/CprbGateway.h"

#include <QSqlQuery>

#include "common/Session.h"
#include "frame/document/DocumentTable.h"
#include "platform/Database.h"
#include "sped/registers/cprb/RegrasCprb.h"

namespace vexqz::cprb {

namespace {
// Amounts are bound with 2 decimals unless told otherwise; the rate asks for 4.
QVariant numero(Valor v, int decimais = 2) { return v.toVariant(decimais); }

Valor soma(const QString& tabela, const QString& coluna, const QString& condicao, const QVariantList& params) {
    return DocumentTable::sum(gBancoDados(), tabela, {coluna}, condicao, params);
}

// An invalid or null result becomes 0 through toInt().
int conta(const QString& sql, const QVariantList& params) {
    return gBancoDados().scalar(sql, params).toInt();
}

// The month as a range of YYYYMMDD texts: day "31" bounds every month.
QString primeiroDia(const QString& mes) { return mes + QStringLiteral("01"); }
// For "202402" this gives "20240231", which is no real date but works as a text bound: it sorts
// after "20240229" and before "20240301".
QString ultimoDia(const QString& mes) { return mes + QStringLiteral("31"); }

// Its three placeholders are filled by mensal(). In an UPDATE the condition comes last, so the SET
// values must stand before mensal() in the parameter list.
const QString kMensal = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ?");
// The unit is padded to 8 here, so callers may pass it as typed or as stored.
QVariantList mensal(const QString& unidade, const QString& mes) {
    return {gSessao().gCodigoEmp, padTexto(unidade, 8), mes};
}

// Contribution rows (and their children, which repeat the key) starting in the month.
const QString kIniciaNoMes =
    QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAINICIAL >= ? AND DATAINICIAL <= ?");
// Fills kIniciaNoMes. Only the start date counts: a row from 20240115 to 20240210 belongs to
// 202401 and not to 202402.
QVariantList iniciaNoMes(const QString& unidade, const QString& mes) {
    return {gSessao().gCodigoEmp, padTexto(unidade, 8), primeiroDia(mes), ultimoDia(mes)};
}
}  // namespace

// This order is relied on in three places: condicaoContribuicao(), the first seven columns of the
// contribution INSERT, and vizinhaContribuicao(), which drops the first element as the company.
// The dates go in as they are, so they must already be YYYYMMDD.
QVariantList ChaveContribuicao::params() const {
    return {gSessao().gCodigoEmp,   padTexto(unidade, 8), dataInicial,        dataFinal,
            padTexto(atividade, 8), numero(aliquota, 4),  padTexto(conta, 28)};
}

QString condicaoContribuicao() {
    return QStringLiteral(
        "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAINICIAL = ? AND DATAFINAL = ? AND CODATIVIDADE = ? "
        "AND ALIQUOTA = ? AND CODIGOCONTA = ?");
}

// Ignores the validity dates, so a code that has expired still exists. This lets a caller tell an
// unknown code from one that atividadeVigente finds out of its period.
bool atividadeExiste(const QString& codigo) {
    return gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSAtvContPrev WHERE CodAtividade = ?"), {codigo});
}

// One validity row has to cover the whole period. With a row valid from 2018-01-01 to 2018-12-31,
// a period from 2018-12-15 to 2019-01-14 passes the start test but fails the end test, and the
// answer is nullopt if no other row fits. When several rows fit, the ordering picks the one that
// started earliest.
std::optional<Atividade> atividadeVigente(const QString& codigo, const QDate& inicio, const QDate& fim) {
    QString sql = QStringLiteral("SELECT Descricao, Aliquota FROM QZSAtvContPrev WHERE CodAtividade = ?");
    QVariantList params{codigo};
    // Each condition is added together with its parameter, in the same order, so the placeholders
    // still match when a date is left out.
    if (inicio.isValid()) {
        sql += QStringLiteral(" AND DataInicioVig <= ?");
        params << inicio;
    }
    if (fim.isValid()) {
        sql += QStringLiteral(" AND (DataFimVig IS NULL OR DataFimVig >= ?)");
        params << fim;
    }
    sql += QStringLiteral(" ORDER BY CodAtividade, DataInicioVig");
    const auto r = gBancoDados().first(sql, params);
    if (!r) return std::nullopt;
    return Atividade{r->value(0).toString().trimmed(), Valor::fromVariant(r->value(1))};
}

// ---------------------------------------------------------------- regime

void insereRegime(const Regime& r) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRegACPrev (CODIGOEMP, CODIGOUNIDADE, MESAPURACAO, CODTRIB, VALORRECTOT, "
                           "VALORRECATV, VALORRECATVOUT, OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {gSessao().gCodigoEmp, padTexto(r.unidade, 8), r.mes, r.codTrib, numero(r.receitaTotal),
             numero(r.receitaAtividades), numero(r.receitaOutras), padTexto(r.observacao, 2000)});
    });
}

// The unit and the month appear only in the condition, so this cannot move a regime to another
// key. CODTRIB is set after the three amounts here, while the INSERT has it before them.
int alteraRegime(const Regime& r) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRegACPrev SET VALORRECTOT = ?, VALORRECATV = ?, VALORRECATVOUT = ?, CODTRIB = ?, "
                           "OBSERVACAO = ? WHERE ") + kMensal,
            QVariantList{numero(r.receitaTotal), numero(r.receitaAtividades), numero(r.receitaOutras), r.codTrib,
                         padTexto(r.observacao, 2000)} + mensal(r.unidade, r.mes));
    });
    return n;
}

// Counts what hangs under the regime of the month, not the regime row itself nor the details and
// adjustments. Zero means that the month has neither contributions nor a consolidation.
int contaLancamentosMes(const QString& unidade, const QString& mes) {
    return conta(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisDetCPrev WHERE ") + kIniciaNoMes,
                 iniciaNoMes(unidade, mes)) +
           conta(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSRegCCPrev WHERE ") + kMensal, mensal(unidade, mes));
}

// Each group goes from children to parents, so no step leaves a detail row without its owner. A
// failure that throws midway should leave the month whole, which is why both loops share one
// transaction.
void excluiMes(const QString& unidade, const QString& mes) {
    Database& db = gBancoDados();
    db.transaction([&] {
        for (const char* t : {"QZSFisDetCPrevP", "QZSFisDetCPrevD", "QZSFisDetCPrev"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kIniciaNoMes,
                       iniciaNoMes(unidade, mes));
        // These tables carry the month itself, so they are matched by equality and not by the date
        // range used above.
        for (const char* t : {"QZSRegCCPrevD", "QZSRegCCPrev", "QZSRegACPrev"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kMensal, mensal(unidade, mes));
    });
}

// The empty answer means that there is no regime row, which callers can tell apart from a regime
// with zero revenue.
std::optional<Valor> receitaTotalRegime(const QString& unidade, const QString& mes) {
    const auto r = gBancoDados().first(QStringLiteral("SELECT VALORRECTOT FROM QZSRegACPrev WHERE ") + kMensal,
                                       mensal(unidade, mes));
    if (!r) return std::nullopt;
    return Valor::fromVariant(r->value(0));
}

// ---------------------------------------------------------------- contribution

std::optional<QSqlRecord> leContribuicao(const ChaveContribuicao& k) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSFisDetCPrev WHERE ") + condicaoContribuicao(),
                               k.params());
}

// params() fills the first seven placeholders and the list after it the other six, thirteen in
// all. The base and the contribution value are stored as given; nothing is calculated here.
void insereContribuicao(const Contribuicao& c) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSFisDetCPrev (CODIGOEMP, CODIGOUNIDADE, DATAINICIAL, DATAFINAL, CODATIVIDADE, "
                           "ALIQUOTA, CODIGOCONTA, VALORRECTOT, VALORRECATV, VALORRECEXC, BASECALCREC, VALORCONTPREV, "
                           "OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            c.chave.params() + QVariantList{numero(c.receitaTotal), numero(c.receitaAtividade), numero(c.exclusoes),
                                            numero(c.base), numero(c.valor), padTexto(c.observacao, 2000)});
    });
}

// The seven key columns are not in the SET list, so c.chave must be the key the row is stored
// under. A changed rate, account or date would match no row and give 0.
int alteraContribuicao(const Contribuicao& c) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSFisDetCPrev SET VALORRECTOT = ?, VALORRECATV = ?, VALORRECEXC = ?, "
                           "BASECALCREC = ?, VALORCONTPREV = ?, OBSERVACAO = ? WHERE ") + condicaoContribuicao(),
            QVariantList{numero(c.receitaTotal), numero(c.receitaAtividade), numero(c.exclusoes), numero(c.base),
                         numero(c.valor), padTexto(c.observacao, 2000)} + c.chave.params());
    });
    return n;
}

// Details and processes repeat the whole key of their contribution, which is why one condition and
// one parameter list serve both tables.
int contaFilhosContribuicao(const ChaveContribuicao& k) {
    return conta(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisDetCPrevD WHERE ") + condicaoContribuicao(),
                 k.params()) +
           conta(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSFisDetCPrevP WHERE ") + condicaoContribuicao(),
                 k.params());
}

// The contribution goes last, after the two tables that repeat its key.
void excluiContribuicao(const ChaveContribuicao& k) {
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSFisDetCPrevD", "QZSFisDetCPrevP", "QZSFisDetCPrev"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + condicaoContribuicao(),
                                  k.params());
    });
}

// Works as a step through the key order and does not need k itself to exist: after a deletion the
// same key still finds its neighbour. From the last row of one unit, the next step goes to the
// first row of the following unit. At either end of the company's rows the answer is nullopt.
std::optional<QSqlRecord> vizinhaContribuicao(const ChaveContribuicao& k, bool proxima) {
    const QString op = proxima ? QStringLiteral(">") : QStringLiteral("<");
    const QString dir = proxima ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QVariantList params = k.params();
    // The company is tested by equality, outside the row value, so it leaves the list here and is
    // put back in front for the first placeholder.
    params.removeFirst();
    QStringList ordem;
    // Each column needs its own direction, since DESC applies only to the column it follows. The
    // sequence must equal that of the row value in the query, otherwise the first row returned
    // would not be the nearest one.
    for (const char* c : {"CODIGOUNIDADE", "DATAINICIAL", "DATAFINAL", "CODATIVIDADE", "ALIQUOTA", "CODIGOCONTA"})
        ordem << QLatin1String(c) + dir;
    return gBancoDados().first(
        QStringLiteral("SELECT * FROM QZSFisDetCPrev WHERE CODIGOEMP = ? AND (CODIGOUNIDADE, DATAINICIAL, DATAFINAL, "
                       "CODATIVIDADE, ALIQUOTA, CODIGOCONTA) %1 (?, ?, ?, ?, CAST(? AS NUMERIC(7,4)), ?) ORDER BY %2")
            .arg(op, ordem.join(QStringLiteral(", "))),
        QVariantList{gSessao().gCodigoEmp} + params);
}

// ---------------------------------------------------------------- consolidation

std::optional<QSqlRecord> leConsolidacao(const QString& unidade, const QString& mes) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRegCCPrev WHERE ") + kMensal, mensal(unidade, mes));
}

// mensal() supplies the three key columns, and the reductions come before the additions.
void insereConsolidacao(const Consolidacao& c) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRegCCPrev (CODIGOEMP, CODIGOUNIDADE, MESAPURACAO, CODRECEITA, VALORAPUCPREV, "
                           "VALORAJUREDUC, VALORAJUACRES, VALORTOTCPREV) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            mensal(c.unidade, c.mes) + QVariantList{c.codReceita, numero(c.apurado), numero(c.reducoes),
                                                    numero(c.acrescimos), numero(c.total)});
    });
}

// The additions come before the reductions here, the reverse of the INSERT. Both are amounts, so a
// swapped pair would be stored without an error. This also overwrites the revenue code, unlike
// inicializaValores.
int alteraConsolidacao(const Consolidacao& c) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRegCCPrev SET VALORAPUCPREV = ?, VALORAJUACRES = ?, VALORAJUREDUC = ?, "
                           "VALORTOTCPREV = ?, CODRECEITA = ? WHERE ") + kMensal,
            QVariantList{numero(c.apurado), numero(c.acrescimos), numero(c.reducoes), numero(c.total), c.codReceita} +
                mensal(c.unidade, c.mes));
    });
    return n;
}

int contaAjustes(const QString& unidade, const QString& mes) {
    return conta(QStringLiteral("SELECT count(*) AS TITULOS FROM QZSRegCCPrevD WHERE ") + kMensal, mensal(unidade, mes));
}

// The adjustments share the key of the consolidation and go first. Contributions and the regime of
// the month stay.
void excluiConsolidacao(const QString& unidade, const QString& mes) {
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSRegCCPrevD", "QZSRegCCPrev"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kMensal,
                                  mensal(unidade, mes));
    });
}

// Only reads; inicializaValores does the storing. codReceita stays empty in the result, because no
// sum can supply it.
Consolidacao somaMes(const QString& unidade, const QString& mes) {
    Consolidacao c;
    c.unidade = padTexto(unidade, 8);
    c.mes = mes;
    c.reducoes = soma(QStringLiteral("QZSRegCCPrevD"), QStringLiteral("VALORAJUSTE"),
                      kMensal + QStringLiteral(" AND INDAJUSTE = '0'"), mensal(unidade, mes));
    c.acrescimos = soma(QStringLiteral("QZSRegCCPrevD"), QStringLiteral("VALORAJUSTE"),
                        kMensal + QStringLiteral(" AND INDAJUSTE = '1'"), mensal(unidade, mes));
    // Both dates must lie within the month, a narrower test than iniciaNoMes: a row from 20240115
    // to 20240210 is counted and deleted with 202401 but enters the sum of neither month.
    c.apurado = soma(QStringLiteral("QZSFisDetCPrev"), QStringLiteral("VALORCONTPREV"),
                     QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DATAINICIAL >= ? AND DATAFINAL <= ?"),
                     {gSessao().gCodigoEmp, padTexto(unidade, 8), primeiroDia(mes), ultimoDia(mes)});
    c.total = totalConsolidacao(c.apurado, c.reducoes, c.acrescimos);
    return c;
}

// Changes an existing consolidation and never creates one: without a row, linhas receives 0 while
// the sums are still returned. The returned codReceita is empty, so passing the result on to
// alteraConsolidacao without setting it would erase the stored code.
Consolidacao inicializaValores(const QString& unidade, const QString& mes, int* linhas) {
    const Consolidacao c = somaMes(unidade, mes);
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRegCCPrev SET VALORAPUCPREV = ?, VALORAJUACRES = ?, VALORAJUREDUC = ?, "
                           "VALORTOTCPREV = ? WHERE ") + kMensal,
            QVariantList{numero(c.apurado), numero(c.acrescimos), numero(c.reducoes), numero(c.total)} +
                mensal(unidade, mes));
    });
    // The row count is optional; callers that do not need it pass no pointer.
    if (linhas) *linhas = n;
    return c;
}

// The table name goes into the statement as text, since an identifier cannot be bound, so tabela
// must be a fixed name from the program. %3 occurs twice and both take the same direction, keeping
// unit and month in step with the comparison. After the last month of a unit comes the first month
// of the next one.
std::optional<QSqlRecord> vizinhaMensal(const QString& tabela, const QString& unidade, const QString& mes,
                                        bool proxima) {
    const QString op = proxima ? QStringLiteral(">") : QStringLiteral("<");
    const QString dir = proxima ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return gBancoDados().first(
        QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND (CODIGOUNIDADE, MESAPURACAO) %2 (?, ?) "
                       "ORDER BY CODIGOUNIDADE%3, MESAPURACAO%3")
            .arg(tabela, op, dir),
        {gSessao().gCodigoEmp, padTexto(unidade, 8), mes});
}

}  // namespace vexqz::cprb
