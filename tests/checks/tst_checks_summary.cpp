// Summary by tax situation on the demo's November registers: one situation summed over
// several kinds, the credit pair, the validation, the shared sort toggle, the Enter chain;
// and the printed report as text pages (a row never split, the description wrap, Cofins from
// a new page, "0,00" totals for an empty section, the dates). VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "checks/summary/ResumoSituacao.h"
#include "checks/summary/frmConQZSRStrib.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_checks_summary {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Only the kinds given (1-based) ticked, November.
void consulta(frmConQZSRStrib& w, const QList<int>& tipos) {
    for (int i = 1; i <= kTiposResumo; ++i) w.chkParam(i)->setChecked(tipos.contains(i));
    w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01112026"));
    w.setValor(QStringLiteral("txtFinal"), QStringLiteral("30112026"));
    w.consultar();
}
QString linha(const FlexGrid* g, int r) {
    QStringList c;
    for (int k = 0; k < 4; ++k) c << g->textMatrix(r, k);
    return c.join(QLatin1Char('|'));
}
QString coluna(const FlexGrid* g, int c) {
    QStringList out;
    for (int r = 0; r < g->rows(); ++r) out << g->textMatrix(r, c);
    return out.join(QLatin1Char('|'));
}
QString totais(const frmConQZSRStrib& w, bool cofins) {
    return w.total(cofins, 0)->text() + QLatin1Char('|') + w.total(cofins, 1)->text() + QLatin1Char('|') + w.total(cofins, 2)->text();
}
}  // namespace

