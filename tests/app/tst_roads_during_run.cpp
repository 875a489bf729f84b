// The register frame's roads that speak on the program's connection, each driven at a pulse of a
// run in another window, as a focus or a call moved from code reaches them there: a key field's
// focus-in, a frame's activation, a code looked up, "&Próximo", a grid row's double click, a row
// watch begun and a sub-window's return. The connection is the run's meanwhile: the run stores
// every row, no box is shown and the program goes on; once the run has ended the window shows
// what the road would have shown, the run's rows included. The same for the roads windows read
// on of their own: a grid a field's focus-in reloads, a unit a blank unit field is offered, the
// lists a key's focus-in reads again. VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest>

#include "admin/frmTabPer.h"
#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/RegisterWindow.h"
#include "frame/SubWindowWatch.h"
#include "in86/auxiliary/frmTabQZEmp.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "run/LongRun.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_roads_during_run {
using namespace vexqz;

namespace {

// Countries, with the country a code names described beside it.
class CountryWindow : public RegisterWindow {
public:
    CountryWindow() {
        build({.windowName = QStringLiteral("frmFixturePais"),
               .title = QStringLiteral("Países"),
               .table = QStringLiteral("GRLAPAIS"),
               .keyColumn = QStringLiteral("PAIS"),
               .keyWidth = 2,
               .blankKeyMessage = QStringLiteral("Código de Pais inválido, não pode ser brancos."),
               .fields = {{.name = QStringLiteral("txtDescricao"),
                           .column = QStringLiteral("DESCRICAO_PAIS"),
                           .width = 80,
                           .freeText = true,
                           .pad = Pad::Blank},
                          {.name = QStringLiteral("txtVizinho"),
                           .column = QStringLiteral("ABREVIADA_PAIS"),
                           .kind = FieldKind::Code,
                           .width = 2,
                           .pad = Pad::Blank,
                           .descriptionSql = QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = ?"),
                           .descriptionLabel = QStringLiteral("lblVizinho"),
                           .missingMessage = QStringLiteral("País não cadastrado")}},
               .columns = colunasTexto({QStringLiteral("Sigla"), QStringLiteral("Descrição")}),
               .gridSql = QStringLiteral("SELECT PAIS, DESCRICAO_PAIS FROM GRLAPAIS ORDER BY PAIS")});
    }
};

QString texto(QWidget* w, const QString& nome) {
    if (auto* l = w->findChild<QLabel*>(nome)) return l->text().trimmed();
    if (auto* e = w->findChild<QLineEdit*>(nome)) return e->text().trimmed();
    return QStringLiteral("(none)");
}

QStringList itens(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i).trimmed();
    return out;
}

QStringList chavesDaGrade(const RegisterWindow& w) {
    QStringList out;
    for (int i = 0; i < w.grade()->rows(); ++i) out << w.grade()->textMatrix(i, 0).trimmed();
    return out;
}

}  // namespace

