/*
 * Exercises the form helpers for focus, digit-only entry, button switching, screen rebuild, help
 * and grid columns on real Qt widgets. Tests that need a full register window build their own
 * Janela, call a helper and read the result back from the widgets. Before each test a new scripted
 * dialog service is installed, so a message box is recorded and can be asserted on. The session
 * object is global, so a setting written by one test is still there for the next.
 */
#include "common/Foco.h"
#include "common/Grade.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace in_tst_foco {
using namespace vexqz;

namespace {
// A small register window: hint line, two text boxes, a masked date and the usual buttons.
struct Janela {
    // Parent of the widgets below: Qt deletes them along with w, so the raw pointers hold good for
    // as long as the Janela does.
    QWidget w;
    QLabel* dica;
    QLineEdit* codigo;
    QLineEdit* nome;
    MaskedEdit* data;
    FlexGrid* grade;
    // The button helpers and ativo are handed no widget pointers, just the window or a name, so
    // the object names set here have to match exactly.
    Janela() {
        auto* l = new QVBoxLayout(&w);
        codigo = new QLineEdit(&w);
        // TabIndex 0 marks codigo as the first field. recebeEPerdeFoco depends on it: "01  " keeps
        // its blanks there, while nome, with 1, is trimmed.
        codigo->setProperty("TabIndex", 0);
        nome = new QLineEdit(&w);
        nome->setProperty("TabIndex", 1);
        // The mask has eight digit places and two slashes, ten characters in all, the length
        // recebeEPerdeFoco expects to find selected.
        data = new MaskedEdit(QStringLiteral("##/##/####"), &w);
        dica = new QLabel(QStringLiteral("antes"), &w);
        dica->setObjectName(QStringLiteral("lblComentário"));
        grade = new FlexGrid(&w);
        grade->setObjectName(QStringLiteral("grdconsulta"));
        for (QWidget* x : std::initializer_list<QWidget*>{codigo, nome, data, dica, grade}) l->addWidget(x);
        for (const char* n : {"cmdIncluir", "cmdAlterar", "cmdExcluir", "cmdLimpar", "cmdFim", "cmdAnterior",
                              "cmdPróximo", "cmdConsultar", "cmdImprimir", "cmdGeraArq"}) {
            // The list holds an accented name, so it is read as UTF-8 here and again in ativo;
            // decoding it differently in one place would break the lookup.
            auto* b = new QPushButton(&w);
            b->setObjectName(QString::fromUtf8(n));
            l->addWidget(b);
        }
    }
    // Dereferences the lookup without a null check, so pass only names the constructor created.
    // The window need not be shown, since enabled state does not depend on visibility.
    bool ativo(const char* nome) const { return w.findChild<QWidget*>(QString::fromUtf8(nome))->isEnabled(); }
};
}  // namespace

class TstFoco : public QObject {
    Q_OBJECT

private slots:
    // Starts each test with an empty list of shown boxes, which ajudaSemCodigoNaoFazNada relies
    // on.
    void init() { DialogService::install(new ScriptedDialogService); }

    void recebeEPerdeFoco() {
        Janela j;
        j.nome->setText(QStringLiteral("ACME LTDA   "));
        RecebeFoco(j.nome, QStringLiteral("Informe o nome"));
        QCOMPARE(j.nome->palette().color(QPalette::Text), QColor(0, 0, 192));
        QCOMPARE(j.dica->text(), QStringLiteral("Informe o nome"));
        QCOMPARE(j.nome->text(), QStringLiteral("ACME LTDA"));  // trimmed first, then selected
        QCOMPARE(j.nome->selectedText(), QStringLiteral("ACME LTDA"));

        // Losing the focus undoes only the colour: the text goes from blue back to black.
        PerdeFoco(j.nome);
        QCOMPARE(j.nome->palette().color(QPalette::Text), QColor(0, 0, 0));
        QCOMPARE(j.dica->text(), QStringLiteral("Informe o nome"));  // the hint line stays

        // The first field of the tab order keeps its blanks; a blank hint still replaces the line.
        j.codigo->setText(QStringLiteral("01  "));
        RecebeFoco(j.codigo, QString());
        QCOMPARE(j.codigo->text(), QStringLiteral("01  "));
        QCOMPARE(j.codigo->selectedText(), QStringLiteral("01  "));
        QCOMPARE(j.dica->text(), QString());

        // Four digits fill only part of the mask; the selection must still run from 0 over all ten
        // positions, unfilled ones and slashes included.
        j.data->setTypedText(QStringLiteral("0102"));
        RecebeFoco(j.data, QStringLiteral("Data"));
        QCOMPARE(j.data->selectionStart(), 0);
        QCOMPARE(j.data->selectedText().size(), 10);
    }

