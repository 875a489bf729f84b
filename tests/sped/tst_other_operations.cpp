// Other operations (F100/F111) and withholdings at source (F600) on the demo database: the
// windows' checks before a write, the delete that fails, the batch-delete selections, both
// imports on a small host fixture of unit 0002 in 10/2026 (day grouping, instalments of the
// period only, differing codes, twice gives the same rows, a refused insert keeps the old row,
// refused rows told once at the end, a batch whose commit fails)
// and the demo month's EFD file. VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "sped/registers/other/OtherImports.h"
#include "sped/registers/other/OtherOperationGateway.h"
#include "sped/registers/other/RegrasOutras.h"
#include "sped/registers/other/frmMovQZSOutDcc.h"
#include "sped/registers/other/frmMovQZSOutDccIer.h"
#include "sped/registers/other/frmMovQZSOutRet.h"
#include "sped/registers/other/frmMovQZSOutRetIer.h"
#include "support/HostFaults.h"
#include "support/ParametrosDemo.h"
#include "support/TestDb.h"
#include "../tools/BuscaItem.h"
#include "support/TestMain.h"

namespace in_tst_other_operations {
using namespace vexqz;

namespace {

// Literals use a dot as the decimal mark ("7.6"), while the windows' fields are typed with a comma
// ("7,6"). The result of the parse is dereferenced without a check, so pass only text that is a
// valid number.
Valor v(const char* t) { return *Valor::parse(QLatin1String(t)); }
Database& db() { return gBancoDados(); }
// Reads the first column of the first row as an integer. A null or non-numeric result comes back
// as 0, so use it only for queries that return a count.
int conta(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toInt(); }
// The fixture rows store the unit padded with blanks to eight characters, and the raw queries bind
// this same text. The import parameters and the gateway keys take the plain "0002" instead.
const QString kU2 = QStringLiteral("0002    ");

void parceiro(const QString& tipo, const QString& codigo, const QString& cgc, const QString& pais) {
    db().execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CPF, "
                                "AEMPR_CGC_CPF, AEMPR_CGC, AEMPR_CIDADE, AEMPR_ESTADO, AEMPR_PAIS, AEMPR_CONTA) "
                                "VALUES (?, ?, ?, '00000000000', ' ', ?, 'SAO PAULO', 'SP', ?, '3.1.01.001')"),
                 {tipo, codigo, QStringLiteral("PARCEIRO ") + tipo + codigo, QStringLiteral("0") + cgc, pais});
}

// Registers a participant in company 01 with withholding nature 03, the first field of the lines
// retencoes() builds. The PIS and Cofins codes are separate arguments because equal codes give one
// imported row and differing codes give two. Code and CNPJ are padded to 14 characters, as the
// lookups in these tests expect.
void participante(const QString& codigo, const QString& cnpj, const QString& retPis, const QString& retCofins) {
    db().execute(QStringLiteral("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF, PAIS, "
                                "IndNatRetencao, CodigoRetPIS, CodigoRetCOFINS) VALUES ('01', ?, ?, ?, 'BR', '03', ?, ?)"),
                 {codigo.leftJustified(14), QStringLiteral("PARTICIPANTE ") + codigo, cnpj.leftJustified(14), retPis,
                  retCofins});
}

// Inserts only the header of a receivable; it has no value until parcela() adds instalments under
// the same number. The issue date carries an hour, which lets a test place two documents on one
// day at different times.
void recebivel(const QString& numero, const QString& tipo, const QString& codigo, const QString& emissao) {
    db().execute(QStringLiteral("INSERT INTO DOCUMENTOR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, "
                                "TIPOEMPRESA, CODIGOEMPRESA, EMISSAO) VALUES ('01', ?, 'FATSERV   ', 'T  ', ?, ?, ?, ?)"),
                 {kU2, numero, tipo, codigo, emissao});
}

// An instalment: value, PIS, Cofins and CSLL withheld, received (or not, when empty).
void parcela(const QString& numero, const QString& p, const char* valor, const char* pis, const char* cofins,
             const char* csll, const QString& recebimento) {
    // An empty receipt date is bound as a null value, not as empty text, so the instalment counts
    // as not yet received. The key columns must match those recebivel() writes, blanks included,
    // or the instalment belongs to no document.
    db().execute(QStringLiteral("INSERT INTO PARCELAR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, "
                                "VALOR, VALORPIS, VALORCOFINS, VALORCSLL, RECEBIMENTO) VALUES ('01', ?, 'FATSERV   ', "
                                "'T  ', ?, ?, ?, ?, ?, ?, ?)"),
                 {kU2, numero, p, QLatin1String(valor), QLatin1String(pis), QLatin1String(cofins), QLatin1String(csll),
                  recebimento.isEmpty() ? QVariant() : QVariant(recebimento)});
}

// Inserts a payable of a supplier (type F) together with its single instalment, which carries the
// whole value. The arrival date is the one the expense import is tested on; no withheld amounts
// are filled in.
void pagavel(const QString& codigo, const QString& numero, const QString& chegada, const char* valor) {
    db().execute(QStringLiteral("INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                "CODIGODOCUMENTO, SERIE, NUMERO, CHEGADA) VALUES ('01', ?, 'F', ?, 'NFSTOM    ', 'T  ', ?, ?)"),
                 {kU2, codigo, numero, chegada});
    // The instalment repeats the header's company, unit, type, partner, document, series and
    // number, and adds its own number 001 and the value. Change both statements together, or the
    // two rows no longer belong to each other.
    db().execute(QStringLiteral("INSERT INTO PARCELAP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                                "CODIGODOCUMENTO, SERIE, NUMERO, PARCELA, VALOR) VALUES ('01', ?, 'F', ?, 'NFSTOM    ', "
                                "'T  ', ?, '001', ?)"),
                 {kU2, codigo, numero, QLatin1String(valor)});
}

// Parameters for importing the revenues of October 2026 into kind 1 under item SERV0001. With the
// base at 100 percent, a day's sum of 180 gives PIS 180 x 1.65% = 2.97 and Cofins 180 x 7.6% =
// 13.68. Returned by value, so a test can turn its copy into an expense run, as
// expenseImportByCountry does.
ParametrosOutrasOperacoes receitasDeOutubro() {
    ParametrosOutrasOperacoes p;
    p.empresa = QStringLiteral("01");
    p.unidade = QStringLiteral("0002");
    p.inicial = QDate(2026, 10, 1);
    p.final_ = QDate(2026, 10, 31);
    p.percBC = v("100");
    p.percPis = v("1.65");
    p.percCofins = v("7.6");
    p.indOper = QStringLiteral("1");
    p.mercadoria = QStringLiteral("SERV0001");
    p.stribPis = p.stribCofins = QStringLiteral("01");
    return p;
}

