/*
 * Holds the SQL for processes and their suspensions, service documents and the monthly
 * contribution on gross revenue, all run on the session's database from gBancoDados(). Conditions
 * are shared texts with positional placeholders, and each has a params() or helper that gives its
 * values in the same order and padded to the column widths, so the two must change together.
 * Writes run in a transaction, with dependent rows deleted before the row they belong to. Lookups
 * of one row give nullopt when there is none. Tables saved through the document windows are only
 * described here, as DocumentTable objects.
 */
#include "reinf/ReinfGateway.h"

#include <QSqlQuery>

#include "common/Session.h"
#include "reinf/ReinfRegras.h"

namespace vexqz::reinf {

namespace {
using Col = DocumentTable::Column;
using Pad = DocumentTable::Pad;

// Takes its four values from ChaveProcesso::params(). The same text is used on the process table
// and on the tables that refer to it, so these columns must have the same names in all of them.
const QString kCondProcesso =
    QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TipoProcesso = ? AND NumeroProc = ?");
// Built from kCondProcesso when the program starts, so it has to stay below it; the suspension
// code is the fifth value.
const QString kCondSuspensao = kCondProcesso + QStringLiteral(" AND CodSusp = ?");

// An invalid date becomes a null that still has the date type, so it is bound as NULL in a date
// column. Calling it with {} is how the inserts below leave UltEnvio empty.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Table and condition become part of the statement's text, while values are bound. Callers
// therefore pass fixed texts for the first two and put whatever comes from the user in params.
int conta(const QString& tabela, const QString& condicao, const QVariantList& params) {
    return gBancoDados().scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE %2").arg(tabela, condicao),
                                params)
        .toInt();
}

// The order counts: processosNaoRetencao takes the first four columns, up to the provider, as the
// start of its own key, and the items table adds the service after all six.
QVector<Col> chaveNota() {
    return {{.name = QStringLiteral("CODIGOEMP"), .width = 2},     {.name = QStringLiteral("CODIGOUNIDADE"), .width = 8},
            {.name = QStringLiteral("TIPONOTA"), .width = 1},      {.name = QStringLiteral("CnpjPrestador"), .width = 14},
            {.name = QStringLiteral("NUMERO"), .width = 15},       {.name = QStringLiteral("SERIE"), .width = 5}};
}
}  // namespace

// The key columns hold fixed-width text, so each part is brought to its width (2, 8, 1 and 21)
// before it is compared or stored.
QVariantList ChaveProcesso::params() const {
    return {padTexto(empresa, 2), padTexto(unidade, 8), padTexto(tipo, 1), padTexto(numero, 21)};
}

QVariantList ChaveSuspensao::params() const { return processo.params() << padTexto(codigo, 14); }

std::optional<QSqlRecord> leProcesso(const ChaveProcesso& chave) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfContPr WHERE ") + kCondProcesso, chave.params());
}

// For callers that write their own statement on the process; they must bind
// ChaveProcesso::params() at the place where this text stands.
QString condicaoProcesso() { return kCondProcesso; }

QString condicaoSuspensao() { return kCondSuspensao; }

bool existeProcesso(const ChaveProcesso& chave) { return leProcesso(chave).has_value(); }

// The key's four values come first, then the eight others in the order of the column list.
// UltEnvio starts as NULL, since a new process has not been sent.
void incluiProcesso(const Processo& p) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, "
                           "DtFimVal, Autoria, UfVara, MunVara, idVara, StatusEv, UltEnvio) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            p.chave.params() << dataOuNulo(p.inicio) << dataOuNulo(p.fim) << p.autoria << padTexto(p.uf, 2)
                             << padTexto(p.municipio, 7) << padTexto(p.vara, 4) << p.status << dataOuNulo({}));
    });
}

