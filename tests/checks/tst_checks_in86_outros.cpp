// IN86 checks of the other registers on the demo's October rows (small fixtures of their own for
// the stock registers): the accounting entry on the
// synthetic account 2.1.02 (cost centre CC999 unregistered, no balance of its month) with the
// portable SUBSTR and LENGTH(TRIM()) on both backends and the options on the report's title
// line; the export without dispatch number and the import without declaration number, their
// messages and the unit the report prints; the formula whose input is not registered, the
// options joined with OR, a value wider than its report slot printed whole; the inventory row
// of an invalid situation, and both its options printed; participants by municipality and by
// use in the unit's notes (the carrier too), their CPF, CNPJ and CEP, the wrapped options
// text; payable and receivable titles with their operation types; payroll indicators and the
// pair filters. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "../tools/BuscaItem.h"

#include "checks/in86/OutrosIN86.h"
#include "common/Consultas.h"
#include "common/Session.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestDb.h"

namespace in_tst_checks_in86_outros {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
// The accounting-entry, stock-movement, inventory or product-input check window.
std::unique_ptr<In86CheckWindow> janelaIn86(const QString& nome) {
    // Names are matched exactly and whatever is left over gets the inventory window, so
    // "inventario" is served by the last return and a misspelt name would silently test the
    // inventory instead of failing.
    if (nome == QLatin1String("lancamentos")) return std::make_unique<frmConQZCTBLanc>();
    if (nome == QLatin1String("insumos")) return std::make_unique<frmConQZPro>();
    if (nome == QLatin1String("estoque")) return std::make_unique<frmConQZEst>();
    return std::make_unique<frmConQZInv>();
}
}  // namespace

// QtTest runs each private slot once for every row of its _data() twin, with init() before and
// cleanup() after each run. Most tests share one path: tick boxes and fill fields by their names,
// call consultar(), then read the grid and the first text page of the report. Grid columns and
// report positions are counted from zero.
class TstChecksIn86Outros : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Replaced by init() before every run, so the messages read through it are those of the
    // current data row alone.
    ScriptedDialogService* m_dialogs = nullptr;

    // Dates are set as bare digits, day first, and the report shows them as 01/10/2026 and
    // 31/10/2026. Only the period is filled: a window that needs a unit must get it from the test
    // itself.
    void outubro(In86CheckWindow& w) {
        w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01102026"));
        w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31102026"));
    }

