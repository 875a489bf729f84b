// EFD-Reinf event files: naming, ids and value forms as tables; per event a small fixture
// whose files are validated against the authority's schema (xmllint) and whose values are
// compared with the fixture; runs that stop on bad data leave no file; a second run
// replaces the first, and one that fails or is killed while writing leaves the first whole;
// the window's checks and a whole run on the demo data. Runs on both
// backends (VEXQZ_BOTH_BACKENDS).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/Session.h"
#include "files/ArquivoSaida.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "reinf/events/ReinfEventWriter.h"
#include "reinf/events/frmMovQZRen.h"
#include "sped/generator/frmMovQZSpc.h"
#include "support/KilledRun.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_reinf_eventos {
using namespace vexqz;
using namespace vexqz::reinf;
using namespace vexqz::test;

namespace {

// Builds one INSERT from column and value pairs. The table and column names are spliced into the
// statement, while the values are bound, so quotes and accents in fixture texts need no escaping.
// For example, insere("T", {{"A", 1}, {"B", 2}}) runs INSERT INTO T (A,B) VALUES (?,?) with the
// values 1 and 2.
void insere(const QString& tabela, std::initializer_list<std::pair<const char*, QVariant>> colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    // The three lists grow together, one entry each per pair, so the nth mark, the nth name and
    // the nth value belong to the same column.
    for (const auto& [nome, valor] : colunas) {
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                          valores);
}

// Fills with blanks up to n characters and, through the last argument, cuts a longer text to n.
// pad("0001", 8) is 0001 and four blanks. Keys that join two fixture tables must go through the
// same width in both.
QString pad(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// Texts of every element of that name, in document order.
QStringList textos(const QByteArray& xml, const QString& elemento) {
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // name() is the local name, so a namespace prefix does not matter. A parse error also ends
        // the loop: what was read before it is still returned, which is why executa checks each
        // file against its schema as well.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == elemento) {
            // Reads up to the matching end tag and joins the texts of nested elements. An element
            // that holds only other elements still adds one entry, so the size of the list counts
            // the blocks of that name.
            out << r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return out;
}

// The names of the children of the first element of that name, in order.
QStringList filhos(const QByteArray& xml, const QString& elemento) {
    QStringList out;
    QXmlStreamReader r(xml);
    // profundidade is the current depth, with the root at 1, and nivel is the depth of the element
    // looked for, -1 until it is found. For <a><b><c/></b><d/></a> and the name a, nivel becomes
    // 1; b and d start at depth 2 and are listed, c starts at depth 3 and is not.
    int nivel = -1, profundidade = 0;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++profundidade;
            if (nivel < 0 && r.name() == elemento) nivel = profundidade;
            else if (nivel > 0 && profundidade == nivel + 1) out << r.name().toString();
        } else if (t == QXmlStreamReader::EndElement) {
            // The end tag at depth nivel closes the element that was found, so later elements of
            // the same name add nothing. Before a match nivel is -1 and cannot equal a depth.
            if (profundidade == nivel) return out;
            --profundidade;
        }
    }
    return out;
}

// A file that cannot be opened reads as an empty array, the same as an empty file. Tests that need
// the file to be there check QFile::exists or the folder listing too.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// QtTest runs the private slots in the order declared, and a slot whose name ends in _data
// supplies the rows of the slot it is named after. initTestCase runs once, while init and cleanup
// run around every row, so each row starts with the base fixture and an output folder cleared by
// init. Tests reach the generator either directly, through executa, or through a window whose
// dialogs are answered by m_dialogos.
class TstReinfEventos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nomesArquivos_data();
    void nomesArquivos();
    void carimbo_data();
    void carimbo();
    void valores_data();
    void valores();

    void r1000();
    void r1070();
    void r2010r2020();
    void r2060();
    void r2099_data();
    void r2099();
    void falhaNaoDeixaArquivo_data();
    void falhaNaoDeixaArquivo();
    void segundaExecucaoSubstitui();
    void execucaoInterrompida_data();
    void execucaoInterrompida();

    void janelaValidacao_data();
    void janelaValidacao();
    void janelaFalhaNaoMostraSucesso();
    void falhaDeixaJanelaUtilizavel_data();
    void falhaDeixaJanelaUtilizavel();
    void janelaDemonstracao();
    void seletorCanceladoMantemFoco_data();
    void seletorCanceladoMantemFoco();
    void focoAposEscolherArquivo_data();
    void focoAposEscolherArquivo();

private:
    void fixtureBase();
    // The values a valid run would get from the window, built without one. Tests take a copy and
    // change only the fields they are about.
    ParametrosReinf parametros() const;
    // Writes the run's files and checks each against its schema; answers them by code.
    QMultiMap<QString, QByteArray> executa(const ParametrosReinf& p, const QString& nome = QStringLiteral("EVENTOS.xml"));
    void confereEsquema(const QString& arquivo, const QString& codigo);

    // Opened again by init for each row, so rows inserted by one test are not meant to reach the
    // next.
    TestDb m_db;
    // One folder for the whole class. init removes its files before each row, and several tests
    // compare its complete listing.
    QTemporaryDir m_saida;
    // Holds the edited copies of the schemas, written once by initTestCase and read by
    // confereEsquema.
    QTemporaryDir m_esquemas;
    // Created and installed in initTestCase and never deleted by this class. Names put in its
    // files list answer the file picker in turn, and lastMessage() gives what a window last told
    // the user.
    ScriptedDialogService* m_dialogos = nullptr;
};

void TstReinfEventos::initTestCase() {
    // The schemas with the signature made optional: the files are unsigned.
    const QString fonte = qEnvironmentVariable("VEXQZ_SOURCE_DIR");
    // With VEXQZ_SOURCE_DIR set the schemas come from the source tree, so the test can run from
    // any folder. Otherwise QFINDTESTDATA looks for them.
    const QString origem = fonte.isEmpty() ? QFINDTESTDATA("xsd") : fonte + QStringLiteral("/tests/reinf/xsd");
    const QStringList xsds = QDir(origem).entryList({QStringLiteral("*.xsd")});
    // A wrong folder gives an empty list and stops here with the path in the message, rather than
    // later as a validation failure in every event test. confereEsquema names six of the seven
    // schemas.
    QVERIFY2(xsds.size() == 7, qPrintable(origem));
    for (const QString& x : xsds) {
        QByteArray texto = le(origem + QLatin1Char('/') + x);
        // An exact match on bytes: a schema that wrote this element in another way, say with other
        // spacing, would be copied unchanged and would go on demanding a signature, so the
        // unsigned files of that event would fail.
        texto.replace("<xs:element ref=\"ds:Signature\"/>", "<xs:element ref=\"ds:Signature\" minOccurs=\"0\"/>");
        QFile f(m_esquemas.filePath(x));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // Checked here because a failure in initTestCase stops the whole class at once with this
    // message. Without it each event test would fail in turn when the process could not start.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty(),
             "xmllint (libxml2-utils) is needed: scripts/setup-packages.sh installs it");
    m_dialogos = new ScriptedDialogService;
    // Must be in place before a window is used, since the pickers and messages then go to the
    // scripted service instead of opening a real dialog that would wait for a user.
    DialogService::install(m_dialogos);
}

void TstReinfEventos::init() {
    // The second argument is false here, and the rows come from fixtureBase. janelaDemonstracao
    // opens the database again with true to work on the demo data.
    VEXQZ_OPEN_TEST_DB(m_db, false);
    // The session is global state read by the code under test. Company 01 is the one every fixture
    // row belongs to, and the dialect is taken from the settings of the database just opened, so
    // it has to follow the opening.
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = m_db.settings().dialect;
    gSessao().gMatricula = QStringLiteral("TESTE");
    fixtureBase();
    for (const QString& f : QDir(m_saida.path()).entryList(QDir::Files)) QFile::remove(m_saida.filePath(f));
}

void TstReinfEventos::cleanup() {
    m_dialogos->clear();
    // A name left unused in the queue would answer the next test's picker, and a test that expects
    // a cancelled picker would get a file instead.
    m_dialogos->files.clear();
}

