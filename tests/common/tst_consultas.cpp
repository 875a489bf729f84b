// Look-ups in the host's and the module's tables (VEXQZ_BOTH_BACKENDS: also run on PostgreSQL),
// on the demo rows plus a small fixture of the code tables other areas own (the schema's
// tables; those of registers still to come created here with only the columns read).
#include <QtTest>
#include <functional>

#include "common/Consultas.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/Rights.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_consultas {
using namespace vexqz;

namespace {

// Runs one fixture statement. On failure it prints the SQL beside the database's text, because the
// exception alone may not tell which of the many rows failed, and then throws again so that the
// rest of the fixture is not loaded as if nothing had happened.
void executa(const QString& sql, const QVariantList& params = {}) {
    try {
        gBancoDados().execute(sql, params);
    } catch (const DatabaseError& e) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(e.text()));
        throw;
    }
}

// Tables of other areas, recreated with the columns the look-ups read.
void criaFixture() {
    // Each entry serves twice: as the tail of a CREATE TABLE and as the source of the column names
    // parsed below. Keep one blank after the table name and exactly ", " between columns, and use
    // no type with ", " inside it, since the split would take the second half for a column.
    const QStringList tabelas{
        "QZSRFSitDoc (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60), CANCELADO VARCHAR(1))",
        "QZSRFSTPis (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60), ReprCredito VARCHAR(1))",
        "QZSRFSTCofins (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60), ReprCredito VARCHAR(1))",
        "QZSRFBCCred (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60))",
        "QZSRFSTCred (CODIGO VARCHAR(3), DESCRICAO VARCHAR(60))",
        "QZSRFSTIPI (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60))",
        "QZSRFTipoCF (CODIGO VARCHAR(1), DESCRICAO VARCHAR(60))",
        "QZCodDocF (CODIGO VARCHAR(2), DESCRICAO VARCHAR(60))",
        "QZSAtvContPrev (CodAtividade VARCHAR(8), DataInicioVig DATE, DESCRICAO VARCHAR(60))",
        "QZNatOperacao (CODIGOEMP VARCHAR(2), CODIGONTOP VARCHAR(6), DESCRICAO VARCHAR(60))",
        "QZProvDesc (CODIGOEMP VARCHAR(2), ProvDesc VARCHAR(3), DESCRICAO VARCHAR(60))",
        "QZCentroCusto (CODIGOEMP VARCHAR(2), CentroCusto VARCHAR(10), DESCRICAO VARCHAR(60))",
        "QZPlanoContas (CODIGOEMP VARCHAR(2), CODIGOCONTA VARCHAR(28), TIPOCONTA VARCHAR(1), DESCRICAO VARCHAR(60))",
        "QZFolEmpre (CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), REGEMPREGADO VARCHAR(10), NOME VARCHAR(60))",
        "QZSFisNFPrM (CODIGOEMP VARCHAR(2), CODIGOUNIDADE VARCHAR(8), TIPONOTA VARCHAR(1), MODELONOTA VARCHAR(2), "
        "CODPARTICIPANTE VARCHAR(14), NUMERO VARCHAR(60), SERIE VARCHAR(20), CodNFSE VARCHAR(60))",
    };
    // The schema's table when it has one, emptied; a bare one for a register still to come.
    // Either way the rows below name the columns listed here.
    QHash<QString, QString> colunas;
    for (const QString& t : tabelas) {
        const QString nome = t.left(t.indexOf(' '));
        QStringList nomes;
        // Takes the text after the first parenthesis, cuts it at ", " and keeps each piece's first
        // word. "QZSRFTipoCF (CODIGO VARCHAR(1), DESCRICAO VARCHAR(60))" gives "CODIGO,
        // DESCRICAO".
        for (const QString& c : t.mid(t.indexOf('(') + 1).split(", ")) nomes << c.left(c.indexOf(' '));
        colunas.insert(nome, nomes.join(", "));
        // The name is lowered because the comparison expects tables() to list names in lower case.
        // A table missed here would go on to CREATE TABLE and fail as already existing.
        if (gBancoDados().tables().contains(nome.toLower()))
            executa("DELETE FROM " + nome);
        else
            executa("CREATE TABLE " + t);
    }
    // The registers may hold demo rows of other areas; these cases use their own.
    for (const char* t : {"QZSCadastroPJPF", "QZCadastroPJPF", "QZSCadastroItem", "QZCadastroItem", "CODRECFED",
                          "GRLASTEM", "PLANODETALHE"})
        executa(QString("DELETE FROM ") + t);
    // Many codes are stored padded with blanks to the column's width, such as '5102  ' in six
    // places, while the cases pass them unpadded. The rows of company 02 repeat codes of company
    // 01 so that a look-up that forgets the company gives a visibly wrong answer. GRLACOTA is not
    // emptied above, so its row joins the quotes already there.
    const QStringList linhas{
        "INSERT INTO QZSRFSitDoc VALUES ('00', 'Documento regular', 'N')",
        "INSERT INTO QZSRFSitDoc VALUES ('02', 'Documento cancelado', 'S')",
        "INSERT INTO QZSRFSTPis VALUES ('50', 'Operação com direito a crédito', 'S')",
        "INSERT INTO QZSRFSTPis VALUES ('70', 'Operação de aquisição sem direito a crédito', 'N')",
        "INSERT INTO QZSRFSTCofins VALUES ('50', 'Cofins com direito a crédito', 'S')",
        "INSERT INTO QZSRFBCCred VALUES ('01', 'Aquisição de bens para revenda')",
        "INSERT INTO QZSRFSTCred VALUES ('101', 'Crédito vinculado à receita tributada')",
        "INSERT INTO QZSRFSTIPI VALUES ('00', 'Entrada com recuperação de crédito')",
        "INSERT INTO QZSRFTipoCF VALUES ('0', 'CT-e normal')",
        "INSERT INTO QZCodDocF VALUES ('55', 'Nota Fiscal Eletrônica')",
        "INSERT INTO QZSAtvContPrev VALUES ('00000001', '2020-01-01', 'Atividade de TI')",
        "INSERT INTO QZNatOperacao VALUES ('01', '5102  ', 'Venda de mercadoria d''Oeste')",
        "INSERT INTO QZProvDesc VALUES ('01', '001', 'Salário')",
        "INSERT INTO QZCentroCusto VALUES ('01', 'ADM', 'Administração')",
        "INSERT INTO QZPlanoContas VALUES ('01', '3.1.01.001', 'A', 'Receita de vendas')",
        "INSERT INTO QZPlanoContas VALUES ('01', '3.1', 'S', 'Receitas')",
        "INSERT INTO QZFolEmpre VALUES ('01', '0001    ', '000123', 'Ana Souza')",
        "INSERT INTO QZSFisNFPrM VALUES ('01', '0001    ', 'E', '55', 'C00001        ', '10', '1', 'X1')",
        "INSERT INTO QZSFisNFPrM VALUES ('01', '0001    ', 'E', '55', 'C00001        ', '11', '1', 'X1')",
        "INSERT INTO QZSFisNFPrM VALUES ('01', '0001    ', 'E', '55', 'C00001        ', '12', '1', 'X2')",
        "INSERT INTO QZSFisNFPrM VALUES ('02', '0001    ', 'E', '55', 'C00001        ', '12', '1', 'X2')",
        "INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) VALUES ('DIRF', 'PJ', '5979', 'PIS retido')",
        "INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) VALUES ('DIRF', 'PF', '0561', 'Trabalho assalariado')",
        "INSERT INTO CODRECFED (TIPO, GRUPO, CODIGO, DESCRICAO) VALUES ('DIRF', 'PJ', '2345', 'Outro código')",
        "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('01', 'N')",
        "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('99', 'S')",
        "INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES ('US$  ', '20260105', 5.4999)",
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU) VALUES ('01', '001', '1         ', '1')",
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU) VALUES ('01', '001', '1.1       ', '2')",
        "INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU) VALUES ('01', '001', '1.2       ', '2')",
        "INSERT INTO QZSCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF) "
        "VALUES ('01', 'C00001        ', 'O''BRIEN COMERCIO LTDA', '11222333000181')",
        "INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF) "
        "VALUES ('01', 'F00001        ', 'DISTRIBUIDORA PAULISTA', '44555666000181')",
        "INSERT INTO QZCadastroPJPF (CODIGOEMP, CODPARTICIPANTE, RAZAOSOCIAL, CNPJCPF) "
        "VALUES ('02', 'F00001        ', 'OUTRA EMPRESA', '44555666000181')",
        "INSERT INTO QZSCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', 'PROD0001            ', 'ARROZ')",
        "INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('01', 'IN86-01             ', 'FEIJAO')",
        "INSERT INTO QZCadastroItem (CODIGOEMP, CODIGOITEM, DESCRICAO) VALUES ('02', 'IN86-01             ', 'MILHO')",
    };
    // Matches only the inserts with VALUES right after the table name; those that spell out their
    // columns have a parenthesis there and run unchanged.
    static const QRegularExpression semColunas("^INSERT INTO (\\w+) VALUES ");
    for (QString l : linhas) {
        const auto m = semColunas.match(l);
        // "INSERT INTO QZSRFTipoCF VALUES" becomes "INSERT INTO QZSRFTipoCF (CODIGO, DESCRICAO)
        // VALUES", so the row also fits a schema table with more columns or another order. A table
        // used in the short form must be listed in tabelas, or the inserted list would be empty
        // and the SQL invalid.
        if (m.hasMatch()) l.insert(m.capturedEnd(1), " (" + colunas.value(m.captured(1)) + ")");
        executa(l);
    }
    // The name is bound as a parameter, so its apostrophe needs no doubling, and it is padded to
    // 30 characters. The case that looks it up passes the name without the padding.
    executa("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) VALUES ('SP', ?, '3545803')",
            {QString("SANTA BARBARA D'OESTE").leftJustified(30)});
}

