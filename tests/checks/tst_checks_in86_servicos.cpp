// IN86 service-note checks on the demo's October service notes (own 000901 and up, third
// parties' 000009901 and up): the parameter messages, each "Valida" box and the rows it lists,
// the row messages, the result titles, each window's first sort direction, and the third
// parties' complement report as text pages. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "checks/AjustesIN86.h"
#include "checks/in86/NotasIN86.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_checks_in86_servicos {
using namespace vexqz;
using namespace vexqz::checks;
using namespace vexqz::checks::teste;

namespace {

// Builds the window a data row names and narrows it to the planted notes, so that other demo notes
// cannot change the expected rows. The caller owns the window, and it closes with the test
// function. A name starting with "T" picks the third parties' number range; the other four names
// pick the own notes' range.
std::unique_ptr<In86CheckWindow> abre(const QString& nome) {
    // The map holds factories rather than windows, so only the class asked for is constructed.
    const QMap<QString, std::function<In86CheckWindow*()>> janelas = {
        {QStringLiteral("SM"), [] { return new frmConQZNfSM; }},    {QStringLiteral("SI"), [] { return new frmConQZNfSI; }},
        {QStringLiteral("SiC"), [] { return new frmConQZNfSiC; }},  {QStringLiteral("SmC"), [] { return new frmConQZNfSmC; }},
        {QStringLiteral("TM"), [] { return new frmConQZNfsTM; }},   {QStringLiteral("TI"), [] { return new frmConQZNfsTI; }},
        {QStringLiteral("TiC"), [] { return new frmConQZNfsTiC; }}, {QStringLiteral("TmC"), [] { return new frmConQZNfsTmC; }}};
    // An unknown name makes value() return an empty std::function, and calling that throws
    // std::bad_function_call. A new window therefore needs its entry in the map before a data row
    // can use it.
    std::unique_ptr<In86CheckWindow> w(janelas.value(nome)());
    w->setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
    // The planted notes only.
    const bool terceiros = nome.startsWith(QLatin1Char('T'));
    // The pair of boxes holding the note number differs by window. SM and the third parties'
    // windows keep it in txtCodigoTer, while SI, SiC and SmC keep it in txtCodigoSec. In SM the
    // txtCodigoSec pair is the series, so writing the number there would filter on the wrong
    // field.
    const QString numero = terceiros || nome == QLatin1String("SM") ? QStringLiteral("txtCodigoTer") : QStringLiteral("txtCodigoSec");
    w->setValor(numero + QStringLiteral("Inicial"), terceiros ? QStringLiteral("000009901") : QStringLiteral("000901"));
    w->setValor(numero + QStringLiteral("Final"), terceiros ? QStringLiteral("000009999") : QStringLiteral("000999"));
    return w;
}


// Participant codes are 14 characters with leading zeros. kP2 owns the first block of the report,
// and kP3 receives the lines the report test inserts.
const QString kP2 = QStringLiteral("00000000000002");
const QString kP3 = QStringLiteral("00000000000003");

}  // namespace

