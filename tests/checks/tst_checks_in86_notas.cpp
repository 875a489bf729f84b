// IN86 goods-note checks on the demo's October notes (numbers 800000 and up): the parameter
// messages, each "Valida" box and the rows it lists, the result titles, the padded ranges, the
// error box that keeps the window, and the check report as text pages. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

namespace in_tst_checks_in86_notas {
using namespace vexqz;
using namespace vexqz::checks;
using namespace vexqz::checks::teste;

namespace {

// Builds a window from its short name and narrows it to the planted notes. The name has to be a
// key of the map: for any other, value() gives an empty function and calling it throws
// std::bad_function_call.
std::unique_ptr<In86CheckWindow> abre(const QString& nome) {
    const QMap<QString, std::function<DefinicaoIN86()>> definicoes = {
        {QStringLiteral("PM"), definicaoNfPM},   {QStringLiteral("PI"), definicaoNfPI},
        {QStringLiteral("PiC"), definicaoNfPiC}, {QStringLiteral("PmC"), definicaoNfPmC},
        {QStringLiteral("TM"), definicaoNfTM},   {QStringLiteral("TI"), definicaoNfTI},
        {QStringLiteral("TiC"), definicaoNfTiC}, {QStringLiteral("TmC"), definicaoNfTmC}};
    auto w = std::make_unique<In86CheckWindow>(definicoes.value(nome)());
    // The unit is typed short, as a user would; validaParametros pads it to the stored form.
    w->setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
    // The planted notes only: own 900000 and up, third parties' 800000 to 899999.
    const bool terceiros = nome.startsWith(QLatin1Char('T'));
    // The note number sits in different fields: txtCodigoTer in the third parties' windows, where
    // txtCodigo holds the participant, and txtCodigo in the own notes' windows. A row that sets
    // txtCodigoInicial therefore changes a different filter depending on the window.
    const QString numero = terceiros ? QStringLiteral("txtCodigoTer") : QStringLiteral("txtCodigo");
    w->setValor(numero + QStringLiteral("Inicial"), terceiros ? QStringLiteral("800000") : QStringLiteral("900000"));
    w->setValor(numero + QStringLiteral("Final"), terceiros ? QStringLiteral("899999") : QStringLiteral("999999"));
    return w;
}


}  // namespace

// Each test opens a window with abre, changes its filters with ajusta, then validates or queries
// and reads back the grid, title, messages or report pages. The expected strings depend on the
// demo's planted notes, so a change to those notes touches many rows at once.
class TstChecksIn86Notas : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Replaced before every test and data row, so messages() holds only what the current one
    // caused.
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        // Has to give each test an intact database: erroNaUnidade renames the unit table, and the
        // report tests that run after it need that table again.
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // Printed in the report heading, which relatorioCabecalhos compares.
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // QtTest also calls this after a failed test, so the scripted service does not stay installed.
    void cleanup() { DialogService::install(nullptr); }

