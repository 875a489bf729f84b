// VEXQZ_BOTH_BACKENDS
// The IN86 auxiliary registers: the participant's own checks (a municipality whose name is
// longer than its field, documents of a national and of a foreign participant), what an
// insert stores, the "&Nova Empresa" numbering, and the delete guards of the three registers.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/Session.h"
#include "in86/auxiliary/frmTabQZEmp.h"
#include "in86/auxiliary/frmTabQZItm.h"
#include "in86/auxiliary/frmTabQZTpd.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_registers {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {
// Reads one column of a participant of company 01 from the database, so a test sees what was
// stored and not what the window shows. The column name goes in through arg() because an SQL
// identifier cannot be bound; the code is bound as a parameter.
QString coluna(const QString& codigo, const QString& col) {
    // The key is stored at its full width of 14, so TESTE1 is looked up with eight blanks after
    // it.
    return gBancoDados()
        .scalar(u"SELECT %1 FROM QZCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?"_s.arg(col),
                {codigo.leftJustified(14)})
        .toString();
}

// A new national participant of São Paulo, ready to be included.
void novo(frmTabQZEmp& w, const QString& codigo) {
    // The code is set and validated before the other fields are filled, as a user would enter it.
    // CNPJ and CPF are left for the caller to set. A failing QVERIFY returns from this helper
    // alone, and the caller goes on with the test already marked as failed.
    w.setValor(u"txtCódigo"_s, codigo);
    QVERIFY(w.validaChave());
    // The apostrophe in the company name is there on purpose: documents() expects a blank in its
    // place after the insert. The date is typed as day, month, year and read back as 20250101.
    const QList<std::pair<const char*, const char*>> valores{
        {"txtRazaoSocial", "NOVA EMPRESA D'OESTE LTDA"}, {"txtCEP", "01310100"},   {"txtEndereço", "AV PAULISTA 10"},
        {"txtBairro", "BELA VISTA"},                     {"txtCidade", "SAO PAULO"}, {"txtEstado", "SP"},
        {"txtPais", "BRASIL"},                           {"txtInscriçãoEstadual", "ISENTO"},
        {"txtDataAtual", "01012025"},                    {"txtEmail", "x@y.com.br"}};
    // Field names such as txtEndereço hold accented letters, so the narrow literals have to be
    // decoded as UTF-8 for the lookup by name to match.
    for (const auto& [c, v] : valores) w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
}
}  // namespace