// The key only selects the row and cannot be changed here. The result is the count from the
// update, by which a caller can tell that the row was no longer there.
int alteraProcesso(const Processo& p) {
    int n = 0;
    gBancoDados().transaction([&] {
        QString sql = QStringLiteral(
            "UPDATE QZSRfContPr SET DtIniVal = ?, DtFimVal = ?, Autoria = ?, UfVara = ?, MunVara = ?, idVara = ?, "
            "StatusEv = ?");
        // Some statuses also clear the date of the last sending. NULL is written in the text and
        // not bound, so the list of values below is the same in both cases.
        if (statusZeraUltimoEnvio(p.status)) sql += QStringLiteral(", UltEnvio = NULL");
        n = gBancoDados().execute(sql + QStringLiteral(" WHERE ") + kCondProcesso,
                                  QVariantList{dataOuNulo(p.inicio), dataOuNulo(p.fim), p.autoria, padTexto(p.uf, 2),
                                               padTexto(p.municipio, 7), padTexto(p.vara, 4), p.status}
                                      + p.chave.params());
    });
    return n;
}

// Counts the rows in the four tables that excluiProcesso empties along with the process, so a
// caller can tell beforehand what would go with it.
ReferenciasProcesso contaReferencias(const ChaveProcesso& chave) {
    ReferenciasProcesso r;
    const QVariantList k = chave.params();
    r.naoRetidoAdicional = conta(QStringLiteral("QZSRfNFSrPa"), kCondProcesso, k);
    r.naoRetidoPrincipal = conta(QStringLiteral("QZSRfNFSrPr"), kCondProcesso, k);
    r.cprb = conta(QStringLiteral("QZSRfDetCPrevP"), kCondProcesso, k);
    r.suspensoes = conta(QStringLiteral("QZSRfContPrSu"), kCondProcesso, k);
    return r;
}

// Counts only the uses of one suspension. The suspension's own row is not a reference to it, so
// suspensoes is not filled in here.
ReferenciasProcesso contaReferencias(const ChaveSuspensao& chave) {
    ReferenciasProcesso r;
    const QVariantList k = chave.params();
    r.naoRetidoAdicional = conta(QStringLiteral("QZSRfNFSrPa"), kCondSuspensao, k);
    r.naoRetidoPrincipal = conta(QStringLiteral("QZSRfNFSrPr"), kCondSuspensao, k);
    r.cprb = conta(QStringLiteral("QZSRfDetCPrevP"), kCondSuspensao, k);
    return r;
}

// The process row goes last, after the rows that name it. One transaction covers the five
// deletions, so a failure part of the way does not leave a process without its suspensions.
void excluiProcesso(const ChaveProcesso& chave) {
    const QVariantList k = chave.params();
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSRfNFSrPa", "QZSRfNFSrPr", "QZSRfDetCPrevP", "QZSRfContPrSu", "QZSRfContPr"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kCondProcesso, k);
    });
}

// Removes the references made under this suspension and then the suspension; the process and its
// other suspensions stay.
void excluiSuspensao(const ChaveSuspensao& chave) {
    const QVariantList k = chave.params();
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSRfNFSrPa", "QZSRfNFSrPr", "QZSRfDetCPrevP", "QZSRfContPrSu"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kCondSuspensao, k);
    });
}

std::optional<QSqlRecord> leSuspensao(const ChaveSuspensao& chave) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfContPrSu WHERE ") + kCondSuspensao, chave.params());
}

bool existeSuspensao(const ChaveSuspensao& chave) { return leSuspensao(chave).has_value(); }

// The deposit flag is stored as "S" or "N", and UltEnvio starts as NULL as for a process.
void incluiSuspensao(const Suspensao& s) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp, "
                           "IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            s.chave.params() << s.indicativo << dataOuNulo(s.decisao)
                             << (s.deposito ? QStringLiteral("S") : QStringLiteral("N")) << s.status
                             << dataOuNulo({}));
    });
}

// Follows alteraProcesso: new values first, then the five of the key, with UltEnvio cleared by
// text when the status asks for it.
int alteraSuspensao(const Suspensao& s) {
    int n = 0;
    gBancoDados().transaction([&] {
        QString sql = QStringLiteral("UPDATE QZSRfContPrSu SET IndSusp = ?, DtDecisao = ?, IndDeposito = ?, StatusEv = ?");
        if (statusZeraUltimoEnvio(s.status)) sql += QStringLiteral(", UltEnvio = NULL");
        n = gBancoDados().execute(sql + QStringLiteral(" WHERE ") + kCondSuspensao,
                                  QVariantList{s.indicativo, dataOuNulo(s.decisao),
                                               s.deposito ? QStringLiteral("S") : QStringLiteral("N"), s.status}
                                      + s.chave.params());
    });
    return n;
}

