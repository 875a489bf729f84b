// The item register and the federal service codes: each item field's check on Enter, the two
// shapes of the service code, what an insert stores, the item's delete guard limited to the
// company, and the guards of service groups and services.
#include <QLabel>
#include <QtTest>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/frmTabQZSItm.h"
#include "sped/registers/participants/frmTabQZSServ.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_items {
using namespace vexqz;

namespace {
void executa(const char* sql) { gBancoDados().execute(QString::fromUtf8(sql)); }
// The column name is put into the SQL text because a bound value cannot stand for an identifier.
// The item code is bound, padded to the 20 characters the register stores, so "IT1" finds its row.
// An empty result is how itemDeleteGuard sees that the row is gone.
QString coluna(const QString& item, const QString& col) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?").arg(col),
                {item.leftJustified(20)})
        .toString();
}
}  // namespace

// Qt Test runs init and cleanup around each test function and each data row, so a case starts from
// the rows seeded in init and can change or delete them freely.
class tst_items : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced in init, so the messages of one case do not reach the next. The test keeps the
    // pointer to read what the forms reported and does not delete it itself.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    // The database comes first because the inserts below go through gBancoDados. The company "01"
    // set here is also the one coluna filters by.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = QStringLiteral("01");
        // The rate rows of fieldChecks depend on this comma, both in what is typed and in what is
        // shown: "7,5" becomes "7,50".
        gSessao().gSeparadorDecimal = QStringLiteral(",");
        executa("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES ('UN    ', 'UNIDADE')");
        executa("INSERT INTO QZSGeneroItem (CODIGO, DESCRICAO) VALUES ('09', 'CAFE')");
        executa("INSERT INTO QZSCODSERVGRP (CODSERVGRP, DESCRICAO) VALUES ('01', 'INFORMATICA')");
        // The service table keeps the code with its point, "01.05", while an item row keeps
        // "0105". Comparisons between the two tables have to bridge that difference.
        executa("INSERT INTO QZSCODSERVFED (CodServGrp, CodServFed, DESCRICAO) VALUES ('01', '01.05', 'LICENCIAMENTO')");
    }
    void cleanup() { DialogService::install(nullptr); }

    // An empty message means the field is accepted; fieldChecks derives the expected return value
    // from it. The last column is the text left in the field after the check, for refused input
    // too.
    void fieldChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("description blank") << "txtDescItem" << " " << "Descrição da Mercadoria/Serviço não pode ser brancos" << " ";
        QTest::newRow("unit blank") << "txtUnidMedida" << "" << "A Unidade de Medida deverá ser informada" << "";
        QTest::newRow("unit") << "txtUnidMedida" << "UN" << "" << "UN    ";
        // The unit is padded to six characters even when it is refused, so the field does not keep
        // the text as typed.
        QTest::newRow("unit unknown") << "txtUnidMedida" << "XX" << "Unidade de Medida não cadastrada, verifique e corrija" << "XX    ";
        QTest::newRow("type from the list") << "txtTipoItem" << "09 - Serviços" << "" << "09 - Serviços";
        // A single digit is accepted but stays as typed, unlike the full two-digit code in the
        // next row.
        QTest::newRow("type typed 5") << "txtTipoItem" << "5" << "" << "5";
        // A code alone is its item, shown whole.
        QTest::newRow("type 99") << "txtTipoItem" << "99" << "" << "99 - Outras";
        // 11 and 98 both lie between the accepted 09 and 99, so a plain upper limit would not be
        // enough to refuse them.
        QTest::newRow("type 11") << "txtTipoItem" << "11" << "Tipo de Item inválido, verifique e corrija" << "11";
        QTest::newRow("type 98") << "txtTipoItem" << "98" << "Tipo de Item inválido, verifique e corrija" << "98";
        QTest::newRow("type -1") << "txtTipoItem" << "-1" << "Tipo de Item inválido, verifique e corrija" << "-1";
        QTest::newRow("type AB") << "txtTipoItem" << "AB" << "Tipo de Item inválido, verifique e corrija" << "AB";
        QTest::newRow("type blank") << "txtTipoItem" << "" << "Tipo de Item deverá ser informado" << "";
        QTest::newRow("genre blank") << "txtTipoGenero" << "" << "" << "";
        QTest::newRow("genre") << "txtTipoGenero" << "09" << "" << "09";
        // The genre is filled with a space on the right, not a zero on the left: "5" becomes "5 "
        // and is not taken as "05".
        QTest::newRow("genre unknown") << "txtTipoGenero" << "5" << "Código de Gênero de Item não cadastrado, verifique e corrija" << "5 ";
        // A blank service is accepted and becomes five spaces, the width of "01.05".
        QTest::newRow("service blank") << "txtCodigoLST" << "" << "" << "     ";
        QTest::newRow("service") << "txtCodigoLST" << "01.05" << "" << "01.05";
        QTest::newRow("service unknown") << "txtCodigoLST" << "01.06" << "Código de Serviço não cadastrado, verifique e corrija" << "01.06";
        // The limit of 100 is inclusive, and 100,01 below is the first step past it. Accepted
        // rates get two decimals; refused ones keep the typed text, so "-1" does not become
        // "-1,00".
        QTest::newRow("rate 100") << "txtPercICMS" << "100" << "" << "100,00";
        QTest::newRow("rate 7,5") << "txtPercICMS" << "7,5" << "" << "7,50";
        QTest::newRow("rate 100,01") << "txtPercICMS" << "100,01" << "Percentual inválido, verifique e corrija" << "100,01";
        QTest::newRow("rate -1") << "txtPercICMS" << "-1" << "Percentual inválido, verifique e corrija" << "-1";
        QTest::newRow("rate abc") << "txtPercICMS" << "abc" << "Percentual inválido, verifique e corrija" << "abc";
        // Today is the last accepted date and tomorrow the first refused one. Both are computed
        // when the rows are built because the limit moves with the day.
        QTest::newRow("date today") << "txtDataAtual" << QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) << ""
                                    << QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        QTest::newRow("date tomorrow") << "txtDataAtual" << QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy"))
                                       << "Data não pode ser a futuro. Verifique e corrija."
                                       << QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy"));
    }
    void fieldChecks() {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        frmTabQZSItm w;
        w.setValor(field, input);
        // Asks for the check directly, so no key has to be entered first and no other field is
        // involved.
        QCOMPARE(w.validaCampo(field), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
        QCOMPARE(w.valor(field), shown);
    }

    // The blank code does not come back as it went in: five spaces are stored as four, and four
    // spaces are shown as an empty string.
    void serviceCodeShapes() {
        QCOMPARE(frmTabQZSItm::lstGravado(QStringLiteral("01.05")), QStringLiteral("0105"));
        QCOMPARE(frmTabQZSItm::lstGravado(QStringLiteral("     ")), QStringLiteral("    "));
        QCOMPARE(frmTabQZSItm::lstMostrado(QStringLiteral("0105")), QStringLiteral("01.05"));
        QCOMPARE(frmTabQZSItm::lstMostrado(QStringLiteral("    ")), QString());
    }

    void includeStoresTheItem() {
        frmTabQZSItm w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("IT1"));
        QVERIFY(w.validaChave());
        // A new code proposes today's date.
        QCOMPARE(w.valor(QStringLiteral("txtDataAtual")), QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
        // The date is not in the list, so the one proposed by the key check stays in the form for
        // the insert.
        const QList<std::pair<const char*, const char*>> valores{
            {"txtDescItem", "LICENCA D'USO"}, {"txtUnidMedida", "UN"}, {"txtTipoItem", "09 - Serviços"},
            {"txtTipoGenero", ""}, {"txtCodigoLST", "01.05"}, {"txtPercICMS", "5"}};
        // The values are set without running the field checks, so incluir receives "UN" and "5" as
        // typed and the stored shapes below come from the insert itself.
        for (const auto& [c, v] : valores) w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        // The apostrophe is stored as a space, and the 13 characters are padded with 67 spaces to
        // the column's 80.
        QCOMPARE(coluna("IT1", "DESCRICAO"), QStringLiteral("LICENCA D USO").leftJustified(80));
        // The two leading digits of "09 - Serviços" are stored, without the description.
        QCOMPARE(coluna("IT1", "TIPOATVITEM"), QStringLiteral("09"));
        QCOMPARE(coluna("IT1", "CODLST"), QStringLiteral("0105"));
        // A genre left empty is stored as two spaces.
        QCOMPARE(coluna("IT1", "CODGENERO"), QStringLiteral("  "));
        QCOMPARE(coluna("IT1", "UNIDMEDIDAINV"), QStringLiteral("UN    "));
        // Shown again with the point, and the descriptions of its codes.
        frmTabQZSItm outra;
        // A second form has to read the row back, so the checks below cannot pass on values left
        // over in the first one.
        outra.setValor(QStringLiteral("txtCódigo"), QStringLiteral("IT1"));
        QVERIFY(outra.validaChave());
        QCOMPARE(outra.valor(QStringLiteral("txtCodigoLST")), QStringLiteral("01.05"));
        QCOMPARE(outra.findChild<QLabel*>(QStringLiteral("lblDescCodLST"))->text(), QStringLiteral("LICENCIAMENTO"));
        QCOMPARE(outra.valor(QStringLiteral("txtPercICMS")), QStringLiteral("5,00"));
    }

    void itemWhoseUnitWasRemovedSaysSoWhenShown() {
        // KG is not among the units seeded in init, which stands for a unit deleted after the item
        // was registered.
        executa("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO, UNIDMEDIDAINV, CODLST) "
                "VALUES ('01', 'IT2                 ', 'X', 'KG    ', '    ')");
        frmTabQZSItm w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("IT2"));
        QVERIFY(w.validaChave());
        // The whole list is compared: the missing unit gives exactly one message and the blank
        // service adds none. The key check still returns true, so the item can be opened and
        // corrected.
        QCOMPARE(m_dlg->messages(), QStringList{QStringLiteral("Unidade de Medida não cadastrada, verifique e corrija")});
    }

    void itemDeleteGuard_data() {
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("used by the company") << "01" << true;
        QTest::newRow("used only by another company") << "02" << false;
    }
    void itemDeleteGuard() {
        QFETCH(QString, empresa);
        QFETCH(bool, recusa);
        executa("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', 'IT3                 ', 'X')");
        // Gives the item a registered unit. With an unknown one the key check would leave its own
        // message, and the case that expects none would fail.
        executa("UPDATE QZSCadastroItem SET UNIDMEDIDAINV = 'UN    '");
        // The invoice line names the item in its padded form, and only the company changes between
        // the two cases.
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisNFSrIt (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CODPARTICIPANTE, "
                                             "NUMERO, SERIE, LINHA, SERVICO) VALUES (?, '0001', 'E', 'P', '1', '1', '1', ?)"),
                              {empresa, QStringLiteral("IT3").leftJustified(20)});
        frmTabQZSItm w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("IT3"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(coluna("IT3", "DESCRICAO").isEmpty(), !recusa);
        QCOMPARE(m_dlg->lastMessage(),
                 recusa ? QStringLiteral("Mercadoria/Serviço não pode ser excluido, há registros associados a ele.") : QString());
    }

    // The item using the service belongs to company 02 while the session is in 01, so the service
    // guard has to look across companies, unlike the item guard above.
    void serviceGuards() {
        executa("INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, CODLST) VALUES ('02', 'X', '0105')");
        const QString recusa = QStringLiteral("Código de serviço não pode ser excluído, há registros associados a ele.");
        // A group with services.
        frmTabQZSServGrp g;
        g.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01"));
        QVERIFY(g.validaChave());
        g.excluir();
        QCOMPARE(m_dlg->lastMessage(), recusa);
        // A service an item of any company names, written with another separator too.
        frmTabQZSServFed s;
        s.setValor(QStringLiteral("txtCodServGrp"), QStringLiteral("01"));
        QVERIFY(s.validaCampo(QStringLiteral("txtCodServGrp")));
        // The hyphen differs from the registered "01.05", yet the delete must still be refused
        // because the item's "0105" has the same digits.
        s.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01-05"));
        QVERIFY(s.validaChave());
        // The group's refusal left the same text, so without clearing it the next comparison could
        // pass on the old message.
        m_dlg->clear();
        s.excluir();
        QCOMPARE(m_dlg->lastMessage(), recusa);
        s.setValor(QStringLiteral("txtCódigo"), QStringLiteral("01.05"));
        QVERIFY(s.validaChave());
        QVERIFY(s.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        QCOMPARE(s.valor(QStringLiteral("txtDescServGrp")), QStringLiteral("INFORMATICA"));
        executa("DELETE FROM QZSCadastroItem");
        m_dlg->clear();
        s.excluir();
        QVERIFY(m_dlg->messages().isEmpty());
        // The form still holds group 01 from its key check. The delete now goes through because
        // its one service is gone, which also confirms the service delete above.
        g.excluir();
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSCODSERVGRP")));
    }

    void serviceUnderAMissingGroupIsRefused() {
        frmTabQZSServFed s;
        s.setValor(QStringLiteral("txtCodServGrp"), QStringLiteral("7"));
        QVERIFY(!s.validaCampo(QStringLiteral("txtCodServGrp")));
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Código de serviço inválido, deverá ser informado."));
        s.setValor(QStringLiteral("txtCódigo"), QStringLiteral("07.01"));
        s.setValor(QStringLiteral("txtDescrição"), QStringLiteral("X"));
        m_dlg->clear();
        // The insert is called although the group field was refused, so it has to repeat that
        // check itself. The messages were cleared just before because both refusals use the same
        // text.
        s.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Código de serviço inválido, deverá ser informado."));
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSCODSERVFED WHERE CodServGrp = '7 '")));
    }
};

VEXQZ_TEST_MAIN(tst_items)

}  // namespace in_tst_items
#include "tst_items.moc"