private slots:
    void init() {
        // Several tests insert the same fixture on each of their data rows, and inventario() then
        // expects exactly one grid row, so the database opened here must not carry inserts over
        // from an earlier run.
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // The fixtures inserted by the tests carry CODIGOEMP '01'; with another company in the
        // session they would not belong to the company being checked.
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gNomeEmpresa = QStringLiteral("EMPRESA DEMONSTRACAO LTDA");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    // QtTest calls this after a failed run too, so the scripted service does not stay installed
    // once a test has returned early from a failed comparison.
    void cleanup() { DialogService::install(nullptr); }

    // The expected text is the account column of all grid rows joined by blanks, so "2.1.02" also
    // demands that no second row is listed. The entry appears with no option ticked as well; only
    // the contra account option, whose condition this entry does not meet, leaves the grid empty.
    void lancamentos_data() {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none") << QStringList{} << "2.1.02";
        QTest::newRow("synthetic account") << QStringList{"chkContaContabil"} << "2.1.02";
        QTest::newRow("unregistered cost centre") << QStringList{"chkCCusto"} << "2.1.02";
        QTest::newRow("no balance of the month") << QStringList{"chkSaldo", "chkContaContabil"} << "2.1.02";
        QTest::newRow("analytic contra account") << QStringList{"chkContraPartida"} << "Sem movimento";
    }
    void lancamentos() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, esperado);
        frmConQZCTBLanc w;
        outubro(w);
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        // The joined messages are passed on as the failure text, so an unexpected dialog shows its
        // wording in the test log.
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        QStringList contas;
        for (int r = 0; r < w.grade()->rows(); ++r) contas << w.grade()->textMatrix(r, 1);
        // An empty result is told in column 0 of the first row, while accounts are read from
        // column 1, hence the two separate comparisons.
        if (esperado.startsWith(QLatin1String("Sem"))) QCOMPARE(w.grade()->textMatrix(0, 0), esperado);
        else QCOMPARE(contas.join(QLatin1Char(' ')), esperado);
    }

    // A code range whose first code is above the last, told in each window's own words.
    void parametros_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("accounting entries") << "lancamentos" << "Conta Contábil inicial maior que a final, verifique e corrija";
        QTest::newRow("stock movements") << "estoque"
                                         << "Código de Mercadoria inicial maior que a final, verifique e corrija";
        QTest::newRow("inventory") << "inventario" << "Código de Mercadoria inicial maior que a final, verifique e corrija";
    }
    // Calls validaParametros() directly, without a query: the window must refuse the range by
    // returning false and leave its explanation as the last message.
    void parametros() {
        QFETCH(QString, janela);
        QFETCH(QString, mensagem);
        std::unique_ptr<In86CheckWindow> w = janelaIn86(janela);
        // Not every window here has a unit field, so it is looked up first. Where it exists it is
        // filled, so that a missing unit cannot be the reason for the refusal.
        if (w->findChild<QWidget*>(QStringLiteral("txtUnidade")))
            w->setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        outubro(*w);
        // 9 comes after 1 whether the codes are compared as text or as numbers, so the pair is out
        // of order for account and item codes alike.
        w->setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("9"));
        w->setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("1"));
        QVERIFY(!w->validaParametros());
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
    }

    // The expected text is grid columns 1 and 3 and the message, joined by slashes. With
    // chkDocumento ticked, the export of model 99 is still listed while the import of model 01
    // drops out, although its declaration number is blank: a ticked option decides which rows are
    // listed, and the message alone does not bring one in.
    void comercioExterior_data() {
        QTest::addColumn<bool>("exportacao");
        QTest::addColumn<bool>("documento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("export without dispatch number") << true << false << "99/900010/Nº de Despacho de Exp. em branco";
        QTest::newRow("export of an unregistered model") << true << true << "99/900010/Nº de Despacho de Exp. em branco";
        QTest::newRow("import without declaration") << false << false << "01/900011/Nº de Declaração de Importação. em branco";
        QTest::newRow("import of a registered model") << false << true << "Sem movimento//";
    }
    void comercioExterior() {
        QFETCH(bool, exportacao);
        QFETCH(bool, documento);
        QFETCH(QString, esperado);
        In86CheckWindow w(exportacao ? definicaoCexExp() : definicaoCexImp());
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        outubro(w);
        w.caixa(QStringLiteral("chkDocumento"))->setChecked(documento);
        w.consultar();
        QVERIFY(m_dialogs->messages().isEmpty());
        // The export grid has its message one column further right than the import grid, so the
        // index follows the definition in use.
        const int m = exportacao ? 6 : 5;
        if (esperado.startsWith(QLatin1String("Sem"))) {
            QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("Sem movimento"));
            return;
        }
        // Both searches must find a single document, which lets the checks below rely on fixed
        // report lines.
        QCOMPARE(w.grade()->rows(), 1);
        QCOMPARE(w.grade()->textMatrix(0, 1) + QLatin1Char('/') + w.grade()->textMatrix(0, 3) + QLatin1Char('/') +
                     w.grade()->textMatrix(0, m),
                 esperado);
        // Two report lines with the message, the unit of the query among the filters.
        const QStringList p = w.relatorio().textPages().first();
        // Nine characters of label, four of code and five blanks make the 18 compared, so the
        // padding after the unit code is checked too.
        QCOMPARE(p.at(5).left(18), QStringLiteral("UNIDADE: 0001     "));
        // The message is compared from position 11 to the end of the line, so nothing may be
        // printed after it.
        QCOMPARE(p.at(11).mid(11), w.grade()->textMatrix(0, m));
    }

    // The planted formula has a registered product and an unregistered input. chkProduto alone
    // therefore finds nothing, and the last row tells OR from AND: with both boxes ticked an AND
    // would also give "Sem movimento", while OR still lists the formula through its input.
    void insumos_data() {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none") << QStringList{} << "PROD0001/ITEMX999";
        QTest::newRow("unregistered input") << QStringList{"chkInsumo"} << "PROD0001/ITEMX999";
        QTest::newRow("registered product") << QStringList{"chkProduto"} << "Sem movimento/";
        QTest::newRow("either code missing") << QStringList{"chkProduto", "chkInsumo"} << "PROD0001/ITEMX999";
    }
    void insumos() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, esperado);
        // The formula whose input is not registered (the stock files' demo rows stay as they are).
        gBancoDados().execute(QStringLiteral("INSERT INTO QZEstProduto (CODIGOEMP, CODIGOUNIDADE, DATAINICIOVIG, PRODUTO, "
                                             "UNIDADEPROD, INSUMO, UNIDADEINSU, QUANTIDADE, PERCPERDA, DATAFIMVIG) VALUES ('01', "
                                             "'0002    ', '20261001', 'PROD0001            ', 'UN ', 'ITEMX999            ', 'KG ', 2.5, 12.5, '20261031')"));
        frmConQZPro w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0002"));
        outubro(w);
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY(m_dialogs->messages().isEmpty());
        // The codes were inserted padded with blanks, yet the expected text has none, so the grid
        // must show them trimmed. On an empty result column 2 is blank, which gives "Sem
        // movimento/".
        QCOMPARE(w.grade()->textMatrix(0, 0) + QLatin1Char('/') + w.grade()->textMatrix(0, 2), esperado);
        if (esperado.startsWith(QLatin1String("Sem"))) return;
        const QStringList p = w.relatorio().textPages().first();
        // Eight characters of code and the dash fill the nine compared, so the code has to be
        // trimmed before the dash is added.
        QCOMPARE(p.at(12).mid(21, 9), QStringLiteral("ITEMX999-"));
        // The stored loss of 12.5 prints with a decimal comma and two places, right-aligned in six
        // characters at the end of the line.
        QCOMPARE(p.at(12).mid(149), QStringLiteral(" 12,50"));
        // A value wider than its slot prints whole.
        QCOMPARE(alinhaDireita(QStringLiteral("1.234,50"), 6), QStringLiteral("1.234,50"));
    }

    void situacoes_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("own goods held") << "1" << "1-Próprio em poder do Contribuinte";
        QTest::newRow("own goods with third parties") << "2" << "2-Próprio em poder de Terceiros";
        QTest::newRow("third parties' goods held") << "3" << "3-De Terceiros em poder do Contribuinte";
        QTest::newRow("invalid") << "4" << "";
        QTest::newRow("blank") << " " << "";
    }
    // Codes 1 to 3 give the code, a dash and the description. The other two inputs, 4 and a blank,
    // give an empty text instead of an error.
    void situacoes() {
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QCOMPARE(situacaoEstoque(codigo), texto);
    }

    // The title names the stock control before the item code although the row ticks chkDocumento
    // first, so the wording follows an order of its own and not the order of ticking.
    void inventario_data() {
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("validaTitulo");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("unregistered item") << QStringList{"chkDocumento"} << "- VALIDA CÓDIGO DE MERCADORIA";
        QTest::newRow("both print") << QStringList{"chkDocumento", "chkCEstoque"}
                                    << "- VALIDA CONTROLE DE ESTOQUE E CÓDIGO DE MERCADORIA";
    }
    void inventario() {
        QFETCH(QStringList, opcoes);
        QFETCH(QString, validaTitulo);
        // An inventory row of the invalid situation 4, of an item neither registered nor moved.
        gBancoDados().execute(QStringLiteral("INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA, "
                                             "UNIDADE, QUANTIDADE, VALORTOTAL) VALUES ('01', '0002    ', '20261031', '4', "
                                             "'ITEMX999            ', 'UN ', 12.0, 240.0)"));
        frmConQZInv w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0002"));
        outubro(w);
        // The planted item only: October's inventory has the registered items too.
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("ITEMX999"));
        // Both ends of the range hold the same code, which narrows the listing to that one item.
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("ITEMX999"));
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY(m_dialogs->messages().isEmpty());
        // The planted item is listed on all three data rows, including the one with no option
        // ticked.
        QCOMPARE(w.grade()->rows(), 1);
        // Column 6 reports the situation even when the ticked options are about the item code or
        // the stock control, so the message does not depend on the options.
        QCOMPARE(w.grade()->textMatrix(0, 2) + QLatin1Char('/') + w.grade()->textMatrix(0, 6),
                 QStringLiteral("ITEMX999/Situação de Estoque inválida"));
        const QStringList p = w.relatorio().textPages().first();
        // Only as many characters as validaTitulo has are compared, from position 39 on. Text
        // after them is not looked at, and an empty validaTitulo compares zero characters.
        QCOMPARE(p.at(2).mid(39, validaTitulo.size()), validaTitulo);
        QCOMPARE(p.at(9).mid(11, 32).trimmed(), QString());  // no situation text for code 4
        QCOMPARE(p.at(10).mid(11), QStringLiteral("Situação de Estoque inválida"));
    }

    // Inputs have the width of the stored field: the CPF's 11 digits are followed by three blanks
    // to make 14. A postal code of seven digits is filled with a zero on the left, 1310100 to
    // 01310-100, and an empty one becomes 00000-000, whereas a blank CNPJ/CPF stays empty.
    void documentosParticipante_data() {
        QTest::addColumn<QString>("cnpjCpf");
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("CPF of 11") << "52998224725   " << "1310100" << "529982247-25 01310-100";
        QTest::newRow("CNPJ of 14") << "11222333000181" << "01310100" << "11.222.333/0001-81 01310-100";
        QTest::newRow("blank") << "              " << "" << " 00000-000";
    }
    void documentosParticipante() {
        QFETCH(QString, cnpjCpf);
        QFETCH(QString, cep);
        QFETCH(QString, esperado);
        QCOMPARE(cnpjCpfParticipante(cnpjCpf) + QLatin1Char(' ') + cepParticipante(cep), esperado);
    }

    // An entry of ajustes is either the name of a box to tick or field=value. Both planted
    // participants have a municipality that does not exist, but only 00000000000098 is used in the
    // notes of unit 0001, which is what separates the results with chkEmFiscal.
    void participantes_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("municipality not in its state") << QStringList{"chkMunicipio"} << "00000000000090 00000000000098";
        QTest::newRow("fiscal documents without unit") << QStringList{"chkEmFiscal", "txtUnidade="}
                                                       << "Pelo menos uma Unidade deverá ser informada, verifique e corrija";
        QTest::newRow("fiscal documents of an unknown unit") << QStringList{"chkEmFiscal", "txtUnidade=9999"}
                                                             << "Unidade não cadastrada. Verifique e corrija";
        QTest::newRow("carrier in the unit's notes") << QStringList{"chkEmFiscal", "txtUnidade=0001"} << "00000000000098";
        QTest::newRow("not in another unit's notes") << QStringList{"chkEmFiscal", "txtUnidade=0002"} << "Sem movimento";
        // Unit 9999 is refused when chkEmFiscal is ticked; without that box the same value must
        // neither raise a message nor narrow the listing.
        QTest::newRow("unit unread without the option") << QStringList{"txtUnidade=9999"} << "00000000000090 00000000000098";
    }
    void participantes() {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, esperado);
        // The two participants differ in their code alone, so any difference between them in the
        // grid comes from how the code is used elsewhere and not from their own data.
        for (const char* c : {"00000000000090", "00000000000098"})
            gBancoDados().execute(QStringLiteral("INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, CNPJCPF, RAZAOSOCIAL, "
                                                 "MUNICIPIO, UF, PAIS, CEP, DATAATUALIZACAO) VALUES ('01', ?, '52998224725', "
                                                 "'TESTE', 'CIDADE INEXISTENTE', 'SP', 'BRASIL', '1310100', '20261015')"),
                                  {QString::fromLatin1(c)});
        frmConQZTEmp w;
        // The range keeps other registered participants out of the grid, so the joined codes can
        // be compared exactly.
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("00000000000090"));
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("00000000000098"));
        for (const QString& a : ajustes) {
            // The first section is the field's name and the rest its value; "txtUnidade="
            // therefore sets an empty unit, which the case without a unit needs.
            if (a.contains(QLatin1Char('='))) w.setValor(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
            else w.caixa(a)->setChecked(true);
        }
        w.consultar();
        // These two expected texts are refusals by the window, so the dialog is checked and the
        // grid is left unread.
        if (esperado.startsWith(QLatin1String("Pelo")) || esperado.startsWith(QLatin1String("Unidade"))) {
            QCOMPARE(m_dialogs->lastMessage(), esperado);
            return;
        }
        QVERIFY(m_dialogs->messages().isEmpty());
        QStringList codigos;
        for (int r = 0; r < w.grade()->rows(); ++r) codigos << w.grade()->textMatrix(r, 0);
        QCOMPARE(codigos.join(QLatin1Char(' ')), esperado);
    }

    // With every option ticked the options text wraps after its 91st character.
    void participantesRelatorio() {
        frmConQZTEmp w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        for (const char* c : {"chkMunicipio", "chkUF", "chkPais", "chkEmCPG", "chkEmCRB", "chkEmFiscal"})
            w.caixa(QString::fromLatin1(c))->setChecked(true);
        w.consultar();
        const QStringList p = w.relatorio().textPages().first();
        const QString valida = QStringLiteral("VALIDA: MUNICÍPIO UF PAÍS EM CONTAS A PAGAR EM CONTAS A RECEBER EM DOC. FISCAIS NA "
                                              "UNIDADE: 0001    ");
        // The whole text has 100 characters. The first 91 end with the colon of "UNIDADE:" and run
        // from position 63 to the end of this line.
        QCOMPARE(p.at(5).mid(63), valida.left(91));
        // The remaining nine characters are the blank before the unit and its code padded to
        // eight. They start at position 72 of the next line, so 0001 itself stands at 73.
        QCOMPARE(p.at(6), QString(72, QLatin1Char(' ')) + valida.mid(91));
    }

    // A name that runs past the CNPJ/CPF column pushes the CNPJ/CPF and what follows it to the
    // next line, at their columns; the block stays whole.
    void participanteNomeLongo() {
        // The name has 81 characters and starts at position 15, after the 14-digit code and a
        // blank. It ends at 96, past position 87 where the CNPJ/CPF begins, and that overlap is
        // what forces the break.
        const QString nome = QStringLiteral("COMERCIO E INDUSTRIA DE ARTEFATOS DE BORRACHA E PLASTICOS DO VALE DO PARAIBA LTDA");
        gBancoDados().execute(QStringLiteral("INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, CNPJCPF, INSCESTADUAL, "
                                             "RAZAOSOCIAL, ENDERECO, MUNICIPIO, UF, PAIS, CEP, DATAATUALIZACAO) VALUES ('01', "
                                             "'00000000000091', '11222333000181', '110042490114', ?, 'RUA A, 1', 'SAO PAULO', "
                                             "'SP', 'BRASIL', '01310100', '20261015')"),
                              {nome});
        frmConQZTEmp w;
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("00000000000091"));
        w.setValor(QStringLiteral("txtCodigoFinal"), QStringLiteral("00000000000091"));
        w.consultar();
        QCOMPARE(w.grade()->rows(), 1);
        const QStringList p = w.relatorio().textPages().first();
        // indexOf() on a string list matches whole lines, so this also demands that the first line
        // holds the code and the name and nothing else. A missing line gives -1 and fails the
        // check below.
        const qsizetype b = p.indexOf(QStringLiteral("00000000000091 ") + nome);
        QVERIFY(b > 0);
        // 87 blanks and the 18 characters of the formatted CNPJ make the 105 compared.
        QCOMPARE(p.at(b + 1).left(105),
                 QString(87, QLatin1Char(' ')) + QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(p.at(b + 1).mid(113, 12), QStringLiteral("110042490114"));
        // The update date stored as 20261015 closes the line, with nothing printed after it.
        QCOMPARE(p.at(b + 1).mid(145), QStringLiteral("15/10/2026"));
        // The address starts under the name, at position 15, and comes after the pushed line, not
        // before it.
        QVERIFY(p.at(b + 2).startsWith(QString(15, QLatin1Char(' ')) + QStringLiteral("RUA A, 1")));
        // An empty line must still close the block although the long name made it one line taller.
        QCOMPARE(p.at(b + 3), QString());
    }

    // The participants' unit lies in "Valida", off the Enter chain: it offers the first unit
    // on entering, Enter checks it where it stands, "&Limpar" empties it and goes to the first
    // range. CNPJ/CPF sorts on its bare digits as text, the largest first.
    void participantesUnidadeEOrdem() {
        frmConQZTEmp w;
        w.show();
        w.activateWindow();
        // Focus and key handling depend on an active window, so the steps below must not start
        // before it is one.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QLineEdit* unidade = w.campo(QStringLiteral("txtUnidade"));
        QVERIFY(w.frmValida()->isAncestorOf(unidade));
        unidade->setFocus();
        // Giving the field focus is what fills it; no value has been set by the test up to here.
        QCOMPARE(unidade->text(), PrimeiraUnidade());
        QTest::keyClick(unidade, Qt::Key_Return);
        QVERIFY(m_dialogs->messages().isEmpty());
        // Focus stays on the unit after an accepted value, and again after the refused 9999 below:
        // Enter checks the field without moving on.
        QCOMPARE(w.focusWidget(), unidade);
        unidade->setText(QStringLiteral("9999"));
        QTest::keyClick(unidade, Qt::Key_Return);
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Unidade não cadastrada. Verifique e corrija"));
        QCOMPARE(w.focusWidget(), unidade);
        w.limpar();
        QCOMPARE(unidade->text(), QString());
        QCOMPARE(w.focusWidget(), w.campo(QStringLiteral("txtCodigoInicial")));

        m_dialogs->shown.clear();
        w.consultar();
        // With fewer than two rows every order would pass, so the sorting check needs this first.
        QVERIFY(w.grade()->rows() > 1);
        // Reads column 13, where the bare digits are kept, while the sort is asked for on column
        // 2, the one with the formatted CNPJ/CPF.
        auto digitos = [&w] {
            QStringList out;
            for (int r = 0; r < w.grade()->rows(); ++r) out << w.grade()->textMatrix(r, 13);
            return out;
        };
        w.ordenaPorTitulo(2);
        QStringList esperado = digitos();
        // The expected list is the grid's own content sorted again, so only the order is tested.
        // Comparing as text puts 52998224725 before 11222333000181, although it is the smaller
        // number.
        std::sort(esperado.begin(), esperado.end(), std::greater<QString>());
        QCOMPARE(digitos(), esperado);
    }

    // The payroll's employee look-up lists the unit's employees; "&Limpar" ticks the four type
    // options again, and Enter on one re-runs the listing as its click does.
    void folhaEmpregadosEOpcoes() {
        frmConQZFolFPag w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0002"));
        QStringList listados;
        // Stands in for the look-up window: it runs the query it is handed, keeps the first column
        // of each row and returns no choice.
        instalaConsultaCodigo([&listados](const QString&, const QString& sql, const QVariantList& params) {
            QSqlQuery q = gBancoDados().select(sql, params);
            while (q.next()) listados << q.value(0).toString();
            return std::optional<QString>();
        });
        QLineEdit* empregado = w.campo(QStringLiteral("txtCodigoSecInicial"));
        empregado->setFocus();
        QTest::keyClick(empregado, Qt::Key_F2);
        // The hook holds a reference to the local list. It is removed before the comparison
        // because a failing QCOMPARE returns at once and would leave the hook pointing at a list
        // that no longer exists.
        instalaConsultaCodigo({});
        QCOMPARE(listados, (QStringList{QStringLiteral("000000000201"), QStringLiteral("000000000202")}));

        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        w.consultar();
        // Counted with the type options still ticked, as the measure for the shorter listing after
        // the deductions are taken out.
        const int todas = w.grade()->rows();
        QVERIFY(todas > 1);
        QCheckBox* descontos = w.caixa(QStringLiteral("chkDescontos"));
        {
            // Unticked by code: no re-query of its own; Enter on it acts as its click.
            const QSignalBlocker b(descontos);
            descontos->setChecked(false);
        }
        QTest::keyClick(descontos, Qt::Key_Return);
        // Enter re-runs the query but must not toggle the box, otherwise the deductions would be
        // back in the listing.
        QVERIFY(descontos->isChecked() == false);
        QVERIFY(w.grade()->rows() < todas);
        // With earnings alone, column 6 must be P on every row; an invalid indicator is left out
        // together with D.
        for (int r = 0; r < w.grade()->rows(); ++r) QCOMPARE(w.grade()->textMatrix(r, 6), QStringLiteral("P"));
        // A second box is unticked so that limpar() has two to restore, in different pairs.
        w.caixa(QStringLiteral("chkIRRF"))->setChecked(false);
        w.limpar();
        for (const char* c : {"chkProventos", "chkDescontos", "chkIRRF", "chkNaoIncideIRRF"})
            QVERIFY2(w.caixa(QString::fromLatin1(c))->isChecked(), c);
    }

    // C and B are accepted for both kinds of title, while P belongs to payables and R to
    // receivables; the message names the letters valid for the kind at hand. The comparison is
    // case-sensitive, so "c" is refused.
    void tiposOperacao_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("payable P") << "P" << true << "";
        QTest::newRow("cancelled") << "C" << false << "";
        QTest::newRow("written off") << "B" << true << "";
        QTest::newRow("receivable's letter on a payable") << "R" << true << "Tipo de Operação inválida deverá ser C, P ou B";
        QTest::newRow("payable's letter on a receivable") << "P" << false << "Tipo de Operação inválida deverá ser C, R ou B";
        QTest::newRow("lower case") << "c" << true << "Tipo de Operação inválida deverá ser C, P ou B";
    }
    void tiposOperacao() {
        QFETCH(QString, tipo);
        QFETCH(bool, pagar);
        QFETCH(QString, mensagem);
        QCOMPARE(mensagemTipoOperacao(tipo, pagar), mensagem);
    }

    // The expected text is the participant's code and the message. The receivable has a registered
    // participant, so ticking chkCodigoParticipante removes it from the listing even though its
    // operation type is invalid.
    void titulos_data() {
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("payables") << true << QStringList{} << "00000000000099/Tipo de Operação inválida deverá ser C, P ou B";
        QTest::newRow("synthetic account and unregistered participant")
            << true << QStringList{"chkContaContabil", "chkCodigoParticipante"}
            << "00000000000099/Tipo de Operação inválida deverá ser C, P ou B";
        QTest::newRow("receivables") << false << QStringList{} << "00000000000001/Tipo de Operação inválida deverá ser C, R ou B";
        QTest::newRow("registered participant") << false << QStringList{"chkCodigoParticipante"} << "Sem movimento/";
    }
    void titulos() {
        QFETCH(bool, pagar);
        QFETCH(QStringList, opcoes);
        QFETCH(QString, esperado);
        In86CheckWindow w(definicaoTitulos(pagar));
        outubro(w);
        // The second code range narrows the listing to the title DUP, for payables and receivables
        // alike.
        w.setValor(QStringLiteral("txtCodigoSecInicial"), QStringLiteral("DUP"));
        w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("DUP"));
        for (const QString& o : opcoes) w.caixa(o)->setChecked(true);
        w.consultar();
        QVERIFY(m_dialogs->messages().isEmpty());
        // On an empty result columns 1 and 12 are both blank, which leaves only the slash; the
        // "Sem movimento" text is then checked in column 0.
        QCOMPARE(w.grade()->textMatrix(0, 1) + QLatin1Char('/') + w.grade()->textMatrix(0, 12),
                 esperado.startsWith(QLatin1String("Sem")) ? QStringLiteral("/") : esperado);
        if (esperado.startsWith(QLatin1String("Sem"))) QCOMPARE(w.grade()->textMatrix(0, 0), QStringLiteral("Sem movimento"));
    }

    // The three values are the payroll type, the earning or deduction indicator and the IRRF
    // indicator, in the order mensagemFolha() takes them. Several faults are joined by one blank
    // in that same order, and a lower-case p is refused just like X.
    void indicadoresFolha_data() {
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("valid") << QStringList{"4", "D", "N"} << "";
        QTest::newRow("indicator") << QStringList{"1", "X", "S"} << "Indicador de Prov/Desc. inválido";
        QTest::newRow("all three") << QStringList{"5", "p", " "}
                                   << "Tipo de Folha inválido Indicador de Prov/Desc. inválido Indicador de IRRF inválido";
    }
    void indicadoresFolha() {
        QFETCH(QStringList, valores);
        QFETCH(QString, mensagem);
        QCOMPARE(mensagemFolha(valores.at(0), valores.at(1), valores.at(2)), mensagem);
    }

    // Each pair adds a condition only when one of its boxes is ticked alone.
    void paresFolha_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("all ticked") << QStringList{} << "000000000999";
        // The planted entry has an invalid earning or deduction indicator. It is listed while both
        // boxes of that pair agree, ticked or not, since no condition is added then; with one
        // ticked alone, a valid letter is demanded and the entry drops out.
        QTest::newRow("earnings only") << QStringList{"-chkDescontos"} << "Sem movimento";
        QTest::newRow("neither earnings nor deductions") << QStringList{"-chkDescontos", "-chkProventos"} << "000000000999";
        // The second pair behaves the same way, but here the entry does meet one side: it is kept
        // with IRRF only and lost without IRRF only.
        QTest::newRow("with IRRF only") << QStringList{"-chkNaoIncideIRRF"} << "000000000999";
        QTest::newRow("without IRRF only") << QStringList{"-chkIRRF"} << "Sem movimento";
        QTest::newRow("unregistered employee and code") << QStringList{"chkRegEmpregado", "chkProvDesc"} << "000000000999";
    }
    void paresFolha() {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, esperado);
        frmConQZFolFPag w;
        w.setValor(QStringLiteral("txtUnidade"), QStringLiteral("0001"));
        outubro(w);
        w.setValor(QStringLiteral("txtCodigoSecInicial"), QStringLiteral("000000000999"));
        w.setValor(QStringLiteral("txtCodigoSecFinal"), QStringLiteral("000000000999"));
        // A leading minus means untick and is cut off to get the box's name; a plain name ticks
        // the box.
        for (const QString& a : ajustes) w.caixa(a.startsWith(QLatin1Char('-')) ? a.mid(1) : a)->setChecked(!a.startsWith(QLatin1Char('-')));
        w.consultar();
        QVERIFY(m_dialogs->messages().isEmpty());
        // The column read depends on the outcome: 0 holds the text of an empty result, 1 the
        // employee's code of a listed row.
        QCOMPARE(w.grade()->textMatrix(0, w.grade()->textMatrix(0, 0) == QLatin1String("Sem movimento") ? 0 : 1), esperado);
        if (!esperado.startsWith(QLatin1String("Sem")))
            QCOMPARE(w.grade()->textMatrix(0, 8), QStringLiteral("Indicador de Prov/Desc. inválido"));
    }

    // F2 on an item code of the stock, inventory and inputs checks opens the item search with
    // the register's own box ticked.
    void buscaDeItem_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("stock, first code") << "estoque" << "txtCodigoInicial" << "chkEstq";
        QTest::newRow("stock, last code") << "estoque" << "txtCodigoFinal" << "chkEstq";
        QTest::newRow("inventory, first code") << "inventario" << "txtCodigoInicial" << "chkInv";
        QTest::newRow("inventory, last code") << "inventario" << "txtCodigoFinal" << "chkInv";
        QTest::newRow("inputs, product") << "insumos" << "txtCodigoInicial" << "chkEst";
        // The input's code lies in the window's second range, the product's in the first; both
        // must open the search with the same box.
        QTest::newRow("inputs, input") << "insumos" << "txtCodigoSecFinal" << "chkEst";
    }
    void buscaDeItem() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, caixa);
        std::unique_ptr<In86CheckWindow> w = janelaIn86(janela);
        w->show();
        // F2 has to reach a focused field, so where windows cannot be activated the test is
        // skipped rather than reported as failed.
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("this platform does not activate windows");
        auto* e = w->findChild<QLineEdit*>(campo);
        QVERIFY(e);
        e->setFocus();
        // The whole list of ticked boxes is compared, so a second box ticked beside the expected
        // one would fail as well.
        QCOMPARE(caixasDaBusca([e] { QTest::keyClick(e, Qt::Key_F2); }), QStringList{caixa + QStringLiteral("(0)")});
    }

    void relatorio() {
        frmConQZCTBLanc w;
        outubro(w);
        w.caixa(QStringLiteral("chkContaContabil"))->setChecked(true);
        w.caixa(QStringLiteral("chkSaldo"))->setChecked(true);
        w.consultar();
        // The label lists the chosen options one after the other without a joining word, in the
        // same order as the report's title.
        QCOMPARE(w.titulo()->text(), QStringLiteral("Lançamentos Contábeis sem Conta Contábil Saldo Contábil cadastrados nas Tabelas Aux."));
        const QStringList p = w.relatorio().textPages().first();
        // Only the first 80 characters are compared, which is why the expected text stops in the
        // middle of a word.
        QCOMPARE(p.at(2).left(80), QStringLiteral("CONFERÊNCIA DE LANÇAMENTOS CONTÁBEIS NO PERÍODO - VALIDA CONTA CONTÁBIL SALDO CO"));
        // The period set as bare digits comes out with slashes. The check stops at the account
        // label, so the range printed after it is not looked at.
        QVERIFY(p.at(4).startsWith(QStringLiteral("DATA DE: 01/10/2026 ATÉ 31/10/2026   CONTA CONTÁBIL : ")));
        // Two lines a row, no empty line after it.
        QCOMPARE(p.at(10).left(22), QStringLiteral("30/10/2026 2.1.02     "));
        // The amount is right-aligned in 26 characters, 18 blanks and the eight of 1.500,00. One
        // position later, at 154, the letter C ends the line.
        QCOMPARE(p.at(10).mid(127, 26), QStringLiteral("                  1.500,00"));
        QCOMPARE(p.at(10).mid(154), QStringLiteral("C"));
        QCOMPARE(p.at(11), QStringLiteral("     PROVISAO EM CONTA SINTETICA"));
        // Twelve lines put the row's second line, number 11, last on the page, which rules out
        // both a closing empty line and a second entry.
        QCOMPARE(p.size(), 12);
    }
};

// Stands inside the namespace because it names the test class without qualifying it.
VEXQZ_TEST_MAIN(TstChecksIn86Outros)

}  // namespace in_tst_checks_in86_outros
#include "tst_checks_in86_outros.moc"