// Built at the first call and kept until the program ends, so the reference may be held. The items
// table is named as its detail, and the amount is the one column left without padding.
const DocumentTable& notasServico() {
    static const DocumentTable t({.table = QStringLiteral("QZSRfNFSrM"),
                                  .key = chaveNota(),
                                  .columns = {{.name = QStringLiteral("TInscEstabTom"), .width = 1},
                                              {.name = QStringLiteral("InscEstabTom"), .width = 14},
                                              {.name = QStringLiteral("IndObra"), .width = 1},
                                              {.name = QStringLiteral("IndCPRB"), .width = 1},
                                              {.name = QStringLiteral("DATAEMISSAO"), .width = 8},
                                              {.name = QStringLiteral("VALORTOTALSERV"), .pad = Pad::None},
                                              {.name = QStringLiteral("Observacao"), .width = 250}},
                                  .details = {QStringLiteral("QZSRfNFSrIt")}});
    return t;
}

// A function builds the configuration because the key and the amount columns are added to it step
// by step. An item's key is the document's six columns plus the service code, filled with zeros to
// nine characters.
const DocumentTable& itensNotaServico() {
    static const DocumentTable t([] {
        DocumentTable::Config c{.table = QStringLiteral("QZSRfNFSrIt"), .key = chaveNota(), .columns = {}, .details = {}};
        c.key << Col{.name = QStringLiteral("Servico"), .width = 9, .pad = Pad::Zero};
        for (const char* n : {"ValorBaseRet", "ValorRetencao", "ValorRetSub", "ValorNRetPrinc", "ValorServ15",
                              "ValorServ20", "ValorServ25", "ValorAdicional", "ValorNRetAdic"})
            c.columns << Col{.name = QLatin1String(n), .width = 0, .pad = Pad::None};
        return c;
    }());
    return t;
}

// The table description, the monthly totals and the form all take the column name from here, so
// the two tables cannot get mixed up in one of them only.
QString colunaValorNaoRetencao(bool adicional) {
    return adicional ? QStringLiteral("ValorRetAdic") : QStringLiteral("ValorRetPrinc");
}

// Both tables are set up at the first call, whichever is asked for. Their key has nine columns:
// the four up to the provider and the five added below.
const DocumentTable& processosNaoRetencao(bool adicional) {
    auto config = [](bool ad) {
        DocumentTable::Config c{.table = ad ? QStringLiteral("QZSRfNFSrPa") : QStringLiteral("QZSRfNFSrPr"),
                                .key = chaveNota().mid(0, 4),
                                .columns = {{.name = QStringLiteral("CodSusp"), .width = 14},
                                            {.name = colunaValorNaoRetencao(ad), .width = 0, .pad = Pad::None}},
                                .details = {}};
        // CodSusp is an ordinary column and not part of the key, so a process has one row per
        // provider, taker and month, and changing its suspension changes that row.
        c.key << Col{.name = QStringLiteral("TInscEstabTom"), .width = 1}
              << Col{.name = QStringLiteral("InscEstabTom"), .width = 14}
              << Col{.name = QStringLiteral("MesApuracao"), .width = 6}
              << Col{.name = QStringLiteral("TipoProcesso"), .width = 1}
              << Col{.name = QStringLiteral("NumeroProc"), .width = 21};
        return c;
    };
    static const DocumentTable principal(config(false));
    static const DocumentTable adicionalT(config(true));
    return adicional ? adicionalT : principal;
}

// Only the service code is a condition, so the count covers the items of every company and unit.
int contaUsoServico(const QString& codigo) {
    return conta(QStringLiteral("QZSRfNFSrIt"), QStringLiteral("Servico = ?"), {padTexto(codigo, 9)});
}

