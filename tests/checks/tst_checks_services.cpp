// Service-note check on the demo's October notes (7001: a third party's note whose PIS is off
// its item, unknown payment type, item of origin "2", import of place "2"; 7002: own,
// cancelled, no item) and November's summaries. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "checks/services/RegrasNfS.h"
#include "checks/services/frmConQZSNfS.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_checks_services {
using namespace vexqz;
using namespace vexqz::checks;

namespace {
void periodo(CheckWindow& w, const QString& de, const QString& ate) {
    w.setValor(QStringLiteral("txtInicial"), de);
    w.setValor(QStringLiteral("txtFinal"), ate);
}
void lista(frmConQZSNfS& w, int tipo, const QList<int>& caixas, const QString& campo = {}, bool cancelados = false) {
    w.escolheTipo(tipo);
    for (int c : caixas) w.chkParam(c)->setChecked(true);
    if (!campo.isEmpty()) w.txtCampo()->setCurrentText(campo);
    w.caixa(QStringLiteral("chkCancelado"))->setChecked(cancelados);
    periodo(w, QStringLiteral("01102026"), QStringLiteral("31102026"));
    w.consultar();
}
QString coluna(const CheckWindow& w, int c) {
    QStringList out;
    for (int r = 0; r < w.grade()->rows(); ++r) out << w.grade()->textMatrix(r, c).trimmed();
    return out.join(QLatin1Char(' ')).trimmed();
}
}  // namespace

class TstChecksServices : public QObject {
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

    void validaClauses_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QList<int>>("caixas");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("cancelados");
        QTest::addColumn<QString>("esperado");
        using L = QList<int>;
        QTest::newRow("headers: status 00 only") << 0 << L{} << "" << false << "7001";
        QTest::newRow("cancelled: status 02 only") << 0 << L{} << "" << true << "7002";
        QTest::newRow("unregistered participant") << 0 << L{2} << "" << false << "";
        QTest::newRow("situation check lifts the status condition") << 0 << L{3} << "" << false << "";
        QTest::newRow("no items") << 0 << L{4} << "" << true << "7002";
        QTest::newRow("PIS off the items") << 0 << L{6} << "PIS" << false << "7001";
        QTest::newRow("service value matches the items") << 0 << L{6} << "Serviço" << false << "";
        QTest::newRow("PIS off the imports") << 0 << L{6} << "PIS Importação" << false << "7001";
        QTest::newRow("no items and a sum together list nothing") << 0 << L{4, 6} << "PIS" << true << "";
        QTest::newRow("items") << 1 << L{} << "" << false << "7001";
        QTest::newRow("items: registered codes") << 1 << L{3, 4, 5} << "" << false << "";
        QTest::newRow("imports") << 2 << L{} << "" << false << "7001";
        QTest::newRow("processes") << 3 << L{} << "" << false << "";
    }
    void validaClauses() {
        QFETCH(int, tipo);
        QFETCH(QList<int>, caixas);
        QFETCH(QString, campo);
        QFETCH(bool, cancelados);
        QFETCH(QString, esperado);
        frmConQZSNfS w;
        lista(w, tipo, caixas, campo, cancelados);
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(coluna(w, 3), esperado);
    }

    void rowFaultsAndLabels() {
        frmConQZSNfS w;
        lista(w, 0, {});
        QCOMPARE(w.grade()->textMatrix(0, 14), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(0, 18), QStringLiteral("Tipo de Pagamento inválido"));
        QCOMPARE(w.grade()->textMatrix(0, 9), QStringLiteral("20,00"));
        QCOMPARE(w.grade()->textMatrix(0, 17), QStringLiteral("SUPERMERCADO BOA VISTA LTDA"));
        QCOMPARE(w.titulo()->text(), QStringLiteral("NF de Terceiros ou Própria nos parâmetros informados"));
        lista(w, 0, {}, {}, true);
        QCOMPARE(w.grade()->textMatrix(0, 16), QStringLiteral("Cancelado"));
        lista(w, 1, {});
        QCOMPARE(w.grade()->textMatrix(0, 11), QStringLiteral(" "));
        QCOMPARE(w.grade()->textMatrix(0, 27), QStringLiteral("Origem do Crédito inválido"));
        lista(w, 2, {});
        QCOMPARE(w.grade()->textMatrix(0, 8), QString(10, QLatin1Char(' ')));
        QCOMPARE(w.grade()->textMatrix(0, 11), QStringLiteral("20/10/2026"));
        QCOMPARE(w.grade()->textMatrix(0, 19), QStringLiteral("00000000"));  // sorts before every payment date
        QCOMPARE(w.grade()->textMatrix(0, 15), QStringLiteral("Local de execução inválido"));
    }

    void summariesSumTheItemsOfTheFilteredNotes() {
        frmConQZSNfS w;
        w.escolheTipo(6);
        periodo(w, QStringLiteral("01112026"), QStringLiteral("30112026"));
        w.consultar();
        // Own notes by their issue date, third parties' by their completion date.
        QCOMPARE(coluna(w, 0), QStringLiteral("01 50"));
        QCOMPARE(coluna(w, 1), QStringLiteral("1.500,00 5.000,00"));
        QCOMPARE(coluna(w, 3), QStringLiteral("24,75 82,50"));
        w.escolheTipo(5);
        QCOMPARE(coluna(w, 4), QStringLiteral("228,00 266,00"));
    }

    void validationMessages_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unit range") << "txtUnidade" << "B" << "A"
                                    << "Unidade inicial maior que a final, verifique e corrija";
        QTest::newRow("a number SN lies above the design final number")
            << "txtCodigo" << "SN" << "999999999" << "Número da Nota Fiscal inicial maior que a final, verifique e corrija";
        QTest::newRow("participant range") << "txtCodigoTer" << "B" << "A"
                                           << "Código do Participante inicial maior que o final, verifique e corrija";
        QTest::newRow("value kind") << "" << "" << "" << "Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija";
    }
    void validationMessages() {
        QFETCH(QString, campo);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, mensagem);
        frmConQZSNfS w;
        if (!campo.isEmpty()) {
            w.setValor(campo + QStringLiteral("Inicial"), inicial);
            w.setValor(campo + QStringLiteral("Final"), final);
        } else {
            w.chkParam(6)->setChecked(true);
        }
        w.consultar();
        QCOMPARE(m_dialogs->messages(), QStringList{mensagem});
        QCOMPARE(w.grade()->rows(), 0);
    }

    void clearKeepsTheCancelledBox() {
        frmConQZSNfS w;
        w.caixa(QStringLiteral("chkCancelado"))->setChecked(true);
        w.setValor(QStringLiteral("txtCodigoInicial"), QStringLiteral("7001"));
        w.limpar();
        QVERIFY(w.marcado(QStringLiteral("chkCancelado")));
        QCOMPARE(w.valor(QStringLiteral("txtCodigoInicial")), QString());
    }

    void numberForm_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("forma");
        QTest::newRow("zeros in front") << "123" << "000000123";
        QTest::newRow("last nine kept") << "1234567890" << "234567890";
        QTest::newRow("SN keeps its text") << " SN" << "SN       ";
    }
    void numberForm() {
        QFETCH(QString, digitado);
        QFETCH(QString, forma);
        QCOMPARE(formaNumeroNfS(digitado), forma);
    }
};

VEXQZ_TEST_MAIN(TstChecksServices)

}  // namespace in_tst_checks_services
#include "tst_checks_services.moc"
