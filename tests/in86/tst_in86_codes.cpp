// VEXQZ_BOTH_BACKENDS
// The IN86 code registers: the chart file of each kind (nested accounts, a top account that
// totalizes into itself, ancestors reached by two roads, a loop of totalizing accounts, a
// period inside two months) and the natures and cost-centre files, against golden files;
// the delete guards of the four registers, table by table, with a count that cannot run;
// an insert whose key another station stored meanwhile; the chart's delete taking its
// referential links along.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/codes/ArquivosCodigos.h"
#include "in86/codes/RegistroDatadoIN86.h"
#include "in86/codes/frmTabQZCCt.h"
#include "in86/codes/frmTabQZDoF.h"
#include "in86/codes/frmTabQZNtp.h"
#include "in86/codes/frmTabQZPln.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_codes {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers check
// for emptiness instead of an error.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden files are read from and written to the source tree named by VEXQZ_SOURCE_DIR, so that
// variable must be set for the run.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// Compares the bytes with the stored file. With VEXQZ_UPDATE_GOLDEN set it first overwrites that
// file with the bytes obtained, so the comparison then matches whatever was produced, unless
// nothing was. A failed check leaves only this helper, not the test function that called it.
void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        // The file object lives only in this block: its destructor flushes and closes it before
        // the same path is read again below.
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    const QByteArray esperado = le(golden(nome));
    // An empty golden file counts as missing, so empty output can never pass by matching an empty
    // file.
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    // Latin-1 maps each byte to one character, so the comparison loses nothing and a mismatch is
    // reported as readable text.
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(esperado));
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Account and cost-centre codes are stored blank-padded to 28: "1.1" gets 25 blanks behind it. A
// longer text is not cut. Lookups that bind a code must pad it in the same way to match the stored
// row.
QString c28(const QString& c) { return c.leftJustified(28); }

// Stores one account of company 01, with date, group and result flag fixed. The bound values
// follow the order of the columns, so the description comes before the grade, unlike in the
// parameter list.
void conta(const QString& codigo, const QString& tipo, const QString& totaliza, const QString& grau,
           const QString& descricao) {
    executa(u"INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DATAATUALIZACAO, TIPOCONTA, CONTATOTALIZA, DESCRICAO, "
            "GRUPO, GRAU, CONTADERESULTADO) VALUES ('01', ?, '20240105', ?, ?, ?, 'Ativo', ?, 'N')"_s,
            {c28(codigo), tipo, c28(totaliza), descricao.leftJustified(45), grau});
}

// A row of table with every column filled and column holding valor: enough for a count,
// whatever the table's key.
void linhaCom(const QString& tabela, const QString& empresa, const QString& coluna, const QString& valor) {
    // The condition is never true: the query returns no rows but still describes the columns,
    // which is all that is needed to build a row for a table of unknown layout.
    const QSqlRecord campos = gBancoDados().select(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(tabela)).record();
    // An empty record means the table could not be read. The check ends this helper only; the
    // calling test goes on and fails later on its own comparison.
    QVERIFY2(!campos.isEmpty(), qPrintable(u"no table "_s + tabela));
    QStringList nomes, marcas;
    QVariantList valores;
    for (int i = 0; i < campos.count(); ++i) {
        const QSqlField f = campos.field(i);
        // Upper case is used just for the comparisons below; the INSERT keeps the name as the
        // driver reports it.
        const QString n = f.name().toUpper();
        QVariant v;
        // The column under test comes first, so it gets its value whatever its type. The company
        // comes next, and the rest is filled by type: a fixed date, the text "1" or the number 1.
        // Text is kept to one character so that it fits narrow columns.
        if (n == coluna.toUpper()) v = valor;
        else if (n == u"CODIGOEMP"_s) v = empresa;
        else if (f.metaType().id() == QMetaType::QDate) v = QDate(2024, 1, 1);
        else if (f.metaType().id() == QMetaType::QDateTime) v = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        else if (f.metaType().id() == QMetaType::QString) v = u"1"_s;
        else v = 1;
        nomes << f.name();
        marcas << u"?"_s;
        valores << v;
    }
    executa(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, nomes.join(u", "_s), marcas.join(u", "_s)), valores);
}

// Picks the window by the short name used in the data rows. Any name other than the first three
// opens frmTabQZDoF, so a mistyped name does not fail here.
std::unique_ptr<RegisterWindow> janela(const QString& qual) {
    if (qual == u"Pln"_s) return std::make_unique<frmTabQZPln>();
    if (qual == u"Ntp"_s) return std::make_unique<frmTabQZNtp>();
    if (qual == u"CCt"_s) return std::make_unique<frmTabQZCCt>();
    return std::make_unique<frmTabQZDoF>();
}

}  // namespace

