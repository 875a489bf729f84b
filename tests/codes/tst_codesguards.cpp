// The delete guards of the code tables: which table refuses a delete and with what message,
// municipality names with apostrophes travelling as values; and the validators that shape
// stored codes. VEXQZ_BOTH_BACKENDS
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "codes/frmTabAux.h"
#include "codes/frmTabCodRegTrib.h"
#include "codes/frmTabMunicipio.h"
#include "codes/frmTabQZCep.h"
#include "codes/frmTabQualAssinante.h"
#include "codes/frmTabRegiaoUF.h"
#include "codes/frmtabPai.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_codesguards {
using namespace vexqz;

namespace {
// Fills with blanks up to n and cuts what is longer, giving the fixed width in which these tables
// hold their names and codes.
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

// Opens the window named in a data row behind the common RegisterWindow type, so guards() and
// validators() can drive the different registers alike. A name not listed gives the regime window:
// "regime" relies on that, and a misspelled name would end there too instead of failing.
std::unique_ptr<RegisterWindow> janela(const QString& nome) {
    if (nome == QLatin1String("pais")) return std::make_unique<frmtabPai>();
    if (nome == QLatin1String("regiao")) return std::make_unique<frmTabRegiaoUF>();
    if (nome == QLatin1String("uf")) return std::make_unique<frmTabAux>();
    if (nome == QLatin1String("municipio")) return std::make_unique<frmTabMunicipio>();
    if (nome == QLatin1String("cep")) return std::make_unique<frmTabQZCep>();
    if (nome == QLatin1String("qualificacao")) return std::make_unique<frmTabQualAssinante>();
    return std::make_unique<frmTabCodRegTrib>();
}
}  // namespace

