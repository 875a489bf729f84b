// VEXQZ_BOTH_BACKENDS
// The goods-note imports from the host tables: the host note number's key form, the header
// and line imports on the demo month (the freight document as line "001"), the complements
// (the credit parts by CST), a re-run that leaves the same rows, a number too long listed and
// not imported, a failing insert that keeps the stored row, a held row that stops the run, and
// the window; look-ups that fail and take their defaults; another station saving during a
// run.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/frame/CreditoPorCst.h"
#include "in86/frame/HostNoteImport.h"
#include "in86/frame/NumeroNotaHost.h"
#include "in86/goods_notes/ImportacaoComplementosHost.h"
#include "in86/goods_notes/ImportacaoNotasHost.h"
#include "in86/goods_notes/ImportacaoNotasJanelas.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "in86/frame/In86Window.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_import_host {
using namespace vexqz;
using namespace vexqz::in86;
// The IN86 area's, beside the goods notes' import result of the same name.
using in86::ResultadoImportacaoHost;
using namespace Qt::StringLiterals;

namespace {

const QString kU1 = u"0001    "_s;
const QString kNov1 = u"20261101"_s, kNov30 = u"20261130"_s;

// A column of an own note (or of its line when linha is given) of unit 0001.
QString propria(const QString& tabela, const QString& coluna, const QString& tipo, const QString& numero,
                const QString& linha = {}) {
    // No row gives an empty text, and so does an empty column; the tests use this to show that a
    // note was left out.
    QString sql = u"SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPO = ? AND NUMERO = ?"_s.arg(
        coluna, tabela);
    QVariantList p{kU1, tipo, numero};
    // The comma operator keeps both halves under the if: the condition and its bound value are
    // added together or not at all.
    if (!linha.isEmpty()) sql += u" AND LINHA = ?"_s, p << linha;
    return gBancoDados().scalar(sql, p).toString();
}
// Callers may pass the participant code short, as it is padded here to the fourteen characters of
// the key. The series is fixed at 1, so a note stored under another series reads as absent.
QString terceiro(const QString& tabela, const QString& coluna, const QString& part, const QString& modelo,
                 const QString& numero, const QString& linha = {}) {
    QString sql = u"SELECT %1 FROM %2 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND CODPARTICIPANTE = ? "
                  "AND TIPODOCUMENTO = ? AND SERIE = '1    ' AND NUMERO = ?"_s.arg(coluna, tabela);
    QVariantList p{kU1, part.leftJustified(14), modelo, numero};
    if (!linha.isEmpty()) sql += u" AND LINHA = ?"_s, p << linha;
    return gBancoDados().scalar(sql, p).toString();
}
// Brings an amount to a fixed number of decimals, so a comparison does not hang on how each
// backend writes a number as text: 100 and 100.000 both read 100.00.
QString valor(const QString& texto, int decimais = 2) { return Valor::fromVariant(texto).toPlain(decimais); }
int linhas(const QString& tabela) {
    return gBancoDados()
        .scalar(u"SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ?"_s.arg(tabela), {kU1})
        .toInt();
}

}  // namespace