// A company with its CNPJ, a unit, a signatory, the accountant's phone and two partners.
void TstReinfEventos::fixtureBase() {
    // The company's CNPJ has fourteen digits. The events carry only its first eight, 12345678, as
    // nrInsc, and the event ids start from the same eight.
    insere(QStringLiteral("EMPRESA"), {{"Codigo", "01"}, {"Nome", "EMPRESA TESTE LTDA"}, {"NomeAbrev", "TESTE"},
                                       {"ESTADO", "SP"}, {"CGC", "12345678000195"}});
    insere(QStringLiteral("UNIDADE"),
           {{"CODIGOEMP", "01"}, {"CODIGO", pad("0001", 8)}, {"Nome", "MATRIZ"}, {"CGC", "12345678000195"}});
    // Sequence 02 goes in before sequence 01 on purpose: r2099 expects the signatory of 01, so a
    // query that merely took the first row stored could not pass by luck.
    insere(QStringLiteral("TITULAR"), {{"CodigoEmp", "01"}, {"SEQUENCIATITULAR", "02"}, {"NomeTITULAR", "SEGUNDO"},
                                       {"CPFTITULAR", "98765432100"}, {"SIGNATARIO", "S"}});
    // Name and e-mail are stored with trailing blanks. r2099 expects MARIA JOSÉ without them,
    // which shows that the writer trims.
    insere(QStringLiteral("TITULAR"), {{"CodigoEmp", "01"}, {"SEQUENCIATITULAR", "01"},
                                       {"NomeTITULAR", pad("MARIA JOSÉ", 50)}, {"CPFTITULAR", "12345678909"},
                                       {"EMAIL", pad("maria@teste.com.br", 60)}, {"SIGNATARIO", "S"}});
    // The blank inside the number must disappear on the way out: r2099 expects 1133224455.
    insere(QStringLiteral("PARAMCONTABIL"), {{"CODIGOEMP", "01"}, {"TELContaDOR", "11 33224455"}});
    // The contact, found by the windows under type O and code 1. The quote, the ampersand and the
    // angle brackets in the name test both the bound SQL values and the XML escaping, and the
    // empty fax is a field to be left out.
    insere(QStringLiteral("SUPAEMPR"),
           {{"AEMPR_TIPO", "O"}, {"AEMPR_CODIGO", "00001"}, {"AEMPR_RAZAO_SOCIAL", "JOSÉ D'ÁVILA & FILHOS <ME>"},
            {"AEMPR_CPF", "74431148507"}, {"AEMPR_FONE_CONT1", "1132145566"}, {"AEMPR_FAX_CONT1", ""},
            {"AEMPR_OBSERVACOES", "jose@teste.com.br"}});
    // The software house, code 2. Its CGC is stored with fifteen digits, 007123456000198, and has
    // to come out as the fourteen of a CNPJ, 07123456000198.
    insere(QStringLiteral("SUPAEMPR"),
           {{"AEMPR_TIPO", "O"}, {"AEMPR_CODIGO", "00002"}, {"AEMPR_RAZAO_SOCIAL", "SOFTWARE TESTE LTDA"},
            {"AEMPR_CGC", "007123456000198"}, {"AEMPR_NOME_CONT1", "MARCOS"}, {"AEMPR_FONE_CONT1", ""},
            {"AEMPR_OBSERVACOES", ""}});
}

ParametrosReinf TstReinfEventos::parametros() const {
    ParametrosReinf p;
    p.empresa = QStringLiteral("01");
    // A single whole month, November 2026. The fixture rows of the event tests are dated around
    // it, and one document of r2010r2020 falls on the day after its end.
    p.inicial = QDate(2026, 11, 1);
    p.final = QDate(2026, 11, 30);
    p.ambiente = QStringLiteral("2");
    p.classTrib = QStringLiteral("99");
    // These match the SUPAEMPR rows of fixtureBase as the window is expected to read them. The
    // empty strings are optional fields that must produce no element: the fourth one of the
    // contact, and the last two of the software house.
    p.contato = {QStringLiteral("JOSÉ D'ÁVILA & FILHOS <ME>"), QStringLiteral("74431148507"),
                 QStringLiteral("1132145566"), QString(), QStringLiteral("jose@teste.com.br")};
    p.softHouse = {QStringLiteral("07123456000198"), QStringLiteral("SOFTWARE TESTE LTDA"), QStringLiteral("MARCOS"),
                   QString(), QString()};
    return p;
}

// Runs xmllint on one file and fails the test unless it exits with 0. QVERIFY returns only from
// this function, so after a failure the caller goes on with the next file, though the test is
// already marked as failed.
void TstReinfEventos::confereEsquema(const QString& arquivo, const QString& codigo) {
    // Event code to schema name, completed below with the version suffix. A code missing here
    // gives the empty string, hence a schema path that does not exist, and the check fails rather
    // than being skipped.
    static const QHash<QString, QString> esquemas{
        {QStringLiteral("1000"), QStringLiteral("evtInfoContribuinte")},
        {QStringLiteral("1070"), QStringLiteral("evtTabProcesso")},
        {QStringLiteral("2010"), QStringLiteral("evtTomadorServicos")},
        {QStringLiteral("2020"), QStringLiteral("evtPrestadorServicos")},
        {QStringLiteral("2060"), QStringLiteral("evtInfoCPRB")},
        {QStringLiteral("2099"), QStringLiteral("evtFechamento")}};
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             m_esquemas.filePath(esquemas.value(codigo) + QStringLiteral("-v1_04_00.xsd")), arquivo});
    // False both when the program could not be started and when it takes more than 30 seconds, so
    // the exit code below is read only from a finished process.
    QVERIFY(p.waitForFinished(30000));
    // On failure the message joins the errors of xmllint and the whole file, since the file itself
    // is removed when the next row starts.
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(le(arquivo))));
}

QMultiMap<QString, QByteArray> TstReinfEventos::executa(const ParametrosReinf& p, const QString& nome) {
    // A fixed stamp instead of the server's time makes the event ids predictable: r1000 compares
    // one in full.
    GeradorEventosReinf g(p, QStringLiteral("20261201103000"));
    // Two steps: monta builds the events from the database in memory and gravaEventosReinf writes
    // them. Errors of either pass through to the caller, which falhaNaoDeixaArquivo relies on.
    const QStringList arquivos = gravaEventosReinf(m_saida.filePath(nome), g.monta());
    QMultiMap<QString, QByteArray> out;
    // The code is read back from the file name: EVENTOS1070-003.xml gives 1070. The optional -003
    // and the dot are part of the pattern so that the code counts only where the naming rule puts
    // it.
    static const QRegularExpression codigo(QStringLiteral("(1000|1070|2010|2020|2060|2099)(-\\d{3})?\\."));
    for (const QString& a : arquivos) {
        const QString c = codigo.match(QFileInfo(a).fileName()).captured(1);
        confereEsquema(a, c);
        // Several files of one code stay under the same key. value(code) then answers the last one
        // written, so tests that expect more than one use values(code).
        out.insert(c, le(a));
    }
    return out;
}

// ---- Tables ----------------------------------------------------------------------------

void TstReinfEventos::nomesArquivos_data() {
    // indice counts from 0 within the events of one code and total is how many there are. A total
    // of 1 gives no number; otherwise the name gets indice + 1 in three digits, so 1 of 3 becomes
    // -002.
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("one of a kind") << "/srv/REINF/EVENTOS.XML" << "1000" << 0 << 1 << "/srv/REINF/EVENTOS1000.XML";
    // Only dots after the last separator may split the name. Splitting the whole path at its first
    // dot would put the code inside DADOS.2024. The next row asks the same of backslashes.
    QTest::newRow("folder with a dot") << "/srv/DADOS.2024/REINF.XML" << "2099" << 0 << 1
                                       << "/srv/DADOS.2024/REINF2099.XML";
    QTest::newRow("windows folder with a dot") << "C:\\DADOS.2024\\REINF.XML" << "1000" << 0 << 1
                                               << "C:\\DADOS.2024\\REINF1000.XML";
    QTest::newRow("several of a kind") << "/srv/ev.xml" << "2010" << 1 << 3 << "/srv/ev2010-002.xml";
    // The code goes before the first dot of the file name, not the last, so everything from .nov
    // on counts as the extension.
    QTest::newRow("name with two dots") << "/srv/ev.nov.xml" << "2020" << 0 << 1 << "/srv/ev2020.nov.xml";
    // A name without an extension gets .xml, and with two events of the kind the first one is
    // numbered 001.
    QTest::newRow("no extension") << "/srv/eventos" << "1070" << 0 << 2 << "/srv/eventos1070-001.xml";
}

