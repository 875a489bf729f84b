// Checks of the other registers on the demo: October's planted faults (an operation of credit
// origin "2", an asset of identification "07", a withholding of nature "06" whose CNPJ is no
// participant's), November's summaries, the indicator ranges, the participant rule and the
// PF/PJ split of the withholdings. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "checks/frame/ColunasFixas.h"
#include "checks/other/FiltroRegistros.h"
#include "checks/other/RegrasOutros.h"
#include "checks/other/frmConQZSOuAt.h"
#include "checks/other/frmConQZSOuDc.h"
#include "checks/other/frmConQZSOuRe.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_checks_other {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// Sets up one query and runs it: kind, boxes, period, then consultar. The month comes as "102026",
// which gives 01102026 to 31102026; any other month ends on day 30, which suits November, the
// other month used here. Boxes are ticked and not cleared by this function, and other settings
// made on the window beforehand go into the query.
void lista(CheckWindow& w, int tipo, const QList<int>& caixas, const QString& mes) {
    w.escolheTipo(tipo);
    for (int c : caixas) w.chkParam(c)->setChecked(true);
    w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01") + mes);
    w.setValor(QStringLiteral("txtFinal"), (mes == QLatin1String("102026") ? QStringLiteral("31") : QStringLiteral("30")) + mes);
    w.consultar();
}
// Joins one grid column with "|", top to bottom, trimming each cell. An empty result can mean no
// rows or a single row with a blank cell, so it shows that no text was listed, not how many rows
// there are.
QString coluna(const CheckWindow& w, int c) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << w.grade()->textMatrix(r, c).trimmed();
    return out.join(QLatin1Char('|'));
}
}  // namespace

