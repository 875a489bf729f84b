// The two queries of users and rights: the rights query's control breaks on user and
// company with a count per group and its report lines, and the connections query with its
// totals and report lines. VEXQZ_BOTH_BACKENDS
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QtTest>

#include "admin/frmConTabCon.h"
#include "admin/frmTabConPer.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/ReportFrame.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_rights_queries {
using namespace vexqz;

namespace {
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
}  // namespace

// The rows of both queries are seeded once and the tests only read them. The expected counts and
// row numbers therefore depend on this seed together with FISCAL's demo rights: adding a row here
// shifts them.
class tst_rights_queries : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        Database& db = gBancoDados();
        // With a second company FISCAL has rights in two, which gives the company break something
        // to break on.
        db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, NomeAbrev) VALUES ('02', 'SEGUNDA EMPRESA LTDA', 'SEGUNDA')"));
        auto autoriza = [&](const char* emp, const char* user, const char* f, const char* obs) {
            db.execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, "
                                      "MATRATUAL) VALUES (?, ?, ?, ?, '2026-02-03 00:00:00', ?)"),
                       {emp, pad(user, 15), pad(f, 8), pad(obs, 30), pad("DEMO", 15)});
        };
        autoriza("02", "FISCAL", "11", "");
        autoriza("01", "GERENTE", "16", "");
        // This code is not in the registry: the right must still be listed and counted, only
        // without a description.
        autoriza("01", "GERENTE", "9999", "sem registro");
        autoriza("01", "ORFAO", "11", "");  // a user missing from GRLAMATR is not listed
        auto conecta = [&](const char* user, const char* apl, const char* ip, const char* quando) {
            db.execute(QStringLiteral("INSERT INTO INFOCONEX (CODIGOMATRICULA, APLICACAO, CONEXAO, DATAATUAL) VALUES (?, ?, ?, ?)"),
                       {pad(user, 15), pad(apl, 15), ip, QDateTime::fromString(quando, Qt::ISODate)});
        };
        // FISCAL's connections are inserted out of time order, 08:00, 09:30, then the day before,
        // so a newest-first list can only come from the query's sorting.
        conecta("FISCAL", "VEX/QZ", "10.0.0.5", "2026-02-03T08:00:00");
        conecta("FISCAL", "CONTABIL", "10.0.0.5", "2026-02-03T09:30:00");
        conecta("FISCAL", "ESTOQUE", "10.0.0.7", "2026-02-02T17:00:00");
        conecta("GERENTE", "VEX/QZ", "10.0.0.9", "2026-02-03T07:45:00");
        // Missing from GRLAMATR, so this connection must appear neither in the grid nor in the
        // totals.
        conecta("FANTASMA", "VEX/QZ", "10.0.0.1", "2026-02-03T07:00:00");
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gMatricula = pad(QStringLiteral("DEMO"), 15);
        gSessao().gNomeEmpresa = QStringLiteral("COMERCIAL VEXQZ DEMONSTRACAO LTDA");
    }
    void cleanup() { DialogService::install(nullptr); }

    // Each user opens with a row of its own, each company below it with another; then come the
    // functions and a closing count. ORFAO is the upper limit of the range and has a right, yet
    // must not show.
    void rightsAreGroupedByUserAndCompany() {
        frmTabConPer w;
        w.setValor(QStringLiteral("txtMatriculaInicial"), QStringLiteral("FISCAL"));
        w.setValor(QStringLiteral("txtMatriculaFinal"), QStringLiteral("ORFAO"));
        w.consultar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        const FlexGrid* g = w.grade();
        QStringList shape;
        // Columns 0 and 1 joined by a bar reveal the kind of row: "01|" is a company, "|11" a
        // function, and a lone "|" a count or the spacer between two users.
        for (int r = 0; r < g->rows(); ++r) shape << g->textMatrix(r, 0) + '|' + g->textMatrix(r, 1);
        const QStringList expected{
            pad("FISCAL", 15) + '|', "01|", "|11", "|111", "|112", "|13", "|132", "|1321", "|13212", "|1325", "|",
            "02|", "|11", "|", "|", pad("GERENTE", 15) + '|', "01|", "|16", "|9999", "|"};
        QCOMPARE(shape, expected);
        QCOMPARE(g->textMatrix(0, 2), QStringLiteral("BRUNO DOS SANTOS"));
        QCOMPARE(g->textMatrix(1, 2), QStringLiteral("VEXQZ DEMO"));
        // Rows 2 to 9 are the eight functions of company 01. The count starts afresh for each
        // company, so row 13 says 1 and not 9.
        QCOMPARE(g->textMatrix(10, 2), QStringLiteral("Nº de Funções: 8"));
        QCOMPARE(g->textMatrix(13, 2), QStringLiteral("Nº de Funções: 1"));
        QCOMPARE(g->textMatrix(19, 2), QStringLiteral("Nº de Funções: 2"));
        QCOMPARE(g->textMatrix(2, 2), QStringLiteral("1.1- Parâmetros"));
        // The underline stands for the ampersand of the stored caption, and is what the report
        // turns into its "* " mark.
        QVERIFY(g->item(2, 2)->font().underline());
        QCOMPARE(g->textMatrix(18, 2).trimmed(), QString());  // not registered: blank description
        QVERIFY(w.botao(QStringLiteral("cmdImprimir"))->isEnabled());

        // The report prints the grid: group rows on one line, function rows with their
        // observation on a second line, an underlined caption marked "* ".
        const QList<QStringList> pages = w.montaRelatorio().textPages();
        QVERIFY(!pages.isEmpty());
        const QStringList& p = pages.first();
        QVERIFY(p.at(0).startsWith(QLatin1Char('-')));  // the rule above the heading
        QVERIFY(p.at(1).startsWith(PrefixoTitulo(QStringLiteral("1.1.5.3- Consulta Permissões")) +
                                 QStringLiteral("COMERCIAL VEXQZ")));
        // Positions are counted from 0 in a line of fixed columns; moving one field shifts the
        // ones after it, and the checks below with them.
        QCOMPARE(p.at(1).mid(138, 8), QStringLiteral("PÁGINA :"));
        QCOMPARE(p.at(2).mid(132, 6), QStringLiteral("DATA :"));
        // The user's line is searched for so that the test does not depend on the height of the
        // heading; the lines after it are then reached by offset.
        int userLine = -1;
        for (int i = 0; i < p.size() && userLine < 0; ++i)
            if (p.at(i).startsWith(QStringLiteral("FISCAL"))) userLine = i;
        QVERIFY(userLine > 0);
        QCOMPARE(p.at(userLine).mid(16).trimmed(), QStringLiteral("BRUNO DOS SANTOS"));
        // Skips the user's own line and the company's.
        const QString f11 = p.at(userLine + 2);
        QCOMPARE(f11.mid(16, 8).trimmed(), QStringLiteral("11"));
        QCOMPARE(f11.mid(25, 65).trimmed(), QStringLiteral("* 1.1- Parâmetros"));
        QCOMPARE(f11.mid(91, 37).trimmed(), QStringLiteral("VEX/QZ - Fiscal"));
        QCOMPARE(f11.mid(129, 10), QStringLiteral("05/01/2026"));
        QCOMPARE(f11.mid(140).trimmed(), QStringLiteral("DEMO"));
        QCOMPARE(p.at(userLine + 3).trimmed(), QStringLiteral("Parâmetros"));  // the observation
        // A count row has no code: it prints where the descriptions do.
        QCOMPARE(p.at(userLine + 18).trimmed(), QStringLiteral("Nº de Funções: 8"));
        QCOMPARE(p.at(userLine + 18).indexOf(QLatin1Char('N')), 25);
    }

    void rightsQueryRanges_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("message");
        // In the first three rows the initial value sorts after the final one, and each field has
        // its own message.
        QTest::newRow("company") << "Empresa" << "20" << "10"
                                 << "O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija.";
        QTest::newRow("user") << "Matricula" << "B" << "A"
                              << "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.";
        QTest::newRow("function") << "Funcao" << "2" << "1"
                                  << "Função inicial deverá ser menor ou igual a final. Verifique e corrija.";
        // X to Y is in order, so it passes the range check and only the search itself comes back
        // empty.
        QTest::newRow("nothing there") << "Funcao" << "X" << "Y" << "Não existe informação para os parâmetros informados.";
        // The two texts differ in their last character and are in order, so they get past the
        // range check and reach the query, where they must match no user.
        QTest::newRow("crafted text") << "Matricula" << "' OR '1'='1" << "' OR '1'='2"
                                      << "Não existe informação para os parâmetros informados.";
    }
    void rightsQueryRanges() {
        QFETCH(QString, field);
        QFETCH(QString, initial);
        QFETCH(QString, final);
        QFETCH(QString, message);
        frmTabConPer w;
        // Builds the field name from the row, for example txtEmpresaInicial and txtEmpresaFinal.
        w.setValor(QStringLiteral("txt%1Inicial").arg(field), initial);
        w.setValor(QStringLiteral("txt%1Final").arg(field), final);
        w.consultar();
        QCOMPARE(m_dlg->lastMessage(), message);
        QVERIFY(!w.botao(QStringLiteral("cmdImprimir"))->isEnabled());
        QVERIFY(w.botao(QStringLiteral("cmdConsultar"))->isEnabled());
    }

    // The right exists, but its user is not in GRLAMATR. Unlike the empty ranges above, this ends
    // in a single text row in the grid, and printing stays enabled.
    void orphanRightsGiveSemMovimento() {
        frmTabConPer w;
        w.setValor(QStringLiteral("txtMatriculaInicial"), QStringLiteral("ORFAO"));
        w.setValor(QStringLiteral("txtMatriculaFinal"), QStringLiteral("ORFAO"));
        w.consultar();
        QCOMPARE(w.grade()->rows(), 1);
        QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("Sem movimento"));
        QVERIFY(w.botao(QStringLiteral("cmdImprimir"))->isEnabled());
    }

    void connectionsWithTotalsAndReport() {
        frmConTabCon w;
        w.consultar();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        const FlexGrid* g = w.grade();
        // Five connections were seeded and FANTASMA's is dropped.
        QCOMPARE(g->rows(), 4);  // the connection of a user missing from GRLAMATR is left out
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("FISCAL"));
        QCOMPARE(g->textMatrix(0, 2).trimmed(), QStringLiteral("CONTABIL"));  // newest first
        QCOMPARE(g->textMatrix(0, 4), QStringLiteral("03/02/2026 09:30"));
        // The second connection of the same user leaves the name column blank; the next name
        // appears only when the user changes, in row 3.
        QCOMPARE(g->textMatrix(1, 0), QString());
        QCOMPARE(g->textMatrix(2, 2).trimmed(), QStringLiteral("ESTOQUE"));
        QCOMPARE(g->textMatrix(3, 0), QStringLiteral("GERENTE"));
        QCOMPARE(w.totalConexao()->text(), QStringLiteral("4"));
        // Users are counted once each: FISCAL has three of the four connections.
        QCOMPARE(w.totalUsuario()->text(), QStringLiteral("2"));
        QVERIFY(w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        QCOMPARE(w.linhaRelatorio(0).left(6), QStringLiteral("FISCAL"));
        QCOMPARE(w.linhaRelatorio(0).mid(16, 16), QStringLiteral("BRUNO DOS SANTOS"));
        // As in the grid, a repeated user is not printed: all that precedes the application at
        // column 97 stays blank.
        QCOMPARE(w.linhaRelatorio(1).left(97).trimmed(), QString());
        QCOMPARE(w.linhaRelatorio(1).mid(97, 6), QStringLiteral("VEX/QZ"));
        QCOMPARE(w.linhaRelatorio(1).mid(113, 8), QStringLiteral("10.0.0.5"));
        QCOMPARE(w.linhaRelatorio(1).mid(129, 16), QStringLiteral("03/02/2026 08:00"));
        const QStringList p = w.montaRelatorio().textPages().first();
        QVERIFY(p.at(2).startsWith(QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA")));
        // The report must print the line exactly as linhaRelatorio() builds it, so the column
        // checks above hold for the page as well.
        QVERIFY(p.contains(w.linhaRelatorio(0)));
    }

    // Here a result without known users disables both the file and the print button, whereas the
    // rights query keeps printing enabled in the same case.
    void connectionsOfUnknownUsersOnly() {
        frmConTabCon w;
        w.setValor(QStringLiteral("txtMatriculaInicial"), QStringLiteral("FANTASMA"));
        w.setValor(QStringLiteral("txtMatriculaFinal"), QStringLiteral("FANTASMA"));
        w.consultar();
        QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("Sem movimento"));
        QCOMPARE(w.totalConexao()->text(), QStringLiteral("0"));
        QVERIFY(!w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        QVERIFY(!w.botao(QStringLiteral("cmdImprimir"))->isEnabled());
        // The same window is used again with its limits reversed, so the range message must also
        // come after an earlier query.
        w.setValor(QStringLiteral("txtMatriculaInicial"), QStringLiteral("B"));
        w.setValor(QStringLiteral("txtMatriculaFinal"), QStringLiteral("A"));
        w.consultar();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."));
    }
};

VEXQZ_TEST_MAIN(tst_rights_queries)

}  // namespace in_tst_rights_queries
#include "tst_rights_queries.moc"