void TstReinfEventos::nomesArquivos() {
    QFETCH(QString, saida);
    QFETCH(QString, codigo);
    QFETCH(int, indice);
    QFETCH(int, total);
    QFETCH(QString, arquivo);
    QCOMPARE(nomeArquivoEvento(divideNomeSaida(saida), codigo, indice, total), arquivo);
}

void TstReinfEventos::carimbo_data() {
    QTest::addColumn<QDateTime>("ultimo");
    QTest::addColumn<QDateTime>("servidor");
    QTest::addColumn<QString>("carimbo");
    // The last stamp in three of the rows is 10:30:05. A server time in a later second is used as
    // it is, with milliseconds dropped. One that is in the same second (05.700) or earlier
    // (10:29:05) gives the last stamp plus one second, 10:30:06, so stamps always grow.
    const QDateTime t(QDate(2026, 12, 1), QTime(10, 30, 5));
    QTest::newRow("first run") << QDateTime() << t.addMSecs(400) << "20261201103005";
    QTest::newRow("later second") << t << t.addSecs(2) << "20261201103007";
    QTest::newRow("same second") << t << t.addMSecs(700) << "20261201103006";
    QTest::newRow("clock set back") << t << t.addSecs(-60) << "20261201103006";
}

void TstReinfEventos::carimbo() {
    QFETCH(QDateTime, ultimo);
    QFETCH(QDateTime, servidor);
    QFETCH(QString, carimbo);
    QCOMPARE(carimboExecucao(servidor, ultimo), carimbo);
    // carimboExecucao also updates ultimo, passed by reference, to the stamp it gave. The next run
    // compares against that value, so two runs within one second still get different ids.
    QCOMPARE(ultimo.toString(QStringLiteral("yyyyMMddHHmmss")), carimbo);
    const QString id = idEvento(QStringLiteral("12345678"), carimbo, 7);
    // The parts are ID, 1 for the kind of registration, the eight digits filled with zeros to
    // fourteen, the stamp of fourteen and the sequence in five: 2 + 1 + 14 + 14 + 5 = 36
    // characters.
    QCOMPARE(id, QStringLiteral("ID112345678000000") + carimbo + QStringLiteral("00007"));
    QCOMPARE(id.size(), 36);
}

void TstReinfEventos::valores_data() {
    // Amounts come out with a decimal comma, two places and no thousands separator. An empty texto
    // stands for a refused value: a negative one, or one with more than fourteen digits before the
    // comma.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("one decimal") << "1234.5" << "1234,50";
    QTest::newRow("zero") << "0" << "0,00";
    QTest::newRow("rounded half up") << "0.005" << "0,01";
    QTest::newRow("largest") << "99999999999999.99" << "99999999999999,99";
    QTest::newRow("too large") << "100000000000000" << "";
    QTest::newRow("negative") << "-10" << "";
}

void TstReinfEventos::valores() {
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    // The parsed amount is dereferenced unchecked, so each valor in the table has to be one that
    // Valor::parse accepts. value_or turns a refusal of valorReinf into the empty text of the
    // table.
    QCOMPARE(valorReinf(*Valor::parse(valor)).value_or(QString()), texto);
}

// ---- Events ----------------------------------------------------------------------------

void TstReinfEventos::r1000() {
    ParametrosReinf p = parametros();
    // The period now runs from October to November, so iniValid and fimValid must differ and a
    // swap would show. The window refuses a period of two months, but the generator, called
    // directly, takes it.
    p.inicial = QDate(2026, 10, 1);
    p.indSitPJ = 4;
    const auto arquivos = executa(p);
    // No register of the period has rows: the taxpayer and the closing only.
    QCOMPARE(arquivos.uniqueKeys(), (QStringList{QStringLiteral("1000"), QStringLiteral("2099")}));
    const QByteArray x = arquivos.value(QStringLiteral("1000"));
    QVERIFY(x.contains("xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v1_04_00\""));
    // The taxpayer is the first event of the run, hence sequence 00001 after the fixed stamp of
    // executa.
    QVERIFY(x.contains("id=\"ID112345678000000" "20261201103000" "00001\""));
    QCOMPARE(textos(x, QStringLiteral("nrInsc")), QStringList{QStringLiteral("12345678")});
    QCOMPARE(textos(x, QStringLiteral("tpAmb")), QStringList{QStringLiteral("2")});
    QCOMPARE(textos(x, QStringLiteral("iniValid")), QStringList{QStringLiteral("2026-10")});
    QCOMPARE(textos(x, QStringLiteral("fimValid")), QStringList{QStringLiteral("2026-11")});
    QCOMPARE(textos(x, QStringLiteral("indSitPJ")), QStringList{QStringLiteral("4")});
    // Texts go as they are, escaped by the writer.
    QCOMPARE(textos(x, QStringLiteral("nmCtt")), QStringList{QStringLiteral("JOSÉ D'ÁVILA & FILHOS <ME>")});
    // textos gives the name back unescaped, so the raw bytes are checked too. This proves that the
    // text was escaped exactly once.
    QVERIFY(x.contains("&amp; FILHOS &lt;ME&gt;"));
    // Empty optional fields and the empty EFR block are left out.
    QCOMPARE(filhos(x, QStringLiteral("contato")),
             (QStringList{QStringLiteral("nmCtt"), QStringLiteral("cpfCtt"), QStringLiteral("foneFixo"),
                          QStringLiteral("email")}));
    QCOMPARE(filhos(x, QStringLiteral("softHouse")),
             (QStringList{QStringLiteral("cnpjSoftHouse"), QStringLiteral("nmRazao"), QStringLiteral("nmCont")}));
    QVERIFY(textos(x, QStringLiteral("infoEFR")).isEmpty());
    QCOMPARE(textos(x, QStringLiteral("cnpjSoftHouse")), QStringList{QStringLiteral("07123456000198")});
}