// Gathers the totals from three places: the documents, their items, and the process references of
// the month. They are separate queries because putting them together in one join would repeat
// amounts.
TotaisPeriodo totaisPeriodo(const FiltroTotais& f) {
    TotaisPeriodo t;
    Database& db = gBancoDados();
    const QString condNota = QStringLiteral(
        "m.CODIGOEMP = ? AND m.CODIGOUNIDADE = ? AND m.TIPONOTA = ? AND m.CnpjPrestador = ? AND m.TInscEstabTom = ? "
        "AND m.InscEstabTom = ? AND m.DATAEMISSAO >= ? AND m.DATAEMISSAO <= ?");
    // The month is text as YYYYMM, so "202402" gives the bounds "20240201" and "20240231"; dates
    // compare as text, and day 31 need not exist. The later queries pick values from this list by
    // position, so its order must hold.
    const QVariantList p{padTexto(f.empresa, 2), padTexto(f.unidade, 8), f.tipoNota, padTexto(f.prestador, 14),
                         f.tipoTomador, padTexto(f.tomador, 14), f.mes + QStringLiteral("01"),
                         f.mes + QStringLiteral("31")};
    // Summed on the documents alone: joined to the items, a document of 1000 with two items would
    // count as 2000.
    t.servicos = Valor::fromVariant(
        db.scalar(QStringLiteral("SELECT sum(m.VALORTOTALSERV) AS TOTALSERV FROM QZSRfNFSrM m WHERE ") + condNota, p));
    // The items do not carry the taker or the date used in the filter, so they are joined to their
    // document by the whole six-column key. The document keeps the alias m because condNota names
    // it.
    if (auto r = db.first(QStringLiteral("SELECT sum(i.ValorBaseRet), sum(i.ValorRetencao), sum(i.ValorRetSub), "
                                         "sum(i.ValorAdicional), sum(i.ValorNRetPrinc), sum(i.ValorNRetAdic) "
                                         "FROM QZSRfNFSrIt i JOIN QZSRfNFSrM m ON i.CODIGOEMP = m.CODIGOEMP "
                                         "AND i.CODIGOUNIDADE = m.CODIGOUNIDADE AND i.TIPONOTA = m.TIPONOTA "
                                         "AND i.CnpjPrestador = m.CnpjPrestador AND i.NUMERO = m.NUMERO "
                                         "AND i.SERIE = m.SERIE WHERE ") + condNota,
                          p)) {
        t.baseRetencao = Valor::fromVariant(r->value(0));
        // Principal retention is the sum of two columns, ValorRetencao and ValorRetSub; the other
        // totals come from one column each.
        t.retencaoPrincipal = Valor::fromVariant(r->value(1)) + Valor::fromVariant(r->value(2));
        t.retencaoAdicional = Valor::fromVariant(r->value(3));
        t.naoRetidoPrincipalLinhas = Valor::fromVariant(r->value(4));
        t.naoRetidoAdicionalLinhas = Valor::fromVariant(r->value(5));
    }
    // The references of the month itself, while the provider and taker have a document in it.
    for (bool adicional : {false, true}) {
        const QString tab = processosNaoRetencao(adicional).config().table;
        // EXISTS only asks whether a document is there, so a reference counts once even when the
        // month has several documents. The values are the six of the key, the month for
        // MesApuracao and the two date bounds for the inner query.
        const QVariant s = db.scalar(
            QStringLiteral("SELECT sum(r.%1) FROM %2 r WHERE r.CODIGOEMP = ? AND r.CODIGOUNIDADE = ? AND r.TIPONOTA = ? "
                           "AND r.CnpjPrestador = ? AND r.TInscEstabTom = ? AND r.InscEstabTom = ? AND r.MesApuracao = ? "
                           "AND EXISTS (SELECT 1 FROM QZSRfNFSrM m WHERE m.CODIGOEMP = r.CODIGOEMP "
                           "AND m.CODIGOUNIDADE = r.CODIGOUNIDADE AND m.TIPONOTA = r.TIPONOTA "
                           "AND m.CnpjPrestador = r.CnpjPrestador AND m.TInscEstabTom = r.TInscEstabTom "
                           "AND m.InscEstabTom = r.InscEstabTom AND m.DATAEMISSAO >= ? AND m.DATAEMISSAO <= ?)")
                .arg(colunaValorNaoRetencao(adicional), tab),
            QVariantList{p[0], p[1], p[2], p[3], p[4], p[5], f.mes, p[6], p[7]});
        (adicional ? t.naoRetidoAdicionalProcessos : t.naoRetidoPrincipalProcessos) = Valor::fromVariant(s);
    }
    return t;
}

// ---------------------------------------------------------------- contribution on gross revenue