// The period is compared with the day an instalment was received, not with the issue of its
// document: withholdingImport has a receivable issued in September whose October receipts are
// counted.
ParametrosRetencoes retencoesDeOutubro() {
    ParametrosRetencoes p;
    p.empresa = QStringLiteral("01");
    p.unidade = QStringLiteral("0002");
    p.inicial = QDate(2026, 10, 1);
    p.final_ = QDate(2026, 10, 31);
    return p;
}

// Two receivables of October, one instalment each, withheld under codes 5960 and 5952.
void duasRetencoesDeOutubro() {
    // The two codes differ for C00081, so its one instalment becomes a PIS row under 5979 and a
    // Cofins row under 5960. C00082 has one code for both and gives a single row. The fixture thus
    // yields three withholding rows from two instalments.
    participante("C00081", "11444777000161", "5979", "5960");
    participante("C00082", "33145098000124", "5952", "5952");
    recebivel("W1", "C", "00081", "2026-10-01 10:00:00");
    parcela("W1", "001", "1000", "6.50", "30", "10", "2026-10-10 00:00:00");
    recebivel("W2", "C", "00082", "2026-10-01 10:00:00");
    parcela("W2", "001", "2000", "13", "60", "20", "2026-10-15 00:00:00");
}

// Three receivables of one partner on 5, 6 and 7 October, each its own day's operation.
void tresReceitasDeOutubro() {
    parceiro("C", "00081", "11444777000161", "BR");
    // Gives documents R05, R06 and R07, worth 100 each. Their instalments have no receipt date,
    // which shows that the revenue import takes a document by its issue day whether or not it was
    // paid.
    for (const char* dia : {"05", "06", "07"}) {
        const QString n = QStringLiteral("R") + QLatin1String(dia);
        recebivel(n, "C", "00081", QStringLiteral("2026-10-%1 09:00:00").arg(QLatin1String(dia)));
        parcela(n, "001", "100", "0", "0", "0", {});
    }
}

// The value of a column of the operation (unit 0002, kind 1, item SERV0001) of a partner and day.
Valor operacao(const QString& participante, const QString& dia, const char* coluna = "VALOROPER") {
    // The column name is placed in the SQL text because an identifier cannot be bound as a
    // parameter; pass only names written in the test. Participant and item are padded to 14 and 20
    // characters to match the stored columns, and the day is given as yyyymmdd text.
    return Valor::fromVariant(db().scalar(
        QStringLiteral("SELECT %1 FROM QZSFisOuDcc WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND INDOPER = '1' AND "
                       "CODPARTICIPANTE = ? AND MERCADORIA = ? AND DATAOPER = ?")
            .arg(QLatin1String(coluna)),
        {kU2, participante.leftJustified(14), QStringLiteral("SERV0001").leftJustified(20), dia}));
}

// Turns the withholdings of unit 0002 into one text, a line per row, so a test can compare the
// whole result of a run at once. The order is CNPJ, code and date (columns 2, 3 and 4 of the
// select), which keeps the text independent of the order of insertion. Amounts are shown with two
// decimals.
QString retencoes() {
    QStringList linhas;
    QSqlQuery q = db().select(QStringLiteral("SELECT INDNATRETENCAO, CNPJPARTICIPANTE, CODIGORETENCAO, DATARETENCAO, "
                                             "BASECALCRET, VALORRETENCAO, VALORPISRET, VALORCOFINSRET FROM QZSFisImRet "
                                             "WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? ORDER BY 2, 3, 4"),
                              {kU2});
    while (q.next())
        linhas << QStringList{q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                              q.value(3).toString(), Valor::fromVariant(q.value(4)).toPlain(2),
                              Valor::fromVariant(q.value(5)).toPlain(2), Valor::fromVariant(q.value(6)).toPlain(2),
                              Valor::fromVariant(q.value(7)).toPlain(2)}
                      .join(QLatin1Char('|'));
    return linhas.join(QLatin1Char('\n'));
}

// Makes the database refuse inserts into a table for the rows that meet a condition. The condition
// is pasted unchanged into both dialects, so it must be valid in each and refer to the new row as
// NEW. The caller drops the trigger, named recusa, once the run under test is over.
void recusaInsercao(bool postgres, const QString& tabela, const QString& condicao) {
    if (postgres) {
        // The error code 23514 is PostgreSQL's check violation, so the refusal reaches the program
        // as a broken constraint. The RETURN NEW matters for the other rows: a BEFORE trigger that
        // returns null skips the insert without an error.
        db().execute(QStringLiteral("CREATE FUNCTION recusa_falha() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                                    "EXCEPTION 'recusado' USING ERRCODE = '23514'; END IF; RETURN NEW; END $$ "
                                    "LANGUAGE plpgsql")
                         .arg(condicao));
        db().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                    "recusa_falha()")
                         .arg(tabela));
    } else {
        // SQLite needs no function: WHEN selects the rows and RAISE(ABORT) fails the statement.
        // ABORT undoes only that statement and leaves an open transaction open, so undoing an
        // earlier delete in the same transaction remains the program's task.
        db().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                                    "'recusado'); END")
                         .arg(tabela, condicao));
    }
}

}  // namespace