void TstReinfEventos::r1070() {
    // The status picks the event: 1 gives inclusao, 3 alteracao, 4 exclusao, while 2 and 5 give
    // none. Type 1 is administrative and type 2 judicial. Without fim the end date is null, and
    // then no fimValid may appear.
    auto processo = [](const char* unidade, const char* tipo, const char* numero, const char* status,
                       const QVariant& fim = QVariant()) {
        insere(QStringLiteral("QZSRfContPr"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(QLatin1String(unidade), 8)}, {"TipoProcesso", tipo},
                {"NumeroProc", pad(QLatin1String(numero), 21)}, {"DtIniVal", "2025-01-01"}, {"DtFimVal", fim},
                {"Autoria", "1"}, {"UfVara", "SP"}, {"MunVara", "3550308"}, {"idVara", "0012"}, {"StatusEv", status}});
    };
    // Hangs on a process through company, unit, type and number, so type and number must repeat
    // those of a processo call. The unit is fixed at 0001 and has its own status, by which
    // suspensions already sent are skipped.
    auto suspensao = [](const char* tipo, const char* numero, const char* codigo, const char* status) {
        insere(QStringLiteral("QZSRfContPrSu"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(QStringLiteral("0001"), 8)}, {"TipoProcesso", tipo},
                {"NumeroProc", pad(QLatin1String(numero), 21)}, {"CodSusp", pad(QLatin1String(codigo), 14)},
                {"IndSusp", "01"}, {"DtDecisao", "2025-01-15"}, {"IndDeposito", "N"}, {"StatusEv", status}});
    };
    // Stored first, yet its event comes second: inclusions precede changes and exclusions in the
    // run. The order of the calls therefore differs from the order of the events.
    processo("0001", "1", "111", "3");
    suspensao("1", "111", "", "1");  // a blank code is left out
    processo("0001", "2", "222", "1", QStringLiteral("2026-06-30"));
    suspensao("2", "222", "1", "1");
    suspensao("2", "222", "2", "1");
    suspensao("2", "222", "3", "2");  // already sent: not read
    // An exclusion has no suspension rows at all: it only identifies the process. An inclusion
    // without them stops the run, as falhaNaoDeixaArquivo shows.
    processo("0001", "2", "333", "4");
    processo("0001", "1", "444", "2");  // sent: no event
    processo("0001", "1", "555", "5");  // closed: no event
    const auto arquivos = executa(parametros());
    const QList<QByteArray> ev = arquivos.values(QStringLiteral("1070"));
    // Five processes give three events: 222 is included, 111 changed and 333 excluded, while 444
    // and 555 have nothing to send.
    QCOMPARE(ev.size(), 3);
    QVERIFY(QFile::exists(m_saida.filePath(QStringLiteral("EVENTOS1070-003.xml"))));
    // QMultiMap gives the last inserted first.
    const QByteArray inclusao = ev.at(2), alteracao = ev.at(1), exclusao = ev.at(0);
    QCOMPARE(filhos(inclusao, QStringLiteral("infoProcesso")), QStringList{QStringLiteral("inclusao")});
    QCOMPARE(textos(inclusao, QStringLiteral("nrProc")), QStringList{QStringLiteral("222")});
    QCOMPARE(textos(inclusao, QStringLiteral("fimValid")), QStringList{QStringLiteral("2026-06")});
    // Suspension 3 of this process has status 2, so just the first two codes are expected.
    QCOMPARE(textos(inclusao, QStringLiteral("codSusp")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(textos(inclusao, QStringLiteral("infoSusp")).size(), 2);
    QCOMPARE(textos(inclusao, QStringLiteral("codMunic")), QStringList{QStringLiteral("3550308")});
    QCOMPARE(filhos(alteracao, QStringLiteral("infoProcesso")), QStringList{QStringLiteral("alteracao")});
    // The code of this suspension is stored as fourteen blanks. No codSusp element may come out,
    // neither empty nor holding blanks.
    QCOMPARE(filhos(alteracao, QStringLiteral("infoSusp")),
             (QStringList{QStringLiteral("indSusp"), QStringLiteral("dtDecisao"), QStringLiteral("indDeposito")}));
    QVERIFY(textos(alteracao, QStringLiteral("dadosProcJud")).isEmpty());  // administrative
    QVERIFY(textos(alteracao, QStringLiteral("fimValid")).isEmpty());
    QCOMPARE(filhos(exclusao, QStringLiteral("ideProcesso")),
             (QStringList{QStringLiteral("tpProc"), QStringLiteral("nrProc"), QStringLiteral("iniValid")}));
    // Ids number the events of the run: R-1000 is 00001.
    QStringList ids;
    // Takes what follows the first id=", keeps the 36 characters of the id and then its last five,
    // the sequence. The list is sorted because the events come out of the map in reverse.
    for (const QByteArray& x : ev) ids << QString::fromLatin1(x).section(QStringLiteral("id=\""), 1).left(36).right(5);
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QStringList{QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00004")}));
}

void TstReinfEventos::r2010r2020() {
    // Stores a document and its single line under the same key columns. The line's base equals the
    // document's total, and retention (11.00), subcontracted retention (1.00) and additional
    // (2.50) are the same on each line, so expected totals follow from the number of documents.
    auto documento = [](const char* tipo, const char* prestador, const char* numero, const char* tInsc,
                        const char* insc, const char* obra, const char* data, const char* valor, const char* obs) {
        insere(QStringLiteral("QZSRfNFSrM"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(QStringLiteral("0001"), 8)}, {"TIPONOTA", tipo},
                {"CnpjPrestador", prestador}, {"NUMERO", pad(QLatin1String(numero), 15)}, {"SERIE", pad("1", 5)},
                {"TInscEstabTom", tInsc}, {"InscEstabTom", pad(QLatin1String(insc), 14)}, {"IndObra", obra},
                {"IndCPRB", "0"}, {"DATAEMISSAO", data}, {"VALORTOTALSERV", valor}, {"Observacao", pad(QLatin1String(obs), 250)}});
        insere(QStringLiteral("QZSRfNFSrIt"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(QStringLiteral("0001"), 8)}, {"TIPONOTA", tipo},
                {"CnpjPrestador", prestador}, {"NUMERO", pad(QLatin1String(numero), 15)}, {"SERIE", pad("1", 5)},
                {"Servico", "100000001"}, {"ValorBaseRet", valor}, {"ValorRetencao", "11.00"}, {"ValorRetSub", "1.00"},
                {"ValorNRetPrinc", "0"}, {"ValorServ15", "0"}, {"ValorServ20", "0"}, {"ValorServ25", "0"},
                {"ValorAdicional", "2.50"}, {"ValorNRetAdic", "0"}});
    };
    const char* gama = "33145098000124";
    const char* delta = "90218765000195";
    // A works (CNO) with two documents of GAMA and one of DELTA; GAMA also for the unit itself.
    documento("E", gama, "10", "4", "512345678901", "1", "20261105", "1000.00", "Nota de teste");
    documento("E", gama, "11", "4", "512345678901", "1", "20261120", "234.50", "");
    documento("E", delta, "7", "4", "512345678901", "1", "20261110", "300.00", "");
    // The same provider, but working for the unit's own CNPJ with kind 1. The grouping is by
    // establishment and provider together, so this must not be added to the works.
    documento("E", gama, "12", "1", "12345678000195", "0", "20261112", "500.00", "");
    documento("E", gama, "13", "1", "12345678000195", "0", "20261201", "999.00", "");  // after the period
    // A service provided: the company's own CNPJ stands as provider and the customer's as the
    // establishment served. It feeds R-2020, where the two come out as nrInscEstabPrest and
    // nrInscTomador.
    documento("S", "12345678000195", "90", "1", "11222333000181", "0", "20261120", "800.00", "");
    // A process on the retention of GAMA at the works, for the whole month. Its key has no
    // document number, so it belongs to the event, and neither DELTA nor the unit's own event may
    // carry it.
    insere(QStringLiteral("QZSRfNFSrPr"),
           {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(QStringLiteral("0001"), 8)}, {"TIPONOTA", "E"},
            {"CnpjPrestador", gama}, {"TInscEstabTom", "4"}, {"InscEstabTom", pad("512345678901", 14)},
            {"MesApuracao", "202611"}, {"TipoProcesso", "2"}, {"NumeroProc", pad("50012345620254036100", 21)},
            {"CodSusp", pad("1", 14)}, {"ValorRetPrinc", "5.00"}});
    const auto arquivos = executa(parametros());
    const QList<QByteArray> tomados = arquivos.values(QStringLiteral("2010"));
    // One event for each pair of establishment and provider: unit with GAMA, works with GAMA,
    // works with DELTA. Five documents of type E are stored, and the one of December is out of the
    // period.
    QCOMPARE(tomados.size(), 3);
    // Order of the run: the unit (kind 1) before the works (kind 4); GAMA before DELTA.
    const QByteArray unidade = tomados.at(2), obraGama = tomados.at(1), obraDelta = tomados.at(0);
    QCOMPARE(textos(obraGama, QStringLiteral("nrInscEstab")), QStringList{QStringLiteral("512345678901")});
    QCOMPARE(textos(obraGama, QStringLiteral("numDocto")), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    QCOMPARE(textos(obraGama, QStringLiteral("vlrBruto")),
             (QStringList{QStringLiteral("1000,00"), QStringLiteral("234,50")}));
    // The two documents in the period add up: 1000.00 + 234.50.
    QCOMPARE(textos(obraGama, QStringLiteral("vlrTotalBruto")), QStringList{QStringLiteral("1234,50")});
    // Retention and subcontracted retention of both documents: 2 x (11.00 + 1.00). The 5.00 of the
    // process is reported apart and does not lower this total.
    QCOMPARE(textos(obraGama, QStringLiteral("vlrTotalRetPrinc")), QStringList{QStringLiteral("24,00")});
    QCOMPARE(textos(obraGama, QStringLiteral("vlrTotalRetAdic")), QStringList{QStringLiteral("5,00")});
    // One entry for two documents: the blank observation of document 11 gives no element.
    QCOMPARE(textos(obraGama, QStringLiteral("obs")), QStringList{QStringLiteral("Nota de teste")});
    QCOMPARE(textos(obraGama, QStringLiteral("nrProcRetPrinc")), QStringList{QStringLiteral("50012345620254036100")});
    QCOMPARE(textos(obraGama, QStringLiteral("codSuspPrinc")), QStringList{QStringLiteral("1")});
    QCOMPARE(textos(obraDelta, QStringLiteral("cnpjPrestador")), QStringList{QString::fromLatin1(delta)});
    QCOMPARE(textos(obraDelta, QStringLiteral("vlrTotalBruto")), QStringList{QStringLiteral("300,00")});
    QVERIFY(textos(obraDelta, QStringLiteral("infoProcRetPr")).isEmpty());
    QCOMPARE(textos(unidade, QStringLiteral("indObra")), QStringList{QStringLiteral("0")});
    QCOMPARE(textos(unidade, QStringLiteral("vlrTotalBruto")), QStringList{QStringLiteral("500,00")});  // not the December one
    const QByteArray prestados = arquivos.value(QStringLiteral("2020"));
    QCOMPARE(textos(prestados, QStringLiteral("nrInscEstabPrest")), QStringList{QStringLiteral("12345678000195")});
    QCOMPARE(textos(prestados, QStringLiteral("nrInscTomador")), QStringList{QStringLiteral("11222333000181")});
    QCOMPARE(textos(prestados, QStringLiteral("vlrTotalBaseRet")), QStringList{QStringLiteral("800,00")});
    QVERIFY(textos(prestados, QStringLiteral("indCPRB")).isEmpty());
    QVERIFY(QFile::exists(m_saida.filePath(QStringLiteral("EVENTOS2020.xml"))));
    QVERIFY(QFile::exists(m_saida.filePath(QStringLiteral("EVENTOS2010-003.xml"))));
}

