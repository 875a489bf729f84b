// The check-window frame on a small fixture window over the document models: validation
// order and messages, the re-query after a filter change, the shared sort toggle, "&Limpar",
// the export gating and the row cap. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QtTest>

#include "checks/frame/CheckWindow.h"
#include "checks/in86/In86CheckWindow.h"
#include "common/Consultas.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "tools/frmTabExpGrid.h"

namespace vexqz {
void register_checks_windows();
}

namespace in_tst_checkwindow {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// The document models of the demo: code, the length of the description as a number with
// its key, and the description.
DescricaoJanela fixture(int* consultas, int limite = 1000) {
    DescricaoJanela d;
    d.nome = QStringLiteral("frmFixture");
    d.titulo = QStringLiteral("Fixture");
    d.datas = {QStringLiteral("Emissão"), QStringLiteral("Entrada/Saída")};
    d.rotuloDataInicial = QStringLiteral("Data de Emissão");
    d.rotuloDataSo1 = QStringLiteral("Entrada/Saída");
    d.codigos = faixasDocumento({}, {}, QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"));
    d.tipoNF = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    d.limiteLinhas = limite;
    TipoRegistro t;
    t.caption = QStringLiteral("Modelos");
    t.caixas = {QStringLiteral("Um"), QStringLiteral("Dois")};
    t.desmarca = {1, 2};
    t.mostradas = 3;
    t.colunas = {colunaTexto(QStringLiteral("Mod."), 0), colunaValor(QStringLiteral("Tamanho"), 1, 3, 0),
                 colunaTexto(QStringLiteral("Descrição"), 2)};
    completaChaves(t.colunas, 4);
    t.ordem = {{0, 0, 0}, {2, 2, 0}, {1, 1, 2}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, QStringLiteral("Modelos"), {QStringLiteral(" um"), QStringLiteral(" dois")});
    };
    t.consulta = [consultas](CheckWindow& w) {
        ++*consultas;
        w.preenche(QStringLiteral("SELECT CODIGO, LENGTH(DESCRICAO), DESCRICAO FROM QZCodDocF WHERE CODIGO >= ? AND CODIGO <= ? "
                                  "ORDER BY CODIGO"),
                   {w.valor(QStringLiteral("txtCodigoSecInicial")), w.valor(QStringLiteral("txtCodigoSecFinal"))});
    };
    TipoRegistro resumo = t;
    resumo.caption = QStringLiteral("Resumo");
    resumo.caixas = {};
    d.tipos = {t, resumo};
    return d;
}

QStringList modelos() {
    QStringList out;
    QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT CODIGO FROM QZCodDocF ORDER BY CODIGO"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QStringList coluna(const CheckWindow& w, int c) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << w.grade()->textMatrix(r, c);
    return out;
}
}  // namespace

