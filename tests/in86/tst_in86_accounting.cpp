// VEXQZ_BOTH_BACKENDS
// The IN86 accounting registers and their files: the balance arithmetic, the MANAD file
// (golden file on a small company, refused runs, the written name), the IN86 entries and
// balances files, the text and host imports, and the register windows' write rules.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Dates.h"
#include "common/Session.h"
#include "in86/accounting/GeradoresContabeis.h"
#include "in86/accounting/ImportacaoHostContabil.h"
#include "in86/accounting/RegrasContabeis.h"
#include "in86/accounting/frmMovQZCTBLanc.h"
#include "in86/accounting/frmMovQZCTBSald.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/manad/GeradorManad.h"
#include "in86/manad/frmMovQZMANAD.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_accounting {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

// Builds one small company in a test database, then runs the file generators, the importers and
// the windows against it and compares what they leave on disk, in tables or in scripted dialog
// boxes. Qt Test calls the slots in the order they are declared, and they share the database, so
// order matters. The generator tests count and compare the fixture's own rows, so they stand
// before the imports that add more. The last window test in turn browses to a row an import left.
// Each data row gets a fresh dialog script, while the tables and the temporary folder live for the
// whole run.
const QString kEmp = u"09"_s;

// Also cuts text longer than n, since the last argument of leftJustified allows truncation. The
// tables hold their codes filled with blanks to a fixed width, so inserts, lookups and expected
// values all go through here. Without the blanks, an equality test on plain text would miss the
// row.
QString pad(const QString& t, int n) { return t.leftJustified(n, u' ', true); }

// A file that cannot be opened and a file with no bytes both come back empty. Callers that need to
// tell the two apart must check for the file themselves.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// Compares line by line before comparing the line counts, so a difference is reported with its
// line number and both texts. With VEXQZ_UPDATE_GOLDEN set, the golden file is first replaced by
// the bytes obtained and the comparison then reads them back, so such a run accepts the current
// output. A failed check returns from this helper only: the test is marked as failed, but its next
// statements still run.
void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        // The QFile lives only in this block, so it is closed and its buffer written out before
        // the golden file is read again below.
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    const QByteArray esperado = le(golden(nome));
    // An empty result from le() stands for a missing file here, so an empty golden file is refused
    // as well.
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    const QList<QByteArray> a = obtido.split('\n'), b = esperado.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        QVERIFY2(a.at(i) == b.at(i), qPrintable(u"%1 line %2:\n%3\n%4"_s.arg(nome).arg(i + 1)
                                                   .arg(QString::fromLatin1(a.at(i)), QString::fromLatin1(b.at(i)))));
    QCOMPARE(a.size(), b.size());
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Stores one entry, with the date as yyyymmdd text and the contra account always blank. arq and
// num together are what the tests use later to find a single entry, so each fixture entry has its
// own pair.
void lanc(const QString& data, const QString& conta, const QString& cc, const QString& valor, const QString& sinal,
          const QString& arq, const QString& num, const QString& hist) {
    executa(u"INSERT INTO QZCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
            "NUMEROARQUIVO, NUMEROLANC, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {kEmp, data, pad(conta, 28), pad(cc, 28), pad(QString(), 28), valor, sinal, pad(arq, 12), pad(num, 12),
             pad(hist, 150)});
}

// Stores one month's balance for an account exactly as given. Nothing is calculated here, so the
// caller must supply a closing amount and sign that agree with the opening and the movement.
void saldo(const QString& mes, const QString& conta, const QString& ini, const QString& si, const QString& deb,
           const QString& cre, const QString& fin, const QString& sf) {
    executa(u"INSERT INTO QZCtbSaldo (CODIGOEMP, DATASALDOINI, CODIGOCONTA, VALORSALDOINI, SINALSALDOINI, VALORDEBITO, "
            "VALORCREDITO, VALORSALDOFIN, SINALSALDOFIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {kEmp, mes, pad(conta, 28), ini, si, deb, cre, fin, sf});
}

// The dates are ddmmyyyy, unlike the yyyymmdd text in the tables. The period of 15/01/2025 to
// 28/02/2025 starts and ends between fixture entries: those of 20 January are inside it, those of
// 10 January and 5 March outside. The participant codes are padded to 14, as they are stored.
// janelaManad must reach the same file from what a user types, so a change here changes both the
// golden file and that test.
ParametrosManad parametros() {
    ParametrosManad p;
    p.inicial = u"15012025"_s;
    p.final = u"28022025"_s;
    p.cei = u"000000000123"_s;
    p.nit = u"00000000000"_s;
    p.finalidade = 61;
    p.centralizacao = 0;
    p.contador = pad(u"C1"_s, 14);
    p.inicialCont = u"01012020"_s;
    p.tecnico = pad(u"T1"_s, 14);
    p.inicialTec = u"01032021"_s;
    p.finalTec = u"31122025"_s;
    return p;
}

// Ends each line with CR LF, the last one included, and writes Latin-1. Returns the path so the
// call can be used in place, or an empty string if the file cannot be opened. The file is closed
// on return, so the code under test can read it at once.
QString escreveArquivo(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return {};
    for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
    return caminho;
}

}  // namespace

class tst_in86_accounting : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Shared by the tests, so a file one of them writes is still there for the next. Tests that
    // check that a file was not created need a name no earlier step has written.
    QTemporaryDir m_dir;
    // Replaced in init() before each test function and each data row, so lastMessage() and
    // messages() hold only what the current row caused. Tests queue the answers to file dialogs in
    // its files list.
    ScriptedDialogService* m_dlg = nullptr;

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

