// The import choosers: what each button does for each register (as the areas register it),
// and the register coming back to life on every way out.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestMain.h"
#include "tools/frmGridSele.h"
#include "tools/frmGridSelX.h"

namespace vexqz {
// Declared by hand, so its signature must stay the same as the definition's or the test no longer
// links. initTestCase calls it once, and the dispatch table tests read what it registered.
void register_in86_import_choices();
}

namespace in_tst_choosers {
using namespace vexqz;


namespace {
// Both texts are compared whole, accents included, so a change of wording in the choosers has to
// be made here too.
const QString kNao = QStringLiteral("Não existe importador de dados do Sistema para esta opção");
const QString kMestre = QStringLiteral("Importador na opção do registro mestre");

// What a button does, as one text: the window it opens or the message it shows.
QString efeito(const AcaoImportacao& a) { return a.abreJanela() ? a.janela : QStringLiteral("msg:") + a.mensagem; }

// Registers one import window that counts what it was asked to open for.
QWidget* ultimoImport = nullptr;
// The factory keeps the opener it was given as a property of the new window and leaves the window
// in ultimoImport, so a test can check both who asked and what was opened. A later import
// overwrites the pointer. The name stays registered until unregisterImportWindow is called with
// it.
void registraImport(const QString& nome) {
    registerImportWindow(nome, [nome](QWidget* opener) {
        auto* w = new QWidget;
        // Stored as QObject* because the test reads it back with value<QObject*>(); the two types
        // have to agree or the read gives null.
        w->setProperty("opener", QVariant::fromValue<QObject*>(opener));
        ultimoImport = w;
        return w;
    });
}

// Stands in for a register window. The object name is what matters, since the chooser picks its
// actions by it. The window has no parent, so the test that asks for it must delete it.
QWidget* novoRegistro(const QString& nome) {
    auto* w = new QWidget;
    w->setObjectName(nome);
    w->show();
    return w;
}
}  // namespace

// Tests the choosers at two levels. The table tests ask the static acaoPara what a button would do
// and open no window. The others open a real chooser over a register with abre, press a button,
// and follow the register's enabled state until the chooser or the import window is gone.
class TstChoosers : public QObject {
    Q_OBJECT
    ScriptedDialogService* dialogs = nullptr;

private slots:
    // Must run before any row of dispatchTable, because the window names expected there come from
    // these registrations.
    void initTestCase() { register_in86_import_choices(); }
    void init() {
        // A fresh dialog service for each test, so messages() holds what that test caused and
        // nothing from the one before.
        dialogs = new ScriptedDialogService;
        DialogService::install(dialogs);
        // Cleared so that QVERIFY(ultimoImport) proves an import window was opened by the current
        // test; a pointer left from an earlier one would pass just as well.
        ultimoImport = nullptr;
    }

