// VEXQZ_BOTH_BACKENDS
// The payables and receivables titles: the host import (net paid value, instalments of one
// day, also with another document's payment between them, currency conversion, the other
// register's key), the register window's key rules and write, the IN86 titles files
// (golden files, listing title by register), and the text imports of the titles and of
// foreign trade (refusals, the other register's key, a failing insert that keeps the old
// row, one document number however it is written).
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/finance/GeradoresTitulos.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/finance/RegrasTitulos.h"
#include "in86/finance/frmMovQZFINTitu.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "in86/frame/In86Window.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_finance {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Company 09 is created by initTestCase for this class alone. The text imports' check queries
// spell the same code as a literal '09', so both must change together.
const QString kEmp = u"09"_s;

// The last argument also cuts text longer than n, so the result is exactly n characters. The
// tables' key columns are compared blank-padded, and a lookup with an unpadded key could miss its
// row.
QString pad(const QString& t, int n) { return t.leftJustified(n, u' ', true); }

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// A file that cannot be opened reads as an empty array, so a missing golden file shows up as a
// difference in the comparison and not as an open error.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden files are read from the source tree, not from the build directory, so
// VEXQZ_SOURCE_DIR must be set for the files tests to find them.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// Inserts a register row directly, past the window's and the importers' rules. The one amount
// serves as both operation and original value, the issue date is the first of the operation's
// month (20261008 gives 20261001), the due date is zeros and the filing number is "ARQ". The
// argument tipo is the register that owns the row (P payables, R receivables), while op is the
// operation letter.
void titulo(const QString& tipo, const QString& part, const QString& doc, const QString& num, const QString& data,
            const QString& op, const QString& valor, const QString& conta = u"2.1.01.001"_s,
            const QString& hist = u"TITULO"_s) {
    executa(u"INSERT INTO QZFinTitulo (CODIGOEMP, CODIGOCONTA, CODPARTICIPANTE, DATAOPERACAO, HISTORICO, VALOROPERACAO, "
            "TIPOOPERACAO, TIPODOCUMENTO, NUMERODOCUMENTO, VALORORIGINAL, DATAEMISSAO, DATAVENCIMENTO, NUMEROARQUIVO, "
            "TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {kEmp, pad(conta, 28), pad(part, 14), data, pad(hist, 50), valor, op, pad(doc, 3), pad(num, 12), valor,
             data.left(6) + u"01"_s, u"00000000"_s, pad(u"ARQ"_s, 12), tipo});
}

// A payable document of partner F/00001 and its instalments (due, value, paid, interest,
// withholding, discount).
void documentoPagar(const QString& numero, const QString& chegada, const QString& total,
                    const QList<QStringList>& parcelas) {
    // The total is written as given and is not summed from the instalments: A2 has a total of
    // 300.00 over instalments of 350.00. That lets the tests tell an original value taken from the
    // document from one added up from its parts.
    executa(u"INSERT INTO DOCUMENTOP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, "
            "NUMERO, CHEGADA, EMISSAO, VALORTOTAL, HISTORICO, MOEDA) VALUES (?, '0001    ', 'F', '00001', 'DUPL      ', "
            "'1  ', ?, ?, ?, ?, 'COMPRA', 'R$   ')"_s,
            {kEmp, numero, chegada + u" 08:00:00"_s, chegada, total});
    // Instalments are numbered 001, 002 and so on in list order. The order of due dates is free,
    // and A2 uses this by giving its second instalment the earliest date.
    int n = 0;
    for (const QStringList& p : parcelas)
        executa(u"INSERT INTO PARCELAP (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, CODIGODOCUMENTO, SERIE, "
                "NUMERO, PARCELA, VENCIMENTO, VALOR, RECEBIMENTO, VALORJUROS, VALORIRRF, VALORDESCONTO) VALUES (?, "
                "'0001    ', 'F', '00001', 'DUPL      ', '1  ', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {kEmp, numero, QString::number(++n).rightJustified(3, u'0'), p.at(0), p.at(1), p.at(2), p.at(3),
                 p.at(4), p.at(5)});
}

// A receivable document of partner C/00001 in a currency.
void documentoReceber(const QString& numero, const QString& emissao, const QString& total, const QString& moeda) {
    // No instalment is inserted for a receivable, which is why the imported rows are expected with
    // the due date 00000000. The doubled quote stores a history holding an apostrophe, so the
    // import has to carry that character through its own write. The currency must come padded to
    // five characters, as in the quote table.
    executa(u"INSERT INTO DOCUMENTOR (CODIGOEMP, CODIGOUNIDADE, CODIGODOCUMENTO, SERIE, NUMERO, TIPOEMPRESA, "
            "CODIGOEMPRESA, EMISSAO, VALORTOTAL, HISTORICO, MOEDA) VALUES (?, '0001    ', 'DUPL      ', '1  ', ?, 'C', "
            "'00001', ?, ?, 'VENDA D''AGUA', ?)"_s,
            {kEmp, numero, emissao + u" 10:00:00"_s, total, moeda});
}