void TstReinfEventos::r2060() {
    // The month's own record, from which the gross total of the event comes. It need not match the
    // sum of the detail rows, which here is 1700.50.
    insere(QStringLiteral("QZSRfRegACPrev"),
           {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"MesApuracao", "202611"},
            {"ValorRecTot", "100000.00"}, {"ValorRecAtv", "2500.00"}, {"ValorRecAtvOut", "0"}});
    // One activity over a stretch of days. The contribution is 10.00 in every row, so the total of
    // an activity also tells how many rows went into it.
    auto detalhe = [](const char* inicio, const char* fim, const char* atividade, const char* receita) {
        insere(QStringLiteral("QZSRfDetCPrev"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"DataInicial", inicio}, {"DataFinal", fim},
                {"CodAtividade", atividade}, {"ValorRecAtv", receita}, {"ValorRecExc", "0"}, {"ValorRecAdc", "0"},
                {"BaseCalcRec", receita}, {"ValorContPrev", "10.00"}});
    };
    // The same activity in two halves of the month. The event must merge them into one block:
    // 1000.00 + 500.50 = 1500,50 of revenue and 2 x 10.00 = 20,00 of contribution.
    detalhe("20261101", "20261115", "12345678", "1000.00");
    detalhe("20261116", "20261130", "12345678", "500.50");
    detalhe("20261101", "20261130", "87654321", "200.00");
    // The adjustment is keyed to the first half of the month and the process below to the second.
    // Both must still come out once the two halves are merged, so details may not be looked up by
    // the dates of one half alone.
    insere(QStringLiteral("QZSRfDetCPrevA"),
           {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"DataInicial", "20261101"},
            {"DataFinal", "20261115"}, {"CodAtividade", "12345678"}, {"TpAjuste", "1"}, {"CodAjuste", "11"},
            {"ValorAjuste", "12.34"}, {"Descricao", pad("Ajuste & teste", 20)}, {"DataRefAj", "202610"}});
    insere(QStringLiteral("QZSRfDetCPrevP"),
           {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"DataInicial", "20261116"},
            {"DataFinal", "20261130"}, {"CodAtividade", "12345678"}, {"TipoProcesso", "2"},
            {"NumeroProc", pad("50012345620254036100", 21)}, {"CodSusp", pad("", 14)}, {"ValorCPRBSusp", "3.00"}});
    ParametrosReinf p = parametros();
    p.retificadora = true;
    // Padded to 41 characters as a fixed-width field would be. The comparison below expects the
    // receipt without the blanks.
    p.recibo = QStringLiteral("1234567-26-1234-5678-9").leftJustified(41);
    const auto arquivos = executa(p);
    const QByteArray x = arquivos.value(QStringLiteral("2060"));
    // The receipt belongs directly after indRetif and before the period, and it is there only
    // because this run rectifies.
    QCOMPARE(filhos(x, QStringLiteral("ideEvento")).mid(0, 3),
             (QStringList{QStringLiteral("indRetif"), QStringLiteral("nrRecibo"), QStringLiteral("perApur")}));
    QCOMPARE(textos(x, QStringLiteral("nrRecibo")), QStringList{QStringLiteral("1234567-26-1234-5678-9")});
    QCOMPARE(textos(x, QStringLiteral("vlrRecBrutaTotal")), QStringList{QStringLiteral("100000,00")});
    QCOMPARE(textos(x, QStringLiteral("codAtivEcon")), (QStringList{QStringLiteral("12345678"), QStringLiteral("87654321")}));
    QCOMPARE(textos(x, QStringLiteral("vlrRecBrutaAtiv")), (QStringList{QStringLiteral("1500,50"), QStringLiteral("200,00")}));
    QCOMPARE(textos(x, QStringLiteral("vlrCPRBapur")), (QStringList{QStringLiteral("20,00"), QStringLiteral("10,00")}));
    QCOMPARE(textos(x, QStringLiteral("descAjuste")), QStringList{QStringLiteral("Ajuste & teste")});
    QCOMPARE(textos(x, QStringLiteral("dtAjuste")), QStringList{QStringLiteral("2026-10")});
    // The process was stored with a blank suspension code, so codSusp must be absent here.
    QCOMPARE(filhos(x, QStringLiteral("infoProc")),
             (QStringList{QStringLiteral("tpProc"), QStringLiteral("nrProc"), QStringLiteral("vlrCPRBSusp")}));
    // R-2099 carries no rectification.
    QVERIFY(textos(arquivos.value(QStringLiteral("2099")), QStringLiteral("indRetif")).isEmpty());
}

void TstReinfEventos::r2099_data() {
    QTest::addColumn<bool>("marcados");
    QTest::newRow("all ticked") << true;
    QTest::newRow("none ticked") << false;
}

void TstReinfEventos::r2099() {
    QFETCH(bool, marcados);
    ParametrosReinf p = parametros();
    // Sets the five flags alike, so a single expected letter, S or N, serves for the elements
    // checked below.
    p.servicosTomados = p.servicosPrestados = p.cprb = p.pagamentos = p.semMovimento = marcados;
    const QByteArray x = executa(p).value(QStringLiteral("2099"));
    QCOMPARE(filhos(x, QStringLiteral("evtFechaEvPer")),
             (QStringList{QStringLiteral("ideEvento"), QStringLiteral("ideContri"), QStringLiteral("ideRespInf"),
                          QStringLiteral("infoFech")}));
    // The lowest sequence signs; the accountant's phone keeps its digits.
    QCOMPARE(textos(x, QStringLiteral("nmResp")), QStringList{QStringLiteral("MARIA JOSÉ")});
    QCOMPARE(textos(x, QStringLiteral("telefone")), QStringList{QStringLiteral("1133224455")});
    const QString s = marcados ? QStringLiteral("S") : QStringLiteral("N");
    QCOMPARE(textos(x, QStringLiteral("evtServTm")), QStringList{s});
    // Stays N in both rows: none of the flags set above governs it.
    QCOMPARE(textos(x, QStringLiteral("evtComProd")), QStringList{QStringLiteral("N")});
    QCOMPARE(textos(x, QStringLiteral("evtPgtos")), QStringList{s});
    // The month appears only with the flag for no movement. Otherwise the element has to be
    // absent, not empty.
    QCOMPARE(textos(x, QStringLiteral("compSemMovto")),
             marcados ? QStringList{QStringLiteral("2026-11")} : QStringList());
}