class TstCheckWindow : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    void validationStopsAtTheFirstFailure_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        const QString umaOpcao = kMsgUmaOpcao;
        QTest::newRow("unit range") << "unidade" << "Unidade inicial maior que a final, verifique e corrija" << "txtUnidadeInicial";
        QTest::newRow("blank final unit") << "unidadeBranca" << "Unidade inicial maior que a final, verifique e corrija"
                                          << "txtUnidadeInicial";
        QTest::newRow("invalid date") << "data" << "Data inválida, formato incorreto." << "txtInicial";
        QTest::newRow("final before initial") << "ordemDatas" << "Data Final deve ser maior ou igual a data inicial" << "txtFinal";
        QTest::newRow("no document type, before the number range")
            << "semTipo" << umaOpcao << "chkNFEntrada";
        QTest::newRow("no date kind") << "semData" << umaOpcao << "chkConsulta(0)";
        QTest::newRow("number range") << "numero" << "Número da Nota Fiscal inicial maior que a final, verifique e corrija"
                                      << "txtCodigoInicial";
        QTest::newRow("model range") << "modelo" << "Modelo de Documento inicial maior que o final, verifique e corrija"
                                     << "txtCodigoSecInicial";
        QTest::newRow("participant range") << "participante"
                                           << "Código do Participante inicial maior que o final, verifique e corrija"
                                           << "txtCodigoTerInicial";
        QTest::newRow("no record kind") << "semTipoRegistro"
                                        << "Pelo menos um tipo de registro deverá ser selecionado, verifique e corrija"
                                        << "optData(0)";
    }
    void validationStopsAtTheFirstFailure() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        int consultas = 0;
        CheckWindow w(fixture(&consultas));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each case also breaks a later step, which must not be reached.
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("9"));
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("1"));
        if (caso == "unidade") w.setValor(QStringLiteral("txtUnidadeInicial"), QStringLiteral("0002"));
        if (caso == "unidade") w.setValor(QStringLiteral("txtUnidadeFinal"), QStringLiteral("0001"));
        if (caso == "unidadeBranca") {
            w.setValor(QStringLiteral("txtUnidadeInicial"), QStringLiteral("0001"));
            w.setValor(QStringLiteral("txtUnidadeFinal"), QString());
        }
        if (caso == "data") w.setValor(QStringLiteral("txtInicial"), QStringLiteral("300224"));
        if (caso == "ordemDatas") {
            w.setValor(QStringLiteral("txtInicial"), QStringLiteral("02022024"));
            w.setValor(QStringLiteral("txtFinal"), QStringLiteral("010224"));
        }
        if (caso == "semTipo" || caso == "semData") {
            w.chkConsulta(1)->setChecked(false);
        }
        if (caso == "semTipo") {
            w.caixa(QStringLiteral("chkNFEntrada"))->setChecked(false);
            w.caixa(QStringLiteral("chkNFSaida"))->setChecked(false);
            w.chkConsulta(0)->setChecked(false);
        }
        if (caso == "semData") w.chkConsulta(0)->setChecked(false);
        if (caso != "numero" && caso != "data" && caso != "ordemDatas" && caso != "unidade" && caso != "unidadeBranca" &&
            caso != "semTipo" && caso != "semData")
            w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("99"));
        if (caso == "modelo") {
            w.setValor(QStringLiteral("txtCodigoSecInicial"), QStringLiteral("Z"));
            w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("A"));
        }
        if (caso == "participante") w.setValor(QStringLiteral("txtCodigoTerFinal"), QStringLiteral("A"));
        if (caso == "participante") w.setValor(QStringLiteral("txtCodigoTerInicial"), QStringLiteral("B"));
        if (caso == "semTipoRegistro") {
            w.optData(0)->setAutoExclusive(false);
            w.optData(0)->setChecked(false);
        }
        w.consultar();
        QCOMPARE(m_dialogs->messages(), QStringList{mensagem});
        QCOMPARE(consultas, 0);
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), foco);
        QVERIFY(w.botao(QStringLiteral("cmdLimpar"))->isEnabled());
    }

    void fieldsAreNormalisedAndDatesGetTheirCentury() {
        int consultas = 0;
        CheckWindow w(fixture(&consultas));
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("12"));
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("010295"));
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("010224"));
        QVERIFY(w.validaParametros());
        QCOMPARE(w.valor(QStringLiteral("txtCodigoInicial")), QStringLiteral("000000012"));
        QCOMPARE(w.valor(QStringLiteral("txtUnidadeInicial")), QString(8, QLatin1Char(' ')));
        QCOMPARE(w.dataInicialSql(), QStringLiteral("19950201"));
        QCOMPARE(w.dataFinalSql(), QStringLiteral("20240201"));
        // Equal dates pass.
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("01021995"));
        QVERIFY(w.validaParametros());
    }

    void filterChangesRequeryOnlyAfterAListWithRows() {
        int consultas = 0;
        CheckWindow w(fixture(&consultas));
        QVERIFY(!w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        w.chkParam(1)->click();  // no list yet
        QCOMPARE(consultas, 0);

        // A list without rows: one empty row, export disabled, a box click changes nothing.
        w.setValor(QStringLiteral("txtCodigoSecInicial"), QStringLiteral("X1"));
        w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("X9"));
        w.consultar();
        QCOMPARE(consultas, 1);
        QCOMPARE(w.grade()->rows(), 1);
        QCOMPARE(w.grade()->textMatrix(0, 0), QString());
        QVERIFY(!w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        w.chkParam(2)->click();
        QCOMPARE(consultas, 1);

        w.setValor(QStringLiteral("txtCodigoSecInicial"), QString());
        w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("ZZ"));
        w.consultar();
        QCOMPARE(consultas, 2);
        QCOMPARE(coluna(w, 0), modelos());
        QVERIFY(w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        QCOMPARE(w.titulo()->text(), QStringLiteral("Modelos sem um dois cadastrados nas Tabelas "));
        w.caixa(QStringLiteral("chkCancelado"))->click();
        QCOMPARE(consultas, 3);
        // Choosing a kind unticks its boxes and lists again; a text field never does.
        w.optData(1)->click();
        QCOMPARE(consultas, 4);
        w.optData(0)->click();
        QCOMPARE(consultas, 5);
        QVERIFY(!w.chkParam(1)->isChecked());
        QCOMPARE(w.titulo()->text(), QStringLiteral("Modelos nos parâmetros informados"));
        w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("5"));
        QCOMPARE(consultas, 5);
        // Both date kinds lock both type boxes ticked; one kind unlocks them.
        w.chkConsulta(1)->click();
        QCOMPARE(consultas, 6);
        QVERIFY(w.caixa(QStringLiteral("chkNFEntrada"))->isEnabled());
        QCOMPARE(w.rotuloData()->text(), QStringLiteral("Data de Emissão"));
        w.chkConsulta(1)->click();
        QVERIFY(!w.caixa(QStringLiteral("chkNFEntrada"))->isEnabled());
        QVERIFY(w.caixa(QStringLiteral("chkNFEntrada"))->isChecked());
        QCOMPARE(w.rotuloData()->text(), QStringLiteral("Data"));
    }

    void oneToggleServesEveryColumn() {
        int consultas = 0;
        CheckWindow w(fixture(&consultas));
        w.consultar();
        // Text first sorts Z to A.
        w.ordenaPorTitulo(0);
        QStringList decrescente = modelos();
        std::reverse(decrescente.begin(), decrescente.end());
        QCOMPARE(coluna(w, 0), decrescente);
        // Then the number sorts from the largest down (the toggle is shared)...
        w.ordenaPorTitulo(1);
        QList<int> n;
        for (QString t : coluna(w, 1)) n << t.remove(QLatin1Char('.')).toInt();
        QVERIFY(std::is_sorted(n.rbegin(), n.rend()));
        // ... and the next click on it from the smallest up; the key column holds the plain number.
        w.ordenaPorTitulo(1);
        n.clear();
        for (QString t : coluna(w, 1)) n << t.remove(QLatin1Char('.')).toInt();
        QVERIFY(std::is_sorted(n.begin(), n.end()));
        QCOMPARE(w.grade()->textMatrix(0, 3), QString::number(n.first()));
        QCOMPARE(w.grade()->colWidth(3), 0);
        // A column without a rule does nothing and keeps the toggle.
        const bool antes = w.ordemAlternada();
        w.ordenaPorTitulo(3);
        QCOMPARE(w.ordemAlternada(), antes);
        QCOMPARE(consultas, 1);
    }

    void clearRestoresTheDefaults() {
        int consultas = 0;
        CheckWindow w(fixture(&consultas));
        w.setValor(QStringLiteral("txtUnidadeInicial"), QStringLiteral("0001"));
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01102026"));
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("5"));
        w.chkParam(1)->setChecked(true);
        w.caixa(QStringLiteral("chkCancelado"))->setChecked(true);
        w.chkConsulta(0)->setChecked(false);
        w.consultar();
        w.ordenaPorTitulo(0);
        QVERIFY(w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        w.limpar();
        QCOMPARE(consultas, 1);
        QCOMPARE(w.valor(QStringLiteral("txtUnidadeInicial")), QString());
        QCOMPARE(w.valor(QStringLiteral("txtUnidadeFinal")), QStringLiteral("ZZZZZZZZ"));
        QCOMPARE(w.valor(QStringLiteral("txtInicial")), QString());
        QCOMPARE(w.valor(QStringLiteral("txtCodigoFinal")), QStringLiteral("999999999"));
        QCOMPARE(w.valor(QStringLiteral("txtCodigoSecFinal")), QStringLiteral("ZZ"));
        QCOMPARE(w.valor(QStringLiteral("txtCodigoTerFinal")), QStringLiteral("ZZZZZZZZZZZZZZ"));
        QVERIFY(w.chkConsulta(0)->isChecked() && w.chkConsulta(1)->isChecked());
        QCOMPARE(w.rotuloData()->text(), QStringLiteral("Data"));
        QVERIFY(!w.chkParam(1)->isChecked());
        QVERIFY(!w.caixa(QStringLiteral("chkCancelado"))->isChecked());
        QVERIFY(!w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        QVERIFY(w.grade()->isHidden());
        QVERIFY(w.titulo()->text().isEmpty());
        QVERIFY(w.ordemAlternada());  // the toggle lives as long as the window
    }

    // The export of a listing goes with the window whose grid it writes: none is left behind
    // whose "Gerar" has no grid any more.
    void theExportClosesWithItsWindow() {
        int consultas = 0;
        QPointer<CheckWindow> w = new CheckWindow(fixture(&consultas));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->consultar();
        w->geraArquivo();
        QPointer<frmTabExpGrid> exportacao;
        for (QWidget* t : QApplication::allWidgets())
            if (auto* e = qobject_cast<frmTabExpGrid*>(t)) exportacao = e;
        QVERIFY(exportacao);
        QVERIFY(exportacao->isVisible());
        w->close();
        QTRY_VERIFY(!w);
        QTRY_VERIFY(!exportacao || !exportacao->isVisible());
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void rowCapKeepsTheRowsSoFarAndAllowsTheExport() {
        int consultas = 0;
        CheckWindow w(fixture(&consultas, 2));
        w.consultar();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgCapacidade});
        QCOMPARE(coluna(w, 0), modelos().mid(0, 2));
        QVERIFY(w.botao(QStringLiteral("cmdGeraArq"))->isEnabled());
        QVERIFY(w.grade()->isVisibleTo(&w));
    }

    // A window of few filters is still as wide as its caption and its longest hint.
    void aNarrowWindowShowsItsCaptionAndHints() {
        DescricaoJanela d;
        d.nome = QStringLiteral("frmEstreita");
        d.titulo = QStringLiteral("Consulta das Informações de Contribuição Retida na Fonte");
        d.tipoData = DescricaoJanela::TipoData::Unica;
        d.cancelados = false;
        d.semTipoRegistro = true;
        TipoRegistro t;
        t.caption = QStringLiteral("Retenções");
        t.dica = QStringLiteral("Consulta as retenções na fonte sem participante cadastrado nos parâmetros informados");
        t.colunas = {colunaTexto(QStringLiteral("Unidade"), 0)};
        t.mostradas = 1;
        d.tipos = {t};
        CheckWindow w(d);
        const int tela = w.screen()->availableGeometry().width() - 40;
        const QFontMetrics legenda(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY(w.minimumWidth() >= qMin(tela, legenda.horizontalAdvance(w.windowTitle())));
        const QFontMetrics linha(w.comentario()->font());
        QVERIFY(w.minimumWidth() >= qMin(tela, linha.horizontalAdvance(t.dica)));
        QVERIFY(w.minimumWidth() <= tela);
    }

    // A listing wider than the window it opened in widens the frame as far as the work area
    // allows, and scrolls past that, query after query; the long title wraps rather than widen
    // it, with room for its lines above the grid, and the grid above the hint line.
    void aWideListingWidensTheWindowToTheArea() {
        int consultas = 0;
        DescricaoJanela d = fixture(&consultas);
        for (int i = 0; i < 3; ++i) d.tipos[0].colunas[i].amostra = QString(40, QLatin1Char('W'));
        d.tipos[0].titulo = [](const CheckWindow&) { return QStringLiteral("Modelos de documentos fiscais ").repeated(12); };
        QMdiArea area;
        area.resize(1300, 700);
        auto* w = new CheckWindow(d);
        QMdiSubWindow* quadro = area.addSubWindow(w);
        area.show();
        // As narrow as the window may be: its filters, caption and hints.
        const int largura = qMax(500, quadro->minimumSizeHint().width());
        quadro->resize(largura, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        for (int vez = 1; vez <= 2; ++vez) {
            w->consultar();
            QCOMPARE(consultas, vez);
            QTRY_COMPARE(quadro->width(), area.viewport()->width());
            QCOMPARE(quadro->x(), 0);
            QVERIFY(quadro->width() > largura);
            QVERIFY(w->grade()->isVisible());
            QVERIFY(w->grade()->horizontalHeader()->length() > w->grade()->viewport()->width());
            QLabel* titulo = w->titulo();
            QTRY_VERIFY(titulo->height() >= titulo->heightForWidth(titulo->width()));
            QVERIFY(titulo->heightForWidth(titulo->width()) > 2 * titulo->fontMetrics().lineSpacing());
            QVERIFY(titulo->geometry().bottom() < w->grade()->geometry().top());
            QVERIFY(w->grade()->geometry().bottom() < w->comentario()->geometry().top());
        }
    }

    // Every check window of the menu, on the demo's rows: after a query no column of its grid is
    // cut, the frame grown for them where it must, as far as the work area; a second query leaves
    // it as wide as the first.
    void everyCheckWindowShowsItsColumns_data() {
        QTest::addColumn<QString>("entrada");
        register_checks_windows();
        for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
    }
    void everyCheckWindowShowsItsColumns() {
        QFETCH(QString, entrada);
        QMdiArea area;
        area.resize(1600, 900);
        QWidget* janela = WindowRegistry::instance().create(entrada);
        auto* w = dynamic_cast<CheckWindow*>(janela);
        if (!w) {
            delete janela;
            QSKIP("not on the check-window frame");
        }
        if (QLineEdit* u = w->campo(QStringLiteral("txtUnidade")); u && u->isEnabled()) u->setText(PrimeiraUnidade());
        if (const auto* in86 = dynamic_cast<In86CheckWindow*>(w)) {
            if (in86->definicao().periodo == DefinicaoIN86::Periodo::Mes) w->setValor(QStringLiteral("txtInicial"), QStringLiteral("102026"));
            if (in86->definicao().periodo == DefinicaoIN86::Periodo::Ano) w->setValor(QStringLiteral("txtInicial"), QStringLiteral("2026"));
        }
        QMdiSubWindow* quadro = area.addSubWindow(w);
        area.show();
        // As the main window opens it: its own size, widened for its caption.
        quadro->adjustSize();
        WindowHost::fitCaption(w);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const int aberta = quadro->width();
        int largura = 0;
        for (int vez = 1; vez <= 2; ++vez) {
            w->consultar();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
            QVERIFY(w->grade()->isVisible());
            // A listing wider than the area scrolls in a frame as wide as the area.
            QTRY_VERIFY2(w->grade()->horizontalHeader()->length() <= w->grade()->viewport()->width() ||
                             quadro->width() == area.viewport()->width(),
                         qPrintable(QStringLiteral("%1 px of columns in %2, the frame %3 px wide")
                                        .arg(w->grade()->horizontalHeader()->length())
                                        .arg(w->grade()->viewport()->width()).arg(quadro->width())));
            QVERIFY(quadro->width() >= aberta);
            if (vez == 1) largura = quadro->width();
            QCOMPARE(quadro->width(), largura);
        }
    }

    // A listing the window holds: the frame keeps its width, and stays free to be narrowed.
    void aNarrowListingKeepsTheWidth() {
        int consultas = 0;
        DescricaoJanela d = fixture(&consultas);
        QMdiArea area;
        area.resize(1300, 700);
        auto* w = new CheckWindow(d);
        QMdiSubWindow* quadro = area.addSubWindow(w);
        area.show();
        quadro->resize(800, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        w->consultar();
        QCOMPARE(consultas, 1);
        QVERIFY(w->grade()->horizontalHeader()->length() < w->grade()->width());
        QCOMPARE(quadro->width(), 800);
        QVERIFY(quadro->minimumSizeHint().width() < 800);
    }
};

VEXQZ_TEST_MAIN(TstCheckWindow)

}  // namespace in_tst_checkwindow
#include "tst_checkwindow.moc"
