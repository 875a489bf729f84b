// The register frame on small fixture windows over tables of the schema: key and button
// states, validation mode, insert/change/delete, the delete guard, wrap-around navigation,
// the grid, a row held by another station and a row changed by another station since it
// was read; a composite key; typed fields; rules over several fields; the application's
// catch of an exception out of an event handler. VEXQZ_BOTH_BACKENDS
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QDialog>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "common/Valor.h"
#include "frame/Application.h"
#include "common/ErrorReport.h"
#include "frame/GridFill.h"
#include "frame/RegisterWindow.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/Keys.h"
#include "support/TestDb.h"

namespace in_tst_registerwindow {
using namespace vexqz;

namespace {

const QString kRecusa = QStringLiteral("País não pode ser excluído, há registros associados a ele.");

// A country table: key of 2, one described field, a guard on the participants.
class FixtureWindow : public RegisterWindow {
public:
    FixtureWindow() {
        build({.windowName = QStringLiteral("frmFixture"),
               .title = QStringLiteral("Cadastro de Teste"),
               .table = QStringLiteral("GRLAPAIS"),
               .keyColumn = QStringLiteral("PAIS"),
               .keyWidth = 2,
               .blankKeyMessage = QStringLiteral("Código de Pais inválido, não pode ser brancos."),
               .fields = {{.name = QStringLiteral("txtDescricao"),
                           .label = QStringLiteral("Descrição"),
                           .column = QStringLiteral("DESCRICAO_PAIS"),
                           .width = 80,
                           .freeText = true,
                           .pad = Pad::Blank,
                           .validator = [](QString& v) {
                               return v.trimmed().isEmpty() ? QStringLiteral("Descrição inválida") : QString();
                           }}},
               .columns = colunasTexto({QStringLiteral("Sigla"), QStringLiteral("Descrição")}),
               .gridSql = QStringLiteral("SELECT PAIS, DESCRICAO_PAIS FROM GRLAPAIS ORDER BY PAIS"),
               .stretchColumns = {1},
               .detailGrids = {{.name = QStringLiteral("grdParticipantes"),
                                .columns = colunasTexto({QStringLiteral("Participante"), QStringLiteral("Nome")}),
                                .sql = QStringLiteral("SELECT CODPARTICIPANTE, RAZAOSOCIAL FROM QZSCadastroPJPF "
                                                      "WHERE PAIS = ? ORDER BY CODPARTICIPANTE")}},
               .deleteRefusedMessage = kRecusa});
    }
    QList<Guard> guardas() override { return {{guardSql, {chave()}, kRecusa}}; }
    QString guardSql = QStringLiteral("SELECT count(*) AS TITULOS FROM QZSCadastroPJPF WHERE PAIS = ?");
};

// Cities: the state, then the city, read together; a description that must differ from the city.
class CityWindow : public RegisterWindow {
public:
    CityWindow() {
        build({.windowName = QStringLiteral("frmFixtureCidade"),
               .title = QStringLiteral("Cidades"),
               .table = QStringLiteral("GRLAMUNI"),
               .keyChain = {{.name = QStringLiteral("txtUF"),
                             .label = QStringLiteral("UF"),
                             .column = QStringLiteral("UNIDADE_FEDERACAO"),
                             .width = 2,
                             .blankMessage = QStringLiteral("UF inválida, não pode ser brancos."),
                             .validator = [](QString& v) {
                                 v = v.toUpper();
                                 return QString();
                             }}},
               .keyColumn = QStringLiteral("MUNICIPIO"),
               .keyWidth = 30,
               .blankKeyMessage = QStringLiteral("Município inválido"),
               .fields = {{.name = QStringLiteral("txtNome"),
                           .column = QStringLiteral("DESC_MUNICIPIO"),
                           .width = 80,
                           .freeText = true,
                           .pad = Pad::Blank},
                          {.name = QStringLiteral("txtIBGE"), .column = QStringLiteral("COD_MUNIC_IBGE"), .width = 7}},
               .rules = {[](const FieldValues& v) {
                   return v.value(QStringLiteral("txtIBGE")).trimmed().isEmpty()
                              ? RuleResult{QStringLiteral("Código IBGE deverá ser informado."), QStringLiteral("txtIBGE")}
                              : RuleResult{};
               }},
               .columns = colunasTexto({QStringLiteral("UF"), QStringLiteral("Município")}),
               .gridSql = QStringLiteral("SELECT UNIDADE_FEDERACAO, MUNICIPIO FROM GRLAMUNI "
                                         "ORDER BY UNIDADE_FEDERACAO, MUNICIPIO")});
    }
};

// Rights of the login company: the user and the function are typed among the fields and
// name the row together; the frame stamps the day and the user on every write.
class RightWindow : public RegisterWindow {
public:
    RightWindow() {
        build({.windowName = QStringLiteral("frmFixtureDireito"),
               .title = QStringLiteral("Direitos"),
               .table = QStringLiteral("AUTORIZAMATRQZ"),
               .scopeColumns = {QStringLiteral("CODIGOEMP")},
               .scopeValues = {QStringLiteral("01")},
               .rowKey = {QStringLiteral("CODIGOEMP"), QStringLiteral("MATRICULA"), QStringLiteral("FUNCAO")},
               .fields = {{.name = QStringLiteral("txtMatricula"),
                           .column = QStringLiteral("MATRICULA"),
                           .width = 15,
                           .pad = Pad::Blank,
                           .keyPart = true},
                          {.name = QStringLiteral("txtFuncao"),
                           .column = QStringLiteral("FUNCAO"),
                           .width = 8,
                           .pad = Pad::Blank,
                           .keyPart = true},
                          {.name = QStringLiteral("txtObs"),
                           .column = QStringLiteral("DESCRICAO"),
                           .width = 30,
                           .freeText = true,
                           .pad = Pad::Blank}},
               .stamps = {{.column = QStringLiteral("DATAATUAL"), .kind = StampKind::DateTime},
                          {.column = QStringLiteral("MATRATUAL"), .kind = StampKind::User, .width = 15}}});
    }
    // Shows the row of the user and function typed, as a window's key check would.
    bool le() {
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT * FROM AUTORIZAMATRQZ WHERE CODIGOEMP = '01' AND MATRICULA = ? AND FUNCAO = ?"),
            {valor(QStringLiteral("txtMatricula")).leftJustified(15), valor(QStringLiteral("txtFuncao")).leftJustified(8)});
        if (r) mostraRegistro(*r);
        else lembraLeitura(std::nullopt);
        return bool(r);
    }
};

// Items of the login company: a unit code with its description, an amount, a text date.
class ItemWindow : public RegisterWindow {
public:
    ItemWindow() {
        build({.windowName = QStringLiteral("frmFixtureItem"),
               .title = QStringLiteral("Itens"),
               .table = QStringLiteral("QZSCadastroItem"),
               .scopeColumns = {QStringLiteral("CODIGOEMP")},
               .scopeValues = {QStringLiteral("01")},
               .keyColumn = QStringLiteral("CODIGOITEM"),
               .keyWidth = 20,
               .keyPad = Pad::Zero,
               .fields = {{.name = QStringLiteral("txtUnidade"),
                           .column = QStringLiteral("UNIDMEDIDAINV"),
                           .kind = Kind::Code,
                           .width = 6,
                           .pad = Pad::Blank,
                           .blankMessage = QStringLiteral("Unidade inválida, não pode ser brancos."),
                           .descriptionSql = QStringLiteral("SELECT DESCRICAO FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"),
                           .descriptionLabel = QStringLiteral("lblDescUnidade"),
                           .missingMessage = QStringLiteral("Unidade não cadastrada, verifique e corrija.")},
                          {.name = QStringLiteral("txtAliquota"),
                           .column = QStringLiteral("ALIQICMSINT"),
                           .kind = Kind::Amount},
                          {.name = QStringLiteral("txtAtualizacao"),
                           .column = QStringLiteral("DATAATUALIZACAO"),
                           .kind = Kind::Date,
                           .pad = Pad::Blank}}});
    }
};

// A key of links without a fixed look-up query: F2 there goes to the window's own
// look-ups; a date link the window leaves alone opens the calendar.
class LookupWindow : public RegisterWindow {
public:
    LookupWindow() {
        build({.windowName = QStringLiteral("frmFixtureConsulta"),
               .title = QStringLiteral("Consultas"),
               .table = QStringLiteral("GRLAMUNI"),
               .keyChain = {{.name = QStringLiteral("txtUF"), .label = QStringLiteral("UF"),
                             .column = QStringLiteral("UNIDADE_FEDERACAO"), .width = 2},
                            {.name = QStringLiteral("txtDia"), .label = QStringLiteral("Dia"),
                             .column = QStringLiteral("COD_MUNIC_IBGE"), .width = 8, .date = true}},
               .keyColumn = QStringLiteral("MUNICIPIO"),
               .keyWidth = 30});
    }
    QStringList pedidos;

protected:
    bool consultaF2(const QString& upperName) override {
        pedidos << upperName;
        return upperName != QLatin1String("TXTDIA");
    }
};

// A list that validates on a pick, then a text field.
class ListWindow : public RegisterWindow {
public:
    ListWindow() {
        build({.windowName = QStringLiteral("frmFixtureLista"),
               .title = QStringLiteral("Lista"),
               .table = QStringLiteral("GRLAPAIS"),
               .fields = {{.name = QStringLiteral("txtLista"),
                           .label = QStringLiteral("Lista"),
                           .kind = Kind::Combo,
                           .width = 20,
                           .items = {QStringLiteral("1 - Um"), QStringLiteral("2 - Dois"), QStringLiteral("3 - Três")},
                           // Its check describes the item beside the list.
                           .validator =
                               [this](QString& v) {
                                   if (auto* d = qobject_cast<QLabel*>(controle(QStringLiteral("lblDescLista"))))
                                       d->setText(v.mid(4));
                                   return QString();
                               },
                           .validateOnClick = true,
                           .descriptionLabel = QStringLiteral("lblDescLista")},
                          {.name = QStringLiteral("txtDepois"), .label = QStringLiteral("Depois"), .width = 10}}});
    }
};

// Counts the focus events a widget receives.
class FocusEvents : public QObject {
public:
    explicit FocusEvents(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) ++count;
        return false;
    }
};