// Each test function, and each data row of one, starts from a database that init() opens anew. The
// tests count on that: they add triggers, rename host tables and change rows without putting
// anything back.
class tst_in86_goods_import_host : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    void init() {
        // These conversions need no database. They are recognised by the start of the function's
        // name, so a new test whose name begins with cfop or hostNoteNumber would run without
        // database, session or dialogs.
        if (QByteArray(QTest::currentTestFunction()).startsWith("hostNoteNumber") ||
            QByteArray(QTest::currentTestFunction()).startsWith("cfop"))
            return;
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // The result is four characters wide in each case. Up to the end of 2002 the code loses its
    // point and its fourth digit, so 5.102 gives 510 and a blank; one day later it gives 5102. The
    // three-digit code of 2004 is padded in the same way.
    void cfop_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("cfop");
        QTest::newRow("last day of 2002") << u"5.102"_s << u"20021231"_s << u"510 "_s;
        QTest::newRow("first day of 2003") << u"5.102"_s << u"20030101"_s << u"5102"_s;
        QTest::newRow("short code") << u"5.10"_s << u"20040101"_s << u"510 "_s;
    }
    void cfop() {
        QFETCH(QString, host);
        QFETCH(QString, emissao);
        QFETCH(QString, cfop);
        QCOMPARE(CfopNota(host, emissao), cfop);
    }
    // The key holds six characters. Leading zeros beyond that are dropped and short numbers are
    // filled, so 0000123456 gives 123456 and 123 gives 000123. What counts is the significant
    // length: 0123456 fits, 1234567 does not.
    void hostNoteNumber_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("numero");  // empty: refused
        QTest::newRow("10 characters") << u"0000123456"_s << u"123456"_s;
        QTest::newRow("10 with zeros") << u"0000012345"_s << u"012345"_s;
        QTest::newRow("7 significant") << u"1234567"_s << QString();
        QTest::newRow("10 above 999999") << u"0001234567"_s << QString();
        QTest::newRow("3 characters") << u"123"_s << u"000123"_s;
        QTest::newRow("blank-padded") << u"  12345   "_s << u"012345"_s;
        QTest::newRow("7 with a leading zero") << u"0123456"_s << u"123456"_s;
        QTest::newRow("blank") << u"          "_s << QString();
        // Not a numeric conversion: letters survive, so 00A12 becomes 000A12. A number made of
        // zeros is accepted as 000000, while a blank one is refused.
        QTest::newRow("letters") << u"00A12"_s << u"000A12"_s;
        QTest::newRow("zero") << u"0000000000"_s << u"000000"_s;
    }
    void hostNoteNumber() {
        QFETCH(QString, host);
        QFETCH(QString, numero);
        const NumeroNota n = NumeroNotaHost(host);
        QCOMPARE(n.numero, numero);
        QCOMPARE(n.valido(), !numero.isEmpty());
        if (!n.valido()) QVERIFY(!n.motivo.isEmpty());
    }

    // The month's sales notes become headers: partner, series, totals, volumes, transport,
    // freight mode and observation from the host; the cancelled one flagged; the number too
    // long for the key listed and left out; a re-run leaves the same rows and the lines.
    void ownHeaders() {
        // Counted before the import: the last check of this test compares with it, to show that
        // importing headers neither adds nor removes lines.
        const int itens = linhas(u"QZFisNFPJI"_s);
        const ResultadoImportacaoHost r = ImportaNotasPropriasHost(kU1, kNov1, kNov30);
        QVERIFY(!r.interrompida);
        // The SPED demo's sales of ten significant digits are listed too.
        QCOMPARE(r.recusados.filter(u"S/0001234567: "_s).size(), 1);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"CODPARTICIPANTE"_s, u"S"_s, u"001001"_s), u"C00001        "_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"SERIE"_s, u"S"_s, u"001001"_s), u"1    "_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"TIPODOCUMENTO"_s, u"S"_s, u"001001"_s), u"55"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"QUANTIDADEVOL"_s, u"S"_s, u"001001"_s).toInt(), 150);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"ESPECIEVOL"_s, u"S"_s, u"001001"_s), u"CAIXA     "_s);
        QCOMPARE(valor(propria(u"QZFisNFPJM"_s, u"PESOBRUTO"_s, u"S"_s, u"001001"_s), 3), u"760.500"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"MODFRETE"_s, u"S"_s, u"001001"_s), u"CIF"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"VIATRANSPORTE"_s, u"S"_s, u"001001"_s), u"RODOVIARIO     "_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"CODTRANSPORTE"_s, u"S"_s, u"001001"_s), u"T00001        "_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"OBSERVACAO"_s, u"S"_s, u"001001"_s),
                 u"ENTREGA PROGRAMADA PEDIDO 8812 "_s.leftJustified(45));
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"TIPOFATURA"_s, u"S"_s, u"001001"_s), u"2"_s);
        // Cancelled, its exit date "00000000" replaced by the emission date, no freight mode.
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"CANCELADA"_s, u"S"_s, u"001002"_s), u"S"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"DATASAIENT"_s, u"S"_s, u"001002"_s), u"20261110"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"MODFRETE"_s, u"S"_s, u"001002"_s), u"   "_s);
        // The total of 1190.00 carries both taxes: less 100.00 of IPI and 90.00 of ST it leaves
        // 1000.00.
        QCOMPARE(valor(propria(u"QZFisNFPJM"_s, u"VALORTOTALIPI"_s, u"S"_s, u"001003"_s)), u"100.00"_s);
        QCOMPARE(valor(propria(u"QZFisNFPJM"_s, u"VALORTOTICMSST"_s, u"S"_s, u"001003"_s)), u"90.00"_s);
        QCOMPARE(valor(propria(u"QZFisNFPJM"_s, u"VALORTOTALNF"_s, u"S"_s, u"001003"_s)), u"1190.00"_s);
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"CANCELADA"_s, u"E"_s, u"000015"_s), u"N"_s);
        // 234567 is what cutting 0001234567 to its last six digits would give. No such row may
        // exist, since a cut number could fall on another note's key.
        QCOMPARE(propria(u"QZFisNFPJM"_s, u"NUMERO"_s, u"S"_s, u"234567"_s), QString());

        const int cabecalhos = linhas(u"QZFisNFPJM"_s);
        const ResultadoImportacaoHost de_novo = ImportaNotasPropriasHost(kU1, kNov1, kNov30);
        // The second run writes its notes again instead of skipping them, so it reports the same
        // number written while the table keeps its size.
        QCOMPARE(de_novo.gravados, r.gravados);
        QCOMPARE(linhas(u"QZFisNFPJM"_s), cabecalhos);
        QCOMPARE(linhas(u"QZFisNFPJI"_s), itens);
    }

    // The lines come straight from the host tables; the header import is not run first. A refused
    // line is labelled with its line number after the note's, as in S/0001234567/001.
    void ownLines() {
        const ResultadoImportacaoHost r = ImportaItensPropriosHost(kU1, kNov1, kNov30);
        QVERIFY(!r.interrompida);
        QCOMPARE(r.recusados.filter(u"S/0001234567/001: "_s).size(), 1);
        const auto l = [](const QString& c, const QString& n, const QString& linha = u"001"_s) {
            return propria(u"QZFisNFPJI"_s, c, u"S"_s, n, linha);
        };
        QCOMPARE(l(u"MERCADORIA"_s, u"001001"_s, u"002"_s), u"PROD0002"_s.leftJustified(20));
        QCOMPARE(l(u"CFOP"_s, u"001001"_s), u"5102"_s);
        QCOMPARE(l(u"NATUREZAOPER"_s, u"001001"_s), u"510201"_s);
        QCOMPARE(l(u"CLASSFISCAL"_s, u"001001"_s), u"10063021"_s);
        QCOMPARE(l(u"SERIE"_s, u"001001"_s), u"1    "_s);
        QCOMPARE(l(u"TRIBUTAIPI"_s, u"001001"_s), u"3"_s);
        QCOMPARE(l(u"TRIBUTAICMS"_s, u"001001"_s), u"1"_s);
        QCOMPARE(l(u"MOVFISICOMERC"_s, u"001001"_s), u"S"_s);
        QCOMPARE(l(u"STRIBIPI"_s, u"001001"_s), u"53"_s);
        QCOMPARE(l(u"DESCRICAO"_s, u"001001"_s), QString(45, u' '));
        QCOMPARE(valor(l(u"QUANTIDADE"_s, u"001001"_s), 3), u"100.000"_s);
        // The note's CFOP, the line's own fiscal code and its observation.
        QCOMPARE(l(u"CFOP"_s, u"001003"_s), u"5401"_s);
        QCOMPARE(l(u"NATUREZAOPER"_s, u"001003"_s), u"540101"_s);
        QCOMPARE(l(u"TRIBUTAIPI"_s, u"001003"_s), u"1"_s);
        QCOMPARE(l(u"SITTRIBEST"_s, u"001003"_s), u"010"_s);
        QCOMPARE(l(u"DESCRICAO"_s, u"001003"_s), u"FEIJAO CARIOCA LOTE 2611 "_s.leftJustified(45));
        QCOMPARE(valor(l(u"VALORIPI"_s, u"001003"_s)), u"100.00"_s);
        QCOMPARE(valor(l(u"VALORICMSST"_s, u"001003"_s)), u"90.00"_s);
        QCOMPARE(propria(u"QZFisNFPJI"_s, u"CFOP"_s, u"E"_s, u"000015"_s, u"001"_s), u"1202"_s);
        const int antes = linhas(u"QZFisNFPJI"_s);
        // The second run must land on the keys already stored; the count would grow if it added
        // lines beside them.
        ImportaItensPropriosHost(kU1, kNov1, kNov30);
        QCOMPARE(linhas(u"QZFisNFPJI"_s), antes);
    }

    // Receipts booked in the fiscal book and their freight document, by entry date.
    void thirdParties() {
        // One call makes two passes, receipts and freight documents, each with its own result. A
        // stop in one would not show in the other's flag, so both are checked.
        const ResultadoImportacaoTerceiros h = ImportaNotasTerceirosHost(kU1, kNov1, kNov30);
        QVERIFY(!h.recebimentos.interrompida && !h.fretes.interrompida);
        QCOMPARE(terceiro(u"QZFisNFTrM"_s, u"DATAENTRADA"_s, u"F00001"_s, u"01"_s, u"045678"_s), u"20261109"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFTrM"_s, u"VALORTOTALNF"_s, u"F00001"_s, u"01"_s, u"045678"_s)), u"4000.00"_s);
        QCOMPARE(terceiro(u"QZFisNFTrM"_s, u"TIPOFATURA"_s, u"F00001"_s, u"01"_s, u"045678"_s), u"2"_s);
        // The freight document has no goods value: its 150.00 stands in the freight column and the
        // goods total is zero.
        QCOMPARE(valor(terceiro(u"QZFisNFTrM"_s, u"VALORTOTALMERC"_s, u"T00001"_s, u"57"_s, u"000321"_s)), u"0.00"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFTrM"_s, u"VALORFRETE"_s, u"T00001"_s, u"57"_s, u"000321"_s)), u"150.00"_s);
        // The receipt whose book entry is cancelled stays out.
        QCOMPARE(terceiro(u"QZFisNFTrM"_s, u"NUMERO"_s, u"F00001"_s, u"01"_s, u"045690"_s), QString());

        const ResultadoImportacaoTerceiros l = ImportaItensTerceirosHost(kU1, kNov1, kNov30);
        QVERIFY(!l.recebimentos.interrompida && !l.fretes.interrompida);
        const auto item = [](const QString& c) {
            return terceiro(u"QZFisNFTrI"_s, c, u"F00001"_s, u"01"_s, u"045678"_s, u"001"_s);
        };
        QCOMPARE(item(u"MERCADORIA"_s), u"PROD0001"_s.leftJustified(20));
        QCOMPARE(valor(item(u"VALORUNITARIO"_s), 4), u"20.0000"_s);
        QCOMPARE(item(u"CFOP"_s), u"1102"_s);
        QCOMPARE(item(u"CLASSFISCAL"_s), u"10063021"_s);
        QCOMPARE(item(u"UNIDMEDIDA"_s).trimmed(), u"PCT"_s);
        QCOMPARE(item(u"DESCRICAO"_s), u"COMPRA PARA REVENDA "_s.leftJustified(45));
        QCOMPARE(valor(item(u"VALORDESCMERC"_s)), u"0.00"_s);
        const auto frete = [](const QString& c) {
            return terceiro(u"QZFisNFTrI"_s, c, u"T00001"_s, u"57"_s, u"000321"_s, u"001"_s);
        };
        QCOMPARE(frete(u"MERCADORIA"_s), u"FRETE"_s.leftJustified(20));
        QCOMPARE(frete(u"UNIDMEDIDA"_s), u"   "_s);
        QCOMPARE(frete(u"SITTRIBEST"_s), u"   "_s);
        QCOMPARE(frete(u"STRIBIPI"_s), u"03"_s);
        QCOMPARE(frete(u"CFOP"_s), u"1353"_s);
        QCOMPARE(valor(frete(u"QUANTIDADE"_s), 3), u"1.000"_s);
        QCOMPARE(valor(frete(u"VALORUNITARIO"_s), 4), u"150.0000"_s);
        QCOMPARE(valor(frete(u"VALORICMS"_s)), u"18.00"_s);
        QCOMPARE(frete(u"DESCRICAO"_s), u"FRETE DA COMPRA 045678 "_s.leftJustified(45));
    }

    // A replaced row whose insert fails keeps the stored row and is listed; the run goes on.
    void failingInsertKeepsTheRow_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("condicao");  // the row made to fail, as the trigger reads it
        // The same text goes into an UPDATE, a SELECT and, with NEW. put before it, a trigger. It
        // must therefore be one comparison that starts with the bare column name; a second
        // condition after AND would miss its NEW.
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("own header") << u"QZFisNFPJM"_s << u"NUMERO = '001001'"_s << u"S/001001: "_s;
        QTest::newRow("third party's withheld taxes")
            << u"QZFisNFTrMRe"_s << u"NUMERO = '045678'"_s << u"F00001/01/1/045678: "_s;
    }
    void failingInsertKeepsTheRow() {
        QFETCH(QString, tabela);
        QFETCH(QString, condicao);
        QFETCH(QString, rotulo);
        // Runs the import that fills the table under test. For the withheld taxes it keeps the
        // receipts' result alone, because the row made to fail is a receipt.
        const auto importa = [&tabela] {
            if (tabela == u"QZFisNFPJM"_s) return ImportaNotasPropriasHost(kU1, kNov1, kNov30);
            return ImportaRetencoesTerceirosHost(kU1, kNov1, kNov30).recebimentos;
        };
        importa();
        // A date outside the imported month marks the stored row. A row written afresh by the
        // second run would carry the host's date again, so finding 20260101 at the end shows that
        // the old row is still there.
        gBancoDados().execute(u"UPDATE %1 SET DATAEMISSAO = '20260101' WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = "
                              "'0001    ' AND %2"_s.arg(tabela, condicao));
        // PostgreSQL wants the trigger's body in a function of its own, while SQLite takes it
        // inline. Both fire on INSERT and for rows that match the condition, so the other notes of
        // the run go through.
        if (m_db.isPostgres()) {
            gBancoDados().execute(u"CREATE FUNCTION recusa_nota() RETURNS trigger AS $$ BEGIN "
                                  "RAISE EXCEPTION 'recusada'; END $$ LANGUAGE plpgsql"_s);
            gBancoDados().execute(u"CREATE TRIGGER recusa_nota BEFORE INSERT ON %1 FOR EACH ROW "
                                  "WHEN (NEW.%2) EXECUTE FUNCTION recusa_nota()"_s.arg(tabela, condicao));
        } else {
            gBancoDados().execute(u"CREATE TRIGGER recusa_nota BEFORE INSERT ON %1 "
                                  "WHEN NEW.%2 BEGIN SELECT RAISE(ABORT, 'recusada'); END"_s.arg(tabela, condicao));
        }
        const ResultadoImportacaoHost r = importa();
        QVERIFY(!r.interrompida);
        QVERIFY2(r.recusados.filter(rotulo).size() == 1, qPrintable(r.recusados.join(u'\n')));
        QCOMPARE(gBancoDados()
                     .scalar(u"SELECT DATAEMISSAO FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND %2"_s
                                 .arg(tabela, condicao))
                     .toString(),
                 u"20260101"_s);
    }

    // A row another station holds stops the run: listed as held, the rows after it left alone.
    void heldRowStopsTheRun() {
        // The first run makes sure that the row to be held exists; an UPDATE that matches no row
        // would hold none.
        ImportaNotasPropriasHost(kU1, kNov1, kNov30);
        auto outra = m_db.openSecond();
        outra->begin();
        // Writes the column back unchanged: the value stays, but the open transaction now holds
        // the row until the rollback.
        outra->execute(u"UPDATE QZFisNFPJM SET OBSERVACAO = OBSERVACAO WHERE CODIGOEMP = '01' AND TIPO = 'S' "
                       "AND NUMERO = '001002'"_s);
        const ResultadoImportacaoHost r = ImportaNotasPropriasHost(kU1, kNov1, kNov30);
        // Let go before the checks, since a failing check leaves the function at once.
        outra->rollback();
        QVERIFY(r.interrompida);
        QVERIFY2(r.recusados.filter(kMsgRegistroBloqueado).size() == 1, qPrintable(r.recusados.join(u'\n')));
        // Written and listed together fall short of the rows read, which would not be so if the
        // run had gone on after the held row.
        QVERIFY(r.gravados + r.recusados.size() < r.lidos);
    }

    // The observation of a third party's line, read with the line: its book entry's lines in
    // their order, each trimmed and followed by a blank, cut or padded to 45 characters; none
    // gives blanks.
    void thirdPartyLineObservation_data() {
        QTest::addColumn<bool>("frete");          // the carrier's freight line, else the distributor's
        QTest::addColumn<QStringList>("linhas");  // the book entry's observation lines, in order
        QTest::addColumn<QString>("esperada");
        QTest::newRow("none") << false << QStringList{} << QString(45, u' ');
        QTest::newRow("one, trimmed") << false << QStringList{u"  UNICA  "_s} << u"UNICA "_s.leftJustified(45);
        // The first text sorts after the second, so an order by text instead of line number would
        // swap them.
        QTest::newRow("two, in their order, not by their text")
            << false << QStringList{u"ZZ PRIMEIRA"_s, u" AA SEGUNDA "_s} << u"ZZ PRIMEIRA AA SEGUNDA "_s.leftJustified(45);
        // Thirty letters and a blank take 31 places, leaving 14 of the 45 for the second line; the
        // third is lost altogether.
        QTest::newRow("three, cut at the column")
            << false << QStringList{QString(30, u'A'), QString(20, u'B'), u"C"_s} << QString(30, u'A') + u' ' + QString(14, u'B');
        QTest::newRow("freight, none") << true << QStringList{} << QString(45, u' ');
        QTest::newRow("freight, two") << true << QStringList{u"FRETE"_s, u"045678"_s} << u"FRETE 045678 "_s.leftJustified(45);
    }
    void thirdPartyLineObservation() {
        QFETCH(bool, frete);
        // Hides the helper linhas() inside this function: here the name is the list of observation
        // lines.
        QFETCH(QStringList, linhas);
        QFETCH(QString, esperada);
        Database& db = gBancoDados();
        // The book entry behind the checked line, by fiscal code and entry number; the freight and
        // the receipt each have their own. The pair is bound to the DELETE and, with two more
        // values, to the INSERT.
        const QVariantList lancamento{frete ? u"135301"_s : u"110201"_s, frete ? u"0000004502"_s : u"0000004501"_s};
        // Clears the entry's stored observations first, so the data row alone decides what is
        // read; a row with an empty list then leaves no observation line at all.
        db.execute(u"DELETE FROM LVFAREOB WHERE AREOB_EMPRESA = '01' AND AREOB_UNIDADE = '0001    ' "
                   "AND AREOB_COD_FISCAL = ? AND AREOB_NUM_LANC = ?"_s,
                   lancamento);
        for (int i = 0; i < linhas.size(); ++i)
            db.execute(u"INSERT INTO LVFAREOB (AREOB_EMPRESA, AREOB_UNIDADE, AREOB_COD_FISCAL, AREOB_NUM_LANC, AREOB_LINHA, "
                       "AREOB_OBSERVACAO) VALUES ('01', '0001    ', ?, ?, ?, ?)"_s,
                       lancamento + QVariantList{u"%1"_s.arg(i + 1, 3, 10, QLatin1Char('0')), linhas.at(i)});
        const ResultadoImportacaoTerceiros r = ImportaItensTerceirosHost(kU1, kNov1, kNov30);
        QVERIFY(!r.recebimentos.interrompida && !r.fretes.interrompida);
        // A failed look-up also gives 45 blanks, so this check is what tells an entry without
        // observations from a read that went wrong.
        QVERIFY2(r.recebimentos.padroes.isEmpty() && r.fretes.padroes.isEmpty(),
                 qPrintable((r.recebimentos.padroes + r.fretes.padroes).join(u'\n')));
        QCOMPARE(frete ? terceiro(u"QZFisNFTrI"_s, u"DESCRICAO"_s, u"T00001"_s, u"57"_s, u"000321"_s, u"001"_s)
                       : terceiro(u"QZFisNFTrI"_s, u"DESCRICAO"_s, u"F00001"_s, u"01"_s, u"045678"_s, u"001"_s),
                 esperada);
    }

    // A look-up that fails shows the error box once, takes its column's default, lists the
    // row and lets the run go on.
    void failingLookUpTakesTheDefault_data() {
        // Each default differs from what a working look-up gives the same note in the tests above:
        // blanks instead of CIF, 3 instead of 1, blanks instead of the observation's text. A
        // default therefore cannot be mistaken for a value that was read.
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("hostTable");  // made unreadable
        QTest::addColumn<QString>("column");     // of the row checked
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("listed");     // the start of the row's line in the listing
        // The third parties' import makes a receipts pass and a freight pass, and each shows its
        // own box, hence 2 there and 1 for the own notes.
        QTest::addColumn<int>("boxes");          // one per pass of the run
        QTest::newRow("own headers, observation")
            << "PM" << "VNDANFOB" << "OBSERVACAO" << QString(45, u' ') << "S/001001: observação (" << 1;
        QTest::newRow("own headers, freight mode")
            << "PM" << "GRLACETR" << "MODFRETE" << "   " << "S/001001: modalidade de frete (" << 1;
        QTest::newRow("own lines, fiscal code")
            << "PI" << "GRLACOFI" << "TRIBUTAICMS" << "3" << "S/001001/001: código fiscal (" << 1;
        QTest::newRow("third parties' lines, observation") << "TI" << "LVFAREOB" << "DESCRICAO" << QString(45, u' ')
                                                           << "F00001/01/1/045678/001: observação (" << 2;
    }
    void failingLookUpTakesTheDefault() {
        QFETCH(QString, import);
        QFETCH(QString, hostTable);
        QFETCH(QString, column);
        QFETCH(QString, expected);
        QFETCH(QString, listed);
        QFETCH(int, boxes);
        // With the table renamed, a query on it fails outright, which is different from finding no
        // row. It is not renamed back; the next init() opens the database anew.
        gBancoDados().execute(u"ALTER TABLE %1 RENAME TO %1_FORA"_s.arg(hostTable));
        ResultadoImportacaoHost r;
        QString stored;
        if (import == u"PM"_s) {
            r = ImportaNotasPropriasHost(kU1, kNov1, kNov30);
            stored = propria(u"QZFisNFPJM"_s, column, u"S"_s, u"001001"_s);
        } else if (import == u"PI"_s) {
            r = ImportaItensPropriosHost(kU1, kNov1, kNov30);
            stored = propria(u"QZFisNFPJI"_s, column, u"S"_s, u"001001"_s, u"001"_s);
        } else {
            r = ImportaItensTerceirosHost(kU1, kNov1, kNov30).recebimentos;
            stored = terceiro(u"QZFisNFTrI"_s, column, u"F00001"_s, u"01"_s, u"045678"_s, u"001"_s);
        }
        QVERIFY(!r.interrompida);
        QCOMPARE(stored, expected);
        // Every note written took the default and is listed; the box came once.
        QCOMPARE(r.padroes.size(), r.gravados);
        QVERIFY2(r.padroes.filter(listed).size() == 1, qPrintable(r.padroes.join(u'\n')));
        QCOMPARE(m_dialogs->messages().filter(u"Error #"_s).size(), boxes);
        // Rules out a run that wrote nothing, for which the two counts compared above would agree
        // at zero.
        QVERIFY(r.gravados > 0);
    }

    // The host rows are read while the run writes: another station's save in between does
    // not stop the run.
    void anotherStationsSaveDuringTheRun() {
        auto outra = m_db.openSecond();
        ResultadoImportacaoHost r;
        // Numbers the other station's items, so each save inserts a new code: ESTACAO1, ESTACAO2
        // and so on.
        int vez = 0;
        // Calls the shared import loop directly, with a query of its own and a function that turns
        // each host row into a label and the statements to run for it. That function is called
        // while the run is under way, which lets the test slip in a save between reading a row and
        // writing it.
        importHostNotes(r, u"SELECT ANFCD_TIPO_NOTA, ANFCD_NUM_NOTA FROM VNDANFCD WHERE ANFCD_EMPRESA = '01' ORDER BY 1, 2"_s,
                        {}, [&](const QSqlRecord& n) -> std::optional<HostNote> {
                            // Saved through a second connection. With SQLite, a read left open
                            // over the host rows can clash with a save like this one; that is the
                            // case this test guards.
                            outra->execute(u"INSERT INTO QZCadastroItem (CODIGOEMP, DATAATUALIZACAO, CODIGOITEM, DESCRICAO) "
                                           "VALUES ('01', '20261101', ?, 'OUTRA ESTACAO')"_s,
                                           {u"ESTACAO%1"_s.arg(++vez)});
                            return HostNote{n.value(1).toString(),
                                            {{u"UPDATE QZFisNFPJM SET OBSERVACAO = OBSERVACAO WHERE CODIGOEMP = '01' "
                                              "AND TIPO = ?"_s,
                                              {n.value(0)}}}};
                        });
        QVERIFY2(!r.interrompida && r.recusados.isEmpty(), qPrintable(r.recusados.join(u'\n')));
        QVERIFY(r.lidos > 2);
        QCOMPARE(r.gravados, r.lidos);
    }

    // The three parts do not share out the value: each one that applies takes the whole of it.
    // Code 53 gives it twice, 56 three times, 70 and 01 not at all.
    void cstCredit_data() {
        QTest::addColumn<QString>("cst");
        QTest::addColumn<bool>("tributado");
        QTest::addColumn<bool>("naoTributado");
        QTest::addColumn<bool>("exportacao");
        QTest::newRow("50") << u"50"_s << true << false << false;
        QTest::newRow("53") << u"53"_s << true << true << false;
        QTest::newRow("55") << u"55"_s << false << true << true;
        QTest::newRow("56") << u"56"_s << true << true << true;
        QTest::newRow("65") << u"65"_s << false << true << true;
        QTest::newRow("70") << u"70"_s << false << false << false;
        QTest::newRow("01") << u"01"_s << false << false << false;
    }
    void cstCredit() {
        QFETCH(QString, cst);
        QFETCH(bool, tributado);
        QFETCH(bool, naoTributado);
        QFETCH(bool, exportacao);
        const Valor v = Valor::fromInt(19);
        const PartesCredito p = PartesCreditoCst(cst, v);
        QCOMPARE(p.tributado, tributado ? v : Valor{});
        QCOMPARE(p.naoTributado, naoTributado ? v : Valor{});
        QCOMPARE(p.exportacao, exportacao ? v : Valor{});
    }

    // The complements of the month: PIS/Cofins of the lines (the entry's credit by CST, PIS and
    // Cofins apart), the withheld taxes of the notes, both kinds of third parties' documents;
    // a re-run leaves the same rows.
    void complements() {
        // Runs the complement imports in a fixed order and joins what they refused, so that two
        // runs can be compared as whole lists. The own notes' imports take the type as an argument
        // and are called once for S and once for E; the third parties' ones return receipts and
        // freight together.
        auto todas = [] {
            QStringList recusados;
            for (const char* t : {"S", "E"}) {
                recusados << ImportaPisCofinsItensPropriosHost(QLatin1String(t), kU1, kNov1, kNov30).recusados;
                recusados << ImportaRetencoesPropriasHost(QLatin1String(t), kU1, kNov1, kNov30).recusados;
            }
            const auto pc = ImportaPisCofinsItensTerceirosHost(kU1, kNov1, kNov30);
            const auto rt = ImportaRetencoesTerceirosHost(kU1, kNov1, kNov30);
            return recusados + pc.recebimentos.recusados + pc.fretes.recusados + rt.recebimentos.recusados +
                   rt.fretes.recusados;
        };
        const QStringList recusados = todas();
        QCOMPARE(recusados.filter(u"0001234567"_s).size(), 2);  // its line's PIS/Cofins and its withheld taxes
        const auto saida = [](const QString& c) {
            return propria(u"QZFisNFPJIPC"_s, c, u"S"_s, u"001001"_s, u"002"_s);
        };
        QCOMPARE(saida(u"STRIBPIS"_s), u"01"_s);
        QCOMPARE(valor(saida(u"ALIQCOFINS"_s), 4), u"7.6000"_s);
        QCOMPARE(valor(saida(u"VALORCOFINS"_s)), u"68.40"_s);
        QCOMPARE(saida(u"DATAAPROP"_s), u"20261105"_s);
        QCOMPARE(saida(u"SERIE"_s), u"1    "_s);
        const auto entrada = [](const QString& c) {
            return valor(propria(u"QZFisNFPJIPCe"_s, c, u"E"_s, u"000015"_s, u"001"_s));
        };
        // PIS and Cofins of the same line are credited separately. The PIS value fills two parts
        // and leaves the third at zero, as code 53 does in cstCredit(); the Cofins value fills all
        // three, as 56 does.
        QCOMPARE(entrada(u"VALORTIPIS"_s), u"4.13"_s);
        QCOMPARE(entrada(u"VALORNTIPIS"_s), u"4.13"_s);
        QCOMPARE(entrada(u"VALORTEPIS"_s), u"0.00"_s);
        QCOMPARE(entrada(u"VALORTECOFINS"_s), u"19.00"_s);
        QCOMPARE(entrada(u"VALORTICOFINS"_s), u"19.00"_s);
        QCOMPARE(entrada(u"VALORNTICOFINS"_s), u"19.00"_s);
        const auto terceiroPc = [](const QString& c, const QString& part, const QString& mod, const QString& num) {
            return terceiro(u"QZFisNFTrIPCe"_s, c, part, mod, num, u"001"_s);
        };
        QCOMPARE(terceiroPc(u"STRIBCOFINS"_s, u"F00001"_s, u"01"_s, u"045678"_s), u"70"_s);
        QCOMPARE(valor(terceiroPc(u"VALORTICOFINS"_s, u"F00001"_s, u"01"_s, u"045678"_s)), u"0.00"_s);
        QCOMPARE(terceiroPc(u"DATAAPROP"_s, u"F00001"_s, u"01"_s, u"045678"_s), u"20261109"_s);
        // The amounts fit the freight of 150.00: 7.6% of it is the Cofins of 11.40, and 1.65% is
        // 2.475, here 2.48 for PIS.
        QCOMPARE(valor(terceiroPc(u"VALORPIS"_s, u"T00001"_s, u"57"_s, u"000321"_s)), u"2.48"_s);
        QCOMPARE(valor(terceiroPc(u"VALORTICOFINS"_s, u"T00001"_s, u"57"_s, u"000321"_s)), u"11.40"_s);
        QCOMPARE(valor(terceiroPc(u"VALORTECOFINS"_s, u"T00001"_s, u"57"_s, u"000321"_s)), u"0.00"_s);
        const auto retida = [](const QString& c) { return valor(propria(u"QZFisNFPJMRs"_s, c, u"S"_s, u"001001"_s)); };
        QCOMPARE(retida(u"VALORIRRF"_s), u"51.00"_s);
        QCOMPARE(retida(u"ALIQPIS"_s), u"0.65"_s);
        QCOMPARE(retida(u"VALORCSLL"_s), u"0.00"_s);
        QCOMPARE(propria(u"QZFisNFPJMRe"_s, u"NUMERO"_s, u"E"_s, u"000015"_s), u"000015"_s);
        QCOMPARE(valor(terceiro(u"QZFisNFTrMRe"_s, u"VALORPREV"_s, u"F00001"_s, u"01"_s, u"045678"_s)), u"440.00"_s);

        QStringList contagens;
        const QStringList tabelas{u"QZFisNFPJIPC"_s, u"QZFisNFPJIPCe"_s, u"QZFisNFTrIPCe"_s,
                                  u"QZFisNFPJMRs"_s, u"QZFisNFPJMRe"_s, u"QZFisNFTrMRe"_s};
        // Counted after the first run and before the second, which happens inside the comparison
        // below; moving that comparison would spoil the check.
        for (const QString& t : tabelas) contagens << QString::number(linhas(t));
        // This call is the second run, and its refusals must match the first one's in text and
        // order.
        QCOMPARE(todas(), recusados);
        QStringList depois;
        for (const QString& t : tabelas) depois << QString::number(linhas(t));
        QCOMPARE(depois, contagens);
    }

    // The window: "&Importar" waits for an accepted final date, lists what was left out and
    // waits again after the run; an empty period says so once per pass.
    void window() {
        // The window is made by its factory and driven through its fields and methods without
        // being shown. The unique_ptr owns it, and j is a second pointer to the same object that
        // must not outlive it.
        std::unique_ptr<QWidget> w(novoFrmMovQZFISNFTiIer());
        auto* j = qobject_cast<JanelaImportacaoNotasHost*>(w.get());
        QVERIFY(!j->botao(u"cmdIncluir"_s)->isEnabled());
        // Entered without padding: validaUnidade() brings it to the stored width of eight.
        j->campo(u"txtUnidade"_s)->setText(u"0001"_s);
        // A year of two digits: after validation the field reads 01122026.
        setTypedDigits(j->campo(u"txtInicial"_s), u"011226"_s);
        setTypedDigits(j->campo(u"txtFinal"_s), u"10122026"_s);
        QVERIFY(j->validaUnidade());
        QCOMPARE(j->campo(u"txtUnidade"_s)->text(), kU1);
        QVERIFY(j->validaFinal());
        QCOMPARE(typedDigits(j->campo(u"txtInicial"_s)), u"01122026"_s);
        QVERIFY(j->botao(u"cmdIncluir"_s)->isEnabled());
        // December 2026 has no lines to import, so the receipts pass and the freight pass both
        // report it and the message comes twice.
        j->importar();
        QCOMPARE(m_dialogs->messages().count(u"Não existem Linhas de Notas Fiscais a importar nos parametros informado"_s), 2);
        QVERIFY(!j->botao(u"cmdIncluir"_s)->isEnabled());
        // The dates are the wrong way round, 1 November to 1 October, and must be refused with the
        // message. Correcting the final date alone is then enough for the period to be accepted.
        setTypedDigits(j->campo(u"txtInicial"_s), u"01112026"_s);
        setTypedDigits(j->campo(u"txtFinal"_s), u"01102026"_s);
        QVERIFY(!j->validaFinal());
        QVERIFY(m_dialogs->messages().contains(u"Data inicial não pode ser maior a final. Verifique e corrija."_s));
        setTypedDigits(j->campo(u"txtFinal"_s), u"30112026"_s);
        QVERIFY(j->validaFinal());
        j->importar();
        QVERIFY(j->ocorrencias()->count() > 0);
        QCOMPARE(terceiro(u"QZFisNFTrI"_s, u"MERCADORIA"_s, u"T00001"_s, u"57"_s, u"000321"_s, u"001"_s).trimmed(),
                 u"FRETE"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_import_host)

}  // namespace in_tst_in86_goods_import_host
#include "tst_in86_goods_import_host.moc"