// The database is filled once and shared by all the test functions, so each of them has to remove
// the rows it adds: a leftover account or entry could change the counts and the golden files of
// another test.
class tst_in86_codes : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    // Points to the dialog service of the current data row; init replaces it, so messages recorded
    // in one row do not reach the next.
    ScriptedDialogService* m_dlg = nullptr;

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

private slots:
    // Runs once, before all tests. The rows are chosen in pairs around the edges of the period, so
    // that each selection has something to take and something to leave out; changing one of them
    // means changing the expected code lists and golden files.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // The chart: 1 totalizes into itself (as the host import stores a top account); 1.1.01
        // has two analytic children; 1.9 hangs right under the top; 8 and 9 totalize into each
        // other. The period runs from 15/03/2024 to 10/04/2024.
        conta(u"1"_s, u"S"_s, u"1"_s, u"1"_s, u"ATIVO"_s);
        conta(u"1.1"_s, u"S"_s, u"1"_s, u"2"_s, u"ATIVO CIRCULANTE"_s);
        conta(u"1.1.01"_s, u"S"_s, u"1.1"_s, u"3"_s, u"DISPONIBILIDADES"_s);
        conta(u"1.1.01.001"_s, u"A"_s, u"1.1.01"_s, u"4"_s, u"CAIXA"_s);
        conta(u"1.1.01.002"_s, u"A"_s, u"1.1.01"_s, u"4"_s, u"BANCOS"_s);
        conta(u"1.1.02"_s, u"S"_s, u"1.1"_s, u"3"_s, u"CLIENTES"_s);
        conta(u"1.1.02.001"_s, u"A"_s, u"1.1.02"_s, u"4"_s, u"CLIENTES NACIONAIS"_s);
        conta(u"1.2"_s, u"S"_s, u"1"_s, u"2"_s, u"IMOBILIZADO"_s);
        conta(u"1.2.01"_s, u"A"_s, u"1.2"_s, u"3"_s, u"MAQUINAS"_s);
        conta(u"1.2.09"_s, u"A"_s, u"1.2"_s, u"3"_s, u"DEPRECIACAO ACUMULADA"_s);
        conta(u"1.9"_s, u"A"_s, u"1"_s, u"2"_s, u"ADIANTAMENTOS"_s);
        // The other form of a top account: its totalizing code is 28 blanks, where account 1 names
        // itself. Climbing from 2.1 has to end here.
        conta(u"2"_s, u"S"_s, u""_s, u"1"_s, u"PASSIVO"_s);
        conta(u"2.1"_s, u"S"_s, u"2"_s, u"2"_s, u"PASSIVO CIRCULANTE"_s);
        conta(u"2.1.01.001"_s, u"A"_s, u"2.1"_s, u"3"_s, u"FORNECEDORES"_s);
        conta(u"8"_s, u"S"_s, u"9"_s, u"2"_s, u"TRANSITORIA A"_s);
        conta(u"9"_s, u"S"_s, u"8"_s, u"2"_s, u"TRANSITORIA B"_s);
        // The way into the loop: a balance on 8.01 brings in its parent 8, from there 9, and 9
        // points back to 8, which is already taken.
        conta(u"8.01"_s, u"A"_s, u"8"_s, u"3"_s, u"TRANSITORIA ANALITICA"_s);

        // Balances are kept by month and dated on its first day. March is stored as 20240301,
        // earlier than the period's start on the 15th, and still has to be found.
        auto saldo = [](const QString& c, const QString& mes, double d, double cr, double s) {
            executa(u"INSERT INTO QZCtbSaldo (CODIGOEMP, DATASALDOINI, CODIGOCONTA, VALORDEBITO, VALORCREDITO, "
                    "VALORSALDOFIN) VALUES ('01', ?, ?, ?, ?, ?)"_s,
                    {mes, c28(c), d, cr, s});
        };
        saldo(u"1.1.01.001"_s, u"20240301"_s, 100, 0, 100);
        // Credit without a closing balance: movement alone is enough for the account to be
        // written.
        saldo(u"1.1.01.002"_s, u"20240401"_s, 0, 50, 0);
        saldo(u"1.1.02.001"_s, u"20240501"_s, 10, 0, 10);   // after the period
        saldo(u"2.1.01.001"_s, u"20240301"_s, 0, 0, 0);     // no movement
        // The opposite case: no debit or credit, only a closing balance of 7, and the account is
        // still expected in the file.
        saldo(u"8.01"_s, u"20240401"_s, 0, 0, 7);
        // Stores a payable (P) or a receivable (R) title on the account; the last argument keeps
        // the document numbers distinct.
        auto titulo = [](const QString& c, const QString& tipo, const QString& data, const QString& numero) {
            executa(u"INSERT INTO QZFinTitulo (CODIGOEMP, CODPARTICIPANTE, TIPODOCUMENTO, NUMERODOCUMENTO, DATAOPERACAO, "
                    "TIPOOPERACAO, TIPO, CODIGOCONTA) VALUES ('01', 'F00001        ', 'DP ', ?, ?, '1', ?, ?)"_s,
                    {numero, data, tipo, c28(c)});
        };
        // Ten days after the period ends but still in April. The account is expected among the
        // payables, so titles are taken by whole months, not by days.
        titulo(u"1.1.02.001"_s, u"P"_s, u"20240420"_s, u"000000000001"_s);
        // The same at the other end: 1 March is before the 15th, yet the month belongs to the
        // period.
        titulo(u"1.9"_s, u"P"_s, u"20240301"_s, u"000000000002"_s);
        titulo(u"2.1.01.001"_s, u"R"_s, u"20240331"_s, u"000000000003"_s);
        titulo(u"1.1.01.001"_s, u"R"_s, u"20240501"_s, u"000000000004"_s);  // after the period
        // One asset names two accounts, the second for its depreciation, and both have to appear
        // in the fixed-assets chart.
        executa(u"INSERT INTO QZAtvBens (CODIGOEMP, ANOCALENDARIO, NUMEROBEM, CODIGOCONTAA, CODIGOCONTAD) "
                "VALUES ('01', '2024', 'BEM1', ?, ?)"_s,
                {c28(u"1.2.01"_s), c28(u"1.2.09"_s)});
        executa(u"INSERT INTO QZAtvBens (CODIGOEMP, ANOCALENDARIO, NUMEROBEM, CODIGOCONTAA, CODIGOCONTAD) "
                "VALUES ('01', '2023', 'BEM1', ?, ?)"_s,
                {c28(u"2.1.01.001"_s), c28(u"2.1.01.001"_s)});

        // Natures: 510201 on an own line of the unit, 110201 on a third party's line entered
        // in the period (issued before it), 120201 on both, 610201 only in another unit,
        // 540501 on a third party's note entered after the period.
        auto natureza = [](const QString& c, const QString& data, const QString& d) {
            executa(u"INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DATAATUALIZACAO, DESCRICAO) VALUES ('01', ?, ?, ?)"_s,
                    {c, data, d.leftJustified(45)});
        };
        natureza(u"510201"_s, u"20240131"_s, u"VENDA DE MERCADORIA"_s);
        natureza(u"110201"_s, u"20240102"_s, u"COMPRA PARA COMERCIALIZACAO"_s);
        natureza(u"120201"_s, u"20240102"_s, u"DEVOLUCAO DE VENDA"_s);
        natureza(u"610201"_s, u"20240102"_s, u"VENDA INTERESTADUAL"_s);
        natureza(u"540501"_s, u"20240102"_s, u"REMESSA PARA DEPOSITO"_s);
        // Stores a line of the unit's own note. The unit is padded to 8 characters, the form in
        // which the selection of natures receives it.
        auto propria = [](const QString& unidade, const QString& numero, const QString& data, const QString& nat) {
            executa(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, DATAEMISSAO, NATUREZAOPER) "
                    "VALUES ('01', ?, 'S', ?, '001', ?, ?)"_s,
                    {unidade.leftJustified(8), numero, data, nat});
        };
        // This line and the next fall on the first and the last day of the period, and both
        // natures are expected: the limits are inclusive. Notes are selected by day, unlike
        // balances and titles.
        propria(u"0001"_s, u"000010"_s, u"20240315"_s, u"510201"_s);
        propria(u"0001"_s, u"000011"_s, u"20240410"_s, u"120201"_s);
        propria(u"0002"_s, u"000012"_s, u"20240320"_s, u"610201"_s);
        // Stores a third party's note as a header and one line sharing the same key. The entry
        // date is only in the header and the nature only in the line, so a selection needs both
        // tables.
        auto terceiro = [](const QString& numero, const QString& emissao, const QString& entrada, const QString& nat) {
            const QVariantList k{numero, emissao};
            executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                    "DATAEMISSAO, DATAENTRADA) VALUES ('01', '0001    ', 'F00001        ', '55', '1    ', ?, ?, ?)"_s,
                    {numero, emissao, entrada});
            executa(u"INSERT INTO QZFisNFTrI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                    "LINHA, DATAEMISSAO, NATUREZAOPER) VALUES ('01', '0001    ', 'F00001        ', '55', '1    ', ?, '001', "
                    "?, ?)"_s,
                    {numero, emissao, nat});
        };
        terceiro(u"000100"_s, u"20240310"_s, u"20240316"_s, u"110201"_s);
        terceiro(u"000101"_s, u"20240401"_s, u"20240402"_s, u"120201"_s);
        // Issued inside the period but entered on 11 April, one day after its end. The nature is
        // not expected, which shows that the entry date decides.
        terceiro(u"000102"_s, u"20240405"_s, u"20240411"_s, u"540501"_s);

        // Cost centres: CC1 in an entry of the period (any unit), CC2 only before it, CC3
        // imported without a date.
        auto centro = [](const QString& c, const QString& data, const QString& d) {
            executa(u"INSERT INTO QZCentroCusto (CODIGOEMP, CENTROCUSTO, DATAATUALIZACAO, DESCRICAO) VALUES ('01', ?, ?, ?)"_s,
                    {c28(c), data, d.leftJustified(45)});
        };
        centro(u"CC1"_s, u"20240131"_s, u"PRODUCAO"_s);
        centro(u"CC2"_s, u"20240102"_s, u"ADMINISTRACAO"_s);
        centro(u"CC3"_s, u""_s, u"EXPEDICAO"_s);
        auto lancamento = [](const QString& n, const QString& data, const QString& cc) {
            executa(u"INSERT INTO QZCtbLanc (CODIGOEMP, NUMEROARQUIVO, NUMEROLANC, DATALANCAMENTO, CENTROCUSTO) "
                    "VALUES ('01', '000000000001', ?, ?, ?)"_s,
                    {n, data, c28(cc)});
        };
        // The first day of the period; the next two entries are on its last day and on the day
        // before it starts, so CC1 and CC3 are expected and CC2 is not.
        lancamento(u"000000000001"_s, u"20240315"_s, u"CC1"_s);
        lancamento(u"000000000002"_s, u"20240410"_s, u"CC3"_s);
        lancamento(u"000000000003"_s, u"20240314"_s, u"CC2"_s);
    }
    // Runs before each data row as well as before each plain test, so every row starts with an
    // empty list of messages.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    // Runs after a failed row too, so the scripted dialog does not stay installed beyond its own
    // row.
    void cleanup() { DialogService::install(nullptr); }

    // The kind chooses the generator: P for the chart, N for natures, C for cost centres. The
    // column tipo matters only to the chart; the other rows carry -1, which is not read.
    void goldenFiles_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("codigos");
        // Balances: the used accounts and their parents in code order, then the climbed ones;
        // 1 written once, 9 reached through the loop once.
        QTest::newRow("chart, balances") << "plano_tipo0.txt" << "P" << 0
                                         << QStringList{u"1.1.01"_s, u"1.1.01.001"_s, u"1.1.01.002"_s, u"8"_s,
                                                        u"8.01"_s, u"1"_s, u"1.1"_s, u"9"_s};
        // Payables: the top account is a direct parent; climbing from 1.1.02 meets it again.
        QTest::newRow("chart, payables") << "plano_tipo1.txt" << "P" << 1
                                         << QStringList{u"1"_s, u"1.1.02"_s, u"1.1.02.001"_s, u"1.9"_s, u"1.1"_s};
        QTest::newRow("chart, receivables") << "plano_tipo2.txt" << "P" << 2
                                            << QStringList{u"2.1"_s, u"2.1.01.001"_s, u"2"_s};
        // 1.2 is the parent of both accounts of the asset and is written once.
        QTest::newRow("chart, fixed assets") << "plano_tipo3.txt" << "P" << 3
                                             << QStringList{u"1.2"_s, u"1.2.01"_s, u"1.2.09"_s, u"1"_s};
        // 120201 occurs in an own note and in a third party's note but is expected once; 610201
        // belongs to unit 0002 and 540501 was entered too late.
        QTest::newRow("natures of unit 0001") << "naturezas.txt" << "N" << -1
                                              << QStringList{u"110201"_s, u"120201"_s, u"510201"_s};
        QTest::newRow("cost centres") << "centros.txt" << "C" << -1 << QStringList{u"CC1"_s, u"CC3"_s};
    }
    void goldenFiles() {
        QFETCH(QString, arquivo);
        QFETCH(QString, kind);
        QFETCH(int, tipo);
        QFETCH(QStringList, codigos);
        const QString c = caminho(arquivo), ini = u"20240315"_s, fim = u"20240410"_s;
        ResultadoGeracao r;
        // The code starts at offset 8 in all three layouts; only its width and the record length
        // differ. The lengths do not count the line end.
        int tamanho = 0, posicao = 8, largura = 28;
        if (kind == u"P"_s) {
            r = GeraArquivoPlanoContas(c, tipo, ini, fim);
            tamanho = 110;
        } else {
            const SelecaoIN86 s = kind == u"N"_s ? SelecaoNaturezas(-1, u"0001    "_s, ini, fim)
                                                 : SelecaoCentrosCusto(-1, QString(), ini, fim);
            r = GeraArquivoIN86(c, kind == u"N"_s ? MontadorNaturezas() : MontadorCentrosCusto(), s.sql, s.params);
            // The two lengths differ by 22, exactly the difference between a code of 6 and one of
            // 28 characters.
            tamanho = kind == u"N"_s ? 59 : 81;
            largura = kind == u"N"_s ? 6 : 28;
        }
        // Checked first, so that a failed generation shows its error text rather than a wrong
        // count.
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.registros, qint64(codigos.size()));
        const QByteArray bytes = le(c);
        QStringList obtidos;
        // Splitting at the line feed leaves an empty piece after the last record, which mid drops.
        // Surplus lines would be dropped here as well, but the record count and the golden
        // comparison notice them.
        for (const QByteArray& l : bytes.split('\n').mid(0, codigos.size())) {
            // The extra byte is the carriage return, which stays on the line after splitting at
            // the line feed.
            QCOMPARE(l.size(), tamanho + 1);
            QVERIFY(l.endsWith('\r'));
            obtidos << QString::fromLatin1(l.mid(posicao, largura)).trimmed();
        }
        // The list of codes is compared before the whole file, so a wrong selection or order is
        // reported by code rather than as a difference in bytes.
        QCOMPARE(obtidos, codigos);
        confere(bytes, arquivo);
    }

    // The record of a top account has no totalizing account; a climbed one is synthetic.
    void chartRecordFields() {
        const QList<ContaArquivo> contas = ContasArquivoPlano(0, u"20240315"_s, u"20240410"_s);
        // The size is checked first because at() must not be called with an index outside the
        // list; the positions used below follow the order of the "chart, balances" row.
        QCOMPARE(contas.size(), 8);
        const ContaArquivo& topo = contas.at(5);
        QCOMPARE(topo.codigo, c28(u"1"_s));
        // Account 1 is stored with itself as totalizing account, but its record must carry 28
        // blanks instead.
        QCOMPARE(topo.totaliza, QString(28, u' '));
        // Position 7 is account 9, reached only through the loop. It keeps its link to 8: the loop
        // stops the climb but does not change the record.
        QCOMPARE(contas.at(7).tipo, u"S"_s);
        QCOMPARE(contas.at(7).totaliza, c28(u"8"_s));
        // A period without movement gives nothing, and no file.
        QVERIFY(ContasArquivoPlano(0, u"20230101"_s, u"20230131"_s).isEmpty());
        const ResultadoGeracao r = GeraArquivoPlanoContas(caminho(u"vazio.txt"_s), 0, u"20230101"_s, u"20230131"_s);
        QCOMPARE(r.registros, qint64(0));
        QVERIFY(!QFile::exists(caminho(u"vazio.txt"_s)));
    }

    // Every table that names a code holds its delete back; a count that cannot run refuses
    // too. Models are counted in every company, the other codes in the login's.
    void deleteGuards_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<bool>("recusa");
        // Each pair becomes one data row. A table with two account columns appears twice, since a
        // guard could cover one column and miss the other.
        const QList<std::pair<const char*, const char*>> contas{
            {"QZCtbLanc", "CODIGOCONTA"},     {"QZCtbLanc", "CODIGOCONTAC"},   {"QZAtvBens", "CODIGOCONTAA"},
            {"QZAtvBens", "CODIGOCONTAD"},    {"QZCtbSaldo", "CODIGOCONTA"},   {"QZFinTitulo", "CODIGOCONTA"},
            {"QZSFisDetCPrev", "CODIGOCONTA"}, {"QZSFisDetCPrevC", "CODIGOCONTA"}, {"QZSFisDetCPrevP", "CODIGOCONTA"},
            {"QZSFisNFEnDp", "CODIGOCONTA"},  {"QZSFisNFEnDc", "CODIGOCONTA"}, {"QZSFisNFChM", "CODIGOCONTA"},
            {"QZSFisNFChDc", "CODIGOCONTA"},  {"QZSFisNFChDp", "CODIGOCONTA"}, {"QZSFisNFPrIt", "CODIGOCONTA"},
            {"QZSFisNFSrIt", "CODIGOCONTA"},  {"QZSFisOuAtd", "CODIGOCONTA"},  {"QZSFisOuDcc", "CODIGOCONTA"}};
        for (const auto& [t, c] : contas)
            QTest::addRow("account in %s.%s", t, c) << "Pln" << t << c << "01" << true;
        // The same kind of row as above but in company 02, while the login is in 01: it must not
        // hold the delete back.
        QTest::newRow("account in another company") << "Pln" << "QZCtbSaldo" << "CODIGOCONTA" << "02" << false;
        for (const char* t : {"QZFisNFPJI", "QZFisNFTrI", "QZSFisNFPrIt"})
            QTest::addRow("nature in %s", t) << "Ntp" << t << "NATUREZAOPER" << "01" << true;
        QTest::newRow("nature in another company") << "Ntp" << "QZFisNFPJI" << "NATUREZAOPER" << "02" << false;
        for (const char* t : {"QZCtbLanc", "QZSFisNFSrIt", "QZSFisOuAtd", "QZSFisOuDcc"})
            QTest::addRow("cost centre in %s", t) << "CCt" << t << "CENTROCUSTO" << "01" << true;
        QTest::newRow("cost centre in another company") << "CCt" << "QZCtbLanc" << "CENTROCUSTO" << "02" << false;
        // Here a row of company 02 does refuse the delete, because document models have no company
        // of their own.
        QTest::newRow("model of an export") << "DoF" << "QZCexExp" << "TIPONOTA" << "02" << true;
        QTest::newRow("model of an import") << "DoF" << "QZCexImp" << "TIPONOTA" << "02" << true;
        QTest::newRow("model of an own note") << "DoF" << "QZFisNFPJM" << "TIPODOCUMENTO" << "02" << true;
        QTest::newRow("model of a third party's note") << "DoF" << "QZFisNFTrM" << "TIPODOCUMENTO" << "02" << true;
        QTest::newRow("model of a SPED goods note") << "DoF" << "QZSFisNFPrM" << "MODELONOTA" << "01" << true;
        QTest::newRow("model of a SPED transport document") << "DoF" << "QZSFisNFChM" << "MODELONOTA" << "01" << true;
        // The SPED headers' direction is no model: a model coded like it stays deletable.
        QTest::newRow("direction of a SPED note") << "DoF" << "QZSFisNFPrM" << "TIPONOTA" << "01" << false;
        // An empty table name tells the test to take a table away instead of adding a row to one.
        QTest::newRow("count that cannot run") << "Pln" << "" << "" << "01" << true;
    }
    // Stores a code, makes one table refer to it, asks the window to delete it, and then looks at
    // both the code's row and the messages shown.
    void deleteGuards() {
        QFETCH(QString, registro);
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, empresa);
        QFETCH(bool, recusa);
        // What differs between the registers: the table and key column of the code, the code as
        // stored with its padding, the refusal expected and the statement that creates the row.
        struct Alvo {
            QString tabela, chave, codigo, mensagem;
            QString insere;
        };
        const QHash<QString, Alvo> alvos{
            {u"Pln"_s,
             {u"QZPlanoContas"_s, u"CODIGOCONTA"_s, c28(u"7.7.77"_s),
              u"Conta Contábil não pode ser excluida, há registros associados a ela."_s,
              u"INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, TIPOCONTA, DESCRICAO) VALUES ('01', ?, 'A', 'X')"_s}},
            {u"Ntp"_s,
             {u"QZNatOperacao"_s, u"CODIGONTOP"_s, u"777701"_s,
              u"Natureza de Operação não pode ser excluida, há registros associados a ela."_s,
              u"INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DESCRICAO) VALUES ('01', ?, 'X')"_s}},
            {u"CCt"_s,
             {u"QZCentroCusto"_s, u"CENTROCUSTO"_s, c28(u"CC777"_s),
              u"Centro de Custo/Despesa não pode ser excluido, há registros associados a ele."_s,
              u"INSERT INTO QZCentroCusto (CODIGOEMP, CENTROCUSTO, DESCRICAO) VALUES ('01', ?, 'X')"_s}},
            {u"DoF"_s,
             {u"QZCodDocF"_s, u"CODIGO"_s, u"S"_s.leftJustified(2),
              u"Documento não pode ser excluido, há registros associados a ele."_s,
              u"INSERT INTO QZCodDocF (CODIGO, DESCRICAO) VALUES (?, 'X')"_s}}};
        const Alvo a = alvos.value(registro);
        // The code must exist before the window opens, otherwise there would be nothing to delete.
        executa(a.insere, {a.codigo});
        // The SPED header's direction is one letter, the model code "S " blank-padded.
        const QString usado = tabela.startsWith(u"QZSFis"_s) && coluna == u"TIPONOTA"_s ? u"S"_s : a.codigo;
        // With no table given, QZCtbSaldo is renamed, so the guard's count on it fails. The delete
        // must then be refused as if there were records.
        if (!tabela.isEmpty()) linhaCom(tabela, empresa, coluna, usado);
        else executa(u"ALTER TABLE QZCtbSaldo RENAME TO QZCtbSaldoFora"_s);
        auto w = janela(registro);
        // The key is typed without its blanks, as a user would; the window has to find the padded
        // row by itself.
        w->setValor(u"txtCódigo"_s, a.codigo.trimmed());
        QVERIFY(w->validaChave());
        w->excluir();
        // The referring rows are removed, or the table gets its name back, before any comparison:
        // a failed QCOMPARE returns at once and would leave the shared database altered. The test
        // codes occur nowhere in the common data, so nothing else is deleted.
        if (!tabela.isEmpty()) executa(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(tabela, coluna), {usado});
        else executa(u"ALTER TABLE QZCtbSaldoFora RENAME TO QZCtbSaldo"_s);
        // Read before the clean-up on the next line, which removes the code whether or not the
        // window did.
        const bool existe = gBancoDados().exists(u"SELECT 1 FROM %1 WHERE %2 = ?"_s.arg(a.tabela, a.chave), {a.codigo});
        executa(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(a.tabela, a.chave), {a.codigo});
        QCOMPARE(existe, recusa);
        // The whole list is compared: one refusal and nothing else, or no message at all when the
        // delete goes through.
        QCOMPARE(m_dlg->messages(), recusa ? QStringList{a.mensagem} : QStringList());
    }

    // The delete takes the account's referential links in the same transaction.
    void chartDeleteTakesLinks() {
        // No table of the delete guards refers to this account, so the delete is not refused. The
        // referential link is not a reason to refuse; it has to go with the account.
        const QString c = c28(u"7.7.78"_s);
        executa(u"INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, TIPOCONTA, DESCRICAO) VALUES ('01', ?, 'A', 'X')"_s, {c});
        executa(u"INSERT INTO QZSRelPlanoRef (CODIGOEMP, CODIGOCONTA, CODIGOCONTAREF) VALUES ('01', ?, '3.01')"_s, {c});
        frmTabQZPln w;
        w.setValor(u"txtCódigo"_s, u"7.7.78"_s);
        QVERIFY(w.validaChave());
        w.excluir();
        QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZPlanoContas WHERE CODIGOCONTA = ?"_s, {c}));
        QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZSRelPlanoRef WHERE CODIGOCONTA = ?"_s, {c}));
    }

    // A key another station stored after the window found it free: the insert is refused
    // with a message, the row of the other station stays, and the program goes on.
    void insertOfAKeyStoredMeanwhile_data() {
        QTest::addColumn<QString>("registro");
        QTest::newRow("chart") << "Pln";
        QTest::newRow("natures") << "Ntp";
        QTest::newRow("cost centres") << "CCt";
        QTest::newRow("models") << "DoF";
    }
    // The order matters: the window checks the key while it is free, the row is then stored behind
    // its back, and only after that is the insert asked for.
    void insertOfAKeyStoredMeanwhile() {
        QFETCH(QString, registro);
        auto w = janela(registro);
        w->setValor(u"txtCódigo"_s, u"66"_s);
        QVERIFY(w->validaChave());
        // An enabled insert button shows that the window took the key as new.
        QVERIFY(w->botao(u"cmdIncluir"_s)->isEnabled());
        const QHash<QString, QString> descricao{{u"Pln"_s, u"txtDescConta"_s}, {u"Ntp"_s, u"txtDescNTOP"_s},
                                                {u"CCt"_s, u"txtDescCC"_s},    {u"DoF"_s, u"txtDescDoc"_s}};
        w->setValor(descricao.value(registro), u"NOVA"_s);
        const QHash<QString, QString> insercao{
            {u"Pln"_s, u"INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DESCRICAO) VALUES ('01', ?, 'OUTRA')"_s},
            {u"Ntp"_s, u"INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DESCRICAO) VALUES ('01', ?, 'OUTRA')"_s},
            {u"CCt"_s, u"INSERT INTO QZCentroCusto (CODIGOEMP, CENTROCUSTO, DESCRICAO) VALUES ('01', ?, 'OUTRA')"_s},
            {u"DoF"_s, u"INSERT INTO QZCodDocF (CODIGO, DESCRICAO) VALUES (?, 'OUTRA')"_s}};
        const int largura = registro == u"DoF"_s ? 2 : registro == u"Ntp"_s ? 6 : 28;
        // The row has to carry the key exactly as the window will store it, or the two would not
        // collide: "66" becomes six characters for a nature, 28 for an account or cost centre, and
        // stays as it is for a model.
        const QString codigo = u"66"_s.leftJustified(largura);
        executa(insercao.value(registro), {codigo});
        w->incluir();
        QCOMPARE(m_dlg->messages(), QStringList{kMsgCodigoJaCadastrado});
        // The third word of the INSERT statement is the table name, so it need not be listed
        // again.
        const QString tabela = insercao.value(registro).section(u' ', 2, 2);
        const QString chave = registro == u"Pln"_s ? u"CODIGOCONTA"_s
                              : registro == u"Ntp"_s ? u"CODIGONTOP"_s
                              : registro == u"CCt"_s ? u"CENTROCUSTO"_s
                                                     : u"CODIGO"_s;
        // OUTRA and not NOVA: the refused insert must not have overwritten the row already there.
        QCOMPARE(gBancoDados().scalar(u"SELECT DESCRICAO FROM %1 WHERE %2 = ?"_s.arg(tabela, chave), {codigo}).toString(),
                 u"OUTRA"_s);
        executa(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(tabela, chave), {codigo});
    }

    // What the chart window stores: type cut to its letter, texts padded, the result flag,
    // the date YYYYMMDD; a type of neither kind is refused with a plain box, and one typed in
    // lower case is the list's own.
    void chartInsert() {
        frmTabQZPln w;
        w.setValor(u"txtCódigo"_s, u"5.1"_s);
        QVERIFY(w.validaChave());
        // Typed as day, month, year; 02012024 must be stored as 20240102. Day and month differ, so
        // swapping them would be noticed.
        w.setValor(u"txtDataAtual"_s, u"02012024"_s);
        // The apostrophe is expected to be stored as a blank, giving "CONTA D AGUA".
        w.setValor(u"txtDescConta"_s, u"CONTA D'AGUA"_s);
        w.setValor(u"txtTipoConta"_s, u"X"_s);
        // No account 5 exists in the chart: the insert is expected to accept a totalizing account
        // that is not there.
        w.setValor(u"txtContaTotalizadora"_s, u"5"_s);
        w.setValor(u"txtGrupo"_s, u"Patrimonio Liquido"_s);
        w.setValor(u"txtGrau"_s, u"2"_s);
        w.setValor(u"ChkResultado"_s, u"S"_s);
        w.incluir();
        QCOMPARE(m_dlg->messages(), QStringList{u"Tipo inválido, deverá ser A-Analítica ou S-Sintética."_s});
        QCOMPARE(m_dlg->shown.last().icon, MsgIcon::None);
        // The refusal must come before anything is written.
        QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZPlanoContas WHERE CODIGOCONTA = ?"_s, {c28(u"5.1"_s)}));
        // Only the type is corrected. The second attempt uses the same window and the values
        // already entered, so the refusal must have left them and the key in place.
        w.setValor(u"txtTipoConta"_s, u"s"_s);
        w.incluir();
        // Shown as it was stored.
        QCOMPARE(qobject_cast<QComboBox*>(w.controle(u"txtTipoConta"_s))->currentText(), u"S"_s);
        const auto r = gBancoDados().first(u"SELECT * FROM QZPlanoContas WHERE CODIGOEMP = '01' AND CODIGOCONTA = ?"_s,
                                           {c28(u"5.1"_s)});
        QVERIFY(r.has_value());
        QCOMPARE(r->value(u"DESCRICAO"_s).toString(), u"CONTA D AGUA"_s.leftJustified(45));
        QCOMPARE(r->value(u"CONTATOTALIZA"_s).toString(), c28(u"5"_s));
        QCOMPARE(r->value(u"TIPOCONTA"_s).toString(), u"S"_s);
        // The group is 18 characters long and gets two blanks to fill its 20.
        QCOMPARE(r->value(u"GRUPO"_s).toString(), u"Patrimonio Liquido"_s.leftJustified(20));
        QCOMPARE(r->value(u"GRAU"_s).toString(), u"2"_s);
        QCOMPARE(r->value(u"CONTADERESULTADO"_s).toString(), u"S"_s);
        QCOMPARE(r->value(u"DATAATUALIZACAO"_s).toString(), u"20240102"_s);
        executa(u"DELETE FROM QZPlanoContas WHERE CODIGOCONTA = ?"_s, {c28(u"5.1"_s)});
    }
};

VEXQZ_TEST_MAIN(tst_in86_codes)

}  // namespace in_tst_in86_codes
#include "tst_in86_codes.moc"