private slots:
    // Inserts straight into the tables instead of using the windows, so the rows hold exactly the
    // widths and the mixed cases written here. The golden files depend on these values: changing
    // one means checking those files again.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gMatricula = u"DEMO           "_s;
        // A small company of its own, so the chart and the rows of the file are the fixture's.
        executa(u"INSERT INTO EMPRESA (Codigo, Nome, ESTADO, CGC, CIDADE, IES, InscMuni) VALUES ('09', "
                "'MANAD TESTE LTDA                        ', 'SP', '11444777000161', ?, '110042490114        ', "
                "'12345               ')"_s,
                {pad(u"SAO PAULO"_s, 30)});
        executa(u"INSERT INTO PARAMCONTABIL (CODIGOEMP, NomeContador, CRCContador, CPFContador, QUALASSINANTE) VALUES "
                "('09', 'JOAO CONTADOR', '1SP123456O8ABC', '52998224725', '900')"_s);
        // C1 and T1 are the codes parametros() passes as accountant and technician. The document
        // column is 14 wide: the CNPJ fills it, while the CPF of T1 carries three blanks at its
        // end.
        const QString insPart = u"INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF, CARGO, "
                                "ENDERECO, BAIRRO, CEP, UF, CAIXAPOSTAL, CEPPOSTAL, TELEFONE, FAX, EMAIL) VALUES "
                                "('09', ?, ?, ?, ?, ?, ?, ?, 'SP', ?, ?, ?, ?, ?)"_s;
        executa(insPart, {pad(u"C1"_s, 14), pad(u"ESCRITORIO EXATO S/S"_s, 70), u"33445566000186"_s, pad({}, 20),
                          pad(u"RUA AUGUSTA 1500"_s, 60), pad(u"CONSOLACAO"_s, 20), u"1305000 "_s, pad(u"123"_s, 10),
                          pad({}, 8), pad(u"(11) 3255-8000"_s, 20), pad({}, 20), pad(u"exato@exato.com.br"_s, 80)});
        executa(insPart, {pad(u"T1"_s, 14), pad(u"ANA TECNICA"_s, 70), u"52998224725   "_s, pad(u"ANALISTA"_s, 20),
                          pad({}, 60), pad({}, 20), pad({}, 8), pad({}, 10), pad({}, 8), pad(u"(11) 3000-9000"_s, 20),
                          pad({}, 20), pad(u"ana@sw.com.br"_s, 80)});
        // Accounts of type S are the totalling ones and those of type A receive the entries below.
        // CONTATOTALIZA names the account one level up, so 1.1.01 points to 1.1 and 1.1 to 1,
        // while the top accounts 1 and 3 point to themselves.
        const QString insConta = u"INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DATAATUALIZACAO, TIPOCONTA, "
                                 "CONTATOTALIZA, DESCRICAO, GRUPO, GRAU, CONTADERESULTADO) VALUES ('09', ?, '20250101', "
                                 "?, ?, ?, ?, ?, ?)"_s;
        executa(insConta, {pad(u"1"_s, 28), u"S"_s, pad(u"1"_s, 28), pad(u"ATIVO"_s, 45), pad(u"Ativo"_s, 20), u"1"_s, u"N"_s});
        executa(insConta, {pad(u"1.1"_s, 28), u"S"_s, pad(u"1"_s, 28), pad(u"CIRCULANTE"_s, 45), pad(u"ativo"_s, 20),
                           u"2"_s, u"N"_s});
        executa(insConta, {pad(u"1.1.01"_s, 28), u"A"_s, pad(u"1.1"_s, 28), pad(u"CAIXA"_s, 45), pad(u"Ativo"_s, 20),
                           u"3"_s, u"N"_s});
        executa(insConta, {pad(u"3"_s, 28), u"S"_s, pad(u"3"_s, 28), pad(u"RECEITAS"_s, 45), pad(u"Receita"_s, 20),
                           u"1"_s, u"S"_s});
        executa(insConta, {pad(u"3.1"_s, 28), u"A"_s, pad(u"3"_s, 28), pad(u"VENDAS"_s, 45), pad(u"Receita"_s, 20),
                           u"2"_s, u"S"_s});
        executa(u"INSERT INTO QZCentroCusto (CODIGOEMP, CENTROCUSTO, DATAATUALIZACAO, DESCRICAO) VALUES "
                "('09', ?, '20250101', 'LOJA'), ('09', ?, '20250101', 'FABRICA')"_s,
                {pad(u"CC1"_s, 28), pad(u"CC2"_s, 28)});
        // Entries: one before the period, two inside (one history holding "|" and a line
        // break), one after it with the cost centre that must then stay out of I100.
        lanc(u"20250110"_s, u"1.1.01"_s, u"CC2"_s, u"10.00"_s, u"D"_s, u"A0"_s, u"1"_s, u"ANTES"_s);
        lanc(u"20250120"_s, u"1.1.01"_s, u"CC1"_s, u"1234.50"_s, u"D"_s, u"A1"_s, u"1"_s, u"VENDA A VISTA | LOJA\r\nX"_s);
        lanc(u"20250120"_s, u"3.1"_s, u"CC1"_s, u"1234.50"_s, u"C"_s, u"A1"_s, u"2"_s, u"VENDA A VISTA"_s);
        lanc(u"20250305"_s, u"1.1.01"_s, u"CC2"_s, u"5.00"_s, u"D"_s, u"A9"_s, u"1"_s, u"DEPOIS"_s);
        // The debits are the sum of both January entries, 10.00 + 1234.50 = 1244.50, including the
        // one dated before the MANAD period, because a balance covers the whole month. The opening
        // 100.00 D then closes at 1344.50 D, which is also February's opening.
        saldo(u"20250101"_s, u"1.1.01"_s, u"100.00"_s, u"D"_s, u"1244.50"_s, u"0"_s, u"1344.50"_s, u"D"_s);
        saldo(u"20250101"_s, u"3.1"_s, u"0"_s, u"D"_s, u"0"_s, u"1234.50"_s, u"1234.50"_s, u"C"_s);
        saldo(u"20250201"_s, u"1.1.01"_s, u"1344.50"_s, u"D"_s, u"0"_s, u"0"_s, u"1344.50"_s, u"D"_s);
        saldo(u"20250201"_s, u"3.1"_s, u"1234.50"_s, u"C"_s, u"0"_s, u"0"_s, u"1234.50"_s, u"C"_s);
        // A fifth balance, in March, that the January to February run of arquivosIN86 must leave
        // out. 1234.50 C less 5 in debits closes at 1229.50 C.
        saldo(u"20250301"_s, u"3.1"_s, u"1234.50"_s, u"C"_s, u"5"_s, u"0"_s, u"1229.50"_s, u"C"_s);
    }
    // Qt Test runs this before each data row too. The company is set again each time because the
    // generators, importers and windows are not told it by the tests.
    void init() {
        gSessao().gCodigoEmp = kEmp;
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    // ------------------------------------------------------------ balance arithmetic

    void saldoFinal_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("sinal");
        QTest::addColumn<QString>("debitos");
        QTest::addColumn<QString>("creditos");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("sinalFinal");
        QTest::newRow("debit opening grows") << "100" << "D" << "30" << "0" << "130.00" << "D";
        QTest::newRow("credit opening, debits") << "100" << "C" << "30" << "0" << "70.00" << "C";
        QTest::newRow("credits turn it to C") << "0" << "D" << "0" << "50" << "50.00" << "C";
        // An account that closes at exactly zero carries the sign D: 100 debit less 100 credit
        // gives 0.00 D. saldoJanela and the host balances test expect the same.
        QTest::newRow("settled account") << "100" << "D" << "0" << "100" << "0.00" << "D";
        // With debit counted as positive this is -0.10 + 0.20 = +0.10, so the amount looks
        // unchanged while the sign turns from C to D.
        QTest::newRow("cents survive") << "0.10" << "C" << "0.20" << "0" << "0.10" << "D";
    }
    void saldoFinal() {
        QFETCH(QString, inicial);
        QFETCH(QString, sinal);
        QFETCH(QString, debitos);
        QFETCH(QString, creditos);
        QFETCH(QString, final);
        QFETCH(QString, sinalFinal);
        // The parsed amounts are used without a check, so every row must give plain decimal text
        // with a point. Typed text with a comma belongs to ValorDigitado, tested below.
        const SaldoSinal s = SaldoFinal(*Valor::parse(inicial), sinal, *Valor::parse(debitos), *Valor::parse(creditos));
        QCOMPARE(s.valor.toPlain(2), final);
        QCOMPARE(s.sinal, sinalFinal);
    }

    // Typed amounts use a comma for the cents and points for the thousands, so 1.234,56 is
    // 1234.56. The zeroAceito flag affects zero alone: a negative amount or one with letters is
    // refused even when it is true.
    void valorDigitado_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("zeroAceito");
        QTest::addColumn<QString>("valor");  // empty: refused
        QTest::newRow("zero refused") << "0" << false << "";
        QTest::newRow("zero accepted") << "0,00" << true << "0.00";
        QTest::newRow("one cent") << "0,01" << false << "0.01";
        QTest::newRow("negative") << "-1,00" << true << "";
        QTest::newRow("grouped") << "1.234,56" << false << "1234.56";
        // This row and the next fix the upper bound from both sides: a whole part ending in 477 is
        // accepted and one ending in 478 is refused.
        QTest::newRow("largest whole part") << "922337203685477" << false << "922337203685477.00";
        QTest::newRow("beyond it") << "922337203685478" << false << "";
        QTest::newRow("letters") << "12a" << true << "";
    }
    void valorDigitado() {
        QFETCH(QString, texto);
        QFETCH(bool, zeroAceito);
        QFETCH(QString, valor);
        const auto v = ValorDigitado(texto, zeroAceito);
        // A refused text gives a null QString, which compares equal to the empty string the rows
        // use to mark a refusal.
        QCOMPARE(v ? v->toPlain(2) : QString(), valor);
    }

    // ------------------------------------------------------------ MANAD

    void manadGolden() {
        const QString arquivo = caminho(u"MANAD.TXT"_s);
        QStringList etapas;
        const ResultadoManad r = GeraArquivoManad(arquivo, parametros(), [&](const QString& t) { etapas << t; });
        QVERIFY2(r.ok(), qPrintable(r.erro));
        // The generator reports its progress through the callback, and a complete run calls it
        // exactly twice.
        QCOMPARE(etapas.size(), 2);
        const QByteArray bytes = le(arquivo);
        confere(bytes, u"manad.txt"_s);
        QVERIFY(bytes.endsWith("\r\n"));
        // Trimming removes the last line break, which would otherwise add an empty element to the
        // list and make the count one too high. The lines keep their CR, which is why the last one
        // is trimmed again before it is compared.
        const QList<QByteArray> linhas = bytes.trimmed().split('\n');
        // The closing record gives the number of lines in the file and counts itself: in a file of
        // 40 lines it reads 9999|40. The result's own line count must agree.
        QCOMPARE(linhas.last().trimmed(), "9999|" + QByteArray::number(linhas.size()));
        QCOMPARE(r.linhas, qint64(linhas.size()));
    }

    // A file cut short (a full disk, here the size limit) is refused in words and the earlier file
    // kept: the fixture's file (some 1 kB) under a limit of 600 bytes, its last remainder cut; and
    // with 6,000 more entries (some 420 kB), cut in a buffer written on the way.
    void manadCortado_data() {
        QTest::addColumn<int>("lancamentos");
        QTest::addColumn<int>("limite");
        QTest::newRow("smaller than the write buffer") << 0 << 600;
        QTest::newRow("larger than the write buffer") << 6000 << 100000;
    }
    void manadCortado() {
        QFETCH(int, lancamentos);
        QFETCH(int, limite);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(u"MANAD.TXT"_s);
        // Must equal, byte for byte, what escreveArquivo puts on disk for the same line, CR LF
        // included, because it is compared with the file that survives the failed run.
        const QByteArray anterior = "0000|anterior\r\n";
        escreveArquivo(arquivo, {u"0000|anterior"_s});
        // The limit holds every file of the process: the entries are committed before it (a
        // transaction left open would spill its pages to SQLite's log under it) and removed after,
        // and SQLite's own scratch files (a sort spilled to disk) stay in memory meanwhile, so
        // only the writer's file meets it.
        if (!m_db.isPostgres()) executa(u"PRAGMA temp_store = MEMORY"_s);
        // Joins the numbers 1 to n with the single entry A1/1, which gives n copies dated inside
        // the period and numbered CORTE1, CORTE2 and so on. The test for zero is needed because
        // the recursive part always yields its first row: with a limit of 0 it would still add one
        // entry.
        if (lancamentos > 0)
            executa(u"INSERT INTO QZCtbLanc (CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, "
                    "SINAL, NUMEROARQUIVO, NUMEROLANC, HISTORICO) "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "SELECT CODIGOEMP, DATALANCAMENTO, CODIGOCONTA, CENTROCUSTO, CODIGOCONTAC, VALOR, SINAL, "
                    "'CORTE' || CAST(n.i AS VARCHAR(10)), NUMEROLANC, HISTORICO FROM QZCtbLanc, n "
                    "WHERE CODIGOEMP = '09' AND NUMEROARQUIVO = ? AND NUMEROLANC = ?"_s,
                    {lancamentos, pad(u"A1"_s, 12), pad(u"1"_s, 12)});
        ResultadoManad r;
        {
            // The limit lasts only for this block. It has to be lifted before the DELETE below,
            // since that writes to the database from the same process.
            const test::FileSizeLimit limiteArquivo(limite);
            QVERIFY(limiteArquivo.ok());
            r = GeraArquivoManad(arquivo, parametros());
        }
        // Comes before the checks on the result, so a failure there does not leave thousands of
        // extra entries for the tests that follow.
        executa(u"DELETE FROM QZCtbLanc WHERE CODIGOEMP = '09' AND NUMEROARQUIVO LIKE 'CORTE%'"_s);
        if (!m_db.isPostgres()) executa(u"PRAGMA temp_store = DEFAULT"_s);
        QVERIFY(!r.ok());
        test::confereCortado(r.erro, arquivo, anterior);
    }

    void manadRecusado_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no accounting parameters") << "parametros" << "Parâmetros contábeis da empresa não cadastrados";
        QTest::newRow("signer qualification unknown") << "qualificacao" << "Qualificação do assinante";
        QTest::newRow("city unknown") << "municipio" << "Município \"CIDADE INEXISTENTE\" (SP)";
        // A read that meets another station's hold wrote nothing: told as data in use, not with
        // the write-lock sentence nor the server's words and statement.
        QTest::newRow("entries locked") << "bloqueio" << "Os dados estão em uso por outra estação.";
    }
    // The first three cases spoil the company inside a transaction on the connection the generator
    // itself uses, so it sees the change although nothing is committed, and the rollback restores
    // the fixture. The locked case needs a second connection, because a session is never blocked
    // by its own locks.
    void manadRecusado() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        std::unique_ptr<Database> outra;
        gBancoDados().begin();  // the fixture's changes are undone below
        if (caso == u"parametros"_s) executa(u"DELETE FROM PARAMCONTABIL WHERE CODIGOEMP = '09'"_s);
        else if (caso == u"qualificacao"_s) executa(u"UPDATE PARAMCONTABIL SET QUALASSINANTE = 'XX' WHERE CODIGOEMP = '09'"_s);
        else if (caso == u"municipio"_s) executa(u"UPDATE EMPRESA SET CIDADE = 'CIDADE INEXISTENTE' WHERE Codigo = '09'"_s);
        else {
            // This case changes no data, so the transaction is closed here, also ahead of the skip
            // below, which leaves the function at once.
            gBancoDados().rollback();
            if (!m_db.isPostgres()) QSKIP("readers are never blocked by a writer under SQLite's WAL");
            outra = m_db.openSecond();
            outra->begin();
            // In PostgreSQL this is the lock mode that conflicts even with a plain SELECT. A
            // weaker one would let the generator read the entries and finish.
            outra->execute(u"LOCK TABLE QZCtbLanc IN ACCESS EXCLUSIVE MODE"_s);
        }
        const QString arquivo = caminho(u"RECUSADO_"_s + caso + u".TXT"_s);
        const ResultadoManad r = GeraArquivoManad(arquivo, parametros());
        // Undone before any check, because a failing check returns immediately and would leave the
        // change or the lock in place for the next row.
        if (outra) outra->rollback();
        else gBancoDados().rollback();
        QVERIFY(!r.ok());
        QVERIFY2(r.erro.contains(mensagem), qPrintable(r.erro));
        QVERIFY(!QFile::exists(arquivo));
        // The wildcard also finds leftovers whose name only begins like the target's, such as one
        // with a suffix added, which the check on the exact name would miss.
        QCOMPARE(QDir(m_dir.path()).entryList({u"RECUSADO_"_s + caso + u"*"_s}, QDir::Files | QDir::Hidden).size(), 0);
    }

    // The extension starts at the first dot of the file name and keeps at most three characters,
    // so MANAD.2025.TXT becomes MANAD.202. Dots in folder names do not count: /d/contab.2025/MANAD
    // stays whole.
    void nomeArquivo_data() {
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("dotted folder") << "/d/contab.2025/MANAD.TXT" << "/d/contab.2025/MANAD.TXT";
        QTest::newRow("dotted folder, no extension") << "/d/contab.2025/MANAD" << "/d/contab.2025/MANAD";
        QTest::newRow("no extension") << "/d/MANAD" << "/d/MANAD";
        QTest::newRow("five letters") << "/d/MANAD.TEXTO" << "/d/MANAD.TEX";
        QTest::newRow("two dots in the name") << "/d/MANAD.2025.TXT" << "/d/MANAD.202";
    }
    void nomeArquivo() {
        QFETCH(QString, escolhido);
        QFETCH(QString, escrito);
        QCOMPARE(NomeArquivoManad(escolhido), escrito);
    }

    void janelaManad() {
        frmMovQZMANAD w;
        // Masked fields are filled through setTypedText and the plain ones through setText, so one
        // call serves both kinds. The name must be that of an existing field, because the pointer
        // is used without a check.
        auto define = [&w](const char* nome, const QString& v) {
            QLineEdit* e = w.campo(QString::fromUtf8(nome));
            if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setTypedText(v);
            else e->setText(v);
        };
        const ParametrosManad p = parametros();
        define("txtInicial", p.inicial);
        define("txtFinal", p.final);
        define("txtCEI", u"123"_s);
        define("txtNIT", u"0"_s);
        define("txtCódigoEmpresaInicial", u"C1"_s);
        define("txtInicialCont", p.inicialCont);
        define("txtCódigoEmpresaSInicial", u"T1"_s);
        define("txtInicialTec", p.inicialTec);
        define("txtFinalTec", p.finalTec);
        // Queues the answer for the file dialog that escolheArquivo() opens. Choosing a file is
        // what leaves the generate button enabled.
        m_dlg->files << caminho(u"JANELA.TXT"_s);
        w.escolheArquivo();
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        // No finality chosen: the run stops before any file.
        w.gera();
        QCOMPARE(m_dlg->lastMessage(), u"Uma das opções de finalidade deverá ser escolhida"_s);
        QVERIFY(!QFile::exists(caminho(u"JANELA.TXT"_s)));
        // Index 0 in both option groups must lead to the same file as the values 61 and 0 in
        // parametros(), since the output is compared with the same golden file.
        w.escolheFinalidade(0);
        w.escolheCentralizacao(0);
        w.gera();
        QCOMPARE(w.status()->text(), u"Processamento Efetuado."_s);
        // The run fills the typed 123 with zeros to twelve digits and shows it in the field. This
        // is the form parametros() passes directly.
        QCOMPARE(w.campo(u"txtCEI"_s)->text(), u"000000000123"_s);
        QCOMPARE(le(caminho(u"JANELA.TXT"_s)), le(golden(u"manad.txt"_s)));
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
    }

    // ------------------------------------------------------------ IN86 files

    void arquivosIN86_data() {
        QTest::addColumn<bool>("saldos");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registros");
        QTest::newRow("entries") << false << "20250101" << "20250331" << "lancamentos.txt" << 4;
        // The end date 20250231 is not a real day. It serves as an upper bound that no date of
        // February exceeds when compared as yyyymmdd. Two accounts in two months give the 4
        // records.
        QTest::newRow("balances") << true << "20250101" << "20250231" << "saldos.txt" << 4;
    }
    void arquivosIN86() {
        QFETCH(bool, saldos);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, arquivo);
        QFETCH(int, registros);
        const SelecaoIN86 s = saldos ? SelecaoSaldos(-1, {}, inicial, final) : SelecaoLancamentos(-1, {}, inicial, final);
        const QString destino = caminho(arquivo);
        // The same generator writes both files; only the selection and the record builder differ.
        // The two must be chosen together, since the builder reads the rows the selection returns.
        const ResultadoGeracao r = GeraArquivoIN86(destino, saldos ? MontadorSaldos() : MontadorLancamentos(), s.sql, s.params);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(registros));
        confere(le(destino), arquivo);
    }

    // The entries file on a disk that fills up: one failure, told once. With room for the file
    // and none for its listing, the listing's standard box names the listing and why, and the
    // file, written whole, takes its name while the earlier listing goes. With room for no more
    // than the file, the file is refused naming it and why, and the earlier pair is kept. Nothing
    // hidden is left beside them.
    void arquivoEmDiscoCheio_data() {
        QTest::addColumn<int>("paginas");  // the disk's room left, in pages
        QTest::addColumn<bool>("gerado");
        QTest::newRow("room for the file, not its listing") << 2 << true;
        QTest::newRow("room for the file alone") << 1 << false;
    }
    void arquivoEmDiscoCheio() {
        QFETCH(int, paginas);
        QFETCH(bool, gerado);
        test::SmallDisk disco(64);
        if (!disco.ok()) QSKIP("a small disk of its own needs the right to mount one");
        const QString destino = disco.folder() + u"/LANC.TXT"_s;
        const QString listagem = NomeArquivoListagem(destino);
        // Both earlier files are written while there is still room. Once leaveFree has filled the
        // disk, they are what a refused run must give back unchanged.
        QVERIFY(!escreveArquivo(destino, {u"anterior"_s}).isEmpty());
        QVERIFY(!escreveArquivo(listagem, {u"listagem anterior"_s}).isEmpty());
        // With pages of 4096 bytes the two rows leave 8192 and 4096 bytes free.
        QVERIFY(disco.leaveFree(paginas * 4096));
        const SelecaoIN86 s = SelecaoLancamentos(-1, {}, u"20250101"_s, u"20250331"_s);
        // The writer is handed a path chosen by GeraArquivoComListagem, not the final name, and
        // must write there. This is how the earlier file can survive a run that fails halfway.
        const ResultadoGeracao r = GeraArquivoComListagem(
            destino, [&](const QString& aside) { return GeraArquivoIN86(aside, MontadorLancamentos(), s.sql, s.params); },
            {destino, 0, u"QZCtbLanc"_s, u"01/01/2025 até 31/03/2025"_s, {}, {}, {}});
        // The window shows a failure the run answers in a box of its own.
        QStringList caixas = m_dlg->messages();
        // A failure reaches the user either through a box already shown or through the returned
        // error. Adding both to one list and expecting one element proves that it is neither lost
        // nor told twice.
        if (!r.ok()) caixas << r.erro;
        QCOMPARE(caixas.size(), 1);
        QVERIFY2(caixas.first().contains(gerado ? listagem : destino) && caixas.first().contains(u"não há espaço no disco"_s),
                 qPrintable(caixas.first()));
        QCOMPARE(r.ok(), gerado);
        if (gerado) {
            confere(le(destino), u"lancamentos.txt"_s);
            QVERIFY(!QFile::exists(listagem));
        } else {
            QCOMPARE(le(destino), QByteArray("anterior\r\n"));
            QCOMPARE(le(listagem), QByteArray("listagem anterior\r\n"));
        }
        QStringList esperados{u"LANC.TXT"_s};
        // QDir lists names in order without regard to case, so LANC.lst comes before LANC.TXT.
        // Asking for hidden files as well makes a leftover working file fail the comparison.
        if (!gerado) esperados.prepend(u"LANC.lst"_s);
        QCOMPARE(QDir(disco.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), esperados);
    }

    // Months are typed as mmyyyy. The order check has to compare year and month: 022025 to 012025
    // is refused as inverted, while the last row passes the checks on the months and fails only
    // because no balance exists in 2024.
    void janelaSaldosMeses_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("month 13") << "132024" << "012025" << "Mês inválido, formato incorreto.";
        QTest::newRow("month 00") << "002024" << "012025" << "Mês inválido, formato incorreto.";
        QTest::newRow("inverted") << "022025" << "012025" << "Data inicial não pode ser maior a final. Verifique e corrija.";
        QTest::newRow("no rows") << "012024" << "022024" << "Não existem Saldos no Período informado";
    }
    void janelaSaldosMeses() {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        JanelaGeradorIN86 w(ConfigSaldos());
        // The window is never shown, so isVisible() would be false for every field. isVisibleTo()
        // tells whether this one would appear if the window were.
        QVERIFY(!w.campo(u"txtUnidade"_s)->isVisibleTo(&w));
        static_cast<MaskedEdit*>(w.campo(u"txtInicial"_s))->setTypedText(inicial);
        static_cast<MaskedEdit*>(w.campo(u"txtFinal"_s))->setTypedText(final);
        m_dlg->files << caminho(u"S.TXT"_s);
        w.escolheArquivo();
        w.gera();
        QCOMPARE(m_dlg->lastMessage(), mensagem);
        QVERIFY(!QFile::exists(caminho(u"S.TXT"_s)));
    }

    // ------------------------------------------------------------ imports

    void importacaoTexto_data() {
        QTest::addColumn<bool>("saldos");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("recusas");
        QTest::addColumn<QString>("conferencia");  // a row the run must leave, as SQL answering one value
        QTest::addColumn<QString>("esperado");
        const QString conta = pad(u"1.1.01"_s, 28), branco = QString(28, u' ');
        // Builds one fixed-width record: date, account, two blank codes of 28, amount, sign, then
        // file and entry numbers of 12 and a history of 150. The amount has no decimal point and
        // its last two digits are cents, so one ending in 12345 means 123.45. The apostrophe in
        // the history must reach the table intact.
        auto l = [&](const QString& d, const QString& c, const QString& v, const QString& s, const QString& n) {
            return d + c + branco + branco + v + s + pad(u"TX"_s, 12) + pad(n, 12) + pad(u"IMPORTADO D'AGUA"_s, 150);
        };
        QTest::newRow("entries")
            << false
            << QStringList{l(u"20250220"_s, conta, u"00000000000012345"_s, u"D"_s, u"1"_s),
                           l(u"20250230"_s, conta, u"00000000000000001"_s, u"D"_s, u"2"_s),
                           l(u"20250221"_s, branco, u"00000000000000001"_s, u"D"_s, u"3"_s),
                           l(u"20250221"_s, conta, u"0000000000000001A"_s, u"D"_s, u"4"_s),
                           l(u"20250221"_s, conta, u"00000000000000001"_s, u"d"_s, u"5"_s), u"CURTA"_s,
                           l(u"20250222"_s, conta, u"00000000000000000"_s, u"C"_s, u"1"_s)}
            << QStringList{u"Data inválida, registro não será aceito. Linha 2. Valor: 20250230"_s,
                           u"Conta Contábil inválida, registro não será aceito. Linha 3. Valor: "_s + branco,
                           u"Valor do Lançamento inválido, registro não será aceito. Linha 4. Valor: 0000000000000001A"_s,
                           u"Sinal do Lançamento inválido, registro não será aceito. Linha 5. Valor: d"_s,
                           u"Tamanho do registro do arquivo inválido : 5"_s}
            // Two lines of one key leave the later one.
            << u"SELECT DATALANCAMENTO || SINAL || HISTORICO FROM QZCtbLanc WHERE CODIGOEMP = '09' AND "
               "NUMEROARQUIVO = 'TX          ' AND NUMEROLANC = '1           '"_s
            << u"20250222C"_s + pad(u"IMPORTADO D'AGUA"_s, 150);
        // The amounts do not add up on purpose: an opening of 123.45 with a single movement of
        // 1.00 cannot close at zero. The first record is still expected in the table, so the
        // importer takes the file's figures without recalculating them.
        auto s = [&](const QString& d, const QString& si, const QString& sf) {
            return d + conta + u"00000000000012345"_s + si + u"00000000000000100"_s + u"00000000000000000"_s +
                   u"00000000000000000"_s + sf;
        };
        QTest::newRow("balances") << true
                                  << QStringList{s(u"20250415"_s, u"D"_s, u"D"_s), s(u"20250501"_s, u"X"_s, u"D"_s),
                                                 s(u"20250501"_s, u"C"_s, u"Z"_s)}
                                  << QStringList{u"Sinal do Saldo inicial inválido, registro não será aceito. Linha 2. "
                                                 "Valor: X"_s,
                                                 u"Sinal do Saldo Final inválido, registro não será aceito. Linha 3. "
                                                 "Valor: Z"_s}
                                  // The day is kept as read and a zero closing value is stored.
                                  << u"SELECT VALORSALDOINI FROM QZCtbSaldo WHERE CODIGOEMP = '09' AND DATASALDOINI = "
                                     "'20250415'"_s
                                  << u"123.45"_s;
    }
    void importacaoTexto() {
        QFETCH(bool, saldos);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, recusas);
        QFETCH(QString, conferencia);
        QFETCH(QString, esperado);
        const QString arquivo = escreveArquivo(caminho(saldos ? u"SALDOS.TXT"_s : u"LANC.TXT"_s), linhas);
        ImportadorTextoIN86 imp(saldos ? LayoutImportacaoSaldos() : LayoutImportacaoLancamentos());
        QStringList ocorrencias;
        // The importer reports progress through the same callback as refusals. Dropping the texts
        // that begin with these two words leaves only the refusals, which must match in number,
        // wording and order.
        imp.ocorrencia = [&](const QString& t) {
            if (!t.startsWith(u"Processando"_s) && !t.startsWith(u"Arquivo "_s)) ocorrencias << t;
        };
        imp.importa(arquivo);
        QCOMPARE(ocorrencias, recusas);
        QString obtido = gBancoDados().scalar(conferencia).toString();
        // Brings the amount to two decimals, so the comparison does not depend on how each
        // database writes a number.
        if (saldos) obtido = Valor::fromVariant(obtido).toPlain(2);
        QCOMPARE(obtido, esperado);
    }

    void importacaoHostLancamentos() {
        executa(u"INSERT INTO PLANO (CodigoEmp, CodigoPlano, Descricao) VALUES ('09', '002', 'PLANO 2')"_s);
        const QString ins = u"INSERT INTO LOTEDETALHE (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, DATALANCAMENTO, "
                            "CODIGOCONTA, APLICACAO, VALOR, SINAL) VALUES ('09', '002', ?, ?, ?, ?, ?, ?, ?)"_s;
        const QDate dia(2025, 2, 10);
        executa(ins, {u"H1"_s, 1, dia, u"1.1.01"_s, u"CC1"_s, u"50.25"_s, u"D"_s});
        executa(ins, {u"H1"_s, 2, dia, u"3.1"_s, QString(), u"50.25"_s, u"C"_s});   // no history line
        executa(ins, {u"H2"_s, 1, dia, u"3.1"_s, QString(), u"0"_s, u"C"_s});       // no value
        const QString hist = u"INSERT INTO LOTEHISTORICO (CODIGOEMP, CODIGOPLANO, CODIGOLOTE, LINHALOTE, LinhaHistorico, "
                             "HISTORICO) VALUES ('09', '002', ?, ?, ?, ?)"_s;
        // The history lines are inserted out of order, 2, 1, 3, so the joined text a'bcdef proves
        // that the importer sorts them by line number. It also shows that they are joined with
        // nothing between them.
        executa(hist, {u"H1"_s, 1, 2, u"cd"_s});
        executa(hist, {u"H1"_s, 1, 1, u"a'b"_s});
        executa(hist, {u"H1"_s, 1, 3, u"ef"_s});
        executa(hist, {u"H2"_s, 1, 1, u"zero"_s});
        // The second pass must report the same figures as the first and leave a single row, so
        // importing a period again replaces its entries instead of adding to them. Of the three
        // lines, the one with no value is not even counted as read, and the one with no history is
        // read and then refused.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoImportacaoHost r = ImportaLancamentosHost(u"002"_s, QDate(2025, 2, 1), QDate(2025, 2, 28));
            QCOMPARE(r.lidos, 2);
            QCOMPARE(r.gravados, 1);
            QCOMPARE(r.recusados, QStringList{u"Lote H1 linha 2: lançamento sem histórico"_s});
        }
        const auto row = gBancoDados().first(
            u"SELECT HISTORICO, VALOR, SINAL, CENTROCUSTO, CODIGOCONTAC, DATALANCAMENTO FROM QZCtbLanc WHERE "
            "CODIGOEMP = '09' AND NUMEROARQUIVO = ? AND NUMEROLANC = ?"_s,
            {pad(u"H1"_s, 12), pad(u"1"_s, 12)});
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), pad(u"a'bcdef"_s, 150));
        QCOMPARE(Valor::fromVariant(row->value(1)).toPlain(2), u"50.25"_s);
        // The host's APLICACAO becomes the cost centre, padded to the width of the register. The
        // lot and line numbers have become the file and entry numbers used in the query above.
        QCOMPARE(row->value(3).toString(), pad(u"CC1"_s, 28));
        QCOMPARE(row->value(4).toString(), QString(28, u' '));
        QCOMPARE(row->value(5).toString(), u"20250210"_s);
        QCOMPARE(gBancoDados().scalar(u"SELECT COUNT(*) FROM QZCtbLanc WHERE CODIGOEMP = '09' AND NUMEROARQUIVO = ?"_s,
                                      {pad(u"H1"_s, 12)}).toInt(), 1);
    }

    // The host keeps one signed amount where the register keeps an amount and a sign: negative
    // means C, and zero or more means D. So -100.00 with 30.00 in debits is -70.00, stored as C
    // 70.00, and 10.00 with 25.50 in credits is -15.50, stored as C 15.50.
    void importacaoHostSaldos_data() {
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("esperado");  // opening sign and amount, closing sign and amount
        QTest::newRow("credit balance brought forward") << "-100.00" << "30.00" << "0.00" << "C100.00C70.00";
        QTest::newRow("no movement") << "0.00" << "0.00" << "0.00" << "D0.00D0.00";
        QTest::newRow("debit turns credit") << "10.00" << "0.00" << "25.50" << "D10.00C15.50";
    }
    void importacaoHostSaldos() {
        QFETCH(QString, anterior);
        QFETCH(QString, debito);
        QFETCH(QString, credito);
        QFETCH(QString, esperado);
        // Leaves a single source row for each run, so gravados must be 1. The target row is not
        // removed: the second and third data rows meet the one written before and must overwrite
        // it. The last one stays for saldoJanela.
        executa(u"DELETE FROM SALDOCONTABIL WHERE CODIGOEMP = '09'"_s);
        executa(u"INSERT INTO SALDOCONTABIL (CODIGOEMP, CODIGOPLANO, MES, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO) "
                "VALUES ('09', '002', ?, '9.9', ?, ?, ?)"_s,
                {QDate(2025, 6, 1), anterior, debito, credito});
        const ResultadoImportacaoHost r = ImportaSaldosHost(u"002"_s, QDate(2025, 6, 1), QDate(2025, 6, 1));
        QCOMPARE(r.gravados, 1);
        const auto row = gBancoDados().first(
            u"SELECT SINALSALDOINI, VALORSALDOINI, SINALSALDOFIN, VALORSALDOFIN FROM QZCtbSaldo WHERE CODIGOEMP = '09' "
            "AND DATASALDOINI = '20250601' AND CODIGOCONTA = ?"_s,
            {pad(u"9.9"_s, 28)});
        QVERIFY(row);
        QCOMPARE(row->value(0).toString() + Valor::fromVariant(row->value(1)).toPlain(2) + row->value(2).toString() +
                     Valor::fromVariant(row->value(3)).toPlain(2),
                 esperado);
    }

    // ------------------------------------------------------------ registers

    void lancamentoGravacao() {
        frmMovQZCTBLanc w;
        w.setValor(u"txtNúmeroArq"_s, QString());
        w.campoChave()->setText(u"77"_s);
        w.setValor(u"txtDataAtual"_s, u"01022025"_s);
        // This account is not in the chart. The entry is still expected to be saved with it, so
        // the register does not require the account to exist.
        w.setValor(u"txtCódigoConta"_s, u"NAO.EXISTE"_s);
        w.setValor(u"txtValorLançamento"_s, u"10,00"_s);
        w.setValor(u"txtSinal"_s, u"D"_s);
        w.historico()->setPlainText(u"TESTE"_s);
        // A blank filing number is refused at the write too.
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Código inválido, não pode ser brancos"_s);
        w.setValor(u"txtNúmeroArq"_s, u"JAN"_s);
        w.setValor(u"txtValorLançamento"_s, u"0"_s);
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Valor inválido, verifique e corrija"_s);
        w.setValor(u"txtValorLançamento"_s, u"10,00"_s);
        w.setValor(u"txtSinal"_s, u"x"_s);
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Sinal inválido, deverá ser (D) para débito ou (C) para crédito."_s);
        // In lower case, the list's own.
        w.setValor(u"txtSinal"_s, u"d"_s);
        // Checking the key is what enables the include button, so it comes before incluir(), as it
        // would when the user leaves the key field.
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        w.incluir();
        const auto row = gBancoDados().first(
            u"SELECT CODIGOCONTA, HISTORICO, VALOR, SINAL FROM QZCtbLanc WHERE CODIGOEMP = '09' AND NUMEROARQUIVO = ? AND "
            "NUMEROLANC = ?"_s,
            {pad(u"JAN"_s, 12), pad(u"77"_s, 12)});
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), pad(u"NAO.EXISTE"_s, 28));
        QCOMPARE(row->value(1).toString(), pad(u"TESTE"_s, 150));
        QCOMPARE(Valor::fromVariant(row->value(2)).toPlain(2), u"10.00"_s);
        // The sign was typed as a lower-case d, and the register must store the capital.
        QCOMPARE(row->value(3).toString(), u"D"_s);
    }

    // Enter on an accepted sign goes to the history; Tab reaches the history after the value
    // and leaves it for the buttons.
    void sinalEHistoricoNoTeclado() {
        frmMovQZCTBLanc w;
        w.show();
        // Focus moves only inside an active window. Where the platform does not activate one, the
        // focus checks below would fail for reasons unrelated to the form, so the test is skipped.
        if (!QTest::qWaitForWindowActive(&w)) QSKIP("this platform does not activate windows");
        w.controle(u"txtSinal"_s)->setFocus();
        w.setValor(u"txtSinal"_s, u"C"_s);
        w.enter(u"txtSinal"_s);
        QCOMPARE(QApplication::focusWidget(), w.historico());
        w.controle(u"txtValorLançamento"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.historico());
        QTest::keyClick(w.historico(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w.historico());
        QVERIFY(qobject_cast<QPushButton*>(QApplication::focusWidget()));
        // A plain text editor normally takes Tab as a character of its text. This makes sure that
        // the key moved the focus without also changing the history.
        QVERIFY(!w.historico()->toPlainText().contains(u'\t'));
    }

    void saldoJanela() {
        frmMovQZCTBSald w;
        auto* mes = w.findChild<MaskedEdit*>(u"txtDataAtual"_s);
        // The month is typed as mmyy, and the window remembers it as the first day of that month
        // in ddmmyyyy form: 0725 becomes 01072025.
        mes->setTypedText(u"0725"_s);
        QVERIFY(w.validaMes());
        QCOMPARE(w.mesLembrado(), u"01072025"_s);
        w.campoChave()->setText(u"1.1.01"_s);
        QVERIFY(w.validaChave());
        w.setValor(u"txtValorSaldoIni"_s, u"100"_s);
        w.setValor(u"txtSinalIni"_s, u"D"_s);
        w.setValor(u"txtValorSaldoDeb"_s, u"0"_s);
        w.setValor(u"txtValorSaldoCre"_s, u"100"_s);
        // Validating the credits field also fills in the closing amount and sign: 100 D + 0 - 100
        // gives 0,00 D. The other three values therefore have to be set before this call.
        QVERIFY(w.validaCampo(u"txtValorSaldoCre"_s));
        QCOMPARE(w.valor(u"txtValorSaldoFin"_s), u"0,00"_s);
        QCOMPARE(w.valor(u"txtSinalFin"_s), u"D"_s);
        // A settled account (closing zero) is written.
        w.incluir();
        QVERIFY(gBancoDados().exists(u"SELECT 1 FROM QZCtbSaldo WHERE CODIGOEMP = '09' AND DATASALDOINI = '20250701' "
                                     "AND VALORSALDOFIN = 0 AND SINALSALDOFIN = 'D'"_s));
        // The month outlives Limpar: browsing goes on from it (the row before July is the
        // June balance the host import left), not from the far end.
        w.limpar();
        QCOMPARE(w.mesLembrado(), u"01072025"_s);
        // The expected row, account 9.9 in June, comes from importacaoHostSaldos. Run on its own,
        // this test has no June balance to go back to and fails here.
        w.anterior();
        QCOMPARE(w.campoChave()->text().trimmed(), u"9.9"_s);
        QCOMPARE(w.mesLembrado(), u"01062025"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_accounting)

}  // namespace in_tst_in86_accounting
#include "tst_in86_accounting.moc"