    // One row for each register: the column sistema is what cmdTabVexf must do and texto what
    // cmdArqTexto must do. For frmTabQZTpd the first gives the "no importer" message and the
    // second opens frmTabQZTItx.
    void dispatchTable_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("texto");
        // The prefix is the one efeito adds, so an expected message can never be taken for a
        // window name.
        const QString nao = QStringLiteral("msg:") + kNao, mestre = QStringLiteral("msg:") + kMestre;
        QTest::newRow("SPED code table, no importer") << "frmTabQZSCcp" << nao << nao;
        QTest::newRow("participants") << "frmTabQZEmp" << "frmTabQZEIer" << "frmTabQZEItx";
        QTest::newRow("items") << "frmTabQZItm" << "frmTabQZIIer" << "frmTabQZIItx";
        QTest::newRow("document types") << "frmTabQZTpd" << nao << "frmTabQZTItx";
        QTest::newRow("chart") << "frmTabQZPln" << "frmTabQZPIer" << "frmTabQZPItx";
        QTest::newRow("natures") << "frmTabQZNtp" << "frmTabQZNIer" << "frmTabQZNItx";
        QTest::newRow("cost centres") << "frmTabQZCCt" << "frmTabQZCIer" << "frmTabQZCItx";
        QTest::newRow("own notes") << "frmMovQZFISNFPMestre" << "frmMovQZFISNFPMIer" << "frmMovQZFISNFPMItx";
        QTest::newRow("third notes") << "frmMovQZFISNFTMestre" << "frmMovQZFISNFTMIer" << "frmMovQZFISNFTMItx";
        // The comparison is case sensitive and the names are not regular: own lines use a small i
        // in frmMovQZFISNFPiIer but a capital one in frmMovQZFISNFPIItx, while the third-party
        // lines below use the small i in both.
        QTest::newRow("own note lines") << "frmMovQZFISNFPItem" << "frmMovQZFISNFPiIer" << "frmMovQZFISNFPIItx";
        QTest::newRow("third note lines") << "frmMovQZFISNFTItem" << "frmMovQZFISNFTiIer" << "frmMovQZFISNFTiItx";
        QTest::newRow("own lines PC") << "frmMovQZFISNFPItemPC" << "frmMovQZFISNFPiIerPC" << nao;
        QTest::newRow("own lines PCe") << "frmMovQZFISNFPItemPCe" << "frmMovQZFISNFPiIerPCe" << nao;
        QTest::newRow("third lines PCe") << "frmMovQZFISNFTItemPCe" << "frmMovQZFISNFTiIerPCe" << nao;
        QTest::newRow("own notes withheld") << "frmMovQZFISNFPMRs" << "frmMovQZFISNFPMRsIer" << nao;
        QTest::newRow("own notes retained") << "frmMovQZFISNFPMRe" << "frmMovQZFISNFPMReIer" << nao;
        QTest::newRow("third notes retained") << "frmMovQZFISNFTMRe" << "frmMovQZFISNFTMReIer" << nao;
        QTest::newRow("service notes") << "frmMovQZFISNFSMestre" << "frmMovQZFISNFSMIer" << "frmMovQZFISNFSMItx";
        // These service registers have no system import of their own, so the button answers with
        // the message that points to the master register, not with the general "no importer" one.
        QTest::newRow("service lines") << "frmMovQZFISNFSItem" << mestre << "frmMovQZFISNFSIItx";
        QTest::newRow("service lines PC") << "frmMovQZFISNFSItemPC" << mestre << nao;
        QTest::newRow("service withheld") << "frmMovQZFISNFSMRs" << mestre << nao;
        QTest::newRow("third service notes") << "frmMovQZFISNFSTMestre" << "frmMovQZFISNFSTMIer" << "frmMovQZFISNFSTMItx";
        QTest::newRow("third service lines") << "frmMovQZFISNFSTItem" << "frmMovQZFISNFSTiIer" << "frmMovQZFISNFSTIItx";
        QTest::newRow("third service PCe") << "frmMovQZFISNFSTItemPCe" << "frmMovQZFISNFSTiIerPCe" << nao;
        QTest::newRow("third service retained") << "frmMovQZFISNFSTMRe" << "frmMovQZFISNFSTMReIer" << nao;
        QTest::newRow("entries") << "frmMovQZCTBLanc" << "frmMovQZCTBLIer" << "frmMovQZCTBLItx";
        QTest::newRow("balances") << "frmMovQZCTBSald" << "frmMovQZCTBSIer" << "frmMovQZCTBSItx";
        QTest::newRow("titles") << "frmMovQZFINTitu" << "frmMovQZFINTIer" << "frmMovQZFINTItx";
        QTest::newRow("exports") << "frmMovQZCEXExp" << nao << "frmMovQZCEXEtx";
        QTest::newRow("imports") << "frmMovQZCEXImp" << nao << "frmMovQZCEXItx";
        QTest::newRow("stock") << "frmMovQZESTEst" << "frmMovQZESTEstIer" << "frmMovQZESTEstItx";
        QTest::newRow("inventory") << "frmMovQZESTInv" << "frmMovQZESTInvIer" << "frmMovQZESTInvItx";
        QTest::newRow("structure") << "frmMovQZESTPro" << "frmMovQZESTProIer" << "frmMovQZESTProItx";
        QTest::newRow("assets") << "frmMovQZPATBens" << "frmMovQZPATBIer" << "frmMovQZPATBItx";
        QTest::newRow("payroll employees") << "frmMovQZFolFEmp" << nao << "frmMovQZFolEItx";
        QTest::newRow("payroll payments") << "frmMovQZFolFPag" << nao << "frmMovQZFolPItx";
        // A register that no area has registered still gets a usable answer, the general message
        // for both buttons, and not an empty action.
        QTest::newRow("unknown opener") << "frmTabOutra" << nao << nao;
    }
    void dispatchTable() {
        QFETCH(QString, opener);
        QFETCH(QString, sistema);
        QFETCH(QString, texto);
        QCOMPARE(efeito(frmGridSele::acaoPara(opener, QStringLiteral("cmdTabVexf"))), sistema);
        QCOMPARE(efeito(frmGridSele::acaoPara(opener, QStringLiteral("cmdArqTexto"))), texto);
    }

