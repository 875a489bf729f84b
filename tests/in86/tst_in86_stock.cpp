// VEXQZ_BOTH_BACKENDS
// The IN86 stock: the unit cost and total of a movement computed from each other, the
// inventory's key chain (a changed situation asks for the key again), the stock, inventory
// and inputs files of the demo unit (4 implied decimals of the unit cost, the 5-digit loss)
// and a text-import run per layout.
#include <QFile>
#include <QFocusEvent>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "in86/frame/In86Window.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/stock/ArquivosEstoque.h"
#include "in86/stock/ImportacaoEstoqueHost.h"
#include "in86/stock/ImportacaoInsumosHost.h"
#include "in86/stock/ImportacaoInventarioHost.h"
#include "in86/stock/JanelasEstoque.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "platform/StatementReuse.h"
#include "support/TestDb.h"

namespace in_tst_in86_stock {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void confere(const QByteArray& obtido, const QString& nome) {
    const QString g = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile f(g);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obtido);
    }
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(le(g)));
}

Valor v(const char* t) { return *Valor::parse(QString::fromLatin1(t)); }

}  // namespace

class tst_in86_stock : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;
    ResultadoImportacaoHost m_insumos, m_estoque;
    std::optional<ResultadoImportacaoInventario> m_inventario;
    const QDate m_hoje{2026, 12, 13};

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // A structure with neither a revision date nor a logistics record, its quantity negative.
        gBancoDados().execute(u"INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
                              "AESTE_SEQUENCIA, AESTE_UM_PROJETO, AESTE_QNT_UTIL, AESTE_PORC_REFUGO) VALUES "
                              "('PROD0003        ', '00', 'MP0001          ', '00', 1, 'KG', -2, 0)"_s);
        m_insumos = ImportaInsumosHost(u"0001    "_s, m_hoje);
        // Host movements besides the demo's: a null fiscal code (an internal document), one
        // document with both directions for an item, and a line of zeros.
        const QString cpe = u"INSERT INTO LVFARCPE (ARCPE_EMPRESA, ARCPE_UNIDADE, ARCPE_SEQUENCIA, ARCPE_DATA, "
                            "ARCPE_COD_ITEM, ARCPE_TIPO, ARCPE_DOCU, ARCPE_SERIE, ARCPE_NUM_DOCUM, ARCPE_ENTR_SAIDA, "
                            "ARCPE_QTD_ESTOQUE, ARCPE_VALOR, ARCPE_COD_FISCAL) VALUES ('01', '0001    ', ?, ?, "
                            "'PROD0003        ', ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        const QVariant nulo(QMetaType(QMetaType::QString));
        gBancoDados().execute(cpe, {10, u"20261125"_s, u"55"_s, u"AJU"_s, u""_s, u"000000000099"_s, u"-"_s, 5, 50, nulo});
        gBancoDados().execute(cpe, {11, u"20261126"_s, u"55"_s, u""_s, u"1"_s, u"000000000777"_s, u"+"_s, 10, 100, u"1102"_s});
        gBancoDados().execute(cpe, {12, u"20261127"_s, u"55"_s, u""_s, u"1"_s, u"000000000777"_s, u"-"_s, -4, -40, u"5102"_s});
        gBancoDados().execute(cpe, {13, u"20261127"_s, u"55"_s, u""_s, u"1"_s, u"000000000888"_s, u"+"_s, 0, 0, u"1102"_s});
        m_estoque = ImportaEstoqueHost(u"0001    "_s, u"20261101"_s, u"20261130"_s);
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void costAndTotal_data() {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("custoDoTotal");
        QTest::newRow("whole") << "200" << "20" << "4000" << "20";
        QTest::newRow("cents rounded half up") << "1.5" << "2.2250" << "3.34" << "2.2267";
        QTest::newRow("a third") << "3" << "3.3333" << "10" << "3.3333";
        QTest::newRow("fractions of a unit") << "0.125" << "8.0001" << "1" << "8";
        QTest::newRow("no quantity") << "0" << "5" << "0" << "0";
    }
    void costAndTotal() {
        QFETCH(QString, quantidade);
        QFETCH(QString, custo);
        QFETCH(QString, total);
        QFETCH(QString, custoDoTotal);
        const Valor q = *Valor::parse(quantidade);
        QCOMPARE(TotalMovimento(q, *Valor::parse(custo)).raw(), Valor::parse(total)->raw());
        QCOMPARE(CustoUnitario(*Valor::parse(total), q).raw(), Valor::parse(custoDoTotal)->raw());
    }

    void stockWindowComputesTheTotalFromTheCost() {
        frmMovQZESTEst w;
        w.setValor(u"txtQuantidade"_s, u"1,5"_s);
        w.setValor(u"txtCustoUnitario"_s, u"2,225"_s);
        QVERIFY(w.validaCampo(u"txtCustoUnitario"_s));
        QCOMPARE(w.valor(u"txtValorTotal"_s), u"3,34"_s);
        // A total typed without a cost gives the cost.
        w.setValor(u"txtCustoUnitario"_s, u"0"_s);
        w.setValor(u"txtValorTotal"_s, u"10"_s);
        w.setValor(u"txtQuantidade"_s, u"3"_s);
        QVERIFY(w.validaCampo(u"txtValorTotal"_s));
        QCOMPARE(w.valor(u"txtCustoUnitario"_s), u"3,3333"_s);
    }

    void inventoryKeyChain() {
        frmMovQZESTInv w;
        for (const auto& [c, t] : {std::pair{"txtUnidade", "0001"}, std::pair{"txtDataMovimento", "30112026"},
                                   std::pair{"txtNaturezaDoc", "1"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(t)), w.enter(QString::fromUtf8(c));
        w.campoChave()->setText(u"PROD0001"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdAlterar"_s)->isEnabled());
        QCOMPARE(w.valor(u"txtQuantidade"_s), u"600,000"_s);
        // Going back to the situation to change it disables the buttons until the item's
        // look-up finds the key again.
        QFocusEvent foco(QEvent::FocusIn);
        QApplication::sendEvent(w.controle(u"txtNaturezaDoc"_s), &foco);
        QVERIFY(!w.botao(u"cmdAlterar"_s)->isEnabled());
        QVERIFY(!w.botao(u"cmdExcluir"_s)->isEnabled());
        w.setValor(u"txtNaturezaDoc"_s, u"3"_s);
        w.enter(u"txtNaturezaDoc"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
        QVERIFY(!w.botao(u"cmdAlterar"_s)->isEnabled());
        w.setValor(u"txtNaturezaDoc"_s, u"4"_s);
        w.enter(u"txtNaturezaDoc"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Situação de Estoque inválida, deverá ser uma das opções oferecidas."_s);
    }

    // The host imports of a period (stock movements, inventory): F2 lists the units and opens
    // the calendar, Enter checks each field, "&Importar" only after an accepted final date.
    void hostImportOfAPeriod_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a period") << "01112026" << "30112026" << "";
        QTest::newRow("one day") << "30112026" << "30112026" << "";
        QTest::newRow("final before initial") << "30112026" << "01112026"
                                              << "Data inicial não pode ser maior a final. Verifique e corrija.";
        QTest::newRow("final in the future") << "01112026" << "01012099" << "Data não pode ser a futuro. Verifique e corrija.";
        QTest::newRow("no final") << "01112026" << "" << "Informe a data final dos registros a importar.";
        QTest::newRow("initial not a date") << "31112026" << "30112026" << "Data inválida. Verifique e corrija.";
    }
    void hostImportOfAPeriod() {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        const auto volta = qScopeGuard([] {
            instalaConsultaCodigo({});
            instalaConsultaCalendario({});
        });
        frmMovQZESTInvIer w;
        QPushButton* importar = w.botao(u"cmdIncluir"_s);
        QVERIFY(!importar->isEnabled());
        for (const char* n : {"txtInicial", "txtFinal"})
            QCOMPARE(qobject_cast<MaskedEdit*>(w.campo(QString::fromUtf8(n)))->editMask(), u"##/##/####"_s);
        QString titulo;
        instalaConsultaCodigo([&](const QString& t, const QString&, const QVariantList&) -> std::optional<QString> {
            titulo = t;
            return u"0001"_s;
        });
        QTest::keyClick(w.campo(u"txtUnidade"_s), Qt::Key_F2);
        QCOMPARE(titulo, u"Selecione uma Unidade"_s);
        instalaConsultaCalendario([](const QDate&) -> std::optional<QDate> { return QDate(2026, 11, 3); });
        QTest::keyClick(w.campo(u"txtInicial"_s), Qt::Key_F2);
        QCOMPARE(typedDigits(w.campo(u"txtInicial"_s)), u"03112026"_s);
        QTest::keyClick(w.campo(u"txtUnidade"_s), Qt::Key_Return);
        QCOMPARE(w.findChild<QLabel*>(u"lblDescUnidade"_s)->text().isEmpty(), false);
        setTypedDigits(w.campo(u"txtInicial"_s), inicial);
        setTypedDigits(w.campo(u"txtFinal"_s), final);
        // The initial date first, as Enter leads; then the final one decides "&Importar".
        if (inicial.size() == 8 && QDate::fromString(inicial, u"ddMMyyyy"_s).isValid())
            QTest::keyClick(w.campo(u"txtInicial"_s), Qt::Key_Return);
        QTest::keyClick(w.campo(u"txtFinal"_s), Qt::Key_Return);
        QCOMPARE(m_dlg->messages().isEmpty() ? QString() : m_dlg->lastMessage(), mensagem);
        QCOMPARE(importar->isEnabled(), mensagem.isEmpty());
        // "&Limpar" empties the dates and waits for them again.
        w.botao(u"cmdLimpar"_s)->click();
        QVERIFY(!importar->isEnabled());
        QVERIFY(typedDigits(w.campo(u"txtFinal"_s)).isEmpty());
    }

    // The inputs import: "&Importar" only after the unit was accepted by Enter.
    void inputsImportWaitsForTheUnit_data() {
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unit of the company") << "0001" << "";
        QTest::newRow("unknown unit") << "9999" << "Unidade não cadastrada. Verifique e corrija";
        QTest::newRow("blank unit") << "" << "Unidade inválida. Não pode estar em branco";
    }
    void inputsImportWaitsForTheUnit() {
        QFETCH(QString, unidade);
        QFETCH(QString, mensagem);
        frmMovQZESTProIer w;
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
        w.campo(u"txtUnidade"_s)->setText(unidade);
        QTest::keyClick(w.campo(u"txtUnidade"_s), Qt::Key_Return);
        QCOMPARE(m_dlg->messages().isEmpty() ? QString() : m_dlg->lastMessage(), mensagem);
        QCOMPARE(w.botao(u"cmdIncluir"_s)->isEnabled(), mensagem.isEmpty());
    }

    void inputsFromTheHost_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("quantidade");
        QTest::newRow("two lines, one with 25 % scrap; the revision's date") << "PROD0001" << "20260301" << "1";
        QTest::newRow("no revision date: the first logistics record") << "PROD0002" << "20250815" << "0.02";
        QTest::newRow("neither: the import day; a negative sum made positive") << "PROD0003" << "20261213" << "2";
    }
    void inputsFromTheHost() {
        QFETCH(QString, produto);
        QFETCH(QString, inicio);
        QFETCH(QString, quantidade);
        QCOMPARE(m_insumos.gravados, 3);
        const auto row = gBancoDados().first(
            u"SELECT * FROM QZEstProduto WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND PRODUTO = ? AND "
            "INSUMO = ? AND DATAINICIOVIG = ?"_s,
            {produto.leftJustified(20), u"MP0001"_s.leftJustified(20), inicio});
        QVERIFY(row);
        QCOMPARE(Valor::fromVariant(row->value(u"QUANTIDADE"_s)).raw(), Valor::parse(quantidade)->raw());
        QVERIFY(Valor::fromVariant(row->value(u"PERCPERDA"_s)).isZero());
        QCOMPARE(row->value(u"DATAFIMVIG"_s).toString(), u"20261213"_s);
    }

    void stockFromTheHost_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("natureza");
        QTest::addColumn<QString>("movimento");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("data");
        QTest::newRow("fiscal, two lines summed") << "PROD0001" << "01" << "000045678" << "F" << "E" << "200" << "20" << "20261109";
        QTest::newRow("fiscal exit, negative sums") << "PROD0002" << "55" << "000001001" << "F" << "S" << "50" << "28" << "20261105";
        QTest::newRow("blank fiscal code: internal") << "MP0001" << "TRF" << "000000000017" << "I" << "S" << "30" << "3.5" << "20261120";
        QTest::newRow("null fiscal code: internal") << "PROD0003" << "AJU" << "000000000099" << "I" << "S" << "5" << "10" << "20261125";
        QTest::newRow("both directions: the last read") << "PROD0003" << "55" << "000000000777" << "F" << "S" << "4" << "10" << "20261127";
        QTest::newRow("zeros are not read") << "PROD0003" << "55" << "000000000888" << "" << "" << "" << "" << "";
    }
    void stockFromTheHost() {
        QFETCH(QString, item);
        QFETCH(QString, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, natureza);
        QFETCH(QString, movimento);
        QFETCH(QString, quantidade);
        QFETCH(QString, custo);
        QFETCH(QString, data);
        QVERIFY(m_estoque.recusados.isEmpty());
        const auto row = gBancoDados().first(
            u"SELECT * FROM QZEstEstoque WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND MERCADORIA = ? AND "
            "TIPODOCUMENTO = ? AND NUMERODOCUMENTO = ?"_s,
            {item.leftJustified(20), tipo.leftJustified(3), numero.leftJustified(12)});
        if (natureza.isEmpty()) {
            QVERIFY(!row);
            return;
        }
        QVERIFY(row);
        QCOMPARE(row->value(u"NATUREZA"_s).toString(), natureza);
        QCOMPARE(row->value(u"TIPOMOVIMENTO"_s).toString(), movimento);
        QCOMPARE(Valor::fromVariant(row->value(u"QUANTIDADE"_s)).raw(), Valor::parse(quantidade)->raw());
        QCOMPARE(Valor::fromVariant(row->value(u"CUSTOUNITARIO"_s)).raw(), Valor::parse(custo)->raw());
        QCOMPARE(row->value(u"DATAMOVIMENTO"_s).toString(), data);
        QCOMPARE(row->value(u"HISTORICO"_s).toString(), QString(50, u' '));
    }

    void filesOfTheUnit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("golden");
        QTest::newRow("stock movements of 11/2026") << "E" << 6 << 154 << "estoque_0001.txt";
        QTest::newRow("inventories of 10 and 11/2026") << "I" << 6 << 66 << "inventario_0001.txt";
        QTest::newRow("inputs of every validity") << "P" << 5 << 84 << "insumos_0001.txt";
    }
    void filesOfTheUnit() {
        QFETCH(QString, kind);
        QFETCH(int, records);
        QFETCH(int, width);
        QFETCH(QString, golden);
        const QString u = u"0001    "_s, ini = u"20261001"_s, fim = u"20261130"_s;
        const SelecaoIN86 s = kind == u"E"_s ? SelecaoEstoque(-1, u, u"20261101"_s, fim)
                              : kind == u"I"_s ? SelecaoInventario(-1, u, ini, fim)
                                               : SelecaoInsumos(-1, u, {}, {});
        const MontadorRegistro m = kind == u"E"_s ? MontadorEstoque() : kind == u"I"_s ? MontadorInventario() : MontadorInsumos();
        const ResultadoGeracao r = GeraArquivoIN86(caminho(golden), m, s.sql, s.params);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(records));
        const QByteArray bytes = le(caminho(golden));
        for (const QByteArray& linha : bytes.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), width + 1);
        confere(bytes, golden);
    }

    void textImports_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("refusal");
        const QString estoque = u"PROD0003"_s.leftJustified(20) + u"F01 1    "_s + u"000000000099"_s + u"20261112"_s +
                                u"ENTRADA D'AGUA"_s.leftJustified(50) + u"UN "_s + u"1500"_s.rightJustified(17, u'0') + u"E"_s +
                                u"22500"_s.rightJustified(17, u'0') + u"338"_s.rightJustified(17, u'0');
        QTest::newRow("stock") << "E" << estoque << QString(estoque).replace(102, 17, u"00000000000001A00"_s)
                               << u"Quantidade inválida, registro não será aceito. Linha 2. Valor: 00000000000001A00"_s;
        const QString inventario = u"20261130"_s + u"3"_s + u"PROD0003"_s.leftJustified(20) + u"UN "_s +
                                   u"1500"_s.rightJustified(17, u'0') + u"338"_s.rightJustified(17, u'0');
        QTest::newRow("inventory") << "I" << inventario << QString(inventario).replace(8, 1, u"4"_s)
                                   << u"Situação de Estoque inválida, registro não será aceito. Linha 2. Valor: 4"_s;
        const QString insumos = u"PROD0003"_s.leftJustified(20) + u"UN "_s + u"MP0001"_s.leftJustified(20) +
                                u"1500"_s.rightJustified(17, u'0') + u"00150"_s + u"UN "_s + u"20260101"_s + u"20261231"_s;
        QTest::newRow("inputs") << "P" << insumos << QString(insumos).replace(68, 8, u"01012026"_s)
                                << u"Data inválida, registro não será aceito. Linha 2. Valor: 01012026"_s;
    }
    void textImports() {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        QFETCH(QString, refused);
        QFETCH(QString, refusal);
        const LayoutImportacao l = kind == u"E"_s ? LayoutImportacaoEstoque()
                                   : kind == u"I"_s ? LayoutImportacaoInventario()
                                                    : LayoutImportacaoInsumos();
        QCOMPARE(line.size(), l.tamanhos.first());
        QFile f(caminho(kind + u".txt"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The same line twice: the later one replaces the first.
        f.write((line + u"\r\n"_s + refused + u"\r\n"_s + line + u"\n"_s).toLatin1());
        f.close();
        ImportadorTextoIN86 imp(l);
        imp.fixos = {{u"CODIGOUNIDADE"_s, u"0002    "_s}};
        QStringList ocorrencias;
        imp.ocorrencia = [&](const QString& t) { ocorrencias << t; };
        const ResultadoImportacaoTexto r = imp.importa(caminho(kind + u".txt"_s));
        QCOMPARE(r.gravadas, qint64(2));
        QCOMPARE(r.recusadas, qint64(1));
        QVERIFY2(ocorrencias.contains(refusal), qPrintable(ocorrencias.join(u'\n')));
        const QString tabela = l.tabela;
        QCOMPARE(gBancoDados().scalar(u"SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    '"_s.arg(tabela))
                     .toInt(),
                 1);
        const Valor q = Valor::fromVariant(gBancoDados().scalar(
            u"SELECT QUANTIDADE FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    '"_s.arg(tabela)));
        QCOMPARE(q.raw(), v("1.5").raw());
    }

    void monthEnds_data() {
        QTest::addColumn<QDate>("inicial");
        QTest::addColumn<QDate>("final");
        QTest::addColumn<QList<QDate>>("fins");
        QTest::newRow("15/01 to 31/03") << QDate(2026, 1, 15) << QDate(2026, 3, 31)
                                        << QList<QDate>{{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}};
        QTest::newRow("15/01 to 30/03") << QDate(2026, 1, 15) << QDate(2026, 3, 30)
                                        << QList<QDate>{{2026, 1, 31}, {2026, 2, 28}};
        QTest::newRow("leap February") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QList<QDate>{{2024, 2, 29}};
        QTest::newRow("within one month") << QDate(2026, 5, 2) << QDate(2026, 5, 20) << QList<QDate>{};
    }
    void monthEnds() {
        QFETCH(QDate, inicial);
        QFETCH(QDate, final);
        QFETCH(QList<QDate>, fins);
        QCOMPARE(FinsDeMes(inicial, final), fins);
    }

    // A failing read of the start of validity is shown with its context; the rows still go in,
    // from the day of the import (unit 0003, so the rows above stay as they are).
    void inputsWhenTheValidityCannotBeRead() {
        auto& db = gBancoDados();
        db.execute(u"ALTER TABLE ENGAIREV RENAME TO ENGAIREV_FORA"_s);
        const auto volta = qScopeGuard([&db] { db.execute(u"ALTER TABLE ENGAIREV_FORA RENAME TO ENGAIREV"_s); });
        const ResultadoImportacaoHost r = ImportaInsumosHost(u"0003    "_s, m_hoje);
        QCOMPARE(r.gravados, 3);
        QVERIFY(!m_dlg->messages().isEmpty());
        QVERIFY2(m_dlg->messages().first().contains(u"Erro obtendo data de vigência da formula"_s),
                 qPrintable(m_dlg->messages().join(u'|')));
        QCOMPARE(db.scalar(u"SELECT COUNT(*) FROM QZEstProduto WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0003    ' "
                           "AND DATAINICIOVIG = '20261213'"_s)
                     .toInt(),
                 3);
    }

    // Unit 0002 (after the text imports, which count its rows): the inventory book with a
    // negative line, sacks received and returned by the end of February, an item returned
    // without having been received.
    void inventoryFromTheHost_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("valor");
        QTest::newRow("inventory book, absolute values") << "20260115" << "1" << "PROD0003" << "3" << "30";
        QTest::newRow("received by January's end") << "20260131" << "3" << "MP0001" << "10" << "100";
        QTest::newRow("all returned by February's end: the stored row stays") << "20260228" << "3" << "MP0001" << "9" << "90";
        QTest::newRow("received in February") << "20260228" << "3" << "PROD0003" << "5" << "50";
        QTest::newRow("still held at March's end") << "20260331" << "3" << "PROD0003" << "5" << "50";
        QTest::newRow("more returned than received: the totals stored as zero") << "20260331" << "3" << "PROD0004" << "0"
                                                                                << "0";
    }
    void inventoryFromTheHost() {
        if (!m_inventario) {
            auto& db = gBancoDados();
            db.execute(u"INSERT INTO LVFARICD (ARICD_EMPRESA, ARICD_UNIDADE, ARICD_COD_ITEM, ARICD_DATA_INV, ARICD_QTD_INV, "
                       "ARICD_QTD_REC, ARICD_QTD_PROC, ARICD_VALOR_1, ARICD_VALOR_REC_1, ARICD_VALOR_PROC1) VALUES "
                       "('01', '0002    ', 'PROD0003        ', '20260115', -4, 1, 0, -40, 10, 0)"_s);
            const QString ms = u"INSERT INTO ADMANFMS (ANFMS_EMPRESA, ANFMS_UNIDADE, ANFMS_SEQUENCIA, ANFMS_CODIGO_ITEM, "
                               "ANFMS_DATA_CHE, ANFMS_QTD_NF, ANFMS_VLR_MATERIAL) VALUES ('01', '0002    ', ?, ?, ?, ?, ?)"_s;
            db.execute(ms, {1, u"MP0001"_s.leftJustified(16), u"20260110"_s, 10, 100});
            db.execute(ms, {2, u"PROD0003"_s.leftJustified(16), u"20260210"_s, 5, 50});
            const QString dt = u"INSERT INTO ADMANFDT (ANFDT_EMPRESA, ANFDT_UNIDADE, ANFDT_SEQUENCIA, ANFDT_COD_ITEM_DEV, "
                               "ANFDT_DATA_NF_FEC, ANFDT_QTDREF_NF_AB, ANFDT_VLR_MATERIAL) VALUES ('01', '0002    ', ?, ?, ?, ?, ?)"_s;
            db.execute(dt, {1, u"MP0001"_s.leftJustified(16), u"20260205"_s, 10, 100});
            db.execute(dt, {2, u"PROD0004"_s.leftJustified(16), u"20260301"_s, 2, 20});
            db.execute(u"INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA, UNIDADE, "
                       "QUANTIDADE, VALORTOTAL) VALUES ('01', '0002    ', '20260228', '3', ?, 'UN ', 9, 90)"_s,
                       {u"MP0001"_s.leftJustified(20)});
            m_inventario = ImportaInventarioHost(u"0002    "_s, QDate(2026, 1, 15), QDate(2026, 3, 31));
        }
        QFETCH(QString, data);
        QFETCH(QString, situacao);
        QFETCH(QString, item);
        QFETCH(QString, quantidade);
        QFETCH(QString, valor);
        const auto row = gBancoDados().first(
            u"SELECT * FROM QZEstInv WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    ' AND DATAINV = ? AND "
            "SITUACAOEST = ? AND MERCADORIA = ?"_s,
            {data, situacao, item.leftJustified(20)});
        QVERIFY(m_inventario->terceiros.recusados.isEmpty());
        QVERIFY(row);
        QCOMPARE(Valor::fromVariant(row->value(u"QUANTIDADE"_s)).raw(), Valor::parse(quantidade)->raw());
        QCOMPARE(Valor::fromVariant(row->value(u"VALORTOTAL"_s)).raw(), Valor::parse(valor)->raw());
    }

    // Each input takes the date of its own product's revision, however the inputs of one
    // formula alternate their revisions, and a product with the same revision code and no
    // date of its own does not take the other's (unit 0004).
    void inputsTakeTheirRevisionsDate() {
        auto& db = gBancoDados();
        for (const QString& item : {u"PRODX9"_s, u"PRODY9"_s, u"MPA9"_s, u"MPB9"_s})
            db.execute(u"INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA) VALUES (?, 'X', 'UN')"_s,
                       {item.leftJustified(16)});
        const QList<QStringList> estrutura{{u"PRODX9"_s, u"01"_s, u"MPA9"_s}, {u"PRODX9"_s, u"01"_s, u"MPB9"_s},
                                           {u"PRODX9"_s, u"02"_s, u"MPB9"_s}, {u"PRODY9"_s, u"01"_s, u"MPA9"_s}};
        for (const QStringList& e : estrutura)
            db.execute(u"INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
                       "AESTE_SEQUENCIA, AESTE_UM_PROJETO, AESTE_QNT_UTIL, AESTE_PORC_REFUGO) VALUES (?, ?, ?, '00', 1, "
                       "'UN', 1, 0)"_s,
                       {e[0].leftJustified(16), e[1], e[2].leftJustified(16)});
        db.execute(u"INSERT INTO ENGAIREV (AIREV_COD_ITEM, AIREV_REV_ITEM, AIREV_DATA_EFE) VALUES "
                   "('PRODX9          ', '01', '20260401'), ('PRODX9          ', '02', '20260501')"_s);
        const ResultadoImportacaoHost r = ImportaInsumosHost(u"0004    "_s, m_hoje);
        QVERIFY2(r.recusados.isEmpty(), qPrintable(r.recusados.join(u'|')));
        QStringList lidos;
        forEachRow(db,
                   u"SELECT PRODUTO, INSUMO, DATAINICIOVIG FROM QZEstProduto WHERE CODIGOEMP = '01' AND "
                   "CODIGOUNIDADE = '0004    ' AND PRODUTO LIKE 'PROD_9%' ORDER BY 1, 2, 3"_s,
                   {}, [&](const QSqlQuery& q) {
                       lidos << q.value(0).toString().trimmed() + u'/' + q.value(1).toString().trimmed() + u'/' +
                                    q.value(2).toString();
                   });
        QCOMPARE(lidos, (QStringList{u"PRODX9/MPA9/20260401"_s, u"PRODX9/MPB9/20260401"_s, u"PRODX9/MPB9/20260501"_s,
                                     u"PRODY9/MPA9/20261213"_s}));
    }
};

VEXQZ_TEST_MAIN(tst_in86_stock)

}  // namespace in_tst_in86_stock
#include "tst_in86_stock.moc"
