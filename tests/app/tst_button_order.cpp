// The order of the buttons of every window of the menu, opened as the menu opens it on the
// demo database, and of every window a double click on the first row of one of its grids
// opens: "&Incluir", "&Alterar", "&Excluir", "&Anterior", "&Próximo", "&Gera Arquivo" and
// "I&mportação" stand, in their row and on the tab chain alike, in the order the window has:
// the frame's, or another where the window's own description gives it (the table below).
// On SQLite only: what is looked at is the widgets', the same on both backends.
#include <QAbstractButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "frame/ButtonBar.h"
#include "platform/DialogService.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_button_order {
using namespace vexqz;
using namespace vexqz::test;

namespace {

const ButtonOrder kExcluir{.deleteBeforeChange = true};
const ButtonOrder kProximo{.nextBeforePrevious = true};
const ButtonOrder kExcluirProximo{.deleteBeforeChange = true, .nextBeforePrevious = true};
const ButtonOrder kImportacao{.importBeforeGenerate = true};
const ButtonOrder kExcluirImportacao{.deleteBeforeChange = true, .importBeforeGenerate = true};
const ButtonOrder kTodas{.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true};

// The windows whose buttons stand otherwise than the frame lays them out.
const QHash<QString, ButtonOrder>& ordens() {
    static const QHash<QString, ButtonOrder> o{
        // Countries, regions, federation units, postal codes, special taxation regimes.
        {QStringLiteral("frmtabPai"), kExcluir},
        {QStringLiteral("frmTabRegiaoUF"), kExcluir},
        {QStringLiteral("frmTabAux"), kExcluir},
        {QStringLiteral("frmTabQZCep"), kExcluir},
        {QStringLiteral("frmTabCodRegTrib"), kExcluir},
        // The SPED code tables, the CPRB activities, retention codes, the referential chart and
        // the links to it.
        {QStringLiteral("frmTabQZSRFSTPis"), kExcluir},
        {QStringLiteral("frmTabQZSRFSTCof"), kExcluir},
        {QStringLiteral("frmTabQZSRFSTIcms"), kExcluir},
        {QStringLiteral("frmTabQZSRFSTIpi"), kExcluir},
        {QStringLiteral("frmTabQZSRFEnqIPI"), kExcluir},
        {QStringLiteral("frmTabQZSRFSitDoc"), kExcluir},
        {QStringLiteral("frmTabQZSCFOP"), kExcluir},
        {QStringLiteral("frmTabQZSRFBCCred"), kExcluir},
        {QStringLiteral("frmTabQZSRFTipoCred"), kExcluir},
        {QStringLiteral("frmTabQZSRFAjCred"), kExcluir},
        {QStringLiteral("frmTabQZSRFTipoCFrete"), kExcluir},
        {QStringLiteral("frmTabQZSRFDetCP"), kExcluir},
        {QStringLiteral("frmTabQZSRFAtv"), kExcluir},
        {QStringLiteral("frmTabRef"), kExcluir},
        {QStringLiteral("frmTabQZSPrf"), kExcluirProximo},
        // The complementary codes, whose row runs from "I&mportação" to "&Incluir".
        {QStringLiteral("frmTabQZSCcp"), kProximo},
        {QStringLiteral("frmTabQZSPrc"), kExcluir},
        // The goods-note items, the service-note and energy documents' details, the fixed-asset
        // operations, withheld amounts, the credit apurações with their details and adjustments,
        // the CPRB regime, details, consolidation and adjustments.
        {QStringLiteral("frmMovQZSNfpIt"), kExcluir},
        {QStringLiteral("frmMovQZSNfsPr"), kExcluir},
        {QStringLiteral("frmMovQZSNfEnDp"), kExcluir},
        {QStringLiteral("frmMovQZSNfEnDc"), kExcluir},
        {QStringLiteral("frmMovQZSNfEnPr"), kExcluir},
        {QStringLiteral("frmMovQZSOutAtv"), kExcluirProximo},
        {QStringLiteral("frmMovQZSOutRet"), kExcluirProximo},
        {QStringLiteral("frmMovQZSApurCOF"), kExcluir},
        {QStringLiteral("frmMovQZSApurCOFd"), kExcluir},
        {QStringLiteral("frmMovQZSApurCOFAju"), kExcluir},
        {QStringLiteral("frmMovQZSApurPIS"), kExcluir},
        {QStringLiteral("frmMovQZSApurPISd"), kExcluir},
        {QStringLiteral("frmMovQZSApurPISAju"), kExcluir},
        {QStringLiteral("frmMovQZSCPRegApur"), kExcluirProximo},
        {QStringLiteral("frmMovQZSCPRegC"), kExcluirProximo},
        {QStringLiteral("frmMovQZSCPDet"), kExcluirProximo},
        {QStringLiteral("frmMovQZSCPDetD"), kExcluir},
        {QStringLiteral("frmMovQZSCPDetP"), kExcluir},
        {QStringLiteral("frmMovQZSCPRegCD"), kExcluir},
        // IN86: participants, earnings and deductions, goods and services.
        {QStringLiteral("frmTabQZEmp"), kExcluirProximo},
        {QStringLiteral("frmTabQZTpd"), kTodas},
        {QStringLiteral("frmTabQZItm"), kTodas},
        // IN86 registers whose "I&mportação" comes first.
        {QStringLiteral("frmTabQZPln"), kImportacao},
        {QStringLiteral("frmTabQZCCt"), kImportacao},
        {QStringLiteral("frmTabQZNtp"), kImportacao},
        {QStringLiteral("frmTabQZDoF"), kImportacao},
        {QStringLiteral("frmMovQZFolFEmp"), kImportacao},
        {QStringLiteral("frmMovQZFISNFPItemPC"), kImportacao},
        {QStringLiteral("frmMovQZFISNFPItemPCe"), kImportacao},
        // IN86: complements of third parties' entry lines, the service notes, their lines and
        // complements, accounting entries and balances, titles, foreign trade.
        {QStringLiteral("frmMovQZFISNFTItemPCe"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSTItem"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSTItemPCe"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSMestre"), kTodas},
        {QStringLiteral("frmMovQZFISNFSItem"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSItemPC"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSMRs"), kExcluirImportacao},
        {QStringLiteral("frmMovQZFISNFSTMestre"), kTodas},
        {QStringLiteral("frmMovQZFISNFSTMRe"), kTodas},
        {QStringLiteral("frmMovQZCTBLanc"), kTodas},
        {QStringLiteral("frmMovQZCTBSald"), kTodas},
        {QStringLiteral("frmMovQZFINTitu"), kTodas},
        {QStringLiteral("frmMovQZCEXExp"), kTodas},
        {QStringLiteral("frmMovQZCEXImp"), kTodas},
    };
    return o;
}

struct Par {
    const char* primeiro;  // as the frame lays them out
    const char* segundo;
    bool ButtonOrder::*invertido;
};
const Par kPares[] = {{"cmdAlterar", "cmdExcluir", &ButtonOrder::deleteBeforeChange},
                      {"cmdAnterior", "cmdPróximo", &ButtonOrder::nextBeforePrevious},
                      {"cmdExportação", "cmdImportar", &ButtonOrder::importBeforeGenerate}};

QAbstractButton* botao(QWidget* window, const char* nome) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromUtf8(nome));
    return b && b->isVisible() ? b : nullptr;
}

// Whether a stands before b as the user reads the window: in one row, the left one; else the
// upper one.
bool antesNaTela(QWidget* window, QWidget* a, QWidget* b) {
    const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
    const bool mesmaLinha = qAbs(ra.center().y() - rb.center().y()) < qMin(ra.height(), rb.height()) / 2;
    return mesmaLinha ? ra.x() < rb.x() : ra.y() < rb.y();
}

// Whether Tab reaches a before b, from the window's first control.
bool antesNoTab(QWidget* window, QWidget* a, QWidget* b) {
    int passos = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window && passos < 2000;
         w = w->nextInFocusChain(), ++passos) {
        if (w == a) return true;
        if (w == b) return false;
    }
    return false;
}