using Rotina = std::function<QString(const QStringList&)>;
// Turns a yes/no answer into text, so that every look-up can share one signature and one expected
// column.
QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Every look-up by name, so one table of cases can call any of them.
const QHash<QString, Rotina>& rotinas() {
    // Built once, on the first call. The entries read their arguments by position without checking
    // how many there are, so a case must supply as many as its entry uses: four for
    // ContaContabilItem, none for EstadoEmpresa. A new look-up needs an entry here before a case
    // can name it.
    static const QHash<QString, Rotina> r{
        {"MoedaCadastrada", [](const QStringList& a) { return b(MoedaCadastrada(a[0])); }},
        {"StatusInativo", [](const QStringList& a) { return b(StatusInativo(a[0])); }},
        {"NomeUsuario", [](const QStringList& a) { return NomeUsuario(a[0]); }},
        {"NomeEmpresaPorTipo", [](const QStringList& a) { return NomeEmpresaPorTipo(a[0], a[1], a[2]); }},
        {"EstadoEmpresa", [](const QStringList&) { return EstadoEmpresa(); }},
        {"CnpjEmpresa", [](const QStringList&) { return CnpjEmpresa(); }},
        {"PrimeiraUnidade", [](const QStringList&) { return PrimeiraUnidade(); }},
        {"NomeUnidade", [](const QStringList& a) { return NomeUnidade(a[0], a[1], a[2]); }},
        {"DescricaoModeloDocumento", [](const QStringList& a) { return DescricaoModeloDocumento(a[0]); }},
        {"DescricaoDocumentoFiscal", [](const QStringList& a) { return DescricaoDocumentoFiscal(a[0]); }},
        {"InfoSituacaoDocumento", [](const QStringList& a) { return InfoSituacaoDocumento(a[0], a[1]); }},
        {"RazaoSocialParticipanteSped", [](const QStringList& a) { return RazaoSocialParticipanteSped(a[0], a[1]); }},
        {"RazaoSocialParticipanteIN86", [](const QStringList& a) { return RazaoSocialParticipanteIN86(a[0], a[1]); }},
        {"RazaoSocialParticipanteEmp", [](const QStringList& a) { return RazaoSocialParticipanteEmp(a[0], a[1]); }},
        {"DescricaoItemSped", [](const QStringList& a) { return DescricaoItemSped(a[0], a[1]); }},
        {"DescricaoItemIN86", [](const QStringList& a) { return DescricaoItemIN86(a[0], a[1]); }},
        {"DescricaoItemEmp", [](const QStringList& a) { return DescricaoItemEmp(a[0], a[1]); }},
        {"DescricaoNatOperacaoEmp", [](const QStringList& a) { return DescricaoNatOperacaoEmp(a[0], a[1]); }},
        {"DescricaoAuxiliarPorTipo", [](const QStringList& a) { return DescricaoAuxiliarPorTipo(a[0], a[1]); }},
        {"DescricaoCodigoPisCofins", [](const QStringList& a) { return DescricaoCodigoPisCofins(a[0], a[1]); }},
        {"DescricaoAtividadeCprb", [](const QStringList& a) { return DescricaoAtividadeCprb(a[0]); }},
        {"DescricaoRetencaoDirf", [](const QStringList& a) { return DescricaoRetencaoDirf(a[0], a[1]); }},
        {"DescricaoTipoCte", [](const QStringList& a) { return DescricaoTipoCte(a[0]); }},
        {"DescricaoContaAnalitica", [](const QStringList& a) { return DescricaoContaAnalitica(a[0], a[1]); }},
        {"NomeEmpregado", [](const QStringList& a) { return NomeEmpregado(a[0], a[1]); }},
        {"CodNfseDuplicado", [](const QStringList& a) { return b(CodNfseDuplicado(a[0], a[1])); }},
        {"CodigoIbgeMunicipio", [](const QStringList& a) { return CodigoIbgeMunicipio(a[0], a[1]); }},
        {"CodigoIbgePais", [](const QStringList& a) { return CodigoIbgePais(a[0]); }},
        {"ContaContabilItem", [](const QStringList& a) { return ContaContabilItem(a[0], a[1], a[2], a[3]); }},
        {"ContaEmpresaPorTipo", [](const QStringList& a) { return ContaEmpresaPorTipo(a[0], a[1]); }},
        {"ContaPisCofinsRecuperar", [](const QStringList& a) { return ContaPisCofinsRecuperar(a[0], a[1], a[2], a[3]); }},
        {"ContaRecuperarPorCst", [](const QStringList& a) { return ContaRecuperarPorCst(a[0], a[1], a[2], a[3]); }},
        {"PlanoContasAtual", [](const QStringList&) { return PlanoContasAtual(); }},
        {"TamanhoContaNivel", [](const QStringList& a) { return QString::number(TamanhoContaNivel(a[0], a[1])); }},
    };
    return r;
}