// Most tests here are data-driven: a row names a window, abre opens it, ajusta applies the row's
// settings, and the test then validates or queries. Qt Test runs init and cleanup around each data
// row, so a row neither sees another's window nor depends on the order of rows.
class TstChecksIn86Servicos : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Kept so that the tests can read back the messages a window raised. init puts a new service
    // here for each row, so a message from one row cannot satisfy or upset the next.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // Database, session and dialog service are all in place before a test body opens its window.
    void init() {
        // A statement or a text given an argument it has no place for: the query it builds
        // is not the one meant.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QString::arg: ")));
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The report prints this name in its heading, and relatorioComplemento compares it, so
        // both places must change together.
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // Qt Test calls this after a failed row too, so the scripted service does not stay installed
    // past its test.
    void cleanup() { DialogService::install(nullptr); }

    // Each row breaks a parameter rule and gives the exact message expected. The wording differs
    // between windows ("o final" in SM, "a final" in SI for the series), so a text cannot be
    // shared between rows. Rows named "before numbers" break two rules at once to fix which one is
    // reported.
    void parametros_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        // The total box is ticked with nothing chosen in txtCampo, so there is no kind of value to
        // compare.
        QTest::newRow("total without its kind") << "SM" << QStringList{"chkTotalItens"}
                                                << "Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija";
        QTest::newRow("headers' series") << "SM" << QStringList{"txtCodigoSecInicial=B", "txtCodigoSecFinal=A"}
                                         << "Série inicial maior que o final, verifique e corrija";
        // Series B to A and numbers 000200 to 000100 are both reversed. The series message is
        // expected, so a change in the order of the checks shows up here.
        QTest::newRow("lines' series before numbers")
            << "SI" << QStringList{"txtCodigoInicial=B", "txtCodigoFinal=A", "txtCodigoSecInicial=000200", "txtCodigoSecFinal=000100"}
            << "Série inicial maior que a final, verifique e corrija";
        QTest::newRow("complements' numbers") << "SiC" << QStringList{"txtCodigoSecInicial=000200", "txtCodigoSecFinal=000100"}
                                              << "Número de Documento inicial maior que o final, verifique e corrija";
        QTest::newRow("own services") << "SI" << QStringList{"txtCodigoTerInicial=B", "txtCodigoTerFinal=A"}
                                      << "Código de Serviço inicial maior que o final, verifique e corrija";
        // Services sit in the txtCodigoQua pair here, not in txtCodigoTer as in SI, because TI
        // already uses that pair for the note number. The message also speaks of "Mercadoria"
        // instead of "Serviço".
        QTest::newRow("third parties' services") << "TI" << QStringList{"txtCodigoQuaInicial=B", "txtCodigoQuaFinal=A"}
                                                 << "Código de Mercadoria inicial maior que o final, verifique e corrija";
        QTest::newRow("participants before numbers")
            << "TmC" << QStringList{"txtCodigoInicial=2", "txtCodigoFinal=1", "txtCodigoTerInicial=200", "txtCodigoTerFinal=100"}
            << "Código do Participante inicial maior que o final, verifique e corrija";
    }
    // Calls the validation alone, without a query. The return value and the text are both checked,
    // since a refusal with the wrong message would mislead the user.
    void parametros() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        auto w = abre(janela);
        // Runs after abre so that a row's own number range, such as 000200 to 000100, takes the
        // place of the planted one.
        ajusta(*w, ajustes);
        QVERIFY(!w->validaParametros());
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
    }

    // Each box lists the rows that fail it; boxes combine with AND; a third party's detail
    // belongs to the note of its own participant.
    void caixas_data() {
        // Columns a and b are the grid columns that linhas joins as "a/b", with a blank between
        // rows. In "000903/15/10/2026" column 1 is the note and column 2 the date. A trailing
        // slash, as in "000902/", means that column b is empty. Rows expecting no result read
        // columns 0 and 1, because "Sem movimento" stands in column 0.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("esperado");
        // With no box ticked the window lists every row in range, which gives the base set the
        // ticked boxes then cut down.
        const QStringList nada;
        // Column 10 carries the row message. Four headers are listed and just the first has one,
        // so a message leaking onto its neighbours would fail.
        QTest::newRow("own headers and the cancellation flag")
            << "SM" << nada << 1 << 10 << "000901/Indicador de Cancelamento inválido 000902/ 000903/ 000904/";
        QTest::newRow("unregistered participant") << "SM" << QStringList{"chkCodigoParticipante"} << 1 << 3
                                                  << "000901/00000000000099";
        QTest::newRow("without lines") << "SM" << QStringList{"chkItens"} << 1 << 3 << "000902/00000000000001";
        // 500.00 against 499.99 at cents; the note without lines has no sum.
        QTest::newRow("service total off by a cent") << "SM" << QStringList{"chkTotalItens", "txtCampo=Serviço"} << 1 << 4
                                                     << "000903/500,00";
        // The same box with another kind of value: the note that is off by a cent on services has
        // matching discounts, so nothing is listed.
        QTest::newRow("discounts agree") << "SM" << QStringList{"chkTotalItens", "txtCampo=Desconto"} << 0 << 1
                                         << "Sem movimento/";
        // Note 000904 appears twice because it has two lines, and the message belongs to the one
        // with neither service nor description.
        QTest::newRow("own lines and the empty line's message")
            << "SI" << nada << 1 << 11
            << "000901/ 000903/ 000904/ 000904/Serviço ou Descrição deverá estar preenchido 000999/";
        QTest::newRow("unregistered or blank service") << "SI" << QStringList{"chkMercadoria"} << 1 << 4
                                                       << "000903/SERVX999 000904/";
        QTest::newRow("own line without header") << "SI" << QStringList{"chkMestre"} << 1 << 4 << "000999/SERV0001";
        // Worked from the two rows above: the service box alone gives 000903 and 000904, the
        // header box alone gives 000999. No line is in both sets, so AND leaves none, where OR
        // would list three.
        QTest::newRow("both: only lines failing both") << "SI" << QStringList{"chkMercadoria", "chkMestre"} << 0 << 1
                                                       << "Sem movimento/";
        QTest::newRow("own complements") << "SiC" << nada << 1 << 3 << "000901/001 000903/001 000903/002";
        QTest::newRow("unknown PIS situation") << "SiC" << QStringList{"chkSTPis"} << 1 << 5 << "000901/77";
        // The same code 77 is planted as a PIS situation on 000901 and as a Cofins situation on
        // 000903, so a box that looked at the other tax's column would list the wrong note.
        QTest::newRow("unknown Cofins situation") << "SiC" << QStringList{"chkSTCofins"} << 1 << 12 << "000903/77";
        QTest::newRow("complement without its line") << "SiC" << QStringList{"chkMestre"} << 1 << 3 << "000903/002";
        QTest::newRow("own withheld taxes") << "SmC" << nada << 1 << 2 << "000903/15/10/2026 000906/26/10/2026";
        QTest::newRow("withheld taxes without header") << "SmC" << QStringList{"chkMestre"} << 1 << 2 << "000906/26/10/2026";
        // Rows come ordered by participant before number, which is why 000009901 is last. Number
        // 000009903 exists for participants 02 and 03 and must show as two notes.
        QTest::newRow("third parties' headers by participant")
            << "TM" << nada << 0 << 2
            << "00000000000002/000009902 00000000000002/000009903 00000000000003/000009903 00000000000099/000009901";
        QTest::newRow("third party not registered") << "TM" << QStringList{"chkCodigoParticipante"} << 0 << 2
                                                    << "00000000000099/000009901";
        QTest::newRow("third party without lines") << "TM" << QStringList{"chkItens"} << 0 << 2 << "00000000000002/000009902";
        // The other participant's note of the same number sums its own lines only.
        QTest::newRow("total against the participant's lines")
            << "TM" << QStringList{"chkTotalItens", "txtCampo=Serviço"} << 0 << 2 << "00000000000002/000009903";
        // Column 12 is empty on all five rows, although the two lines with an unregistered or
        // blank service listed by the next row are among them. Own lines do get a message for a
        // blank service.
        QTest::newRow("third parties' lines keep no message")
            << "TI" << nada << 2 << 12 << "000009903/ 000009909/ 000009903/ 000009903/ 000009901/";
        QTest::newRow("third party's unregistered or blank service") << "TI" << QStringList{"chkMercadoria"} << 0 << 4
                                                                     << "00000000000002/001 00000000000003/002";
        // Note 000009909 has a line but no header under participant 02.
        QTest::newRow("third party's line without header") << "TI" << QStringList{"chkMestre"} << 0 << 2
                                                           << "00000000000002/000009909";
        QTest::newRow("third parties' complements") << "TiC" << nada << 0 << 4
                                                    << "00000000000002/001 00000000000002/002 00000000000003/001";
        QTest::newRow("third party's unknown PIS") << "TiC" << QStringList{"chkSTPis"} << 0 << 6 << "00000000000002/77";
        QTest::newRow("third party's unknown Cofins") << "TiC" << QStringList{"chkSTCofins"} << 0 << 16 << "00000000000003/77";
        // Participant 03 has a line 002 of the same number; participant 02 has not.
        QTest::newRow("complement without its participant's line") << "TiC" << QStringList{"chkMestre"} << 0 << 4
                                                                   << "00000000000002/002";
        QTest::newRow("third parties' withheld taxes") << "TmC" << nada << 0 << 2
                                                       << "00000000000002/000009903 00000000000002/000009908";
        // Of the two rows listed without a box, 000009903 has its header and drops out, which
        // leaves 000009908.
        QTest::newRow("third party's withheld taxes without header") << "TmC" << QStringList{"chkMestre"} << 0 << 2
                                                                     << "00000000000002/000009908";
    }
    // Runs the query and compares rows, then the state of the print button.
    void caixas() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, esperado);
        auto w = abre(janela);
        ajusta(*w, ajustes);
        w->consultar();
        // A message would mean the query was refused, so the texts are joined into the failure
        // output; without them the row comparison would fail with no reason given.
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        QCOMPARE(linhas(*w, a, b), esperado);
        // The expected text doubles as the flag: one starting with "Sem" stands for an empty
        // result, for which printing must be disabled.
        QCOMPARE(w->botao(QStringLiteral("cmdImprimir"))->isEnabled(), !esperado.startsWith(QLatin1String("Sem")));
    }

    // Titles are compared whole, including the trailing blank after "cadastrados nas Tabelas", so
    // trimming an expected text breaks its row.
    void titulos_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("none") << "SmC" << QStringList{} << "NF de Serviço nos parâmetros informados";
        // The parts of the ticked boxes follow each other with just a blank between them, and
        // "cadastrados nas Tabelas" closes the list once.
        QTest::newRow("participant and lines")
            << "SM" << QStringList{"chkCodigoParticipante", "chkItens"}
            << "NF de Serviço não Sujeitas ao ICMS sem Código do Participante Linhas da NF de Serviço cadastrados nas Tabelas ";
        QTest::newRow("total") << "SM" << QStringList{"chkTotalItens", "txtCampo=Serviço"}
                               << "NF de Serviço não Sujeitas ao ICMS com Valor Total divergente das linhas da NFS";
        QTest::newRow("two blanks between service and header")
            << "SI" << QStringList{"chkMercadoria", "chkMestre"} << "NF de Serviço sem Serviço  Nota Fiscal (Reg.Mestre) cadastrados nas Tabelas ";
        // The two kinds of box combine: missing records come first, closed by "cadastrados nas
        // Tabelas", and the divergent total follows.
        QTest::newRow("third parties: items and total")
            << "TM" << QStringList{"chkItens", "chkTotalItens", "txtCampo=Desconto"}
            << "NF Emitidas por Terceiros sem Itens da NF cadastrados nas Tabelas com Valor Total divergente dos Itens da NF";
        // The header box is ticked first, yet the Cofins part leads the title: the order belongs
        // to the window, not to the ticking.
        QTest::newRow("complements in their order")
            << "SiC" << QStringList{"chkMestre", "chkSTCofins"} << "NF de Serviço sem Sit. Trib. da COFINS Nota Fiscal (Linha) cadastrados nas Tabelas ";
        QTest::newRow("third parties' complements") << "TiC" << QStringList{"chkSTCofins"}
                                                    << "NFS Emitidas por Terceiros sem Sit. Trib. da Cofins cadastrados nas Tabelas ";
    }
    // The title is read after consultar, since it describes the query that was run.
    void titulos() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, titulo);
        auto w = abre(janela);
        ajusta(*w, ajustes);
        w->consultar();
        QCOMPARE(w->titulo()->text(), titulo);
    }

    // Two clicks on one heading: each window's first direction, then the other.
    void ordem_data() {
        // Both expected texts are one grid column read from top to bottom and joined with "/". A
        // leading or trailing slash is a blank cell: "/SERV0001/..." starts with the line that has
        // no service.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("segunda");
        QTest::newRow("own lines: text ascending first")
            << "SI" << 4 << "/SERV0001/SERV0001/SERV0001/SERVX999" << "SERVX999/SERV0001/SERV0001/SERV0001/";
        // Shows that numbers sort by value: 50,00 stands before 100,00, whereas a text sort would
        // put 100,00 first.
        QTest::newRow("own lines: numbers ascending first")
            << "SI" << 6 << "0,00/50,00/100,00/200,00/499,99" << "499,99/200,00/100,00/50,00/0,00";
        QTest::newRow("third parties' lines: numbers descending first")
            << "TI" << 7 << "300,00/299,90/150,00/40,00/0,00" << "0,00/40,00/150,00/299,90/300,00";
        QTest::newRow("own headers: text descending first")
            << "SM" << 3 << "00000000000099/00000000000001/00000000000001/00000000000001"
            << "00000000000001/00000000000001/00000000000001/00000000000099";
        QTest::newRow("withheld taxes: dates descending first")
            << "SmC" << 2 << "26/10/2026/15/10/2026" << "15/10/2026/26/10/2026";
    }
    void ordem() {
        QFETCH(QString, janela);
        QFETCH(int, coluna);
        QFETCH(QString, primeira);
        QFETCH(QString, segunda);
        auto w = abre(janela);
        w->consultar();
        // Reads the grid anew at each call, so the same lambda gives the order after the first
        // click and after the second.
        auto coluna_ = [&] {
            QStringList t;
            for (int r = 0; r < w->grade()->rows(); ++r) t << w->grade()->textMatrix(r, coluna).trimmed();
            return t.join(QLatin1Char('/'));
        };
        // Emitting the signal stands in for the mouse click. Both emissions go to the same window,
        // because the second direction depends on the first having happened.
        emit w->grade()->headingClicked(coluna);
        QCOMPARE(coluna_(), primeira);
        emit w->grade()->headingClicked(coluna);
        QCOMPARE(coluna_(), segunda);
    }

    // The third parties' PIS/Cofins complement report: twelve-line blocks that never split
    // (a page break leaves room for thirteen), the participant's name and the situations'
    // descriptions joined in the query, "A ICMS" in the title.
    void relatorioComplemento() {
        // Inserts thirty lines, 010 to 039, for participant 03, enough to push the report past one
        // page. The amounts agree with their rates: 1234567.89 at 1.65% is 20370.37, and at 7.6%
        // it is 93827.16.
        for (int i = 10; i < 40; ++i)
            gBancoDados().execute(
                QStringLiteral("INSERT INTO QZFisNFSrTIPCe (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, LINHA, "
                               "DATAEMISSAO, STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORTEPIS, "
                               "VALORTIPIS, VALORNTIPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, "
                               "QTDBASECALCCOFINS, QTDALIQCOFINS, VALORTECOFINS, VALORTICOFINS, VALORNTICOFINS, "
                               "VALORCOFINS, DATAAPROP) VALUES ('01', '0001    ', ?, '1    ', '000009950', ?, '20261018', "
                               "'50', 1234567.89, 1.65, 0, 0, 0, 20370.37, 0, 20370.37, '50', 1234567.89, 7.6, 0, 0, 0, "
                               "93827.16, 0, 93827.16, '20261018')"),
                {kP3, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))});
        auto w = abre(QStringLiteral("TiC"));
        w->consultar();
        // Three planted complements plus the thirty inserted ones.
        QCOMPARE(w->grade()->rows(), 33);
        const QList<QStringList> paginas = w->relatorio().textPages();
        // With a single page the block checks below would prove nothing about page breaks.
        QVERIFY(paginas.size() >= 2);
        const int b = 11;  // the first body line, under the rule of the three heading lines
        for (const QStringList& p : paginas) {
            QVERIFY(p.at(1).startsWith(QStringLiteral("QZ -1.6.1.3.4.3- EMPRESA DEMONSTRACAO LTDA")));
            QVERIFY(p.at(2).startsWith(QStringLiteral(
                "CONFERÊNCIA DE COMPLEMENTO DE ITENS DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS A ICMS EMITIDAS POR TERCEIROS")));
            QCOMPARE(p.at(4).left(23), QStringLiteral("DATA DE EMISSÃO: TODAS "));
            // The 59 characters are 26 of label, 14 of initial code, 5 of " ATÉ " and 14 of final
            // code. An open range prints as blanks up to a row of Z, so the field keeps its width.
            QCOMPARE(p.at(4).mid(50, 59), QStringLiteral("CÓDIGO DO PARTICIPANTE DE:") + QString(14, QLatin1Char(' ')) +
                                              QStringLiteral(" ATÉ ") + QString(14, QLatin1Char('Z')));
            QCOMPARE(p.at(4).mid(115), QStringLiteral("NÚMERO DE: 000009901 ATÉ 000009999"));
            QCOMPARE(p.at(5).trimmed(), QString());  // no box ticked
            QCOMPARE(p.at(b - 1), QString(155, QLatin1Char('-')));
            // Whole blocks only: each starts with a participant line and ends on its empty line.
            QCOMPARE((p.size() - b) % 12, 0);
            // Steps from block to block. The size check before it guarantees that i + 11 stays
            // inside the page.
            for (int i = b; i < p.size(); i += 12) {
                QVERIFY2(p.at(i).startsWith(QStringLiteral("000000000000")), qPrintable(p.at(i)));
                QCOMPARE(p.at(i + 11), QString());
            }
        }
        const QStringList& p = paginas.first();
        // Positions given to em count from 1, while mid counts from 0: the participant code placed
        // at 1 is the same text that startsWith finds at the start of the line.
        QCOMPARE(p.at(b), LinhaRelatorio()
                              .em(1, kP2 + QStringLiteral(" - DISTRIBUIDORA PAULISTA DE ALIMENTOS S/A"))
                              .em(87, QStringLiteral("1"))
                              .em(93, QStringLiteral("000009903"))
                              .em(103, QStringLiteral("16/10/2026"))
                              .em(114, QStringLiteral("001"))
                              .em(118, QStringLiteral("16/10/2026"))
                              .texto());
        QCOMPARE(p.at(b + 1).mid(44, 11), QStringLiteral("PIS     77 "));
        QCOMPARE(p.at(b + 1).mid(55, 9), QStringLiteral("  1,6500 "));
        // The label takes 22 characters, the gap 23 and the amount 4, which makes 49 from position
        // 106. The line therefore ends at 155, the width of the rule; asking for 50 also catches
        // anything printed past that edge.
        QCOMPARE(p.at(b + 3).mid(106, 50), QStringLiteral("VALOR (TRIB.MERC.INT.)") + QString(23, QLatin1Char(' ')) +
                                               QStringLiteral("4,95"));
        QCOMPARE(p.at(b + 5).trimmed(), QString());  // the unknown situation has no description
        QCOMPARE(p.at(b + 6).mid(44, 11), QStringLiteral("COFINS  50 "));
        QVERIFY(p.at(b + 10).mid(52).startsWith(QStringLiteral("Operação com Direito a Crédito")));
        // A large amount fills its slot of 22.
        const QStringList& u = paginas.last();
        // The last block starts twelve lines before the end of the page, and + 1 moves to its PIS
        // line. The amount has 12 characters, so ten blanks fill the slot.
        QCOMPARE(u.at(u.size() - 12 + 1).mid(64, 22), QStringLiteral("          1.234.567,89"));
    }
};

VEXQZ_TEST_MAIN(TstChecksIn86Servicos)

}  // namespace in_tst_checks_in86_servicos
#include "tst_checks_in86_servicos.moc"