// One database serves the whole class, while the dialog service and the session are set again for
// each data row. What a test writes therefore stays for the next ones unless the test or cleanup()
// deletes it.
class tst_in86_registers : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Replaced in init(), so the messages read through it belong to the current data row. It is
    // meant for use between init() and cleanup().
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, true); }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
    }
    // Qt Test runs this after each data row, also when a check failed half way. The rows of
    // documents() include the same code TESTE1 again, so a participant left behind would no longer
    // be a new one for the next row.
    void cleanup() {
        DialogService::install(nullptr);
        gBancoDados().execute(u"DELETE FROM QZCadastroPJPF WHERE CODPARTICIPANTE LIKE 'TESTE%'"_s);
    }

    // The field holds 20 characters; a municipality of the state whose name starts with them
    // is the one meant. One of another state, or an unknown name, is refused.
    void municipality_data() {
        QTest::addColumn<QString>("cidade");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("short name") << "SANTOS" << "SP" << true;
        // The text is exactly 20 characters long, the width of the field, and is the start of the
        // longer name Aguas de Santa Barbara. It is accepted by its beginning, not by equality.
        QTest::newRow("name longer than the field") << "AGUAS DE SANTA BARBA" << "SP" << true;
        // Same name as the accepted first row with another state, so the refusal can come from the
        // state alone.
        QTest::newRow("another state") << "SANTOS" << "RJ" << false;
        QTest::newRow("unknown") << "NITEROI" << "SP" << false;
        // An empty text is the beginning of any name, so a bare prefix comparison would accept it;
        // this row holds the rule that a blank is refused.
        QTest::newRow("blank") << "" << "SP" << false;
    }
    void municipality() {
        QFETCH(QString, cidade);
        QFETCH(QString, estado);
        QFETCH(bool, aceita);
        frmTabQZEmp w;
        w.setValor(u"txtCidade"_s, cidade);
        w.setValor(u"txtEstado"_s, estado);
        // The check hangs on the state field and needs the pair, which is why both fields are
        // filled before it is called.
        QCOMPARE(w.validaCampo(u"txtEstado"_s), aceita);
        if (!aceita) QCOMPARE(m_dlg->lastMessage(), u"Cidade inválida, verifique e corrija."_s);
    }

    // A national participant needs exactly one document; a foreign one none, and its
    // documents are stored as zeros.
    void documents_data() {
        // An empty mensagem means the insert must succeed, and gravado is then the expected
        // CNPJCPF column. A document made of zeros counts as not given.
        QTest::addColumn<QString>("pais");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("CNPJ") << "BRASIL" << "21098765000186" << "00000000000" << "" << "21098765000186";
        // The column is 14 characters wide: a CNPJ fills it, and the 11 digits of a CPF are
        // followed by three blanks.
        QTest::newRow("CPF") << "BRASIL" << "00000000000000" << "39053344705" << "" << "39053344705   ";
        QTest::newRow("none") << "BRASIL" << "00000000000000" << "00000000000" << "CNPJ ou CPF deverá ser informado para a Empresa Nacional." << "";
        QTest::newRow("both") << "BRASIL" << "21098765000186" << "39053344705" << "CNPJ ou CPF deverá ser informado para a Empresa Nacional." << "";
        // The zeros stored for a foreign participant have the CPF form, eleven digits and three
        // blanks, not fourteen zeros.
        QTest::newRow("foreign") << "ESTADOS UNIDOS" << "00000000000000" << "00000000000" << "" << "00000000000   ";
    }
    void documents() {
        QFETCH(QString, pais);
        QFETCH(QString, cnpj);
        QFETCH(QString, cpf);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        frmTabQZEmp w;
        novo(w, u"TESTE1"_s);
        w.setValor(u"txtPais"_s, pais);
        w.setValor(u"txtCGC"_s, cnpj);
        w.setValor(u"txtCPF"_s, cpf);
        w.incluir();
        // A refusal has two sides: the message is shown, and no row is written, which reads back
        // as an empty string. The storage checks below apply to accepted rows.
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_dlg->lastMessage(), mensagem);
            QCOMPARE(coluna(u"TESTE1"_s, u"CNPJCPF"_s), QString());
            return;
        }
        QCOMPARE(m_dlg->messages(), QStringList());
        QCOMPARE(coluna(u"TESTE1"_s, u"CNPJCPF"_s), gravado);
        // The apostrophe becomes a single blank, so the name keeps its 25 characters before it is
        // padded to 70.
        QCOMPARE(coluna(u"TESTE1"_s, u"RAZAOSOCIAL"_s), u"NOVA EMPRESA D OESTE LTDA"_s.leftJustified(70));
        QCOMPARE(coluna(u"TESTE1"_s, u"PAIS"_s), pais.leftJustified(20));
        // The address typed has 10 characters; a size of 80 shows that the column is stored with
        // its padding.
        QCOMPARE(coluna(u"TESTE1"_s, u"EMAIL"_s).size(), 80);
        QCOMPARE(coluna(u"TESTE1"_s, u"DATAATUALIZACAO"_s), u"20250101"_s);
    }

    // maior is a code inserted as the highest one before the window proposes the next; empty means
    // the demo data is used as it stands. The expected 8 thus depends on the participants in the
    // demo data, and changes if a test leaves a higher code behind.
    void newCode_data() {
        QTest::addColumn<QString>("maior");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("after the demo's") << "" << "00000000000008";
        QTest::newRow("after 41") << "00000000000041" << "00000000000042";
        // Fourteen nines fill the field. One more would need a fifteenth digit, so the proposal
        // stays at the same code.
        QTest::newRow("at the top") << "99999999999999" << "99999999999999";
    }
    void newCode() {
        QFETCH(QString, maior);
        QFETCH(QString, proposto);
        if (!maior.isEmpty())
            gBancoDados().execute(u"INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE) VALUES ('01', ?)"_s, {maior});
        frmTabQZEmp w;
        w.novaEmpresa();
        // Deleted before the comparison, because a failing QCOMPARE returns at once and cleanup()
        // removes nothing but the TESTE codes. The row would then alter the numbering seen by
        // later tests.
        if (!maior.isEmpty())
            gBancoDados().execute(u"DELETE FROM QZCadastroPJPF WHERE CODIGOEMP = '01' AND CODPARTICIPANTE = ?"_s, {maior});
        QCOMPARE(w.chave(), proposto);
    }

    // Each register refuses to delete a code a document names (service notes of third
    // parties included) and deletes one nothing names.
    void deleteGuards_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("participant of a third party's service note")
            << "E"
            << "INSERT INTO QZFisNFSrTM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO) VALUES ('01', '0001    ', '00000000000005', '     ', '000000001')"
            << "00000000000005" << "Empresa não pode ser excluida, há registros associados a ela.";
        // The note's own participant is 1 and the carrier is 3. Deleting 3 is refused just when
        // the guard looks at CODTRANSPORTE as well as CODPARTICIPANTE.
        QTest::newRow("participant as carrier")
            << "E"
            << "INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, CODPARTICIPANTE, CODTRANSPORTE) VALUES ('01', '0001    ', 'S', '000077', '00000000000001', '00000000000003')"
            << "00000000000003" << "Empresa não pode ser excluida, há registros associados a ela.";
        QTest::newRow("item in an inventory")
            << "I"
            << "INSERT INTO QZEstInv (CODIGOEMP, CODIGOUNIDADE, DATAINV, SITUACAOEST, MERCADORIA) VALUES ('01', '0001    ', '20241231', '1', 'PROD0001            ')"
            << "PROD0001" << "Mercadoria/Serviço não pode ser excluido, há registros associados a ele.";
        QTest::newRow("item on a third party's service line")
            << "I"
            << "INSERT INTO QZFisNFSrTI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, LINHA, SERVICO) VALUES ('01', '0001    ', '00000000000005', '     ', '000000001', '001', 'SERV0001            ')"
            << "SERV0001" << "Mercadoria/Serviço não pode ser excluido, há registros associados a ele.";
        QTest::newRow("earning in a payroll")
            << "T"
            << "INSERT INTO QZFolPagam (CODIGOEMP, CODIGOUNIDADE, TIPOFOLHA, REGEMPREGADO, COMPETENCIA, PROVDESC) VALUES ('01', '0001    ', '1', '000000000009', '20250131', '002')"
            << "002" << "Provento/Desconto não pode ser excluido, há registros associados a ele.";
        // Earning 103 has to exist in the demo data, as the test first validates it and expects
        // the delete button enabled. It is really deleted and not put back, so other tests should
        // not rely on it.
        QTest::newRow("earning free") << "T" << "" << "103" << "";
    }
    void deleteGuards() {
        QFETCH(QString, janela);
        QFETCH(QString, uso);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        // The inserted document is not removed afterwards, so a new data row needs a document key
        // that no other row uses.
        if (!uso.isEmpty()) gBancoDados().execute(uso);
        std::unique_ptr<RegisterWindow> w;
        QString tabela, coluna;
        // The comma operators let each branch set the window, its table and its key column in one
        // statement. The local coluna hides the helper function of the same name within this test.
        if (janela == u"E"_s) w.reset(new frmTabQZEmp), tabela = u"QZCadastroPJPF"_s, coluna = u"CODPARTICIPANTE"_s;
        else if (janela == u"I"_s) w.reset(new frmTabQZItm), tabela = u"QZCadastroItem"_s, coluna = u"CODIGOITEM"_s;
        else w.reset(new frmTabQZTpd), tabela = u"QZProvDesc"_s, coluna = u"PROVDESC"_s;
        w->setValor(u"txtCódigo"_s, codigo);
        QVERIFY(w->validaChave());
        QVERIFY(w->botao(u"cmdExcluir"_s)->isEnabled());
        w->excluir();
        // Stored codes are padded with blanks and codigo is not, so the column is trimmed for the
        // comparison: PROD0001 is held at the item code's full width.
        const bool existe = gBancoDados().exists(
            u"SELECT 1 FROM %1 WHERE CODIGOEMP = '01' AND RTRIM(%2) = ?"_s.arg(tabela, coluna), {codigo});
        // The record must still exist exactly when a refusal was expected, so a message shown
        // after the row was already deleted would fail here.
        QCOMPARE(existe, !mensagem.isEmpty());
        if (!mensagem.isEmpty()) QCOMPARE(m_dlg->lastMessage(), mensagem);
    }
};

VEXQZ_TEST_MAIN(tst_in86_registers)

}  // namespace in_tst_in86_registers
#include "tst_in86_registers.moc"