    void soDigitos_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("colado");  // the same text pasted
        QTest::newRow("digits") << "1234" << "1234" << "1234";
        QTest::newRow("letters and signs left out") << "1a-2 b3" << "123" << "";
        QTest::newRow("up to the field's width") << "123456" << "1234" << "1234";
    }
    // Feeds the same text in twice. Key by key, each bad character is dropped alone, so "1a-2 b3"
    // leaves "123"; inserted whole, one bad character rejects it all.
    void soDigitos() {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QFETCH(QString, colado);
        QLineEdit ramal;
        ramal.setMaxLength(4);
        SoDigitos(&ramal);
        QTest::keyClicks(&ramal, digitado);
        QCOMPARE(ramal.text(), fica);
        // Without this the field would still hold the typed digits, and the pasted text would be
        // cut by the width of 4.
        ramal.clear();
        ramal.insert(digitado);  // what a paste does
        QCOMPARE(ramal.text(), colado);
    }

    // One window goes through the whole sequence, so each check depends on the state the earlier
    // calls left behind.
    void botoes() {
        Janela j;
        DesabilitaBotoesManutencao(&j.w);
        QVERIFY(!j.ativo("cmdIncluir") && !j.ativo("cmdAlterar") && !j.ativo("cmdExcluir"));

        DesabilitaBotoesLimparFim(&j.w, QStringLiteral("N"));
        QVERIFY(!j.ativo("cmdLimpar") && !j.ativo("cmdFim"));
        QVERIFY(j.ativo("cmdAnterior") && j.ativo("cmdPróximo"));
        DesabilitaBotoesLimparFim(&j.w, QStringLiteral("S"));
        QVERIFY(!j.ativo("cmdAnterior") && !j.ativo("cmdPróximo"));
        // With "N" the previous and next buttons are left as they were, so cmdPróximo stays
        // disabled from the "S" call above.
        HabilitaBotoesLimparFim(&j.w, QStringLiteral("N"));
        QVERIFY(j.ativo("cmdLimpar") && j.ativo("cmdFim") && !j.ativo("cmdPróximo"));
        HabilitaBotoesLimparFim(&j.w, QStringLiteral("S"));
        QVERIFY(j.ativo("cmdAnterior") && j.ativo("cmdPróximo"));

        DesabilitaBotoesConsulta(&j.w, QStringLiteral("S"));
        QVERIFY(!j.ativo("cmdConsultar") && !j.ativo("cmdImprimir") && !j.ativo("cmdGeraArq"));
        // Here "N" holds nothing back: all three query buttons come on again.
        HabilitaBotoesConsulta(&j.w, QStringLiteral("N"));
        QVERIFY(j.ativo("cmdConsultar") && j.ativo("cmdImprimir") && j.ativo("cmdGeraArq"));

        QWidget vazia;  // a window without the buttons is left alone
        HabilitaBotoesLimparFim(&vazia, QStringLiteral("S"));
    }

    void remontaTela() {
        QWidget w;
        // The answer must be true under both values of the setting; "S" remains in the session
        // afterwards.
        gSessao().gAjustaResolucao = QStringLiteral("N");
        QVERIFY(RemontaTela(&w));
        gSessao().gAjustaResolucao = QStringLiteral("S");
        // Offscreen screens are not 1024 x 796, so the window counts as scaled.
        QVERIFY(RemontaTela(&w));
    }

    void ajudaSemCodigoNaoFazNada() {
        AbreAjuda(QStringLiteral("  "));
        AbreAjuda(QStringLiteral("999999"));
        QVERIFY(static_cast<ScriptedDialogService&>(DialogService::instance()).shown.isEmpty());
    }

    void gradeColunaOcultaCresceAoAjustar() {
        Janela j;
        j.grade->setHeadings({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Chave")});
        j.grade->addRow({QStringLiteral("01"), QStringLiteral("ACME"), QStringLiteral("k")});
        // The 2 is a count from the left: columns 0 and 1 drop to width zero and column 2 keeps
        // its width.
        OcultaColunasGrid(j.grade, 2);
        QCOMPARE(j.grade->colWidth(0), 0);
        QCOMPARE(j.grade->colWidth(1), 0);
        QVERIFY(j.grade->colWidth(2) > 0);

        // Arguments after the window are row, column, alignment code and the text to measure. The
        // call also makes that cell current, but column 0 must stay hidden.
        AjustaCelulaForm(1, &j.w, 0, 1, 7, QStringLiteral("ACME INDÚSTRIA"));
        QVERIFY(j.grade->colWidth(1) > 0);
        QCOMPARE(j.grade->colWidth(0), 0);
        QCOMPARE(j.grade->currentRow(), 0);
        QCOMPARE(j.grade->currentColumn(), 1);
        QCOMPARE(j.grade->textMatrix(0, 1), QStringLiteral("ACME"));  // the text is the caller's to write
        QCOMPARE(Qt::Alignment(j.grade->item(0, 1)->textAlignment()), FlexGrid::alignmentFromCode(7));

        // Only widened, never narrowed.
        const int largura = j.grade->colWidth(1);
        // "X" needs less room than "ACME INDÚSTRIA", so the width reached above must hold.
        AjustaCelulaGrid(j.grade, 0, 1, 1, QStringLiteral("X"));
        QCOMPARE(j.grade->colWidth(1), largura);

        // The second grid is asked by flag 2; this window has none, which is left alone.
        AjustaCelulaForm(2, &j.w, 0, 0, 1, QStringLiteral("X"));
        QCOMPARE(j.grade->colWidth(0), 0);
    }

    // These two helpers take neither window nor grid and work on the active window, so it must be
    // shown and activated first; where the platform cannot do that, the test is skipped.
    void gradeDaJanelaAtiva() {
        Janela j;
        j.grade->setHeadings({QStringLiteral("A"), QStringLiteral("B")});
        j.w.show();
        j.w.activateWindow();
        if (!QTest::qWaitForWindowActive(&j.w)) QSKIP("this platform does not activate windows");
        QCOMPARE(JanelaAtiva(), &j.w);
        OcultaColunasConsulta(2);
        QCOMPARE(j.grade->colWidth(1), 0);
        AjustaCelulaConsulta(-1, 1, 6, QStringLiteral("B"));  // the heading row
        QVERIFY(j.grade->colWidth(1) > 0);
    }
};

VEXQZ_TEST_MAIN(TstFoco)

}  // namespace in_tst_foco
#include "tst_foco.moc"