void TstReinfEventos::falhaNaoDeixaArquivo_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem");
    // A document header with the amount left open and no line rows. Both of the first two rows use
    // it, so the negative one lacks its lines as well: the message expected there shows that the
    // amount is checked before the lines.
    const QString doc = QStringLiteral(
        "INSERT INTO QZSRfNFSrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, TInscEstabTom, "
        "InscEstabTom, IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV) VALUES ('01', '0001    ', 'E', "
        "'33145098000124', '77             ', '1    ', '1', '12345678000195', '0', '0', '20261110', %1)");
    QTest::newRow("negative amount") << doc.arg(QStringLiteral("-10")) << "documento 77/1 do prestador 33145098000124: "
                                                                        "Valor total dos serviços (VALORTOTALSERV) negativo";
    // The same insert with a valid amount, so that the missing lines become the reason to stop.
    // The message names the document by its trimmed number and series, 77/1.
    QTest::newRow("document without lines") << doc.arg(QStringLiteral("10"))
                                            << "documento 77/1 do prestador 33145098000124: Itens do documento";
    QTest::newRow("company without CNPJ") << "UPDATE EMPRESA SET CGC = NULL"
                                          << "R-1000, empresa 01: CNPJ da empresa (CGC)";
    // Status 1 asks for an inclusion, which needs at least one suspension to send.
    QTest::newRow("process without suspension")
        << "INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, Autoria, StatusEv) "
           "VALUES ('01', '0001    ', '1', '999                  ', '2025-01-01', '1', '1')"
        << "R-1070, processo 999 da unidade 0001: Suspensões a enviar";
}

void TstReinfEventos::falhaNaoDeixaArquivo() {
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    gBancoDados().execute(sql);
    // An earlier run's file of another base name stays; nothing of this run comes out.
    QFile outro(m_saida.filePath(QStringLiteral("OUTRO1000.xml")));
    // Opening for writing creates the file, empty. Its name has another base than EVENTOS, so the
    // run may not count it among its own.
    QVERIFY(outro.open(QIODevice::WriteOnly));
    outro.close();
    try {
        // The exception leaves executa before it returns, so reaching the next line means that the
        // bad data went through. An exception of another type is not caught and fails the test
        // too.
        executa(parametros());
        QFAIL("the run should have stopped");
    } catch (const ErroEventoReinf& e) {
        QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
    // Compares the whole listing: neither an event built before the failure, such as R-1000 in the
    // document rows, nor the removal of the other file would pass.
    QCOMPARE(QDir(m_saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("OUTRO1000.xml")});
}

void TstReinfEventos::segundaExecucaoSubstitui() {
    // Status 4 needs no suspensions, which keeps the fixture to one row for each process. Two
    // events give the names EVENTOS1070-001 and -002.
    for (const char* numero : {"1", "2"})
        insere(QStringLiteral("QZSRfContPr"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TipoProcesso", "1"},
                {"NumeroProc", pad(QLatin1String(numero), 21)}, {"DtIniVal", "2025-01-01"}, {"StatusEv", "4"}});
    executa(parametros());
    QVERIFY(QFile::exists(m_saida.filePath(QStringLiteral("EVENTOS1070-002.xml"))));
    gBancoDados().execute(QStringLiteral("UPDATE QZSRfContPr SET StatusEv = '2' WHERE NumeroProc = ?"),
                          {pad(QStringLiteral("2"), 21)});
    executa(parametros());
    // With process 2 marked as sent a single R-1070 remains, and its name has no number. The new
    // name does not overwrite the old ones, so both numbered files have to be removed by the
    // second run.
    QCOMPARE(QDir(m_saida.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("EVENTOS1000.xml"), QStringLiteral("EVENTOS1070.xml"),
                          QStringLiteral("EVENTOS2099.xml")}));
}

void TstReinfEventos::execucaoInterrompida_data() {
    QTest::addColumn<bool>("morta");
    QTest::newRow("failure after two files") << false;
    QTest::newRow("killed after two files") << true;
}

void TstReinfEventos::execucaoInterrompida() {
    QFETCH(bool, morta);
    for (const char* numero : {"1", "2"})
        insere(QStringLiteral("QZSRfContPr"),
               {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TipoProcesso", "1"},
                {"NumeroProc", pad(QLatin1String(numero), 21)}, {"DtIniVal", "2025-01-01"}, {"StatusEv", "4"}});
    executa(parametros());
    const QDir pasta(m_saida.path());
    // Hidden files are listed too, so the count of four also proves that a good run leaves no
    // working files behind.
    const QStringList anteriores = pasta.entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(anteriores.size(), 4);  // R-1000, two R-1070 and R-2099
    QList<QByteArray> conteudos;
    for (const QString& f : anteriores) conteudos << le(pasta.filePath(f));

    // The next run has one R-1070 in place of two, and a stamp of its own.
    gBancoDados().execute(QStringLiteral("UPDATE QZSRfContPr SET StatusEv = '2' WHERE NumeroProc = ?"),
                          {pad(QStringLiteral("2"), 21)});
    // The later stamp changes the id inside each event. Even files that keep their name would then
    // differ from the first run, and a replacement that went halfway shows up in the comparison of
    // contents.
    GeradorEventosReinf g(parametros(), QStringLiteral("20261202090000"));
    const QVector<EventoReinf> eventos = g.monta();
    QCOMPARE(eventos.size(), 3);
    const QString saida = m_saida.filePath(QStringLiteral("EVENTOS.xml"));
    int gravados = 0;
    // Passed to gravaEventosReinf, which calls it as it writes. The first call returns and the
    // second breaks the run, with one of the three files still to go.
    auto interrompe = [&](const QString&) {
        if (++gravados < 2) return;
        // Ends the process on the spot, without cleanup or destructors. The throw below serves the
        // other row, where the writer does get the chance to tidy up.
        if (morta) test::morre();
        throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo: disco cheio"));
    };
    // The run that dies is handed to executaAteMorrer, so that this test can go on afterwards and
    // look at the folder.
    if (morta) QVERIFY(test::executaAteMorrer([&] { gravaEventosReinf(saida, eventos, interrompe); }));
    else QVERIFY_THROWS_EXCEPTION(ErroArquivo, gravaEventosReinf(saida, eventos, interrompe));
    // Hidden files are left out of this listing: a killed run may leave such remains, but under
    // the visible names only the files of the first run may stand.
    QCOMPARE(pasta.entryList(QDir::Files), anteriores);
    for (int i = 0; i < anteriores.size(); ++i) QCOMPARE(le(pasta.filePath(anteriores.at(i))), conteudos.at(i));

    // The next good run clears what the dead one left and replaces the earlier run whole.
    gravaEventosReinf(saida, eventos);
    // Now hidden files count again, so any remains of the killed run would make the lists differ.
    QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("EVENTOS1000.xml"), QStringLiteral("EVENTOS1070.xml"),
                          QStringLiteral("EVENTOS2099.xml")}));
    // The closing is the last event of the run. The file must hold the bytes built in memory,
    // hence the newer stamp and not the content of the first run.
    QCOMPARE(le(pasta.filePath(QStringLiteral("EVENTOS2099.xml"))), eventos.last().xml);
}

// ---- Window ----------------------------------------------------------------------------