namespace {
const QString kMesCprb = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MesApuracao = ?");
// Values for kMesCprb in its order. The month is bound as given, so it must already be in the
// stored form YYYYMM.
QVariantList mesCprb(const QString& empresa, const QString& unidade, const QString& mes) {
    return {padTexto(empresa, 2), padTexto(unidade, 8), mes};
}
// The rows of a unit whose period lies within the month; the texts compare as YYYYMMDD, so
// day "31" closes every month.
const QString kPeriodoNoMes =
    QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DataInicial >= ? AND DataFinal <= ?");
// Both ends must fall within the month: a period from 20240125 to 20240210 is counted neither for
// January nor for February.
QVariantList periodoNoMes(const QString& empresa, const QString& unidade, const QString& mes) {
    return {padTexto(empresa, 2), padTexto(unidade, 8), mes + QStringLiteral("01"), mes + QStringLiteral("31")};
}
// Takes the five values of ChaveDetalheCprb::params(): unit, period and activity identify a
// detail.
const QString kDetalhe = QStringLiteral(
    "CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DataInicial = ? AND DataFinal = ? AND CodAtividade = ?");
// The detail's five values are followed by the two that tell one adjustment from another;
// kProcessoCprb does the same with the process.
const QString kAjuste = kDetalhe + QStringLiteral(" AND TpAjuste = ? AND CodAjuste = ?");
const QString kProcessoCprb = kDetalhe + QStringLiteral(" AND TipoProcesso = ? AND NumeroProc = ?");

// The children of a row for its grids: the dates only when given.
QString condicaoFilhos(const ChaveDetalheCprb& k, QVariantList& params) {
    // Text and values grow together, so each condition added needs its value added at the same
    // point. Without a date the rows of every period of that activity are included; the activity
    // is always a condition.
    QString w = QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ?");
    params << padTexto(k.empresa, 2) << padTexto(k.unidade, 8);
    if (!k.dataInicial.trimmed().isEmpty()) {
        w += QStringLiteral(" AND DataInicial = ?");
        params << k.dataInicial;
    }
    if (!k.dataFinal.trimmed().isEmpty()) {
        w += QStringLiteral(" AND DataFinal = ?");
        params << k.dataFinal;
    }
    w += QStringLiteral(" AND CodAtividade = ?");
    params << padTexto(k.atividade, 8);
    return w;
}

// The neighbour of (a, b) in the order of the two columns, within the row's detail.
std::optional<QSqlRecord> vizinhoFilho(const QString& tabela, const QString& colA, const QString& colB,
                                       const ChaveDetalheCprb& k, const QString& a, const QString& b, bool proximo) {
    // The pair is compared as a whole: the first column decides and the second breaks ties, so
    // after ("1", "05") comes ("1", "06") before ("2", "01"). Sorting both columns in the
    // direction of the step puts the nearest row first. Past the last row the result is nullopt,
    // with no return to the other end.
    const QString op = proximo ? QStringLiteral(">") : QStringLiteral("<");
    const QString dir = proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE %2 AND (%3, %4) %5 (?, ?) ORDER BY %3%6, %4%6")
                                   .arg(tabela, kDetalhe, colA, colB, op, dir),
                               k.params() << a << b);
}
}  // namespace

std::optional<QSqlRecord> leRegimeCprb(const QString& empresa, const QString& unidade, const QString& mes) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfRegACPrev WHERE ") + kMesCprb,
                               mesCprb(empresa, unidade, mes));
}

// The fields and columns do not share names: contribuicao is stored in ValorRecAtv and suspensa in
// ValorRecAtvOut. alteraRegimeCprb pairs them the same way, and the two must stay equal.
void incluiRegimeCprb(const RegimeCprb& r) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfRegACPrev (CODIGOEMP, CODIGOUNIDADE, MesApuracao, ValorRecTot, ValorRecAtv, "
                           "ValorRecAtvOut, Observacao) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            mesCprb(r.empresa, r.unidade, r.mes) << r.receitaTotal.toVariant() << r.contribuicao.toVariant()
                                                 << r.suspensa.toVariant() << padTexto(r.observacao, 2000));
    });
}

