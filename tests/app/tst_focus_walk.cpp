// Every window of the menu, opened as the menu opens it on the demo database, with the first
// stored row shown ("&Próximo") where it browses; every window a double click on the first row
// of one of its grids opens, and every window one of its buttons opens: the focus taken into
// and out of each control, Enter and Tab pressed on each, then "&Limpar". Nothing may end the
// program, show a database error or hang. Message boxes and file pickers are answered as a
// user pressing Enter would (their default answer; a picker cancelled, a print dialog too); a
// modal window of the program's own (a look-up a button opens) is closed as soon as it shows.
// On SQLite only: the walk drives the widgets, the same on both backends, and the PostgreSQL
// pass would add half again to its time.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/DialogService.h"
#include "shell/MainWindow.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_focus_walk {
using namespace vexqz;
using namespace vexqz::test;

namespace {

// A step that does not come back within this ends the run, naming the step: a hang.
constexpr int kHangSeconds = 30;

// Watches the walk from another thread: the walk names each step; a step that does not end
// in time is a hang, and the program is ended naming it (the test thread is stuck in it).
class Watchdog {
public:
    Watchdog() : m_thread([this] { run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void step(const QString& what) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = what.toStdString();
        m_since = std::chrono::steady_clock::now();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (!m_stop && std::chrono::steady_clock::now() - m_since > std::chrono::seconds(kHangSeconds)) {
                std::fprintf(stderr, "FAIL: hang, no return within %d s from: %s\n", kHangSeconds, m_step.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::string m_step = "start";
    std::chrono::steady_clock::time_point m_since = std::chrono::steady_clock::now();
    std::thread m_thread;
};

// The controls the focus can reach by Tab, in the window's focus order.
QList<QPointer<QWidget>> controlesFocaveis(QWidget* janela) {
    QList<QPointer<QWidget>> out;
    QWidget* w = janela;
    do {
        w = w->nextInFocusChain();
        if (w != janela && janela->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            out << w;
    } while (w && w != janela && out.size() < 500);
    return out;
}

}  // namespace

class TstFocusWalk : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_pasta;
    Desk m_mesa;
    std::unique_ptr<Watchdog> m_cao;
    int m_subjanelas = 0;

    void passo(const QString& janela, const QString& oque) {
        m_cao->step(janela + QStringLiteral(": ") + oque);
    }
    int percorre(QPointer<QWidget> janela, const QString& nome, int inicio, bool sub);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void walk_data();
    void walk();
};

void TstFocusWalk::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    // A file a window writes with the name it proposes lands here, not beside the test.
    QVERIFY(QDir::setCurrent(m_pasta.path()));
    const QString falha = m_mesa.start();
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
    m_cao = std::make_unique<Watchdog>();
    m_mesa.step = [this](const QString& s) { m_cao->step(s); };
}

void TstFocusWalk::cleanupTestCase() {
    const QStringList fechadas = m_mesa.closedModals();
    m_mesa.stop();
    m_cao.reset();
    if (!fechadas.isEmpty()) qInfo("modal windows closed: %s", qPrintable(fechadas.join(QStringLiteral(", "))));
    // Were none opened, the double click would no longer reach the grids: half the walk lost.
    QVERIFY2(m_subjanelas > 0, "no window opened from a grid row");
}

void TstFocusWalk::walk_data() {
    QTest::addColumn<QString>("menu");
    for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
}

void TstFocusWalk::walk() {
    QFETCH(QString, menu);
    QElapsedTimer relogio;
    relogio.start();
    const QList<QPointer<QWidget>> antes = m_mesa.openWindows();
    QPointer<QWidget> janela = m_mesa.openWithRow(menu);
    if (janela) {
        // A double click on the first row of each grid; a window it opens is walked, then closed.
        m_subjanelas += m_mesa.visitGridRowWindows(janela, menu, [this](QWidget* nova, const QString& caminho) {
            percorre(nova, caminho, 0, true);
        });
        // A button that closes the window ("&Fim"): the window is opened again and the walk
        // goes on after that button.
        for (int de = 0, vezes = 0; (de = percorre(janela, menu, de, false)) >= 0 && ++vezes < 10;) {
            passo(menu, QStringLiteral("open again"));
            m_mesa.closeNew(antes, nullptr);
            janela = WindowHost::openEntry(menu);
            settle();
            if (!janela) break;
        }
    }
    passo(menu, QStringLiteral("close"));
    m_mesa.closeNew(antes, nullptr);
    // A database error box, or the program ended by one, is a fault of the window too.
    QStringList erros;
    for (const QString& m : m_mesa.dialogs().messages())
        if (m.startsWith(QLatin1String("Error #"))) erros << m;
    m_mesa.dialogs().clear();
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(QLatin1Char('\n'))));
    QVERIFY2(m_mesa.main().isVisible(), "the program ended");
    if (relogio.elapsed() > 3000) qInfo("%s took %lld ms", qPrintable(menu), relogio.elapsed());
}

// Focus into and out of every control from the inicio-th on, Enter and Tab on each, then
// "&Limpar". Answers where to go on from when a control's Enter closed the window, else -1.
// sub: a window opened from another (its own sub-windows are closed unwalked).
int TstFocusWalk::percorre(QPointer<QWidget> janela, const QString& nome, int inicio, bool sub) {
    const QList<QPointer<QWidget>> antes = m_mesa.openWindows();
    const QList<QPointer<QWidget>> controles = controlesFocaveis(janela);
    for (int i = inicio; i < controles.size(); ++i) {
        const QPointer<QWidget>& c = controles.at(i);
        if (!janela) return -1;
        if (!reachable(c) || !janela->isEnabled()) continue;
        const QString aqui = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                       : c->objectName();
        m_mesa.activate(janela);
        passo(nome, aqui + QStringLiteral(": focus in"));
        c->setFocus(Qt::TabFocusReason);
        settle();
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            if (!janela || !reachable(c)) break;
            // Enter on a button presses it: its dialogs are answered, a window it opens is closed.
            passo(nome, aqui + (tecla == Qt::Key_Return ? QStringLiteral(": Enter") : QStringLiteral(": Tab")));
            c->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c, tecla);
            settle();
            // A window a button of a menu window opens (an import, a chooser) is walked too,
            // one level down only.
            if (!sub)
                for (const QPointer<QWidget>& nova : m_mesa.openWindows())
                    if (nova && nova != janela && !antes.contains(nova))
                        percorre(nova, nome + QStringLiteral(" > ") + nova->objectName(), 0, true);
            m_mesa.closeNew(antes, janela);
        }
        if (!janela) return i + 1;
    }
    if (!janela) return -1;
    auto* limpar = janela->findChild<QAbstractButton*>(QStringLiteral("cmdLimpar"));
    if (reachable(limpar)) {
        m_mesa.activate(janela);
        passo(nome, QStringLiteral("cmdLimpar"));
        QTest::mouseClick(limpar, Qt::LeftButton);
        settle();
        m_mesa.closeNew(antes, janela);
    }
    return -1;
}

VEXQZ_TEST_MAIN(TstFocusWalk)

}  // namespace in_tst_focus_walk
#include "tst_focus_walk.moc"