// Gives the stored rows of one document number as text, ordered by operation date and then type,
// so a registration comes before a later payment. The partner is not part of the filter: two
// partners sharing a number would be mixed, so each case uses its own number.
QStringList linhasTitulo(const QString& numero) {
    QStringList out;
    QSqlQuery q = gBancoDados().select(
        u"SELECT TIPOOPERACAO, VALOROPERACAO, VALORORIGINAL, DATAVENCIMENTO, TIPO FROM QZFinTitulo WHERE CODIGOEMP = ? "
        "AND NUMERODOCUMENTO = ? ORDER BY DATAOPERACAO, TIPOOPERACAO"_s,
        {kEmp, pad(numero, 12)});
    // Amounts go through Valor with two decimals, so the comparison does not depend on how the
    // database driver returns a numeric column.
    while (q.next())
        out << q.value(0).toString() + u'|' + Valor::fromVariant(q.value(1)).toPlain(2) + u'|' +
                   Valor::fromVariant(q.value(2)).toPlain(2) + u'|' + q.value(3).toString() + u'|' + q.value(4).toString();
    return out;
}

// Latin-1 writes one byte per character, which keeps the fixed columns in place for accented text
// too. Each line ends in CR LF. The result is the path, or an empty string when the file cannot be
// created.
QString escreveArquivo(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return {};
    for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
    return caminho;
}

// A titles text line: account, participant, operation date (YYYYMMDD), history, value,
// type, document, number, original value, issue and due dates, filing number.
QString linhaTitulo(const QString& conta, const QString& part, const QString& data, const QString& tipo,
                    const QString& numero, const QString& vencimento = u"20261230"_s) {
    // The widths add up to 178: 28 + 14 + 8 + 50 + 17 + 1 + 3 + 12 + 17 + 8 + 8 + 12. The filing
    // number therefore starts at offset 166, which insercaoRecusadaMantemAnterior relies on. The
    // amounts are hundredths, so 12345 stands for 123.45 and 50000 for 500.00.
    return pad(conta, 28) + pad(part, 14) + data + pad(u"IMPORTADO D'AGUA"_s, 50) + u"00000000000012345"_s + tipo +
           u"NF "_s + pad(numero, 12) + u"00000000000050000"_s + u"20261101"_s + vencimento + pad(u"TX"_s, 12);
}

}  // namespace

// The database is opened once and its rows stay from one test to the next, so the tests keep apart
// by document number and by month: host documents in October and early November, generated files
// in September. Qt Test runs the slots in the order of declaration, and a new test should pick
// numbers and dates that leave the existing ones alone.
class tst_in86_finance : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;

    // Puts every produced file in the temporary directory, which is removed with the test object.
    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }

private slots:
    // Runs once, before all tests. The database has to be open before the first insert, and the
    // session's company currency is padded to five characters like the MOEDA values of the
    // documents.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gMatricula = u"DEMO           "_s;
        gSessao().gMoedaPadrao = u"R$   "_s;
        // A small company of its own, so the rows of each file are the fixture's.
        executa(u"INSERT INTO EMPRESA (Codigo, Nome, ESTADO, CGC, CIDADE) VALUES ('09', 'TITULOS TESTE LTDA', 'SP', "
                "'11444777000161', 'SAO PAULO')"_s);
        // The quotes are dated 1 October, while the documents that use them are of 5 and 6
        // October, so the import has to take an earlier quote when the day has none. The company
        // currency R$ gets no quote at all, nor does NQ$, the currency of B4.
        executa(u"INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES "
                "('UN$  ', '20261001', 1.0000), ('TS$  ', '20261001', 2.5000)"_s);
        // Host documents, one case a day.
        documentoPagar(u"A1"_s, u"2026-10-01"_s, u"100.00"_s,
                       {{u"2026-10-15"_s, u"100.00"_s, u"2026-10-02 09:00:00"_s, u"0"_s, u"80.00"_s, u"30.00"_s}});
        // The first two instalments are paid on 3 October at different hours and belong to one
        // payment row. The third is paid in November and must stay out of it.
        documentoPagar(u"A2"_s, u"2026-10-01"_s, u"300.00"_s,
                       {{u"2026-10-20"_s, u"100.00"_s, u"2026-10-03 09:00:00"_s, u"5.00"_s, u"0"_s, u"0"_s},
                        {u"2026-10-10"_s, u"200.00"_s, u"2026-10-03 17:30:00"_s, u"0"_s, u"0"_s, u"10.00"_s},
                        {u"2026-11-10"_s, u"50.00"_s, u"2026-11-03 09:00:00"_s, u"0"_s, u"0"_s, u"0"_s}});
        // A3 paid twice on 10/10, another document of the partner paid between the two.
        documentoPagar(u"A3"_s, u"2026-10-09"_s, u"300.00"_s,
                       {{u"2026-10-20"_s, u"100.00"_s, u"2026-10-10 09:00:00"_s, u"0"_s, u"0"_s, u"0"_s},
                        {u"2026-10-25"_s, u"200.00"_s, u"2026-10-10 15:00:00"_s, u"0"_s, u"0"_s, u"0"_s}});
        // A4 is paid at 12:00, between A3's payments of 09:00 and 15:00. Read in time order, A3's
        // instalments are not adjacent.
        documentoPagar(u"A4"_s, u"2026-10-09"_s, u"50.00"_s,
                       {{u"2026-10-20"_s, u"50.00"_s, u"2026-10-10 12:00:00"_s, u"0"_s, u"0"_s, u"0"_s}});
        documentoReceber(u"B1"_s, u"2026-10-04"_s, u"500.00"_s, u"R$   "_s);
        documentoReceber(u"B2"_s, u"2026-10-05"_s, u"700.00"_s, u"UN$  "_s);
        documentoReceber(u"B3"_s, u"2026-10-06"_s, u"100.00"_s, u"TS$  "_s);
        documentoReceber(u"B4"_s, u"2026-10-07"_s, u"100.00"_s, u"NQ$  "_s);
        // The import builds the key from the partner type and code joined (C00001), the document
        // code cut to three characters (DUP for DUPL) and the number. The payables row inserted
        // below has to match all of these, plus the date 20261008 and type C, for B5 to collide
        // with it.
        documentoReceber(u"B5"_s, u"2026-10-08"_s, u"900.00"_s, u"R$   "_s);
        // The key of B5's registration belongs to the payables; that of the text line TXR to
        // the receivables.
        titulo(u"P"_s, u"C00001"_s, u"DUP"_s, u"B5"_s, u"20261008"_s, u"C"_s, u"1.00"_s);
        titulo(u"R"_s, u"00000000000002"_s, u"NF"_s, u"TXR"_s, u"20261111"_s, u"C"_s, u"77.00"_s);
    }
    // Qt Test calls this before every test function and every data row. The fresh dialog service
    // starts with no messages, so a check for an empty last message cannot be met by one left from
    // an earlier row.
    void init() {
        gSessao().gCodigoEmp = kEmp;
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    // ------------------------------------------------------------ rules

    void conversao_data() {
        QTest::addColumn<QString>("moeda");
        QTest::addColumn<QString>("padrao");     // the company's quote ("" none)
        QTest::addColumn<QString>("documento");  // the document currency's quote ("" none)
        QTest::addColumn<QString>("esperado");   // the converted original value, or "sem cotação"
        // The document quote of 9 is there to be ignored. For the empty currency the lookup in
        // conversao would return it and give 9000.00, so the expected 1000.00 shows that an empty
        // currency counts as the company's.
        QTest::newRow("company currency") << "R$" << "" << "9" << "1000.00";
        QTest::newRow("no currency") << "" << "" << "9" << "1000.00";
        QTest::newRow("equal quotes") << "US$" << "5.5" << "5.5" << "1000.00";
        // A company currency without a quote counts as 1 and is no error: 1000 × 5.3520 / 1 =
        // 5352.00. With both quoted, the next row gives 1000 × 5 / 2 = 2500.00. Only a missing
        // quote of the document's currency ends in "sem cotação".
        QTest::newRow("converted") << "US$" << "" << "5.3520" << "5352.00";
        QTest::newRow("both quoted") << "US$" << "2" << "5" << "2500.00";
        QTest::newRow("no quote") << "EU$" << "" << "" << "sem cotação";
    }
    void conversao() {
        QFETCH(QString, moeda);
        QFETCH(QString, padrao);
        QFETCH(QString, documento);
        QFETCH(QString, esperado);
        // Stands in for the quote table. It ignores the date, tells the company's currency by its
        // trimmed code and reports a missing quote through the flag, returning 1 in that case. The
        // quote texts of the data rows must be parseable, since the result of parse is
        // dereferenced directly.
        const auto cotacao = [&](const QString& m, int, bool* sem) {
            const QString q = m.trimmed() == u"R$"_s ? padrao : documento;
            *sem = q.isEmpty();
            return q.isEmpty() ? Valor::fromInt(1) : *Valor::parse(q);
        };
        const ConversaoTitulo c = ConverteTitulo(*Valor::parse(u"500"_s), *Valor::parse(u"1000"_s), moeda, u"R$"_s,
                                                 20261112, cotacao);
        // The flag is looked at first, because without a quote the converted amount has no meaning
        // to compare.
        QCOMPARE(c.semCotacao ? u"sem cotação"_s : c.original.toPlain(2), esperado);
    }

    // ------------------------------------------------------------ host import

    void importacaoHost_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("linhas");   // type|net|original|due|register
        QTest::addColumn<QString>("recusa");       // part of the listed refusal; empty: none
        // 100.00 less 80.00 withheld and 30.00 discount is -10.00, and the net value is held at
        // 0.00. The original value stays the document's 100.00.
        QTest::newRow("withholdings and discount above the payment")
            << "CP" << QDate(2026, 10, 2) << "A1" << QStringList{u"P|0.00|100.00|20261015|P"_s} << "";
        // Net is (100 + 5) + (200 - 10) = 295.00, with the 300.00 document total as original
        // value. The due date is the earliest, 20261010, though it belongs to the second
        // instalment.
        QTest::newRow("two instalments on one day")
            << "CP" << QDate(2026, 10, 3) << "A2" << QStringList{u"P|295.00|300.00|20261010|P"_s} << "";
        // Both payments must add up to 300.00. If the rows were closed at each change of document
        // in time order, A3 would yield 100.00 and then 200.00 under one key, and the second would
        // replace the first.
        QTest::newRow("payments of one day around another document's")
            << "CP" << QDate(2026, 10, 10) << "A3" << QStringList{u"P|300.00|300.00|20261020|P"_s} << "";
        // Depends on the rows above: the P line of 3 October is already in the table from "two
        // instalments on one day", as nothing deletes it in between. This row also has to come
        // after the A1 case, because A1 arrives on the same 1 October and its registration would
        // add a C line there.
        QTest::newRow("registration with its instalments")
            << "CP" << QDate(2026, 10, 1) << "A2"
            << QStringList{u"C|300.00|300.00|20261010|P"_s, u"P|295.00|300.00|20261010|P"_s} << "";
        QTest::newRow("company currency, no instalment")
            << "CR" << QDate(2026, 10, 4) << "B1" << QStringList{u"C|500.00|500.00|00000000|R"_s} << "";
        QTest::newRow("equal quotes") << "CR" << QDate(2026, 10, 5) << "B2"
                                      << QStringList{u"C|700.00|700.00|00000000|R"_s} << "";
        // 100.00 at the quote 2.5000 gives 250.00, for the operation value and the original value
        // alike.
        QTest::newRow("converted") << "CR" << QDate(2026, 10, 6) << "B3" << QStringList{u"C|250.00|250.00|00000000|R"_s}
                                   << "";
        // A document that cannot be converted is refused and leaves no row, not one with the
        // unconverted amount.
        QTest::newRow("no quote") << "CR" << QDate(2026, 10, 7) << "B4" << QStringList{}
                                  << "sem cotação da moeda NQ$ em 07/10/2026";
        // The expected line is the payables row put in by initTestCase, still with its 1.00 and
        // register P. The refused 900.00 must not have touched it.
        QTest::newRow("other register's key") << "CR" << QDate(2026, 10, 8) << "B5"
                                              << QStringList{u"C|1.00|1.00|00000000|P"_s}
                                              << "Registro cadastrado no Contas a Pagar";
    }
    void importacaoHost() {
        QFETCH(QString, registro);
        QFETCH(QDate, dia);
        QFETCH(QString, numero);
        QFETCH(QStringList, linhas);
        QFETCH(QString, recusa);
        // Twice: the second run replaces the rows of the first by key.
        for (int vez = 0; vez < 2; ++vez) {
            const ResultadoImportacaoTitulos r = ImportaTitulosHost(registro, dia, dia);
            // Registrations and payments are two steps with a list of refusals each. They are
            // joined so that a refusal in the step a case is not about fails it too.
            const QStringList recusados = r.cadastros.recusados + r.baixas.recusados;
            if (recusa.isEmpty()) QVERIFY2(recusados.isEmpty(), qPrintable(recusados.join(u'\n')));
            else QVERIFY2(recusados.size() == 1 && recusados.first().contains(recusa), qPrintable(recusados.join(u'\n')));
            // Checked inside the loop, so the first run proves the insert and the second that
            // replacing by key neither duplicates a row nor adds to its amounts.
            QCOMPARE(linhasTitulo(numero), linhas);
        }
    }

    void importacaoHostJanela() {
        frmMovQZFINTIer w(u"CR"_s);
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
        // Dates are typed as day, month, year: 09/10/2026 to 01/10/2026 is a period running
        // backwards, which validaFinal refuses with a message.
        setTypedDigits(w.campo(u"txtInicial"_s), u"09102026"_s);
        setTypedDigits(w.campo(u"txtFinal"_s), u"01102026"_s);
        QVERIFY(!w.validaFinal());
        QCOMPARE(m_dlg->lastMessage(), u"Data inicial não pode ser maior a final. Verifique e corrija."_s);
        // A period without documents says so for both steps.
        setTypedDigits(w.campo(u"txtInicial"_s), u"010926"_s);
        // The start date above was typed with a two-digit year, 010926, and has to be accepted as
        // 2026 for the period to be valid against this end date.
        setTypedDigits(w.campo(u"txtFinal"_s), u"02092026"_s);
        QVERIFY(w.validaFinal());
        w.importar();
        // The first message is skipped because it is the refused period from above. Comparing the
        // whole rest also proves that the valid period raised no message of its own.
        QCOMPARE(m_dlg->messages().mid(1), (QStringList{u"Não existem registros de cadastramento a importar no Período "
                                                         "informado"_s,
                                                         u"Não existem registros de pagamento a importar no Período "
                                                         "informado"_s}));
        QVERIFY(!w.botao(u"cmdIncluir"_s)->isEnabled());
    }

    // ------------------------------------------------------------ register window

    void regrasRegistro_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("existente");   // TIPO of a row of the key ("" none)
        QTest::addColumn<QString>("mensagem");    // "" accepted
        QTest::addColumn<bool>("alterar");        // "&Alterar" on after an accepted key
        // The message names the register that owns the stored row, not the one of the open window.
        const QString outroCR = u"Registro cadastrado no Contas a Receber, verifique e corrija."_s;
        const QString outroCP = u"Registro cadastrado no Contas a Pagar, verifique e corrija."_s;
        // With no stored row, payables take C, P and B, and receivables take C, R and B. The other
        // register's payment letter has a message of its own, apart from the one for a letter
        // outside the list.
        QTest::newRow("payables C") << "CP" << "C" << "" << "" << false;
        QTest::newRow("payables P") << "CP" << "P" << "" << "" << false;
        QTest::newRow("payables R") << "CP" << "R" << "" << "Opção inválida para o Contas a Pagar" << false;
        QTest::newRow("payables B") << "CP" << "B" << "" << "" << false;
        QTest::newRow("payables b: only the capitals of the list")
            << "CP" << "b" << "" << "Informe o Tipo da Operação conforme opções." << false;
        QTest::newRow("receivables C") << "CR" << "C" << "" << "" << false;
        QTest::newRow("receivables P") << "CR" << "P" << "" << "Opção inválida para o Contas a Receber" << false;
        QTest::newRow("receivables R") << "CR" << "R" << "" << "" << false;
        QTest::newRow("receivables B") << "CR" << "B" << "" << "" << false;
        QTest::newRow("other letter") << "CR" << "X" << "" << "Informe o Tipo da Operação conforme opções." << false;
        // An accepted key that already has a row of the same register turns the window to changing
        // and deleting, so "alterar" is true here alone.
        QTest::newRow("own register's row") << "CP" << "C" << "P" << "" << true;
        QTest::newRow("payables on a receivables row") << "CP" << "B" << "R" << outroCR << false;
        QTest::newRow("receivables on a payables row") << "CR" << "C" << "P" << outroCP << false;
    }
    void regrasRegistro() {
        QFETCH(QString, registro);
        QFETCH(QString, tipo);
        QFETCH(QString, existente);
        QFETCH(QString, mensagem);
        QFETCH(bool, alterar);
        // The data rows share the number REG, so the row stored for the previous one must go
        // first. Otherwise a case without a stored row would find one.
        executa(u"DELETE FROM QZFinTitulo WHERE CODIGOEMP = ? AND NUMERODOCUMENTO = ?"_s, {kEmp, pad(u"REG"_s, 12)});
        // The stored row carries the same partner, document, number, date and operation type as
        // the key typed below. The window takes the date as 05112026 and has to look it up as
        // 20261105.
        if (!existente.isEmpty())
            titulo(existente, u"00000000000001"_s, u"NF"_s, u"REG"_s, u"20261105"_s, tipo.toUpper(), u"10.00"_s);
        frmMovQZFINTitu w(registro);
        w.setValor(u"txtCodParticipante"_s, u"00000000000001"_s);
        w.setValor(u"txtDocumento"_s, u"NF"_s);
        w.setValor(u"txtNumero"_s, u"REG"_s);
        w.setValor(u"txtDataOperação"_s, u"05112026"_s);
        w.campoChave()->setText(tipo);
        const bool ok = w.validaChave();
        QCOMPARE(ok, mensagem.isEmpty());
        QCOMPARE(m_dlg->lastMessage(), mensagem);
        // Including needs an accepted key without a row, while changing and deleting need one with
        // a row. A refused key leaves all three buttons off.
        QCOMPARE(w.botao(u"cmdIncluir"_s)->isEnabled(), ok && !alterar);
        QCOMPARE(w.botao(u"cmdAlterar"_s)->isEnabled(), alterar);
        QCOMPARE(w.botao(u"cmdExcluir"_s)->isEnabled(), alterar);
        // A stored row is shown, the other register's too before it is refused.
        QCOMPARE(w.valor(u"txtHistorico"_s).trimmed(), existente.isEmpty() ? QString() : u"TITULO"_s);
    }

    // The operation type offers the list of the window's design; a pick runs the key's
    // look-up as Enter does.
    void tipoOperacaoOfereceOpcoes() {
        executa(u"DELETE FROM QZFinTitulo WHERE CODIGOEMP = ? AND NUMERODOCUMENTO = ?"_s, {kEmp, pad(u"OPC"_s, 12)});
        frmMovQZFINTitu w(u"CP"_s);
        // The field names pass through fromUtf8 because one of them holds accented letters.
        for (const auto& [c, v] : {std::pair{"txtCodParticipante", "00000000000001"}, std::pair{"txtDocumento", "NF"},
                                   std::pair{"txtNumero", "OPC"}, std::pair{"txtDataOperação", "05112026"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        // The menu is looked up by name among the children of the key field, so both its object
        // name and its parent matter here.
        auto* menu = w.campoChave()->findChild<QMenu*>(u"mnuOpções"_s);
        QVERIFY(menu);
        QStringList itens;
        for (const QAction* a : menu->actions()) itens << a->text();
        // The payables window offers R as well, although regrasRegistro shows the key check
        // refusing it there. The list is the same for both registers and the check comes
        // afterwards.
        QCOMPARE(itens, (QStringList{u"C"_s, u"P"_s, u"R"_s, u"B"_s}));
        // Index 3 is the entry B. validaChave is not called in this test, so the enabled
        // cmdIncluir at the end proves that the pick itself ran the look-up.
        menu->actions().at(3)->trigger();
        QCOMPARE(w.campoChave()->text(), u"B"_s);
        QCOMPARE(w.findChild<QLabel*>(u"lblDescTipoOperação"_s)->text(), u"Outras Baixas"_s);
        QVERIFY(w.botao(u"cmdIncluir"_s)->isEnabled());
    }

    // Takes one new receivable through the window from key to stored row, checking the refusals on
    // the way. It calls the window's methods directly, so the order key, details, pre-write check,
    // write is kept by the test.
    void inclusaoJanela() {
        executa(u"DELETE FROM QZFinTitulo WHERE CODIGOEMP = ? AND NUMERODOCUMENTO = ?"_s, {kEmp, pad(u"JAN"_s, 12)});
        frmMovQZFINTitu w(u"CR"_s);
        w.setValor(u"txtCodParticipante"_s, u"00000000000001"_s);
        w.setValor(u"txtDocumento"_s, u"NF"_s);
        w.setValor(u"txtNumero"_s, u"JAN"_s);
        w.setValor(u"txtDataOperação"_s, u"20112026"_s);
        w.campoChave()->setText(u"R"_s);
        QVERIFY(w.validaChave());
        w.setValor(u"txtHistorico"_s, u"RECEBIMENTO D'AGUA"_s);
        w.setValor(u"txtEmissão"_s, u"05112026"_s);
        w.setValor(u"txtVencimento"_s, u"05122026"_s);
        // The title value uses the Brazilian format, with a point for thousands and a comma for
        // decimals, and is stored as 1234.50 in VALORORIGINAL. The net value typed as 1000 becomes
        // 1000.00 in VALOROPERACAO.
        w.setValor(u"txtValorTitulo"_s, u"1.234,50"_s);
        w.setValor(u"txtValorLiqTitulo"_s, u"1000"_s);
        // The account is asked for by the write, not by its Enter.
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(), u"Conta Contábil inválida, não pode estar em branco"_s);
        w.setValor(u"txtCódigoConta"_s, u"1.1.02.001"_s);
        // An issue after the operation date is refused.
        w.setValor(u"txtEmissão"_s, u"21112026"_s);
        QVERIFY(!w.validacaoPreGravacao());
        QCOMPARE(m_dlg->lastMessage(),
                 u"Data de Operação não pode ser menor que a data de Emissão do Documento. Verifique e corrija."_s);
        // Puts back an issue date before the operation date of 20/11/2026, so that the write has
        // nothing left to refuse.
        w.setValor(u"txtEmissão"_s, u"05112026"_s);
        w.incluir();
        // The query uses the full stored key, with NF padded to three characters and the number to
        // twelve. A row written without padding would not be relied on to match.
        const auto r = gBancoDados().first(
            u"SELECT TIPO, CODIGOCONTA, HISTORICO, VALOROPERACAO, VALORORIGINAL, DATAEMISSAO, DATAVENCIMENTO, "
            "NUMEROARQUIVO FROM QZFinTitulo WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ? AND TIPODOCUMENTO = 'NF ' AND "
            "NUMERODOCUMENTO = ? AND DATAOPERACAO = '20261120' AND TIPOOPERACAO = 'R'"_s,
            {kEmp, u"00000000000001"_s, pad(u"JAN"_s, 12)});
        // Must come before the checks below, which dereference the result.
        QVERIFY(r);
        QCOMPARE(r->value(0).toString(), u"R"_s);
        QCOMPARE(r->value(1).toString(), pad(u"1.1.02.001"_s, 28));
        // The apostrophe typed in the history is stored as a blank, so D'AGUA becomes D AGUA and
        // the text keeps its length.
        QCOMPARE(r->value(2).toString(), pad(u"RECEBIMENTO D AGUA"_s, 50));
        QCOMPARE(Valor::fromVariant(r->value(3)).toPlain(2), u"1000.00"_s);
        QCOMPARE(Valor::fromVariant(r->value(4)).toPlain(2), u"1234.50"_s);
        QCOMPARE(r->value(5).toString() + r->value(6).toString(), u"2026110520261205"_s);
        // A filing number left unfilled is stored as twelve blanks, not as null or an empty
        // string.
        QCOMPARE(r->value(7).toString(), QString(12, u' '));
    }

    // ------------------------------------------------------------ files

    void arquivos_data() {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("cabecalho");   // the listing's title
        // Three payables rows fall in September. Of the three receivables rows added with them,
        // the one of 31 August lies outside the period, which leaves two.
        QTest::newRow("payables") << "CP" << "titulos_cp.txt" << 3 << "FORNECEDORES";
        QTest::newRow("receivables") << "CR" << "titulos_cr.txt" << 2 << "CLIENTES";
    }
    void arquivos() {
        QFETCH(QString, registro);
        QFETCH(QString, arquivo);
        QFETCH(int, registros);
        QFETCH(QString, cabecalho);
        // The rows for both registers are inserted once, in the payables case, as a second insert
        // would repeat the same keys. The receivables case relies on the payables case having run
        // before it.
        if (QTest::currentDataTag() == QLatin1String("payables")) {
            // Rows of September: kept apart from the other tests' rows of October and November.
            titulo(u"P"_s, u"00000000000002"_s, u"NF"_s, u"000004590"_s, u"20260901"_s, u"C"_s, u"8000.00"_s);
            titulo(u"P"_s, u"00000000000002"_s, u"NF"_s, u"000004590"_s, u"20260915"_s, u"P"_s, u"1234.50"_s);
            titulo(u"P"_s, u"00000000000003"_s, u"CTE"_s, u"000000789"_s, u"20260930"_s, u"B"_s, u"0.10"_s,
                   u"2.1.01.002"_s);
            titulo(u"R"_s, u"00000000000001"_s, u"NF"_s, u"000002101"_s, u"20260902"_s, u"C"_s, u"12500.00"_s,
                   u"1.1.02.001"_s);
            titulo(u"R"_s, u"00000000000004"_s, u"INV"_s, u"EXP2110"_s, u"20260910"_s, u"R"_s, u"10704.00"_s,
                   u"1.1.02.001"_s);
            // Dated one day before the period starts, to check that the lower bound leaves it out.
            titulo(u"R"_s, u"00000000000004"_s, u"INV"_s, u"EXP2111"_s, u"20260831"_s, u"C"_s, u"1.00"_s,
                   u"1.1.02.001"_s);
        }
        JanelaGeradorIN86 w(ConfigTitulos(registro));
        w.campo(u"txtInicial"_s)->setText(u"01092026"_s);
        w.campo(u"txtFinal"_s)->setText(u"30092026"_s);
        const QString destino = caminho(arquivo);
        // The answer to the file dialog has to be queued before escolheArquivo asks for it.
        m_dlg->files << destino;
        w.escolheArquivo();
        w.gera();
        QVERIFY2(w.ultimoErro().isEmpty(), qPrintable(w.ultimoErro()));
        QCOMPARE(w.ultimosRegistros(), qint64(registros));
        const QByteArray obtido = le(destino);
        // With this variable set, the output just generated becomes the golden file, and the
        // comparison below then holds by construction. The other checks still apply, and the new
        // file has to be read through before it is kept.
        if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
            QFile g(golden(arquivo));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(obtido);
        }
        QCOMPARE(obtido, le(golden(arquivo)));
        // Splitting at LF leaves the CR on each line, so a record of 178 characters measures 179.
        // The empty piece after the last line end is skipped.
        for (const QByteArray& linha : obtido.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), 179);  // with its CR
        // The listing is a second file whose name is derived from the chosen one. Its title must
        // name suppliers or customers according to the register.
        QVERIFY(QString::fromLatin1(le(NomeArquivoListagem(destino))).contains(cabecalho));
    }

    // ------------------------------------------------------------ text imports

    void importacaoTexto_data() {
        QTest::addColumn<QString>("layout");   // CP, CR, EXP, IMP
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("recusas");
        QTest::addColumn<QString>("conferencia");  // a row the run must leave, as SQL answering one value
        QTest::addColumn<QString>("esperado");
        const QString conta = u"2.1.01.001"_s, part = u"00000000000002"_s;
        // Seven lines with one fault each after a valid first: blank account, date in
        // day-month-year order, lower-case type, zero due date, a key held by the receivables, and
        // a line of 5 characters. Each refusal gives the line number and the raw value, except the
        // length message, which gives just the length found.
        QTest::newRow("payables")
            << "CP"
            << QStringList{linhaTitulo(conta, part, u"20261110"_s, u"C"_s, u"TXP"_s),
                           linhaTitulo({}, part, u"20261110"_s, u"C"_s, u"TXP"_s),
                           linhaTitulo(conta, part, u"10112026"_s, u"C"_s, u"TXP"_s),
                           linhaTitulo(conta, part, u"20261110"_s, u"c"_s, u"TXP"_s),
                           linhaTitulo(conta, part, u"20261110"_s, u"P"_s, u"TXP"_s, u"00000000"_s),
                           linhaTitulo(conta, part, u"20261111"_s, u"C"_s, u"TXR"_s), u"CURTA"_s}
            << QStringList{u"Conta Contábil inválida, registro não será aceito. Linha 2. Valor: "_s + QString(28, u' '),
                           u"Data inválida, registro não será aceito. Linha 3. Valor: 10112026"_s,
                           u"Tipo de Operação inválida, registro não será aceito. Linha 4. Valor: c"_s,
                           u"Data inválida, registro não será aceito. Linha 5. Valor: 00000000"_s,
                           u"Registro cadastrado no Contas a Receber, registro não será aceito. Linha 6. Valor: "_s +
                               pad(part, 14) + u"/NF /"_s + pad(u"TXR"_s, 12) + u"/20261111/C"_s,
                           u"Tamanho do registro do arquivo inválido : 5"_s}
            // The amounts are hundredths; the receivables row of line 6 is kept.
            << u"SELECT TIPO || HISTORICO FROM QZFinTitulo WHERE CODIGOEMP = '09' AND NUMERODOCUMENTO = "
               "'TXR         ' AND TIPOOPERACAO = 'C'"_s
            << u"R"_s + pad(u"TITULO"_s, 50);
        QTest::newRow("receivables")
            << "CR" << QStringList{linhaTitulo(conta, part, u"20261112"_s, u"P"_s, u"TXC"_s)} << QStringList{}
            // A "P" line is taken by the receivables as it is.
            << u"SELECT TIPO || TIPOOPERACAO FROM QZFinTitulo WHERE CODIGOEMP = '09' AND NUMERODOCUMENTO = "
               "'TXC         '"_s
            << u"RP"_s;
        // model, series, number, date, RE, DDE
        QTest::newRow("export dispatches")
            << "EXP"
            << QStringList{u"011    000321202611163333333333 TX9         "_s,
                           u"011    321   20261117           TX9         "_s,
                           u"011    322   20261117           "_s + QString(12, u' ')}
            << QStringList{u"Número do Despacho de Exportação inválido, registro não será aceito. Linha 3. Valor: "_s +
                           QString(12, u' ')}
            // "000321" and "321" are one document: the later line replaced the first.
            << u"SELECT DATAEMISSAO || NUMEROREGEX FROM QZCexExp WHERE CODIGOEMP = '09' AND NUMERONOTA = '000321'"_s
            << u"20261117           "_s;
        // The first line is accepted and its number 55 is stored as 000055. The second has a date
        // of seven digits and a blank, the third a blank declaration number.
        QTest::newRow("import declarations")
            << "IMP"
            << QStringList{u"011    55    20261118DI00000001"_s, u"011    56    2026111           "_s,
                           u"011    57    20261118          "_s}
            << QStringList{u"Data inválida, registro não será aceito. Linha 2. Valor: 2026111 "_s,
                           u"Número da Declaração de Importação inválido, registro não será aceito. Linha 3. Valor: "_s +
                               QString(10, u' ')}
            << u"SELECT NUMERODECIM FROM QZCexImp WHERE CODIGOEMP = '09' AND NUMERONOTA = '000055'"_s
            << u"DI00000001"_s;
    }
    void importacaoTexto() {
        QFETCH(QString, layout);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, recusas);
        QFETCH(QString, conferencia);
        QFETCH(QString, esperado);
        // The file is named after the layout, so the four cases do not overwrite one another.
        const QString arquivo = escreveArquivo(caminho(layout + u".TXT"_s), linhas);
        const bool titulos = layout == u"CP"_s || layout == u"CR"_s;
        ImportadorTextoIN86 imp(titulos ? LayoutImportacaoTitulos(layout)
                                        : LayoutImportacaoComercioExterior(layout == u"IMP"_s));
        // These columns are not in the text lines and get the same value in every row of the run:
        // the register's letter for titles, the unit for foreign trade.
        if (titulos) imp.fixos << qMakePair(u"TIPO"_s, QVariant(LetraRegistroTitulos(layout)));
        else imp.fixos << qMakePair(u"CODIGOUNIDADE"_s, QVariant(u"0001    "_s));
        QStringList ocorrencias;
        // Progress texts arrive through the same callback as the refusals and are dropped by their
        // first word, so the comparison covers the refusals alone, in order. The list is captured
        // by reference and must outlive the call to importa.
        imp.ocorrencia = [&](const QString& t) {
            if (!t.startsWith(u"Processando"_s) && !t.startsWith(u"Arquivo "_s)) ocorrencias << t;
        };
        imp.importa(arquivo);
        QCOMPARE(ocorrencias, recusas);
        // The stored row is checked as well as the messages, since a line could be reported as
        // refused and still have changed the table.
        QCOMPARE(gBancoDados().scalar(conferencia).toString(), esperado);
    }

    void insercaoRecusadaMantemAnterior() {
        // A unique filing number per company makes the second line's insert fail after its delete.
        titulo(u"P"_s, u"00000000000002"_s, u"NF"_s, u"UNQ1"_s, u"20261113"_s, u"C"_s, u"5.00"_s);
        executa(u"UPDATE QZFinTitulo SET NUMEROARQUIVO = 'UNICO1      ' WHERE CODIGOEMP = '09' AND NUMERODOCUMENTO = "
                "'UNQ1        '"_s);
        titulo(u"P"_s, u"00000000000002"_s, u"NF"_s, u"UNQ2"_s, u"20261113"_s, u"C"_s, u"6.00"_s);
        executa(u"UPDATE QZFinTitulo SET NUMEROARQUIVO = 'UNICO2      ' WHERE CODIGOEMP = '09' AND NUMERODOCUMENTO = "
                "'UNQ2        '"_s);
        // The index covers just the UNICO filing numbers of company 09. The fixture's other rows
        // share the filing number ARQ and would make a full unique index impossible to create.
        executa(u"CREATE UNIQUE INDEX TST_TITULO_ARQ ON QZFinTitulo (CODIGOEMP, NUMEROARQUIVO) WHERE CODIGOEMP = '09' "
                "AND NUMEROARQUIVO LIKE 'UNICO%'"_s);
        QString linha = linhaTitulo(u"2.1.01.001"_s, u"00000000000002"_s, u"20261113"_s, u"C"_s, u"UNQ1"_s);
        // Offset 166 is where the filing number starts in the line. The line has UNQ1's key but
        // UNQ2's filing number, so replacing UNQ1 collides with the UNQ2 row in the index.
        linha.replace(166, 12, pad(u"UNICO2"_s, 12));
        const QString arquivo = escreveArquivo(caminho(u"UNICO.TXT"_s), {linha});
        ImportadorTextoIN86 imp(LayoutImportacaoTitulos(u"CP"_s));
        imp.fixos << qMakePair(u"TIPO"_s, QVariant(u"P"_s));
        QStringList ocorrencias;
        imp.ocorrencia = [&](const QString& t) {
            if (t.startsWith(u"Registro não gravado"_s)) ocorrencias << t;
        };
        const ResultadoImportacaoTexto r = imp.importa(arquivo);
        // Dropped before the comparisons, because a failing QCOMPARE leaves the function at once
        // and the index would then stay for whatever runs next.
        executa(u"DROP INDEX TST_TITULO_ARQ"_s);
        QCOMPARE(r.gravadas, qint64(0));
        QCOMPARE(ocorrencias.size(), 1);
        // The old row must be back whole, with 5.00 and UNICO1. Had the text line been stored, the
        // value would be 123.45, and a delete without its insert undone would leave no row to
        // find.
        QCOMPARE(Valor::fromVariant(gBancoDados().scalar(
                                        u"SELECT VALOROPERACAO FROM QZFinTitulo WHERE CODIGOEMP = '09' AND "
                                        "NUMERODOCUMENTO = 'UNQ1        ' AND NUMEROARQUIVO = 'UNICO1      '"_s))
                     .toPlain(2),
                 u"5.00"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_finance)

}  // namespace in_tst_in86_finance
#include "tst_in86_finance.moc"