// Fills a row in the order colunas() declares: routine, arguments, expected answer. colunas() must
// have run first in the same data slot.
void linha(const char* nome, const QString& rotina, const QStringList& args, const QString& esperado) {
    QTest::newRow(nome) << rotina << args << esperado;
}

}  // namespace

// Most cases are table rows: a data slot names a routine, its arguments and the answer, chama()
// finds the routine in rotinas() and runs it, and the slot compares the text and the dialogs
// shown. The database, the fixture and the dialog service are set up once and shared, so the slots
// depend on their order: the two that close the database stand last, after those that need it
// open.
class TstConsultas : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // One service for the whole run; init() clears its messages before every row, so a message
    // count refers to that row alone.
    ScriptedDialogService* m_dialogs = nullptr;

    void colunas() {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("esperado");
    }
    // Runs the look-up named by the current row. The fetched columns are found by name, which lets
    // erroDeLeitura use this too although its table has a fourth column.
    QString chama() {
        QFETCH(QString, rotina);
        QFETCH(QStringList, args);
        // An unknown name would make value() return an empty function, and calling that throws
        // std::bad_function_call without saying which name was wrong.
        Q_ASSERT(rotinas().contains(rotina));
        return rotinas().value(rotina)(args);
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        // The look-ups that take no company, and the rows named for the login company, expect the
        // data of company 01.
        gSessao().gCodigoEmp = "01";
        criaFixture();
    }
    void init() { m_dialogs->clear(); }

    // Host registers: companies, units, users, partners, currencies, places and accounts.
    void hospedeiro_data() {
        colunas();
        linha("currency padded to 5", "MoedaCadastrada", {"R$"}, "true");
        linha("currency unknown", "MoedaCadastrada", {"EUR"}, "false");
        linha("status inactive", "StatusInativo", {"99"}, "true");
        linha("status active", "StatusInativo", {"01"}, "false");
        linha("status missing", "StatusInativo", {"42"}, "false");
        linha("user", "NomeUsuario", {"DEMO"}, "USUARIO DE DEMONSTRACAO");
        // What a missing value looks like differs by routine, and callers may rely on the form: 80
        // blanks for a user, blanks of another width for a unit, zeros for an IBGE code, an empty
        // text for a partner.
        linha("user missing", "NomeUsuario", {"NINGUEM"}, QString(80, ' '));
        linha("partner name", "NomeEmpresaPorTipo", {"C", "00001", "R"}, "SUPERMERCADO BOA VISTA LTDA");
        linha("partner short name", "NomeEmpresaPorTipo", {"C", "00001", "A"}, "BOA VISTA");
        linha("partner with apostrophe", "NomeEmpresaPorTipo", {"C", "00002", "R"}, "MARIA D'ALMEIDA");
        linha("partner missing", "NomeEmpresaPorTipo", {"C", "99999", "R"}, "");
        linha("company state", "EstadoEmpresa", {}, "SP");
        linha("company CNPJ root", "CnpjEmpresa", {}, "12345678");
        linha("first unit", "PrimeiraUnidade", {}, "0001    ");
        // The unit code is passed as four characters, though units are stored with eight, as the
        // answer "0001    " of the row before shows.
        linha("unit name, code unpadded", "NomeUnidade", {"01", "0002", ""}, "FILIAL - CAMPINAS");
        linha("unit short name", "NomeUnidade", {"01", "0002", "A"}, "FILIAL CAMPINAS");
        linha("unit missing", "NomeUnidade", {"01", "0009", ""}, QString(50, ' '));
        // The blank answer follows the name asked for: 20 characters for the short name, 50 for
        // the full one.
        linha("unit missing, short", "NomeUnidade", {"01", "0009", "A"}, QString(20, ' '));
        linha("municipality", "CodigoIbgeMunicipio", {"SP", "SAO PAULO"}, "3550308");
        linha("municipality padded as stored", "CodigoIbgeMunicipio", {"SP", QString("CAMPINAS").leftJustified(30)},
              "3509502");
        linha("municipality with apostrophe", "CodigoIbgeMunicipio", {"SP", "SANTA BARBARA D'OESTE"}, "3545803");
        // The city exists, but under SP; the state must take part in the search, so the answer is
        // seven zeros.
        linha("municipality of another state", "CodigoIbgeMunicipio", {"RJ", "SAO PAULO"}, "0000000");
        linha("country", "CodigoIbgePais", {"BR"}, "01058");
        linha("country missing", "CodigoIbgePais", {"XX"}, "00000");
        linha("item revenue account", "ContaContabilItem", {"S", "01", "0001", "PROD0001"}, "3.1.01.001");
        linha("item returns account", "ContaContabilItem", {"SE", "01", "0001", "PROD0001"}, "3.1.02.001");
        linha("item cost account", "ContaContabilItem", {"C", "01", "0001", "PROD0002"}, "3.1.01.001");
        // PROD0001 has a revenue account in unit 0001, as three rows above; in unit 0002 the
        // answer must be empty and not borrowed from the other unit.
        linha("item of another unit", "ContaContabilItem", {"S", "01", "0002", "PROD0001"}, "");
        linha("partner account", "ContaEmpresaPorTipo", {"C", "00001"}, "1.1.02.001");
        linha("PIS to recover", "ContaPisCofinsRecuperar", {"PIS", "01", "0001", "S"}, "1.1.05.001");
        linha("Cofins to recover", "ContaPisCofinsRecuperar", {"COFINS", "01", "0001", "S"}, "1.1.05.002");
        linha("not recoverable flag", "ContaPisCofinsRecuperar", {"PIS", "01", "0001", "N"}, "");
        // The fixture marks CST 50 with ReprCredito 'S' and CST 70 with 'N'. So 50 leads to the
        // same account as the direct "S" call above, and 70 gives an empty text like the "N" call.
        linha("CST with credit", "ContaRecuperarPorCst", {"PIS", "01", "0001", "50"}, "1.1.05.001");
        linha("CST without credit", "ContaRecuperarPorCst", {"PIS", "01", "0001", "70"}, "");
        linha("Cofins CST with credit", "ContaRecuperarPorCst", {"COFINS", "01", "0001", "50"}, "1.1.05.002");
        linha("current chart", "PlanoContasAtual", {}, "001");
        // Level 2 of chart 001 holds '1.1' and '1.2', stored with trailing blanks. The answer is
        // 3, the length without that padding.
        linha("level length", "TamanhoContaNivel", {"001", "2"}, "3");
        linha("level missing", "TamanhoContaNivel", {"001", "5"}, "0");
    }
    void hospedeiro() {
        QFETCH(QString, esperado);
        QCOMPARE(chama(), esperado);
        // A value that is not found is no error: even the missing rows must pass without showing a
        // dialog.
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // The module's registers and code tables.
    void modulo_data() {
        colunas();
        // The second argument picks the column: D answers with the description, C with the
        // cancelled flag, which is 'S' for situation 02.
        linha("situation description", "InfoSituacaoDocumento", {"02", "D"}, "Documento cancelado");
        linha("situation cancelled flag", "InfoSituacaoDocumento", {"02", "C"}, "S");
        linha("situation missing", "InfoSituacaoDocumento", {"99", "D"}, "");
        linha("PIS CST", "DescricaoCodigoPisCofins", {"PIS", "50"}, "Operação com direito a crédito");
        linha("credit base", "DescricaoCodigoPisCofins", {"BCCRED", "01"}, "Aquisição de bens para revenda");
        linha("credit situation", "DescricaoCodigoPisCofins", {"STCRED", "101"}, "Crédito vinculado à receita tributada");
        // The apostrophe must reach the database as data. If it broke the SQL text, the read would
        // fail and not simply find nothing.
        linha("code with apostrophe", "DescricaoCodigoPisCofins", {"PIS", "5'"}, "");
        // This routine does not know the kind IPI, though DescricaoAuxiliarPorTipo below answers
        // for IPI with the same code 00.
        linha("unknown kind", "DescricaoCodigoPisCofins", {"IPI", "00"}, "");
        linha("participant by unpadded code", "RazaoSocialParticipanteSped", {"C00001", ""}, "O'BRIEN COMERCIO LTDA");
        // With "S" as second argument the first one is taken as the CNPJ; with an empty one, as
        // the participant's code.
        linha("participant by CNPJ", "RazaoSocialParticipanteSped", {"11222333000181", "S"}, "O'BRIEN COMERCIO LTDA");
        linha("participant missing", "RazaoSocialParticipanteSped", {"C00009", ""}, "");
        linha("IN86 participant", "RazaoSocialParticipanteIN86", {"F00001", ""}, "DISTRIBUIDORA PAULISTA");
        // F00001 exists in companies 01 and 02. The row above gets company 01's name from the
        // session, while this routine takes the company as an argument and must answer with the
        // other one.
        linha("IN86 participant of company 02", "RazaoSocialParticipanteEmp", {"02", "F00001"}, "OUTRA EMPRESA");
        linha("SPED item of the login company", "DescricaoItemSped", {"99", "PROD0001"}, "ARROZ");
        // The first argument is 02, yet FEIJAO of company 01 is expected: this routine goes by the
        // login company. DescricaoItemEmp in the next row does follow its argument and answers
        // MILHO.
        linha("IN86 item of the login company", "DescricaoItemIN86", {"02", "IN86-01"}, "FEIJAO");
        linha("IN86 item of company 02", "DescricaoItemEmp", {"02", "IN86-01"}, "MILHO");
        linha("IN86 item missing", "DescricaoItemEmp", {"03", "IN86-01"}, "");
        linha("nature with apostrophe", "DescricaoNatOperacaoEmp", {"01", "5102"}, "Venda de mercadoria d'Oeste");
        linha("auxiliary PRO", "DescricaoAuxiliarPorTipo", {"PRO", "001"}, "Salário");
        linha("auxiliary NAT", "DescricaoAuxiliarPorTipo", {"NAT", "5102"}, "Venda de mercadoria d'Oeste");
        linha("auxiliary CCUSTO", "DescricaoAuxiliarPorTipo", {"CCUSTO", "ADM"}, "Administração");
        linha("auxiliary IPI", "DescricaoAuxiliarPorTipo", {"IPI", "00"}, "Entrada com recuperação de crédito");
        linha("auxiliary COFINS", "DescricaoAuxiliarPorTipo", {"COFINS", "50"}, "Cofins com direito a crédito");
        linha("auxiliary unknown", "DescricaoAuxiliarPorTipo", {"XYZ", "50"}, "");
        linha("DIRF code of a group", "DescricaoRetencaoDirf", {"5979", "PJ"}, "PIS retido");
        // 561 is filled with a zero to the stored 0561, and the empty group does not restrict the
        // search; the code is found although it is registered under PF.
        linha("DIRF code zero-filled", "DescricaoRetencaoDirf", {"561", ""}, "Trabalho assalariado");
        // 5979 is registered under PJ only, so asking for PF finds nothing. Here a missing value
        // is answered with a sentence, not with an empty text.
        linha("DIRF code of another group", "DescricaoRetencaoDirf", {"5979", "PF"}, "Codigo de Retenção não cadastrado.");
        linha("DIRF code too long", "DescricaoRetencaoDirf", {"12345", ""}, "Codigo de Retenção não cadastrado.");
        linha("CT-e type", "DescricaoTipoCte", {"0"}, "CT-e normal");
        linha("document model", "DescricaoModeloDocumento", {"55"}, "Nota Fiscal Eletrônica");
        linha("fiscal document", "DescricaoDocumentoFiscal", {"55"}, "Nota Fiscal Eletrônica");
        linha("fiscal document missing", "DescricaoDocumentoFiscal", {"01"}, "");
        linha("CPRB activity", "DescricaoAtividadeCprb", {"00000001"}, "Atividade de TI");
        linha("analytic account", "DescricaoContaAnalitica", {"01", "3.1.01.001"}, "Receita de vendas");
        // 3.1 is in the chart, but with TIPOCONTA 'S'; only accounts of type 'A' may give their
        // description here.
        linha("synthetic account", "DescricaoContaAnalitica", {"01", "3.1"}, "");
        linha("employee", "NomeEmpregado", {"0001", "000123"}, "Ana Souza");
        // For company 01, X1 stands on notes 10 and 11, so it is a duplicate.
        linha("NFS-e code on two notes", "CodNfseDuplicado", {"01", "X1"}, "true");
        // X2 stands on one note of company 01 and on one of company 02. Counted across companies
        // it would look like a duplicate, so the answer false proves the company is part of the
        // search.
        linha("NFS-e code on one note", "CodNfseDuplicado", {"01", "X2"}, "false");
    }
    void modulo() {
        QFETCH(QString, esperado);
        QCOMPARE(chama(), esperado);
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    void cotacaoMoeda_data() {
        QTest::addColumn<QString>("moeda");
        QTest::addColumn<int>("data");
        QTest::addColumn<QString>("cotacao");
        QTest::addColumn<bool>("semCotacao");
        // Dates are whole numbers in year, month, day order, so a later day is a larger number.
        // Without a quote on the exact day, the latest earlier one counts.
        QTest::newRow("latest day before") << "US$" << 20260104 << "5.4812" << false;
        // The fixture adds 5.4999 on this same day beside the 5.5030 already stored; the larger
        // must win whatever the order of the rows.
        QTest::newRow("largest of the day") << "US$" << 20260105 << "5.5030" << false;
        QTest::newRow("later date") << "US$" << 20260630 << "5.5030" << false;
        // Before the first quote the answer is 1 and the flag is set, so the caller can tell this
        // 1 from a real quote.
        QTest::newRow("no quote yet") << "US$" << 20251231 << "1.0000" << true;
        QTest::newRow("unknown currency") << "EUR" << 20260105 << "1.0000" << true;
        // An empty currency is a case of its own: the answer is zero, and the quote is not
        // reported as missing.
        QTest::newRow("empty currency") << "" << 20260105 << "0.0000" << false;
    }
    void cotacaoMoeda() {
        QFETCH(QString, moeda);
        QFETCH(int, data);
        QFETCH(QString, cotacao);
        QFETCH(bool, semCotacao);
        // Starts as the opposite of what is expected, so the test passes only if the routine
        // writes the flag in both directions.
        bool falta = !semCotacao;
        QCOMPARE(CotacaoMoeda(moeda, data, &falta).toPlain(4), cotacao);
        QCOMPARE(falta, semCotacao);
        QCOMPARE(m_dialogs->messages(), QStringList());
    }

    // A read that meets a table another station holds (the server's lock timeout) refused no
    // write: it is told as the read's other failures are (its own message, or the error box
    // with its context), never with the write-lock sentence, and answers its default.
    void leituraBloqueada_data() {
        QTest::addColumn<int>("leitura");
        QTest::addColumn<QString>("tabela");    // the table another station holds
        QTest::addColumn<QString>("esperado");  // the routine's answer
        QTest::addColumn<QString>("aviso");     // the read's message, or its error box's context
        QTest::addColumn<bool>("caixa");        // the error box with the context
        // The number in the first column selects the call in the switch of leituraBloqueada. This
        // read shows just its own sentence; the other two show the error box.
        QTest::newRow("right to a partner type")
            << 0 << "GRLAMATR" << "false" << "Erro na verificação de permissão ao Tipo de Empresa da matrícula do usuário"
            << false;
        QTest::newRow("user's name") << 1 << "GRLAMATR" << QString(80, ' ') << "Erro obtendo nome do usuário" << true;
        QTest::newRow("currency quote") << 2 << "GRLACOTA" << "1.0000" << "Erro na obtenção da cotação da moeda: US$"
                                        << true;
    }
    void leituraBloqueada() {
        QFETCH(int, leitura);
        QFETCH(QString, tabela);
        QFETCH(QString, esperado);
        QFETCH(QString, aviso);
        QFETCH(bool, caixa);
        if (!servidor()) QSKIP("SQLite's reads wait for no other station's lock");
        // The lock has to be held by a second connection, because a session is not blocked by its
        // own locks.
        auto outra = m_db.openSecond(QStringLiteral("bloqueio"));
        // PostgreSQL accepts LOCK TABLE only inside a transaction and keeps the lock until that
        // transaction ends.
        outra->begin();
        // A plain SELECT conflicts only with this strongest lock mode; with any weaker one the
        // reads would go through and nothing would be tested.
        outra->execute("LOCK TABLE " + tabela + " IN ACCESS EXCLUSIVE MODE");
        QString obtido;
        switch (leitura) {
        case 0: obtido = PermiteTipoEmpresa(gBancoDados(), "DEMO", "C") ? "true" : "false"; break;
        case 1: obtido = NomeUsuario("DEMO"); break;
        case 2: obtido = CotacaoMoeda("US$", 20260105).toPlain(4); break;
        }
        // The lock is released before the checks, since a failing check leaves the function at
        // once.
        outra->rollback();
        QCOMPARE(obtido, esperado);
        // Exactly one message: the failure must be told, and told only once.
        QCOMPARE(m_dialogs->messages().size(), 1);
        const QString dito = m_dialogs->lastMessage();
        QVERIFY2(!dito.contains(kMsgRegistroBloqueado), qPrintable(dito));
        if (caixa) {
            QVERIFY2(dito.startsWith("Error #  ") && dito.contains(aviso), qPrintable(dito));
        } else {
            // Without the box the text must match completely, so an added error number or context
            // would fail here.
            QCOMPARE(dito, aviso);
        }
    }

    // A failed read never ends anything: the routine shows its box (or nothing) and answers
    // its default; one without a box passes a lost connection on. Runs last: it closes the
    // database.
    void erroDeLeitura_data() {
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("contexto");  // "" = no box at all; "-" = the box without context
        // The expected answers are the same defaults that a missing value gives, so for most rows
        // only the message tells a failed read from an empty result.
        QTest::newRow("status") << "StatusInativo" << QStringList{"99"} << "false" << "Erro verificando o status da Empresa";
        QTest::newRow("user") << "NomeUsuario" << QStringList{"DEMO"} << QString(80, ' ') << "Erro obtendo nome do usuário";
        QTest::newRow("first unit") << "PrimeiraUnidade" << QStringList{} << "        "
                                    << "Erro obtendo Unidade padrão da Empresa";
        QTest::newRow("unit") << "NomeUnidade" << QStringList{"01", "0002", "A"} << QString(20, ' ')
                              << "Erro na obtenção da Empresa/Unidade: 01/0002";
        QTest::newRow("chart") << "PlanoContasAtual" << QStringList{} << "   "
                               << "Erro obtendo Plano de Contas padrão da Empresa.";
        // The context ends in a blank, which matters below: the SQLite check looks for it as
        // written, while the server check trims it.
        QTest::newRow("level") << "TamanhoContaNivel" << QStringList{"001", "2"} << "0"
                               << "Erro obtendo nível 2 do plano de contas: ";
        QTest::newRow("company CNPJ") << "CnpjEmpresa" << QStringList{} << "00000000" << "-";
        QTest::newRow("fiscal document") << "DescricaoDocumentoFiscal" << QStringList{"55"} << "" << "-";
        QTest::newRow("silent municipality") << "CodigoIbgeMunicipio" << QStringList{"SP", "SAO PAULO"} << "0000000" << "";
        QTest::newRow("silent DIRF") << "DescricaoRetencaoDirf" << QStringList{"5979", "PJ"}
                                     << "Codigo de Retenção não cadastrado." << "";
        QTest::newRow("silent participant") << "RazaoSocialParticipanteSped" << QStringList{"C00001", ""} << "" << "";
    }
    void erroDeLeitura() {
        QFETCH(QString, esperado);
        QFETCH(QString, contexto);
        // Done again for every row, so a row can also be run alone. Nothing reopens the database,
        // which is why tests that read must come before this one.
        gBancoDados().close();
        // Besides hiding the warning, this demands it: QtTest fails a test whose announced message
        // does not appear. The look-up must therefore really try to read and not answer from a
        // value kept earlier.
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::prepare: database not open");
        if (contexto.isEmpty() && servidor()) {
            // A look-up without a box never takes a lost connection for a missing value: it is
            // thrown on, for the caller to tell (and its run to stop).
            try {
                chama();
                // Returning any answer is the failure here, even the right default, because the
                // caller would take a lost connection for a value that does not exist.
                QFAIL("a lost connection answered as a missing value");
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), int(DbErrorKind::Lost));
            }
            QCOMPARE(m_dialogs->messages(), QStringList());
            return;
        }
        QCOMPARE(chama(), esperado);
        const QStringList mensagens = m_dialogs->messages();
        // On SQLite a look-up without a box stays silent and gives its default; on the server the
        // same rows have already left through the branch above.
        if (contexto.isEmpty()) {
            QCOMPARE(mensagens, QStringList());
        } else {
            QCOMPARE(mensagens.size(), 1);
            // On a server a closed connection is a lost one, told in words after the context.
            if (servidor()) {
                QVERIFY2(mensagens.first().contains(kMsgConexaoPerdida), qPrintable(mensagens.first()));
                // Rows marked "-" have a box without context, so only the text about the lost
                // connection can be checked for them.
                if (contexto != "-")
                    QVERIFY2(mensagens.first().startsWith(contexto.trimmed()), qPrintable(mensagens.first()));
            } else {
                // On SQLite the box begins with the error number, and the context follows after
                // two blanks and is itself followed by one. On the server the context comes first,
                // so the two cases need different checks.
                QVERIFY(mensagens.first().startsWith("Error #  "));
                if (contexto != "-")
                    QVERIFY2(mensagens.first().contains("  " + contexto + " "), qPrintable(mensagens.first()));
            }
        }
    }

    // Separate from erroDeLeitura because CotacaoMoeda also reports through its flag and returns a
    // Valor, which does not fit the table of text answers. It closes the database itself and so
    // does not depend on the slot before it.
    void erroDeLeituraCotacao() {
        gBancoDados().close();
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::prepare: database not open");
        bool falta = false;
        if (servidor()) {
            // A lost connection is no missing quote: passed on, for the run that asked to tell
            // once with what it stored.
            try {
                CotacaoMoeda("US$", 20260105, &falta);
                QFAIL("a lost connection answered as a missing quote");
            } catch (const DatabaseError& e) {
                QCOMPARE(int(e.kind()), int(DbErrorKind::Lost));
            }
            QCOMPARE(m_dialogs->messages(), QStringList());
            return;
        }
        // The answer 1 and the set flag are the same as for a currency without a quote; the
        // difference is the box checked below, which the ordinary missing quote does not show.
        QCOMPARE(CotacaoMoeda("US$", 20260105, &falta), Valor::fromInt(1));
        QVERIFY(falta);
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(m_dialogs->lastMessage().contains("Erro na obtenção da cotação da moeda: US$"));
    }

private:
    // Tells which of the two sets of expectations applies. It is also asked after close(), so it
    // must depend on the kind of database and not on an open connection.
    static bool servidor() { return gBancoDados().backend() == Backend::PostgreSQL; }
};

VEXQZ_TEST_MAIN(TstConsultas)

}  // namespace in_tst_consultas
#include "tst_consultas.moc"
