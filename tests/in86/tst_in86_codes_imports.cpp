// VEXQZ_BOTH_BACKENDS
// The imports of the IN86 code registers: the host chart (type from the code's length,
// totalizing account from the level lengths, "PL", a level outside 1-5, only new accounts),
// the host fiscal codes and applications, only the new codes of each, the natures' date recomputation, and one text
// file per layout with a line refused by each of its checks.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Dates.h"
#include "common/Session.h"
#include "in86/codes/ImportacoesCodigos.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_codes_imports {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

// Runs one statement on the connection that the imports under test use too, so the rows written
// here are what they read. Values go in through the ? marks; statements made of literals alone
// leave the list empty.
void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Account and cost centre codes are stored blank-padded to 28 characters: "1.1" becomes three
// characters and 25 blanks. leftJustified doesn't cut here, so a longer code would come back whole
// and match no stored one.
QString c28(const QString& c) { return c.leftJustified(28); }

// Looks an account up by its padded code within company 01. A missing account gives an empty
// optional, which is how hostChart proves that a refused account was not stored; callers that
// dereference the result directly count on the row being there.
std::optional<QSqlRecord> conta(const QString& codigo) {
    return gBancoDados().first(u"SELECT * FROM QZPlanoContas WHERE CODIGOEMP = '01' AND CODIGOCONTA = ?"_s, {c28(codigo)});
}

// The expected date of a run is taken from DataServidor instead of the local clock, and written as
// eight digits because the register's date columns are compared as text in that form.
QString hoje() { return DataServidor().date().toString(u"yyyyMMdd"_s); }

}  // namespace

// All tests share one database and rows are not removed between them, so each test works with
// codes of its own: T01 and N01 charts, Z prefixes, 9900xx and 8800xx natures. Keep new codes
// distinct. Some expected rows, such as nature 593301 or application ESTOQUE, are not inserted by
// any test here and have to be in the database as opened.
class tst_in86_codes_imports : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Holds the text files that textFiles writes; the directory and its contents are removed when
    // the test object is destroyed.
    QTemporaryDir m_dir;

