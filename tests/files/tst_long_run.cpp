// A long run lets the events through at its pulses, and only while it lasts: paints, timers and
// the program's own posted events are delivered; what the user types or clicks reaches nothing
// but the run's window's frame inside the main window (so the window moves); no window holding
// the run closes; a box opened in the middle of a run takes its input as ever.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "files/LongRun.h"
#include "support/TestMain.h"

namespace in_tst_long_run {
using namespace vexqz;

namespace {

// The types of the events that reached an object (after the application's filters).
class Recebidos : public QObject {
public:
    QList<QEvent::Type> tipos;
    bool eventFilter(QObject*, QEvent* e) override {
        tipos << e->type();
        return false;
    }
};

QEvent* evento(const QString& tipo) {
    const QPointF ponto(5, 5);
    if (tipo == QLatin1String("tecla"))
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    if (tipo == QLatin1String("clique"))
        return new QMouseEvent(QEvent::MouseButtonPress, ponto, ponto, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (tipo == QLatin1String("roda"))
        return new QWheelEvent(ponto, ponto, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    return new QEvent(QEvent::User);
}

}  // namespace

class TstLongRun : public QObject {
    Q_OBJECT
    // The main window with the run's window in its work area, and another window beside.
    std::unique_ptr<QMainWindow> m_principal;
    QMdiArea* m_area = nullptr;
    QWidget* m_janela = nullptr;
    QLineEdit* m_campo = nullptr;
    QMdiSubWindow* m_quadro = nullptr;
    QMdiSubWindow* m_outroQuadro = nullptr;
    std::unique_ptr<QWidget> m_outra;
    QPushButton* m_botao = nullptr;

    QObject* alvo(const QString& nome) const {
        if (nome == QLatin1String("campo")) return m_campo;
        if (nome == QLatin1String("quadro")) return m_quadro;
        if (nome == QLatin1String("outro quadro")) return m_outroQuadro;
        if (nome == QLatin1String("principal")) return m_principal.get();
        if (nome == QLatin1String("botao")) return m_botao;
        if (nome == QLatin1String("outra")) return m_outra.get();
        return m_janela;
    }

private slots:
    void init() {
        m_principal = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_principal.get());
        m_principal->setCentralWidget(m_area);
        m_janela = new QWidget;
        m_campo = new QLineEdit(m_janela);
        m_quadro = m_area->addSubWindow(m_janela);
        m_outroQuadro = m_area->addSubWindow(new QWidget);
        m_outra = std::make_unique<QWidget>();
        m_botao = new QPushButton(QStringLiteral("Outra"), m_outra.get());
        m_principal->show();
        m_outra->show();
    }
    void cleanup() {
        m_outra.reset();
        m_principal.reset();
    }

    void eventsAtAPulse_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("para");
        QTest::addColumn<bool>("entregue");
        QTest::newRow("the program's posted event") << "programa" << "janela" << true;
        QTest::newRow("a key in the run's field") << "tecla" << "campo" << false;
        QTest::newRow("a key in another window") << "tecla" << "outra" << false;
        QTest::newRow("a click on the run's field") << "clique" << "campo" << false;
        QTest::newRow("a click on another window's button") << "clique" << "botao" << false;
        QTest::newRow("the wheel over the main window") << "roda" << "principal" << false;
        QTest::newRow("a click on the run window's frame") << "clique" << "quadro" << true;
        QTest::newRow("a click on another window's frame") << "clique" << "outro quadro" << false;
    }
    void eventsAtAPulse() {
        QFETCH(QString, tipo);
        QFETCH(QString, para);
        QFETCH(bool, entregue);
        QObject* destino = alvo(para);
        Recebidos recebidos;
        destino->installEventFilter(&recebidos);
        const QEvent::Type t = std::unique_ptr<QEvent>(evento(tipo))->type();
        {
            const LongRun corrida(m_janela);
            QCoreApplication::postEvent(destino, evento(tipo));
            // Between two pulses nothing is delivered.
            QVERIFY(!recebidos.tipos.contains(t));
            LongRun::pulse();
            QCOMPARE(recebidos.tipos.contains(t), entregue);
            recebidos.tipos.clear();
        }
        // After the run, the user's input is the window's again.
        QCoreApplication::postEvent(destino, evento(tipo));
        QCoreApplication::sendPostedEvents(destino);
        QVERIFY(recebidos.tipos.contains(t));
        destino->removeEventFilter(&recebidos);
    }

    // Outside a run a pulse lets nothing through: a writer or an import run without a window
    // (a test's, a tool's) goes on as it always did.
    void noPulseOutsideARun() {
        Recebidos recebidos;
        m_janela->installEventFilter(&recebidos);
        QCoreApplication::postEvent(m_janela, new QEvent(QEvent::User));
        QVERIFY(!LongRun::underWay());
        QVERIFY(!LongRun::due());
        LongRun::pulse();
        QVERIFY(!recebidos.tipos.contains(QEvent::User));
        QCoreApplication::sendPostedEvents(m_janela);
        QVERIFY(recebidos.tipos.contains(QEvent::User));
    }

    // Closed in the middle of a run (its frame's button, the window system's close, the main
    // window), the run's window and what holds it stay; another window closes.
    void closesDuringARun_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("the run's window") << "janela" << false;
        QTest::newRow("its frame") << "quadro" << false;
        QTest::newRow("the main window") << "principal" << false;
        QTest::newRow("another window") << "outra" << true;
    }
    void closesDuringARun() {
        QFETCH(QString, janela);
        QFETCH(bool, fecha);
        auto* w = qobject_cast<QWidget*>(alvo(janela));
        std::optional<bool> fechou;
        {
            const LongRun corrida(m_janela);
            // A timer is one of the events a pulse delivers.
            QTimer::singleShot(0, w, [&] { fechou = w->close(); });
            LongRun::pulse();
        }
        QVERIFY(fechou.has_value());
        QCOMPARE(*fechou, fecha);
        QCOMPARE(w->isVisible(), !fecha);
        // After the run the window closes.
        if (!fecha) QVERIFY(w->close());
    }

    // A box the run opens (here from an event a pulse delivered) has an event loop of its own:
    // its keys reach it.
    void aBoxInTheRunTakesItsInput() {
        QLineEdit caixa;
        caixa.show();
        QString lido;
        {
            const LongRun corrida(m_janela);
            QTimer::singleShot(0, &caixa, [&] {
                QEventLoop laco;
                QCoreApplication::postEvent(&caixa, evento(QStringLiteral("tecla")));
                QTimer::singleShot(0, &laco, &QEventLoop::quit);
                laco.exec();
                lido = caixa.text();
            });
            LongRun::pulse();
            // Each run's field stays as it was.
            QCOMPARE(m_campo->text(), QString());
        }
        QCOMPARE(lido, QStringLiteral("x"));
    }

    // The window's own painting comes right before the pulse lets the paints through.
    void theWindowSetsWhatItShowsBeforeEachPulse() {
        QStringList passos;
        Recebidos recebidos;
        m_janela->installEventFilter(&recebidos);
        {
            const LongRun corrida(m_janela, [&] { passos << QStringLiteral("mostra"); });
            QCoreApplication::postEvent(m_janela, new QEvent(QEvent::User));
            QTimer::singleShot(0, m_janela, [&] { passos << QStringLiteral("evento"); });
            LongRun::pulse();
        }
        QCOMPARE(passos, (QStringList{"mostra", "evento"}));
        QVERIFY(recebidos.tipos.contains(QEvent::User));
    }
};

VEXQZ_TEST_MAIN(TstLongRun)

}  // namespace in_tst_long_run
#include "tst_long_run.moc"
