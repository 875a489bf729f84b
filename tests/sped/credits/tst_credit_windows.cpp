// Credit windows of the period on the demo database: the key look-up and the computed
// values, the twin windows writing only their own tables, the sum checks of the base details
// and adjustments (the edited row's stored value left out), the warnings of "&Fim", the delete
// of a credit with its details and adjustments, and a change that finds no row. VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/credits/CreditAdjustmentWindow.h"
#include "sped/registers/credits/CreditBaseWindow.h"
#include "sped/registers/credits/CreditWindow.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_credit_windows {
using namespace vexqz;
using creditos::Campo;
using creditos::CampoBase;

namespace {

int conta(const QString& tabela, const QString& codTrib = QStringLiteral("101")) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND REFERENCIA = '20261130' AND "
                               "CODTRIB = ?")
                    .arg(tabela),
                {codTrib})
        .toInt();
}

// Shows the stored credit of the key as Enter in the credit type does.
void mostra(CreditWindow& w, const QString& referencia, const QString& codTrib) {
    w.txtReferencia->setTypedText(referencia);
    QVERIFY(w.validaReferencia());
    w.txtCodTrib->setText(codTrib);
    QVERIFY(w.validaCodTrib());
}

template <class T>
T* janelaAberta(const QString& nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            if (auto* t = qobject_cast<T*>(w)) return t;
    return nullptr;
}