    // Each row spoils the otherwise valid filters that abre sets. Nearly all have a single fault,
    // so the message tells which check stopped the validation.
    void parametros_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        // Nothing after the equals sign sets an empty value, which replaces the 0001 that abre
        // typed.
        QTest::newRow("blank unit") << "PM" << QStringList{"txtUnidade="} << "Unidade inválida. Não pode estar em branco";
        QTest::newRow("unknown unit") << "TM" << QStringList{"txtUnidade=9999"} << "Unidade não cadastrada. Verifique e corrija";
        QTest::newRow("day that does not exist") << "PI" << QStringList{"txtInicial=31022026"} << "Data inválida, formato incorreto.";
        // One day too early is enough to be refused; by the message's own wording, equal dates are
        // accepted.
        QTest::newRow("final before initial")
            << "PM" << QStringList{"txtInicial=10102026", "txtFinal=09102026"} << "Data Final deve ser maior ou igual a data inicial";
        // Both directions have to be off to get the message; "exits only" below shows that one is
        // enough for a query.
        QTest::newRow("no direction") << "PiC" << QStringList{"-chkNFEntrada", "-chkNFSaida"}
                                      << "Pelo menos uma das opções deverá ser selecionada, verifique e corrija";
        // Replaces both ends of the range abre set, so 5 is compared with 4 and not with 999999.
        QTest::newRow("numbers") << "PM" << QStringList{"txtCodigoInicial=5", "txtCodigoFinal=4"}
                                 << "Número da Nota Fiscal inicial maior que a final, verifique e corrija";
        QTest::newRow("models") << "PmC" << QStringList{"txtCodigoSecInicial=55", "txtCodigoSecFinal=01"}
                                << "Tipo de Documento inicial maior que o final, verifique e corrija";
        // Two ranges are reversed here, participants (2 to 1) and models (55 to 01). Only the
        // participant's message may be the last one shown, which fixes the order of the checks.
        QTest::newRow("participants first in third parties'")
            << "TiC" << QStringList{"txtCodigoInicial=2", "txtCodigoFinal=1", "txtCodigoSecInicial=55", "txtCodigoSecFinal=01"}
            << "Código do Participante inicial maior que o final, verifique e corrija";
        QTest::newRow("items") << "TI" << QStringList{"txtCodigoQuaInicial=B", "txtCodigoQuaFinal=A"}
                               << "Código de Mercadoria inicial maior que o final, verifique e corrija";
        // The box needs to know which total to compare, so ticking it without choosing txtCampo is
        // refused.
        QTest::newRow("total without its kind") << "TM" << QStringList{"chkTotalItens"}
                                                << "Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija";
    }
    void parametros() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        auto w = abre(janela);
        ajusta(*w, ajustes);
        // Calls the validation directly, without consultar, so a failure here points to the
        // parameter checks and not to a query.
        QVERIFY(!w->validaParametros());
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
    }

    // Each box lists the rows that fail it; boxes combine with AND.
    void caixas_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        // The two grid columns that linhas prints as "a/b". They differ by window: direction and
        // number for PM, model and number for TM, number and item for PI, number and line for the
        // complements.
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("esperado");
        const QStringList nada;
        // The expected text also fixes the order of the rows, which is not the order of the
        // numbers: 900001 comes last.
        QTest::newRow("own headers") << "PM" << nada << 0 << 3 << "S/900002 S/900003 E/900004 S/900001";
        QTest::newRow("exits only") << "PM" << QStringList{"-chkNFEntrada"} << 0 << 3 << "S/900002 S/900003 S/900001";
        QTest::newRow("unregistered model") << "PM" << QStringList{"chkModDocumento"} << 0 << 3 << "S/900001";
        // 900001 fails all three checks, so it stays listed when they are combined.
        QTest::newRow("model, participant and carrier")
            << "PM" << QStringList{"chkModDocumento", "chkCodigoParticipante", "chkTransportadora"} << 0 << 3 << "S/900001";
        // 900002 is the header without lines, which is also why it is missing from the total check
        // below.
        QTest::newRow("without lines") << "PM" << QStringList{"chkItens"} << 0 << 3 << "S/900002";
        // 500.00 against 499.99 at cents; the note without lines has no sum.
        QTest::newRow("goods total off by a cent")
            << "PM" << QStringList{"chkTotalItens", "txtCampo=Mercadoria"} << 0 << 3 << "S/900003";
        // Two notes share the number 800003 and differ by model, 01 and 55; the rows for totals
        // and duplicates rely on that pair.
        QTest::newRow("third parties' headers") << "TM" << nada << 1 << 3 << "01/800003 55/800003 99/800002 01/800001";
        QTest::newRow("unregistered participant") << "TM" << QStringList{"chkCodigoParticipante"} << 1 << 3 << "01/800001";
        // 800002 meets both conditions: no lines, and a model, 99, that is not registered.
        QTest::newRow("third party without lines") << "TM" << QStringList{"chkItens", "chkModDocumento"} << 1 << 3 << "99/800002";
        QTest::newRow("total by kind") << "TM" << QStringList{"chkTotalItens", "txtCampo=Mercadoria"} << 1 << 3 << "01/800003";
        QTest::newRow("duplicated for the participant whatever the model")
            << "TM" << QStringList{"chkNFDupl"} << 1 << 3 << "01/800003 55/800003";
        // Own lines are listed even without a header, so 900099 appears here. The third parties'
        // list below leaves such lines out.
        QTest::newRow("own lines") << "PI" << nada << 3 << 6 << "900003/ITEMX999 900004/PROD0001 900099/PROD0001 900001/PROD0001";
        // With AND, only the line that fails both look-ups remains: 900003 with ITEMX999.
        QTest::newRow("unregistered item and nature")
            << "PI" << QStringList{"chkMercadoria", "chkNatOperacao"} << 3 << 6 << "900003/ITEMX999";
        QTest::newRow("own line without header") << "PI" << QStringList{"chkMestre"} << 3 << 6 << "900099/PROD0001";
        QTest::newRow("third parties' lines need their header") << "TI" << nada << 1 << 3 << "01/800003 55/800003 01/800001";
        // The box turns the requirement round: 800009, absent from the plain list, is now the only
        // line shown.
        QTest::newRow("line without header") << "TI" << QStringList{"chkMestre"} << 1 << 3 << "01/800009";
        // The header's entry date: 800003/01 entered on the 15th though its line is of the 14th.
        QTest::newRow("by the header's entry date")
            << "TI" << QStringList{"txtInicial=15102026", "txtFinal=17102026"} << 1 << 3 << "01/800003 55/800003";
        // 800009 has no header to take an entry date from, so a period of just the 21st can find
        // it only through the line's own date.
        QTest::newRow("by the line's own date when the header is missing")
            << "TI" << QStringList{"chkMestre", "txtInicial=21102026", "txtFinal=21102026"} << 1 << 3 << "01/800009";
        QTest::newRow("complements of both directions") << "PiC" << nada << 3 << 5 << "900003/002 900004/001 900001/001";
        QTest::newRow("exit complements only") << "PiC" << QStringList{"-chkNFEntrada"} << 3 << 5 << "900003/002 900001/001";
        QTest::newRow("unknown PIS situation") << "PiC" << QStringList{"chkSTPis"} << 3 << 5 << "900001/001";
        QTest::newRow("unknown Cofins situation") << "PiC" << QStringList{"chkSTCofins"} << 3 << 5 << "900004/001";
        QTest::newRow("complement without its line") << "PiC" << QStringList{"chkMestre"} << 3 << 5 << "900003/002";
        QTest::newRow("third parties' complements") << "TiC" << nada << 3 << 5 << "800003/001 800003/002";
        QTest::newRow("third party complement without its line") << "TiC" << QStringList{"chkMestre"} << 3 << 5 << "800003/002";
        // 900006 has no header and is still listed, as with the own lines.
        QTest::newRow("withheld taxes") << "PmC" << nada << 0 << 3 << "S/900003 E/900004 S/900006";
        QTest::newRow("withheld taxes without header") << "PmC" << QStringList{"chkMestre"} << 0 << 3 << "S/900006";
        // Here the plain list does require the header: 800008 shows up only with chkMestre, in the
        // next row.
        QTest::newRow("third parties' withheld taxes") << "TmC" << nada << 1 << 3 << "01/800003";
        QTest::newRow("third party withheld taxes without header") << "TmC" << QStringList{"chkMestre"} << 1 << 3 << "01/800008";
        // The participant range starts above the planted ones. An empty result is one grid row
        // with "Sem movimento" in column 0 and a blank column 1, hence the slash at the end.
        QTest::newRow("nothing found") << "TmC" << QStringList{"chkMestre", "txtCodigoInicial=00000000000099"} << 0 << 1
                                       << "Sem movimento/";
    }
    void caixas() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, esperado);
        auto w = abre(janela);
        ajusta(*w, ajustes);
        w->consultar();
        // Comes first so that an error box is reported with its text, not as a puzzling difference
        // in the rows.
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        QCOMPARE(linhas(*w, a, b), esperado);
        // Printing is allowed only when something was found. The prefix "Sem" tells the cases
        // apart, because rows of exit notes begin with "S/".
        QCOMPARE(w->botao(QStringLiteral("cmdImprimir"))->isEnabled(), !esperado.startsWith(QLatin1String("Sem")));
    }

    // The first click on a heading sorts the window's own way, each click after it the other way:
    // ascending first in the own notes' headers and lines, text descending and keys ascending
    // first in the third parties' headers and lines, both descending first in the complements.
    // A text column sorts on itself, a date or an amount on its hidden key.
    void ordem_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("coluna");
        // True when the first click has to sort in descending order.
        QTest::addColumn<bool>("descendenteAntes");
        QTest::newRow("own headers, number") << "PM" << 3 << false;
        // A date column: its displayed text would sort by day first, so the order has to be
        // checked on the hidden key.
        QTest::newRow("own headers, emission") << "PM" << 4 << false;
        QTest::newRow("own lines, number") << "PI" << 3 << false;
        QTest::newRow("own lines, item") << "PI" << 6 << false;
        QTest::newRow("own lines, emission") << "PI" << 4 << false;
        QTest::newRow("third parties' headers, number") << "TM" << 3 << true;
        QTest::newRow("third parties' lines, number") << "TI" << 3 << true;
        QTest::newRow("own complements, number") << "PiC" << 3 << true;
        QTest::newRow("third parties' complements, line") << "TiC" << 5 << true;
        QTest::newRow("own withheld taxes, number") << "PmC" << 3 << true;
    }
    void ordem() {
        QFETCH(QString, janela);
        QFETCH(int, coluna);
        QFETCH(bool, descendenteAntes);
        auto w = abre(janela);
        w->consultar();
        // Finds the column the sort really uses. A heading inside a range de..ate is sorted on the
        // column deslocamento further on; outside all ranges it is its own key. With de 4, ate 5
        // and deslocamento 20, heading 4 would be checked on column 24.
        int chave = coluna;
        for (const FaixaOrdem& f : w->definicao().ordem)
            if (coluna >= f.de && coluna <= f.ate) chave = coluna + f.deslocamento;
        // Reads the key column from the grid at each call, so the same lambda serves before and
        // after a click.
        const auto valores = [&] {
            QStringList t;
            for (int r = 0; r < w->grade()->rows(); ++r) t << w->grade()->textMatrix(r, chave).trimmed();
            return t;
        };
        // As the grid compares: numbers as numbers, any other text as text.
        const auto ordenados = [](QStringList t, bool descendente) {
            // Numbers and text need different comparisons: as numbers 9 comes before 10, while as
            // text "10" comes before "9". A cell that does not convert, such as a blank one, makes
            // the pair compare as text.
            std::stable_sort(t.begin(), t.end(), [](const QString& a, const QString& b) {
                bool na = false, nb = false;
                const double x = a.toDouble(&na), y = b.toDouble(&nb);
                return na && nb ? x < y : a < b;
            });
            if (descendente) std::reverse(t.begin(), t.end());
            return t;
        };
        const QStringList antes = valores();
        // At least two different values are needed; with one value alone, ascending and descending
        // would look the same and the test would prove nothing.
        QVERIFY2(QSet<QString>(antes.cbegin(), antes.cend()).size() > 1, qPrintable(antes.join(u'/')));
        // Raises the grid's signal directly in place of a mouse click, so the test does not depend
        // on where the heading is drawn.
        emit w->grade()->headingClicked(coluna);
        // The values now in the grid are compared with a sorted copy of themselves, in the
        // direction this window should use first.
        QCOMPARE(valores(), ordenados(valores(), descendenteAntes));
        // The same heading again: the direction has to turn round.
        emit w->grade()->headingClicked(coluna);
        QCOMPARE(valores(), ordenados(valores(), !descendenteAntes));
    }

    void mensagens_data() {
        QTest::addColumn<QString>("janela");
        // Grid position of the message cell. The row numbers count on the order that caixas_data
        // expects for the unfiltered lists.
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("esperado");
        // Row 3 is note 900001, the last of the own headers. Both of its flags are wrong, and the
        // two texts are joined with nothing between them.
        QTest::newRow("cancellation and invoice flags joined") << "PM" << 3 << 27
                                                               << "Ident. de Cancelamento inválidaTipo de Fatura inválida";
        // Row 0 is 900002, whose flags are valid: the cell has to be empty, not filled with a
        // default text.
        QTest::newRow("valid flags") << "PM" << 0 << 27 << "";
        QTest::newRow("third party's invoice type") << "TM" << 0 << 17 << "Tipo de Fatura inválida";
        QTest::newRow("physical movement flag") << "PI" << 0 << 28 << "Ident. de Mov. Físico de Mat. inválido";
        // Row 1 is the line of 55/800003; an N in this flag is a valid value and gives no message.
        QTest::newRow("movement flag N") << "TI" << 1 << 28 << "";
    }
    void mensagens() {
        QFETCH(QString, janela);
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(QString, esperado);
        auto w = abre(janela);
        w->consultar();
        QCOMPARE(w->grade()->textMatrix(linha, coluna), esperado);
    }

    // Titles are compared exactly, so double blanks and blanks at the end are part of what is
    // expected.
    void titulos_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("none") << "PM" << QStringList{} << "NF de Entrada ou Saída nos parâmetros informados";
        QTest::newRow("two blanks between model and items")
            << "PM" << QStringList{"chkModDocumento", "chkItens"}
            << "NF de Entrada ou Saída sem Mod. de Documento  Itens da NF cadastrados nas Tabelas ";
        // With no register box ticked, the whole "sem … cadastrados nas Tabelas" part drops out
        // and only the total's clause remains.
        QTest::newRow("total only") << "PM" << QStringList{"chkTotalItens", "txtCampo=IPI"}
                                    << "NF de Entrada ou Saída com Valor Total divergente dos Itens da NF";
        // All three clauses at once, which fixes their order: registers, total, duplicates, the
        // last joined by "e".
        QTest::newRow("third parties: total and duplicates")
            << "TM" << QStringList{"chkCodigoParticipante", "chkTotalItens", "txtCampo=IPI", "chkNFDupl"}
            << "NF Emitidas por Terceiros sem Código do Participante cadastrados nas Tabelas com Valor Total divergente dos "
               "Itens da NF e NF Duplicadas";
        QTest::newRow("lines") << "PI" << QStringList{"chkMercadoria", "chkNatOperacao"}
                               << "NF de Entrada ou Saída sem Mercadoria  Natureza de Operação cadastrados nas Tabelas ";
        // chkMestre is ticked first but named last: the title follows the window's own order, not
        // the order of the ticks.
        QTest::newRow("complements in their order")
            << "PiC" << QStringList{"chkMestre", "chkSTPis", "chkSTCofins"}
            << "NF de Entrada ou Saída sem Sit. Trib. do PIS/Pasep Sit. Trib. da COFINS Nota Fiscal (Linha) cadastrados nas "
               "Tabelas ";
        QTest::newRow("third parties' complements") << "TiC" << QStringList{"chkSTCofins"}
                                                    << "NF Emitidas por Terceiros sem Sit. Trib. da Cofins cadastrados nas Tabelas ";
    }
    void titulos() {
        QFETCH(QString, janela);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, titulo);
        auto w = abre(janela);
        ajusta(*w, ajustes);
        // The title is read after the query, since it describes the result and not the boxes as
        // they are being ticked.
        w->consultar();
        QCOMPARE(w->titulo()->text(), titulo);
    }

    // A typed bound takes the form its register stores: numbers zero-filled, codes blank-padded.
    void faixasNormalizadas() {
        auto w = abre(QStringLiteral("PM"));
        ajusta(*w, {QStringLiteral("txtCodigoFinal=900003"), QStringLiteral("txtCodigoTerInicial=1")});
        QVERIFY(w->validaParametros());
        // validaParametros writes the stored form back into the field, so the test can read the
        // padding from the window itself.
        QCOMPARE(w->valor(QStringLiteral("txtCodigoTerInicial")), QStringLiteral("1             "));
        w->setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("1"));
        QVERIFY(w->validaParametros());
        // Note numbers are filled with zeros to six digits, which makes a comparison as text agree
        // with the numeric order.
        QCOMPARE(w->valor(QStringLiteral("txtCodigoInicial")), QStringLiteral("000001"));
        w->setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("900003"));
        // Clears the bound typed at the start; left in place it would go on restricting the query
        // that follows.
        w->setValor(QStringLiteral("txtCodigoTerInicial"), {});
        w->consultar();
        // Both ends of the number range are now 900003, so exactly that note is expected: the
        // range includes its bounds.
        QCOMPARE(linhas(*w, 0, 3), QStringLiteral("S/900003"));
        // An apostrophe becomes a blank before the look-up.
        w->setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001'"));
        // "0001'" becomes "0001 " and is then padded to eight characters, so the unit is found
        // although the typed text is not a registered code.
        QVERIFY(w->validaParametros());
        QCOMPARE(w->valor(QStringLiteral("txtUnidade")), QStringLiteral("0001    "));
    }

    // An unexpected database error shows the error box; the window stays usable.
    void erroMantemJanela() {
        // The view is needed only for the duplicates box, so dropping it makes that one query fail
        // and leaves the others working.
        gBancoDados().execute(QStringLiteral("DROP VIEW VIEWQZNOTASDUPL"));
        auto w = abre(QStringLiteral("TM"));
        ajusta(*w, {QStringLiteral("chkNFDupl")});
        w->consultar();
        // Exactly one box: the error must not be reported a second time on its way out.
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->lastMessage().contains(QStringLiteral("Error #")));
        QVERIFY(w->botao(QStringLiteral("cmdConsultar"))->isEnabled());
        QVERIFY(w->botao(QStringLiteral("cmdFim"))->isEnabled());
        // Without the box the missing view is not touched; the second query has to list the same
        // four headers as an undisturbed window.
        w->caixa(QStringLiteral("chkNFDupl"))->setChecked(false);
        w->consultar();
        QCOMPARE(linhas(*w, 1, 3), QStringLiteral("01/800003 55/800003 99/800002 01/800001"));
    }

    void textoValida_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        // 7 + 84 + 10 = 101 characters, so the cut after 91 falls exactly between the last x and
        // the A.
        const QString longo = QStringLiteral("VALIDA:") + QString(84, QLatin1Char('x')) + QStringLiteral("ABCDEFGHIJ");
        // Print columns count from 1: column 64 means 63 blanks in front, and the continuation at
        // column 73 means 72.
        QTest::newRow("fits") << QStringLiteral("VALIDA: MOD. DOCUMENTO")
                              << QStringList{QString(63, QLatin1Char(' ')) + QStringLiteral("VALIDA: MOD. DOCUMENTO")};
        QTest::newRow("cut after the 91st character")
            << longo
            << QStringList{QString(63, QLatin1Char(' ')) + longo.left(91), QString(72, QLatin1Char(' ')) + longo.mid(91)};
    }
    void textoValida() {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        // This local list hides the helper function linhas for the rest of the test.
        QStringList linhas;
        LinhaRelatorio l;
        // Arguments 64 and 73 are the columns of the first and the continued line. The limit 92 is
        // the first character that no longer fits, so 91 stay on the first line.
        poeValida(linhas, l, 64, 73, texto, 92);
        QCOMPARE(linhas, esperado);
    }

    // A field that a longer text has already run past starts on the next line at its own
    // column: nothing printed is overwritten.
    void camposNaoSobrepostos_data() {
        QTest::addColumn<QStringList>("campos");  // "column|text"
        QTest::addColumn<QString>("impresso");    // the printed lines joined by '/'
        // ABC takes columns 1 to 3, two blanks follow, and DE starts at 6.
        QTest::newRow("room to spare") << QStringList{"1|ABC", "6|DE"} << "ABC  DE";
        // ABCDE ends at column 5, so column 6 is still free and no new line is needed.
        QTest::newRow("ending right before the next column") << QStringList{"1|ABCDE", "6|DE"} << "ABCDEDE";
        // ABCDEFG runs to column 7 and covers column 6. DE therefore goes to the next line at
        // column 6, and X follows it there at column 9.
        QTest::newRow("running past it") << QStringList{"1|ABCDEFG", "6|DE", "9|X"} << "ABCDEFG/     DE X";
        // The amount has eight characters and fills columns 1 to 8, so Z, due at column 7, moves
        // down behind six blanks.
        QTest::newRow("an amount wider than its slot") << QStringList{"1|1.234,50", "7|Z"} << "1.234,50/      Z";
    }
    void camposNaoSobrepostos() {
        QFETCH(QStringList, campos);
        QFETCH(QString, impresso);
        LinhaRelatorio l;
        // Splits each "column|text" at the first bar; whatever follows belongs to the text.
        for (const QString& c : campos) l.em(c.section(QLatin1Char('|'), 0, 0).toInt(), c.section(QLatin1Char('|'), 1));
        // A single collected line can come out as several printed ones: the breaks appear when
        // linhasImpressas lays it out.
        QCOMPARE(linhasImpressas({l.texto()}).join(QLatin1Char('/')), impresso);
    }

    // A database error while the unit is checked: the error box, no query, and "&Limpar" and
    // "&Fim" usable again.
    void erroNaUnidade() {
        // Renaming the table makes the unit look-up itself fail, before any query for notes could
        // run.
        gBancoDados().execute(QStringLiteral("ALTER TABLE UNIDADE RENAME TO UNIDADE_FORA"));
        auto w = abre(QStringLiteral("PM"));
        w->consultar();
        // One message only: had the query run as well after the failed check, a second error could
        // follow.
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->lastMessage().contains(QStringLiteral("Error #")));
        // The grid stays hidden because there is no result to show.
        QVERIFY(w->grade()->isHidden());
        for (const char* b : {"cmdLimpar", "cmdFim", "cmdConsultar"}) QVERIFY(w->botao(QString::fromLatin1(b))->isEnabled());
    }

    // The header report over two pages: blocks of 6 and 7 lines never split, the filters of
    // the last query (not as edited afterwards), dates with the day's zero.
    void relatorioCabecalhos() {
        // Headers of an unregistered model and participant without lines, half with a message.
        for (int i = 0; i < 14; ++i)
            gBancoDados().execute(
                QStringLiteral("INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, "
                               "DATAEMISSAO, CODPARTICIPANTE, DATASAIENT, VALORTOTALMERC, VALORTOTALNF, CODTRANSPORTE, "
                               "CANCELADA, TIPOFATURA) VALUES ('01', '0001    ', 'S', ?, '98', '1', '20261003', ?, "
                               "'20261003', 1234567.5, 1234567.5, '', ?, '1')"),
                {QStringLiteral("9500%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("77777777777777"),
                 i % 2 ? QStringLiteral("N") : QStringLiteral("?")});
        auto w = abre(QStringLiteral("PM"));
        ajusta(*w, {QStringLiteral("chkModDocumento"), QStringLiteral("chkCodigoParticipante"), QStringLiteral("chkItens"),
                    QStringLiteral("txtInicial=01102026"), QStringLiteral("txtFinal=31102026")});
        w->consultar();
        // Only the 14 planted headers meet all three conditions; the demo's 900001 has an
        // unregistered model too, but it has lines.
        QCOMPARE(w->grade()->rows(), 14);
        // Edits a filter after the query. The report still has to print 999999 as the end of the
        // range, as checked on each page below.
        w->setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("123"));
        const ReportFrame r = w->relatorio();
        const QList<QStringList> paginas = r.textPages();
        const int corpo = r.bodyLinesPerPage();
        // Seven blocks of 7 lines and seven of 6 make 91 body lines. If they ever fit on one page,
        // the failure text shows how many lines a page holds.
        QVERIFY2(paginas.size() >= 2, qPrintable(QString::number(corpo)));
        // The heading is checked on every page, since it has to be repeated in full and not just
        // on the first.
        for (const QStringList& p : paginas) {
            QVERIFY(p.at(1).startsWith(QStringLiteral("QZ -1.6.1.3.1.1- EMPRESA DEMONSTRACAO LTDA")));
            // Positions in mid() count from 0, so this text starts at print column 139.
            QCOMPARE(p.at(1).mid(138, 8), QStringLiteral("PÁGINA :"));
            QCOMPARE(p.at(2).mid(132, 6), QStringLiteral("DATA :"));
            QCOMPARE(p.at(4).left(46), QStringLiteral("DATA DE EMISSÃO DE: 01/10/2026 ATÉ 31/10/2026 "));
            QVERIFY(p.at(4).contains(QStringLiteral("NÚMERO DE: 900000 ATÉ 999999")));
            // Starts after 63 characters, at print column 64, the column textoValida uses for its
            // first line.
            QCOMPARE(p.at(5).mid(63),
                     QStringLiteral("VALIDA: MOD. DOCUMENTO CÓDIGO DE PARTICIPANTE ITENS DA NOTA FISCAL"));
            // Body: after the rule under the six heading lines; each page ends on a block's empty line.
            const int inicio = 14;
            QCOMPARE(p.at(inicio - 1), QString(155, QLatin1Char('-')));
            // Each page has to open with the first line of a block; together with the empty last
            // line this shows that no block was split.
            QVERIFY(p.at(inicio).startsWith(QStringLiteral("S 98")));
            QCOMPARE(p.last(), QString());
        }
        // A block: amounts right-aligned in their 18 columns, the participant without name.
        const QStringList& p1 = paginas.first();
        // 1.234.567,50 has 12 characters, so six blanks fill it up to 18.
        QCOMPARE(p1.at(14).mid(117, 18), QStringLiteral("      1.234.567,50"));
        // Participant 77777777777777 is not registered: the code and the dash are printed, and
        // nothing stands where the name would be.
        QCOMPARE(p1.at(15).mid(5, 17), QStringLiteral("77777777777777 - "));
        QCOMPARE(p1.at(19).mid(5), QStringLiteral("Ident. de Cancelamento inválida"));
        QCOMPARE(p1.at(20), QString());
        QCOMPARE(p1.at(21).left(4), QStringLiteral("S 98"));
        QCOMPARE(p1.at(26), QString());
    }

    // The third parties' complement report: 12-line blocks, the participant's name, the
    // situation descriptions joined in the query.
    void relatorioComplemento() {
        auto w = abre(QStringLiteral("TiC"));
        w->consultar();
        const QStringList p = w->relatorio().textPages().first();
        // No period was typed, so the heading says TODAS in place of two dates.
        QCOMPARE(p.at(4).left(26), QStringLiteral("DATA DE ENTRADA: TODAS    "));
        QCOMPARE(p.at(5).mid(9, 28), QStringLiteral("NÚMERO DE: 800000 ATÉ 899999"));
        // The body begins three lines higher than in the header report, and the offsets below
        // count from here.
        const int b = 11;
        QVERIFY(p.at(b).startsWith(QStringLiteral("00000000000002 - ")));
        QCOMPARE(p.at(b).mid(86, 16), QStringLiteral("01 1     800003 "));
        QCOMPARE(p.at(b + 1).mid(44, 11), QStringLiteral("PIS     77 "));
        QCOMPARE(p.at(b + 2).mid(106, 22), QStringLiteral("VALOR (SOBRE REC.EXP.)"));
        QCOMPARE(p.at(b + 5).trimmed(), QString());  // no description for the unknown situation
        QCOMPARE(p.at(b + 6).mid(44, 6), QStringLiteral("COFINS"));
        // The twelfth line of the block is its empty separator; the next block starts right after
        // it, at b + 12.
        QCOMPARE(p.at(b + 11), QString());
        // The second complement belongs to the same note and participant, and the participant's
        // line is printed again for it.
        QVERIFY(p.at(b + 12).startsWith(QStringLiteral("00000000000002 - ")));
    }
};

VEXQZ_TEST_MAIN(TstChecksIn86Notas)

}  // namespace in_tst_checks_in86_notas
#include "tst_checks_in86_notas.moc"