QString legivel(const char* nome) { return QString::fromUtf8(nome).mid(3); }

}  // namespace

class TstButtonOrder : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_folder;
    Desk m_desk;
    QSet<QString> m_vistas;

    QStringList falhas(QWidget* window, const QString& path) {
        QStringList out;
        m_vistas << window->objectName();
        const ButtonOrder ordem = ordens().value(window->objectName());
        for (const Par& p : kPares) {
            QAbstractButton* a = botao(window, p.primeiro);
            QAbstractButton* b = botao(window, p.segundo);
            if (!a || !b) continue;
            const bool invertido = ordem.*p.invertido;
            QWidget* antes = invertido ? b : a;
            QWidget* depois = invertido ? a : b;
            const QString par = invertido ? legivel(p.segundo) + QStringLiteral(" before ") + legivel(p.primeiro)
                                          : legivel(p.primeiro) + QStringLiteral(" before ") + legivel(p.segundo);
            if (!antesNaTela(window, antes, depois)) out << path + QStringLiteral(": on screen, not ") + par;
            if (!antesNoTab(window, antes, depois)) out << path + QStringLiteral(": on the tab chain, not ") + par;
        }
        return out;
    }

private slots:
    void initTestCase() {
        registerAllWindows();
        VEXQZ_OPEN_TEST_DB(m_db, true);
        QVERIFY(QDir::setCurrent(m_folder.path()));
        const QString failed = m_desk.start(QSize(1024, 768));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanupTestCase() {
        m_desk.stop();
        // Every window of the table was met: a renamed window is not passed over silently.
        QStringList perdidas;
        for (auto i = ordens().cbegin(); i != ordens().cend(); ++i)
            if (!m_vistas.contains(i.key())) perdidas << i.key();
        QVERIFY2(perdidas.isEmpty(), qPrintable(perdidas.join(u' ')));
    }

    void order_data() {
        QTest::addColumn<QString>("menu");
        for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
    }
    void order() {
        QFETCH(QString, menu);
        const QList<QPointer<QWidget>> before = m_desk.openWindows();
        QPointer<QWidget> window = m_desk.openWithRow(menu);
        QStringList out;
        if (window) {
            out << falhas(window, menu);
            m_desk.visitGridRowWindows(window, menu,
                                       [&](QWidget* opened, const QString& path) { out << falhas(opened, path); });
        }
        m_desk.closeNew(before, nullptr);
        m_desk.dialogs().clear();
        out.removeDuplicates();
        for (const QString& f : std::as_const(out)) qWarning("%s", qPrintable(f));
        QVERIFY2(out.isEmpty(), "buttons out of their order (above)");
    }
};

VEXQZ_TEST_MAIN(TstButtonOrder)

}  // namespace in_tst_button_order
#include "tst_button_order.moc"
