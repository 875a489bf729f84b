// VEXQZ_BOTH_BACKENDS
// The service-note imports from the host tables: the note number's key form at each width, the
// rules of the own notes (withheld-tax rates, ISS and PIS/Cofins bases, the São Paulo city), a
// whole note replaced in one transaction (an insert failing on the third table keeps the stored
// note whole), the own notes, payables and booked receipts of the demo month with what they list
// as not imported, a re-run that leaves the same rows, and the window's percentage check.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/frame/NumeroNotaHost.h"
#include "in86/service_notes/ImportacaoServicosHost.h"
#include "in86/service_notes/ImportacaoServicosJanelas.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_service_import_host {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

// Eight characters, blanks included. The parameters, the inserts made by hand and the queries of
// the helpers all use this same padded form, so they meet on the same key.
const QString kU2 = u"0002    "_s;

// Dereferences the parse result without a check, so it takes only literals that are known to
// parse.
Valor v(const char* t) { return *Valor::parse(QString::fromLatin1(t)); }
// Fixes the number of decimals, so a comparison does not depend on how the column scales its
// values: 5 and 5.0000 both read "5.00". Ask for four decimals where a rate could hide digits
// beyond the second.
QString valor(const QVariant& x, int decimais = 2) { return Valor::fromVariant(x).toPlain(decimais); }

// A column of an own note's table (or of its line "001" where the table has lines); the NFS-e
// have a blank series.
QVariant propria(const QString& tabela, const QString& coluna, const QString& numero,
                 const QString& serie = QString(5, u' ')) {
    // Table and column names are pasted into the text because they cannot be bound; the unit,
    // series and number go in as parameters in the order of the question marks.
    QString sql = u"SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND SERIE = ? AND NUMERO = ?"_s.arg(
        coluna, tabela);
    // The name's ending tells the tables with lines: QZFisNFSrI and QZFisNFSrIPC match, QZFisNFSrM
    // and QZFisNFSrMRs do not. Without the condition, a note with several lines would answer with
    // whichever row came first.
    if (tabela.endsWith(u'I') || tabela.endsWith(u"IPC"_s)) sql += u" AND LINHA = '001'"_s;
    return gBancoDados().scalar(sql, {kU2, serie, numero});
}
// The third parties' counterpart of propria(), tied to participant F00001 and series 1. Leave the
// line out for the header and withheld-tax tables and give it for the tables that have lines. A
// note that is not there comes back as an invalid QVariant, which bookedReceipts() relies on.
QVariant terceiro(const QString& tabela, const QString& coluna, const QString& numero, const QString& linha = {}) {
    QString sql = u"SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND CODPARTICIPANTE = ? "
                  "AND SERIE = '1    ' AND NUMERO = ?"_s.arg(coluna, tabela);
    QVariantList p{kU2, u"F00001"_s.leftJustified(14), numero};
    // The comma keeps both halves under the one condition: the extra question mark and its value
    // are added together or not at all.
    if (!linha.isEmpty()) sql += u" AND LINHA = ?"_s, p << linha;
    return gBancoDados().scalar(sql, p);
}
// Leaves series and participant out on purpose of the key, so a re-run that wrote the same number
// again under another series or participant would raise the count as well.
int contagem(const QString& tabela, const QString& numero) {
    return gBancoDados()
        .scalar(u"SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND NUMERO = ?"_s.arg(tabela),
                {kU2, numero})
        .toInt();
}

// The window's values as a user would fill them in for November 2026. The expected figures below
// depend on them: a service of 2000 gives an ISS of 100.00 at 5 percent and a Cofins of 60.00 at 3
// percent, both on a base of 100 percent.
ParametrosServicosHost parametros() {
    ParametrosServicosHost p;
    p.unidade = kU2;
    p.inicial = u"20261101"_s;
    p.final = u"20261130"_s;
    // Ten blanks up to ten Zs: the widest range of documents, so that only the dates and the unit
    // narrow the import.
    p.docInicial = QString(10, u' ');
    p.docFinal = u"ZZZZZZZZZZ"_s;
    p.servico = u"SERV0001"_s.leftJustified(20);
    p.cstPis = p.cstCofins = u"01"_s;
    p.percPis = v("0.65");
    p.percCofins = v("3");
    p.percBase = v("100");
    p.percIss = v("5");
    p.percBaseIss = v("100");
    return p;
}

}  // namespace

