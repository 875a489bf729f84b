// VEXQZ_BOTH_BACKENDS
// The participant register: each field's check on Enter, the validation pass before a
// write, what an insert stores, the "&Nova Empresa" numbering, the delete guard over the
// company's documents, and the CEP that the postal-code register hands back.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/codetables/frmTabQZSCcp.h"
#include "sped/registers/participants/frmTabQZSEmp.h"
#include "sped/registers/participants/frmTabQZSItm.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_participants {
using namespace vexqz;

namespace {
// The button is used without a null check, so the name must be that of a button the window has.
bool on(RegisterWindow& w, const char* b) { return w.botao(QString::fromUtf8(b))->isEnabled(); }

// Reads one stored column of a participant of company 01. The column name goes into the SQL text
// because a placeholder can bind values but not names; the code is bound, padded to the 14
// characters it is stored with. The delete test takes an empty result to mean that the row is
// gone.
QString coluna(const QString& participante, const QString& col) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT %1 FROM QZSCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?").arg(col),
                {participante.leftJustified(14)})
        .toString();
}

// A key typed in the code, which leaves the code as it was.
void digita(RegisterWindow& w) {
    // End drops any selection and puts the cursor last, so the Space is added instead of replacing
    // text and the Backspace removes just that Space. The window still sees keys typed, which is
    // what turns "&Nova Empresa" off.
    for (const Qt::Key k : {Qt::Key_End, Qt::Key_Space, Qt::Key_Backspace}) QTest::keyClick(w.campoChave(), k);
}

// A new participant with a valid address of São Paulo, ready to be included.
void novo(frmTabQZSEmp& w, const QString& codigo) {
    // The code is validated before the other fields are filled, since validating a known code
    // loads its stored row over them. A QVERIFY that fails in here leaves this helper, not the
    // test that called it.
    w.setValor(QStringLiteral("txtCódigo"), codigo);
    QVERIFY(w.validaChave());
    // No CNPJ or CPF is set, so each test adds the document it needs. The apostrophe in the name
    // is deliberate test data: includeStoresAPersonWithCpfAndBlanks checks what is stored in its
    // place.
    const QList<std::pair<const char*, const char*>> valores{
        {"txtRazaoSocial", "NOVA EMPRESA D'OESTE LTDA"}, {"txtCEP", "01310100"}, {"txtEndereço", "AV PAULISTA"},
        {"txtNumero", "10"}, {"txtBairro", "BELA VISTA"}, {"txtCidade", "SAO PAULO"}, {"txtEstado", "SP"},
        {"txtPais", "BR"}, {"txtInscriçãoEstadual", "ISENTO"}, {"txtDataAtual", "01012026"}};
    for (const auto& [c, v] : valores) w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
}
}  // namespace