void TstReinfEventos::janelaValidacao_data() {
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<bool>("retificadora");
    QTest::addColumn<QString>("classTrib");
    QTest::addColumn<QString>("contato");
    QTest::addColumn<QString>("mensagem");
    // An empty message means that the window accepts the values. The final date has six digits
    // here, to show that 301126 is completed to 2026. The rows that follow spoil one thing at a
    // time, so the message tells which check stopped.
    QTest::newRow("good") << "01112026" << "301126" << false << "99" << "1" << "";
    QTest::newRow("blank initial") << "" << "30112026" << false << "99" << "1"
                                   << "Informe a data inicial dos lançamentos.";
    QTest::newRow("final before initial") << "15112026" << "01112026" << false << "99" << "1"
                                          << "Data inicial não pode ser maior a final. Verifique e corrija.";
    QTest::newRow("two months") << "15102026" << "15112026" << false << "99" << "1"
                                << "Período deve estar contido em um único mês. Verifique e corrija.";
    QTest::newRow("rectifying without receipt") << "01112026" << "30112026" << true << "99" << "1"
                                                << "Número do Recibo da Escrituração inválido, deverá ser informado";
    QTest::newRow("classification of letters") << "01112026" << "30112026" << false << "AB" << "1"
                                               << "Indicativo inválido, verifique e corrija";
    QTest::newRow("blank contact code") << "01112026" << "30112026" << false << "99" << ""
                                        << "Código inválido, deve ser numérico e entre 1 e 99999, inclusive.";
    // A digit in Unicode but not one of 0 to 9. A check that used a general digit test would let
    // it through.
    QTest::newRow("contact code of Arabic-Indic digits") << "01112026" << "30112026" << false << "99" << "١"
                                                        << "Código inválido, deve ser numérico e entre 1 e 99999, inclusive.";
    // A code of valid form with no row in SUPAEMPR, so the lookup refuses it rather than the check
    // of its form.
    QTest::newRow("unknown contact") << "01112026" << "30112026" << false << "99" << "7"
                                     << "Empresa não cadastrada. Verifique e corrija";
}

void TstReinfEventos::janelaValidacao() {
    QFETCH(QString, inicial);
    QFETCH(QString, final);
    QFETCH(bool, retificadora);
    QFETCH(QString, classTrib);
    QFETCH(QString, contato);
    QFETCH(QString, mensagem);
    frmMovQZRen w;
    QVERIFY(!w.cmdIncluir->isEnabled());  // no file chosen yet
    // Queues the answer of the picker that escolheArquivo opens next. The file itself is not
    // created.
    m_dialogos->files << m_saida.filePath(QStringLiteral("EV.xml"));
    w.escolheArquivo();
    QVERIFY(w.cmdIncluir->isEnabled());
    w.txtInicial->setTypedText(inicial);
    w.txtFinal->setTypedText(final);
    w.chkRetificadora->setChecked(retificadora);
    w.txtClassTrib->setEditText(classTrib);
    w.txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaInicial->setText(contato);
    w.txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaSInicial->setText(QStringLiteral("2"));
    // The result must agree with the table in both directions: true exactly when no message is
    // expected. The last message is empty for the good row because cleanup cleared the one before.
    QCOMPARE(w.ValidaParametrosReinf(), mensagem.isEmpty());
    QCOMPARE(m_dialogos->lastMessage(), mensagem);
    if (mensagem.isEmpty()) {
        const ParametrosReinf p = w.parametros();
        QCOMPARE(p.final, QDate(2026, 11, 30));  // six digits get their century
        QCOMPARE(p.contato.cpf, QStringLiteral("74431148507"));
        QCOMPARE(p.softHouse.cnpj, QStringLiteral("07123456000198"));
        // The code was entered as 2 and is rewritten in the five digits under which it is stored.
        QCOMPARE(w.txtCodigoEmpresaSInicial->text(), QStringLiteral("00002"));
        QCOMPARE(w.lblNomeCadastro->text(), QStringLiteral("JOSÉ D'ÁVILA & FILHOS <ME>"));
    }
}

void TstReinfEventos::janelaFalhaNaoMostraSucesso() {
    // An empty text here, where falhaNaoDeixaArquivo uses NULL: both have to count as a missing
    // CNPJ. All the fields below are valid, so the run gets past the window's checks and fails
    // while the events are built.
    gBancoDados().execute(QStringLiteral("UPDATE EMPRESA SET CGC = ''"));
    frmMovQZRen w;
    w.txtInicial->setTypedText(QStringLiteral("01112026"));
    w.txtFinal->setTypedText(QStringLiteral("30112026"));
    m_dialogos->files << m_saida.filePath(QStringLiteral("REINF.xml"));
    w.escolheArquivo();
    w.txtClassTrib->setEditText(QStringLiteral("99"));
    w.txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaInicial->setText(QStringLiteral("1"));
    w.txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaSInicial->setText(QStringLiteral("2"));
    QVERIFY(!w.geraArquivo());
    QVERIFY2(m_dialogos->lastMessage().startsWith(QStringLiteral("R-1000, empresa 01: CNPJ da empresa (CGC)")),
             qPrintable(m_dialogos->lastMessage()));
    // The success text may not appear after a failure, whatever else the label shows.
    QVERIFY(w.lblComentarioProc->text() != QStringLiteral("Processamento Efetuado."));
    QVERIFY(QDir(m_saida.path()).entryList(QDir::Files).isEmpty());
}

// A run that fails (here: the output folder is missing) leaves no hint line claiming a run goes
// on and gives the window back to the keyboard at its first field, as a run that succeeds does;
// the run button waits for a file to be chosen again.
void TstReinfEventos::falhaDeixaJanelaUtilizavel_data() {
    QTest::addColumn<QString>("janela");
    QTest::newRow("EFD") << "EFD";
    QTest::newRow("EFD 04/2025") << "EFD 04/2025";
    QTest::newRow("Reinf") << "Reinf";
}

void TstReinfEventos::falhaDeixaJanelaUtilizavel() {
    QFETCH(QString, janela);
    std::unique_ptr<GenerationWindow> w;
    // The fields set here belong to the derived window, so its own pointer is kept for them, while
    // w owns the object and serves the checks common to all three windows.
    if (janela == QLatin1String("Reinf")) {
        auto* r = new frmMovQZRen;
        w.reset(r);
        r->txtClassTrib->setEditText(QStringLiteral("99"));
        r->txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
        r->txtCodigoEmpresaInicial->setText(QStringLiteral("1"));
        r->txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
        r->txtCodigoEmpresaSInicial->setText(QStringLiteral("2"));
    } else {
        // The EFD windows ask for an accountant, so this participant must exist before its code is
        // entered.
        insere(QStringLiteral("QZSCadastroPJPF"),
               {{"CODIGOEMP", "01"}, {"CODPARTICIPANTE", pad("CONT01", 14)}, {"RAZAOSOCIAL", "CONTADOR"}});
        auto* e = janela == QLatin1String("EFD") ? new frmMovQZSpc : new frmMovQZSpc(LayoutSped::aPartir202504());
        w.reset(e);
        e->txtCodigoEmpresaInicial->setText(QStringLiteral("CONT01"));
        // One option in each group, so that validation passes and the run reaches the point of
        // writing, where this test wants it to fail.
        e->OptTipoIncTrib.at(0)->click();
        e->OptTipoApuracao.at(2)->click();
        e->OptTipoNaoAcum.at(0)->click();
        e->OptTipoAtvPJ.at(2)->click();
        e->OptTipoContrApur.at(0)->click();
    }
    w->txtInicial->setTypedText(QStringLiteral("01112026"));
    w->txtFinal->setTypedText(QStringLiteral("30112026"));
    // The folder nao/existe is never created. The picker accepts the name, and only opening the
    // output fails.
    m_dialogos->files << m_saida.filePath(QStringLiteral("nao/existe/ARQ.txt"));
    w->escolheArquivo();
    w->show();
    // focusWidget() is meaningful only while the window is active, so the focus check below would
    // be unreliable without this wait.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(!w->geraArquivo());
    QVERIFY2(!m_dialogos->lastMessage().isEmpty(), "the failure is told");
    QVERIFY(w->lblComentarioProc->text() != QStringLiteral("Processamento Efetuado."));
    QCOMPARE(QApplication::focusWidget(), w->txtInicial);
    QVERIFY(w->lblComentario->text() != QStringLiteral("Processando"));
    QVERIFY(!w->cmdIncluir->isEnabled());
    QVERIFY(w->cmdLimpar->isEnabled());
    QVERIFY(w->cmdFim->isEnabled());
}