// The functions on plain values run from their data tables alone; the others work on the test
// database with scripted dialogs. init() and cleanup() run around each data row, not just around
// each function, so every row of percentage() gets its own dialog service.
class tst_in86_service_import_host : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Assigned by init() only for the functions that semBanco() does not name; the four named
    // there must not read it.
    ScriptedDialogService* m_dialogs = nullptr;

    // Goes by the function's name, so renaming one of these four means changing the list too. A
    // new function not listed here gets the database and the dialogs by default.
    static bool semBanco() {
        const QByteArray f(QTest::currentTestFunction());
        return f == "hostNumber" || f == "withheld" || f == "shareOfService" || f == "city";
    }

private slots:
    void init() {
        if (semBanco()) return;
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // The imports take no company as an argument, while the helpers query company '01'; the
        // session has to name the same one.
        gSessao().gCodigoEmp = u"01"_s;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() {
        // Mirrors the condition in init(): the service is taken out only where one was installed.
        if (!semBanco()) DialogService::install(nullptr);
    }

    // The width counts significant digits, not the length of the text: leading zeros may be
    // dropped or added to reach it, but a number with more digits than fit is refused.
    void hostNumber_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("numero");  // empty: refused
        // Three significant digits in eight positions: two of the zeros go and six positions
        // remain.
        QTest::newRow("NFS-e of 8") << u"00000310"_s << 6 << u"000310"_s;
        // Refused rather than cut: the last six digits alone would give 000451, which could be the
        // number of a different note.
        QTest::newRow("NFS-e of 15") << u"202600000000451"_s << 6 << QString();
        QTest::newRow("NFS-e of 7 significant") << u"1234567"_s << 6 << QString();
        QTest::newRow("receipt of 10") << u"0000005510"_s << 9 << u"000005510"_s;
        QTest::newRow("receipt of 10 significant") << u"1234567890"_s << 9 << QString();
        // The blanks on the right are dropped before the zeros are put on the left; otherwise they
        // would count as part of the number.
        QTest::newRow("short receipt, blank-padded") << u"5510      "_s << 9 << u"000005510"_s;
        QTest::newRow("payable of 5") << u"55010"_s << 9 << u"000055010"_s;
        QTest::newRow("register width") << u"000201"_s << 6 << u"000201"_s;
        // A blank number must not turn into 000000, which would look like a valid key.
        QTest::newRow("blank") << u"        "_s << 6 << QString();
        QTest::newRow("empty, third parties") << QString() << 9 << QString();
    }
    void hostNumber() {
        QFETCH(QString, host);
        QFETCH(int, largura);
        QFETCH(QString, numero);
        const NumeroNota n = NumeroNotaHost(host, largura);
        QCOMPARE(n.numero, numero);
        // The validity flag and the text have to agree: a refused number leaves the text empty, so
        // no caller can pick up a partial key.
        QCOMPARE(n.valido(), !numero.isEmpty());
    }

    // With no rate given, the rate comes from what was withheld and the base is the whole service.
    // With a rate given, the rate stays and the base is worked back from the withheld value.
    void withheld_data() {
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("retido");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("aliquotaFinal");
        QTest::addColumn<QString>("base");
        QTest::newRow("nothing withheld, no rate") << u"0"_s << u"0"_s << u"2000"_s << u"0.00"_s << u"0.00"_s;
        // 30 withheld on 2000 is 1.50 percent, and the base is the full 2000.00.
        QTest::newRow("rate derived") << u"0"_s << u"30"_s << u"2000"_s << u"1.50"_s << u"2000.00"_s;
        QTest::newRow("derived rate in cents") << u"0"_s << u"13"_s << u"2000"_s << u"0.65"_s << u"2000.00"_s;
        // There is no service to divide by, so rate and base both stay at zero.
        QTest::newRow("withheld on no service") << u"0"_s << u"30"_s << u"0"_s << u"0.00"_s << u"0.00"_s;
        // The contract's rate is kept even in a month without withholding; only the base falls to
        // zero.
        QTest::newRow("contract rate, nothing withheld") << u"11"_s << u"0"_s << u"5000"_s << u"11.00"_s << u"0.00"_s;
        // 75 at 1.5 percent gives 75 / 0.015 = 5000.00, here equal to the whole service.
        QTest::newRow("contract rate, base from the value") << u"1.5"_s << u"75"_s << u"5000"_s << u"1.50"_s
                                                            << u"5000.00"_s;
        // 15 at 1 percent gives a base of 1500.00, although the service is 5000: the withholding
        // covered only part of it.
        QTest::newRow("contract rate on part of the service") << u"1"_s << u"15"_s << u"5000"_s << u"1.00"_s
                                                              << u"1500.00"_s;
    }
    void withheld() {
        QFETCH(QString, aliquota);
        QFETCH(QString, retido);
        QFETCH(QString, servico);
        QFETCH(QString, aliquotaFinal);
        QFETCH(QString, base);
        const Retencao r = RetencaoServico(*Valor::parse(aliquota), *Valor::parse(retido), *Valor::parse(servico));
        QCOMPARE(r.aliquota.toPlain(2), aliquotaFinal);
        QCOMPARE(r.base.toPlain(2), base);
    }

    // The ISS of a line and the PIS/Cofins of its complement: a share of the service value as
    // base, the value at the rate only when the rate is above zero.
    void shareOfService_data() {
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("percentual");
        QTest::addColumn<QString>("aliquota");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("valor");
        QTest::newRow("whole service") << u"5000"_s << u"100"_s << u"2"_s << u"5000.00"_s << u"100.00"_s;
        // 50 percent of 1000 is a base of 500.00, and 7.6 percent of that is 38.00.
        QTest::newRow("half as base") << u"1000"_s << u"50"_s << u"7.6"_s << u"500.00"_s << u"38.00"_s;
        // A zero rate clears the value but not the base, which still shows the 2000.00 of the
        // service.
        QTest::newRow("no rate") << u"2000"_s << u"100"_s << u"0"_s << u"2000.00"_s << u"0.00"_s;
        QTest::newRow("no share") << u"2000"_s << u"0"_s << u"5"_s << u"0.00"_s << u"0.00"_s;
        // 333.33 at 0.65 percent is 2.166645, rounded to 2.17; cutting it off would give 2.16.
        QTest::newRow("cents rounded") << u"333.33"_s << u"100"_s << u"0.65"_s << u"333.33"_s << u"2.17"_s;
    }
    void shareOfService() {
        QFETCH(QString, servico);
        QFETCH(QString, percentual);
        QFETCH(QString, aliquota);
        QFETCH(QString, base);
        // This local name hides the file's helper valor(), which is why the results below are
        // formatted with toPlain() directly.
        QFETCH(QString, valor);
        const BaseValor b = TributoServico(*Valor::parse(servico), *Valor::parse(percentual), *Valor::parse(aliquota));
        QCOMPARE(b.base.toPlain(2), base);
        QCOMPARE(b.valor.toPlain(2), valor);
        // A document bringing its own ISS: the base follows value and rate, never above the service.
        QCOMPARE(BaseIssInformada(v("3000"), v("2"), v("60")).toPlain(2), u"3000.00"_s);
        // 90 at 2 percent would need a base of 4500, more than the service, so the base stops at
        // 3000.00.
        QCOMPARE(BaseIssInformada(v("3000"), v("2"), v("90")).toPlain(2), u"3000.00"_s);
        // With a rate of zero no base can be worked back from the value, so it is zero even though
        // 60 of ISS came in.
        QCOMPARE(BaseIssInformada(v("3000"), v("0"), v("60")).toPlain(2), u"0.00"_s);
    }

    // The same status means different things by city: in São Paulo "C" marks a cancelled note and
    // "02" does not, elsewhere it is the other way round. A mix-up would import valid notes as
    // cancelled.
    void city_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cancelada");
        // Both texts come padded with blanks, as from fixed-width columns, and must still match.
        QTest::newRow("São Paulo, C") << u"SAO PAULO                     "_s << u"C "_s << u"S"_s;
        QTest::newRow("accented, lower case") << u" São Paulo"_s << u"C"_s << u"S"_s;
        QTest::newRow("São Paulo, 02") << u"SAO PAULO"_s << u"02"_s << u"N"_s;
        QTest::newRow("another city, 02") << u"CAMPINAS"_s << u"02"_s << u"S"_s;
        QTest::newRow("another city, C") << u"CAMPINAS"_s << u"C"_s << u"N"_s;
        // The whole name has to match; a test on its beginning alone would take this city for São
        // Paulo and cancel the note.
        QTest::newRow("a city named after it") << u"SAO PAULO DE OLIVENCA"_s << u"C"_s << u"N"_s;
    }
    void city() {
        QFETCH(QString, cidade);
        QFETCH(QString, status);
        QFETCH(QString, cancelada);
        QCOMPARE(NotaServicoCancelada(cidade, status), cancelada);
    }

    // A note with two lines and both complements; its replacement fails on the third insert
    // (the withheld taxes): the stored note stays whole, lines and complements included.
    void wholeNoteKeptWhenAnInsertFails() {
        Database& db = gBancoDados();
        // One key for everything in this test: the stored rows, the deletes and the replacement.
        // The order of its values follows the question marks in each statement.
        const QVariantList k{u"01"_s, kU2, u"A    "_s, u"000999"_s};
        // The stored header is dated the 5th and its replacement the 6th, so the date alone tells
        // which of the two is in the table.
        db.execute(u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO) "
                   "VALUES (?, ?, ?, ?, '20261105')"_s, k);
        for (const char* l : {"001", "002"}) {
            db.execute(u"INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA) VALUES (?, ?, ?, ?, ?)"_s,
                       QVariantList(k) << QString::fromLatin1(l));
            db.execute(u"INSERT INTO QZFisNFSrIPC (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA) "
                       "VALUES (?, ?, ?, ?, ?)"_s,
                       QVariantList(k) << QString::fromLatin1(l));
        }
        db.execute(u"INSERT INTO QZFisNFSrMRs (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO) VALUES (?, ?, ?, ?)"_s, k);
        const QString chave = u" WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND SERIE = ? AND NUMERO = ?"_s;
        // Builds a replacement as one list: four deletes under the full key, then the inserts of
        // header, line, withheld taxes and complement. Only the number in the withheld-tax insert
        // can vary, so a failure there comes after the deletes and two inserts have already run.
        auto nota = [&](const QVariant& numeroRetidos) {
            QList<ComandoSql> c;
            for (const char* t : {"QZFisNFSrM", "QZFisNFSrI", "QZFisNFSrMRs", "QZFisNFSrIPC"})
                c << ComandoSql{u"DELETE FROM "_s + QString::fromLatin1(t) + chave, k};
            c << ComandoSql{u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO) "
                            "VALUES (?, ?, ?, ?, '20261106')"_s,
                            k}
              << ComandoSql{u"INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA) "
                            "VALUES (?, ?, ?, ?, '001')"_s,
                            k}
              << ComandoSql{u"INSERT INTO QZFisNFSrMRs (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO) VALUES (?, ?, ?, ?)"_s,
                            {k[0], k[1], k[2], numeroRetidos}}
              << ComandoSql{u"INSERT INTO QZFisNFSrIPC (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA) "
                            "VALUES (?, ?, ?, ?, '001')"_s,
                            k};
            return c;
        };
        auto linhas = [&](const char* t) {
            return db.scalar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(t) + chave, k).toInt();
        };
        ResultadoImportacaoHost r;
        // A null string as the number makes the third insert fail. The call still returns true: a
        // refused note is no reason to stop the import, so the refusal has to be read from the
        // result's count and list.
        QVERIFY(SubstituiNotaHost(r, u"A/000999"_s, nota(QVariant(QMetaType(QMetaType::QString)))));
        QCOMPARE(r.gravados, 0);
        QCOMPARE(r.recusados.size(), 1);
        QVERIFY(r.recusados[0].startsWith(u"A/000999: "_s));
        // The old date and the counts below show that the deletes were undone together with the
        // inserts that had succeeded.
        QCOMPARE(db.scalar(u"SELECT DATAEMISSAO FROM QZFisNFSrM"_s + chave, k).toString(), u"20261105"_s);
        QCOMPARE(linhas("QZFisNFSrI"), 2);
        QCOMPARE(linhas("QZFisNFSrIPC"), 2);
        QCOMPARE(linhas("QZFisNFSrMRs"), 1);
        // Sound, the same statements replace the note and every line of it.
        QVERIFY(SubstituiNotaHost(r, u"A/000999"_s, nota(k[3])));
        // The result is the one used for the failed attempt, so its count goes from 0 to 1 and
        // keeps adding up over the notes of a run.
        QCOMPARE(r.gravados, 1);
        QCOMPARE(db.scalar(u"SELECT DATAEMISSAO FROM QZFisNFSrM"_s + chave, k).toString(), u"20261106"_s);
        QCOMPARE(linhas("QZFisNFSrI"), 1);
        QCOMPARE(linhas("QZFisNFSrIPC"), 1);
    }

    // The month's NFS-e and receivables become whole notes; a line typed by hand goes with its
    // note on a re-run, which leaves the same rows.
    void ownNotes() {
        const ResultadoImportacaoHost r = ImportaNotasServicoPropriasHost(parametros());
        QVERIFY(!r.interrompida);
        // The first document is matched with its reason, the second only up to the colon. 01234567
        // has seven significant digits, one more than an own note's number can hold.
        for (const QString& recusa : {u"FATSERV/1/00000313: documento sem parcelas"_s, u"FATSERV/1/01234567: "_s})
            QVERIFY2(!r.recusados.filter(recusa).isEmpty(), qPrintable(r.recusados.join(u'\n')));
        // The NFS-e: rates derived from what was withheld, its own ISS on the parameters' base.
        QCOMPARE(propria(u"QZFisNFSrM"_s, u"CODPARTICIPANTE"_s, u"000310"_s).toString(), u"C00001"_s.leftJustified(14));
        QCOMPARE(propria(u"QZFisNFSrM"_s, u"CANCELADA"_s, u"000310"_s).toString(), u"N"_s);
        // Follows the rule tested in withheld(): 1.50 percent with the whole 2000.00 as base.
        QCOMPARE(valor(propria(u"QZFisNFSrM"_s, u"ALIQUOTAIRRF"_s, u"000310"_s)), u"1.50"_s);
        QCOMPARE(valor(propria(u"QZFisNFSrM"_s, u"BASECALCIRRF"_s, u"000310"_s)), u"2000.00"_s);
        QCOMPARE(valor(propria(u"QZFisNFSrMRs"_s, u"ALIQPIS"_s, u"000310"_s)), u"0.65"_s);
        QCOMPARE(valor(propria(u"QZFisNFSrMRs"_s, u"VALORCSLL"_s, u"000310"_s)), u"20.00"_s);
        // A tax with nothing withheld gets a base of zero, not the value of the service.
        QCOMPARE(valor(propria(u"QZFisNFSrMRs"_s, u"BASECALCPREV"_s, u"000310"_s)), u"0.00"_s);
        // The window's 5 percent on 2000.00 gives the 100.00 checked below.
        QCOMPARE(valor(propria(u"QZFisNFSrI"_s, u"ALIQUOTAISS"_s, u"000310"_s)), u"5.00"_s);
        QCOMPARE(valor(propria(u"QZFisNFSrI"_s, u"BASECALCISS"_s, u"000310"_s)), u"2000.00"_s);
        QCOMPARE(valor(propria(u"QZFisNFSrI"_s, u"VALORISS"_s, u"000310"_s)), u"100.00"_s);
        QCOMPARE(propria(u"QZFisNFSrI"_s, u"SERVICO"_s, u"000310"_s).toString(), u"SERV0001"_s.leftJustified(20));
        QCOMPARE(valor(propria(u"QZFisNFSrIPC"_s, u"VALORCOFINS"_s, u"000310"_s)), u"60.00"_s);
        // Read with four decimals, so a rate stored with a stray third or fourth digit would show.
        QCOMPARE(valor(propria(u"QZFisNFSrIPC"_s, u"ALIQPIS"_s, u"000310"_s), 4), u"0.6500"_s);
        // Cancelled in Campinas by "02"; no competence: the emission date is the appropriation's.
        QCOMPARE(propria(u"QZFisNFSrM"_s, u"CANCELADA"_s, u"000311"_s).toString(), u"S"_s);
        QCOMPARE(propria(u"QZFisNFSrIPC"_s, u"DATAAPROP"_s, u"000311"_s).toString(), u"20261109"_s);
        // The invoice under contract: the contract's rates, bases from the withheld values.
        const auto fatura = [](const QString& tabela, const QString& coluna) {
            return valor(propria(tabela, coluna, u"000312"_s, u"1    "_s));
        };
        QCOMPARE(fatura(u"QZFisNFSrM"_s, u"ALIQUOTAIRRF"_s), u"1.50"_s);
        QCOMPARE(fatura(u"QZFisNFSrM"_s, u"BASECALCIRRF"_s), u"5000.00"_s);
        QCOMPARE(fatura(u"QZFisNFSrMRs"_s, u"ALIQCSLL"_s), u"1.00"_s);
        QCOMPARE(fatura(u"QZFisNFSrMRs"_s, u"BASECALCCSLL"_s), u"5000.00"_s);
        // The 2 percent replaces the window's 5: on 5000.00 it gives the 100.00 of ISS below,
        // where the window's rate would have given 250.00.
        QCOMPARE(fatura(u"QZFisNFSrI"_s, u"ALIQUOTAISS"_s), u"2.00"_s);
        QCOMPARE(fatura(u"QZFisNFSrI"_s, u"VALORISS"_s), u"100.00"_s);
        QCOMPARE(propria(u"QZFisNFSrIPC"_s, u"DATAAPROP"_s, u"000312"_s, u"1    "_s).toString(), u"20261130"_s);

        // Plays the part of a user who typed a second line under an imported note. The count of 1
        // at the end of the test shows that the re-run removed it with the rest of the note.
        gBancoDados().execute(u"INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA) "
                              "VALUES ('01', ?, ?, '000310', '002')"_s,
                              {kU2, QString(5, u' ')});
        const int notas = contagem(u"QZFisNFSrM"_s, u"000310"_s);
        const ResultadoImportacaoHost de_novo = ImportaNotasServicoPropriasHost(parametros());
        QCOMPARE(de_novo.gravados, r.gravados);
        // Compares the texts and their order too: a second run has to refuse the same documents
        // for the same reasons.
        QCOMPARE(de_novo.recusados, r.recusados);
        QCOMPARE(contagem(u"QZFisNFSrM"_s, u"000310"_s), notas);
        QCOMPARE(contagem(u"QZFisNFSrI"_s, u"000310"_s), 1);
    }

    // Payables: whole notes, the ISS from the fiscal data or from the window, the discount of
    // the instalments; a document without instalments listed.
    void payables() {
        const ResultadoImportacaoHost r = ImportaNotasServicoPagarHost(parametros());
        QVERIFY(!r.interrompida);
        // Third-party documents are listed with participant, type, series and the host's own
        // ten-digit number, while the tables hold the number in nine positions.
        QVERIFY2(!r.recusados.filter(u"F00001/NFSTOM/1/0000005503: documento sem parcelas"_s).isEmpty(),
                 qPrintable(r.recusados.join(u'\n')));
        QCOMPARE(valor(terceiro(u"QZFisNFSrTM"_s, u"ALIQUOTAIRRF"_s, u"000005501"_s)), u"1.50"_s);
        // This note has its own 2 percent instead of the 5 set in the window; on the base of
        // 3000.00 checked next, that is an ISS of 60.00.
        QCOMPARE(valor(terceiro(u"QZFisNFSrTI"_s, u"ALIQUOTAISS"_s, u"000005501"_s, u"001"_s)), u"2.00"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTI"_s, u"BASECALCISS"_s, u"000005501"_s, u"001"_s)), u"3000.00"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTMRe"_s, u"ALIQCOFINS"_s, u"000005501"_s)), u"3.00"_s);
        QCOMPARE(terceiro(u"QZFisNFSrTIPCe"_s, u"DATAAPROP"_s, u"000005501"_s, u"001"_s).toString(), u"20261110"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTIPCe"_s, u"VALORTIPIS"_s, u"000005501"_s, u"001"_s)), u"0.00"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTM"_s, u"VALORTOTALDESC"_s, u"000005502"_s)), u"10.00"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTI"_s, u"VALORISS"_s, u"000005502"_s, u"001"_s)), u"40.00"_s);
        QCOMPARE(terceiro(u"QZFisNFSrTIPCe"_s, u"DATAAPROP"_s, u"000005502"_s, u"001"_s).toString(), u"20261117"_s);
        const ResultadoImportacaoHost de_novo = ImportaNotasServicoPagarHost(parametros());
        QCOMPARE(de_novo.gravados, r.gravados);
        // Still one line after the second run: the note was replaced, not added to.
        QCOMPARE(contagem(u"QZFisNFSrTI"_s, u"000005501"_s), 1);
    }

    // Booked receipts: the header alone keeps the details typed under it; lines whose item the
    // host lacks are listed; the credit parts follow each tax's own CST.
    void bookedReceipts() {
        gBancoDados().execute(u"INSERT INTO QZFisNFSrTI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, "
                              "LINHA) VALUES ('01', ?, ?, '1    ', '000005510', '009')"_s,
                              {kU2, u"F00001"_s.leftJustified(14)});
        // The booked receipts come in through four separate imports, run here in the order header,
        // lines, PIS/Cofins, withheld taxes. They take only the unit and the dates, none of the
        // window's rates.
        const ResultadoImportacaoHost h =
            ImportaNotasServicoRecebimentosHost(kU2, u"20261101"_s, u"20261130"_s);
        // Ten significant digits do not fit the nine positions of a third party's number, so the
        // receipt is listed and not shortened.
        QVERIFY2(!h.recusados.filter(u"F00001/1/1234567890: "_s).isEmpty(), qPrintable(h.recusados.join(u'\n')));
        QCOMPARE(terceiro(u"QZFisNFSrTM"_s, u"DATAEMISSAO"_s, u"000005510"_s).toString(), u"20261105"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTM"_s, u"VALORIRRF"_s, u"000005510"_s)), u"22.50"_s);
        QCOMPARE(terceiro(u"QZFisNFSrTM"_s, u"NUMERO"_s, u"000005511"_s), QVariant());  // book entry cancelled
        QCOMPARE(contagem(u"QZFisNFSrTI"_s, u"000005510"_s), 1);

        const ResultadoImportacaoHost l = ImportaItensServicoTerceirosHost(kU2, u"20261101"_s, u"20261130"_s);
        QVERIFY2(!l.recusados.filter(u"F00001/1/0000005510/002: item SERV9999"_s).isEmpty(),
                 qPrintable(l.recusados.join(u'\n')));
        QCOMPARE(terceiro(u"QZFisNFSrTI"_s, u"DESCRICAO"_s, u"000005510"_s, u"001"_s).toString(),
                 u"SERVICO DE MANUTENCAO DE EQUIPAMENTOS"_s.leftJustified(45));
        QCOMPARE(valor(terceiro(u"QZFisNFSrTI"_s, u"VALORISS"_s, u"000005510"_s, u"001"_s)), u"20.00"_s);

        const ResultadoImportacaoHost c = ImportaPisCofinsServicoTerceirosHost(kU2, u"20261101"_s, u"20261130"_s);
        QVERIFY(!c.interrompida);
        // Fixes table and note, so that the checks below differ only in column and line.
        const auto pc = [](const char* coluna, const char* linha) {
            return valor(terceiro(u"QZFisNFSrTIPCe"_s, QString::fromLatin1(coluna), u"000005510"_s,
                                  QString::fromLatin1(linha)));
        };
        QCOMPARE(pc("VALORTIPIS", "001"), u"16.50"_s);
        QCOMPARE(pc("VALORNTIPIS", "001"), u"0.00"_s);
        QCOMPARE(pc("VALORTECOFINS", "001"), u"76.00"_s);
        QCOMPARE(pc("VALORNTICOFINS", "001"), u"76.00"_s);
        QCOMPARE(pc("VALORTIPIS", "002"), u"0.00"_s);
        QCOMPARE(pc("VALORPIS", "002"), u"8.25"_s);
        QCOMPARE(pc("VALORNTICOFINS", "002"), u"38.00"_s);
        QCOMPARE(terceiro(u"QZFisNFSrTIPCe"_s, u"DATAAPROP"_s, u"000005510"_s, u"001"_s).toString(), u"20261112"_s);

        const ResultadoImportacaoHost rt = ImportaRetencoesServicoTerceirosHost(kU2, u"20261101"_s, u"20261130"_s);
        QVERIFY(!rt.interrompida);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTMRe"_s, u"ALIQPIS"_s, u"000005510"_s)), u"0.65"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFSrTMRe"_s, u"VALORCSLL"_s, u"000005510"_s)), u"15.00"_s);
        const ResultadoImportacaoHost de_novo = ImportaRetencoesServicoTerceirosHost(kU2, u"20261101"_s,
                                                                                     u"20261130"_s);
        QCOMPARE(de_novo.gravados, rt.gravados);
        // The second run replaces the row of withheld taxes, so the receipt keeps a single one.
        QCOMPARE(contagem(u"QZFisNFSrTMRe"_s, u"000005510"_s), 1);
    }

    // Both limits belong to the accepted range, and the rows just outside miss it by one
    // hundredth. An accepted text is shown again with a decimal comma and two places.
    void percentage_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");  // empty: refused
        QTest::newRow("zero") << u"0"_s << u"0,00"_s;
        QTest::newRow("a hundred") << u"100"_s << u"100,00"_s;
        QTest::newRow("above a hundred") << u"100.01"_s << QString();
        QTest::newRow("negative") << u"-0.01"_s << QString();
        QTest::newRow("letters") << u"abc"_s << QString();
    }
    void percentage() {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        JanelaImportacaoServicosHost janela(false);
        janela.campo(u"txtPercPIS"_s)->setText(texto);
        // Called directly because setText() does not emit the signal that leaving the field would.
        QCOMPARE(janela.validaPercentual(u"txtPercPIS"_s), !mostrado.isEmpty());
        if (mostrado.isEmpty()) {
            // The dialog service is new for each row, so a count of 1 means that this one check
            // gave exactly one message.
            QCOMPARE(m_dialogs->shown.size(), 1);
            QCOMPARE(m_dialogs->shown[0].text, u"Percentual inválido, verifique e corrija"_s);
        } else {
            QCOMPARE(janela.campo(u"txtPercPIS"_s)->text(), mostrado);
        }
    }

    // The unit's name sits on the unit's row, and a long service description widens the frame
    // instead of squeezing the labels.
    void descriptionsKeepTheirRoom() {
        // Declared first because the area takes over the window and its frame and deletes them
        // when it goes out of scope; nothing here deletes them by hand.
        QMdiArea area;
        area.resize(1300, 700);
        auto* janela = new JanelaImportacaoServicosHost(false);
        QMdiSubWindow* quadro = area.addSubWindow(janela);
        area.show();
        // Positions and widths mean something only once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        auto* nome = janela->findChild<QLabel*>(u"lblDescUnidade"_s);
        QVERIFY(nome);
        QLineEdit* unidade = janela->campo(u"txtUnidade"_s);
        // Both centres are brought into the window's coordinates, since the two widgets may have
        // different parents. The division by 4 allows for a small difference in height: 41 and 43
        // both give 10.
        QCOMPARE(nome->mapTo(janela, QPoint(0, nome->height() / 2)).y() / 4,
                 unidade->mapTo(janela, QPoint(0, unidade->height() / 2)).y() / 4);
        auto* servico = janela->findChild<QLabel*>(u"lblDescriçãoMercadoria"_s);
        QVERIFY(servico);
        // Thirty of the widest letter make a description long enough to force the frame to grow.
        servico->setText(QString(30, QLatin1Char('W')));
        const auto cabe = [](const QLabel* l) { return l->width() >= l->minimumSizeHint().width(); };
        // Passes over labels that are hidden, empty or allowed to wrap, as these may rightly be
        // narrower than their text.
        const auto todosCabem = [&] {
            for (QLabel* l : janela->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap() && !cabe(l)) return false;
            return true;
        };
        // The layout and the frame settle through queued events: waited for, however slow the build.
        QTRY_VERIFY(cabe(servico) && todosCabem());
        // Growing has a limit: the frame still has to fit into the area, which is 1300 wide in
        // this test.
        QVERIFY(quadro->width() <= area.viewport()->width());
        // Repeats the check label by label, so that a failure names the text that was squeezed,
        // which the wait above cannot do.
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty() && l->wordWrap() == false)
                QVERIFY2(cabe(l), qPrintable(l->text()));
    }
};

VEXQZ_TEST_MAIN(tst_in86_service_import_host)

}  // namespace in_tst_in86_service_import_host
#include "tst_in86_service_import_host.moc"