// The tests drive the register windows through setValor, validaCampo and the write methods, then
// check the messages caught by the scripted dialogs and the rows in the database. The database is
// opened once and shared, while init and cleanup run around each test and each data row, so
// whatever a test stores must be removed again before the next one.
class tst_participants : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced in init for each test and data row, so lastMessage() and messages() never show what
    // an earlier row caused.
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        // Company 01 is the one coluna reads from; newCompanyNumbering switches to another, and
        // this line brings 01 back for the next test.
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gMatricula = QStringLiteral("DEMO           ");
    }
    // Qt Test calls this after a failed test as well. It deletes by the prefix TESTE, so new
    // participants need codes that start with it; changes to other rows or other companies must be
    // undone by the test itself.
    void cleanup() {
        DialogService::install(nullptr);
        // The hook is static and outlives the window. The one installed by the CEP test captures a
        // local variable by reference, so it must not stay in place after that test.
        frmTabQZSEmp::instalaCadastroCep({});
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSCadastroPJPF WHERE CODPARTICIPANTE LIKE 'TESTE%'"));
    }

    void fieldChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("juridica");
        QTest::addColumn<QString>("message");
        const QString semCadastro = QStringLiteral("Codigo de Retenção não cadastrado. Verifique e corrija.");
        QTest::newRow("name blank") << "txtRazaoSocial" << "   " << false << "Razão Social não pode ser brancos";
        QTest::newRow("name") << "txtRazaoSocial" << "X" << false << "";
        QTest::newRow("CEP of the table") << "txtCEP" << "01310100" << false << "";
        QTest::newRow("CEP missing") << "txtCEP" << "99999999" << false << "CEP inválido, verifique";
        QTest::newRow("state") << "txtEstado" << "SP" << false << "";
        QTest::newRow("state unknown") << "txtEstado" << "XX" << false << "Estado inválido";
        QTest::newRow("country") << "txtPais" << "BR" << false << "";
        QTest::newRow("country unknown") << "txtPais" << "ZZ" << false << "País inválido";
        QTest::newRow("CNPJ") << "txtCGC" << "21098765000186" << true << "";
        QTest::newRow("CNPJ check digit") << "txtCGC" << "21098765000187" << true << "CNPJ inválido";
        // Letters count as their character code less 48, so A is 17 and B is 18. The weighted sums
        // are 391 and 411, with remainders 6 and 4 by 11, which give the check digits 5 and 7.
        QTest::newRow("CNPJ alphanumeric") << "txtCGC" << "21098765AB0157" << true << "";
        QTest::newRow("CNPJ alphanumeric check digit") << "txtCGC" << "21098765AB0158" << true << "CNPJ inválido";
        QTest::newRow("CNPJ one digit repeated") << "txtCGC" << "11111111111111" << true << "CNPJ inválido";
        QTest::newRow("CPF") << "txtCPF" << "39053344705" << false << "";
        QTest::newRow("CPF check digit") << "txtCPF" << "39053344706" << false << "CPF inválido";
        // The check digits of this CPF are right (sums 210 and 255, digits 0 and 9), so the
        // refusal comes from the test data, where another participant already has it.
        QTest::newRow("CPF of another person") << "txtCPF" << "12345678909" << false
                                               << "CPF cadastrado para outra pessoa, verifique e corrija.";
        QTest::newRow("IE") << "txtInscriçãoEstadual" << "110042490114" << false << "";
        QTest::newRow("IE exempt") << "txtInscriçãoEstadual" << "ISENTO" << false << "";
        // The message names SP because fieldChecks sets that state first: the registration is
        // checked by the rules of the state in the window.
        QTest::newRow("IE check digit") << "txtInscriçãoEstadual" << "110042490115" << false
                                        << "Inscrição Estadual inválida para SP.";
        QTest::newRow("date blank") << "txtDataAtual" << "" << false << "Informe a data de inclusão/alteração do registro.";
        // Eight digits in day, month, year order; the form is right, but February has no day 31.
        QTest::newRow("date invalid") << "txtDataAtual" << "31022025" << false << "Data inválida. Verifique e corrija.";
        // A year of two digits is read in the span 1990 to 2089: 90 gives 1990, which is past,
        // while 89 in the next row gives 2089 and is refused as future.
        QTest::newRow("date 1990") << "txtDataAtual" << "010190" << false << "";
        QTest::newRow("date 2089") << "txtDataAtual" << "010189" << false << "Data não pode ser a futuro. Verifique e corrija.";
        QTest::newRow("indicator blank") << "txtIndNatRetencao" << "" << false << "Código indicador deverá ser informado";
        // The entries are whole list texts: the one at index 2 has the code 03, the one at index 5
        // has 99.
        QTest::newRow("indicator 03") << "txtIndNatRetencao" << frmTabQZSEmp::kIndicadores.at(2) << false << "";
        QTest::newRow("indicator 99") << "txtIndNatRetencao" << frmTabQZSEmp::kIndicadores.at(5) << false << "";
        QTest::newRow("indicator 07") << "txtIndNatRetencao" << "07" << false
                                      << "Código indicador inválido, verifique e corrija";
        // A retention code may be left blank; once given, it has to be in the table.
        QTest::newRow("retention blank") << "txtCRCOFINS" << "" << false << "";
        QTest::newRow("retention unknown") << "txtCRCOFINS" << "9876" << false << semCadastro;
    }
    void fieldChecks() {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(bool, juridica);
        QFETCH(QString, message);
        frmTabQZSEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE1"));
        QVERIFY(w.validaChave());
        // City and state are set for the checks that depend on them: the state is checked together
        // with the city, and the state registration by the rules of its state.
        w.setValor(QStringLiteral("txtCidade"), QStringLiteral("SAO PAULO"));
        w.setValor(QStringLiteral("txtEstado"), QStringLiteral("SP"));
        // The type comes before the value so that the CNPJ rows are checked on a company and the
        // CPF rows on a person. The field under test is set last, which lets the state rows
        // replace the "SP" given above.
        w.defineTipo(juridica);
        w.setValor(field, input);
        // The expected message also gives the expected result: an empty one means that the check
        // passes and shows no dialog.
        QCOMPARE(w.validaCampo(field), message.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), message);
    }

    void municipalityMustBelongToTheState() {
        frmTabQZSEmp w;
        w.setValor(QStringLiteral("txtCidade"), QStringLiteral("NITEROI"));
        w.setValor(QStringLiteral("txtEstado"), QStringLiteral("SP"));
        // City and state each exist, but Niterói is not in São Paulo. The check of the state finds
        // the mismatch, yet its message names the city.
        QVERIFY(!w.validaCampo(QStringLiteral("txtEstado")));
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Cidade inválida, verifique e corrija."));
    }

    void newParticipantTakesTheAddressOfItsCep() {
        frmTabQZSEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE1"));
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtCEP"), QStringLiteral("13025000"));
        // For a code not yet registered, checking the CEP also fills city and district from the
        // postal-code table, with no other call needed.
        QVERIFY(w.validaCampo(QStringLiteral("txtCEP")));
        QCOMPARE(w.valor(QStringLiteral("txtCidade")), QStringLiteral("CAMPINAS"));
        QCOMPARE(w.valor(QStringLiteral("txtBairro")), QStringLiteral("CAMBUI"));
    }

    void missingCepOpensTheRegisterAndTakesItsCepBack() {
        QString pedido;
        // Takes the place of the postal-code register: it notes the CEP asked for, disables the
        // calling window and opens nothing. The test can then play the register's answer itself.
        frmTabQZSEmp::instalaCadastroCep([&](frmTabQZSEmp* chamador, const QString& cep) {
            pedido = cep;
            chamador->setEnabled(false);
            return nullptr;
        });
        frmTabQZSEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE1"));
        QVERIFY(w.validaChave());
        // Seven digits, to show that the CEP is filled with a zero on the left to eight before it
        // is handed to the register.
        w.setValor(QStringLiteral("txtCEP"), QStringLiteral("4567890"));
        // A real Return key is sent, so the path of Enter runs, from the check through the message
        // to the opening of the register.
        QTest::keyClick(w.controle(QStringLiteral("txtCEP")), Qt::Key_Return);
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("CEP inválido, verifique"));
        QCOMPARE(pedido, QStringLiteral("04567890"));
        QVERIFY(!w.isEnabled());
        // Handing the CEP back has to enable the caller again as well as fill the field; otherwise
        // the window would stay locked.
        w.recebeCEP(QStringLiteral("01310100"));
        QVERIFY(w.isEnabled());
        QCOMPARE(w.valor(QStringLiteral("txtCEP")), QStringLiteral("01310100"));
    }

    void includeStoresAPersonWithCpfAndBlanks() {
        frmTabQZSEmp w;
        novo(w, QStringLiteral("TESTE1"));
        w.defineTipo(false);
        w.setValor(QStringLiteral("txtCPF"), QStringLiteral("39053344705"));
        w.incluir();
        // The messages are joined into the failure text, so an unexpected dialog shows its wording
        // in the test log.
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        // CNPJ and CPF share one column of 14 characters, so a CPF of 11 digits is followed by
        // three blanks.
        QCOMPARE(coluna("TESTE1", "CNPJCPF"), QStringLiteral("39053344705   "));
        // The apostrophe of D'OESTE is stored as a blank, and the name is padded to 100
        // characters.
        QCOMPARE(coluna("TESTE1", "RAZAOSOCIAL"), QStringLiteral("NOVA EMPRESA D OESTE LTDA").leftJustified(100));
        // An indicator that was never chosen is stored as "00", not as blanks.
        QCOMPARE(coluna("TESTE1", "IndNatRetencao"), QStringLiteral("00"));
        // The window takes day, month, year (01012026); the column holds year, month, day.
        QCOMPARE(coluna("TESTE1", "DATAATUALIZACAO"), QStringLiteral("20260101"));
        QCOMPARE(coluna("TESTE1", "CodigoRetPIS"), QStringLiteral("    "));
        // Shown again as a person.
        frmTabQZSEmp outra;
        // A second window reads the row afresh, so type and document come from the database and
        // not from what the first window still holds. The CNPJ that was not given shows as 14
        // zeros.
        outra.setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE1"));
        QVERIFY(outra.validaChave());
        QVERIFY(!outra.juridica());
        QCOMPARE(outra.valor(QStringLiteral("txtCPF")), QStringLiteral("39053344705"));
        QCOMPARE(outra.valor(QStringLiteral("txtCGC")), QStringLiteral("00000000000000"));
    }

    void validationPass_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("message");
        const QString nenhum = QStringLiteral("CNPJ ou CPF deverá ser informado para a Empresa Nacional.");
        QTest::newRow("neither") << "00000000000000" << "00000000000" << "BR" << nenhum;
        QTest::newRow("both") << "21098765000186" << "39053344705" << "BR" << nenhum;
        QTest::newRow("CNPJ") << "21098765000186" << "00000000000" << "BR" << "";
        // ZZ is not in the country table, so the country is refused first, although neither
        // document is given.
        QTest::newRow("abroad without indicator") << "00000000000000" << "00000000000" << "ZZ" << "País inválido";
    }
    void validationPass() {
        QFETCH(QString, cnpj);
        QFETCH(QString, cpf);
        QFETCH(QString, pais);
        QFETCH(QString, message);
        frmTabQZSEmp w;
        novo(w, QStringLiteral("TESTE2"));
        w.setValor(QStringLiteral("txtCGC"), cnpj);
        w.setValor(QStringLiteral("txtCPF"), cpf);
        w.setValor(QStringLiteral("txtPais"), pais);
        QCOMPARE(w.validacaoPreGravacao(), message.isEmpty());
        // value(0) gives an empty string when there are no messages, so accepted rows need no
        // separate case. For refused rows it is the first message that counts.
        QCOMPARE(m_dlg->messages().value(0), message);
    }

    void abroadTheWithholdingDataStandsForTheDocument() {
        // The country is added if the table lacks it, so the test works with either state of the
        // database.
        gBancoDados().execute(
            QStringLiteral("INSERT INTO GRLAPAIS (PAIS) SELECT 'AR' WHERE NOT EXISTS (SELECT 1 FROM GRLAPAIS WHERE PAIS = 'AR')"));
        frmTabQZSEmp w;
        novo(w, QStringLiteral("TESTE4"));
        w.setValor(QStringLiteral("txtPais"), QStringLiteral("AR"));
        // Neither this CEP nor the city would pass for Brazil. With a country other than BR they
        // raise no message, and the missing indicator is the one complaint left.
        w.setValor(QStringLiteral("txtCEP"), QStringLiteral("1234"));
        w.setValor(QStringLiteral("txtCidade"), QStringLiteral("BUENOS AIRES"));
        QVERIFY(!w.validacaoPreGravacao());
        // The whole list is compared, which shows that the missing CNPJ and CPF are not reported
        // as well.
        QCOMPARE(m_dlg->messages(), QStringList{QStringLiteral("Código indicador deverá ser informado")});
        w.setValor(QStringLiteral("txtIndNatRetencao"), frmTabQZSEmp::kIndicadores.at(5));
        // The refusal above left its message in the list, and the check after the insert expects
        // the list to be empty.
        m_dlg->clear();
        w.incluir();
        QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
        QCOMPARE(coluna("TESTE4", "IndNatRetencao"), QStringLiteral("99"));
        // Without any document the column gets the zeros of an empty CPF, eleven of them, and
        // three blanks.
        QCOMPARE(coluna("TESTE4", "CNPJCPF"), QStringLiteral("00000000000   "));
    }

    // A change writes back the indicator the window shows for the stored one: an entry, none
    // ("00"), or blanks as stored; a code of no entry is shown as stored and refused by the check.
    void changeWritesTheIndicatorShown_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("an entry") << "03" << "";
        QTest::newRow("none") << "00" << "";
        QTest::newRow("blanks") << "  " << "";
        QTest::newRow("a code of no entry") << "07" << "Código indicador inválido, verifique e corrija";
    }
    void changeWritesTheIndicatorShown() {
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // C00001 belongs to the test data and is outside the prefix that cleanup deletes. The
        // guard puts its indicator back on every way out, including the early return of a failed
        // QCOMPARE.
        const auto restore = qScopeGuard([] {
            gBancoDados().execute(QStringLiteral("UPDATE QZSCadastroPJPF SET IndNatRetencao = '03' WHERE CODIGOEMP = '01' "
                                                 "AND CODPARTICIPANTE = 'C00001        '"));
        });
        // The code is written straight to the table, because the window would refuse "07" and
        // could not bring the row to that state.
        gBancoDados().execute(QStringLiteral("UPDATE QZSCadastroPJPF SET IndNatRetencao = ? WHERE CODIGOEMP = '01' "
                                             "AND CODPARTICIPANTE = 'C00001        '"),
                              {stored});
        frmTabQZSEmp w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("C00001"));
        QVERIFY(w.validaChave());
        w.alterar();
        QCOMPARE(m_dlg->messages().join(QLatin1Char('|')), message);
        // The stored code stays the same in every row: accepted ones write back what was shown,
        // and the refused one writes nothing.
        QCOMPARE(coluna(QStringLiteral("C00001"), QStringLiteral("IndNatRetencao")), stored);
        if (!message.isEmpty()) QCOMPARE(w.valor(QStringLiteral("txtIndNatRetencao")), stored);
    }

    void clearKeepsSuframaTypeAndIndicator() {
        frmTabQZSEmp w;
        novo(w, QStringLiteral("TESTE5"));
        w.setValor(QStringLiteral("txtSuframa"), QStringLiteral("200012345"));
        w.defineTipo(true);
        w.setValor(QStringLiteral("txtIndNatRetencao"), frmTabQZSEmp::kIndicadores.at(0));
        // The field is checked before the clearing, as Enter would do; indicadorLembrado must
        // still give its code, "01", afterwards.
        QVERIFY(w.validaCampo(QStringLiteral("txtIndNatRetencao")));
        w.limpar();
        QCOMPARE(w.valor(QStringLiteral("txtSuframa")), QStringLiteral("200012345"));
        QVERIFY(w.juridica());
        QCOMPARE(w.indicadorLembrado(), QStringLiteral("01"));
        // The other fields go back to their starting values, which are not all empty: text becomes
        // empty, CNPJ and CEP become zeros, and the country becomes BR.
        QCOMPARE(w.valor(QStringLiteral("txtRazaoSocial")), QString());
        QCOMPARE(w.valor(QStringLiteral("txtCGC")), QStringLiteral("00000000000000"));
        QCOMPARE(w.valor(QStringLiteral("txtCEP")), QStringLiteral("00000000"));
        QCOMPARE(w.valor(QStringLiteral("txtPais")), QStringLiteral("BR"));
    }

    void newCompanyNumbering() {
        // A company without any 14-digit code starts at 1.
        gSessao().gCodigoEmp = QStringLiteral("03");
        frmTabQZSEmp w;
        w.novaEmpresa();
        QCOMPARE(w.chave(), QStringLiteral("00000000000001"));
        // Imported codes (a letter, five digits and blanks) and codes with blanks inside do not count.
        for (const char* c : {"00000000000041", "C00001", "99999", "0000000000 999"})
            gBancoDados().execute(QStringLiteral("INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE) VALUES ('03', ?)"),
                                  {QString::fromUtf8(c).leftJustified(14)});
        // Of the four codes just "00000000000041" is 14 digits long, so the next number is 42. Had
        // "99999" counted, the proposal would have been 100000.
        w.novaEmpresa();
        QCOMPARE(w.chave(), QStringLiteral("00000000000042"));
        // These rows belong to company 03 and have no TESTE prefix, so cleanup would leave them
        // and the next run would not start at 1.
        gBancoDados().execute(QStringLiteral("DELETE FROM QZSCadastroPJPF WHERE CODIGOEMP = '03'"));
    }

    void deleteRefusedWhileADocumentNamesIt() {
        Database& db = gBancoDados();
        frmTabQZSEmp w;
        novo(w, QStringLiteral("TESTE3"));
        w.setValor(QStringLiteral("txtCPF"), QStringLiteral("39053344705"));
        w.incluir();
        // The document refers to the participant by its code padded to 14 characters, the form in
        // which the register stores it.
        db.execute(QStringLiteral("INSERT INTO QZSFisNFPrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                  "CODPARTICIPANTE, NUMERO, SERIE) VALUES ('01', '0001    ', 'E', '55', ?, '1', '1')"),
                   {QStringLiteral("TESTE3").leftJustified(14)});
        // After a write the window's actions are off until the code is validated again, so the row
        // is loaded anew before the delete.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE3"));
        QVERIFY(w.validaChave());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Empresa não pode ser excluida, há registros associados a ela."));
        QVERIFY(!coluna("TESTE3", "RAZAOSOCIAL").isEmpty());
        // Removing the document lifts the guard, so the same delete that was refused must now pass
        // without a message.
        db.execute(QStringLiteral("DELETE FROM QZSFisNFPrM WHERE CODPARTICIPANTE = ?"), {QStringLiteral("TESTE3").leftJustified(14)});
        m_dlg->clear();
        QVERIFY(w.validaChave());
        w.excluir();
        QVERIFY(m_dlg->messages().isEmpty());
        // The text is not trimmed: a row still there would give a name padded with blanks, which
        // is not empty.
        QVERIFY(coluna("TESTE3", "RAZAOSOCIAL").isEmpty());
    }

    // Any key typed in the code gives up the proposed numbering, Enter on the code proposed by
    // "&Nova Empresa" included; a move that types nothing keeps it.
    void keysInTheCodeTurnNewCompanyOff_data() {
        // The key is kept as an int, a type QTest can hold in a column without registration, and
        // is cast back when it is sent.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("ligado");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("a digit") << int(Qt::Key_5) << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false;
        QTest::newRow("arrow") << int(Qt::Key_Left) << true;
        QTest::newRow("Home") << int(Qt::Key_Home) << true;
    }
    void keysInTheCodeTurnNewCompanyOff() {
        QFETCH(int, tecla);
        QFETCH(bool, ligado);
        frmTabQZSEmp w;
        QPushButton* nova = w.findChild<QPushButton*>(QStringLiteral("cmdNovaEmp"));
        // The button starts enabled; without this check, a button that was off from the start
        // would pass the rows that expect it off.
        QVERIFY(nova && nova->isEnabled());
        w.novaEmpresa();
        QVERIFY(!w.valor(QStringLiteral("txtCódigo")).trimmed().isEmpty());
        // A code put in by the program does not count as typing, so proposing a number leaves the
        // button on.
        QVERIFY(nova->isEnabled());
        m_dlg->clear();
        QTest::keyClick(w.campoChave(), Qt::Key(tecla));
        QCOMPARE(nova->isEnabled(), ligado);
    }

    // After an insert, a change and a delete no field takes the focus: the fields keep the row
    // and the focus stays where the user left it, in the participant, item and complementary
    // code registers. "&Nova Empresa", off since a key was typed in the code, comes back with
    // an insert only: a change and a delete leave it off.
    void noFocusMovesAfterAWrite_data() {
        QTest::addColumn<int>("janela");
        QTest::newRow("participants") << 0;
        QTest::newRow("items") << 1;
        QTest::newRow("complementary codes") << 2;
    }
    void noFocusMovesAfterAWrite() {
        QFETCH(int, janela);
        // Held by the base class, so the three windows go through the same steps; what differs is
        // the field watched and the values set.
        std::unique_ptr<RegisterWindow> w;
        QString campo;
        QList<std::pair<const char*, const char*>> valores;
        if (janela == 0) {
            auto* p = new frmTabQZSEmp;
            w.reset(p);
            // Typing in the code turns "&Nova Empresa" off before the insert; otherwise its return
            // after the insert could not be seen.
            digita(*p);
            novo(*p, QStringLiteral("TESTE5"));
            // This name replaces the one from novo. It has no apostrophe, which storing would turn
            // into a blank, so the text can be compared before and after each write.
            valores = {{"txtCPF", "39053344705"}, {"txtRazaoSocial", "NOVA EMPRESA LTDA"}};
            campo = QStringLiteral("txtRazaoSocial");
        } else {
            if (janela == 1) w = std::make_unique<frmTabQZSItm>();
            else w = std::make_unique<frmTabQZSCcp>();
            w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("TESTE5"));
            QVERIFY(w->validaChave());
            if (janela == 1)
                valores = {{"txtDescItem", "LICENCA"}, {"txtUnidMedida", "UN"}, {"txtTipoItem", "09 - Serviços"},
                           {"txtPercICMS", "5"}};
            else
                valores = {{"txtDescrição", "TEXTO DE TESTE"}};
            campo = janela == 1 ? QStringLiteral("txtDescItem") : QStringLiteral("txtDescrição");
        }
        for (const auto& [c, v] : valores) w->setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        w->show();
        // Keyboard focus needs an active window, so on a platform that cannot activate one the
        // test is skipped rather than failed.
        if (!QTest::qWaitForWindowActive(w.get())) QSKIP("this platform does not activate windows");
        QWidget* f = w->controle(campo);
        const QString mostrado = w->valor(campo);
        // Null in a window that has no such button, hence the tests of the pointer below.
        QPushButton* nova = w->findChild<QPushButton*>(QStringLiteral("cmdNovaEmp"));
        // The passes insert, change and delete the same row, in that order, so each one needs the
        // result of the one before.
        for (int passo = 0; passo < 3; ++passo) {
            if (passo > 0) {
                // The insert has turned the button on again, so a key is typed to turn it off;
                // after the change this is repeated before the delete.
                if (nova) digita(*w);
                // Validating the code loads the row and enables the actions that the last write
                // turned off.
                QVERIFY(w->validaChave());
            }
            if (nova) QVERIFY(!nova->isEnabled());
            f->setFocus();
            m_dlg->clear();
            if (passo == 0) w->incluir();
            else if (passo == 1) w->alterar();
            else w->excluir();
            QVERIFY2(m_dlg->messages().isEmpty(), qPrintable(m_dlg->messages().join(QLatin1Char('|'))));
            QCOMPARE(w->focusWidget(), f);
            // Trimmed on both sides, because a stored text can come back padded to the width of
            // its column.
            QCOMPARE(w->valor(campo).trimmed(), mostrado.trimmed());
            // Once a write is done all three actions are off, so it cannot be repeated until the
            // code is validated again.
            QVERIFY(!on(*w, "cmdIncluir") && !on(*w, "cmdAlterar") && !on(*w, "cmdExcluir"));
            // True after the insert alone: the button must come on at pass 0 and stay off at
            // passes 1 and 2.
            if (nova) QCOMPARE(nova->isEnabled(), passo == 0);
        }
    }
};

VEXQZ_TEST_MAIN(tst_participants)

}  // namespace in_tst_participants
#include "tst_participants.moc"