// Each test opens its own window, and most of them query through lista and read a column back
// through coluna. Expected texts depend on the demo data for October and November, so a change to
// those records has to be followed here.
class TstChecksOther : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Lets the tests read the messages raised. init replaces it for every test and data row, which
    // is why messages() can be compared as a complete list.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Runs before each data row as well as each plain test, so rows added to the database by one
    // test are not counted on by another.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // October has a single operation, so each row asks whether a filter keeps or drops it. Box
    // numbers are the indexes given to chkParam: 1 lists unregistered participants, 2 unregistered
    // items. The operation's participant is registered and its item is not, hence empty for 1 and
    // listed for 2.
    void otherOperations_data() {
        QTest::addColumn<QList<int>>("caixas");
        QTest::addColumn<QStringList>("tiposDesmarcados");
        QTest::addColumn<QString>("esperado");
        using L = QList<int>;
        QTest::newRow("operations") << L{} << QStringList{} << "ALUGUEL DE EMPILHADEIRA";
        QTest::newRow("registered participant") << L{1} << QStringList{} << "";
        QTest::newRow("unregistered item") << L{2} << QStringList{} << "ALUGUEL DE EMPILHADEIRA";
        QTest::newRow("registered codes") << L{3, 4, 5} << QStringList{} << "";
        // Clearing the expenses box removes the operation, which shows that it counts as an
        // expense.
        QTest::newRow("revenues only") << L{} << QStringList{QStringLiteral("chkDespesas")} << "";
    }
    void otherOperations() {
        QFETCH(QList<int>, caixas);
        QFETCH(QStringList, tiposDesmarcados);
        QFETCH(QString, esperado);
        frmConQZSOuDc w;
        // Has to come before lista, because lista ends by running the query.
        for (const QString& t : tiposDesmarcados) w.caixa(t)->setChecked(false);
        lista(w, 0, caixas, QStringLiteral("102026"));
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(w, 23), esperado);
    }

    // Goes through the window's kinds on one instance, so the later queries also show that
    // changing kind and month replaces the earlier result.
    void otherOperationsFaultsAndSummaries() {
        frmConQZSOuDc w;
        lista(w, 0, {}, QStringLiteral("102026"));
        // Read without trimming: the cell holds one blank, not an empty string, and coluna would
        // hide the difference.
        QCOMPARE(w.grade()->textMatrix(0, 8), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(0, 24), QStringLiteral("Origem do Crédito inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 3), QStringLiteral("GAMA MANUTENCAO INDUSTRIAL EIRELI"));
        lista(w, 0, {1, 2}, QStringLiteral("102026"));
        // The title names both ticked boxes and ends in a blank. It describes the filter, so it
        // reads the same whatever the query finds.
        QCOMPARE(w.titulo()->text(), QStringLiteral("Outros Documentos sem Código Participante Mercadoria/Serviço cadastrados nas Tabelas "));
        lista(w, 2, {}, QStringLiteral("112026"));
        QCOMPARE(coluna(w, 1), QStringLiteral("2.300,00|3.000,00"));
        QCOMPARE(coluna(w, 2), QStringLiteral("24,75|49,50"));
        lista(w, 1, {}, QStringLiteral("112026"));
        QCOMPARE(coluna(w, 9), QStringLiteral("3 - Secretaria da Receita Federal do Brasil"));
        // With all three type boxes cleared there is nothing to search for, and consultar answers
        // with a message.
        for (const char* n : {"chkDespesas", "chkReceitaSP", "chkReceitaNSP"}) w.caixa(QString::fromLatin1(n))->setChecked(false);
        w.consultar();
        // Comparing the whole list also proves that none of the earlier queries in this test
        // raised a message.
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgUmaOpcao});
    }

    // The fault shows in three cells of one row: the code "07" itself, an empty description beside
    // it and the message in column 29. Its trailing blank belongs to the text, since further
    // messages may be joined after it.
    void assetOperations() {
        frmConQZSOuAt w;
        lista(w, 0, {}, QStringLiteral("102026"));
        QCOMPARE(coluna(w, 3), QStringLiteral("07"));
        QCOMPARE(w.grade()->textMatrix(0, 4), QString());
        QCOMPARE(w.grade()->textMatrix(0, 29), QStringLiteral("Ident. do Bem inválido "));
        QCOMPARE(w.grade()->textMatrix(0, 11), QStringLiteral("00/0000"));
        // The November summary has one row per identification, with code, amount and description
        // in matching order.
        lista(w, 2, {}, QStringLiteral("112026"));
        QCOMPARE(coluna(w, 0), QStringLiteral("04|05"));
        QCOMPARE(coluna(w, 1), QStringLiteral("1.500,00|24.000,00"));
        QCOMPARE(coluna(w, 5), QStringLiteral("Máquinas|Equipamentos"));
        // An identification range that leaves "07" out.
        w.findChild<QComboBox*>(QStringLiteral("txtIndentBemFim"))->setCurrentIndex(5);
        // The same query listed "07" at the start of this test; the narrowed range is what empties
        // it now.
        lista(w, 0, {}, QStringLiteral("102026"));
        QCOMPARE(coluna(w, 3), QString());
    }

    // Enter on a blank final identification takes "99" and keeps the focus there; on a blank
    // final use it takes "9" and goes on to "&Consultar". The parcel value, the number of
    // parcels and the credit base stand left under right-aligned headings.
    void assetRangesAndAlignment() {
        frmConQZSOuAt w;
        w.show();
        w.activateWindow();
        // Focus and key handling depend on the window being active, so the test waits here;
        // otherwise the focus checks below could fail from timing alone.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* identificacao = w.findChild<QComboBox*>(QStringLiteral("txtIndentBemFim"));
        identificacao->setFocus();
        QTest::keyClick(identificacao, Qt::Key_Return);
        QCOMPARE(codigoCombo(w, QStringLiteral("txtIndentBemFim")), QStringLiteral("99"));
        QCOMPARE(w.focusWidget(), identificacao);
        auto* uso = w.findChild<QComboBox*>(QStringLiteral("txtIndUtilFim"));
        uso->setFocus();
        QTest::keyClick(uso, Qt::Key_Return);
        QCOMPARE(codigoCombo(w, QStringLiteral("txtIndUtilFim")), QStringLiteral("9"));
        QCOMPARE(w.focusWidget(), w.botao(QStringLiteral("cmdConsultar")));

        lista(w, 0, {}, QStringLiteral("112026"));
        // The codes filled in by Enter are still set for this query, so the absence of messages
        // also shows that "99" and "9" are accepted as final values.
        QVERIFY(m_dialogs->messages().isEmpty());
        const QAbstractItemModel* m = w.grade()->model();
        // The mask drops the vertical part of the alignment, so a vertically centred cell still
        // compares equal to plain AlignLeft or AlignRight.
        auto celula = [m](int c) { return Qt::Alignment(m->index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask; };
        auto titulo = [m](int c) {
            return Qt::Alignment(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        };
        for (int c : {10, 14, 15}) {
            QCOMPARE(celula(c), Qt::Alignment(Qt::AlignLeft));
            QCOMPARE(titulo(c), Qt::Alignment(Qt::AlignRight));
        }
        // Column 9 is the counter-example: its cells are right-aligned, so the left alignment
        // above belongs to those three columns and not to the whole grid.
        QCOMPARE(celula(9), Qt::Alignment(Qt::AlignRight));
    }

    // The numbers are combo box indexes, not codes: each row picks a later entry as initial than
    // as final, for example entry 4 against entry 0. Each range has its own message, compared
    // letter for letter, so changing a text in a window means changing it here.
    void rangeBoxes_data() {
        QTest::addColumn<bool>("retencao");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<int>("de");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("ate");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("asset identification") << false << "txtIndentBemIni" << 4 << "txtIndentBemFim" << 0
                                              << "Identificador inicial maior que identificador final, verifique e corrija";
        QTest::newRow("asset use") << false << "txtIndUtilIni" << 3 << "txtIndUtilFim" << 0
                                   << "Indicador inicial maior que indicador final, verifique e corrija";
        QTest::newRow("retention nature") << true << "txtIndNatRetencaoIni" << 4 << "txtIndNatRetencaoFim" << 0
                                          << "Código indicador inicial maior que indicador final, verifique e corrija";
        QTest::newRow("declarant condition") << true << "txtIndCondDeclIni" << 1 << "txtIndCondDeclFim" << 0
                                             << "Indicador inicial maior que inidicador final, verifique e corrija";
    }
    void rangeBoxes() {
        QFETCH(bool, retencao);
        QFETCH(QString, inicial);
        QFETCH(int, de);
        QFETCH(QString, final);
        QFETCH(int, ate);
        QFETCH(QString, mensagem);
        // Both windows are handled through their base class, which is enough because the combo
        // boxes are found by object name.
        std::unique_ptr<CheckWindow> w;
        if (retencao) w = std::make_unique<frmConQZSOuRe>();
        else w = std::make_unique<frmConQZSOuAt>();
        w->findChild<QComboBox*>(inicial)->setCurrentIndex(de);
        w->findChild<QComboBox*>(final)->setCurrentIndex(ate);
        w->consultar();
        // Exactly one message is expected, and the grid must have no rows at all: the range is
        // refused before anything is listed.
        QCOMPARE(m_dialogs->messages(), QStringList{mensagem});
        QCOMPARE(w->grade()->rows(), 0);
    }

    // The participant range works in two ways. Left open, from blank to fourteen Z, it filters
    // nothing, so a CNPJ that matches no participant is still listed. Narrowed to 00000000000001,
    // it goes through the participants' CNPJ, so October's unmatched row disappears while
    // November's three rows of that participant stay.
    void withholdingParticipantRule_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<bool>("semParticipante");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("default range: a CNPJ without participant is listed")
            << "" << "ZZZZZZZZZZZZZZ" << false << "102026" << "99.888.777/0001-66";
        QTest::newRow("a range matches through the participants' CNPJ")
            << "00000000000001" << "00000000000001" << false << "102026" << "";
        QTest::newRow("a range, November") << "00000000000001" << "00000000000001" << false << "112026"
                                           << "12.345.678/0001-95|12.345.678/0001-95|12.345.678/0001-95";
        // Box 2 keeps the rows whose CNPJ has no participant. October has one such row and
        // November none, so the same setting gives one row and then an empty list.
        QTest::newRow("CNPJ/CPF lists the unmatched") << "" << "ZZZZZZZZZZZZZZ" << true << "102026" << "99.888.777/0001-66";
        QTest::newRow("CNPJ/CPF, every row matched") << "" << "ZZZZZZZZZZZZZZ" << true << "112026" << "";
    }
    void withholdingParticipantRule() {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(bool, semParticipante);
        QFETCH(QString, mes);
        QFETCH(QString, esperado);
        frmConQZSOuRe w;
        w.setValor(QStringLiteral("txtCodigoTerInicial"), de);
        w.setValor(QStringLiteral("txtCodigoTerFinal"), ate);
        // The range is set before this call because lista runs the query; ticking box 2 is left to
        // lista itself.
        lista(w, 0, semParticipante ? QList<int>{2} : QList<int>{}, mes);
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(w, 1), esperado);
    }

    // A person's withholding (CPF of 11 characters) under the same code as a company's.
    void withholdingPersonsAndCompanies() {
        // The CPF is padded with blanks to the 14 characters of the CNPJ column. Revenue nature
        // "3" is outside the valid codes and produces the message expected in column 16; retention
        // code 5952 is the one the company's row also uses.
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSFisImRet (CODIGOEMP, CODIGOUNIDADE, INDNATRETENCAO, CNPJPARTICIPANTE, CODIGORETENCAO, "
                           "DATARETENCAO, INDNATRECEITA, INDCONDDECL, BASECALCRET, VALORRETENCAO, VALORPISRET, VALORCOFINSRET) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("01"), QStringLiteral("0001    "), QStringLiteral("03"), QStringLiteral("52998224725   "),
             QStringLiteral("5952"), QStringLiteral("20261016"), QStringLiteral("3"), QStringLiteral("0"), 100, 4.65, 0.65, 3.00});
        frmConQZSOuRe w;
        lista(w, 0, {}, QStringLiteral("102026"));
        // The two lengths are formatted differently: 14 digits as a CNPJ, 11 as a CPF with a
        // hyphen before the last two.
        QCOMPARE(coluna(w, 1), QStringLiteral("99.888.777/0001-66|529982247-25"));
        QCOMPARE(w.grade()->textMatrix(1, 2), QStringLiteral("ANA PAULA SOUZA"));
        QCOMPARE(w.grade()->textMatrix(1, 8), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(1, 16), QStringLiteral("Nat. da Receita inválida"));
        QCOMPARE(w.grade()->textMatrix(1, 10), QStringLiteral("Codigo de Retenção não cadastrado."));
        // Unidade, CNPJ/CPF and Razão Social stay in view in this kind only.
        QCOMPARE(w.colunasFixas()->quantas(), 3);
        // The code is registered for companies only.
        lista(w, 0, {1}, QStringLiteral("102026"));
        // Box 1 lists withholdings whose code is not registered. The company's row drops out
        // although it has the same code 5952, so the lookup takes the type of person into account.
        QCOMPARE(coluna(w, 1), QStringLiteral("529982247-25"));
        lista(w, 4, {}, QStringLiteral("102026"));
        QCOMPARE(coluna(w, 0), QStringLiteral("P.Física|P.Jurídica"));
        QCOMPARE(w.colunasFixas()->quantas(), 0);
        QCOMPARE(coluna(w, 1), QStringLiteral("5952|5952"));
        // The summary keeps 4,65 and 46,50 apart under the same code; grouping by code alone would
        // give one row of 51,15.
        QCOMPARE(coluna(w, 3), QStringLiteral("4,65|46,50"));
    }

    // Gives four codes and the message they lead to. An empty message means that all four are
    // valid.
    void codeLists_data() {
        QTest::addColumn<QString>("identificacao");
        QTest::addColumn<QString>("utilizacao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("valid") << "01" << "9" << "1" << "5" << "";
        // "1" is refused where "01" is accepted, so the identification must not be converted to a
        // number before it is compared. The zeros for origin and parcels are valid values, not
        // missing ones.
        QTest::newRow("codes compare as text") << "1" << "1" << "0" << "0" << "Ident. do Bem inválido ";
        // All four messages appear in the order of the arguments. The first three end in a blank
        // that separates them from the next, and the last one has none.
        QTest::newRow("all four, in order") << "07" << "4" << "2" << "6"
                                            << "Ident. do Bem inválido Utiliz. do Bem inválido Origem do Crédito inválido "
                                               "Ind. de Nº de Parc. inválido";
    }
    // Calls the rule directly, without a window or a query, so a failure here points at the code
    // lists and not at the grid or the data.
    void codeLists() {
        QFETCH(QString, identificacao);
        QFETCH(QString, utilizacao);
        QFETCH(QString, origem);
        QFETCH(QString, parcelas);
        QFETCH(QString, mensagem);
        QCOMPARE(mensagemAtivo(identificacao, utilizacao, origem, parcelas), mensagem);
    }
};

VEXQZ_TEST_MAIN(TstChecksOther)

}  // namespace in_tst_checks_other
#include "tst_checks_other.moc"