class TstChecksSummary : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // CST 01 comes from the services rendered and from the revenues of the other operations.
    void oneSituationOverSeveralKinds() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        consulta(w, {2, 10});
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(w.grade(false)->rows(), 1);
        QCOMPARE(linha(w.grade(false), 0), QStringLiteral("01|3.000,00|3.000,00|49,50"));
        QCOMPARE(linha(w.grade(true), 0), QStringLiteral("01|3.000,00|3.000,00|228,00"));
        QCOMPARE(w.grade(false)->textMatrix(0, 4), QStringLiteral("Operação Tributável com Alíquota Básica"));
        QCOMPARE(totais(w, false), QStringLiteral("3.000,00|3.000,00|49,50"));
        QCOMPARE(totais(w, true), QStringLiteral("3.000,00|3.000,00|228,00"));
        QVERIFY(w.botao(QStringLiteral("cmdImprimir"))->isEnabled());
        // Another kind adds its own situations and sums into the same grid.
        consulta(w, {1, 2, 10, 11});
        QCOMPARE(coluna(w.grade(false), 0), QStringLiteral("01|08|50"));
        QCOMPARE(linha(w.grade(false), 2), QStringLiteral("50|5.000,00|5.000,00|82,50"));
        QCOMPARE(totais(w, false), QStringLiteral("8.800,00|8.000,00|132,00"));
    }

    void creditPair_data() {
        QTest::addColumn<bool>("representa");
        QTest::addColumn<bool>("naoRepresenta");
        QTest::addColumn<QString>("situacoes");
        QTest::newRow("both") << true << true << "01|50";
        QTest::newRow("credit only") << true << false << "50";
        QTest::newRow("no credit only") << false << true << "01";
    }
    void creditPair() {
        QFETCH(bool, representa);
        QFETCH(bool, naoRepresenta);
        QFETCH(QString, situacoes);
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        w.chkReprCredito(0)->setChecked(representa);
        w.chkReprCredito(1)->setChecked(naoRepresenta);
        consulta(w, {1, 10});
        QCOMPARE(coluna(w.grade(false), 0), situacoes);
    }

    void validation_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unit") << "txtUnidadeFinal" << "" << "Unidade inicial maior que a final, verifique e corrija";
        QTest::newRow("PIS range") << "txtSTribPISFinal" << "01"
                                   << "Situação Tributária do PIS/Pasep inicial maior que a final, verifique e corrija";
        QTest::newRow("Cofins range") << "txtSTribCOFINSFinal" << "01"
                                      << "Situação Tributária da Cofins inicial maior que o final, verifique e corrija";
        QTest::newRow("credit pair") << "credito" << "" << "Pelo menos uma opção deverá ser selecionada, verifique e corrija";
        QTest::newRow("no kind") << "tipos" << ""
                                 << "Pelo menos um tipo de registro deverá ser selecionado, verifique e corrija";
    }
    void validation() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        if (campo == QLatin1String("credito")) {
            w.chkReprCredito(0)->setChecked(false);
            w.chkReprCredito(1)->setChecked(false);
        } else if (campo == QLatin1String("tipos")) {
            for (int i = 1; i <= kTiposResumo; ++i) w.chkParam(i)->setChecked(false);
        } else {
            // The initial field of the range above its final field.
            const QString inicial = QString(campo).replace(QStringLiteral("Final"), QStringLiteral("Inicial"));
            const QString final = QString(campo).replace(QStringLiteral("Inicial"), QStringLiteral("Final"));
            w.setValor(inicial, QStringLiteral("9"));
            w.setValor(final, valor);
        }
        w.consultar();
        QCOMPARE(m_dialogs->messages(), QStringList{mensagem});
        QVERIFY(!w.botao(QStringLiteral("cmdImprimir"))->isEnabled());
        QCOMPARE(w.grade(false)->rows(), 0);
    }

    void sortToggleIsSharedByBothGrids() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        consulta(w, {1, 2, 10, 11});
        w.ordena(w.grade(false), 0);  // text: Z to A first
        QCOMPARE(coluna(w.grade(false), 0), QStringLiteral("50|08|01"));
        w.ordena(w.grade(true), 3);  // the toggle is on now: amounts from the largest
        QCOMPARE(w.grade(true)->textMatrix(0, 0), QStringLiteral("50"));
        QVERIFY(!w.ordemAlternada());
    }

    // Enter walks the ranges initial before final, the dates, then "&Consultar".
    void enterChain_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("para");
        QTest::newRow("unit initial") << "txtUnidadeInicial" << "txtUnidadeFinal";
        QTest::newRow("unit final") << "txtUnidadeFinal" << "txtInicial";
        QTest::newRow("final date") << "txtFinal" << "txtSTribPISInicial";
        QTest::newRow("PIS initial") << "txtSTribPISInicial" << "txtSTribPISFinal";
        QTest::newRow("PIS final") << "txtSTribPISFinal" << "txtSTribCOFINSInicial";
        QTest::newRow("Cofins initial") << "txtSTribCOFINSInicial" << "txtSTribCOFINSFinal";
        QTest::newRow("Cofins final") << "txtSTribCOFINSFinal" << "cmdConsultar";
    }
    void enterChain() {
        QFETCH(QString, de);
        QFETCH(QString, para);
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.campo(de)->setFocus();
        QTest::keyClick(w.campo(de), Qt::Key_Return);
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(w.focusWidget() ? w.focusWidget()->objectName() : QString(), para);
    }

    // The report written to a PDF file says where it went; one sent to the printer says nothing.
    void reportToPdfSaysWhere_data() {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("PDF file") << true;
        QTest::newRow("printer") << false;
    }
    void reportToPdfSaysWhere() {
        QFETCH(bool, pdf);
        VEXQZ_OPEN_TEST_DB(m_db, true);
        frmConQZSRStrib w;
        consulta(w, {1});
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("resumo.pdf"));
        m_dialogs->answers = {pdf ? MsgAnswer::No : MsgAnswer::Yes};
        m_dialogs->files = {arquivo};
        m_dialogs->printAccepted = false;
        m_dialogs->shown.clear();
        w.imprimir();
        QCOMPARE(QFileInfo::exists(arquivo), pdf);
        QCOMPARE(m_dialogs->lastMessage(), pdf ? QStringLiteral("Arquivo gerado com sucesso: ") + QDir::toNativeSeparators(arquivo)
                                               : QStringLiteral("Imprimir na impressora? (Não = gerar arquivo PDF)"));
        QVERIFY(w.botao(QStringLiteral("cmdFim"))->isEnabled());
    }

    void reportPages() {
        DadosRelatorio d;
        d.empresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        d.unidadeInicial = QString(8, QLatin1Char(' '));
        d.unidadeFinal = QStringLiteral("ZZZZZZZZ");
        d.dataInicial = QStringLiteral("01112026");
        d.dataFinal = QStringLiteral("30112026");
        d.quando = QDateTime(QDate(2026, 11, 30), QTime(10, 5));
        const QString longa = QString(100, QLatin1Char('A')) + QString(60, QLatin1Char('B'));
        for (int i = 0; i < 60; ++i)
            d.pis.linhas << QStringList{QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1.000,00"),
                                        QStringLiteral("1.000,00"), QStringLiteral("16,50"), i == 0 ? longa : QStringLiteral("DESCRICAO")};
        d.pis.totais = {QStringLiteral("60.000,00"), QStringLiteral("60.000,00"), QStringLiteral("990,00")};
        d.pis.faixaInicial = QStringLiteral("  ");
        d.pis.faixaFinal = QStringLiteral("ZZ");
        d.cofins.linhas << QStringList{QString(), QString(), QString(), QString(), QString()};
        d.cofins.totais = {QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
        d.cofins.faixaInicial = QStringLiteral("  ");
        d.cofins.faixaFinal = QStringLiteral("ZZ");
        const QList<QStringList> paginas = relatorioResumoSituacao(d).textPages();
        QVERIFY(paginas.size() >= 3);

        // The first row: its description cut at 100, continued on its second line up to 150.
        const QStringList& primeira = paginas.first();
        const int r0 = int(primeira.indexOf(QRegularExpression(QStringLiteral("00 .*"))));
        QVERIFY(r0 > 0);
        QCOMPARE(primeira.at(r0).mid(3, 100), QString(100, QLatin1Char('A')));
        QCOMPARE(primeira.at(r0).mid(105, 16), QStringLiteral("        1.000,00"));
        QCOMPARE(primeira.at(r0 + 1).mid(3).trimmed(), QString(50, QLatin1Char('B')));
        QVERIFY(primeira.at(4).contains(QStringLiteral("DATA DE: 01/11/2026 ATÉ 30/11/2026")));
        QCOMPARE(primeira.at(2).mid(31, 9), QStringLiteral("PIS/PASEP"));

        int pisRows = 0, ultimaPis = -1;
        for (int p = 0; p < paginas.size(); ++p) {
            const QStringList& pg = paginas.at(p);
            for (int i = 0; i < pg.size(); ++i) {
                if (!QRegularExpression(QStringLiteral("^\\d\\d ")).match(pg.at(i)).hasMatch()) continue;
                ++pisRows;
                ultimaPis = p;
                // A row's second line is on the same page.
                QVERIFY2(i + 1 < pg.size(), qPrintable(QStringLiteral("row split at page %1").arg(p + 1)));
            }
        }
        QCOMPARE(pisRows, 60);
        // Cofins from a page of its own, after the PIS total; its totals read 0,00.
        const QStringList& cofins = paginas.at(ultimaPis + 1);
        QVERIFY(paginas.at(ultimaPis).last().contains(QStringLiteral("TOTAL GERAL")));
        QCOMPARE(cofins.at(2).mid(31, 6), QStringLiteral("COFINS"));
        QVERIFY(cofins.at(6).endsWith(QStringLiteral("TOTAL COFINS")));
        QCOMPARE(ultimaPis + 2, int(paginas.size()));
        const QString total = cofins.last();
        QCOMPARE(total.mid(69, 11), QStringLiteral("TOTAL GERAL"));
        QCOMPARE(total.mid(105, 16).trimmed(), QStringLiteral("0,00"));
        QCOMPARE(total.mid(139, 16), QStringLiteral("            0,00"));
    }
};

VEXQZ_TEST_MAIN(TstChecksSummary)

}  // namespace in_tst_checks_summary
#include "tst_checks_summary.moc"