void fechaJanelasAbertas() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CreditDetailWindow*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TstCreditWindows : public QObject {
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
    void cleanup() {
        fechaJanelasAbertas();
        DialogService::install(nullptr);
    }

    void twins_data() {
        QTest::addColumn<bool>("pis");
        QTest::newRow("PIS/Pasep") << true;
        QTest::newRow("Cofins") << false;
    }

    // The demo credit is found, shown and passes the validation pass untouched; a key
    // without a row keeps the values on screen as the model of a new credit.
    void keyLookup_data() { twins_data(); }
    void keyLookup() {
        QFETCH(bool, pis);
        const CreditTax* tax = pis ? &CreditTax::pis() : &CreditTax::cofins();
        CreditWindow w(*tax);
        mostra(w, "30112026", "101");
        QVERIFY(w.cmdAlterar->isEnabled() && w.cmdExcluir->isEnabled() && !w.cmdIncluir->isEnabled());
        QCOMPARE(w.campo(Campo::Base)->text(), QStringLiteral("4.000,00"));
        const QString credito = w.campo(Campo::Credito)->text();
        QCOMPARE(credito, tax == &CreditTax::pis() ? QStringLiteral("66,00") : QStringLiteral("304,00"));
        QCOMPARE(w.grdItensNFS->textMatrix(0, 0), QStringLiteral("01"));
        QCOMPARE(w.grdProcRefNFS->textMatrix(0, 2), QStringLiteral("0 - Ajuste de redução"));
        const creditos::Valores antes = w.valores();
        QVERIFY(w.validaCampos());
        QCOMPARE(w.valores().saldo, antes.saldo);
        QCOMPARE(w.valores().disponivel, antes.disponivel);
        QCOMPARE(m_dialogs->messages(), QStringList());

        w.txtCodTrib->setText("102");
        QVERIFY(w.validaCodTrib());
        QVERIFY(w.cmdIncluir->isEnabled() && !w.cmdAlterar->isEnabled());
        QCOMPARE(w.campo(Campo::Credito)->text(), credito);
        QCOMPARE(w.grdItensNFS->textMatrix(0, 0), QString());

        // A blank date is refused after the credit type was found.
        w.txtReferencia->setTypedText(QString());
        QVERIFY(!w.validaCodTrib());
        QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Data de referência inválida, verifique e corrija"));
    }

    // Enter in the value fields computes the credit, the available credit and the balance.
    void computations() {
        CreditWindow w(CreditTax::pis());
        w.campo(Campo::Percentual)->setText("1,65");
        QVERIFY(w.validaCampo(Campo::Percentual));
        QCOMPARE(w.campo(Campo::Percentual)->text(), QStringLiteral("1,6500"));
        w.campo(Campo::Quantidade)->setText("5");
        w.campo(Campo::AliqQuantidade)->setText("2");
        w.campo(Campo::Base)->setText("1000");
        QVERIFY(w.validaCampo(Campo::Base));
        QCOMPARE(w.campo(Campo::Credito)->text(), QStringLiteral("16,50"));
        QCOMPARE(w.campo(Campo::Quantidade)->text(), QStringLiteral("0"));
        QCOMPARE(w.campo(Campo::AliqQuantidade)->text(), QStringLiteral("0"));
        // Base 0: the quantity route; a rate per unit above 0 sets the credit.
        w.campo(Campo::Base)->setText("0");
        QVERIFY(w.validaCampo(Campo::Base));
        w.campo(Campo::Quantidade)->setText("10");
        QVERIFY(w.validaCampo(Campo::Quantidade));
        w.campo(Campo::AliqQuantidade)->setText("0,8");
        QVERIFY(w.validaCampo(Campo::AliqQuantidade));
        QCOMPARE(w.campo(Campo::Credito)->text(), QStringLiteral("8,00"));
        w.campo(Campo::Acrescimo)->setText("2");
        w.campo(Campo::Reducao)->setText("1");
        w.campo(Campo::Diferido)->setText("3");
        QVERIFY(w.validaCampo(Campo::Diferido));
        QCOMPARE(w.campo(Campo::Disponivel)->text(), QStringLiteral("6,00"));
        w.txtTipoPagamento->setCurrentIndex(0);
        QVERIFY(w.validaCampo(Campo::Indicador));
        QCOMPARE(w.codigoIndicador(), QStringLiteral("0"));
        QCOMPARE(w.campo(Campo::Descontado)->text(), QStringLiteral("6,00"));
        QCOMPARE(w.campo(Campo::Saldo)->text(), QStringLiteral("0,00"));
        w.txtTipoPagamento->setCurrentIndex(1);
        QVERIFY(w.validaCampo(Campo::Indicador));
        w.campo(Campo::Descontado)->setText("4");
        QVERIFY(w.validaCampo(Campo::Descontado));
        QCOMPARE(w.campo(Campo::Saldo)->text(), QStringLiteral("2,00"));
        // Value refusals come in a plain box and keep the value out of the row.
        w.campo(Campo::Diferido)->setText("9,01");
        QVERIFY(!w.validaCampo(Campo::Diferido));
        QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::None);
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Valor total do crédito diferido informado excede o previsto, verifique e corrija"));
    }

    // A credit another station stored after Enter in the credit type: the include is refused
    // and no base-detail window opens on the other station's credit.
    void includeStoredMeanwhileOpensNothing_data() { twins_data(); }
    void includeStoredMeanwhileOpensNothing() {
        QFETCH(bool, pis);
        const CreditTax* tax = pis ? &CreditTax::pis() : &CreditTax::cofins();
        CreditWindow w(*tax);
        mostra(w, "30112026", "101");
        w.txtCodTrib->setText("102");
        QVERIFY(w.validaCodTrib());
        QVERIFY(w.cmdIncluir->isEnabled());
        w.txtOrigem->setCurrentIndex(0);
        w.txtTipoPagamento->setCurrentIndex(0);
        // The other station's credit 102: a copy of 101.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = '01' AND REFERENCIA = '20261130' AND CODTRIB = '101'")
                .arg(tax->table));
        QVERIFY(q.next());
        const QSqlRecord r = q.record();
        QStringList colunas, marcas;
        QVariantList valores;
        for (int i = 0; i < r.count(); ++i) {
            colunas << r.fieldName(i);
            marcas << QStringLiteral("?");
            const bool codigo = r.fieldName(i).compare(QStringLiteral("CODTRIB"), Qt::CaseInsensitive) == 0;
            valores << (codigo ? QVariant(QStringLiteral("102")) : r.value(i));
        }
        gBancoDados().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(tax->table, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                              valores);
        m_dialogs->shown.clear();
        w.inclui();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroJaCadastrado});
        QCOMPARE(conta(tax->table, "102"), 1);
        QVERIFY(!janelaAberta<CreditBaseWindow>(tax->baseWindow));
        QVERIFY(w.isEnabled());
    }

    // The look-up road: the reference entered, the credit type typed without its Enter. A
    // double click on either grid opens the detail window of the stored credit the key names,
    // with that key, though "&Alterar" waits for the credit to be shown; a key naming no stored
    // credit opens nothing.
    void gridOpensOverKeyNotShown_data() {
        QTest::addColumn<bool>("pis");
        QTest::addColumn<bool>("bases");
        QTest::newRow("PIS/Pasep, bases") << true << true;
        QTest::newRow("PIS/Pasep, adjustments") << true << false;
        QTest::newRow("Cofins, bases") << false << true;
        QTest::newRow("Cofins, adjustments") << false << false;
    }
    void gridOpensOverKeyNotShown() {
        QFETCH(bool, pis);
        QFETCH(bool, bases);
        const CreditTax* tax = pis ? &CreditTax::pis() : &CreditTax::cofins();
        CreditWindow w(*tax);
        w.txtReferencia->setTypedText(QStringLiteral("30112026"));
        QVERIFY(w.validaReferencia());
        w.txtCodTrib->setText(QStringLiteral("101"));
        QPointer<QWidget> d(bases ? w.abreBases(-1) : w.abreAjustes(-1));
        QVERIFY(d);
        auto* detalhe = qobject_cast<CreditDetailWindow*>(d.data());
        QVERIFY(detalhe);
        QCOMPARE(detalhe->txtCodTrib->text(), QStringLiteral("101"));
        QCOMPARE(detalhe->txtReferencia->typedText(), QStringLiteral("30112026"));
        QVERIFY(!w.isEnabled());
        QVERIFY(!w.cmdAlterar->isEnabled() && !w.cmdExcluir->isEnabled());
        QCOMPARE(m_dialogs->messages(), QStringList());
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isEnabled());

        w.txtCodTrib->setText(QStringLiteral("102"));
        QVERIFY(!(bases ? w.abreBases(-1) : w.abreAjustes(-1)));
        QVERIFY(w.isEnabled());
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // A new credit, its base detail and its adjustment go to the window's own tables only; the
    // base-detail window opens by itself after the include, with only the key.
    void twinsTouchOwnTables_data() { twins_data(); }
    void twinsTouchOwnTables() {
        QFETCH(bool, pis);
        const CreditTax* tax = pis ? &CreditTax::pis() : &CreditTax::cofins();
        const CreditTax* other = pis ? &CreditTax::cofins() : &CreditTax::pis();
        CreditWindow w(*tax);
        mostra(w, "30112026", "101");
        w.txtCodTrib->setText("102");
        QVERIFY(w.validaCodTrib());
        w.txtOrigem->setCurrentIndex(0);
        w.txtTipoPagamento->setCurrentIndex(0);
        w.inclui();
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(conta(tax->table, "102"), 1);
        auto* bases = janelaAberta<CreditBaseWindow>(tax->baseWindow);
        QVERIFY(bases);
        QCOMPARE(bases->txtCodTrib->text(), QStringLiteral("102"));
        QCOMPARE(bases->txtBCCred->text(), QString());
        QVERIFY(!w.isEnabled());

        bases->txtBCCred->setText("01");
        QVERIFY(bases->validaBCCred());
        bases->txtSTrib->setText("50");
        QVERIFY(bases->validaCst());
        QVERIFY(bases->cmdIncluir->isEnabled());
        bases->valor(CampoBase::Total)->setText("4000");
        bases->valor(CampoBase::Cumulativa)->setText("0");
        QVERIFY(bases->validaValor(CampoBase::Cumulativa));
        QCOMPARE(bases->valor(CampoBase::NaoCumulativa)->text(), QStringLiteral("4.000,00"));
        bases->valor(CampoBase::Base)->setText("4000");
        bases->inclui();
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(conta(tax->baseTable, "102"), 1);
        bases->fim();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isEnabled());
        QCOMPARE(w.grdItensNFS->textMatrix(0, 7), QStringLiteral("4.000,00"));

        gBancoDados().execute(QStringLiteral("UPDATE %1 SET VALORAJUACRES = 1, VALORAJURED = 0 WHERE CODTRIB = '102'").arg(tax->table));
        auto* ajustes = qobject_cast<CreditAdjustmentWindow*>(w.abreAjustes(-1));
        QVERIFY(ajustes);
        ajustes->txtCodAjCred->setText("03");
        QVERIFY(ajustes->validaCodigo());
        ajustes->txtIndTipoAj->setCurrentIndex(1);
        QVERIFY(ajustes->validaTipo());
        ajustes->txtValorAjuste->setText("1");
        ajustes->inclui();
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(conta(tax->adjustmentTable, "102"), 1);
        ajustes->fim();
        QCOMPARE(m_dialogs->messages(), QStringList());

        for (const QString& t : {other->table, other->baseTable, other->adjustmentTable}) QCOMPARE(conta(t, "102"), 0);
    }

    // The base against the credit's base, the quantity against its quantity, the edited row's
    // own stored value left out; equal is accepted.
    void baseSums_data() {
        QTest::addColumn<bool>("pis");
        QTest::addColumn<QString>("bcCred");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        const QString excedeBase =
            "Valor total da Base de Cálculo excede ao total informado no registro mestre, verifique e corrija";
        const QString excedeQtd =
            "Quantidade total da Base de Cálculo excede ao total informado no registro mestre, verifique e corrija";
        for (const bool t : {true, false}) {
            const QByteArray p = t ? "PIS " : "Cofins ";
            QTest::newRow(p + "edited row, its own base again") << t << "01" << int(CampoBase::Base) << "4.000,00" << "";
            QTest::newRow(p + "edited row, one cent over") << t << "01" << int(CampoBase::Base) << "4.000,01" << excedeBase;
            QTest::newRow(p + "other row, zero") << t << "02" << int(CampoBase::Base) << "0" << "";
            QTest::newRow(p + "other row, one cent") << t << "02" << int(CampoBase::Base) << "0,01" << excedeBase;
            QTest::newRow(p + "quantity above the credit's") << t << "01" << int(CampoBase::Quantidade) << "0,001" << excedeQtd;
        }
    }
    void baseSums() {
        QFETCH(bool, pis);
        const CreditTax* tax = pis ? &CreditTax::pis() : &CreditTax::cofins();
        QFETCH(QString, bcCred);
        QFETCH(int, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        CreditWindow w(*tax);
        mostra(w, "30112026", "101");
        auto* d = qobject_cast<CreditBaseWindow*>(w.abreBases(0));
        QVERIFY(d);
        QCOMPARE(d->txtBCCred->text(), QStringLiteral("01"));
        QCOMPARE(d->valor(CampoBase::Base)->text(), QStringLiteral("4.000,00"));
        d->txtBCCred->setText(bcCred);
        QVERIFY(d->validaBCCred());
        QVERIFY(d->validaCst());
        d->valor(CampoBase(campo))->setText(valor);
        QCOMPARE(d->validaValor(CampoBase(campo)), mensagem.isEmpty());
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_dialogs->lastMessage(), mensagem);
            QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::None);
        }
    }

    // Adjustments against the credit's total of their type; increases are not counted
    // against reductions; the edited row's stored value is left out.
    void adjustmentSums_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("edited reduction, same value") << "01" << 0 << "6,60" << true;
        QTest::newRow("edited reduction, one cent over") << "01" << 0 << "6,61" << false;
        QTest::newRow("another reduction, one cent") << "02" << 0 << "0,01" << false;
        QTest::newRow("increase within its own total") << "01" << 1 << "5,00" << true;
        QTest::newRow("increase above its own total") << "02" << 1 << "5,01" << false;
        QTest::newRow("zero refused") << "02" << 1 << "0,00" << false;
    }
    void adjustmentSums() {
        QFETCH(QString, codigo);
        QFETCH(int, tipo);
        QFETCH(QString, valor);
        QFETCH(bool, aceito);
        gBancoDados().execute(QStringLiteral("UPDATE QZSRegAPIS SET VALORAJUACRES = 5"));
        CreditWindow w(CreditTax::pis());
        mostra(w, "30112026", "101");
        auto* a = qobject_cast<CreditAdjustmentWindow*>(w.abreAjustes(0));
        QVERIFY(a);
        QCOMPARE(a->txtIndTipoAj->currentText(), QStringLiteral("0 - Ajuste de redução"));
        a->txtCodAjCred->setText(codigo);
        QVERIFY(a->validaCodigo());
        a->txtIndTipoAj->setCurrentIndex(tipo);
        QVERIFY(a->validaTipo());
        a->txtValorAjuste->setText(valor);
        QCOMPARE(a->validaValor(), aceito);
        if (!aceito) QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::None);
    }

    // A character typed into the type list is no choice of a type.
    void typeListRefusesTypedKeys() {
        CreditWindow w(CreditTax::pis());
        mostra(w, "30112026", "101");
        auto* a = qobject_cast<CreditAdjustmentWindow*>(w.abreAjustes(-1));
        QVERIFY(a);
        QTest::keyClick(a->txtIndTipoAj, Qt::Key_X, Qt::NoModifier);
        QCOMPARE(m_dialogs->messages(), QStringList{"Tipo de ajuste deverá ser informado"});
        QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::Warning);
    }

    // "&Fim" warns, in a plain box, when the details or adjustments fall short of the credit,
    // and closes all the same.
    void closingWarnings() {
        CreditWindow w(CreditTax::cofins());
        mostra(w, "30112026", "101");
        auto* d = qobject_cast<CreditBaseWindow*>(w.abreBases(0));
        QVERIFY(d);
        d->fim();
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        d = qobject_cast<CreditBaseWindow*>(w.abreBases(0));
        QVERIFY(d && d->validaCst());
        d->exclui();  // at once, no question
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(conta("QZSRegACOFd"), 0);
        QPointer<CreditBaseWindow> guarda(d);
        d->fim();
        QCOMPARE(m_dialogs->messages(),
                 QStringList{"Existem valores inferiores aos totais informados no registro mestre."});
        QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::None);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guarda);

        m_dialogs->clear();
        auto* a = qobject_cast<CreditAdjustmentWindow*>(w.abreAjustes(0));
        QVERIFY(a && a->validaTipo());
        a->exclui();
        QCOMPARE(conta("QZSRegACOFa"), 0);
        a->fim();
        QCOMPARE(m_dialogs->messages(),
                 QStringList{"Total em valores de ajuste inferiores aos totais informados no registro mestre."});
        QCOMPARE(m_dialogs->shown.last().icon, MsgIcon::None);
    }

    // A credit with details asks first; No deletes nothing, Yes deletes the credit with its
    // details and adjustments together; the twin's rows stay. Either way the window is cleared.
    void cascadeDelete_data() {
        QTest::addColumn<bool>("confirma");
        QTest::newRow("answered No") << false;
        QTest::newRow("answered Yes") << true;
    }
    void cascadeDelete() {
        QFETCH(bool, confirma);
        CreditWindow w(CreditTax::pis());
        mostra(w, "30112026", "101");
        m_dialogs->answers = {confirma ? MsgAnswer::Yes : MsgAnswer::No};
        w.exclui();
        QCOMPARE(m_dialogs->messages(), QStringList{"Existe detalhamento/ajustes cadastrados.\nConfirma a exclusão? "});
        QCOMPARE(m_dialogs->shown.last().title, QStringLiteral("ATENÇÃO!!!"));
        QCOMPARE(m_dialogs->shown.last().buttons, MsgButtons::YesNo);
        const int resta = confirma ? 0 : 1;
        QCOMPARE(conta("QZSRegAPIS"), resta);
        QCOMPARE(conta("QZSRegAPISd"), resta);
        QCOMPARE(conta("QZSRegAPISa"), resta);
        QCOMPARE(conta("QZSRegACOF") + conta("QZSRegACOFd") + conta("QZSRegACOFa"), 3);
        QCOMPARE(w.txtCodTrib->text(), QString());
    }

    void deleteWithoutDetailsAsksNothing() {
        gBancoDados().execute("DELETE FROM QZSRegAPISd");
        gBancoDados().execute("DELETE FROM QZSRegAPISa");
        CreditWindow w(CreditTax::pis());
        mostra(w, "30112026", "101");
        w.exclui();
        QCOMPARE(m_dialogs->messages(), QStringList());
        QCOMPARE(conta("QZSRegAPIS"), 0);
    }

    // A change whose row is gone meanwhile says so instead of changing nothing in silence.
    void changeWithoutRow() {
        CreditWindow w(CreditTax::pis());
        mostra(w, "30112026", "101");
        gBancoDados().execute("DELETE FROM QZSRegAPISd");
        gBancoDados().execute("DELETE FROM QZSRegAPISa");
        gBancoDados().execute("DELETE FROM QZSRegAPIS");
        w.altera();
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgChaveNaoEncontrada});
        QCOMPARE(conta("QZSRegAPIS"), 0);
    }

    // Browsing wraps around at either end, by reference date and then credit type.
    void browse() {
        gBancoDados().execute(
            "INSERT INTO QZSRegAPIS (CODIGOEMP, REFERENCIA, CODTRIB, ORIGEM, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, "
            "QTDALIQPIS, VALORCREDITO, VALORAJUACRES, VALORAJURED, VALORCREDDIF, VALORCREDDISP, INDDESCCRED, "
            "VALORCREDDESC, SALDOCREDITO) VALUES ('01', '20261031', '102', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0)");
        CreditWindow w(CreditTax::pis());
        w.proximo();
        QCOMPARE(w.txtReferencia->typedText() + w.txtCodTrib->text(), QStringLiteral("31102026102"));
        w.proximo();
        QCOMPARE(w.txtReferencia->typedText() + w.txtCodTrib->text(), QStringLiteral("30112026101"));
        w.proximo();
        QCOMPARE(w.txtReferencia->typedText() + w.txtCodTrib->text(), QStringLiteral("31102026102"));
        w.anterior();
        QCOMPARE(w.txtReferencia->typedText() + w.txtCodTrib->text(), QStringLiteral("30112026101"));
        QVERIFY(!w.cmdAlterar->isEnabled());
    }
};

VEXQZ_TEST_MAIN(TstCreditWindows)

}  // namespace in_tst_credit_windows
#include "tst_credit_windows.moc"