// Throws out of its event handler, as a window's fault would: a fault of its own, or a
// connection lost under a statement no action caught.
class Thrower : public QObject {
public:
    bool perdida = false;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            if (perdida) throw DatabaseError(DbErrorKind::Lost, kMsgConexaoPerdida, QStringLiteral("57P01"));
            throw std::runtime_error("falha do teste");
        }
        return QObject::event(e);
    }
};

bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

}  // namespace

class tst_registerwindow : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

    QString descricao(const QString& pais) {
        return gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = ?"), {pais}).toString();
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = QStringLiteral("01");
    }

    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        Database& db = gBancoDados();
        for (const char* t : {"QZSCadastroPJPF", "GRLAPAIS", "GRLAMUNI", "QZSCadastroItem", "QZSUnidMedida"})
            db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        for (const auto& [k, d] : {std::pair{"AR", "ARGENTINA"}, std::pair{"BR", "BRASIL"}, std::pair{"CL", "CHILE"}})
            db.execute(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES (?, ?)"),
                       {QString::fromLatin1(k), QString::fromLatin1(d).leftJustified(80)});
        for (const auto& [uf, m] : {std::pair{"MG", "BELO HORIZONTE"}, std::pair{"SP", "CAMPINAS"}, std::pair{"SP", "SANTOS"}})
            db.execute(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) "
                                      "VALUES (?, ?, ?, '1234567')"),
                       {QString::fromLatin1(uf), QString::fromLatin1(m).leftJustified(30), QString::fromLatin1(m)});
        db.execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES ('UN    ', 'UNIDADE')"));
    }
    void cleanup() { DialogService::install(nullptr); }

    void keyStates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing") << "BR" << true << true << "BRASIL" << "";
        QTest::newRow("new keeps fields") << "PE" << true << false << "shown before" << "";
        QTest::newRow("lower case kept") << "br" << true << false << "shown before" << "";
        QTest::newRow("blank") << "  " << false << false << "shown before"
                               << "Código de Pais inválido, não pode ser brancos.";
    }
    void keyStates() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(bool, exists);
        QFETCH(QString, description);
        QFETCH(QString, message);
        FixtureWindow w;
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("shown before"));
        w.setValor(QStringLiteral("txtCódigo"), typed);
        QCOMPARE(w.validaChave(), valid);
        QCOMPARE(w.invalido(QStringLiteral("txtCódigo")), !valid);
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(QStringLiteral("txtDescricao")), description);
        QCOMPARE(on(w, "cmdIncluir"), valid && !exists);
        QCOMPARE(on(w, "cmdAlterar"), exists);
        QCOMPARE(on(w, "cmdExcluir"), exists);
        QCOMPARE(w.rotuloChave()->palette().color(QPalette::WindowText) == QColor(255, 0, 0), valid);
        if (valid) QCOMPARE(w.chave().size(), 2);
    }

    void insertChangeDelete() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("P"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), QStringLiteral("P "));
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("PAÍS D'ÁGUA"));
        w.incluir();
        // Stored blank-padded, the apostrophe's visible effect kept.
        QCOMPARE(descricao(QStringLiteral("P ")), QStringLiteral("PAÍS D ÁGUA").leftJustified(80));
        QVERIFY(!on(w, "cmdIncluir") && !on(w, "cmdAlterar") && !on(w, "cmdExcluir"));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim") && on(w, "cmdAnterior") && on(w, "cmdPróximo"));
        QCOMPARE(w.grade()->rows(), 4);

        QVERIFY(w.validaChave());
        QVERIFY(on(w, "cmdAlterar"));
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("PERU"));
        w.alterar();
        QCOMPARE(descricao(QStringLiteral("P ")).trimmed(), QStringLiteral("PERU"));
        // Filled with blanks to its width, the value still shows from its start in the box.
        QCOMPARE(qobject_cast<QLineEdit*>(w.controle(QStringLiteral("txtDescricao")))->cursorPosition(), 0);

        QVERIFY(w.validaChave());
        w.excluir();
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM GRLAPAIS WHERE PAIS = ?"), {QStringLiteral("P ")}));
        QVERIFY(m_dlg->messages().isEmpty());
    }

    void validationModeStopsTheWrite() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("UY"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("   "));
        w.incluir();
        QCOMPARE(m_dlg->messages(), QStringList{QStringLiteral("Descrição inválida")});
        QVERIFY(w.invalido(QStringLiteral("txtDescricao")));
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM GRLAPAIS WHERE PAIS = 'UY'")));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim") && on(w, "cmdAnterior") && on(w, "cmdPróximo"));
        QVERIFY(on(w, "cmdIncluir"));
        QVERIFY(!w.modoValidacao());
    }

    void guardRefusesTheDelete_data() {
        QTest::addColumn<bool>("referenced");
        QTest::addColumn<bool>("brokenCount");
        QTest::newRow("referenced") << true << false;
        QTest::newRow("count that fails") << false << true;
    }
    void guardRefusesTheDelete() {
        QFETCH(bool, referenced);
        QFETCH(bool, brokenCount);
        if (referenced)
            gBancoDados().execute(
                QStringLiteral("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, PAIS) VALUES ('01', '1', 'BR')"));
        FixtureWindow w;
        if (brokenCount) w.guardSql = QStringLiteral("SELECT count(*) FROM NO_SUCH_TABLE WHERE PAIS = ?");
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("País não pode ser excluído, há registros associados a ele."));
        QVERIFY(gBancoDados().exists(QStringLiteral("SELECT 1 FROM GRLAPAIS WHERE PAIS = 'BR'")));
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim"));
    }

    void navigationWraps() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("CL"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("AR"));
        QCOMPARE(w.valor(QStringLiteral("txtDescricao")), QStringLiteral("ARGENTINA"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("CL"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("BR"));
        QVERIFY(!on(w, "cmdAlterar"));

        // Nothing to browse: the wrap values stay and no row counts as read.
        gBancoDados().execute(QStringLiteral("DELETE FROM GRLAPAIS"));
        w.anterior();
        QCOMPARE(w.chave(), QStringLiteral("ZZ"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("  "));
        QVERIFY(!on(w, "cmdAlterar"));
    }

    void gridListsSortsAndLoads() {
        FixtureWindow w;
        w.carregaGrade();
        FlexGrid* g = w.grade();
        QCOMPARE(g->rows(), 3);
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("ARGENTINA"));  // right-trimmed
        w.ordenaGrade(0);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("CL"));  // first click: descending
        w.ordenaGrade(1);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("AR"));  // next click, any column: ascending
        w.carregaLinhaGrade(1);
        QCOMPARE(w.chave(), QStringLiteral("BR"));
        QVERIFY(on(w, "cmdAlterar"));

        gBancoDados().execute(QStringLiteral("DELETE FROM GRLAPAIS"));
        w.carregaGrade();
        QCOMPARE(g->rows(), 1);  // one empty row
        w.setValor(QStringLiteral("txtCódigo"), QString());
        w.carregaLinhaGrade(0);
        QVERIFY(!on(w, "cmdIncluir"));
    }

    // The stretched columns share what the others leave of the grid's width; one that another
    // shown column follows keeps its own width rather than stand apart from it (a wrapped one
    // may still be narrowed to the share). Columns of a grid 600 px wide.
    void spareWidthStretchesOnlyAtTheEnd_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("stretched");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("last column takes the rest") << QList<int>{80, 100} << QList<int>{1} << false << QList<int>{80, -1};
        QTest::newRow("hidden keys after it") << QList<int>{80, 100, 0} << QList<int>{1} << false << QList<int>{80, -1, 0};
        QTest::newRow("amid others: its own width") << QList<int>{80, 100, 60} << QList<int>{1} << false << QList<int>{80, 100, 60};
        QTest::newRow("two stretched at the end share it") << QList<int>{80, 100, 100} << QList<int>{1, 2} << false
                                                          << QList<int>{80, -1, -1};
        QTest::newRow("wrapped amid others, too wide: narrowed") << QList<int>{100, 900, 60} << QList<int>{1} << true
                                                                << QList<int>{100, -1, 60};
        QTest::newRow("wrapped amid others, narrow: its own width") << QList<int>{80, 100, 60} << QList<int>{1} << true
                                                                   << QList<int>{80, 100, 60};
    }
    void spareWidthStretchesOnlyAtTheEnd() {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, stretched);
        QFETCH(bool, wrap);
        QFETCH(QList<int>, expected);
        FlexGrid g;
        QStringList headings;
        for (int c = 0; c < widths.size(); ++c) headings << QStringLiteral("C%1").arg(c);
        g.setHeadings(headings);
        for (int c = 0; c < widths.size(); ++c) g.setColWidth(c, widths.at(c));
        g.resize(600, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QHash<int, int> natural;
        for (int c : stretched) natural.insert(c, widths.at(c));
        shareSpareWidth(&g, stretched, natural, wrap);
        int fixed = 0;
        for (int c = 0; c < widths.size(); ++c)
            if (!stretched.contains(c)) fixed += widths.at(c);
        const int share = (g.viewport()->width() - 27 - fixed) / int(stretched.size());
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(g.colWidth(c), expected.at(c) < 0 ? share : expected.at(c));
    }

    void lockedRecordIsRolledBack() {
        auto second = m_db.openSecond();
        second->begin();
        second->execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = 'OUTRA ESTACAO' WHERE PAIS = 'BR'"));
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRAZIL"));
        w.alterar();
        second->rollback();
        QCOMPARE(m_dlg->lastMessage(), kMsgRegistroBloqueado);
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("BRASIL"));
        QVERIFY(!gBancoDados().inTransaction());
        QVERIFY(on(w, "cmdLimpar") && on(w, "cmdFim"));
    }

    // Another station saved the row after this window read it: nothing is written, the
    // user is told, the row is shown as it now stands and can then be changed. The same
    // after a locked-record message: the later change does not put the old values back.
    void staleRowIsNotOverwritten_data() {
        QTest::addColumn<bool>("lockedFirst");
        QTest::newRow("changed and saved") << false;
        QTest::newRow("locked, then saved") << true;
    }
    void staleRowIsNotOverwritten() {
        QFETCH(bool, lockedFirst);
        auto second = m_db.openSecond();
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRAZIL"));
        second->begin();
        second->execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = 'OUTRA ESTACAO' WHERE PAIS = 'BR'"));
        if (lockedFirst) {
            w.alterar();
            QCOMPARE(m_dlg->lastMessage(), kMsgRegistroBloqueado);
            QVERIFY(!w.recarregado());
        }
        second->commit();
        m_dlg->clear();
        w.alterar();
        QCOMPARE(m_dlg->messages(), QStringList{kMsgRegistroAlterado});
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("OUTRA ESTACAO"));
        QVERIFY(w.recarregado());
        QCOMPARE(w.valor(QStringLiteral("txtDescricao")), QStringLiteral("OUTRA ESTACAO"));
        QVERIFY(on(w, "cmdAlterar"));
        QVERIFY(!gBancoDados().inTransaction());

        // Seen and corrected: the change goes through, and a second one after it too.
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRAZIL"));
        w.alterar();
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("BRAZIL"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRASIL"));
        w.alterar();
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("BRASIL"));
        QCOMPARE(m_dlg->messages(), QStringList{kMsgRegistroAlterado});
    }

    // A row deleted by another station is not brought back by a change.
    void deletedRowIsNotRecreated() {
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("CL"));
        QVERIFY(w.validaChave());
        m_db.openSecond()->execute(QStringLiteral("DELETE FROM GRLAPAIS WHERE PAIS = 'CL'"));
        w.alterar();
        QCOMPARE(m_dlg->lastMessage(), kMsgChaveNaoEncontrada);
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM GRLAPAIS WHERE PAIS = 'CL'")));
        QVERIFY(on(w, "cmdIncluir"));
    }

    void compositeKeyReadsWritesAndBrowses() {
        CityWindow w;
        w.enter(QStringLiteral("txtUF"));
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("UF inválida, não pode ser brancos."));
        QVERIFY(w.invalido(QStringLiteral("txtUF")));

        w.setValor(QStringLiteral("txtUF"), QStringLiteral("sp"));
        w.enter(QStringLiteral("txtUF"));
        QCOMPARE(w.valor(QStringLiteral("txtUF")), QStringLiteral("SP"));
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("SANTOS"));
        QVERIFY(w.validaChave());
        QVERIFY(on(w, "cmdAlterar"));
        QCOMPARE(w.valor(QStringLiteral("txtNome")), QStringLiteral("SANTOS"));

        // The same city name in another state is another row.
        w.setValor(QStringLiteral("txtUF"), QStringLiteral("MG"));
        QVERIFY(w.validaChave());
        QVERIFY(on(w, "cmdIncluir"));
        w.setValor(QStringLiteral("txtNome"), QStringLiteral("SANTOS DUMONT"));
        w.setValor(QStringLiteral("txtIBGE"), QString());
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Código IBGE deverá ser informado."));
        QVERIFY(w.invalido(QStringLiteral("txtIBGE")));
        w.setValor(QStringLiteral("txtIBGE"), QStringLiteral("3160454"));
        w.incluir();
        QCOMPARE(gBancoDados()
                     .scalar(QStringLiteral("SELECT DESC_MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'MG' "
                                            "AND MUNICIPIO = ?"),
                             {QStringLiteral("SANTOS").leftJustified(30)})
                     .toString()
                     .trimmed(),
                 QStringLiteral("SANTOS DUMONT"));

        // Key order over both links, wrapping at either end.
        const QStringList forward{QStringLiteral("MG BELO HORIZONTE"), QStringLiteral("MG SANTOS"),
                                  QStringLiteral("SP CAMPINAS"), QStringLiteral("SP SANTOS"),
                                  QStringLiteral("MG BELO HORIZONTE")};
        auto shown = [&] { return w.valor(QStringLiteral("txtUF")) + QLatin1Char(' ') + w.chave().trimmed(); };
        w.setValor(QStringLiteral("txtUF"), QString());
        w.setValor(QStringLiteral("txtCódigo"), QString());
        for (const QString& expected : forward) {
            w.proximo();
            QCOMPARE(shown(), expected);
        }
        w.anterior();
        QCOMPARE(shown(), QStringLiteral("SP SANTOS"));
        w.anterior();
        QCOMPARE(shown(), QStringLiteral("SP CAMPINAS"));

        // The grid gives both links to the row it loads; the delete takes that row only.
        w.carregaGrade();
        w.carregaLinhaGrade(1);
        QCOMPARE(shown(), QStringLiteral("MG SANTOS"));
        w.excluir();
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM GRLAMUNI WHERE RTRIM(MUNICIPIO) = 'SANTOS'")).toInt(), 1);
    }

    void typedFieldsStoreAndShow() {
        ItemWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("42"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), QStringLiteral("00000000000000000042"));
        auto* desc = w.findChild<QLabel*>(QStringLiteral("lblDescUnidade"));
        QVERIFY(desc);

        // Each typed check refuses what it cannot store and keeps the focus there.
        const QList<std::tuple<QString, QString, QString>> refused{
            {QStringLiteral("txtUnidade"), QString(), QStringLiteral("Unidade inválida, não pode ser brancos.")},
            {QStringLiteral("txtUnidade"), QStringLiteral("KG"), QStringLiteral("Unidade não cadastrada, verifique e corrija.")},
            {QStringLiteral("txtAliquota"), QStringLiteral("12,3x"), QStringLiteral("Valor inválido, verifique e corrija")},
            {QStringLiteral("txtAtualizacao"), QStringLiteral("31022024"), QStringLiteral("Data inválida. Verifique e corrija.")}};
        for (const auto& [field, typed, message] : refused) {
            w.setValor(field, typed);
            QVERIFY2(!w.validaCampo(field), qPrintable(field));
            QCOMPARE(m_dlg->lastMessage(), message);
        }

        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("un"));
        QVERIFY(!w.validaCampo(QStringLiteral("txtUnidade")));  // codes are compared as typed
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("UN"));
        QVERIFY(w.validaCampo(QStringLiteral("txtUnidade")));
        QCOMPARE(w.valor(QStringLiteral("txtUnidade")), QStringLiteral("UN    "));
        QCOMPARE(desc->text(), QStringLiteral("UNIDADE"));
        w.setValor(QStringLiteral("txtAliquota"), QStringLiteral("1.234,5"));
        QVERIFY(w.validaCampo(QStringLiteral("txtAliquota")));
        QCOMPARE(w.valor(QStringLiteral("txtAliquota")), QStringLiteral("1.234,50"));
        w.setValor(QStringLiteral("txtAtualizacao"), QStringLiteral("150324"));
        QVERIFY(w.validaCampo(QStringLiteral("txtAtualizacao")));
        QCOMPARE(w.valor(QStringLiteral("txtAtualizacao")), QStringLiteral("15032024"));
        m_dlg->clear();
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));

        const auto row = gBancoDados().first(QStringLiteral(
            "SELECT UNIDMEDIDAINV, ALIQICMSINT, DATAATUALIZACAO FROM QZSCadastroItem WHERE CODIGOEMP = '01'"));
        QVERIFY(row);
        QCOMPARE(row->value(0).toString(), QStringLiteral("UN    "));
        QCOMPARE(Valor::fromVariant(row->value(1)), Valor::fromRaw(12345000));
        QCOMPARE(row->value(2).toString(), QStringLiteral("20240315"));

        // Read back, each kind shows as typed; a blank date is stored as blanks.
        w.limpar();
        QVERIFY(desc->text().isEmpty());
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("42"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.valor(QStringLiteral("txtAliquota")), QStringLiteral("1.234,50"));
        QCOMPARE(w.valor(QStringLiteral("txtAtualizacao")), QStringLiteral("15032024"));
        QCOMPARE(desc->text(), QStringLiteral("UNIDADE"));
        w.setValor(QStringLiteral("txtAtualizacao"), QString());
        w.alterar();
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DATAATUALIZACAO FROM QZSCadastroItem")).toString(),
                 QString(8, QLatin1Char(' ')));
    }

    // A description beside a code has its room before any read: filling it moves no field
    // and does not widen the window.
    void descriptionHasItsRoomFromTheStart() {
        ItemWindow w;
        auto* desc = w.findChild<QLabel*>(QStringLiteral("lblDescUnidade"));
        // Shown, as a user sees it: a hidden label is told its laid-out width only when shown.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.layout()->activate();
        const QSize minimo = w.minimumSizeHint();
        auto* aliquota = w.findChild<QWidget*>(QStringLiteral("txtAliquota"));
        const QRect antes = aliquota->geometry();
        desc->setText(QString(80, QLatin1Char('W')));
        w.layout()->activate();
        QCOMPARE(w.minimumSizeHint(), minimo);
        QCOMPARE(aliquota->geometry(), antes);
    }

    // A second grid lists what hangs from the row shown, and nothing without one.
    void keyAmongTheFieldsNamesOneRow() {
        Database& db = gBancoDados();
        db.execute(QStringLiteral("DELETE FROM AUTORIZAMATRQZ WHERE MATRICULA = 'ALVO'"));
        gSessao().gMatricula = QStringLiteral("DEMO");
        auto obs = [&db](const char* funcao) {
            return db.first(QStringLiteral("SELECT DESCRICAO, DATAATUAL, MATRATUAL FROM AUTORIZAMATRQZ "
                                           "WHERE CODIGOEMP = '01' AND MATRICULA = ? AND FUNCAO = ?"),
                            {QStringLiteral("ALVO").leftJustified(15), QString::fromLatin1(funcao).leftJustified(8)});
        };
        RightWindow w;
        for (const char* f : {"11", "12"}) {
            w.setValor(QStringLiteral("txtMatricula"), QStringLiteral("ALVO"));
            w.setValor(QStringLiteral("txtFuncao"), QString::fromLatin1(f));
            w.setValor(QStringLiteral("txtObs"), QStringLiteral("antes"));
            QVERIFY(!w.le());
            w.incluir();
        }
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        const auto novo = obs("11");
        QVERIFY(novo);
        QCOMPARE(dataHoraDoBanco(novo->value(1)), QDateTime(DataServidor().date(), QTime(0, 0)));
        QCOMPARE(novo->value(2).toString(), QStringLiteral("DEMO").leftJustified(15));

        // The change and the delete name the one row: the other function of the user stays.
        w.setValor(QStringLiteral("txtFuncao"), QStringLiteral("11"));
        QVERIFY(w.le());
        w.setValor(QStringLiteral("txtObs"), QStringLiteral("depois"));
        w.alterar();
        QCOMPARE(obs("11")->value(0).toString().trimmed(), QStringLiteral("depois"));
        QCOMPARE(obs("12")->value(0).toString().trimmed(), QStringLiteral("antes"));
        QVERIFY(w.le());
        w.excluir();
        QVERIFY(!obs("11"));
        QVERIFY(obs("12"));
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join('|')));
        db.execute(QStringLiteral("DELETE FROM AUTORIZAMATRQZ WHERE MATRICULA = ?"), {QStringLiteral("ALVO").leftJustified(15)});
    }

    void detailGridFollowsTheRow() {
        for (const char* p : {"2", "1"})
            gBancoDados().execute(QStringLiteral("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, PAIS) "
                                                 "VALUES ('01', ?, 'ACME  ', 'BR')"),
                                  {QString::fromLatin1(p)});
        FixtureWindow w;
        FlexGrid* g = w.gradeDetalhe(QStringLiteral("grdParticipantes"));
        QVERIFY(g);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(0, 0), QStringLiteral("1"));
        QCOMPARE(g->textMatrix(0, 1), QStringLiteral("ACME"));
        w.proximo();
        QCOMPARE(w.chave(), QStringLiteral("CL"));
        QCOMPARE(g->rows(), 0);
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.limpar();
        QCOMPARE(g->rows(), 0);
    }

    // A change writes the row of the key on screen only while that row holds what the
    // window read: another row's key typed over the one read (without Enter), or a key
    // without a row, writes nothing; the row of that key is shown as it stands.
    void otherKeyTypedWithoutEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: no row under that key
        QTest::newRow("another row") << "CL" << "CHILE";
        QTest::newRow("a key without a row") << "PE" << "";
    }
    void otherKeyTypedWithoutEnter() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtCódigo"), typed);
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("ALTERADA"));
        w.alterar();
        // Told as a key not read, never as another station's change; nothing stored changed,
        // so nothing is shown again until Enter on the key reads the row typed.
        QCOMPARE(m_dlg->messages(), QStringList{kMsgChaveNaoLida});
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), QStringLiteral("BRASIL"));
        QCOMPARE(descricao(typed).trimmed(), stored);
        QVERIFY(!w.recarregado());
        QVERIFY(w.validaChave());
        QCOMPARE(on(w, "cmdAlterar"), !stored.isEmpty());
        QCOMPARE(on(w, "cmdIncluir"), stored.isEmpty());
        if (!stored.isEmpty()) {
            // Shown and seen: now the change goes through.
            QCOMPARE(w.valor(QStringLiteral("txtDescricao")), stored);
            w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("ALTERADA"));
            w.alterar();
            QCOMPARE(descricao(typed).trimmed(), QStringLiteral("ALTERADA"));
            QCOMPARE(m_dlg->messages().size(), 1);
        }
    }

    // F2 on a key field without a fixed look-up query reaches the window's own look-up; a
    // date link the window leaves alone opens the calendar, whose day is written back.
    void f2OnKeyFieldsWithoutAQuery_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("calendar");
        QTest::newRow("link") << "txtUF" << false;
        QTest::newRow("last key field") << "txtCódigo" << false;
        QTest::newRow("date link") << "txtDia" << true;
    }
    void f2OnKeyFieldsWithoutAQuery() {
        QFETCH(QString, control);
        QFETCH(bool, calendar);
        bool aberto = false;
        instalaConsultaCalendario([&](const QDate&) {
            aberto = true;
            return std::optional<QDate>(QDate(2026, 11, 5));
        });
        LookupWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.controle(control)->setFocus();
        QTest::keyClick(w.controle(control), Qt::Key_F2);
        instalaConsultaCalendario({});
        QCOMPARE(w.pedidos, QStringList{control.toUpper()});
        QCOMPARE(aberto, calendar);
        if (calendar) QCOMPARE(w.valor(control), QStringLiteral("05112026"));
    }

    // Enter on a focused button presses it, as Space does; a disabled one stays as it is.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("keyAfter");
        QTest::newRow("change") << "cmdAlterar" << "BRAZIL" << "BR";
        QTest::newRow("clear") << "cmdLimpar" << "BRASIL" << "";
        QTest::newRow("disabled insert") << "cmdIncluir" << "BRASIL" << "BR";
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(QString, stored);
        QFETCH(QString, keyAfter);
        FixtureWindow w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("BR"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescricao"), QStringLiteral("BRAZIL"));
        QTest::keyClick(w.botao(button), Qt::Key_Return);
        QCOMPARE(descricao(QStringLiteral("BR")).trimmed(), stored);
        QCOMPARE(w.chave(), keyAfter);
    }

    // Any window: Enter on a focused push button that nothing else takes presses it, in a dialog
    // too, whose own Enter would press its default button, or nothing where it has none.
    void enterPressesAButtonOfAnyWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("window") << "window";
        QTest::newRow("dialog without a default button") << "dialog";
        QTest::newRow("dialog with another default button") << "dialog with default";
    }
    void enterPressesAButtonOfAnyWindow() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> dono(kind == QLatin1String("window") ? new QWidget : new QDialog);
        QWidget& janela = *dono;
        auto* lay = new QHBoxLayout(&janela);
        auto* ligado = new QPushButton(QStringLiteral("&Gerar"), &janela);
        auto* desligado = new QPushButton(QStringLiteral("&Fim"), &janela);
        lay->addWidget(ligado);
        lay->addWidget(desligado);
        desligado->setEnabled(false);
        int cliques = 0;
        for (QPushButton* b : {ligado, desligado}) {
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [&] { ++cliques; });
        }
        int padrao = 0;
        if (kind == QLatin1String("dialog with default")) {
            auto* ok = new QPushButton(QStringLiteral("&OK"), &janela);
            lay->addWidget(ok);
            ok->setDefault(true);
            connect(ok, &QPushButton::clicked, this, [&] { ++padrao; });
        }
        janela.show();
        QTest::keyClick(ligado, Qt::Key_Return);
        QTest::keyClick(ligado, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(desligado, Qt::Key_Return);
        QCOMPARE(cliques, 2);
        QCOMPARE(padrao, 0);
    }

    // An arrow on a closed list shows the item next to its choice, and nothing more: it is no
    // pick, so no handler of the pick runs (a register's field check with its boxes and its move)
    // and nothing is told; the focus stays on the list and no other control sees it come or go, even where what
    // follows the change of item moves it on; the description beside a register's list follows
    // the item. A list whose window takes a change of item as Enter (pickOnStep) announces each
    // step as a pick, the focus still on the list. Enter leaves it. The arrows once announced a
    // pick on every list: each step ran the list's check, its boxes and its move to the next field.
    void arrowsMoveInsideAList_data() {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("stepIsPick");
        QTest::addColumn<QStringList>("picks");
        const QStringList nenhuma;
        // One pick an item reached; none at the end of the list, where the choice stays.
        const QStringList cadaPasso{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2")};
        QTest::newRow("register field") << true << true << false << nenhuma;
        QTest::newRow("list of a window") << false << false << false << nenhuma;
        QTest::newRow("editable list of a window") << false << true << false << nenhuma;
        QTest::newRow("register field whose step is a pick") << true << true << true << cadaPasso;
        QTest::newRow("list of a window whose step is a pick") << false << false << true << cadaPasso;
    }
    void arrowsMoveInsideAList() {
        QFETCH(bool, frame);
        QFETCH(bool, editable);
        QFETCH(bool, stepIsPick);
        QFETCH(QStringList, picks);
        ListWindow w;
        QWidget outra;
        auto* lay = new QHBoxLayout(&outra);
        auto* lista = new QComboBox(&outra);
        lista->addItems({QStringLiteral("1 - Um"), QStringLiteral("2 - Dois"), QStringLiteral("3 - Três")});
        lista->setEditable(editable);
        lista->setCurrentIndex(-1);
        auto* depois = new QLineEdit(&outra);
        lay->addWidget(lista);
        lay->addWidget(depois);
        // The window moves on after a pick, and after any change of item too.
        connect(lista, &QComboBox::activated, depois, [depois] { depois->setFocus(); });
        connect(lista, &QComboBox::currentIndexChanged, depois, [depois] { depois->setFocus(); });
        QWidget* janela = frame ? static_cast<QWidget*>(&w) : &outra;
        QComboBox* combo = frame ? qobject_cast<QComboBox*>(w.controle(QStringLiteral("txtLista"))) : lista;
        QWidget* seguinte = frame ? w.controle(QStringLiteral("txtDepois")) : depois;
        if (stepIsPick) pickOnStep(combo);
        QStringList tomadas;
        connect(combo, &QComboBox::textActivated, combo, [&tomadas](const QString& t) { tomadas << t.left(1); });
        janela->show();
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        combo->setFocus();
        QVERIFY(QTest::qWaitFor([combo] { return combo->hasFocus(); }));
        const FocusEvents naLista(combo);
        const FocusEvents noSeguinte(seguinte);
        QWidget* alvo = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(alvo, Qt::Key_Down);
            QVERIFY(combo->hasFocus());
        }
        QCOMPARE(combo->currentIndex(), 2);
        QTest::keyClick(alvo, Qt::Key_Up);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(combo->hasFocus());
        QCOMPARE(tomadas, picks);
        QCOMPARE(naLista.count, 0);
        QCOMPARE(noSeguinte.count, 0);
        QVERIFY(m_dlg->messages().isEmpty());
        if (frame) {
            QVERIFY(!w.invalido(QStringLiteral("txtLista")));
            // The description follows the item shown.
            QCOMPARE(qobject_cast<QLabel*>(w.controle(QStringLiteral("lblDescLista")))->text(), QStringLiteral("Dois"));
            QTest::keyClick(alvo, Qt::Key_Return);
            QVERIFY(seguinte->hasFocus());
        }
    }

    // A code typed into a list is the list's item, whatever the case: Enter puts the item on
    // screen before the check reads it, and the value the frame reads is the item.
    void typedCodeIsTheListsItem_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "2 - dois" << "2 - Dois";
        QTest::newRow("mixed case") << "3 - TRÊS" << "3 - Três";
        QTest::newRow("as the item") << "1 - Um" << "1 - Um";
        QTest::newRow("of no item") << "4 - quatro" << "4 - quatro";
    }
    void typedCodeIsTheListsItem() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ListWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* combo = qobject_cast<QComboBox*>(w.controle(QStringLiteral("txtLista")));
        combo->setEditText(typed);
        QCOMPARE(w.valor(QStringLiteral("txtLista")), shown);
        combo->setFocus();
        QVERIFY(QTest::qWaitFor([combo] { return combo->hasFocus(); }));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        combo->lineEdit()->setText(typed);  // what inline completion added, taken away
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), shown);
    }

    // An exception out of an event handler shows the error box and the program goes on; a lost
    // connection is told in the reporter's words, not as an error box.
    void applicationCatchesAnEscapedException_data() {
        QTest::addColumn<bool>("perdida");
        QTest::newRow("a fault of the program") << false;
        QTest::newRow("a lost connection") << true;
    }
    void applicationCatchesAnEscapedException() {
        QFETCH(bool, perdida);
        Thrower t;
        t.perdida = perdida;
        QEvent e(QEvent::User);
        QVERIFY(!QCoreApplication::sendEvent(&t, &e));
        QCOMPARE(m_dlg->messages().size(), 1);
        if (perdida) QCOMPARE(m_dlg->lastMessage(), kMsgConexaoPerdida);
        else QVERIFY(m_dlg->lastMessage().contains(QStringLiteral("falha do teste")));
    }

    // What every window does with each kind of database error: its own message where it has
    // one, the lock message by default, and for an error nobody named the error box and then
    // the end of the program, unless the action goes on after it.
    void databaseErrorDecision_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("unexpected");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        const int ends = int(Unexpected::EndsProgram), keyOn = int(Unexpected::KeyGoesOn), on = int(Unexpected::GoesOn);
        const int tell = int(ErrorAction::Tell), box = int(ErrorAction::ShowError), end = int(ErrorAction::EndProgram);
        const QString recusa = kRecusa;
        for (int u : {ends, keyOn, on}) {
            const QByteArray n = QByteArray::number(u);
            QTest::newRow("no row " + n) << int(DbErrorKind::NoRow) << QString() << u << int(ErrorAction::Pass) << QString();
            QTest::newRow("locked " + n) << int(DbErrorKind::Locked) << QString() << u << tell << kMsgRegistroBloqueado;
            QTest::newRow("refused, named " + n) << int(DbErrorKind::Refused) << recusa << u << tell << recusa;
            // Refused because a run holds the connection: nothing failed, whatever the action
            // names, and the desk's work waits for the run's end.
            QTest::newRow("a run holds the connection " + n) << int(DbErrorKind::RunHolds) << recusa << u
                                                              << int(ErrorAction::Pass) << QString();
        }
        QTest::newRow("refused, unnamed, ends") << int(DbErrorKind::Refused) << QString() << ends << end << QString();
        QTest::newRow("refused, unnamed, key goes on") << int(DbErrorKind::Refused) << QString() << keyOn << box << QString();
        QTest::newRow("duplicate, only a refusal named, key goes on") << int(DbErrorKind::Duplicate) << recusa << keyOn << box << QString();
        QTest::newRow("duplicate, ends") << int(DbErrorKind::Duplicate) << QString() << ends << end << QString();
        QTest::newRow("other, ends") << int(DbErrorKind::Other) << recusa << ends << end << QString();
        QTest::newRow("other, key goes on") << int(DbErrorKind::Other) << QString() << keyOn << end << QString();
        QTest::newRow("other, goes on") << int(DbErrorKind::Other) << QString() << on << box << QString();
        // A lost connection is told in words and the program goes on: the next statement opens
        // it again. A write's transaction went with it; an import or listing tells its own.
        QTest::newRow("lost, ends") << int(DbErrorKind::Lost) << recusa << ends << tell << kMsgConexaoPerdidaNadaGravado;
        QTest::newRow("lost, key goes on") << int(DbErrorKind::Lost) << QString() << keyOn << tell
                                           << kMsgConexaoPerdidaNadaGravado;
        QTest::newRow("lost, goes on") << int(DbErrorKind::Lost) << QString() << on << tell << kMsgConexaoPerdida;
    }
    void databaseErrorDecision() {
        QFETCH(int, kind);
        QFETCH(QString, refused);
        QFETCH(int, unexpected);
        QFETCH(int, action);
        QFETCH(QString, text);
        const ErrorDecision d =
            decideDatabaseError(DbErrorKind(kind), {{}, refused, {}, Unexpected(unexpected)});
        QCOMPARE(int(d.action), action);
        QCOMPARE(d.text, text);
    }

    // An unexpected error ends the program by closing the window the main window set; once
    // that window is gone the error is still shown and nothing else is touched.
    void fatalErrorClosesTheProgramWindow() {
        auto* programa = new QWidget;
        programa->show();
        setProgramWindow(programa);
        const DatabaseError erro(DbErrorKind::Other, QStringLiteral("falha do teste"));
        reportFatalError(erro);
        QVERIFY(!programa->isVisible());
        delete programa;
        reportFatalError(erro);
        QCOMPARE(m_dlg->messages().size(), 2);
        setProgramWindow(nullptr);
    }

    // A lost connection met where an unexpected error would end the program is told in words
    // (nothing stored), and the program window stays.
    void fatalReporterTellsALostConnection() {
        QWidget programa;
        programa.show();
        setProgramWindow(&programa);
        const auto volta = qScopeGuard([] { setProgramWindow(nullptr); });
        reportFatalError(DatabaseError(DbErrorKind::Lost, kMsgConexaoPerdida, QStringLiteral("57P01")));
        QVERIFY(programa.isVisible());
        QCOMPARE(m_dlg->messages(), QStringList{kMsgConexaoPerdidaNadaGravado});
    }

    // A text the program puts in a field, longer than its box or padded with blanks, shows from
    // its first character, however it got there; what the user types scrolls as ever.
    void textGivenShowsItsStart_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("start");  // shown from its start (else at its end, where the typing is)
        QTest::newRow("given before the window is shown") << "before" << true;
        QTest::newRow("given while another field has the focus") << "elsewhere" << true;
        QTest::newRow("given while it has the focus, then Tab") << "focused" << true;
        QTest::newRow("typed, the focus still in it") << "typed" << false;
        QTest::newRow("typed, then Tab") << "typed, Tab" << false;
    }
    void textGivenShowsItsStart() {
        QFETCH(QString, road);
        QFETCH(bool, start);
        const QString chave = QStringLiteral("12345678000195550010000000050000000501234") + QString(19, u' ');
        QWidget w;
        auto* campo = new QLineEdit(&w);
        auto* outro = new QLineEdit(&w);
        campo->setFixedWidth(80);
        outro->move(0, 40);
        if (road == QLatin1String("before")) campo->setText(chave);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        (road == QLatin1String("elsewhere") || road == QLatin1String("before") ? outro : campo)->setFocus();
        if (road == QLatin1String("elsewhere") || road == QLatin1String("focused")) campo->setText(chave);
        if (road.startsWith(QLatin1String("typed"))) QTest::keyClicks(campo, chave.trimmed());
        if (road == QLatin1String("focused") || road.endsWith(QLatin1String("Tab"))) QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(campo->cursorPosition(), start ? 0 : int(campo->text().size()));
    }
};

// The program's own application object, so its catch is what the test meets.
// The program's own application, as the program starts it.
VEXQZ_TEST_MAIN_WITH(tst_registerwindow, QTEST_QAPP_SETUP(Application))

}  // namespace in_tst_registerwindow
#include "tst_registerwindow.moc"