// The four new values come before the three of the key, in the order of the placeholders. The
// month itself is part of the key and is not changed.
int alteraRegimeCprb(const RegimeCprb& r) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRfRegACPrev SET ValorRecTot = ?, ValorRecAtv = ?, ValorRecAtvOut = ?, "
                           "Observacao = ? WHERE ") + kMesCprb,
            QVariantList{r.receitaTotal.toVariant(), r.contribuicao.toVariant(), r.suspensa.toVariant(),
                         padTexto(r.observacao, 2000)} + mesCprb(r.empresa, r.unidade, r.mes));
    });
    return n;
}

// Lists the months of all the company's units, the latest first and the units in order within each
// month.
QSqlQuery regimesCprb(const QString& empresa) {
    return gBancoDados().select(
        QStringLiteral("SELECT CODIGOUNIDADE, MesApuracao, ValorRecTot, ValorRecAtv, ValorRecAtvOut FROM QZSRfRegACPrev "
                       "WHERE CODIGOEMP = ? ORDER BY MesApuracao DESC, CODIGOUNIDADE ASC"),
        {padTexto(empresa, 2)});
}

// Keeps apart a month without a row, which gives nullopt, and a month whose stored total is zero.
std::optional<Valor> receitaTotalRegimeCprb(const QString& empresa, const QString& unidade, const QString& mes) {
    const auto r = gBancoDados().first(QStringLiteral("SELECT ValorRecTot FROM QZSRfRegACPrev WHERE ") + kMesCprb,
                                       mesCprb(empresa, unidade, mes));
    if (!r) return std::nullopt;
    return Valor::fromVariant(r->value(0));
}

// Adds the details whose period lies in the month and the QZSRfRegCCPrev rows of that month.
// Adjustments and processes are not counted, since they hang from a detail.
int contaLancamentosMesCprb(const QString& empresa, const QString& unidade, const QString& mes) {
    return conta(QStringLiteral("QZSRfDetCPrev"), kPeriodoNoMes, periodoNoMes(empresa, unidade, mes)) +
           conta(QStringLiteral("QZSRfRegCCPrev"), QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND MESAPURACAO = ?"),
                 mesCprb(empresa, unidade, mes));
}

// With cascata the month's details, their adjustments and processes and its QZSRfRegCCPrev rows go
// first; without it only the month's own row is deleted, and whatever was entered for the month
// stays. contaLancamentosMesCprb tells a caller whether there are such entries.
void excluiMesCprb(const QString& empresa, const QString& unidade, const QString& mes, bool cascata) {
    Database& db = gBancoDados();
    db.transaction([&] {
        if (cascata) {
            // Adjustments and processes carry the period columns themselves, so the same condition
            // finds them without going through the detail, which is deleted after them.
            for (const char* t : {"QZSRfDetCPrevA", "QZSRfDetCPrevP", "QZSRfDetCPrev"})
                db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kPeriodoNoMes,
                           periodoNoMes(empresa, unidade, mes));
            db.execute(QStringLiteral("DELETE FROM QZSRfRegCCPrev WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                                      "AND MESAPURACAO = ?"),
                       mesCprb(empresa, unidade, mes));
        }
        db.execute(QStringLiteral("DELETE FROM QZSRfRegACPrev WHERE ") + kMesCprb, mesCprb(empresa, unidade, mes));
    });
}

// The dates are bound as given, so they must come as the eight-digit text in which they are
// stored; the other three parts are padded.
QVariantList ChaveDetalheCprb::params() const {
    return {padTexto(empresa, 2), padTexto(unidade, 8), dataInicial, dataFinal, padTexto(atividade, 8)};
}

std::optional<QSqlRecord> leDetalheCprb(const ChaveDetalheCprb& k) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfDetCPrev WHERE ") + kDetalhe, k.params());
}

// The base and the contribution are stored as the caller worked them out; nothing is calculated
// here.
void incluiDetalheCprb(const DetalheCprb& d) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfDetCPrev (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, "
                           "ValorRecAtv, ValorRecExc, ValorRecAdc, BaseCalcRec, ValorContPrev, Observacao) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            d.chave.params() << d.receita.toVariant() << d.exclusoes.toVariant() << d.adicoes.toVariant()
                             << d.base.toVariant() << d.contribuicao.toVariant() << padTexto(d.observacao, 2000));
    });
}