private slots:
    // The company is set before any import runs, since the tests look for their results under
    // company 01. The scripted dialogs take the place of real boxes, which would otherwise wait
    // for a user, and hostChartWindow casts the installed service back to this type.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        DialogService::install(new ScriptedDialogService);
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    // The level lengths come from the first account of each level: 1, 3 and 6 here.
    void hostAccountRules_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("grau");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("totaliza");
        // Level 1 has no level above it to cut the code to, so the account is its own total.
        QTest::newRow("level 1 totalizes into itself") << "1" << "1" << "S" << "1";
        QTest::newRow("level 2") << "1.1" << "2" << "S" << "1";
        QTest::newRow("level 3") << "1.1.01" << "3" << "S" << "1.1";
        // Type and total follow different rules. The type looks at the code alone: six characters
        // still give S, ten give A. The total is the code cut to the length of the level above:
        // level 4 takes the six characters of level 3, "1.1.01".
        QTest::newRow("level 4, ten characters") << "1.1.01.001" << "4" << "A" << "1.1.01";
        QTest::newRow("level 5") << "1.1.01.0019" << "5" << "A" << "1.1.01.001";
    }
    void hostAccountRules() {
        QFETCH(QString, codigo);
        QFETCH(QString, grau);
        QFETCH(QString, tipo);
        QFETCH(QString, totaliza);
        NiveisPlano n;
        // Entry i holds the code length of level i + 1, so an account of level g is cut to entry g
        // - 2. Level 5 needs no length here because no level lies below it to use it.
        n.tamanho[0] = 1, n.tamanho[1] = 3, n.tamanho[2] = 6, n.tamanho[3] = 10;
        QCOMPARE(TipoContaHost(codigo), tipo);
        // The function returns an optional, so a total that could not be worked out would fail
        // here instead of passing as an empty text.
        QCOMPARE(ContaTotalizadoraHost(codigo, grau, n), std::optional<QString>(c28(totaliza)));
    }

    // A whole host chart: the rows as the rules make them, "PL" stored in full, a level
    // outside 1-5 listed and not imported; with only-new, an account already there keeps
    // what it holds.
    void hostChart() {
        executa(u"INSERT INTO PLANO (CodigoEmp, CodigoPlano, Descricao, Moeda) VALUES ('01', 'T01', 'TESTE', 'R$')"_s);
        // Each row gives code, level, group, result flag and description, in the order the insert
        // below reads them. The first accounts of levels 1 to 3 fix the lengths 1, 3 and 6. The
        // apostrophe in one description shows that the import carries quotes through to the
        // register unchanged.
        const QList<QStringList> contas{{u"1"_s, u"1"_s, u"Ativo"_s, u"N"_s, u"ATIVO"_s},
                                        {u"1.1"_s, u"2"_s, u"Ativo"_s, u"N"_s, u"CIRCULANTE"_s},
                                        {u"1.1.01"_s, u"3"_s, u"Ativo"_s, u"N"_s, u"DISPONIVEL"_s},
                                        {u"1.1.01.001"_s, u"4"_s, u"Ativo"_s, u"N"_s, u"CAIXA D'AGUA"_s},
                                        {u"2.3"_s, u"2"_s, u"PL"_s, u"N"_s, u"PATRIMONIO"_s},
                                        {u"9.9"_s, u"7"_s, u"Outro"_s, u"N"_s, u"NIVEL ERRADO"_s}};
        for (const QStringList& c : contas)
            executa(u"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, DATAATUAL, GRUPO, RESULTADO, "
                    "DESCRICAO) VALUES ('01', 'T01', ?, ?, ?, ?, ?, ?)"_s,
                    {c.at(0), c.at(1), QDate(2025, 12, 1), c.at(2), c.at(3), c.at(4)});
        // With false, accounts already in the register are not passed over. All six rows count as
        // read; the one of level 7 is refused with its code and reason, and the run goes on to
        // write the other five.
        ResultadoImportacaoHost r = ImportaPlanoContasHost(u"T01"_s, false);
        QCOMPARE(r.lidos, 6);
        QCOMPARE(r.gravados, 5);
        QCOMPARE(r.recusados, QStringList{u"9.9: grau \"7\" fora de 1 a 5"_s});
        QVERIFY(!conta(u"9.9"_s));
        const auto caixa = conta(u"1.1.01.001"_s);
        QVERIFY(caixa.has_value());
        QCOMPARE(caixa->value(u"TIPOCONTA"_s).toString(), u"A"_s);
        QCOMPARE(caixa->value(u"CONTATOTALIZA"_s).toString(), c28(u"1.1.01"_s));
        QCOMPARE(caixa->value(u"DESCRICAO"_s).toString(), u"CAIXA D'AGUA"_s.leftJustified(45));
        QCOMPARE(caixa->value(u"DATAATUALIZACAO"_s).toString(), u"20251201"_s);
        QCOMPARE(caixa->value(u"GRAU"_s).toString(), u"4"_s);
        // Only the abbreviation is replaced: the host's "PL" is stored as "Patrimonio Liquido",
        // while "Ativo" is stored as it came. Both are padded to 20 characters.
        QCOMPARE(conta(u"2.3"_s)->value(u"GRUPO"_s).toString(), u"Patrimonio Liquido"_s.leftJustified(20));
        QCOMPARE(conta(u"1.1"_s)->value(u"GRUPO"_s).toString(), u"Ativo"_s.leftJustified(20));

        // Marks a stored account with a description the host doesn't have. If the second run
        // rewrote the account, the host's CIRCULANTE would come back and the check below would
        // fail.
        executa(u"UPDATE QZPlanoContas SET DESCRICAO = 'MUDADA' WHERE CODIGOEMP = '01' AND CODIGOCONTA = ?"_s,
                {c28(u"1.1"_s)});
        // The one account of the chart that the register lacks and whose level is valid, so the
        // second run must write exactly one row.
        executa(u"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, DATAATUAL, GRUPO, RESULTADO, "
                "DESCRICAO) VALUES ('01', 'T01', '1.5', '2', ?, 'Ativo', 'N', 'OUTROS ATIVOS')"_s,
                {QDate(2025, 12, 2)});
        r = ImportaPlanoContasHost(u"T01"_s, true);
        QCOMPARE(r.gravados, 1);
        QCOMPARE(conta(u"1.1"_s)->value(u"DESCRICAO"_s).toString().trimmed(), u"MUDADA"_s);
        // The new account still gets its total in a run that skips the others: level 2 cuts "1.5"
        // to the one character of level 1.
        QCOMPARE(conta(u"1.5"_s)->value(u"CONTATOTALIZA"_s).toString(), c28(u"1"_s));
    }

    // The window checks the chart in PLANO before it runs.
    void hostChartWindow() {
        // The cast holds because initTestCase installed this type. Clearing first keeps a message
        // from an earlier test from being taken for this window's.
        auto* dlg = static_cast<ScriptedDialogService*>(&DialogService::instance());
        dlg->clear();
        frmTabQZPIer w;
        // No chart ZZZ is registered, so importar has to stop with the message.
        w.campo(u"txtCódigoPlano"_s)->setText(u"ZZZ"_s);
        w.importar();
        QCOMPARE(dlg->lastMessage(), u"Plano de Contas não cadastrado. Verifique e corrija."_s);
        // Clearing puts the default chart 001 back in the field. Validating it then passes and
        // fills the currency label from the chart's record; that chart has to be in the database,
        // as no test inserts it.
        w.limpar();
        QCOMPARE(w.campo(u"txtCódigoPlano"_s)->text(), u"001"_s);
        QVERIFY(w.validaPlano(true));
        QCOMPARE(w.findChild<QLabel*>(u"txtMoedaPlano"_s)->text(), u"R$"_s);
    }

    // Natures from the company's fiscal codes, dated with the run (a code the host leaves
    // undescribed keeps its description); cost centres from every
    // application, a blank code passed over and a missing date kept empty.
    void hostNaturesAndCentres() {
        // A fiscal code of another company. The check further down looks for it under any company,
        // so storing it under either one would fail the test.
        executa(u"INSERT INTO GRLACOFI (ACOFI_EMPRESA, ACOFI_UNIDADE, ACOFI_CODIGO, ACOFI_DESC_RED) "
                "VALUES ('02', '0001    ', '999901', 'OUTRA EMPRESA')"_s);
        ResultadoImportacaoHost r = ImportaNaturezasHost(false);
        QVERIFY(r.recusados.isEmpty());
        const auto n = gBancoDados().first(
            u"SELECT DATAATUALIZACAO, DESCRICAO FROM QZNatOperacao WHERE CODIGOEMP = '01' AND CODIGONTOP = '593301'"_s);
        // The date is that of the run, since the natures take none from the host here, and the
        // description is padded to the register's 45 characters.
        QVERIFY(n.has_value());
        QCOMPARE(n->value(0).toString(), hoje());
        QCOMPARE(n->value(1).toString(), u"PRESTACAO DE SERVICO ISSQN"_s.leftJustified(45));
        QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZNatOperacao WHERE CODIGONTOP = '999901'"_s));
        // A code the host describes with nothing keeps the stored description, dated with the run.
        const auto semDescricao = gBancoDados().first(
            u"SELECT DATAATUALIZACAO, DESCRICAO FROM QZNatOperacao WHERE CODIGOEMP = '01' AND CODIGONTOP = '110201'"_s);
        QVERIFY(semDescricao.has_value());
        QCOMPARE(semDescricao->value(0).toString(), hoje());
        QCOMPARE(semDescricao->value(1).toString(), u"COMPRA PARA COMERCIALIZACAO"_s.leftJustified(45));

        // An application whose code is one blank. It is counted as read but neither written nor
        // listed as refused, which is why the run must write exactly one row fewer than it reads.
        executa(u"INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES (' ', 'SEM CODIGO', '20250101')"_s);
        r = ImportaCentrosCustoHost(false);
        QVERIFY(r.recusados.isEmpty());
        QCOMPARE(r.gravados, r.lidos - 1);
        // LIKE with the trailing % finds the description even with the blanks that pad it in the
        // register.
        QVERIFY(!gBancoDados().exists(u"SELECT 1 FROM QZCentroCusto WHERE CODIGOEMP = '01' AND DESCRICAO LIKE 'SEM CODIGO%'"_s));
        // QString() also equals an empty text, so either NULL or '' passes here; a date of the run
        // put in place of the missing one would not.
        QCOMPARE(gBancoDados()
                     .scalar(u"SELECT DATAATUALIZACAO FROM QZCentroCusto WHERE CODIGOEMP = '01' AND CENTROCUSTO = ?"_s,
                             {c28(u"ESTOQUE"_s)})
                     .toString(),
                 QString());
        // An application that has a registration date keeps that date instead of the date of the
        // run, unlike the natures above.
        QCOMPARE(gBancoDados()
                     .scalar(u"SELECT DATAATUALIZACAO FROM QZCentroCusto WHERE CODIGOEMP = '01' AND CENTROCUSTO = ?"_s,
                             {c28(u"FATURAMENTO"_s)})
                     .toString(),
                 u"20250210"_s);
    }

    // Only the new codes of each register: a code the company's register holds (with the blanks
    // the register's width adds, where the host's code has none) keeps what it holds; one only
    // another company holds and one none holds are imported.
    void onlyNewCodes_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("prefixo");  // of the three codes
        QTest::addColumn<int>("largura");  // of the register's code
        // The width is that of the register's code column: the stored codes are padded to it,
        // while the host rows are inserted without blanks. "ZP1" thus has to match "ZP1" followed
        // by 25 blanks.
        QTest::newRow("plan of accounts") << u"QZPlanoContas"_s << u"CODIGOCONTA"_s << u"ZP"_s << 28;
        QTest::newRow("natures") << u"QZNatOperacao"_s << u"CODIGONTOP"_s << u"Z"_s << 6;
        QTest::newRow("cost centres") << u"QZCentroCusto"_s << u"CENTROCUSTO"_s << u"ZC"_s << 28;
    }
    void onlyNewCodes() {
        QFETCH(QString, registro);
        QFETCH(QString, chave);
        QFETCH(QString, prefixo);
        QFETCH(int, largura);
        // Builds the codes of the three situations: 1 is held by company 01, 2 by company 02
        // alone, and 3 by neither.
        const auto codigo = [&](int i) { return prefixo + QString::number(i); };
        for (int i = 1; i <= 3; ++i) {
            // Every account here is of level 1 and so totals into itself, which keeps the level
            // lengths out of this test. No PLANO row is inserted for chart N01, since the import
            // function is called directly, without the window that checks it.
            if (registro == u"QZPlanoContas"_s)
                executa(u"INSERT INTO PLANODETALHE (CODIGOEMP, CODIGOPLANO, CODIGOCONTA, GRAU, DATAATUAL, GRUPO, "
                        "RESULTADO, DESCRICAO) VALUES ('01', 'N01', ?, '1', ?, 'Ativo', 'N', 'DO HOST')"_s,
                        {codigo(i), QDate(2025, 12, 1)});
            else if (registro == u"QZNatOperacao"_s)
                executa(u"INSERT INTO GRLACOFI (ACOFI_EMPRESA, ACOFI_UNIDADE, ACOFI_CODIGO, ACOFI_DESC_RED) "
                        "VALUES ('01', '0001    ', ?, 'DO HOST')"_s,
                        {codigo(i)});
            else
                executa(u"INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_DATA_CAD) VALUES (?, 'DO HOST', "
                        "'20250101')"_s,
                        {codigo(i)});
        }
        // Table and column names can't be bound as parameters, so they are put into the text; they
        // come from the rows above. Company and code stay as ? marks, to be filled once for each
        // company.
        const QString guarda = u"INSERT INTO %1 (CODIGOEMP, %2, DESCRICAO) VALUES (?, ?, 'GUARDADA')"_s.arg(registro, chave);
        // GUARDADA marks the rows that were there first, against DO HOST in the host's rows, so
        // the description alone tells later which of the two a register holds.
        executa(guarda, {u"01"_s, codigo(1).leftJustified(largura)});
        executa(guarda, {u"02"_s, codigo(2).leftJustified(largura)});
        // The true asks for the new codes only, in each of the three imports.
        const ResultadoImportacaoHost r = registro == u"QZPlanoContas"_s ? ImportaPlanoContasHost(u"N01"_s, true)
                                          : registro == u"QZNatOperacao"_s ? ImportaNaturezasHost(true)
                                                                           : ImportaCentrosCustoHost(true);
        QVERIFY(r.recusados.isEmpty());
        QVERIFY(!r.interrompida);
        // Returns every description stored for the code, and RTRIM matches it padded or not. A
        // second row written beside the kept one, for instance without the padding, would
        // therefore show as a second entry and fail the comparison.
        const auto descricoes = [&](int i) {
            QStringList d;
            QSqlQuery q = gBancoDados().select(
                u"SELECT DESCRICAO FROM %1 WHERE CODIGOEMP = '01' AND RTRIM(%2) = ?"_s.arg(registro, chave), {codigo(i)});
            while (q.next()) d << q.value(0).toString().trimmed();
            return d;
        };
        // Code 1 keeps its one row untouched. Code 2 gets a row in company 01 although company 02
        // holds the same code, so the test for what is new has to look at the company too.
        QCOMPARE(descricoes(1), QStringList{u"GUARDADA"_s});
        QCOMPARE(descricoes(2), QStringList{u"DO HOST"_s});
        QCOMPARE(descricoes(3), QStringList{u"DO HOST"_s});
    }

    // The earlier of the own lines' emission and the third parties' entry; unused natures
    // keep their date; other companies' lines do not count.
    void natureDates() {
        // The starting date is later than any date used below, so a nature that still shows it was
        // not touched by the recomputation.
        for (const char* c : {"990001", "990002", "990003"})
            executa(u"INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DATAATUALIZACAO, DESCRICAO) VALUES ('01', ?, "
                    "'20261231', 'X')"_s,
                    {QString::fromLatin1(c)});
        // An own line of company 01, dated 10 March 2024. It uses the same nature as the first
        // third-party note below, which entered five days earlier.
        executa(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, DATAEMISSAO, NATUREZAOPER) "
                "VALUES ('01', '0001    ', 'S', '990001', '001', '20240310', '990001')"_s);
        // The sole line that uses nature 990003 belongs to company 02. If the company were not
        // part of the condition, the nature would take 20200101 from it.
        executa(u"INSERT INTO QZFisNFPJI (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, DATAEMISSAO, NATUREZAOPER) "
                "VALUES ('02', '0001    ', 'S', '990001', '001', '20200101', '990003')"_s);
        for (const auto& [numero, entrada, nat] : {std::tuple{"990001", "20240305", "990001"},
                                                   std::tuple{"990002", "20240402", "990002"}}) {
            // The emission date is earlier than every entry date, so taking it by mistake would
            // show as 20230101. The entry date is set in the header and not in the line inserted
            // next; the two share unit, participant, model, series and number.
            executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                    "DATAEMISSAO, DATAENTRADA) VALUES ('01', '0002    ', 'F00001        ', '55', '1    ', ?, '20230101', ?)"_s,
                    {QString::fromLatin1(numero), QString::fromLatin1(entrada)});
            executa(u"INSERT INTO QZFisNFTrI (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
                    "LINHA, DATAEMISSAO, NATUREZAOPER) VALUES ('01', '0002    ', 'F00001        ', '55', '1    ', ?, '001', "
                    "'20230101', ?)"_s,
                    {QString::fromLatin1(numero), QString::fromLatin1(nat)});
        }
        // Takes no arguments: it works on the company of the session, set in initTestCase.
        AtualizaDataNaturezas();
        auto data = [](const char* c) {
            return gBancoDados()
                .scalar(u"SELECT DATAATUALIZACAO FROM QZNatOperacao WHERE CODIGOEMP = '01' AND CODIGONTOP = ?"_s,
                        {QString::fromLatin1(c)})
                .toString();
        };
        // 990001 takes the entry of 5 March over its own emission of 10 March. 990002 has
        // third-party lines alone and takes their entry date.
        QCOMPARE(data("990001"), u"20240305"_s);
        QCOMPARE(data("990002"), u"20240402"_s);
        QCOMPARE(data("990003"), u"20261231"_s);
    }

    // One file per layout: an accepted line, and a line refused by each check (length, date
    // that is no date, date with a letter, blank code, and the chart's lower-case type).
    void textFiles_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("recusas");
        QTest::addColumn<QString>("gravado");
        // Builds one chart line by position: date 8, code 28, type 1, totalizing account 28,
        // description 45, group 20, level 1 and result flag 1, which make 132 characters.
        auto plano = [](const QString& data, const QString& codigo, const QString& tipo) {
            return data + codigo.leftJustified(28) + tipo + u"1.1"_s.leftJustified(28) + u"CONTA TEXTO"_s.leftJustified(45) +
                   u"Ativo"_s.leftJustified(20) + u"3N"_s;
        };
        QTest::newRow("chart, 132")
            << "P"
            << QStringList{plano(u"20250105"_s, u"1.1.09"_s, u"S"_s), plano(u"20250230"_s, u"1.1.10"_s, u"S"_s),
                           plano(u"2025O105"_s, u"1.1.11"_s, u"S"_s), plano(u"20250105"_s, u""_s, u"S"_s),
                           plano(u"20250105"_s, u"1.1.12"_s, u"a"_s), plano(u"20250105"_s, u"1.1.13"_s, u"S"_s).left(110)}
            << QStringList{u"Data inválida, registro não será aceito. Linha 2. Valor: 20250230"_s,
                           u"Data inválida, registro não será aceito. Linha 3. Valor: 2025O105"_s,
                           u"Código da Conta Contábil inválido, registro não será aceito. Linha 4. Valor: "_s +
                               QString(28, u' '),
                           u"Tipo da Conta Contábil inválido, registro não será aceito. Linha 5. Valor: a"_s,
                           u"Tamanho do registro do arquivo inválido : 110"_s}
            << "1.1.09";
        // Date 8, code 6 and description 45 make the 59 characters of a nature line.
        auto natureza = [](const QString& data, const QString& codigo) {
            return data + codigo.leftJustified(6) + u"NATUREZA TEXTO"_s.leftJustified(45);
        };
        // Month 13 is refused as a date. The last line is one blank too long, 60 characters, and
        // is refused as well: the length has to match exactly, even when the excess holds nothing.
        QTest::newRow("natures, 59")
            << "N"
            << QStringList{natureza(u"20250105"_s, u"880001"_s), natureza(u"20251301"_s, u"880002"_s),
                           natureza(u"20250105"_s, u""_s), natureza(u"20250105"_s, u"880003"_s) + u' '}
            << QStringList{u"Data inválida, registro não será aceito. Linha 2. Valor: 20251301"_s,
                           u"Código da Natureza de Operação inválido, registro não será aceito. Linha 3. Valor: "_s + QString(6, u' '),
                           u"Tamanho do registro do arquivo inválido : 60"_s}
            << "880001";
        // Date 8, code 28 and description 45 make the 81 characters of a cost centre line.
        auto centro = [](const QString& data, const QString& codigo) {
            return data + codigo.leftJustified(28) + u"CENTRO TEXTO"_s.leftJustified(45);
        };
        // The accepted code begins with a blank and must be stored with it, so the importer may
        // not trim the field. The last line lacks one trailing blank, which is enough to refuse
        // it.
        QTest::newRow("cost centres, 81")
            << "C"
            << QStringList{centro(u"20250105"_s, u" CC88"_s), centro(u"20250001"_s, u"CC89"_s),
                           centro(u"20250105"_s, u""_s), centro(u"20250105"_s, u"CC90"_s).left(80)}
            << QStringList{u"Data inválida, registro não será aceito. Linha 2. Valor: 20250001"_s,
                           u"Código do Centro de Custo/Despesa inválido, registro não será aceito. Linha 3. Valor: "_s +
                               QString(28, u' '),
                           u"Tamanho do registro do arquivo inválido : 80"_s}
            << " CC88";
    }
    void textFiles() {
        QFETCH(QString, layout);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, recusas);
        QFETCH(QString, gravado);
        const QString caminho = m_dir.path() + u"/"_s + layout + u".txt"_s;
        {
            // The inner block closes the file, and so flushes it, before the importer opens it.
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Latin-1 writes one byte for each character, which keeps the fixed positions in
            // place. The line ends are not part of the expected lengths.
            for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
        }
        const LayoutImportacao l = layout == u"P"_s ? LayoutImportacaoPlanoContas()
                                   : layout == u"N"_s ? LayoutImportacaoNaturezas()
                                                      : LayoutImportacaoCentrosCusto();
        ImportadorTextoIN86 imp(l);
        QStringList log;
        // Set before the import starts, so that no message is missed. Progress messages are
        // dropped and everything else is kept, so an unexpected message fails the comparison just
        // as a missing refusal does.
        imp.ocorrencia = [&log](const QString& t) {
            if (!t.startsWith(u"Processando"_s) && !t.startsWith(u"Arquivo "_s)) log << t;
        };
        const ResultadoImportacaoTexto r = imp.importa(caminho);
        QCOMPARE(log, recusas);
        QCOMPARE(r.gravadas, qint64(1));
        const int largura = layout == u"N"_s ? 6 : 28;
        // Table and key column come from the layout itself, so the row is looked for where the
        // importer was told to write it.
        const auto linha = gBancoDados().first(u"SELECT * FROM %1 WHERE CODIGOEMP = '01' AND %2 = ?"_s.arg(l.tabela, l.codigo.coluna),
                                               {gravado.leftJustified(largura)});
        QVERIFY(linha.has_value());
        QCOMPARE(linha->value(u"DATAATUALIZACAO"_s).toString(), u"20250105"_s);
        // Only the chart's layout has these columns. They lie behind the code and the description,
        // so right values here also show that the positions in the line are read correctly.
        if (layout == u"P"_s) {
            QCOMPARE(linha->value(u"TIPOCONTA"_s).toString(), u"S"_s);
            QCOMPARE(linha->value(u"CONTATOTALIZA"_s).toString(), c28(u"1.1"_s));
            QCOMPARE(linha->value(u"GRAU"_s).toString(), u"3"_s);
            QCOMPARE(linha->value(u"CONTADERESULTADO"_s).toString(), u"N"_s);
        }
    }

    // The demonstration files: what each brings and refuses.
    void demoFiles_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("gravadas");
        QTest::addColumn<int>("recusadas");
        QTest::newRow("chart") << "plano_contas.txt" << 4 << 2;
        QTest::newRow("natures") << "naturezas.txt" << 2 << 2;
        QTest::newRow("cost centres") << "centros_custo.txt" << 2 << 1;
    }
    void demoFiles() {
        QFETCH(QString, nome);
        QFETCH(int, gravadas);
        QFETCH(int, recusadas);
        // The folder comes from an environment variable that has to be set for the run; without it
        // the path would begin at the root and the files would not be found.
        const QString c = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/demo/in86/"_s + nome;
        const LayoutImportacao l = nome.startsWith(u"plano"_s)      ? LayoutImportacaoPlanoContas()
                                   : nome.startsWith(u"naturezas"_s) ? LayoutImportacaoNaturezas()
                                                                     : LayoutImportacaoCentrosCusto();
        // No message handler is set here, so the importer also has to run with nobody listening;
        // the counts come from the result it returns.
        const ResultadoImportacaoTexto r = ImportadorTextoIN86(l).importa(c);
        QCOMPARE(r.gravadas, qint64(gravadas));
        QCOMPARE(r.recusadas, qint64(recusadas));
    }
};

VEXQZ_TEST_MAIN(tst_in86_codes_imports)

}  // namespace in_tst_in86_codes_imports
#include "tst_in86_codes_imports.moc"