class TstRoadsDuringRun : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogos = nullptr;
    Database& db() { return gBancoDados(); }

    void grava(const QString& pais, const QString& descricao) {
        db().execute(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS) VALUES (?, ?)"), {pais, descricao.leftJustified(80)});
    }

    // A run in window janela (an import): its transaction stores antes, lets the desk through at a
    // pulse, where the road is taken, and stores depois. How many times the road was taken.
    int corre(QObject& janela, const std::function<void()>& antes, const std::function<void()>& caminho,
              const std::function<void()>& depois) {
        int tomados = 0;
        const LongRun corrida(&janela);
        db().begin();
        antes();
        QTimer::singleShot(0, &janela, [&] {
            ++tomados;
            caminho();
        });
        LongRun::pulse();
        depois();
        db().commit();
        return tomados;
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogos = new ScriptedDialogService;
        DialogService::install(m_dialogos);
    }
    void cleanupTestCase() {
        setProgramWindow(nullptr);
        DialogService::install(nullptr);
    }
    void init() {
        m_dialogos->clear();
        db().execute(QStringLiteral("DELETE FROM GRLAPAIS"));
        grava(QStringLiteral("AA"), QStringLiteral("AA ANTES"));
        grava(QStringLiteral("AC"), QStringLiteral("AC ANTES"));
    }

    void aRoadAtAPulseWaitsForTheRun_data() {
        QTest::addColumn<QString>("road");
        // What the window shows once the run has ended: the grid's keys, or the key and the
        // field named with their values; and the box the road itself tells (a row its own
        // sub-window's run rewrote).
        QTest::addColumn<QStringList>("grade");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("caixas");
        const QStringList todas{"AA", "AB", "AC"};
        const QStringList nenhuma;
        QTest::newRow("a key field's focus-in") << "focus" << todas << "" << "" << "" << nenhuma;
        QTest::newRow("the window's frame activated") << "activation" << todas << "" << "" << "" << nenhuma;
        QTest::newRow("a code looked up") << "look-up" << QStringList() << "AC" << "lblVizinho" << "AB DA CORRIDA" << nenhuma;
        QTest::newRow("&Próximo") << "next" << QStringList() << "AB" << "txtDescricao" << "AB DA CORRIDA" << nenhuma;
        QTest::newRow("a grid row's double click")
            << "grid row" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << nenhuma;
        QTest::newRow("a row watch begun (a sub-window opened)")
            << "watch" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << QStringList{kMsgRegistroRegravado};
        QTest::newRow("a sub-window's return")
            << "return" << QStringList() << "AA" << "txtDescricao" << "AA DA CORRIDA" << QStringList{kMsgRegistroRegravado};
    }
    void aRoadAtAPulseWaitsForTheRun() {
        QFETCH(QString, road);
        QFETCH(QStringList, grade);
        QFETCH(QString, chave);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, caixas);
        // The main window whose closing would end the program, the register and another window in
        // its work area, and the run's window.
        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        auto* w = new CountryWindow;
        QMdiSubWindow* quadro = area->addSubWindow(w);
        auto* outra = new QLineEdit;
        QMdiSubWindow* outroQuadro = area->addSubWindow(outra);
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        setProgramWindow(&principal);
        area->setActiveSubWindow(quadro);
        QObject janelaDaCorrida;
        const QString kChave = QStringLiteral("txtCódigo");
        auto mostra = [&](const QString& pais) {
            w->setValor(kChave, pais);
            QVERIFY(w->validaChave());
        };

        std::function<void()> caminho;
        if (road == QLatin1String("focus")) {
            w->findChild<QLineEdit*>(QStringLiteral("txtDescricao"))->setFocus();
            caminho = [&] { w->findChild<QWidget*>(kChave)->setFocus(); };
        } else if (road == QLatin1String("activation")) {
            w->findChild<QWidget*>(kChave)->setFocus();
            area->setActiveSubWindow(outroQuadro);
            caminho = [&] { area->setActiveSubWindow(quadro); };
        } else if (road == QLatin1String("look-up")) {
            mostra(QStringLiteral("AC"));
            caminho = [&] {
                w->setValor(QStringLiteral("txtVizinho"), QStringLiteral("AB"));
                w->enter(QStringLiteral("txtVizinho"));
            };
        } else if (road == QLatin1String("next")) {
            mostra(QStringLiteral("AA"));
            caminho = [&] { w->proximo(); };
        } else if (road == QLatin1String("grid row")) {
            mostra(QStringLiteral("AC"));
            QCOMPARE(chavesDaGrade(*w), (QStringList{"AA", "AC"}));
            caminho = [&] { w->linhaDaGrade(0); };
        } else if (road == QLatin1String("watch")) {
            mostra(QStringLiteral("AA"));
            caminho = [&] { w->setEnabled(false); };
        } else {
            mostra(QStringLiteral("AA"));
            w->setEnabled(false);
            caminho = [&] { w->setEnabled(true); };
        }
        QCOMPARE(chavesDaGrade(*w), (QStringList{"AA", "AC"}));
        m_dialogos->clear();

        // The run (an import in another window): its transaction adds a country, lets the desk
        // through at a pulse, where the road is taken, and rewrites another.
        const int tomados = corre(
            janelaDaCorrida, [&] { grava(QStringLiteral("AB"), QStringLiteral("AB DA CORRIDA")); }, caminho,
            [&] {
                db().execute(QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = ? WHERE PAIS = ?"),
                             {QStringLiteral("AA DA CORRIDA").leftJustified(80), QStringLiteral("AA")});
            });
        QCOMPARE(tomados, 1);
        // The run is whole, and nothing was told while it ran.
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAPAIS")).toInt(), 3);
        QVERIFY(!db().inTransaction());
        QCOMPARE(m_dialogos->messages(), QStringList());

        // Back from the sub-window that was opened at the pulse, once the run has ended.
        if (road == QLatin1String("watch")) w->setEnabled(true);
        // The road's work, done once the run's window's code gave the event loop back.
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_dialogos->messages(), caixas);
        if (!grade.isEmpty()) QCOMPARE(chavesDaGrade(*w), grade);
        if (!chave.isEmpty()) QCOMPARE(w->chave().trimmed(), chave);
        if (!campo.isEmpty()) QCOMPARE(texto(w, campo), valor);
        // The program goes on.
        QCoreApplication::processEvents();
        QVERIFY(principal.isVisible());
        setProgramWindow(nullptr);
    }

    // Roads windows take of their own, outside the frame's: the window, the control whose
    // focus-in reads, what the run stores and what the window shows of it once the run has
    // ended.
    void aWindowsOwnRoadAtAPulseWaitsForTheRun_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("mostra");
        QTest::newRow("the user's rights: the user field's focus-in reloads the grid") << "direitos" << "11,12";
        QTest::newRow("foreign trade: a blank unit field's focus-in offers the first unit") << "unidade" << "0003";
        QTest::newRow("companies and persons: the key's focus-in reads the state list") << "listas" << "SP,ZZ";
    }
    void aWindowsOwnRoadAtAPulseWaitsForTheRun() {
        QFETCH(QString, janela);
        QFETCH(QString, mostra);
        const QString usuario = QStringLiteral("TESTE").leftJustified(15);
        const auto direito = [&](const QString& funcao) {
            db().execute(QStringLiteral("INSERT INTO AUTORIZAMATRQZ (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO) VALUES ('01', ?, ?, 'X')"),
                         {usuario, funcao.leftJustified(8)});
        };
        db().execute(QStringLiteral("DELETE FROM AUTORIZAMATRQZ WHERE MATRICULA = ?"), {usuario});
        db().execute(QStringLiteral("DELETE FROM UNIDADE WHERE CODIGOEMP = '01'"));
        db().execute(QStringLiteral("DELETE FROM GRLAUFED"));
        db().execute(QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO) VALUES ('SP')"));
        direito(QStringLiteral("11"));

        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        RegisterWindow* w = nullptr;
        QString controle;          // whose focus-in reads
        std::function<void()> grava;     // what the run stores
        std::function<QString()> tela;   // what the window shows of it
        if (janela == QLatin1String("direitos")) {
            auto* per = new frmTabPer;
            w = per;
            controle = QStringLiteral("txtMatricula");
            grava = [&] { direito(QStringLiteral("12")); };
            tela = [per] {
                QStringList f;
                for (int i = 0; i < per->grade()->rows(); ++i) f << per->grade()->textMatrix(i, 0).trimmed();
                return f.join(u',');
            };
        } else if (janela == QLatin1String("unidade")) {
            w = new frmMovQZCEX(false);
            controle = QStringLiteral("txtUnidade");
            grava = [&] { db().execute(QStringLiteral("INSERT INTO UNIDADE (CODIGOEMP, CODIGO, Nome) VALUES ('01', '0003    ', 'U3')")); };
            tela = [w] { return w->valor(QStringLiteral("txtUnidade")).trimmed(); };
        } else {
            w = new frmTabQZEmp;
            controle = w->campoChave()->objectName();
            grava = [&] { db().execute(QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO) VALUES ('ZZ')")); };
            tela = [w] { return itens(w->findChild<QComboBox*>(QStringLiteral("txtEstado"))).join(u','); };
        }
        QMdiSubWindow* quadro = area->addSubWindow(w);
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        setProgramWindow(&principal);
        area->setActiveSubWindow(quadro);
        if (janela == QLatin1String("direitos")) static_cast<frmTabPer*>(w)->matricula()->setText(usuario);
        // The focus elsewhere, the unit field blank: the road is the focus's coming back.
        QWidget* alvo = w->controle(controle);
        QVERIFY(alvo);
        QWidget* outro = w->botao(QStringLiteral("cmdLimpar"));
        outro->setEnabled(true);
        outro->setFocus();
        QTRY_VERIFY(outro->hasFocus());
        if (janela == QLatin1String("unidade")) w->setValor(controle, QString());
        const QString antes = tela();
        QVERIFY2(antes != mostra, qPrintable(antes));
        m_dialogos->clear();

        QObject janelaDaCorrida;
        QCOMPARE(corre(janelaDaCorrida, grava, [alvo] { alvo->setFocus(); }, [] {}), 1);
        QVERIFY(!db().inTransaction());
        QCOMPARE(m_dialogos->messages(), QStringList());
        QCoreApplication::processEvents();
        QTRY_COMPARE(tela(), mostra);
        QCOMPARE(m_dialogos->messages(), QStringList());
        QVERIFY(principal.isVisible());
        setProgramWindow(nullptr);
        db().execute(QStringLiteral("DELETE FROM AUTORIZAMATRQZ WHERE MATRICULA = ?"), {usuario});
    }
};

VEXQZ_TEST_MAIN(TstRoadsDuringRun)

}  // namespace in_tst_roads_during_run
#include "tst_roads_during_run.moc"
