// The CEP, partner and item searches: their filters on a small fixture, and which field of
// the asking window each one answers. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QtTest>

#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "tools/frmBuscaCEP.h"
#include "tools/frmBuscaCFT.h"
#include "tools/frmBuscaItemIn.h"

namespace in_tst_searches {
using namespace vexqz;

namespace {
// Reads the column from top to bottom, so comparing the result checks order and number of rows as
// well as content. An empty grid gives an empty list.
QStringList coluna(const FlexGrid* g, int c) {
    QStringList out;
    for (int r = 0; r < g->rows(); ++r) out << g->textMatrix(r, c);
    return out;
}

// An asking window with the named fields; the asking field is the one named in `chamador`.
struct Janela {
    // Owns the fields as child widgets; the map below holds plain pointers to them, which are good
    // as long as this window lives.
    QWidget w;
    QMap<QString, QLineEdit*> campos;
    // Counts Enter for each field by name. A field that never got one has no entry, and value()
    // then reads as 0.
    QMap<QString, int> enters;
    Janela(const QString& nome, const QStringList& nomes) {
        w.setObjectName(nome);
        for (const QString& n : nomes) {
            auto* e = new QLineEdit(&w);
            e->setObjectName(n);
            campos.insert(n, e);
            // The name is captured by value because n is a reference that ends with the loop step,
            // while the connection lives on.
            QObject::connect(e, &QLineEdit::returnPressed, [this, n] { ++enters[n]; });
        }
        w.show();
    }
};
}  // namespace

// Each search window follows the same path: fill its filter fields, call processa to list, call
// escolhe with a row to answer. Which field gets the answer is decided from names, so those rules
// are also tested alone through static functions. The fixture is built once and the tests insert
// nothing, so they do not depend on their order.
class TstSearches : public QObject {
    Q_OBJECT
    test::TestDb db;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(db, false);
        DialogService::install(new ScriptedDialogService);
        // The item searches must stay within this company; the fixture adds rows of company 02 to
        // prove it.
        gSessao().gCodigoEmp = QStringLiteral("01");
        auto& g = gBancoDados();
        // Two codes begin with 01310, two streets with Avenida and one city is in RJ, so the
        // filters tried below pick different rows.
        g.execute("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('01310100', 'Avenida Paulista', 'Bela Vista', 'São Paulo', 'SP')");
        g.execute("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('01310200', 'Rua Augusta', 'Consolação', 'São Paulo', 'SP')");
        g.execute("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('20040002', 'Avenida Rio Branco', 'Centro', 'Rio de Janeiro', 'RJ')");
        // C 00002 stands before C 00001 to make the expected order mean something, and the code
        // 00001 is used by both a C and an F, so a code without its type does not name one
        // partner.
        const char* parceiros[] = {
            "('C', '00002', 'BETA', 'Beta Comércio Ltda', 'A', '012345678000199')",
            "('C', '00001', 'ALFA', 'Alfa Indústria S.A.', 'A', '098765432000155')",
            "('F', '00001', 'GAMA', 'Gama Fornecedora', 'I', '011111111000111')",
        };
        for (const char* p : parceiros)
            g.execute(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, "
                                     "AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CGC) VALUES ") + QLatin1String(p));
        // IN86 items A, B, C, D and one of another company; SPED items S1, S2, S3.
        for (const char* i : {"A", "B", "C", "D"})
            g.execute("INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO, DATAATUALIZACAO) VALUES ('01', ?, ?, '20240305')",
                      {QString::fromLatin1(i).leftJustified(20), QStringLiteral("Item ") + QLatin1String(i)});
        // Repeats the code A. If the company were not tested, the lists below would hold A twice.
        g.execute("INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('02', 'A', 'Outra empresa')");
        for (const char* i : {"S1", "S2", "S3"})
            g.execute("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO, ALIQICMSINT) VALUES ('01', ?, ?, 18)",
                      {QString::fromLatin1(i).leftJustified(20), QStringLiteral("Sped ") + QLatin1String(i)});
        // The registers the presence filters test, their keys filled.
        const QString a = QStringLiteral("A").leftJustified(20), b = QStringLiteral("B").leftJustified(20),
                      c = QStringLiteral("C").leftJustified(20);
        // From here to QZEstProduto, items A, B and C are spread over the registers so that each
        // filter has a different answer to find; D is in none of them and must show up in the
        // "without" lists.
        g.execute("INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, MERCADORIA) "
                  "VALUES ('01', '0001    ', 'S', '000001', '001', ?)", {a});
        // Keeps B among the items without own notes, although its code does occur in this
        // register.
        g.execute("INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, MERCADORIA) "
                  "VALUES ('02', '0001    ', 'S', '000001', '001', ?)", {b});  // another company's note
        g.execute("INSERT INTO QZFisNFTrI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA, "
                  "MERCADORIA) VALUES ('01', '0001    ', 'P1', '01', '1', '000001', '001', ?)", {b});
        g.execute("INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA, SERVICO) "
                  "VALUES ('01', '0001    ', '1', '000001', '001', ?)", {c});
        g.execute("INSERT INTO QZFisNFSrTI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, LINHA, SERVICO) "
                  "VALUES ('01', '0001    ', 'P1', '1', '000000001', '001', ?)", {a});
        g.execute("INSERT INTO QZEstEstoque (CODIGOEMP, CODIGOUNIDADE, MERCADORIA, TIPODOCUMENTO, SERIE, NUMERODOCUMENTO) "
                  "VALUES ('01', '0001    ', ?, 'NF', '1', '1')", {b});
        g.execute("INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA) "
                  "VALUES ('01', '0001    ', '20241231', '1', ?)", {c});
        // One row that uses A as the product and C as the input; the structure filter has to look
        // at both columns.
        g.execute("INSERT INTO QZEstProduto (CODIGOEMP, CODIGOUNIDADE, DATAINICIOVIG, PRODUTO, INSUMO) "
                  "VALUES ('01', '0001    ', '20240101', ?, ?)", {a, c});
        const QString s1 = QStringLiteral("S1").leftJustified(20), s2 = QStringLiteral("S2").leftJustified(20);
        // In this register entry and exit notes share one table and TIPONOTA tells them apart: S1
        // gets an S line, S2 an E line and S3 none.
        const QString nota = "INSERT INTO QZSFisNFPrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, CODPARTICIPANTE, "
                             "NUMERO, SERIE, LINHA, MERCADORIA) VALUES ('01', '0001', ?, '55', 'P1', '1', '1', ?, ?)";
        g.execute(nota, {QStringLiteral("S"), QStringLiteral("001"), s1});
        g.execute(nota, {QStringLiteral("E"), QStringLiteral("002"), s2});
    }

    // An empty text means that the field does not filter. The expected codes are in ascending
    // order.
    void cepFilters_data() {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("none") << "" << "" << "" << "" << QStringList{"01310100", "01310200", "20040002"};
        QTest::newRow("code beginning") << "01310" << "" << "" << "" << QStringList{"01310100", "01310200"};
        QTest::newRow("street part, any case") << "" << "avenida" << "" << "" << QStringList{"01310100", "20040002"};
        QTest::newRow("city and state") << "" << "" << "rio" << "RJ" << QStringList{"20040002"};
        // The quote must reach the query as part of the value: joined into the SQL text it would
        // end the literal early. The right result is an empty list, not an error.
        QTest::newRow("an apostrophe is only text") << "" << "d'Oeste" << "" << "" << QStringList{};
    }
    void cepFilters() {
        QFETCH(QString, cep);
        QFETCH(QString, endereco);
        QFETCH(QString, cidade);
        QFETCH(QString, uf);
        QFETCH(QStringList, esperados);
        // No asking window and no field: listing does not need them, only answering does.
        frmBuscaCEP w(nullptr, nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta para Selecionar CEP"));
        w.txtCEP()->setText(cep);
        w.txtEndereco()->setText(endereco);
        w.txtCidade()->setText(cidade);
        w.txtUF()->setText(uf);
        // The fields are read when this runs, so they have to be filled first.
        w.processa();
        QCOMPARE(coluna(w.grid(), 0), esperados);
    }

    // The initial and final fields answer themselves. Another name goes to txtCEP, so a search
    // asked from txtCEPCobranca does not fill the field that asked.
    void cepAnswersTheFieldByName_data() {
        QTest::addColumn<QString>("chamador");
        QTest::addColumn<QString>("destino");
        QTest::newRow("initial") << "txtCEPInicial" << "txtCEPInicial";
        QTest::newRow("final") << "txtCEPFinal" << "txtCEPFinal";
        QTest::newRow("other") << "txtCEP" << "txtCEP";
        QTest::newRow("other name") << "txtCEPCobranca" << "txtCEP";
    }
    void cepAnswersTheFieldByName() {
        QFETCH(QString, chamador);
        QFETCH(QString, destino);
        // All four fields are present in each row, so the target follows from the name and not
        // from which field happens to exist.
        Janela j(QStringLiteral("frmTabUni"), {"txtCEP", "txtCEPInicial", "txtCEPFinal", "txtCEPCobranca"});
        frmBuscaCEP w(&j.w, j.campos.value(chamador));
        w.processa();
        // With no filter the codes come in order, so row 2 is 20040002.
        QVERIFY(w.escolhe(2));
        QCOMPARE(j.campos.value(destino)->text(), QStringLiteral("20040002"));
        // Enter must reach the field that was filled, which in the last row is not the one that
        // asked.
        QTRY_COMPARE(j.enters.value(destino), 1);
    }

    // An empty type lists customers and suppliers together. F 00001 is listed too, although its
    // status differs from that of the others. The names are typed in small letters to show that
    // case does not matter.
    void partnerFilters_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("esperados");  // type + code, in type and code order
        QTest::newRow("all") << "" << "" << QStringList{"C00001", "C00002", "F00001"};
        QTest::newRow("customers") << "C" << "" << QStringList{"C00001", "C00002"};
        QTest::newRow("by short or company name") << "" << "gama" << QStringList{"F00001"};
        QTest::newRow("type and name") << "C" << "alfa" << QStringList{"C00001"};
    }
    void partnerFilters() {
        QFETCH(QString, tipo);
        QFETCH(QString, nome);
        QFETCH(QStringList, esperados);
        frmBuscaCFT w(nullptr, nullptr);
        // Picked by the item's data, so the visible wording of the list can change without
        // touching the test.
        w.cboTipo()->setCurrentIndex(w.cboTipo()->findData(tipo));
        w.txtNome()->setText(nome);
        w.processa();
        QStringList obtidos;
        // Type and code are joined because the code alone would not tell C 00001 from F 00001.
        for (int r = 0; r < w.grid()->rows(); ++r) obtidos << w.grid()->textMatrix(r, 0) + w.grid()->textMatrix(r, 1);
        QCOMPARE(obtidos, esperados);
    }

    // Every heading whole, before the search fills the list and after (the last column takes
    // what is left of the width).
    void headingsWhole_data() {
        QTest::addColumn<bool>("parceiros");
        QTest::addColumn<bool>("pesquisa");
        QTest::newRow("partners, empty") << true << false;
        QTest::newRow("partners, searched") << true << true;
        QTest::newRow("postal codes, empty") << false << false;
        QTest::newRow("postal codes, searched") << false << true;
    }
    // Both windows are built in each row, but parceiros says which one is searched and measured.
    void headingsWhole() {
        QFETCH(bool, parceiros);
        QFETCH(bool, pesquisa);
        frmBuscaCFT cft(nullptr, nullptr);
        frmBuscaCEP cep(nullptr, nullptr);
        if (pesquisa) parceiros ? cft.processa() : cep.processa();
        FlexGrid* g = parceiros ? cft.grid() : cep.grid();
        // Stops one short of the end, leaving out the last column. For the others the actual width
        // must be at least what the header asks for its text; on failure the message gives the
        // heading and both widths.
        for (int c = 0; c + 1 < g->cols(); ++c)
            QVERIFY2(g->colWidth(c) >= g->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(g->heading(c)).arg(g->colWidth(c))
                                    .arg(g->horizontalHeader()->sectionSizeHint(c))));
    }

    // A partner is answered with two fields, type and code, and either one may be the asker: the
    // "initial" row asks from the type and the "final" row from the code. A field outside these
    // pairs gives two empty names.
    void partnerTargets_data() {
        QTest::addColumn<QString>("chamador");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("software house") << "txtCódigoEmpresaSInicial" << "txtTipoEmpresaSInicial" << "txtCódigoEmpresaSInicial";
        QTest::newRow("initial") << "txtTipoEmpresaInicial" << "txtTipoEmpresaInicial" << "txtCódigoEmpresaInicial";
        QTest::newRow("final") << "txtCódigoEmpresaFinal" << "txtTipoEmpresaFinal" << "txtCódigoEmpresaFinal";
        QTest::newRow("none") << "txtNome" << "" << "";
    }
    void partnerTargets() {
        QFETCH(QString, chamador);
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        const auto d = frmBuscaCFT::destinoParceiro(chamador);
        QCOMPARE(d.campoTipo, tipo);
        QCOMPARE(d.campoCodigo, codigo);
    }

    // Asked from the code field, the choice must also fill the type field beside it, since the
    // code is not unique without it.
    void partnerChoiceFillsThePairFromARegister() {
        Janela j(QStringLiteral("frmTabCTBEmp"), {"txtTipoEmpresaInicial", "txtCódigoEmpresaInicial"});
        frmBuscaCFT w(&j.w, j.campos.value("txtCódigoEmpresaInicial"));
        w.processa();
        // Row 0 is C 00001. Its number is stored with 15 digits, 098765432000155, and shown with
        // 14, without the leading zero.
        QCOMPARE(w.grid()->textMatrix(0, 9), QStringLiteral("98765432000155"));
        // Row 2 is the F partner, after C 00001 and C 00002.
        QVERIFY(w.escolhe(2));
        QCOMPARE(j.campos.value("txtTipoEmpresaInicial")->text(), QStringLiteral("F"));
        QCOMPARE(j.campos.value("txtCódigoEmpresaInicial")->text(), QStringLiteral("00001"));
        QTRY_COMPARE(j.enters.value("txtCódigoEmpresaInicial"), 1);
    }

    // Each filter is a pair of boxes: index 0 keeps the items found in the register and index 1
    // those not found. For chkNFs the first gives A and the second B, C and D.
    void itemFilters_data() {
        QTest::addColumn<QString>("modulo");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("indice");  // -1 none, 2 both boxes
        QTest::addColumn<QStringList>("esperados");
        const QString in86 = QStringLiteral("QZCadastroItem"), sped = QStringLiteral("QZSCadastroItem");
        QTest::newRow("IN86, no filter") << in86 << "" << -1 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("IN86, with own notes") << in86 << "chkNFs" << 0 << QStringList{"A"};
        QTest::newRow("IN86, without own notes") << in86 << "chkNFs" << 1 << QStringList{"B", "C", "D"};
        // Marking both asks for present and absent together, which leaves nothing out.
        QTest::newRow("IN86, both boxes: no filter") << in86 << "chkNFs" << 2 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("IN86, third-party notes") << in86 << "chkNFe" << 0 << QStringList{"B"};
        QTest::newRow("IN86, own service notes") << in86 << "chkNFSs" << 0 << QStringList{"C"};
        QTest::newRow("IN86, third-party service notes") << in86 << "chkNFSe" << 0 << QStringList{"A"};
        QTest::newRow("IN86, stock") << in86 << "chkEstq" << 0 << QStringList{"B"};
        QTest::newRow("IN86, inventory") << in86 << "chkInv" << 0 << QStringList{"C"};
        QTest::newRow("IN86, product or input") << in86 << "chkEst" << 0 << QStringList{"A", "C"};
        // The complement of the row above: A and C drop out, one as product and the other as
        // input.
        QTest::newRow("IN86, without structure") << in86 << "chkEst" << 1 << QStringList{"B", "D"};
        QTest::newRow("SPED, no filter") << sped << "" << -1 << QStringList{"S1", "S2", "S3"};
        QTest::newRow("SPED, exit notes") << sped << "chkNFs" << 0 << QStringList{"S1"};
        QTest::newRow("SPED, entry notes") << sped << "chkNFe" << 0 << QStringList{"S2"};
        QTest::newRow("SPED, without entry notes") << sped << "chkNFe" << 1 << QStringList{"S1", "S3"};
        // The box is ignored for this register, so all the items stay, instead of the empty list a
        // real filter would give.
        QTest::newRow("SPED, service notes have no register") << sped << "chkNFSs" << 0 << QStringList{"S1", "S2", "S3"};
        // A name that is neither of the two item registers ends in an empty list, not in a
        // failure.
        QTest::newRow("unknown register lists nothing") << "GRLAMATR" << "" << -1 << QStringList{};
    }
    void itemFilters() {
        QFETCH(QString, modulo);
        QFETCH(QString, caixa);
        QFETCH(int, indice);
        QFETCH(QStringList, esperados);
        frmBuscaItemIn w(nullptr, nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta para Selecionar Código de Item"));
        // Set before processa, because this text selects the register to search and which tables
        // the boxes stand for.
        w.xModulo()->setText(modulo);
        // Index 2 passes this test and the next, so both boxes get marked. Index -1 passes
        // neither, so caixa is not asked for the empty name in the unfiltered rows.
        if (indice == 0 || indice == 2) w.caixa(caixa, 0)->setChecked(true);
        if (indice == 1 || indice == 2) w.caixa(caixa, 1)->setChecked(true);
        w.processa();
        QCOMPARE(coluna(w.grid(), 0), esperados);
    }

    // Uses one window for both registers in turn, to show that a second search rebuilds the
    // columns: 11 for the first and 3 for the other.
    void itemSearchFieldsAndColumns() {
        frmBuscaItemIn w(nullptr, nullptr);
        w.xModulo()->setText(QStringLiteral("QZSCadastroItem"));
        // Found inside "Sped S2", in any case.
        w.txtDescricao()->setText(QStringLiteral("s2"));
        w.processa();
        QCOMPARE(w.grid()->cols(), 11);
        QCOMPARE(coluna(w.grid(), 0), QStringList{"S2"});
        // A rate stored as 18 is shown with two decimals and a comma.
        QCOMPARE(w.grid()->textMatrix(0, 9), QStringLiteral("18,00"));
        w.xModulo()->setText(QStringLiteral("QZCadastroItem"));
        // Needed because the filters add up: "s2" left here would hide "Item C" from the next
        // search.
        w.txtDescricao()->clear();
        w.txtCodigo()->setText(QStringLiteral("C"));
        w.processa();
        QCOMPARE(w.grid()->headings(), (QStringList{"Código", "Descrição", "Atualização"}));
        // The date is stored as the text 20240305 and shown as day, month and year.
        QCOMPARE(w.grid()->textMatrix(0, 2), QStringLiteral("05/03/2024"));
    }

    // The window decides which field names count, and the answer is either the asking field itself
    // or an empty name. txtMercadoria is accepted in frmMovQZESTEst but not in frmGerQZ.
    void itemTargets_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("destino");
        QTest::newRow("register item field") << "frmTabQZItm" << "txtCódigoItem" << "txtCódigoItem";
        QTest::newRow("register, other field") << "frmTabQZItm" << "txtDescItem" << "";
        QTest::newRow("document, CP item") << "frmMovQZSNfpIt" << "txtMercadoriaCP" << "txtMercadoriaCP";
        QTest::newRow("document, third-party item") << "frmMovQZCEXImp" << "txtMercadoriaTer" << "txtMercadoriaTer";
        QTest::newRow("document, product") << "frmMovQZESTPro" << "txtProduto" << "txtProduto";
        QTest::newRow("document, input") << "frmMovQZESTPro" << "txtInsumo" << "txtInsumo";
        QTest::newRow("document, item") << "frmMovQZESTEst" << "txtMercadoria" << "txtMercadoria";
        QTest::newRow("check, third, initial") << "frmConQZ1" << "txtCodigoTerInicial" << "txtCodigoTerInicial";
        QTest::newRow("check, fourth, final") << "frmConQZ1" << "txtCodigoQuaFinal" << "txtCodigoQuaFinal";
        QTest::newRow("check, second, initial") << "frmConQZ1" << "txtCodigoSecInicial" << "txtCodigoSecInicial";
        QTest::newRow("check, plain, final") << "frmConQZ1" << "txtCodigoFinal" << "txtCodigoFinal";
        // In the check windows the name must also end in one of the two range ends; txtCodigoTer
        // has neither, although txtCodigoTerInicial is accepted.
        QTest::newRow("check, neither end") << "frmConQZ1" << "txtCodigoTer" << "";
        QTest::newRow("other window") << "frmGerQZ" << "txtMercadoria" << "";
    }
    void itemTargets() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, destino);
        QCOMPARE(frmBuscaItemIn::campoItemDestino(janela, campo), destino);
    }

    // The window has three fields that could all take an item, and the choice must go to the one
    // that asked. Row 3 of the unfiltered list is D, and txtMercadoria has to stay empty.
    void itemChoiceAnswersTheChosenField() {
        Janela j(QStringLiteral("frmMovQZESTPro"), {"txtProduto", "txtInsumo", "txtMercadoria"});
        frmBuscaItemIn w(&j.w, j.campos.value("txtInsumo"));
        w.xModulo()->setText(QStringLiteral("QZCadastroItem"));
        w.processa();
        QVERIFY(w.escolhe(3));
        QCOMPARE(j.campos.value("txtInsumo")->text(), QStringLiteral("D"));
        QVERIFY(j.campos.value("txtMercadoria")->text().isEmpty());
        QTRY_COMPARE(j.enters.value("txtInsumo"), 1);
    }
};

VEXQZ_TEST_MAIN(TstSearches)

}  // namespace in_tst_searches
#include "tst_searches.moc"