// Unit, period and activity only find the row. Moving a detail to another period would need a new
// row, as its adjustments and processes carry the same key.
int alteraDetalheCprb(const DetalheCprb& d) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRfDetCPrev SET ValorRecAtv = ?, ValorRecExc = ?, ValorRecAdc = ?, BaseCalcRec = ?, "
                           "ValorContPrev = ?, Observacao = ? WHERE ") + kDetalhe,
            QVariantList{d.receita.toVariant(), d.exclusoes.toVariant(), d.adicoes.toVariant(), d.base.toVariant(),
                         d.contribuicao.toVariant(), padTexto(d.observacao, 2000)} + d.chave.params());
    });
    return n;
}

// Adjustments and processes together, the rows that excluiDetalheCprb takes along with the detail.
int contaFilhosDetalheCprb(const ChaveDetalheCprb& k) {
    return conta(QStringLiteral("QZSRfDetCPrevA"), kDetalhe, k.params()) +
           conta(QStringLiteral("QZSRfDetCPrevP"), kDetalhe, k.params());
}

// Each pass overwrites n, so the result is the count of the last table, the detail itself, and not
// of its children. QZSRfDetCPrev must therefore stay at the end of the list, which the order of
// deletion needs as well.
int excluiDetalheCprb(const ChaveDetalheCprb& k) {
    Database& db = gBancoDados();
    int n = 0;
    db.transaction([&] {
        for (const char* t : {"QZSRfDetCPrevA", "QZSRfDetCPrevP", "QZSRfDetCPrev"})
            n = db.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kDetalhe, k.params());
    });
    return n;
}

// Condition texts for statements written elsewhere; kAjuste and kProcessoCprb need their two extra
// values after those of ChaveDetalheCprb::params().
QString condicaoDetalheCprb() { return kDetalhe; }
QString condicaoAjusteCprb() { return kAjuste; }
QString condicaoProcessoCprb() { return kProcessoCprb; }

QSqlQuery detalhesCprb(const QString& empresa, const QString& unidade) {
    return gBancoDados().select(
        QStringLiteral("SELECT DataInicial, DataFinal, CodAtividade, ValorRecAtv, ValorRecExc, ValorRecAdc, BaseCalcRec, "
                       "ValorContPrev, Observacao FROM QZSRfDetCPrev WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? "
                       "ORDER BY DataInicial DESC, CodAtividade"),
        {padTexto(empresa, 2), padTexto(unidade, 8)});
}

// Steps from unit to unit, not from detail to detail: the strict comparison passes over every row
// of the current unit. In both directions it lands on the latest period of the nearest unit that
// has details, and there on the first activity.
std::optional<QSqlRecord> vizinhoDetalheCprb(const QString& empresa, const QString& unidade, bool proximo) {
    return gBancoDados().first(
        proximo ? QStringLiteral("SELECT * FROM QZSRfDetCPrev WHERE CODIGOEMP = ? AND CODIGOUNIDADE > ? "
                                 "ORDER BY CODIGOUNIDADE, DataInicial DESC, CodAtividade")
                : QStringLiteral("SELECT * FROM QZSRfDetCPrev WHERE CODIGOEMP = ? AND CODIGOUNIDADE < ? "
                                 "ORDER BY CODIGOUNIDADE DESC, DataInicial DESC, CodAtividade"),
        {padTexto(empresa, 2), padTexto(unidade, 8)});
}

QSqlQuery ajustesCprb(const ChaveDetalheCprb& k) {
    // The condition is built in a statement of its own because it also fills p; as arguments of
    // the same call, p could be read before it was filled.
    QVariantList p;
    const QString w = condicaoFilhos(k, p);
    return gBancoDados().select(QStringLiteral("SELECT TpAjuste, CodAjuste, DataRefAj, ValorAjuste, Descricao "
                                               "FROM QZSRfDetCPrevA WHERE ") + w +
                                    QStringLiteral(" ORDER BY DataRefAj DESC, TpAjuste, CodAjuste"),
                                p);
}

// Built like ajustesCprb, but sorted by process and not by date; when the key has no dates, rows
// of several periods come mixed in that order.
QSqlQuery processosCprb(const ChaveDetalheCprb& k) {
    QVariantList p;
    const QString w = condicaoFilhos(k, p);
    return gBancoDados().select(QStringLiteral("SELECT TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp "
                                               "FROM QZSRfDetCPrevP WHERE ") + w +
                                    QStringLiteral(" ORDER BY TipoProcesso, NumeroProc, CodSusp"),
                                p);
}

