// A long run lets the events through at its pulses, and only while it lasts: paints, timers and
// the program's own posted events are delivered; what the user types or clicks reaches nothing
// but the run's window's frame inside the main window (so the window moves); no window holding
// the run closes; a box opened in the middle of a run takes its input as ever. A click on another
// window takes neither the focus nor the front, and the focus ends in the run's window. What the
// desk does meanwhile is no part of the run (outsider), and the work it asks to do alone waits
// for the run's end.
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "run/LongRun.h"
#include "platform/LongRunDesk.h"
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
    QLineEdit* m_outroCampo = nullptr;
    std::unique_ptr<QWidget> m_outra;
    QPushButton* m_botao = nullptr;

    QObject* alvo(const QString& nome) const {
        if (nome == QLatin1String("campo")) return m_campo;
        if (nome == QLatin1String("quadro")) return m_quadro;
        if (nome == QLatin1String("outro quadro")) return m_outroQuadro;
        if (nome == QLatin1String("principal")) return m_principal.get();
        if (nome == QLatin1String("botao")) return m_botao;
        if (nome == QLatin1String("outra")) return m_outra.get();
        if (nome == QLatin1String("outro campo")) return m_outroCampo;
        return m_janela;
    }

private slots:
    // As the main window does.
    void initTestCase() { installLongRunDesk(); }

    void init() {
        m_principal = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_principal.get());
        m_principal->setCentralWidget(m_area);
        m_janela = new QWidget;
        m_campo = new QLineEdit(m_janela);
        m_quadro = m_area->addSubWindow(m_janela);
        auto* outraJanela = new QWidget;
        m_outroCampo = new QLineEdit(outraJanela);
        m_outroQuadro = m_area->addSubWindow(outraJanela);
        m_outra = std::make_unique<QWidget>();
        m_botao = new QPushButton(QStringLiteral("Outra"), m_outra.get());
        // Side by side: a click on the other window reaches it.
        m_principal->resize(800, 400);
        m_quadro->setGeometry(0, 0, 300, 200);
        m_outroQuadro->setGeometry(350, 0, 300, 200);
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

    // Code a pulse or a box's loop runs is the desk's, not the run's; the run's own code, and
    // everything outside a run, is not.
    void whoIsOutside() {
        QVERIFY(!LongRun::outsider());
        QList<bool> fora;
        {
            const LongRun corrida(m_janela);
            fora << LongRun::outsider();
            QTimer::singleShot(0, m_janela, [&] {
                fora << LongRun::outsider();
                QEventLoop laco;
                QTimer::singleShot(0, &laco, [&] { fora << LongRun::outsider(); laco.quit(); });
                laco.exec();
            });
            LongRun::pulse();
            fora << LongRun::outsider();
            // A box the run itself opens: what its loop delivers is the desk's.
            QEventLoop caixa;
            QTimer::singleShot(0, &caixa, [&] { fora << LongRun::outsider(); caixa.quit(); });
            caixa.exec();
            fora << LongRun::outsider();
        }
        QCOMPARE(fora, (QList<bool>{false, true, true, false, true, false}));
        QVERIFY(!LongRun::outsider());
    }

    // Work the desk asks to do alone runs at once outside a run; during one it waits until the
    // last run has ended and its code gave the event loop back, in the order asked; work whose
    // object is gone is dropped, and a run begun before it could run makes it wait again.
    void workWaitsForTheRunsEnd() {
        QStringList feito;
        LongRun::whenAlone(m_janela, [&] { feito << QStringLiteral("fora"); });
        QCOMPARE(feito, QStringList{"fora"});
        auto efemero = std::make_unique<QObject>();
        {
            const LongRun corrida(m_janela);
            QTimer::singleShot(0, m_janela, [&] { LongRun::whenAlone(m_janela, [&] { feito << QStringLiteral("a"); }); });
            LongRun::pulse();
            {
                const LongRun dentro(m_janela);
                LongRun::whenAlone(efemero.get(), [&] { feito << QStringLiteral("perdido"); });
            }
            LongRun::whenAlone(m_janela, [&] { feito << QStringLiteral("b"); });
            QCoreApplication::sendPostedEvents();
            QCOMPARE(feito, QStringList{"fora"});
        }
        efemero.reset();
        // Before the event loop runs again, the run's window's code goes on: nothing yet.
        QCOMPARE(feito, QStringList{"fora"});
        {
            const LongRun outra(m_janela);
            QCoreApplication::sendPostedEvents();
            QCOMPARE(feito, QStringList{"fora"});
        }
        // Asked while the work waits for the event loop: behind it.
        LongRun::whenAlone(m_janela, [&] { feito << QStringLiteral("c"); });
        QCOMPARE(feito, QStringList{"fora"});
        QCoreApplication::sendPostedEvents();
        QCOMPARE(feito, (QStringList{"fora", "a", "b", "c"}));
    }

    // A click on another window in the main window, as the window system gives it, during a run:
    // the focus stays in the run's window and so does the front.
    void aClickOnAnotherWindowTakesNothing_data() {
        QTest::addColumn<QString>("para");
        QTest::newRow("another window's field") << "outro campo";
        QTest::newRow("another window's frame") << "outro quadro";
    }
    void aClickOnAnotherWindowTakesNothing() {
        QFETCH(QString, para);
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal.get()));
        m_area->setActiveSubWindow(m_quadro);
        m_campo->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_campo);
        auto* w = qobject_cast<QWidget*>(alvo(para));
        Recebidos recebidos;
        w->installEventFilter(&recebidos);
        {
            const LongRun corrida(m_janela);
            // Through the window system's window, as a real click comes.
            QTimer::singleShot(0, w, [&] {
                QTest::mouseClick(m_principal->windowHandle(), Qt::LeftButton, {}, w->mapTo(m_principal.get(), QPoint(4, 4)));
            });
            LongRun::pulse();
            QCOMPARE(QApplication::focusWidget(), m_campo);
            QCOMPARE(m_area->activeSubWindow(), m_quadro);
        }
        QVERIFY(!recebidos.tipos.contains(QEvent::MouseButtonPress));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(QApplication::focusWidget(), m_campo);
        w->removeEventFilter(&recebidos);
    }

    // The run's window turns its control off (the focus leaves it, to another window), a close
    // is tried and a box comes and goes: once the run has ended, the focus is back in the run's
    // window, where its code left it or on the control that had it.
    void theFocusEndsInTheRunsWindow_data() {
        QTest::addColumn<bool>("janelaPoeFoco");
        QTest::newRow("the window puts it nowhere") << false;
        QTest::newRow("the window puts it on its field") << true;
    }
    void theFocusEndsInTheRunsWindow() {
        QFETCH(bool, janelaPoeFoco);
        auto* botao = new QPushButton(QStringLiteral("Processar"), m_janela);
        botao->setFocusPolicy(Qt::StrongFocus);
        botao->show();
        m_principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_principal.get()));
        m_area->setActiveSubWindow(m_quadro);
        botao->setFocus();
        QCOMPARE(QApplication::focusWidget(), botao);
        m_campo->setEnabled(false);
        {
            const LongRun corrida(m_janela);
            botao->setEnabled(false);
            QTimer::singleShot(0, m_quadro, [&] {
                m_quadro->close();
                QEventLoop caixa;
                QWidget box;
                box.show();
                QTimer::singleShot(0, &caixa, &QEventLoop::quit);
                caixa.exec();
            });
            LongRun::pulse();
        }
        botao->setEnabled(true);
        m_campo->setEnabled(true);
        if (janelaPoeFoco) m_campo->setFocus();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_principal->focusWidget(), janelaPoeFoco ? static_cast<QWidget*>(m_campo) : botao);
        QCOMPARE(m_area->activeSubWindow(), m_quadro);
    }
};

VEXQZ_TEST_MAIN(TstLongRun)

}  // namespace in_tst_long_run
#include "tst_long_run.moc"