namespace {
// The Reinf or the EFD generator window, shown.
std::unique_ptr<GenerationWindow> geradorAberto(bool reinf) {
    // Returns the window to the caller, who owns it: it is closed and destroyed at the end of the
    // test.
    std::unique_ptr<GenerationWindow> w;
    if (reinf) w = std::make_unique<frmMovQZRen>();
    else w = std::make_unique<frmMovQZSpc>();
    w->show();
    return w;
}
}  // namespace

// The file picker of both generator windows, cancelled: the name, the run button and the focus
// stay as they were, before a file was chosen and after.
void TstReinfEventos::seletorCanceladoMantemFoco_data() {
    QTest::addColumn<bool>("reinf");
    QTest::addColumn<bool>("escolhido");
    QTest::newRow("EFD, no file yet") << false << false;
    QTest::newRow("EFD, a file chosen") << false << true;
    QTest::newRow("Reinf, no file yet") << true << false;
    QTest::newRow("Reinf, a file chosen") << true << true;
}

void TstReinfEventos::seletorCanceladoMantemFoco() {
    QFETCH(bool, reinf);
    QFETCH(bool, escolhido);
    const std::unique_ptr<GenerationWindow> w = geradorAberto(reinf);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The null string of the rows without a file compares equal to an empty field, so one
    // comparison at the end covers both cases.
    const QString nome = escolhido ? m_saida.filePath(QStringLiteral("ARQ.txt")) : QString();
    if (escolhido) {
        m_dialogos->files << nome;
        w->escolheArquivo();
    }
    // A successful choice may have moved the focus, so it is put on the name again. Otherwise the
    // check after the cancelled picker would not tell whether that picker moved it.
    w->txtArqLog->setFocus();
    QCOMPARE(QApplication::focusWidget(), w->txtArqLog);
    w->escolheArquivo();  // cancelled: no name in the queue
    QCOMPARE(QApplication::focusWidget(), w->txtArqLog);
    QCOMPARE(w->txtArqLog->text(), nome);
    // The run button follows whether a file had been chosen: cancelling neither enables it nor
    // takes back an earlier choice.
    QCOMPARE(w->cmdIncluir->isEnabled(), escolhido);
}

// Enter on the file name of the generator windows opens the picker and then goes on to the
// receipt once a file is chosen; with none chosen, the picker cancelled, it stays on the name.
// It once went where a double click on the name goes. A double click goes on as Enter does in
// the EFD window of the older layout; in the newer one and in the Reinf window it stays where
// the pick puts it (the accountant, the environment's chosen option). The older layout's double
// click once went to the accountant.
void TstReinfEventos::focoAposEscolherArquivo_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<bool>("duploClique");
    QTest::addColumn<bool>("escolhido");
    QTest::addColumn<QString>("foco");  // the focused control's name, or an option's caption
    const QString recibo = QStringLiteral("txtReciboRetifica");
    const QString arquivo = QStringLiteral("txtArqLog");
    QTest::newRow("EFD, Enter, a file chosen") << "EFD" << false << true << recibo;
    QTest::newRow("EFD, Enter, cancelled") << "EFD" << false << false << arquivo;
    QTest::newRow("EFD, double click, a file chosen") << "EFD" << true << true << recibo;
    QTest::newRow("EFD, double click, cancelled") << "EFD" << true << false << arquivo;
    QTest::newRow("EFD 04/2025, Enter, a file chosen") << "EFD 04/2025" << false << true << recibo;
    // The expected text is the object name, which here has an accent that the member of the class
    // does not have.
    QTest::newRow("EFD 04/2025, double click, a file chosen")
        << "EFD 04/2025" << true << true << QStringLiteral("txtCódigoEmpresaInicial");
    QTest::newRow("EFD 04/2025, double click, cancelled") << "EFD 04/2025" << true << false << arquivo;
    QTest::newRow("Reinf, Enter, a file chosen") << "Reinf" << false << true << recibo;
    QTest::newRow("Reinf, Enter, cancelled") << "Reinf" << false << false << arquivo;
    // Option buttons are compared by caption, so the row names the option chosen in the group
    // rather than a control.
    QTest::newRow("Reinf, double click, a file chosen") << "Reinf" << true << true << QStringLiteral("1 - Produção");
}

void TstReinfEventos::focoAposEscolherArquivo() {
    QFETCH(QString, janela);
    QFETCH(bool, duploClique);
    QFETCH(bool, escolhido);
    QFETCH(QString, foco);
    std::unique_ptr<GenerationWindow> w;
    if (janela == QLatin1String("Reinf")) w = std::make_unique<frmMovQZRen>();
    else if (janela == QLatin1String("EFD")) w = std::make_unique<frmMovQZSpc>();
    else w = std::make_unique<frmMovQZSpc>(LayoutSped::aPartir202504());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // With nothing queued the scripted picker answers as cancelled.
    if (escolhido) m_dialogos->files << m_saida.filePath(QStringLiteral("ARQ.txt"));
    w->txtArqLog->setFocus();
    if (duploClique) QTest::mouseDClick(w->txtArqLog, Qt::LeftButton);
    else QTest::keyClick(w->txtArqLog, Qt::Key_Return);
    QWidget* focado = QApplication::focusWidget();
    QVERIFY(focado);
    // The cast gives null for anything but a radio button. This picks which of the two meanings of
    // the foco column applies.
    auto* opcao = qobject_cast<QRadioButton*>(focado);
    QCOMPARE(opcao ? opcao->text() : focado->objectName(), foco);
    QCOMPARE(w->cmdIncluir->isEnabled(), escolhido);
}

void TstReinfEventos::janelaDemonstracao() {
    // Replaces the database that init opened, with its small fixture, by one with the demo data.
    // It must come before the window is created, so that the window works on that data.
    VEXQZ_OPEN_TEST_DB(m_db, true);
    frmMovQZRen w;
    w.txtInicial->setTypedText(QStringLiteral("01112026"));
    w.txtFinal->setTypedText(QStringLiteral("30112026"));
    m_dialogos->files << m_saida.filePath(QStringLiteral("REINF.xml"));
    w.escolheArquivo();
    w.txtClassTrib->setCurrentIndex(w.txtClassTrib->count() - 1);
    w.txtTipoEmpresaInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaInicial->setText(QStringLiteral("901"));
    w.txtTipoEmpresaSInicial->setEditText(QStringLiteral("O"));
    w.txtCodigoEmpresaSInicial->setText(QStringLiteral("902"));
    w.Chk01->setChecked(true);
    QVERIFY2(w.geraArquivo(), qPrintable(m_dialogos->lastMessage()));
    QCOMPARE(w.lblComentarioProc->text(), QStringLiteral("Processamento Efetuado."));
    // After a good run the button is off again, as after a failed one: each run needs a file to be
    // chosen anew.
    QVERIFY(!w.cmdIncluir->isEnabled());
    QStringList codigos;
    for (const QString& a : w.arquivosGerados()) {
        // The base name REINF has five letters, so the code starts at position 5:
        // REINF2010-002.xml gives 2010. Another base name would need another offset.
        const QString c = QFileInfo(a).fileName().mid(5, 4);
        codigos << c;
        confereEsquema(a, c);
    }
    // Codes with several files, such as 2010, were added once for each file.
    codigos.removeDuplicates();
    for (const char* c : {"1000", "1070", "2010", "2020", "2099"}) QVERIFY2(codigos.contains(QLatin1String(c)), c);
    // The contribution on gross revenue comes out whenever the demo has its month.
    const bool cprb = gBancoDados().exists(
        QStringLiteral("SELECT 1 FROM QZSRfRegACPrev WHERE CODIGOEMP = '01' AND MesApuracao = '202611'"));
    // Compared with what the database holds, so the event has to be there when the month has a
    // record and absent when it has none.
    QCOMPARE(codigos.contains(QStringLiteral("2060")), cprb);
    // R-2010 per works and provider: the works of GAMA and the unit's own DELTA.
    QVERIFY(QFile::exists(m_saida.filePath(QStringLiteral("REINF2010-002.xml"))));
}

VEXQZ_TEST_MAIN(TstReinfEventos)

}  // namespace in_tst_reinf_eventos
#include "tst_reinf_eventos.moc"