class tst_codesguards : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;

    void exec(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, false); }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gMatricula = QStringLiteral("DEMO           ");
        // Empties the registers and also the tables that refer to them. The rows of guards_data()
        // insert references, and one left behind would make a later "unused" row fail.
        for (const char* t : {"GRLAPAIS", "GRLAREGI", "GRLAUFED", "GRLAMUNI", "CEP", "QZCadastroPJPF",
                              "QZSCadastroPJPF", "EMPRESA", "UNIDADE", "PARAMCONTABIL", "QUALASSINANTE", "TITULAR",
                              "CODREGTRIB"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromUtf8(t));
        // The country is known by its code, AR, and by an abbreviation padded to 20; participants
        // of the two registers refer to it in different ways.
        exec(QStringLiteral("INSERT INTO GRLAPAIS (PAIS, DESCRICAO_PAIS, ABREVIADA_PAIS, COD_PAIS_IBGE) "
                            "VALUES ('AR', 'ARGENTINA', ?, '00639')"),
             {pad(QStringLiteral("ARGENTINA"), 20)});
        // The region is stored padded to 15, and the three states below name it in the same width.
        // They are the references in the region row of guards_data().
        exec(QStringLiteral("INSERT INTO GRLAREGI (REGIAO_UF, DESCRICAO_REGIAO, ABREVIADA_REGIAO) VALUES (?, 'SUL', 'SUL')"),
             {pad(QStringLiteral("SUL"), 15)});
        // RS is the state of the postal code inserted below, which is enough to block its
        // deletion.
        exec(QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF, REGIAO_UF) VALUES ('RS', 'RIO GRANDE DO SUL', ?)"),
             {pad(QStringLiteral("SUL"), 15)});
        // SP is held by the municipality below.
        exec(QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF, REGIAO_UF) VALUES ('SP', 'SAO PAULO', ?)"),
             {pad(QStringLiteral("SUL"), 15)});
        // No row inserted here refers to SC, so it serves for the unused case and for references
        // tested one at a time.
        exec(QStringLiteral("INSERT INTO GRLAUFED (UNIDADE_FEDERACAO, DESCRICAO_UF, REGIAO_UF) VALUES ('SC', 'SANTA CATARINA', ?)"),
             {pad(QStringLiteral("SUL"), 15)});
        // The doubled apostrophe exists only inside the SQL literal; the stored description has
        // one. The IBGE code 3515202 is used again by the duplicate check in validators_data().
        exec(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) "
                            "VALUES ('SP', ?, 'Estrela d''Oeste', '3515202')"),
             {pad(QStringLiteral("ESTRELA D'OESTE"), 30)});
        exec(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('15650000', 'RUA A', 'CENTRO', 'X', 'RS')"));
        exec(QStringLiteral("INSERT INTO QUALASSINANTE (Codigo, Descricao) VALUES ('203', 'DIRETOR')"));
        // The code column is two wide, so "1" is stored with a blank after it.
        exec(QStringLiteral("INSERT INTO CODREGTRIB (Codigo, Descricao, CodRemessa) VALUES ('1 ', 'MICROEMPRESA', '1 ')"));
    }
    void cleanup() { DialogService::install(nullptr); }

    // window | key typed | municipality (municipality window) | referring row | message, empty = deleted
    void guards_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("referencia");
        // The message decides the expected outcome in guards(): empty means the row is deleted
        // without any dialog, otherwise the delete is refused with exactly this text.
        QTest::addColumn<QString>("mensagem");
        // A query counting the register's own row afterwards: 1 when the delete was refused, 0
        // when it went through.
        QTest::addColumn<QString>("resta");

        const QString pais = QStringLiteral("País não pode ser excluído, há registros associados a ele.");
        // The key typed is AR but the participant holds the abbreviation padded to 20, so the
        // guard has to go from the code to the abbreviation before it searches.
        QTest::newRow("country: IN86 participant by abbreviation")
            << "pais" << "AR" << ""
            << "INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, PAIS) VALUES ('02', 'P1', 'ARGENTINA           ')"
            << pais << "SELECT count(*) FROM GRLAPAIS WHERE PAIS = 'AR'";
        // This participant table holds the code itself. A guard looking only for the abbreviation
        // would let the country go.
        QTest::newRow("country: SPED participant by code")
            << "pais" << "AR" << ""
            << "INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, PAIS) VALUES ('03', 'P1', 'AR')" << pais
            << "SELECT count(*) FROM GRLAPAIS WHERE PAIS = 'AR'";
        QTest::newRow("country: unused") << "pais" << "AR" << "" << "" << ""
                                         << "SELECT count(*) FROM GRLAPAIS WHERE PAIS = 'AR'";

        // No reference is inserted: the states from init() already name the region.
        QTest::newRow("region: a federation unit names it")
            << "regiao" << "SUL" << "" << "" << "Região não pode ser excluída, há registros associados a ele."
            << "SELECT count(*) FROM GRLAREGI WHERE REGIAO_UF = 'SUL            '";

        const QString uf = QStringLiteral("Unidade da Federação não pode ser excluída, há registros associados a ela.");
        QTest::newRow("state: IN86 participant")
            << "uf" << "RS" << "" << "INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, UF) VALUES ('01', 'P9', 'RS')"
            << uf << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'RS'";
        // The postal code from init() is the reference, so none is added.
        QTest::newRow("state: postal code") << "uf" << "RS" << "" << "" << uf
                                            << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'RS'";
        // Nothing else refers to SC, so the refusal can only come from the CRCUF column.
        QTest::newRow("state: accountant's council")
            << "uf" << "SC" << "" << "INSERT INTO PARAMCONTABIL (CODIGOEMP, CRCUF) VALUES ('07', 'SC')" << uf
            << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'SC'";
        // Again SC, so only the unit's state can hold it.
        QTest::newRow("state: unit") << "uf" << "SC" << ""
                                     << "INSERT INTO UNIDADE (CODIGOEMP, CODIGO, Estado) VALUES ('01', '0009    ', 'SC')"
                                     << uf << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'SC'";
        // The municipality from init() is the only row that refers to SP.
        QTest::newRow("state: municipality") << "uf" << "SP" << "" << "" << uf
                                             << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'SP'";
        // SC itself names a region, but that points the other way and does not stop its deletion.
        QTest::newRow("state: unused") << "uf" << "SC" << "" << "" << ""
                                       << "SELECT count(*) FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'SC'";

        const QString mun = QStringLiteral("Município não pode ser excluído, há registros associados a ele.");
        // The participant stores the name padded to 30, the same width as the municipality table.
        QTest::newRow("municipality: SPED participant, apostrophe in the name")
            << "municipio" << "SP" << "ESTRELA D'OESTE"
            << "INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, UF, MUNICIPIO) VALUES ('05', 'P1', 'SP', "
               "'ESTRELA D''OESTE              ')"
            << mun << "SELECT count(*) FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP'";
        QTest::newRow("municipality: IN86 participant")
            << "municipio" << "SP" << "ESTRELA D'OESTE"
            << "INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, UF, MUNICIPIO) VALUES ('05', 'P1', 'SP', "
               "'ESTRELA D''OESTE              ')"
            << mun << "SELECT count(*) FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP'";
        // Here the city is longer than the municipality's 30 characters, and the company row below
        // has no padding at all. The guard must find the name whatever blanks follow it.
        QTest::newRow("municipality: postal code typed with the city padded to 55")
            << "municipio" << "SP" << "ESTRELA D'OESTE"
            << "INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('15650001', 'ESTRELA D''OESTE                                       ', 'SP')"
            << mun << "SELECT count(*) FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP'";
        QTest::newRow("municipality: company")
            << "municipio" << "SP" << "ESTRELA D'OESTE"
            << "INSERT INTO EMPRESA (Codigo, Nome, Estado, Cidade) VALUES ('05', 'X', 'SP', 'ESTRELA D''OESTE')" << mun
            << "SELECT count(*) FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP'";
        // Counting by state is enough because init() puts a single municipality in SP.
        QTest::newRow("municipality: unused, deleted by its apostrophe name")
            << "municipio" << "SP" << "ESTRELA D'OESTE" << "" << ""
            << "SELECT count(*) FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP'";

        const QString cep = QStringLiteral("Registro não pode ser excluido, há registros associados a ele");
        QTest::newRow("postal code: unit")
            << "cep" << "15650000" << ""
            << "INSERT INTO UNIDADE (CODIGOEMP, CODIGO, CEP) VALUES ('02', '0001    ', '15650000')" << cep
            << "SELECT count(*) FROM CEP WHERE CEP = '15650000'";
        // The participant belongs to company 09 and the unit above to 02: a postal code is shared,
        // so a reference from any company counts.
        QTest::newRow("postal code: SPED participant of another company")
            << "cep" << "15650000" << ""
            << "INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, CEP) VALUES ('09', 'P1', '15650000')" << cep
            << "SELECT count(*) FROM CEP WHERE CEP = '15650000'";
        QTest::newRow("postal code: unused") << "cep" << "15650000" << "" << "" << ""
                                             << "SELECT count(*) FROM CEP WHERE CEP = '15650000'";

        // The reference in PARAMCONTABIL blocks the delete; the same code in TITULAR, next row,
        // does not.
        QTest::newRow("qualification: accounting information")
            << "qualificacao" << "203" << ""
            << "INSERT INTO PARAMCONTABIL (CODIGOEMP, QUALASSINANTE) VALUES ('01', '203')"
            << "Código de Qualificação do Assinante (DNRC) não pode ser excluído, há registros associados a ele"
            << "SELECT count(*) FROM QUALASSINANTE WHERE Codigo = '203'";
        // Fixes the present rule: a holder's reference does not stop the delete, so the holder
        // keeps a code that is no longer registered.
        QTest::newRow("qualification: holders only")
            << "qualificacao" << "203" << ""
            << "INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, QUALASSINANTE) VALUES ('01', '01', '203')" << ""
            << "SELECT count(*) FROM QUALASSINANTE WHERE Codigo = '203'";
        // The regime window has no guard against units: the code goes away and the unit still
        // holds it. A guard added later would make this row fail.
        QTest::newRow("regime: units keep their code")
            << "regime" << "1" << ""
            << "INSERT INTO UNIDADE (CODIGOEMP, CODIGO, REGESPTRIB) VALUES ('01', '0001    ', '1 ')" << ""
            << "SELECT count(*) FROM CODREGTRIB WHERE Codigo = '1 '";
    }
    void guards() {
        QFETCH(QString, janela);
        QFETCH(QString, chave);
        QFETCH(QString, municipio);
        QFETCH(QString, referencia);
        QFETCH(QString, mensagem);
        QFETCH(QString, resta);
        // The reference goes in before the window is created and the key validated.
        if (!referencia.isEmpty()) exec(referencia);
        // The fetched string hides the function of the same name, so the call has to be qualified.
        auto w = in_tst_codesguards::janela(janela);
        w->setValor(QStringLiteral("txtCódigo"), chave);
        // A municipality is identified by state and name together, so the name is filled in here,
        // padded to its stored width of 30.
        if (janela == QLatin1String("municipio")) {
            // A name stored with its apostrophe (host data) is shown and deleted as it is.
            w->setValor(QStringLiteral("txtDescriçãoAbrev"), pad(municipio, 30));
            // This branch skips the validation that the other one runs, so the button is enabled
            // by hand.
            w->botao(QStringLiteral("cmdExcluir"))->setEnabled(true);
        } else {
            QVERIFY(w->validaChave());
            // The enabled button shows that the key was found; without a loaded row the delete
            // below would prove nothing.
            QVERIFY(w->botao(QStringLiteral("cmdExcluir"))->isEnabled());
        }
        // Drops messages from loading the row, so the comparison sees only those of the delete.
        m_dlg->clear();
        w->excluir();
        QCOMPARE(m_dlg->messages(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // Checks the table itself as well as the message: a guard that warned and still deleted
        // would be caught here.
        QCOMPARE(gBancoDados().scalar(resta).toInt(), mensagem.isEmpty() ? 0 : 1);
    }

    // window | field | typed | stored | message
    void validators_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        // The text left in the field after validation. Nothing is saved in this test.
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("mensagem");
        // The blanks are trimmed and the rest filled with zeros to five digits.
        QTest::newRow("central bank code zero-filled") << "pais" << "txtCodIBGE" << " 7 " << "00007" << "";
        // A blank code is refused here, not filled with zeros, unlike the state's code further
        // down.
        QTest::newRow("central bank code blank") << "pais" << "txtCodIBGE" << "" << ""
                                                 << "Código do Banco Central inválido, deverá ser informado.";
        // Refused letters stay as typed, without filling, so the user can correct them.
        QTest::newRow("central bank code letters") << "pais" << "txtCodIBGE" << "AB" << "AB"
                                                   << "Código do Banco Central deverá ser numérico.";
        // The code is filled first and then compared: 639 becomes 00639, which init() gave to AR
        // while this window stands on BR. The filled text stays in the field even though it is
        // refused.
        QTest::newRow("central bank code of another country")
            << "pais" << "txtCodIBGE" << "639" << "00639"
            << "Código do Banco Central já cadastrado para outro país, verifique e corrija.";
        // For a state a blank code is accepted and becomes 00, with no message.
        QTest::newRow("state IBGE code blank") << "uf" << "txtCodigoIBGE" << "" << "00" << "";
        QTest::newRow("state IBGE code") << "uf" << "txtCodigoIBGE" << "5" << "05" << "";
        QTest::newRow("state IBGE code letters") << "uf" << "txtCodigoIBGE" << "AB" << "AB"
                                                 << "Código do IBGE invalido, verifique e corrija";
        // The region is padded to 15 before the search, and the padded text remains after the
        // refusal.
        QTest::newRow("missing region") << "uf" << "txtRegiao" << "OESTE" << "OESTE          "
                                        << "Código da Região não cadastrado, verifique e corrija";
        // Filled to seven digits, the width of a municipality's code.
        QTest::newRow("municipality IBGE code") << "municipio" << "txtCodIBGE" << "12" << "0000012" << "";
        QTest::newRow("municipality IBGE code letters") << "municipio" << "txtCodIBGE" << "12a" << "12a"
                                                        << "Código do IBGE deverá ser numérico.";
        // The code belongs to the municipality from init(), while the window is on SANTOS.
        QTest::newRow("municipality IBGE code of another one")
            << "municipio" << "txtCodIBGE" << "3515202" << "3515202"
            << "Código do IBGE já cadastrado para outro Município.\n\rCaso o Município esteja em  território  "
               "nacional deverá possuir código único";
        // XX is not among the three registered states.
        QTest::newRow("postal code state unknown") << "cep" << "txtEstado" << "XX" << "XX"
                                                   << "Estado inválido. Verifique e corrija";
        // The state exists, so the check goes on to the city, which this test leaves unset.
        QTest::newRow("postal code city unknown") << "cep" << "txtEstado" << "SP" << "SP"
                                                  << "Cidade inválida. Verifique e corrija";
    }
    void validators() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QFETCH(QString, mensagem);
        auto w = in_tst_codesguards::janela(janela);
        // The country window gets BR so that AR counts as another country; the state and
        // municipality windows both take SP as their key. None of these keys is validated first,
        // so no row is loaded.
        w->setValor(QStringLiteral("txtCódigo"), janela == QLatin1String("pais") ? QStringLiteral("BR")
                                                 : janela == QLatin1String("cep")  ? QStringLiteral("01310100")
                                                                                   : QStringLiteral("SP"));
        // A name other than the stored one, so that a code already in use is seen as belonging to
        // someone else.
        if (janela == QLatin1String("municipio")) w->setValor(QStringLiteral("txtDescriçãoAbrev"), pad(QStringLiteral("SANTOS"), 30));
        w->setValor(campo, digitado);
        w->validaCampo(campo);
        QCOMPARE(m_dlg->messages(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(w->valor(campo), fica);
    }

    // Inserts a state with only its description and region typed, and checks the defaults: base 0
    // and IBGE code 00 instead of nulls.
    void stateInsertStoresBaseZero() {
        frmTabAux w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("PR"));
        // PR is not registered, and the key is still accepted: true does not mean that a row was
        // found.
        QVERIFY(w.validaChave());
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("PARANA"));
        w.setValor(QStringLiteral("txtRegiao"), QStringLiteral("SUL"));
        w.incluir();
        QCOMPARE(m_dlg->messages(), QStringList());
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT BASE_DIF_UF, COD_UF_IBGE, REGIAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = 'PR'"));
        QVERIFY(r);
        QCOMPARE(r->value(0).toString(), QStringLiteral("0"));
        QCOMPARE(r->value(1).toString(), QStringLiteral("00"));
        // SUL was typed in three letters and is stored padded to 15, the form in which the region
        // register holds it.
        QCOMPARE(r->value(2).toString(), pad(QStringLiteral("SUL"), 15));
        // The region's description appears in the window although the test never validates that
        // field itself.
        QCOMPARE(w.lblDescRegiao()->text(), QStringLiteral("SUL"));
    }

    void regimeRemittanceDefaultsToCode() {
        frmTabCodRegTrib w;
        // Three characters are typed on purpose: the key is cut to the column's two, so 5XY
        // becomes 5X.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("5XY"));
        QVERIFY(w.validaChave());
        QCOMPARE(w.chave(), QStringLiteral("5X"));
        w.setValor(QStringLiteral("txtNome"), QStringLiteral("ESTIMATIVA"));
        // Left blank, the remittance code takes the register's own code, 5X, and not an empty
        // text.
        w.setValor(QStringLiteral("txtCodRemessa"), QString());
        w.incluir();
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT CodRemessa FROM CODREGTRIB WHERE Codigo = '5X'")).toString(),
                 QStringLiteral("5X"));
        // Goes on in the same window, so the key validation must leave it ready for a second
        // insert.
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("7"));
        QVERIFY(w.validaChave());
        // Emptied explicitly, so the description of the first insert cannot serve for this one.
        w.setValor(QStringLiteral("txtNome"), QString());
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), QStringLiteral("Descrição inválida, não pode estar em branco"));
        // The refused insert must leave no row; the code would be stored as 7 and a blank.
        QVERIFY(!gBancoDados().exists(QStringLiteral("SELECT 1 FROM CODREGTRIB WHERE Codigo = '7 '")));
    }

    // The change of one municipality touches no other of its state.
    void municipalityChangeKeepsOthers() {
        // A second municipality in SP: an update that filtered by state alone would overwrite
        // both.
        exec(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) "
                            "VALUES ('SP', ?, 'Santos', '3548500')"),
             {pad(QStringLiteral("SANTOS"), 30)});
        frmTabMunicipio w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("SP"));
        // The state comes first, then the name, since the two together select the municipality.
        QVERIFY(w.validaUF());
        // Typed without padding; validating the field must still find the name stored with 30
        // characters.
        w.setValor(QStringLiteral("txtDescriçãoAbrev"), QStringLiteral("SANTOS"));
        QVERIFY(w.validaCampo(QStringLiteral("txtDescriçãoAbrev")));
        // The change button is enabled only because the row was found, so alterar() has something
        // to update.
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("Santos (litoral)"));
        w.alterar();
        QCOMPARE(m_dlg->messages(), QStringList());
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESC_MUNICIPIO FROM GRLAMUNI WHERE MUNICIPIO = ?"),
                                      {pad(QStringLiteral("SANTOS"), 30)}).toString().trimmed(),
                 QStringLiteral("Santos (litoral)"));
        // The neighbour keeps its description, with its own case and apostrophe.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESC_MUNICIPIO FROM GRLAMUNI WHERE MUNICIPIO = ?"),
                                      {pad(QStringLiteral("ESTRELA D'OESTE"), 30)}).toString(),
                 QStringLiteral("Estrela d'Oeste"));
    }

    // A municipality is found by its state and name, not by the window's key field: the
    // stale-row check reads that row again, so another station's change is not undone.
    void municipalityChangedElsewhereIsKept() {
        exec(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, DESC_MUNICIPIO, COD_MUNIC_IBGE) "
                            "VALUES ('SP', ?, 'Guaruja', '3518701')"),
             {pad(QStringLiteral("GUARUJA"), 30)});
        frmTabMunicipio w;
        w.setValor(QStringLiteral("txtCódigo"), QStringLiteral("SP"));
        QVERIFY(w.validaUF());
        w.setValor(QStringLiteral("txtDescriçãoAbrev"), QStringLiteral("GUARUJA"));
        QVERIFY(w.validaCampo(QStringLiteral("txtDescriçãoAbrev")));
        // Plays the other station through a second connection. It has to come after the row was
        // loaded above and before alterar(); earlier, the window would load the new text and there
        // would be no conflict.
        m_db.openSecond()->execute(QStringLiteral("UPDATE GRLAMUNI SET DESC_MUNICIPIO = 'Guarujá' WHERE MUNICIPIO = ?"),
                                   {pad(QStringLiteral("GUARUJA"), 30)});
        w.setValor(QStringLiteral("txtDescrição"), QStringLiteral("Guaruja (praia)"));
        // Has to notice that the stored row no longer matches what was loaded, and then write
        // nothing.
        w.alterar();
        QCOMPARE(m_dlg->lastMessage(), kMsgRegistroAlterado);
        // The window shows the other station's text again, and what was typed here is dropped.
        QCOMPARE(w.valor(QStringLiteral("txtDescrição")), QStringLiteral("Guarujá"));
        // The database, too, still holds the other station's change.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT DESC_MUNICIPIO FROM GRLAMUNI WHERE MUNICIPIO = ?"),
                                      {pad(QStringLiteral("GUARUJA"), 30)}).toString().trimmed(),
                 QStringLiteral("Guarujá"));
    }
};

VEXQZ_TEST_MAIN(tst_codesguards)

}  // namespace in_tst_codesguards
#include "tst_codesguards.moc"