    // The second chooser offers XML where the first offers text, and the two windows differ by the
    // last letter alone, IeX against Ier. An unknown opener falls back to the same message as in
    // frmGridSele.
    void goodsNoteChooserTable() {
        QCOMPARE(efeito(frmGridSelX::acaoPara("frmMovQZSNfp", "cmdArqXML")), QStringLiteral("frmMovQZSNfpIeX"));
        QCOMPARE(efeito(frmGridSelX::acaoPara("frmMovQZSNfp", "cmdTabVexf")), QStringLiteral("frmMovQZSNfpIer"));
        QCOMPARE(efeito(frmGridSelX::acaoPara("frmOutra", "cmdArqXML")), QStringLiteral("msg:") + kNao);
    }

    // Every way out that does not start an import enables the register again.
    void openerComesBack_data() {
        // The column como is either one of the words esc and close, or the object name of the
        // button to click.
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("Voltar") << "cmdFim" << "";
        QTest::newRow("Esc") << "esc" << "";
        QTest::newRow("close box") << "close" << "";
        // This row and the next lean on dispatchTable: for frmTabQZTpd the system button has no
        // importer at all, while the text button names a window, frmTabQZTItx, that nothing in
        // this test registers. The two cases must give different messages.
        QTest::newRow("no importer") << "cmdTabVexf" << kNao;
        QTest::newRow("importer not built yet") << "cmdArqTexto"
                                                << mensagemImportadorIndisponivel(QStringLiteral("frmTabQZTItx"));
    }
    void openerComesBack() {
        QFETCH(QString, como);
        QFETCH(QString, mensagem);
        gSessao().gTituloConsulta = QStringLiteral("Importação de Tipos de Documento");
        QWidget* registro = novoRegistro(QStringLiteral("frmTabQZTpd"));
        // A QPointer because the chooser deletes itself on the way out; it turns null then, where
        // a plain pointer would dangle.
        QPointer<frmGridSele> sele = frmGridSele::abre(registro);
        QVERIFY(!registro->isEnabled());
        QCOMPARE(sele->descricaoPgm(), QStringLiteral("frmTabQZTpd"));
        QCOMPARE(sele->windowTitle(), kTituloImportChooser);  // not what the last look-up left
        if (como == QLatin1String("esc")) QTest::keyClick(sele, Qt::Key_Escape);
        else if (como == QLatin1String("close")) sele->close();
        else sele->findChild<QPushButton*>(como)->click();
        // The deletion may wait for the event loop, so the check polls instead of reading the
        // pointer once.
        QTRY_VERIFY(sele.isNull());
        QVERIFY(registro->isEnabled());
        // Comparing whole lists also checks the count: a quiet way out must show no message, the
        // others exactly one.
        QCOMPARE(dialogs->messages(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        // Guarded by the expected message, since last() on an empty list is not allowed.
        if (!mensagem.isEmpty()) QCOMPARE(dialogs->shown.last().icon, MsgIcon::None);
        delete registro;
    }

    // The counterpart of openerComesBack: when an import does start, the chooser goes away but the
    // register stays disabled, and closing the import window is what enables it again.
    void importKeepsOpenerDisabledUntilItCloses() {
        registraImport(QStringLiteral("frmMovQZSNfpIer"));
        QWidget* notas = novoRegistro(QStringLiteral("frmMovQZSNfp"));
        QPointer<frmGridSelX> selx = frmGridSelX::abre(notas);
        selx->findChild<QPushButton*>(QStringLiteral("cmdTabVexf"))->click();
        QTRY_VERIFY(selx.isNull());
        QVERIFY(ultimoImport);
        QCOMPARE(ultimoImport->property("opener").value<QObject*>(), notas);
        QVERIFY(ultimoImport->isVisible());
        QVERIFY(!notas->isEnabled());
        ultimoImport->close();
        QTRY_VERIFY(notas->isEnabled());
        // Takes back the name registered above, so that a later test does not find this importer
        // by accident.
        unregisterImportWindow(QStringLiteral("frmMovQZSNfpIer"));
        delete notas;
    }

    // The same register imports payables or receivables. The column tipo goes into the label
    // lblTipo and decides the wording; botao decides between system and text file.
    void titlesImportCaptionFollowsItsKind_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("payables, host") << "CP" << "cmdTabVexf" << "Importação de Registro do Contas a Pagar do Sistema - ";
        QTest::newRow("receivables, text") << "CR" << "cmdArqTexto"
                                            << "Importação de Registros do Contas a Receber de Arquivo Texto - ";
    }
    void titlesImportCaptionFollowsItsKind() {
        QFETCH(QString, tipo);
        QFETCH(QString, botao);
        QFETCH(QString, inicio);
        registraImport(QStringLiteral("frmMovQZFINTIer"));
        registraImport(QStringLiteral("frmMovQZFINTItx"));
        // Padded with blanks on purpose: the caption must show "MARIA (EMPRESA)", so the padding
        // has to be trimmed.
        gSessao().gMatricula = QStringLiteral("MARIA          ");
        gSessao().gNomeAbrev = QStringLiteral("EMPRESA");
        QWidget* titulos = novoRegistro(QStringLiteral("frmMovQZFINTitu"));
        // A child of the register with this object name is where the kind, CP or CR, is placed for
        // the caption to follow.
        auto* lbl = new QLabel(tipo, titulos);
        lbl->setObjectName(QStringLiteral("lblTipo"));
        frmGridSele* sele = frmGridSele::abre(titulos);
        // Calls the action by the button's name, without a click. The plain pointer sele is not
        // used after this, as the chooser may be gone.
        sele->aciona(botao);
        QVERIFY(ultimoImport);
        // Checks the beginning alone; whatever follows the last dash is left open.
        QVERIFY2(ultimoImport->windowTitle().startsWith(inicio + QStringLiteral("MARIA (EMPRESA) - ")),
                 qPrintable(ultimoImport->windowTitle()));
        // Deleted, not closed: the register must also come back when the import window is
        // destroyed without a close.
        delete ultimoImport;
        QVERIFY(titulos->isEnabled());
        unregisterImportWindow(QStringLiteral("frmMovQZFINTIer"));
        unregisterImportWindow(QStringLiteral("frmMovQZFINTItx"));
        delete titulos;
    }
};

VEXQZ_TEST_MAIN(TstChoosers)

}  // namespace in_tst_choosers
#include "tst_choosers.moc"