// Qt Test runs init() and cleanup() around every test function and also around each of its data
// rows, so the database is opened and the scripted dialogs are set up again for every case. Tests
// drive the windows by filling fields and calling the validation methods directly, in the order in
// which a user would pass through the fields.
class TstOtherOperations : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // The dialogs the program opens end up here: tests read the texts shown and queue the answers
    // to questions. Nothing in this class deletes the object; init() hands it to DialogService and
    // cleanup() uninstalls it.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // The tests never type a company in a window, yet look up the written rows under company
        // 01, so the session has to carry it. The dialect must be that of the database just
        // opened, because the same tests run on both backends.
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // The window refuses a credit without participant and a credit-bearing tax situation
    // without credit base; with both it writes, proposing base and value from the rate.
    void operationWindowChecksAndWrites() {
        // The validations are called in field order, as the later ones depend on the key typed
        // before them. The steps below build one operation of 1.000,00, see it refused without a
        // credit base, write it, read it back and delete it.
        frmMovQZSOutDcc w;
        w.txtUnidade->setText("0001");
        w.txtIndOper->setCurrentIndex(0);
        QVERIFY(w.validaUnidade());
        QVERIFY(w.validaIndOper());
        // Kind 0 is an operation that gives credit, so an empty participant is refused here. The
        // item, in contrast, may stay empty: validaMercadoria accepts it below and the key is read
        // with an empty item.
        QVERIFY(!w.validaParticipante());
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Operação representativa de crédito o código do participante deverá ser informado"));
        w.txtCodParticipante->setText("00000000000003");
        QVERIFY(w.validaParticipante());
        QVERIFY(w.validaMercadoria());
        // Dates are typed as ddmmyyyy and kept in the key as yyyymmdd: 01102026 here becomes
        // 20261001 in the key below. Validating the date completes the key, and as no such row
        // exists the insert button becomes available.
        w.txtDataOper->setTypedText("01102026");
        QVERIFY(w.validaDataOper());
        QVERIFY(w.cmdIncluir->isEnabled());
        w.txtValorOper->setText("1.000,00");
        QVERIFY(w.validaValorOper());
        w.txtOrigem->setCurrentIndex(0);
        QVERIFY(w.validaOrigem());
        w.txtSTribPIS->setText("50");
        QVERIFY(w.validaSTribPIS());
        // Validating the rate proposes the base from the operation's value and then the amount:
        // 1.000,00 at 10% gives 100,00. The Cofins rate below works the same way, 7,6% giving the
        // 76 read back at the end.
        w.txtPercPIS->setText("10");
        QVERIFY(w.validaPercPIS());
        QCOMPARE(w.txtBCPIS->text(), QStringLiteral("1.000,00"));
        QCOMPARE(w.txtValorPIS->text(), QStringLiteral("100,00"));
        w.txtSTribCOFINS->setText("50");
        w.txtPercCOFINS->setText("7,6");
        QVERIFY(w.validaSTribCOFINS());
        QVERIFY(w.validaPercCOFINS());
        m_dialogs->clear();
        // Tax situation 50 represents a credit, so the write needs a credit base code. That check
        // is made by the write itself and not by a field's validation, which is why each field
        // above passed and the read below still finds nothing.
        w.inclui();
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Código da Base de Cálculo do Crédito deverá ser informado para situação tributaria "
                                "representativa de crédito"));
        OtherOperationKey k{"01", "0001", "0", "00000000000003", "", "20261001"};
        OtherOperationGateway g(db());
        QVERIFY(!g.read(k));
        w.txtCodBCCred->setText("06");
        w.inclui();
        const auto r = g.read(k);
        QVERIFY(r);
        QCOMPARE(Valor::fromVariant(r->value("VALORCOFINS")), v("76"));
        QCOMPARE(r->value("BCCRED").toString(), QStringLiteral("06"));
        // Without processes the delete asks nothing.
        QVERIFY(w.validaDataOper());
        // The messages are cleared first so that an empty list proves the delete itself opened no
        // dialog. Its confirmation is tied to processes, and this new operation has none.
        m_dialogs->clear();
        w.exclui();
        QVERIFY(m_dialogs->shown.isEmpty());
        QVERIFY(!g.read(k));
    }

    // An operation deleted with its processes asks first; a delete the database refuses is
    // reported and leaves both.
    void operationDeleteWithProcesses_data() {
        // The last column tells whether the operation is gone afterwards: only a Yes that the
        // database accepts removes it. A No and a refused delete both leave the operation and its
        // process in place.
        QTest::addColumn<MsgAnswer>("resposta");
        QTest::addColumn<bool>("recusado");
        QTest::addColumn<bool>("excluida");
        QTest::newRow("No") << MsgAnswer::No << false << false;
        QTest::newRow("Yes") << MsgAnswer::Yes << false << true;
        QTest::newRow("Yes, refused") << MsgAnswer::Yes << true << false;
    }
    void operationDeleteWithProcesses() {
        QFETCH(MsgAnswer, resposta);
        QFETCH(bool, recusado);
        QFETCH(bool, excluida);
        const OtherOperationKey k{"01", "0001", "0", "00000000000003", "", "20261110"};
        OtherOperationGateway g(db());
        // The test rests on this demo operation having exactly one process. Without it the window
        // would ask nothing and the message checks below would fail for the wrong reason.
        QCOMPARE(g.countProcesses(k), 1);
        // The trigger refuses the delete of the operation and not that of its processes. The
        // process must still be there at the end, so the two deletes have to stand or fall
        // together.
        if (recusado) {
            if (m_db.isPostgres()) {
                db().execute("CREATE FUNCTION recusa_exclusao() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusada' "
                             "USING ERRCODE = '23514'; END $$ LANGUAGE plpgsql");
                db().execute("CREATE TRIGGER recusa BEFORE DELETE ON QZSFisOuDcc FOR EACH ROW EXECUTE FUNCTION "
                             "recusa_exclusao()");
            } else {
                db().execute("CREATE TRIGGER recusa BEFORE DELETE ON QZSFisOuDcc BEGIN SELECT RAISE(ABORT, 'recusada'); END");
            }
        }
        frmMovQZSOutDcc w;
        w.txtUnidade->setText("0001");
        w.txtIndOper->setCurrentIndex(0);
        w.txtCodParticipante->setText("00000000000003");
        w.txtDataOper->setTypedText("10112026");
        // Runs the validations in key order. The date comes last because it completes the key; the
        // existing row is then loaded, which enables the delete button and fills the credit base
        // checked below.
        for (auto f : {&frmMovQZSOutDcc::validaUnidade, &frmMovQZSOutDcc::validaIndOper,
                       &frmMovQZSOutDcc::validaParticipante, &frmMovQZSOutDcc::validaMercadoria,
                       &frmMovQZSOutDcc::validaDataOper})
            QVERIFY((w.*f)());
        QVERIFY(w.cmdExcluir->isEnabled());
        QCOMPARE(w.txtCodBCCred->text().trimmed(), QStringLiteral("06"));
        m_dialogs->clear();
        // The first answer goes to the question about the processes, the second to the error box
        // that follows when the delete is refused. In the other cases the second answer stays
        // unused, as the count of dialogs below confirms.
        m_dialogs->answers = {resposta, MsgAnswer::Ok};
        w.exclui();
        QVERIFY(m_dialogs->messages().first().startsWith(QStringLiteral("Documento/Operação possui processos")));
        QCOMPARE(int(m_dialogs->shown.size()), recusado ? 2 : 1);
        QCOMPARE(!g.read(k), excluida);
        QCOMPARE(g.countProcesses(k), excluida ? 0 : 1);
        // PostgreSQL needs the table's name to drop a trigger, while SQLite knows the trigger by
        // its name alone. The same ending is used wherever this file drops one.
        if (recusado) db().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZSFisOuDcc" : ""));
    }

    // A source typed in a fresh window without Enter is still checked before the write: wrong
    // check digits, repeated digits and an unknown CNPJ write nothing.
    void withholdingSourceCheckedBeforeWrite_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("wrong digit") << "12345678000196" << "CNPJ inválido";
        QTest::newRow("one digit repeated") << "11111111111111" << "CNPJ inválido";
        // The final X is only a mark for the test: the digits before it are thrown away and
        // replaced by a CNPJ that is valid but not registered. Its message is checked separately,
        // so the message column stays empty here as it does for the accepted case.
        QTest::newRow("not a participant") << "11222333000181X" << "";
        QTest::newRow("participant") << "12345678000195" << "";
    }
    void withholdingSourceCheckedBeforeWrite() {
        QFETCH(QString, cnpj);
        QFETCH(QString, mensagem);
        const bool naoCadastrado = cnpj.endsWith('X');
        if (naoCadastrado) cnpj = "60701190000104";
        // The demo database already holds withholdings, so the test compares with the count before
        // the write instead of with zero.
        const int antes = conta("SELECT COUNT(*) FROM QZSFisImRet");
        frmMovQZSOutRet w;
        w.txtUnidade->setText("0001");
        w.txtIndNatRetencao->setCurrentIndex(2);
        // The source is typed but its own validation is deliberately not called, as when the user
        // leaves the field without Enter. The refusals expected below must therefore come from the
        // check inside inclui().
        w.txtCGC->setTypedText(cnpj);
        w.txtCodRetencao->setText("5952");
        w.txtDataRetencao->setTypedText("02112026");
        w.txtIndCondDecl->setCurrentIndex(0);
        w.txtOrigem->setCurrentIndex(0);
        w.txtBCRetencao->setText("1000");
        // The total need not be the sum of the two parts below: 46,50 is written as typed although
        // PIS and Cofins make 36,50. The registered case reads 46.5 back.
        w.txtValorRetencao->setText("46,50");
        w.txtValorPISRet->setText("6,50");
        w.txtValorCOFINSRet->setText("30");
        // The date's Enter finds no row: the insert is offered.
        QVERIFY(w.validaDataRetencao());
        QVERIFY(w.cmdIncluir->isEnabled());
        m_dialogs->clear();
        w.inclui();
        // Only the registered participant leads to a write. An empty message alone does not tell,
        // because the unregistered source also has an empty message column.
        const bool gravou = mensagem.isEmpty() && !naoCadastrado;
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisImRet"), antes + (gravou ? 1 : 0));
        if (!mensagem.isEmpty()) QCOMPARE(m_dialogs->lastMessage(), mensagem);
        if (naoCadastrado) QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("CNPJ não cadastrado, verifique e corrija."));
        if (gravou) {
            const auto r = OtherOperationGateway(db()).readWithholding(
                {"01", "0001", "03", "12345678000195", "5952", "20261102"});
            QVERIFY(r);
            QCOMPARE(Valor::fromVariant(r->value("VALORRETENCAO")), v("46.5"));
        }
    }

    // A withholding whose delete the database refuses stays, and the user is told.
    void withholdingFailedDeleteIsReported() {
        if (m_db.isPostgres()) {
            db().execute("CREATE FUNCTION recusa_exclusao() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusada' USING "
                         "ERRCODE = '23514'; END $$ LANGUAGE plpgsql");
            db().execute("CREATE TRIGGER recusa BEFORE DELETE ON QZSFisImRet FOR EACH ROW EXECUTE FUNCTION "
                         "recusa_exclusao()");
        } else {
            db().execute("CREATE TRIGGER recusa BEFORE DELETE ON QZSFisImRet BEGIN SELECT RAISE(ABORT, 'recusada'); END");
        }
        frmMovQZSOutRet w;
        // On a window with no key typed, the next button loads the first row. The date is then
        // validated, as a user's Enter would do, to enable the delete.
        w.cmdProximo->click();  // the first withholding of the company
        QCOMPARE(w.txtUnidade->text().trimmed(), QStringLiteral("0001"));
        QVERIFY(w.validaDataRetencao());
        QVERIFY(w.cmdExcluir->isEnabled());
        // The key is taken before the delete so that the later lookup does not depend on what the
        // window still shows. Exactly one dialog is expected: a withholding is deleted without a
        // question, so that one box is the report of the failure.
        const WithholdingKey k = w.chave();
        m_dialogs->clear();
        w.exclui();
        QCOMPARE(int(m_dialogs->shown.size()), 1);
        QVERIFY(OtherOperationGateway(db()).readWithholding(k));
        db().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZSFisImRet" : ""));
    }

    // A withholding changed in the window is written over the row it read; a row changed
    // by another station since is not overwritten, and the user is told.
    void withholdingChangeThroughWindow_data() {
        QTest::addColumn<bool>("alteradaPorOutra");
        QTest::newRow("as read") << false;
        QTest::newRow("changed since") << true;
    }
    void withholdingChangeThroughWindow() {
        QFETCH(bool, alteradaPorOutra);
        frmMovQZSOutRet w;
        w.cmdProximo->click();  // the first withholding of the company
        QVERIFY(w.validaDataRetencao());
        QVERIFY(w.cmdAlterar->isEnabled());
        const WithholdingKey k = w.chave();
        // The update goes straight to the database and the window knows nothing of it, just like a
        // change from another station. The new value comes first in the parameters, followed by
        // the six key values in the order of the WHERE clause.
        if (alteradaPorOutra)
            db().execute(QStringLiteral("UPDATE QZSFisImRet SET VALORRETENCAO = ? WHERE CODIGOEMP = ? AND "
                                        "CODIGOUNIDADE = ? AND INDNATRETENCAO = ? AND CNPJPARTICIPANTE = ? AND "
                                        "CODIGORETENCAO = ? AND DATARETENCAO = ?"),
                         QVariantList{v("999.99").toVariant(2)} + k.params());
        // The new amounts agree with each other, 50 + 250 = 300, so the only thing that can stop
        // the write is the row having changed since it was read.
        w.txtValorRetencao->setText("300");
        w.txtValorPISRet->setText("50");
        w.txtValorCOFINSRet->setText("250");
        m_dialogs->clear();
        w.altera();
        const Valor gravado =
            Valor::fromVariant(OtherOperationGateway(db()).readWithholding(k)->value("VALORRETENCAO"));
        // When the row changed in between, the other station's 999.99 must survive and one message
        // must be shown. When it did not, the typed 300 is stored and no dialog appears.
        QCOMPARE(gravado, alteradaPorOutra ? v("999.99") : v("300"));
        QCOMPARE(m_dialogs->messages().size(), alteradaPorOutra ? 1 : 0);
    }

    // The import windows check the period and the partner range before anything is read; a
    // withholding run writes the host's rows and leaves "Importar" ready for the next one.
    void importWindows_data() {
        // Types and codes each hold a first and a last value in one text: "CT" is from C to T, and
        // "0000099999" splits into 00000 and 99999. The last column is the number of withholdings
        // the run adds.
        QTest::addColumn<bool>("retencoes");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("tipos");
        QTest::addColumn<QString>("codigos");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("gravadas");
        QTest::newRow("no initial date") << false << "" << "CT" << "0000099999"
                                         << "Informe a data inicial a importar." << 0;
        QTest::newRow("types reversed") << false << "01102026" << "TC" << "0000099999"
                                        << "Tipo de Empresa inicial deve ser menor ou igual ao final." << 0;
        QTest::newRow("codes reversed") << true << "01102026" << "CC" << "9999900000"
                                        << "Empresa inicial deve ser menor ou igual ao final." << 0;
        QTest::newRow("withholdings run") << true << "01102026" << "CT" << "0000099999" << "" << 1;
    }
    void importWindows() {
        QFETCH(bool, retencoes);
        QFETCH(QString, inicial);
        QFETCH(QString, tipos);
        QFETCH(QString, codigos);
        QFETCH(QString, mensagem);
        QFETCH(int, gravadas);
        // The receivable is inserted for the refused cases too, so finding no new row there proves
        // that the check stopped the run and not that there was nothing to import. As the
        // participant has the same code for PIS and Cofins, the successful run adds exactly one
        // row.
        participante("C00082", "33145098000124", "5952", "5952");
        recebivel("W2", "C", "00082", "2026-10-01 10:00:00");
        parcela("W2", "001", "2000", "13", "60", "20", "2026-10-15 00:00:00");
        // Both import windows share this base class, which holds the period and partner fields
        // filled below. The two selections that only the withholding window has are set through
        // its own type before the pointer is handed over.
        std::unique_ptr<outras::JanelaImportacaoOperacoes> w;
        if (retencoes) {
            auto* r = new frmMovQZSOutRetIer;
            r->txtIndCondDecl->setCurrentIndex(0);
            r->txtOrigem->setCurrentIndex(0);
            w.reset(r);
        } else {
            w.reset(new frmMovQZSOutDccIer);
        }
        w->txtUnidade->setText("0002");
        w->txtInicial->setTypedText(inicial);
        w->txtFinal->setTypedText("31102026");
        w->txtTipoEmpresaInicial->setText(tipos.left(1));
        w->txtTipoEmpresaFinal->setText(tipos.mid(1));
        w->txtCodigoEmpresaInicial->setText(codigos.left(5));
        w->txtCodigoEmpresaFinal->setText(codigos.mid(5));
        const int antes = conta("SELECT COUNT(*) FROM QZSFisImRet");
        m_dialogs->clear();
        w->importa();
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisImRet"), antes + gravadas);
        QVERIFY(w->cmdLimpar->isEnabled());
        if (gravadas > 0) QVERIFY(w->cmdIncluir->isEnabled());
    }

    // F2 on the item opens the item search with "Com Reg. Estoque" ticked, in the operations
    // window and in its import.
    void itemSearchStockBox_data() {
        QTest::addColumn<bool>("importacao");
        QTest::newRow("operations") << false;
        QTest::newRow("operations import") << true;
    }
    void itemSearchStockBox() {
        QFETCH(bool, importacao);
        std::unique_ptr<QWidget> w;
        QLineEdit* item = nullptr;
        if (importacao) {
            auto* i = new frmMovQZSOutDccIer;
            item = i->txtMercadoria;
            w.reset(i);
        } else {
            auto* o = new frmMovQZSOutDcc;
            item = o->txtMercadoria;
            w.reset(o);
        }
        w->show();
        // The key press needs a focused field, and a field gets the focus only in an active
        // window. Where the platform never activates windows the case is skipped, not failed.
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("this platform does not activate windows");
        item->setFocus();
        QCOMPARE(caixasDaBusca([item] { QTest::keyClick(item, Qt::Key_F2); }), QStringList{QStringLiteral("chkEstq(0)")});
    }

    // The operations' batch delete: the kinds ticked and the participant range.
    void operationBatchSelection_data() {
        // The demo month of unit 0001 has one operation of each kind, 0, 1 and 2, so the expected
        // count equals the number of kinds ticked. Only the last case differs, where the
        // participant range cuts off the expense.
        QTest::addColumn<bool>("despesas");
        QTest::addColumn<bool>("sujeita");
        QTest::addColumn<bool>("naoSujeita");
        QTest::addColumn<QString>("ateParticipante");
        QTest::addColumn<int>("selecionadas");
        QTest::newRow("all kinds") << true << true << true << "ZZZZZZZZZZZZZZ" << 3;
        QTest::newRow("expenses") << true << false << false << "ZZZZZZZZZZZZZZ" << 1;
        QTest::newRow("revenues") << false << true << true << "ZZZZZZZZZZZZZZ" << 2;
        QTest::newRow("0 and 2") << true << false << true << "ZZZZZZZZZZZZZZ" << 2;
        QTest::newRow("only 2") << false << false << true << "ZZZZZZZZZZZZZZ" << 1;
        // The revenues have no participant (14 blanks): below any code.
        QTest::newRow("participant range") << true << true << true << "00000000000002" << 2;
    }
    void operationBatchSelection() {
        QFETCH(bool, despesas);
        QFETCH(bool, sujeita);
        QFETCH(bool, naoSujeita);
        QFETCH(QString, ateParticipante);
        QFETCH(int, selecionadas);
        OtherBatchFilter f;
        f.empresa = "01";
        f.unidade = "0001";
        f.dataInicial = "20261101";
        f.dataFinal = "20261130";
        f.participanteFinal = ateParticipante;
        f.despesas = despesas;
        f.receitaSujeita = sujeita;
        f.receitaNaoSujeita = naoSujeita;
        QVariantList p;
        // The condition carries placeholders and adds their values to the list in the same order.
        // Text and list belong together: the same pair is used for the count here and for the
        // batch delete below, so both act on the same rows.
        const QString w = f.condition(p);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDcc WHERE " + w, p), selecionadas);
        // Confirmed, each operation goes with its processes.
        m_dialogs->answers = {MsgAnswer::Yes};
        const auto r = excluiEmLote(nullptr, db(), outras::operacoes(), {.where = w, .params = p});
        QCOMPARE(r.excluidos, selecionadas);
        // The only process belongs to the expense of participant 00000000000003. With the range
        // ending at 00000000000002 the two revenues are deleted, the expense stays and its process
        // must stay with it; with expenses not ticked the process also remains.
        const bool levaDespesa = despesas && ateParticipante >= QLatin1String("00000000000003");
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDccP"), levaDespesa ? 0 : 1);
    }

    // The withholdings' batch delete: natures, conditions and the participant range, which
    // reaches the rows through the CNPJ of the login company's participants only.
    void withholdingBatchSelection_data() {
        // The three demo withholdings have nature 03 and come from one source, so a case selects
        // either all three or none.
        QTest::addColumn<QString>("partIni");
        QTest::addColumn<QString>("partFim");
        QTest::addColumn<QString>("natIni");
        QTest::addColumn<QString>("natFim");
        QTest::addColumn<QString>("condFim");
        QTest::addColumn<int>("selecionadas");
        QTest::newRow("defaults") << "" << "ZZZZZZZZZZZZZZ" << "01" << "99" << "1" << 3;
        QTest::newRow("its participant") << "00000000000001" << "00000000000001" << "01" << "99" << "1" << 3;
        QTest::newRow("another participant") << "C00001" << "C00001" << "01" << "99" << "1" << 0;
        // This participant has the same CNPJ as the source of the demo rows but belongs to company
        // 02. Finding no row proves that the range looks up participants by company and not by
        // CNPJ alone.
        QTest::newRow("another company's participant") << "X0001" << "X0001" << "01" << "99" << "1" << 0;
        QTest::newRow("nature 03") << "" << "ZZZZZZZZZZZZZZ" << "03" << "03" << "1" << 3;
        QTest::newRow("natures 04 to 99") << "" << "ZZZZZZZZZZZZZZ" << "04" << "99" << "1" << 0;
    }
    void withholdingBatchSelection() {
        QFETCH(QString, partIni);
        QFETCH(QString, partFim);
        QFETCH(QString, natIni);
        QFETCH(QString, natFim);
        QFETCH(QString, condFim);
        QFETCH(int, selecionadas);
        // Company 02 holds a participant with the demo source's CNPJ.
        db().execute("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF) VALUES "
                     "('02', 'X0001         ', 'OUTRA', '12345678000195')");
        WithholdingBatchFilter f;
        f.empresa = "01";
        f.unidade = "0001";
        f.dataInicial = "20261101";
        f.dataFinal = "20261130";
        f.participanteInicial = partIni;
        f.participanteFinal = partFim;
        f.naturezaInicial = natIni;
        f.naturezaFinal = natFim;
        f.condicaoFinal = condFim;
        QVariantList p;
        // The condition fills the list while the arguments of this call are being built. That
        // works because conta() takes the list by reference and reads it only when the query runs.
        // If it took a copy, the values could be missing, since C++ does not fix the order in
        // which arguments are evaluated.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisImRet WHERE " + f.condition(p), p), selecionadas);
    }

    // Revenues: a partner's documents of one day at different hours make one operation with
    // their sum; a missing participant is created; a second run gives the same rows and drops
    // the processes of the rows it replaces.
    void revenueImportGroupsByDay() {
        parceiro("C", "00081", "11444777000161", "BR");
        recebivel("R1", "C", "00081", "2026-10-05 09:00:00");
        parcela("R1", "001", "100", "0", "0", "0", {});
        parcela("R1", "002", "50", "0", "0", "0", {});
        recebivel("R2", "C", "00081", "2026-10-05 15:30:00");
        parcela("R2", "001", "30", "0", "0", "0", {});
        recebivel("R3", "C", "00081", "2026-10-06 10:00:00");
        parcela("R3", "001", "20", "0", "0", "0", {});
        recebivel("R4", "C", "00081", "2026-11-01 10:00:00");  // outside the period
        parcela("R4", "001", "999", "0", "0", "0", {});
        // The counters speak of operations, not documents: R1 and R2 fall on 5 October and make
        // one, 100 + 50 + 30 = 180, and R3 makes the second. The second pass must replace these
        // two rows and not add to them.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(receitasDeOutubro()).executa();
            QCOMPARE(r.lidos, 2);
            QCOMPARE(r.gravados, 2);
            QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDcc WHERE CODIGOUNIDADE = ?", {kU2}), 2);
            QCOMPARE(operacao("C00081", "20261005"), v("180"));
            QCOMPARE(operacao("C00081", "20261005", "VALORPIS"), v("2.97"));
            QCOMPARE(operacao("C00081", "20261005", "VALORCOFINS"), v("13.68"));
            QCOMPARE(operacao("C00081", "20261006"), v("20"));
            QCOMPARE(db().scalar("SELECT CODIGOCONTA FROM QZSFisOuDcc WHERE CODIGOUNIDADE = ? AND DATAOPER = '20261006'",
                                 {kU2})
                         .toString()
                         .trimmed(),
                     QStringLiteral("3.1.01.001"));
            // Added after the first pass only, so that the second pass replaces an operation that
            // has a process. The count at the end must then be zero, as the process goes with the
            // row it belonged to.
            if (vez == 0)
                OtherOperationGateway(db()).insertProcess({"01", "0002", "1", "C00081", "SERV0001", "20261005"},
                                                          {"PROC1", "9"});
        }
        // No participant was registered for this partner, so the first pass creates one. The
        // second pass has to find it; a count of 2 would mean it was created again.
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = 'C00081        '"),
                 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDccP WHERE CODIGOUNIDADE = ?", {kU2}), 0);
    }

    // Expenses: domestic partners without the import box, foreign ones with it (origin "1").
    void expenseImportByCountry_data() {
        QTest::addColumn<bool>("importacao");
        QTest::addColumn<QString>("participante");
        QTest::addColumn<QString>("origem");
        QTest::newRow("domestic") << false << "F00081" << "0";
        QTest::newRow("imports") << true << "F00082" << "1";
    }
    void expenseImportByCountry() {
        QFETCH(bool, importacao);
        QFETCH(QString, participante);
        QFETCH(QString, origem);
        parceiro("F", "00081", "11444777000161", "BR");
        parceiro("F", "00082", "00000000000000", "US");
        // Both suppliers have a payable on the same day in both cases, so the country alone
        // decides which one is imported. The differing values, 300 and 700, keep the two apart
        // when a case fails.
        pagavel("00081", "P1", "2026-10-07 08:00:00", "300");
        pagavel("00082", "P2", "2026-10-07 08:00:00", "700");
        // Starts from the revenue parameters and changes only what makes it an expense run: the
        // source of the documents, the import box and operation kind 0. Period, rates and item
        // stay the same.
        ParametrosOutrasOperacoes p = receitasDeOutubro();
        p.despesas = true;
        p.importacao = importacao;
        p.indOper = QStringLiteral("0");
        const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(p).executa();
        QCOMPARE(r.gravados, 1);
        QCOMPARE(db().scalar("SELECT CODPARTICIPANTE FROM QZSFisOuDcc WHERE CODIGOUNIDADE = ?", {kU2}).toString().trimmed(),
                 participante);
        QCOMPARE(db().scalar("SELECT ORIGEM FROM QZSFisOuDcc WHERE CODIGOUNIDADE = ?", {kU2}).toString(), origem);
    }

    // An insert the database refuses keeps the operation it was to replace, with its process;
    // the run reports it and writes the other rows.
    void refusedInsertKeepsOldOperation() {
        parceiro("C", "00081", "11444777000161", "BR");
        recebivel("R1", "C", "00081", "2026-10-05 09:00:00");
        parcela("R1", "001", "100", "0", "0", "0", {});
        recebivel("R3", "C", "00081", "2026-10-06 10:00:00");
        parcela("R3", "001", "20", "0", "0", "0", {});
        ImportacaoOutrasOperacoes(receitasDeOutubro()).executa();
        OtherOperationGateway(db()).insertProcess({"01", "0002", "1", "C00081", "SERV0001", "20261005"}, {"PROC1", "9"});
        // Changes both instalments so that old and new rows can be told apart after the second
        // run: a day still at 100 kept its old operation, and a day at 500 was replaced.
        db().execute("UPDATE PARCELAR SET VALOR = 500 WHERE CODIGOUNIDADE = ?", {kU2});
        recusaInsercao(m_db.isPostgres(), "QZSFisOuDcc", "NEW.DATAOPER = '20261005'");
        m_dialogs->clear();
        const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(receitasDeOutubro()).executa();
        // Dropped before the checks, because a failing QCOMPARE returns from the test at once and
        // would leave the trigger in place.
        db().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZSFisOuDcc" : ""));
        QCOMPARE(r.falhas, 1);
        QCOMPARE(r.gravados, 1);
        QCOMPARE(int(m_dialogs->shown.size()), 1);
        // The run removes the old operation before it inserts the new one. Finding 100 and the
        // process again shows that the refused insert also undid that removal, while 6 October,
        // handled on its own, went on to 500.
        QCOMPARE(operacao("C00081", "20261005"), v("100"));
        QCOMPARE(operacao("C00081", "20261006"), v("500"));
        QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDccP WHERE CODIGOUNIDADE = ?", {kU2}), 1);
    }

    // Rows the database refuses are not one box each: the run writes the others and names
    // the refused ones, with the cause, in one warning at its end.
    void refusedRowsToldOnceAtTheEnd_data() {
        // The expected lines are compared by position, so the order of the listing is part of the
        // test: code 5952 comes before 5960 although its CNPJ is the higher one. Each ends before
        // the cause, whose wording depends on the database.
        QTest::addColumn<bool>("retencao");
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QStringList>("recusadas");
        QTest::newRow("other operations")
            << false << "2 Operação(ões) não foram gravadas; as operações já cadastradas foram mantidas."
            << QStringList{"Participante C00081 em 05/10/2026: ", "Participante C00081 em 07/10/2026: "};
        QTest::newRow("withholdings")
            << true << "2 Retenção(ões) na Fonte não foram gravadas; as retenções já cadastradas foram mantidas."
            << QStringList{"CNPJ/CPF 33145098000124, código 5952, 15/10/2026: ",
                           "CNPJ/CPF 11444777000161, código 5960, 10/10/2026: "};
    }
    void refusedRowsToldOnceAtTheEnd() {
        QFETCH(bool, retencao);
        QFETCH(QString, cabecalho);
        QFETCH(QStringList, recusadas);
        ResultadoImportacaoOutras r;
        m_dialogs->clear();
        if (retencao) {
            duasRetencoesDeOutubro();
            // Refuses two of the three rows the fixture yields. The PIS row under 5979 remains,
            // although the Cofins row from the same instalment is refused: the rows of one source
            // are stored independently of each other.
            recusaInsercao(m_db.isPostgres(), "QZSFisImRet", "NEW.CODIGORETENCAO IN ('5960', '5952')");
            r = ImportacaoRetencoes(retencoesDeOutubro()).executa();
            db().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZSFisImRet" : ""));
            // The base is the instalment less everything withheld on it: 1000 - (6.50 + 30 + 10) =
            // 953.50. The row's total is only its own PIS part, 6.50, and its Cofins is zero.
            QCOMPARE(retencoes(), QStringLiteral("03|11444777000161|5979|20261010|953.50|6.50|6.50|0.00"));
        } else {
            tresReceitasDeOutubro();
            recusaInsercao(m_db.isPostgres(), "QZSFisOuDcc", "NEW.DATAOPER IN ('20261005', '20261007')");
            r = ImportacaoOutrasOperacoes(receitasDeOutubro()).executa();
            db().execute(QStringLiteral("DROP TRIGGER recusa") + (m_db.isPostgres() ? " ON QZSFisOuDcc" : ""));
            QCOMPARE(conta("SELECT COUNT(*) FROM QZSFisOuDcc WHERE CODIGOUNIDADE = ?", {kU2}), 1);
            QCOMPARE(operacao("C00081", "20261006"), v("100"));
        }
        QCOMPARE(r.gravados, 1);
        QCOMPARE(r.falhas, 2);
        QCOMPARE(int(m_dialogs->shown.size()), 1);
        QCOMPARE(m_dialogs->shown.first().icon, MsgIcon::Warning);
        const QStringList linhas = m_dialogs->shown.first().text.split(QLatin1Char('\n'));
        // One heading with the number of rows refused, then one line for each of the two.
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(linhas.at(0), cabecalho);
        for (int i = 0; i < recusadas.size(); ++i)
            QVERIFY2(linhas.at(i + 1).startsWith(recusadas.at(i)), qPrintable(linhas.at(i + 1)));
    }

    // On PostgreSQL rows are written in batches: a batch whose commit fails (a rule checked at
    // commit refuses one row), the run's last batch included, has its rows written again each
    // alone. The run counts the rows stored and names only the row refused in its one warning.
    void commitRefusedListsOnlyItsRow_data() {
        QTest::addColumn<bool>("retencao");
        QTest::addColumn<QString>("recusada");  // how the listing names the row refused
        // Days 05 and 06 share the run's last batch (unless it was committed between them for
        // time); day 07, the last group, is written after the read.
        QTest::newRow("other operations") << false << "Participante C00081 em 05/10/2026: ";
        QTest::newRow("withholdings") << true << "CNPJ/CPF 11444777000161, código 5960, 10/10/2026: ";
    }
    void commitRefusedListsOnlyItsRow() {
        QFETCH(bool, retencao);
        QFETCH(QString, recusada);
        // The case needs several rows waiting for the same commit. With a commit for each row
        // there is no batch that could fail as a whole.
        if (!m_db.isPostgres()) QSKIP("SQLite commits every row on its own");
        const QString tabela = retencao ? "QZSFisImRet" : "QZSFisOuDcc";
        // The row is accepted when inserted and refused only when the transaction commits, so the
        // failure strikes the other rows of the batch too. In both cases the condition fits one of
        // the three rows the fixture yields.
        test::addHostFault(db(), true, test::HostFault::RefusedAtCommit, tabela,
                           retencao ? "NEW.CODIGORETENCAO = '5960'" : "NEW.DATAOPER = '20261005'");
        m_dialogs->clear();
        ResultadoImportacaoOutras r;
        if (retencao) {
            duasRetencoesDeOutubro();
            r = ImportacaoRetencoes(retencoesDeOutubro()).executa();
        } else {
            tresReceitasDeOutubro();
            r = ImportacaoOutrasOperacoes(receitasDeOutubro()).executa();
        }
        test::dropHostFault(db(), true, tabela);
        // After the failed commit and the separate rewrites the connection must be free again. A
        // transaction left open would swallow whatever is written next.
        QVERIFY(!db().inTransaction());
        // What the run tells is what is stored: the row of three it does not count is named,
        // with its commit's reason, in its one warning.
        const int gravados = conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOUNIDADE = ?").arg(tabela), {kU2});
        QCOMPARE(r.gravados, gravados);
        // Both fixtures yield three rows: three days of revenue, or the codes 5979, 5960 and 5952.
        // Stored and refused rows together must account for each of them, so none may disappear
        // along with the batch.
        QCOMPARE(r.falhas + gravados, 3);
        QCOMPARE(r.falhas, 1);
        QVERIFY(!r.interrompida);
        QCOMPARE(int(m_dialogs->shown.size()), 1);
        const QStringList linhas = m_dialogs->shown.first().text.split(QLatin1Char('\n'));
        QCOMPARE(int(linhas.size()), r.falhas + 1);
        QVERIFY2(linhas.at(1).startsWith(recusada), qPrintable(linhas.at(1)));
        // Starts at 1 to pass over the heading. The reason shown must be that of the refused
        // commit, not a later error from writing the rows again.
        for (int i = 1; i < linhas.size(); ++i)
            QVERIFY2(linhas.at(i).contains(test::kRefusedAtCommitReason), qPrintable(linhas.at(i)));
    }

    // Withholdings: receipts of one day summed, instalments received outside the period left
    // out, differing codes split into a PIS row and a Cofins row that each carry their own part
    // of the total, a partner without participant named; a second run gives the same rows.
    void withholdingImport() {
        participante("C00081", "11444777000161", "5979", "5960");
        participante("C00082", "33145098000124", "5952", "5952");
        parceiro("C", "00083", "60701190000104", "BR");  // no participant row
        // Issued in September and still imported, because the receipt decides. Of the four
        // instalments only the first two count, both received on 10 October at different hours;
        // the third was received in November and the fourth not at all.
        recebivel("W1", "C", "00081", "2026-09-20 10:00:00");
        parcela("W1", "001", "1000", "6.50", "30", "10", "2026-10-10 08:00:00");
        parcela("W1", "002", "500", "3.25", "15", "5", "2026-10-10 17:00:00");
        parcela("W1", "003", "1000", "6.50", "30", "10", "2026-11-03 00:00:00");
        parcela("W1", "004", "1000", "6.50", "30", "10", {});
        recebivel("W2", "C", "00082", "2026-10-01 10:00:00");
        parcela("W2", "001", "2000", "13", "60", "20", "2026-10-15 00:00:00");
        recebivel("W3", "C", "00082", "2026-10-01 11:00:00");  // nothing withheld: contributes nothing
        parcela("W3", "001", "700", "0", "0", "0", "2026-10-16 00:00:00");
        recebivel("W4", "C", "00083", "2026-10-01 11:00:00");
        parcela("W4", "001", "700", "4.55", "21", "7", "2026-10-16 00:00:00");
        // For 10 October the receipts are 1500 and the amounts withheld 9.75 + 45 + 15 = 69.75, so
        // both rows have the base 1430.25, one with the Cofins total 45.00 and one with the PIS
        // total 9.75. With a single code the total also includes CSLL: 13 + 60 + 20 = 93.00, and
        // the base is 2000 - 93 = 1907.00.
        const QString esperado = QStringLiteral(
            "03|11444777000161|5960|20261010|1430.25|45.00|0.00|45.00\n"
            "03|11444777000161|5979|20261010|1430.25|9.75|9.75|0.00\n"
            "03|33145098000124|5952|20261015|1907.00|93.00|13.00|60.00");
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoImportacaoOutras r = ImportacaoRetencoes(retencoesDeOutubro()).executa();
            QCOMPARE(r.gravados, 3);
            QCOMPARE(retencoes(), esperado);
            // The partner C00083 had tax withheld in the period but has no participant row, so
            // nothing is written for it and its code is returned by the run. This differs from the
            // revenue import, which creates the missing participant.
            QCOMPARE(r.semParticipante, QStringList{"C00083"});
        }
        // Participants with a CPF only: none here.
        ParametrosRetencoes pf = retencoesDeOutubro();
        pf.pessoaFisica = true;
        QCOMPARE(ImportacaoRetencoes(pf).executa().lidos, 0);
    }

    // The demo month's file carries the operations, the process and the withholdings under
    // the unit; a withholding of a CPF stays in the register but not in the file.
    void demoFileCarriesBlockF() {
        // The date lies inside the month of the file, so the period cannot be what keeps this row
        // out. Being a CPF padded to the 14 characters of a CNPJ is what sets it apart from the
        // three demo withholdings.
        db().execute("INSERT INTO QZSFisImRet (CODIGOEMP, CODIGOUNIDADE, INDNATRETENCAO, CNPJPARTICIPANTE, CODIGORETENCAO, "
                     "DATARETENCAO, INDNATRECEITA, INDCONDDECL, BASECALCRET, VALORRETENCAO, VALORPISRET, VALORCOFINSRET) "
                     "VALUES ('01', '0001    ', '99', '52998224725   ', '', '20261112', '0', '0', 100, 1, 0.5, 0.5)");
        ParametrosSped p = test::parametrosNovembroDemo(m_db.settings().dialect);
        QTemporaryDir dir;
        const QString caminho = dir.filePath("efd.txt");
        GeradorSped(p, LayoutSped::aPartir202504()).gera(caminho);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Counting with the line break in front finds only records at the start of a line, and not
        // the same text inside a field. The three operations and three withholdings are the demo
        // rows that the batch-delete tests also count.
        QCOMPARE(int(bytes.count("\n|F100|")), 3);
        QVERIFY(bytes.contains("\n|F111|10880.72345699|3|"));
        QCOMPARE(int(bytes.count("\n|F600|")), 3);
        // The count above already shows three F600 lines; this makes sure that none of them is the
        // CPF row standing in for a demo row.
        for (const QByteArray& linha : bytes.split('\n'))
            if (linha.startsWith("|F600|")) QVERIFY2(!linha.contains("52998224725"), linha.constData());
        // The checker reads the finished bytes against the same layout the generator used and
        // returns a list of faults. An empty list is the pass, and otherwise the faults are
        // printed with the failure.
        const QStringList faltas = ConfereArquivoSped(bytes, LayoutSped::aPartir202504());
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }
};

// The class is defined in a .cpp file and uses Q_OBJECT, so its generated moc code has to be
// included at the end of this same file, after the class is known.
VEXQZ_TEST_MAIN(TstOtherOperations)

}  // namespace in_tst_other_operations
#include "tst_other_operations.moc"