// Type and code are bound exactly as given, without padding, so they must have the form in which
// incluiAjusteCprb stored them.
std::optional<QSqlRecord> leAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfDetCPrevA WHERE ") + kAjuste,
                               k.params() << tipo << codigo);
}

// The month of the adjustment goes to DataRefAj, the last column, and the description is padded to
// 20 characters.
void incluiAjusteCprb(const AjusteCprb& a) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfDetCPrevA (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, "
                           "TpAjuste, CodAjuste, ValorAjuste, Descricao, DataRefAj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            a.detalhe.params() << a.tipo << a.codigo << a.valor.toVariant() << padTexto(a.descricao, 20) << a.mes);
    });
}

// Only amount, month and description can change; type and code are part of the key, and the values
// for them come last.
int alteraAjusteCprb(const AjusteCprb& a) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRfDetCPrevA SET ValorAjuste = ?, DataRefAj = ?, Descricao = ? WHERE ") + kAjuste,
            QVariantList{a.valor.toVariant(), a.mes, padTexto(a.descricao, 20)} + (a.detalhe.params() << a.tipo
                                                                                                     << a.codigo));
    });
    return n;
}

// Gives the count from the deletion, so a caller can notice that the adjustment was already gone.
int excluiAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(QStringLiteral("DELETE FROM QZSRfDetCPrevA WHERE ") + kAjuste,
                              k.params() << tipo << codigo);
    });
    return n;
}

// Walks by type and code, while ajustesCprb lists by month first, so the next adjustment is not
// always the following line of that list.
std::optional<QSqlRecord> vizinhoAjusteCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& codigo,
                                            bool proximo) {
    return vizinhoFilho(QStringLiteral("QZSRfDetCPrevA"), QStringLiteral("TpAjuste"), QStringLiteral("CodAjuste"), k,
                        tipo, codigo, proximo);
}

// A process is found by type and number alone; its suspension is not part of the key, so a detail
// can name each process once.
std::optional<QSqlRecord> leProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfDetCPrevP WHERE ") + kProcessoCprb,
                               k.params() << tipo << padTexto(numero, 21));
}

// Number and suspension are padded to 21 and 14 characters, the widths used for the process
// tables, so that the counts and deletions made from a process find these rows.
void incluiProcessoCprb(const ProcessoCprb& p) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfDetCPrevP (CODIGOEMP, CODIGOUNIDADE, DataInicial, DataFinal, CodAtividade, "
                           "TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            p.detalhe.params() << p.tipo << padTexto(p.numero, 21) << padTexto(p.codSusp, 14) << p.valor.toVariant());
    });
}

// The suspension can be exchanged for another here, since only type and number identify the row
// within its detail.
int alteraProcessoCprb(const ProcessoCprb& p) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(
            QStringLiteral("UPDATE QZSRfDetCPrevP SET CodSusp = ?, ValorCPRBSusp = ? WHERE ") + kProcessoCprb,
            QVariantList{padTexto(p.codSusp, 14), p.valor.toVariant()} +
                (p.detalhe.params() << p.tipo << padTexto(p.numero, 21)));
    });
    return n;
}

// The number needs the same padding as at the insertion, or the condition might not match the
// stored text.
int excluiProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero) {
    int n = 0;
    gBancoDados().transaction([&] {
        n = gBancoDados().execute(QStringLiteral("DELETE FROM QZSRfDetCPrevP WHERE ") + kProcessoCprb,
                              k.params() << tipo << padTexto(numero, 21));
    });
    return n;
}

// The number is padded before the comparison, so it is ordered against stored numbers of the same
// width.
std::optional<QSqlRecord> vizinhoProcessoCprb(const ChaveDetalheCprb& k, const QString& tipo, const QString& numero,
                                              bool proximo) {
    return vizinhoFilho(QStringLiteral("QZSRfDetCPrevP"), QStringLiteral("TipoProcesso"), QStringLiteral("NumeroProc"),
                        k, tipo, padTexto(numero, 21), proximo);
}

}  // namespace vexqz::reinf
