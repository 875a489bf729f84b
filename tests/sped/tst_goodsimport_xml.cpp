// NF-e XML import on files written here: a valid nfeProc, a bare NFe, the rejections, malformed
// and non-NF-e files, encodings and accents, replacement and a failing write, files that cannot
// be moved, large notes, the report as text and the window. VEXQZ_BOTH_BACKENDS
#include <QCheckBox>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QDeadlineTimer>
#include <QtTest>
#include <sys/stat.h>

#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "common/Session.h"
#include "run/LongRun.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "frame/document/DocumentProtocol.h"
#include "sped/registers/goodsnotes/NfeImportReport.h"
#include "sped/registers/goodsnotes/NfeXmlImport.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIeX.h"
#include "support/HostFaults.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_goodsimport_xml {
using namespace vexqz;

namespace {

// An NF-e of the demo unit 0001 with what each case changes.
struct Nfe {
    // Any value other than "nfeProc" makes xml() write the NFe alone, without protNFe, so cStat
    // and xMotivo then have no effect.
    QString raiz = QStringLiteral("nfeProc");  // "nfeProc" or "NFe"
    // xml() applies it to the elements it writes itself, but emitente, dest and procRefs go in as
    // they stand. Inside nfeProc those unprefixed fragments still belong to the NF-e namespace,
    // which is the root's default. In a bare NFe with a prefix they would have no namespace, so
    // such a case must bring prefixed fragments.
    QString prefixo;                           // namespace prefix ("nfe:"), none by default
    QString encoding = QStringLiteral("UTF-8");
    QString cStat = QStringLiteral("100");  // empty: no status element
    QString xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    QString tpNF = QStringLiteral("1"), mod = QStringLiteral("55"), nNF = QStringLiteral("2101");
    QString serie = QStringLiteral("1");
    // The tag name is a field of its own so that a case can write the date under another element,
    // as "date of old layout" does with dEmi.
    QString dataTag = QStringLiteral("dhEmi"), dhEmi = QStringLiteral("2026-11-05T10:30:00-03:00");
    // A raw XML fragment, like dest and procRefs: a case swaps the whole block, or clears it to
    // leave the block out.
    QString emitente = QStringLiteral("<CNPJ>12345678000195</CNPJ>");
    QString dest = QStringLiteral("<dest><CNPJ>11222333000181</CNPJ><xNome>SUPERMERCADO BOA VISTA LTDA</xNome></dest>");
    bool dup = true, totais = true;
    // Only the det blocks follow this count. The figures of ICMSTot are fixed for two items, so
    // with 1, 3 or 150 items the totals no longer match the lines, and cases that import such
    // notes rely on this not being a ground for rejection.
    int itens = 2;
    // Put into the XML without escaping, so a case can pass entities, character references or
    // CDATA. A plain text with & or < in it would make the file malformed.
    QString descricao = QStringLiteral("ARROZ TIPO 1 PACOTE 5KG");
    QString codigo = QStringLiteral("PROD0001");
    // One reference with indProc 1 and one with 0, so both outcomes of the origin's conversion are
    // seen in one note.
    QString procRefs = QStringLiteral("<procRef><nProc>5004321122026</nProc><indProc>1</indProc></procRef>"
                                      "<procRef><nProc>0012345202611</nProc><indProc>0</indProc></procRef>");
    // Written both in the Id of infNFe and in chNFe. It does not follow nNF: a case that changes
    // only the number keeps the key of note 2101, and one that needs a matching key must set both,
    // as hostRowsOfEachNoteInARun does.
    QString chave = QStringLiteral("35261112345678000195550010000021011100021013");

    // Builds the items, then the NFe around them, then the declaration and the protocol, and
    // encodes the text last. In the templates %1 is the namespace prefix, repeated before the
    // element names, so one template serves both the prefixed and the plain form.
    QByteArray xml() const {
        const QString p = prefixo;
        QString det;
        // Each item repeats the same amounts: 250.00 less 5.00 gives the base 245.00, 18% of it is
        // 44.10, the 2% FCP is 4.90, and PIS at 1.65% is 4.04. cEnq 5 and the PIS CST 1 are
        // written short on purpose of the checks, which expect 005 and 01 in the database. Code
        // and description go in together by the two-argument form of arg, so a percent sign in one
        // is not taken for a place to fill.
        for (int i = 1; i <= itens; ++i)
            det += QStringLiteral(
                       "<%1det nItem=\"%2\"><%1prod><%1cProd>%3</%1cProd><%1cEAN>SEM GTIN</%1cEAN><%1xProd>%4</%1xProd>"
                       "<%1NCM>10063021</%1NCM><%1CFOP>5102</%1CFOP><%1uCom>PCT</%1uCom><%1qCom>10.0000</%1qCom>"
                       "<%1vProd>250.00</%1vProd><%1vDesc>5.00</%1vDesc></%1prod><%1imposto>"
                       "<%1ICMS><%1ICMS00><%1orig>0</%1orig><%1CST>00</%1CST><%1vBC>245.00</%1vBC><%1pICMS>18.00</%1pICMS>"
                       "<%1vICMS>44.10</%1vICMS><%1pFCP>2.00</%1pFCP><%1vFCP>4.90</%1vFCP></%1ICMS00></%1ICMS>"
                       "<%1IPI><%1cEnq>5</%1cEnq><%1IPINT><%1CST>53</%1CST></%1IPINT></%1IPI>"
                       "<%1PIS><%1PISAliq><%1CST>1</%1CST><%1vBC>245.00</%1vBC><%1pPIS>1.6500</%1pPIS><%1vPIS>4.04</%1vPIS></%1PISAliq></%1PIS>"
                       "<%1PISST><%1vBC>10.00</%1vBC><%1pPIS>1.00</%1pPIS><%1vPIS>0.10</%1vPIS></%1PISST>"
                       "<%1COFINS><%1COFINSAliq><%1CST>01</%1CST><%1vBC>245.00</%1vBC><%1pCOFINS>7.6000</%1pCOFINS>"
                       "<%1vCOFINS>18.62</%1vCOFINS></%1COFINSAliq></%1COFINS>"
                       "<%1COFINSST><%1vBC>10.00</%1vBC><%1pCOFINS>3.00</%1pCOFINS><%1vCOFINS>0.30</%1vCOFINS></%1COFINSST>"
                       "</%1imposto></%1det>")
                       .arg(p)
                       .arg(i)
                       .arg(codigo, descricao);
        // With the prefix "nfe:" the namespace is declared as xmlns:nfe (the colon moves to the
        // front, the last character is chopped); without one it is a plain xmlns. The totals are
        // two items' worth: 2 x 245.00 = 490.00, and 500.00 - 10.00 + 1.50 = 491.50. The Signature
        // carries a CNPJ in another namespace, which must not be mistaken for the emitter's or the
        // recipient's.
        QString nota =
            QStringLiteral("<%1NFe xmlns%2=\"http://www.portalfiscal.inf.br/nfe\"><%1infNFe Id=\"NFe%3\" versao=\"4.00\">")
                .arg(p, p.isEmpty() ? QString() : QLatin1Char(':') + p.chopped(1), chave) +
            QStringLiteral("<%1ide><%1cUF>35</%1cUF><%1mod>%2</%1mod><%1serie>%3</%1serie><%1nNF>%4</%1nNF>"
                           "<%1%5>%6</%1%5><%1tpNF>%7</%1tpNF></%1ide>")
                .arg(p, mod, serie, nNF, dataTag, dhEmi, tpNF) +
            QStringLiteral("<%1emit>%2<%1xNome>COMERCIAL VEXQZ</%1xNome></%1emit>").arg(p, emitente) + dest + det +
            (totais ? QStringLiteral("<%1total><%1ICMSTot><%1vBC>490.00</%1vBC><%1vICMS>88.20</%1vICMS>"
                                     "<%1vICMSDeson>0.00</%1vICMSDeson><%1vFCP>9.80</%1vFCP><%1vProd>500.00</%1vProd>"
                                     "<%1vDesc>10.00</%1vDesc><%1vPIS>8.08</%1vPIS><%1vCOFINS>37.24</%1vCOFINS>"
                                     "<%1vOutro>1.50</%1vOutro><%1vNF>491.50</%1vNF></%1ICMSTot></%1total>")
                          .arg(p)
                    : QString()) +
            QStringLiteral("<%1transp><%1modFrete>1</%1modFrete></%1transp>").arg(p) +
            (dup ? QStringLiteral("<%1cobr><%1dup><%1nDup>001</%1nDup></%1dup></%1cobr>").arg(p) : QString()) +
            QStringLiteral("<%1pag><%1detPag><%1indPag>0</%1indPag></%1detPag></%1pag>").arg(p) +
            QStringLiteral("<%1infAdic>%2</%1infAdic>").arg(p, procRefs) +
            QStringLiteral("</%1infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>x"
                           "</SignatureValue><CNPJ>99999999999999</CNPJ></Signature></%1NFe>")
                .arg(p);
        // The declaration repeats the encoding field as given, and the bytes are made to match it
        // at the end.
        QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(encoding);
        if (raiz == QLatin1String("nfeProc"))
            texto += QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + nota +
                     QStringLiteral("<protNFe><infProt><chNFe>%1</chNFe>%2<xMotivo>%3</xMotivo>"
                                    "</infProt></protNFe></nfeProc>")
                         .arg(chave, cStat.isEmpty() ? QString() : QStringLiteral("<cStat>%1</cStat>").arg(cStat),
                              xMotivo);
        else
            texto += nota;
        // Latin-1 has no place for characters such as the euro sign, which toLatin1 would replace;
        // texts for this encoding must stay within it.
        if (encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0) return texto.toLatin1();
        return texto.toUtf8();
    }
};

// The key in the order the columns are bound: company, unit, note type, model, participant,
// number, series. The unit is padded to eight characters and the number to nine digits, as the
// rows hold them. C00001 is the participant the default recipient's CNPJ leads to, so a case with
// another recipient needs a key of its own.
const ChaveNota k2101{"01", "0001    ", "S", "55", "C00001", "000002101", "1"};

// Rows of one note in any of its tables, which share the key columns. The table name is joined
// into the SQL, while the key's values are bound in the order condicaoChave() asks for them.
int conta(const QString& tabela, const ChaveNota& k) {
    return gBancoDados()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(tabela) + notas::condicaoChave(),
                k.params())
        .toInt();
}
// One column of the note's row. The text in extra goes after the key's condition, so it must begin
// with AND and hold its values literally: only the key's parameters are bound. For the item and
// process tables it has to narrow the result to one row, for example by LINHA = '002'.
QVariant campo(const QString& tabela, const QString& coluna, const ChaveNota& k, const QString& extra = {}) {
    return gBancoDados().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(coluna, tabela) + notas::condicaoChave() + extra,
        k.params());
}
// Goes through Valor to a text with two decimals, so the comparison does not depend on the type in
// which SQLite or PostgreSQL hands the number back.
QString valor(const QString& tabela, const QString& coluna, const ChaveNota& k, const QString& extra = {}) {
    return Valor::fromVariant(campo(tabela, coluna, k, extra)).toPlain(2);
}

// A fixed moment instead of the clock: it gives the names of the ok and erro folders and the date
// printed in the report. Changing it means changing ok(), erro() and the header checked in
// reportAsText.
const QDateTime kQuando(QDate(2026, 12, 1), QTime(9, 30));

// Everything the reader answers of a document, in one text to compare.
QString lido(const NfeDocumentoXml& d) {
    // A QHash gives its entries in no fixed order, and two equal tables may differ in it, so the
    // pairs are sorted before they are joined.
    auto valores = [](const QHash<QString, QString>& h) {
        QStringList l;
        for (auto it = h.begin(); it != h.end(); ++it) l << it.key() + QLatin1Char('=') + it.value();
        l.sort();
        return l.join(QLatin1Char('|'));
    };
    // The flags are told even for malformed documents, so both readers must also agree on how far
    // they came and on the error they report.
    QStringList out{QStringLiteral("vazio %1 malformado %2 erro %3 raiz %4 infNFe %5 emit %6 dest %7 totais %8 pag %9")
                        .arg(d.vazio)
                        .arg(d.malformado)
                        .arg(d.erro)
                        .arg(d.raizNfe)
                        .arg(d.temInfNFe)
                        .arg(d.temEmit)
                        .arg(d.temDest)
                        .arg(d.temTotais)
                        .arg(d.temPag),
                    QStringLiteral("transp %1 duplicata %2 detFora %3").arg(d.temTransp).arg(d.temDuplicata).arg(d.detForaDaNota),
                    valores(d.valores)};
    // Items and processes keep the order in which they were read: here the order is part of the
    // answer, unlike that of the values inside an item.
    for (const NfeItemXml& i : d.itens) out << QStringLiteral("item ") + valores(i.valores);
    for (const NfeProcessoXml& p : d.processos)
        out << QStringLiteral("processo %1 %2 %3 %4").arg(p.nProc, p.indProc).arg(p.temNProc).arg(p.temIndProc);
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// Each test starts from init(): a database opened for it, a scripted dialog service, an empty
// temporary folder and an empty list. Tests write their files with grava(), run the import with
// roda() or through the window, then compare the counts returned, the lines listed, the rows
// stored and the folder each file ended in.
class TstGoodsImportXml : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Kept besides being installed, so a test can queue the answers and folders the code will ask
    // for and read back the messages it showed.
    ScriptedDialogService* m_dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> m_pasta;
    // The lines told by the runs, one after another. It is emptied by init() only, so a test that
    // runs twice and looks at the second run alone must clear it in between.
    QStringList m_lista;

    // Notes numbered from 2101 in files n00.xml on.
    void gravaNumeradas(int arquivos) {
        // Two digits with a leading zero keep the order of the names equal to that of the numbers:
        // n02.xml holds 2103 and comes before n10.xml with 2111. That holds up to 100 files; tests
        // that may need more write three digits themselves.
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            n.nNF = QString::number(2101 + i);
            grava(QStringLiteral("n%1.xml").arg(i, 2, 10, QLatin1Char('0')), n.xml());
        }
    }

    // Writes or overwrites a file in the run's folder; leaving the function closes it, so its
    // bytes are there before a run starts. QVERIFY here returns from this helper only: the test is
    // marked as failed, yet the caller goes on.
    void grava(const QString& nome, const QByteArray& conteudo) {
        QFile f(m_pasta->filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Every run gets a new importer and the same moment, so two runs in one folder share their ok
    // and erro folders. A second run must therefore use other file names, or a new folder, if its
    // files are to be moved. With duplicata true, a note without an instalment block is rejected.
    ResultadoImportacaoNfe roda(NfeImportReport* relatorio = nullptr, bool duplicata = true) {
        ImportacaoNfeXml imp;
        imp.soComDuplicata = duplicata;
        imp.relatorio = relatorio;
        imp.ocorrencia = [this](const QString& l) { m_lista << l; };
        return imp.executa(m_pasta->path(), kQuando);
    }
    // The folder's name is "ok" and the moment of kQuando down to the minute: 2026 12 01 09 30.
    // erro() follows the same pattern.
    QString ok() const { return m_pasta->filePath(QStringLiteral("ok202612010930")); }
    // The goods notes of the demo taken away: what a run stores is all there is.
    static void semNotas() {
        // The detail tables are emptied before the header table QZSFisNFPrM, so no step leaves
        // details without their note.
        for (const char* tabela : {"QZSFisNFPrPr", "QZSFisNFPrCm", "QZSFisNFPrIm", "QZSFisNFPrIt", "QZSFisNFPrM"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
    }
    QString erro() const { return m_pasta->filePath(QStringLiteral("erro202612010930")); }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // The company the run works for; it is the 01 of k2101 and of the queries on CODIGOEMP.
        gSessao().gCodigoEmp = QStringLiteral("01");
        // Installed before any code that may show a message runs, so a box is answered by the
        // script instead of waiting for a user.
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
        // Assigning a new folder destroys the previous QTemporaryDir, which removes its files from
        // the disk. Files of one test cannot be seen by the next.
        m_pasta = std::make_unique<QTemporaryDir>();
        m_lista.clear();
    }
    // Takes the scripted service out again; m_dialogs is not to be used until the next init() sets
    // it.
    void cleanup() { DialogService::install(nullptr); }

    // Follows one good file from the folder to the rows. The expected figures all come from the
    // defaults of Nfe, so a change there has to be carried over here.
    void validNfeProcIsWrittenWhole() {
        grava(QStringLiteral("nota.xml"), Nfe().xml());
        const auto r = roda();
        QCOMPARE(r.importados, 1);
        // The file is moved under its name in upper case, so both the new name and the absence of
        // the old one are checked.
        QVERIFY(QFile::exists(ok() + QStringLiteral("/NOTA.XML")));
        QVERIFY(!QFile::exists(m_pasta->filePath(QStringLiteral("nota.xml"))));
        // The whole list is compared, so an extra line or another order fails too. The messages
        // show the number with ten digits, while the key holds nine.
        QCOMPARE(m_lista, QStringList({"Processando arquivo: NOTA.XML.",
                                       "Nota Fiscal: 0000002101 incluída com sucesso.",
                                       "Arquivo processado com sucesso: NOTA.XML.", "Fim de processamento."}));
        // Header: totals of ICMSTot (ICMS with FCP), ST totals summed over the items, payment and freight.
        QCOMPARE(campo("QZSFisNFPrM", "STATUS", k2101).toString(), QStringLiteral("00"));
        // Trimmed because the column may come back padded with blanks.
        QCOMPARE(campo("QZSFisNFPrM", "CODNFSE", k2101).toString().trimmed(), Nfe().chave);
        QCOMPARE(campo("QZSFisNFPrM", "DATAEMISSAO", k2101).toString(), QStringLiteral("20261105"));
        // The file has no date of departure, so the date of issue is expected in both columns.
        QCOMPARE(campo("QZSFisNFPrM", "DATAENTSAI", k2101).toString(), QStringLiteral("20261105"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTAL", k2101), QStringLiteral("491.50"));
        // 88.20 of ICMS plus 9.80 of FCP.
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTICMS", k2101), QStringLiteral("98.00"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTALDESP", k2101), QStringLiteral("1.50"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTPIS", k2101), QStringLiteral("8.08"));
        // ICMSTot in these files has no ST totals for PIS and COFINS, so they are added up over
        // the items: 2 x 0.10 here and 2 x 0.30 for COFINS below.
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTPISST", k2101), QStringLiteral("0.20"));
        QCOMPARE(valor("QZSFisNFPrM", "VALORTOTCOFINSST", k2101), QStringLiteral("0.60"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOPAGAMENTO", k2101).toString(), QStringLiteral("0"));
        QCOMPARE(campo("QZSFisNFPrM", "TIPOFRETE", k2101).toString(), QStringLiteral("1"));
        // Lines: numbered by position, codes in their forms, rates with FCP, the item's revenue account.
        QCOMPARE(conta("QZSFisNFPrIt", k2101), 2);
        // The second line is looked at rather than the first, which also shows that the line
        // number goes up with the position.
        const QString l2 = QStringLiteral(" AND LINHA = '002'");
        // The origin 0 followed by the CST 00 makes the three-digit code.
        QCOMPARE(campo("QZSFisNFPrIt", "STRIBICMS", k2101, l2).toString(), QStringLiteral("000"));
        // The file says 1 and the column holds two digits; likewise cEnq 5 becomes 005 in the next
        // check.
        QCOMPARE(campo("QZSFisNFPrIt", "STRIBPIS", k2101, l2).toString(), QStringLiteral("01"));
        QCOMPARE(campo("QZSFisNFPrIt", "ENQUADRAIPI", k2101, l2).toString(), QStringLiteral("005"));
        // The rate adds 18.00 and 2.00 of FCP, and the value below adds 44.10 and 4.90, so rate
        // and value stay in step on the base of 245.00.
        QCOMPARE(valor("QZSFisNFPrIt", "ALIQICMS", k2101, l2), QStringLiteral("20.00"));
        QCOMPARE(valor("QZSFisNFPrIt", "VALORICMS", k2101, l2), QStringLiteral("49.00"));
        QCOMPARE(valor("QZSFisNFPrIt", "VALORTOTALDESC", k2101, l2), QStringLiteral("5.00"));
        QCOMPARE(campo("QZSFisNFPrIt", "MOVFISICOMERC", k2101, l2).toString(), QStringLiteral("S"));
        QCOMPARE(campo("QZSFisNFPrIt", "NATUREZAOPER", k2101, l2).toString().trimmed(), QStringLiteral("5102"));
        QCOMPARE(campo("QZSFisNFPrIt", "CODIGOCONTA", k2101, l2).toString().trimmed(), QStringLiteral("3.1.01.001"));
        // Both process references, their origin as C111 takes it (1, 3 or 9).
        QCOMPARE(conta("QZSFisNFPrPr", k2101), 2);
        // The process number is compared padded to fifteen characters. indProc 1 stays 1, while
        // indProc 0 is stored as 9.
        QCOMPARE(campo("QZSFisNFPrPr", "ORIGEM", k2101, " AND NUMEROPROC = '5004321122026  '").toString(), QStringLiteral("1"));
        QCOMPARE(campo("QZSFisNFPrPr", "ORIGEM", k2101, " AND NUMEROPROC = '0012345202611  '").toString(), QStringLiteral("9"));
        // The lines' nature, unknown to the natures register, is registered with the note.
        QCOMPARE(gBancoDados()
                     .scalar("SELECT DESCRICAO FROM QZNatOperacao WHERE CODIGOEMP = '01' AND CODIGONTOP = '5102  '")
                     .toString()
                     .isEmpty(),
                 false);
    }

    void encodingsNamespacesAndAccents_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("prefixo");
        QTest::newRow("utf-8, default namespace") << "UTF-8" << "";
        // Changes both things at once: the bytes of the accents and the prefix on the elements.
        // The stored text must be the same as in the UTF-8 row.
        QTest::newRow("iso-8859-1, prefixed namespace") << "ISO-8859-1" << "nfe:";
    }
    void encodingsNamespacesAndAccents() {
        QFETCH(QString, encoding);
        QFETCH(QString, prefixo);
        Nfe n;
        n.encoding = encoding;
        n.prefixo = prefixo;
        n.itens = 1;
        // A code the demo's items do not have, so the run has to register the item itself.
        n.codigo = QStringLiteral("PROD0009");
        // Mixes entities with a CDATA section in one value: the reader has to join all the pieces,
        // and the test expects the section's 1kg right after the blank that precedes it.
        n.descricao = QStringLiteral("Açúcar cristal &quot;Guaraní&quot; D&apos;Ouro &amp; Cia <![CDATA[1kg]]>");
        grava(QStringLiteral("acento.xml"), n.xml());
        QCOMPARE(roda().importados, 1);
        const QString esperado = QStringLiteral("Açúcar cristal \"Guaraní\" D'Ouro & Cia 1kg");
        QCOMPARE(campo("QZSFisNFPrIt", "DESCRICAO", k2101).toString().trimmed(), esperado);
        // The missing item was created from the file (its description without the apostrophe).
        QVERIFY(m_lista.contains(QStringLiteral("Código de item incluído automaticamente: PROD0009.")));
        // The code is bound padded to twenty characters. The note's line keeps the apostrophe of
        // D'Ouro, while the registered item has a blank in its place.
        QCOMPARE(gBancoDados()
                     .scalar("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = '01' AND CODIGOITEM = ?",
                             {QStringLiteral("PROD0009            ")})
                     .toString()
                     .trimmed(),
                 QStringLiteral("Açúcar cristal \"Guaraní\" D Ouro & Cia 1kg"));
    }

    // Each row has the file's bytes, the line expected in the list and the text expected in the
    // report. %E stands for the error folder: QtTest builds this table before init() makes the
    // folder, so rejections() fills it in. Rejections of the file as such begin with "Erro no
    // arquivo"; those of its contents have the prefix "Erro:" in the list only.
    void rejections_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("relatorio");
        const QString n = QStringLiteral("Erro no arquivo: F.XML");
        // Gives the bytes of a default note after one change, so that each row differs from a
        // valid file in the point it tests.
        auto com = [](auto mudanca) {
            Nfe x;
            mudanca(x);
            return x.xml();
        };
        QTest::newRow("empty") << QByteArray() << n + " Formato Invalido - Copiado para %E" << n + " Formato Invalido - Copiado para %E";
        // Cut long before the closing tags, so the XML never ends properly although its start is
        // good.
        QTest::newRow("truncated") << Nfe().xml().left(900) << n + " Formato Invalido - Copiado para %E" << n + " Formato Invalido - Copiado para %E";
        QTest::newRow("not xml") << QByteArray("NF-e 2101, total 491,50\n") << n + " Formato Invalido - Copiado para %E" << n + " Formato Invalido - Copiado para %E";
        // Well-formed and even holding the words of an authorisation, but with no protocol, so the
        // text alone must not be enough.
        QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><pedido><xMotivo>Autorizado o uso da NF-e</xMotivo></pedido>")
                                   << n + " Não representa uma confirmação de uso de NF-e - Copiado para %E"
                                   << n + "  Não representa uma confirmação de uso de NF-e - Copiado para %E";
        QTest::newRow("bare NFe") << com([](Nfe& x) { x.raiz = "NFe"; })
                                  << n + " Não representa uma confirmação de uso de NF-e - Copiado para %E"
                                  << n + "  Não representa uma confirmação de uso de NF-e - Copiado para %E";
        QTest::newRow("denied") << com([](Nfe& x) { x.cStat = "301"; x.xMotivo = "Uso Denegado: Irregularidade fiscal do emitente"; })
                                << n + " Não representa uma confirmação de uso de NF-e - Copiado para %E"
                                << n + "  Não representa uma confirmação de uso de NF-e - Copiado para %E";
        // A wrong tpNF and, below, a wrong model lead to the same message; the two rows show that
        // each is a ground on its own.
        QTest::newRow("entry note") << com([](Nfe& x) { x.tpNF = "0"; })
                                    << n + " Não representa uma NF-e de Saída - Copiado para %E"
                                    << n + "  Não representa uma NF-e de Saída - Copiado para %E";
        QTest::newRow("model 57") << com([](Nfe& x) { x.mod = "57"; })
                                  << n + " Não representa uma NF-e de Saída - Copiado para %E"
                                  << n + "  Não representa uma NF-e de Saída - Copiado para %E";
        // Rejected because roda() asks for notes with an instalment block by default.
        QTest::newRow("no instalment") << com([](Nfe& x) { x.dup = false; }) << "Erro:Nota Fiscal não possui bloco de duplicata" << "Nota Fiscal não possui bloco de duplicata";
        // The date itself is good; what is missing is the dhEmi element, so the message speaks of
        // absent information. In the next row the element is there and its month 13 is refused
        // with another message.
        QTest::newRow("date of old layout") << com([](Nfe& x) { x.dataTag = "dEmi"; x.dhEmi = "2026-11-05"; })
                                            << "Erro:Informação do Número e data de emissão da Nota Fiscal inválido"
                                            << "Informação do Número e data de emissão da Nota Fiscal inválido";
        QTest::newRow("bad date") << com([](Nfe& x) { x.dhEmi = "2026-13-45T10:30:00-03:00"; })
                                  << "Erro:Informação da Data de Emissão da Nota Fiscal inválida " << "Informação da Data de Emissão da Nota Fiscal inválida ";
        // The element is present but blank, which gets the message for an invalid number, not the
        // one for missing information.
        QTest::newRow("no number") << com([](Nfe& x) { x.nNF = " "; }) << "Erro:Número da Nota Fiscal inválida " << "Número da Nota Fiscal inválida ";
        // The emitter is looked for among the units by CNPJ, so a CPF makes the block itself
        // invalid; in the next row the CNPJ is well formed and no unit has it.
        QTest::newRow("emitter person") << com([](Nfe& x) { x.emitente = "<CPF>12345678909</CPF>"; }) << "Erro:Bloco de emissor inválido" << "Bloco de emissor inválido";
        QTest::newRow("other emitter") << com([](Nfe& x) { x.emitente = "<CNPJ>99999999000199</CNPJ>"; })
                                       << "Erro:Unidade do emissor não encontrada para CNPJ 99999999000199"
                                       << "Unidade do emissor não encontrada para CNPJ 99999999000199";
        QTest::newRow("no recipient") << com([](Nfe& x) { x.dest.clear(); }) << "Erro:Bloco de destinatario inválido" << "Bloco de destinatario inválido";
        QTest::newRow("unknown CNPJ") << com([](Nfe& x) { x.dest = "<dest><CNPJ>99888777000166</CNPJ><xNome>X</xNome></dest>"; })
                                      << "Erro:Não existe informação de Destinatario para CNPJ 99888777000166"
                                      << "Não existe informação de Destinatario para CNPJ 99888777000166";
        QTest::newRow("unknown CPF") << com([](Nfe& x) { x.dest = "<dest><CPF>11122233344</CPF><xNome>X</xNome></dest>"; })
                                     << "Erro:Não existe informação de Destinatario para CPF 11122233344"
                                     << "Não existe informação de Destinatario para CPF 11122233344";
        QTest::newRow("no totals") << com([](Nfe& x) { x.totais = false; }) << "Erro:Não existe bloco de valores totais da NF-e" << "Não existe bloco de valores totais da NF-e";
        // The totals stay in the file, so this row fails for its items and not for the missing
        // totals of the row above.
        QTest::newRow("no items") << com([](Nfe& x) { x.itens = 0; }) << "Erro:Não existe Bloco de Itens" << "Não existe Bloco de Itens";
        // A comment after the root is allowed in XML, so the file stays well formed and holds a
        // valid note. Its size of 5 x 1024 x 1024 bytes plus the note is then the only reason left
        // to reject it.
        QByteArray grande = Nfe().xml();
        grande.append(QByteArray("<!--").append(QByteArray(5 * 1024 * 1024, 'x')).append("-->"));
        QTest::newRow("over 5 MB") << grande << n + " Arquivo maior que 5 MB não representa uma NF-e - Copiado para %E"
                                   << n + " Arquivo maior que 5 MB não representa uma NF-e - Copiado para %E";
    }

    // Authorised is status 100 or 150, whatever the reason text says.
    void protocolStatuses_data() {
        QTest::addColumn<QString>("cStat");
        QTest::addColumn<QString>("xMotivo");
        QTest::addColumn<bool>("importada");
        QTest::newRow("100") << "100" << "Autorizado o uso da NF-e" << true;
        QTest::newRow("150 late") << "150" << "Autorizado o uso da NF-e, autorização fora de prazo" << true;
        QTest::newRow("110 denied") << "110" << "Uso Denegado" << false;
        // Status and text contradict each other here: the status decides.
        QTest::newRow("302 denied, authorised text") << "302" << "Autorizado o uso da NF-e" << false;
        // xml() leaves the cStat element out for an empty text, so the words of authorisation
        // stand without a status.
        QTest::newRow("no status") << "" << "Autorizado o uso da NF-e" << false;
    }
    // Looks at the count and at the table, so a note stored but not counted, or the reverse, fails
    // as well.
    void protocolStatuses() {
        QFETCH(QString, cStat);
        QFETCH(QString, xMotivo);
        QFETCH(bool, importada);
        Nfe x;
        x.cStat = cStat;
        x.xMotivo = xMotivo;
        grava(QStringLiteral("f.xml"), x.xml());
        const auto r = roda();
        QCOMPARE(r.importados, importada ? 1 : 0);
        QCOMPARE(conta("QZSFisNFPrM", k2101), importada ? 1 : 0);
    }

    // The layout's decimals as read: digits, one point and digits, blanks around; anything
    // else is no number (raw is in ten-thousandths; -1 for none).
    void numeroXml_data() {
        // Valor keeps four decimals in an integer, so 250 reads as 2500000. A fifth decimal is
        // rounded: 0.01655 is 165.5 ten-thousandths and gives 166, while 0.01654 gives 165.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("bruto");
        QTest::newRow("whole") << "250" << qint64(2500000);
        QTest::newRow("decimals and blanks") << " 1.65\n" << qint64(16500);
        QTest::newRow("fifth decimal rounds up") << "0.01655" << qint64(166);
        QTest::newRow("fifth decimal rounds down") << "0.01654" << qint64(165);
        // The largest whole part taken: fourteen digits. In ten-thousandths it has eighteen
        // digits, still within a qint64.
        QTest::newRow("fourteen digits") << "99999999999999.99" << qint64(999999999999999900);
        // Its raw value, about 1.2e18, would still fit a qint64; it is the count of digits that
        // refuses it.
        QTest::newRow("fifteen digits") << "123456789012345" << qint64(-1);
        // Refused before the digits are added up: their sum would overflow.
        QTest::newRow("four hundred digits") << QString(400, QLatin1Char('9')) << qint64(-1);
        QTest::newRow("point without decimals") << "12." << qint64(-1);
        QTest::newRow("decimals without digits") << ".5" << qint64(-1);
        QTest::newRow("comma") << "12,50" << qint64(-1);
        QTest::newRow("blank inside") << "12 .5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // Unicode counts these as digits, so a check by QChar::isDigit would let them pass; only 0
        // to 9 are numbers here.
        QTest::newRow("other script's digits") << QString::fromUtf8("\u0661\u0662") << qint64(-1);
    }
    // -1 can stand for "no number" because a text with a minus sign is refused, so no accepted
    // value is negative.
    void numeroXml() {
        QFETCH(QString, texto);
        QFETCH(qint64, bruto);
        const auto v = ImportacaoNfeXml::numeroXml(texto);
        QCOMPARE(v ? v->raw() : qint64(-1), bruto);
    }

    // The reader answers what Qt's reader alone answers, for the documents it reads itself and
    // for those it leaves to Qt's (other encodings, CDATA, comments) or that are no XML.
    void readerAgreesWithQtReader_data() {
        // Rows marked false must be read as well formed and those marked true must be refused.
        // Each row aims at one thing that a reader written by hand could take differently from
        // Qt's.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("malformado");
        const QByteArray nfe = Nfe().xml();
        // Replaces every occurrence in a copy of the default note. A text that is not found leaves
        // the note unchanged and the row would then test nothing new, so the first argument must
        // match what Nfe::xml() writes, character by character.
        auto troca = [&nfe](const char* de, const QByteArray& para) {
            QByteArray x = nfe;
            return x.replace(de, para);
        };
        auto com = [](auto mudanca) {
            Nfe x;
            mudanca(x);
            return x.xml();
        };
        QTest::newRow("nfeProc") << nfe << false;
        QTest::newRow("prefixed namespace") << com([](Nfe& x) { x.prefixo = "nfe:"; }) << false;
        QTest::newRow("bare NFe, iso-8859-1") << com([](Nfe& x) { x.raiz = "NFe"; x.encoding = "ISO-8859-1"; x.descricao = "AÇÚCAR"; }) << false;
        // Covers the predefined entities, decimal and hexadecimal references, a character beyond
        // 16 bits, which takes two units in a QString, and letters of two and three bytes in
        // UTF-8.
        QTest::newRow("entities and references")
            << com([](Nfe& x) { x.descricao = "A&amp;B &lt;1&gt; &quot;C&quot; D&apos;E &#233;&#xE9;&#x1F600; ÇÃ €"; }) << false;
        // The markup inside the section is text: neither the tag nor the lone & may be
        // interpreted.
        QTest::newRow("CDATA") << com([](Nfe& x) { x.descricao = "A <![CDATA[<b>&]]> B"; }) << false;
        // XML turns both a carriage return with line feed and a carriage return alone into one
        // line feed, while the tab stays in the value.
        QTest::newRow("line ends in a value") << troca("<xNome>COMERCIAL VEXQZ</xNome>", "<xNome>A\r\nB\rC\nD\tE</xNome>") << false;
        QTest::newRow("comment and instruction")
            << troca("<ide>", "<!-- gerado --><?proc x?><ide>") << false;
        // Blanks are allowed around the equals sign and before the end of a closing tag, but not
        // between the < and the name.
        QTest::newRow("blanks in tags, single quotes")
            << troca("<infNFe Id=\"NFe", "<infNFe \n nr = '1'\tId=\"NFe").replace("</ide>", "</ide \r\n>") << false;
        QTest::newRow("standalone, lower-case encoding")
            << troca("encoding=\"UTF-8\"?>", "encoding='utf-8' standalone='yes' ?>") << false;
        // Without a declaration the file is taken as UTF-8. The empty vDesc is present without a
        // value, which differs from an absent one.
        QTest::newRow("no declaration, empty elements")
            << troca("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "").replace("<vDesc>5.00</vDesc>", "<vDesc/>") << false;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + nfe << false;
        // Elements called ide and det stand where they do not belong: one in the NF-e namespace
        // but inside a foreign element, one with another namespace. Matching by name alone would
        // let the 65 replace the note's model or count an item too many.
        QTest::newRow("other namespace around NF-e elements")
            << troca("<transp>", "<x:ext xmlns:x=\"urn:x\"><ide xmlns=\"http://www.portalfiscal.inf.br/nfe\"><mod>65</mod></ide>"
                                 "<x:det/></x:ext><transp>") << false;
        // An empty xmlns takes the element and its children out of the NF-e namespace although
        // their names are the same.
        QTest::newRow("no namespace inside") << troca("<transp>", "<transp xmlns=\"\">") << false;
        // The prefix is declared on the very element that uses it, so the declarations of a tag
        // must be read before its own name is resolved.
        QTest::newRow("prefix declared below the root")
            << troca("<transp><modFrete>1</modFrete></transp>",
                     "<n:transp xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><n:modFrete>9</n:modFrete></n:transp>") << false;
        QTest::newRow("accented attribute") << troca("versao=\"4.00\">", "versao=\"4.00\" obs=\"São Paulo\">") << false;
        QTest::newRow("prefixed attribute")
            << troca("versao=\"4.00\">", "versao=\"4.00\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                             "xsi:schemaLocation=\"x\">") << false;
        // From here on the documents are malformed. After the root only comments, instructions and
        // blanks may follow.
        QTest::newRow("text after the root") << nfe + "x" << true;
        QTest::newRow("second root") << nfe + "<nfeProc/>" << true;
        QTest::newRow("truncated") << nfe.left(nfe.size() - 5) << true;
        // Names in XML tell upper from lower case, so these two tags do not match.
        QTest::newRow("end tag of another element") << troca("</mod>", "</MOD>") << true;
        QTest::newRow("undeclared prefix") << troca("<transp>", "<y:transp>").replace("</transp>", "</y:transp>") << true;
        // XML predefines five entities and nbsp, known from HTML, is not one of them.
        QTest::newRow("unknown entity") << troca("COMERCIAL VEXQZ", "A &nbsp; B") << true;
        // XML 1.0 forbids this character even when written as a reference.
        QTest::newRow("reference to a forbidden character") << troca("COMERCIAL VEXQZ", "A&#1;B") << true;
        QTest::newRow("CDATA end in text") << troca("COMERCIAL VEXQZ", "A]]>B") << true;
        // 0xC3 announces a second byte of the form 10xxxxxx, and the parenthesis is not one.
        QTest::newRow("bad UTF-8") << troca("COMERCIAL VEXQZ", "A\xC3(B") << true;
        QTest::newRow("control character") << troca("COMERCIAL VEXQZ", QByteArray("A\x01B")) << true;
        QTest::newRow("attribute twice") << troca("versao=\"4.00\">", "versao=\"4.00\" versao=\"4.00\">") << true;
        QTest::newRow("attribute without blank") << troca(" versao=\"4.00\">", " versao=\"4.00\"Id=\"x\">") << true;
        // The namespace of xmlns itself may not be bound to any prefix.
        QTest::newRow("reserved namespace") << troca("<transp>", "<transp xmlns:p=\"http://www.w3.org/2000/xmlns/\">") << true;
        QTest::newRow("not xml") << QByteArray("NF-e 2101") << true;
    }
    // The first comparison shows that both readers agree, the second that they agree on the right
    // verdict: two readers making the same mistake would pass the first alone.
    void readerAgreesWithQtReader() {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, malformado);
        const NfeDocumentoXml d = leNfeXml(conteudo);
        QCOMPARE(lido(d), lido(readNfeXmlWithQt(conteudo)));
        QCOMPARE(d.malformado, malformado);
    }

    // An amount present but unreadable rejects the file naming the element; nothing is stored.
    void unreadableAmounts_data() {
        // Each row replaces one element of a good note. The items column matters because a
        // replacement reaches every item, and the sum needs many of them.
        QTest::addColumn<QByteArray>("de");
        QTest::addColumn<QByteArray>("para");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("letters") << QByteArray("<vNF>491.50</vNF>") << QByteArray("<vNF>49l.50</vNF>") << 2
                                 << "Erro:Valor inválido no elemento ICMSTot/vNF: 49l.50";
        QTest::newRow("negative") << QByteArray("<vProd>250.00</vProd>") << QByteArray("<vProd>-250.00</vProd>") << 1
                                  << "Erro:Valor inválido no elemento prod/vProd: -250.00";
        QTest::newRow("exponent") << QByteArray("<qCom>10.0000</qCom>") << QByteArray("<qCom>1E1</qCom>") << 1
                                  << "Erro:Valor inválido no elemento prod/qCom: 1E1";
        // Sixteen digits before the point, more than numeroXml takes.
        QTest::newRow("beyond the column") << QByteArray("<vProd>250.00</vProd>")
                                           << QByteArray("<vProd>1234567890123456.00</vProd>") << 1
                                           << "Erro:Valor inválido no elemento prod/vProd: 1234567890123456.00";
        // Twelve digits before the point are few enough for numeroXml; it is the narrower range of
        // a rate that refuses this one.
        QTest::newRow("rate beyond its column") << QByteArray("<pPIS>1.6500</pPIS>") << QByteArray("<pPIS>123456789012.00</pPIS>")
                                                << 1 << "Erro:Valor inválido no elemento PIS/pPIS: 123456789012.00";
        // 10.00 is the discount of ICMSTot alone, as the items have 5.00. An empty element is a
        // wrong amount, not a zero, and the message ends with nothing after its colon.
        QTest::newRow("empty") << QByteArray("<vDesc>10.00</vDesc>") << QByteArray("<vDesc></vDesc>") << 1
                               << "Erro:Valor inválido no elemento ICMSTot/vDesc: ";
        // Each amount is readable alone, but the ST values are added over the items: twelve times
        // about 1e18 in ten-thousandths is 1.2e19, beyond the 9.2e18 a qint64 holds. Nine items
        // would still fit.
        QTest::newRow("sum overflows") << QByteArray("<vPIS>0.10</vPIS>") << QByteArray("<vPIS>99999999999999.99</vPIS>")
                                       << 12 << "Erro:Soma dos valores excede o limite: PISST/vPIS";
    }
    // The run has to reject the file for the expected element, list no success and leave the
    // tables without the note.
    void unreadableAmounts() {
        QFETCH(QByteArray, de);
        QFETCH(QByteArray, para);
        QFETCH(int, itens);
        QFETCH(QString, motivo);
        Nfe x;
        x.itens = itens;
        grava(QStringLiteral("f.xml"), x.xml().replace(de, para));
        const auto r = roda();
        QCOMPARE(r.rejeitados, 1);
        QVERIFY2(m_lista.contains(motivo + QLatin1Char('.')), qPrintable(m_lista.join('\n')));
        QVERIFY(!m_lista.join(' ').contains(QStringLiteral("incluída com sucesso")));
        QCOMPARE(conta("QZSFisNFPrM", k2101), 0);
    }
    // Takes its rows from rejections_data and checks each refusal in four places: the counts, the
    // list, the printed report and the folder the file went to.
    void rejections() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, lista);
        QFETCH(QString, relatorio);
        grava(QStringLiteral("f.xml"), conteudo);
        NfeImportReport rel(QStringLiteral("1.3.2.1.2- Notas"), QStringLiteral("EMPRESA"), kQuando);
        const auto r = roda(&rel);
        QCOMPARE(r.rejeitados, 1);
        QCOMPARE(rel.rejeitados(), 1);
        // Only now is the error folder known, so %E is replaced here. The final dot belongs to the
        // list and is not in the report's text.
        QVERIFY2(m_lista.contains(lista.replace(QStringLiteral("%E"), erro()) + QLatin1Char('.')), qPrintable(m_lista.join('\n')));
        relatorio.replace(QStringLiteral("%E"), erro());
        // The entry whole, over as many lines as it takes.
        QStringList descricao;
        // True while the lines read still belong to the rejected entry.
        bool dentro = false;
        for (const QStringList& pagina : rel.frame().textPages())
            for (const QString& linha : pagina) {
                // An entry has its label in the first 31 columns and its text from there on.
                // Finding the label starts the collection afresh.
                if (linha.startsWith(QStringLiteral("IMPORTAÇÃO REJEITADA"))) {
                    descricao = QStringList{linha.mid(31)};
                    dentro = true;
                } else {
                    // A line that continues the entry has 31 blanks in place of the label and some
                    // text after them. The first line that does not fit ends the entry, and later
                    // indented lines are not taken for it.
                    dentro = dentro && linha.startsWith(QString(31, QLatin1Char(' '))) && !linha.trimmed().isEmpty();
                    if (dentro) descricao << linha.mid(31);
                }
            }
        // Wrapping may fall at any blank, so runs of blanks are reduced to one on both sides
        // before comparing.
        QCOMPARE(descricao.join(QLatin1Char(' ')).simplified(), relatorio.simplified());
        QVERIFY(QFile::exists(erro() + QStringLiteral("/F.XML")));
        // Searched by number alone: a note stored by mistake under another participant would
        // escape a search by the whole key.
        QCOMPARE(gBancoDados().scalar("SELECT COUNT(*) FROM QZSFisNFPrM WHERE NUMERO = '000002101'").toInt(), 0);
    }

    // The first recipient has a CPF and is found as C00002. The second has only a foreign
    // identification, so its name has to lead to F00001.
    void recipientByCpfAndByName() {
        Nfe cpf;
        cpf.dest = QStringLiteral("<dest><CPF>12345678909</CPF><xNome>MARIA</xNome></dest>");
        grava(QStringLiteral("a.xml"), cpf.xml());
        Nfe nome;
        nome.nNF = QStringLiteral("2102");
        nome.dest = QStringLiteral("<dest><idEstrangeiro>X1</idEstrangeiro><xNome>DISTRIBUIDORA PAULISTA DE ALIMENTOS S/A</xNome></dest>");
        grava(QStringLiteral("b.xml"), nome.xml());
        QCOMPARE(roda().importados, 2);
        QCOMPARE(conta("QZSFisNFPrM", {"01", "0001    ", "S", "55", "C00002", "000002101", "1"}), 1);
        QCOMPARE(conta("QZSFisNFPrM", {"01", "0001    ", "S", "55", "F00001", "000002102", "1"}), 1);
    }

    // The first part shows that a second import removes all that belonged to the old note, the
    // second that a write failing halfway leaves the stored note in place.
    void secondImportReplacesAndAFailingOneKeepsTheOld() {
        grava(QStringLiteral("a.xml"), Nfe().xml());
        roda();
        // A complement put in by hand, since the files here do not produce one. If the replacement
        // cleared only the tables it writes again, this row would stay behind.
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSFisNFPrCm (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, "
                                             "CODPARTICIPANTE, NUMERO, SERIE, CODIGO, TXTCOMPLEMTO) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, '000001', 'TEXTO')"),
                              k2101.params());
        Nfe tres;
        tres.itens = 3;
        // Another name than a.xml: both runs use the same ok folder, where A.XML is already taken.
        grava(QStringLiteral("b.xml"), tres.xml());
        QCOMPARE(roda().importados, 1);
        QCOMPARE(conta("QZSFisNFPrIt", k2101), 3);
        QCOMPARE(conta("QZSFisNFPrCm", k2101), 0);
        // The trigger below is written in SQLite's own syntax.
        if (m_db.isPostgres()) return;
        // Refuses the fourth line, so three lines of the new note have been inserted by the time
        // the write fails and all of them have to be undone.
        gBancoDados().execute(QStringLiteral(
            "CREATE TRIGGER recusa_linha BEFORE INSERT ON QZSFisNFPrIt WHEN NEW.LINHA = '004' "
            "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END"));
        Nfe cinco;
        cinco.itens = 5;
        grava(QStringLiteral("c.xml"), cinco.xml());
        // Leaves only the third run's lines to be searched.
        m_lista.clear();
        const auto r = roda();
        QCOMPARE(r.naoGravados, 1);
        QVERIFY(m_lista.contains(QStringLiteral("Erro no processamento de importação da Nota Fiscal: 0000002101.")));
        QVERIFY(QFile::exists(erro() + QStringLiteral("/C.XML")));
        QCOMPARE(conta("QZSFisNFPrIt", k2101), 3);
        QCOMPARE(conta("QZSFisNFPrPr", k2101), 2);
    }

    // What the folder holds besides files: every entry named *.xml gets its line. One that is no
    // regular file (a link followed) is never opened to wait or read (a device would be read
    // without end, a FIFO would wait for a writer for good): it is rejected with its reason, sent
    // to the error folder as any rejected file, and the run goes on to the next file.
    void specialFilesInTheFolder_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("motivo");
        const QString naoComum = QStringLiteral("não é um arquivo comum");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << naoComum;
        QTest::newRow("link to a FIFO") << QStringLiteral("link fifo") << naoComum;
        QTest::newRow("FIFO") << QStringLiteral("fifo") << naoComum;
        QTest::newRow("directory named x.xml") << QStringLiteral("pasta") << QStringLiteral("é uma pasta");
        QTest::newRow("dangling link") << QStringLiteral("link solto") << QStringLiteral("o link não leva a nenhum arquivo");
    }
    void specialFilesInTheFolder() {
        QFETCH(QString, tipo);
        QFETCH(QString, motivo);
        // Comes before g.xml in the run, so a special file that blocked or ended the run would
        // keep the good note from being imported.
        const QString especial = m_pasta->filePath(QStringLiteral("f.xml"));
        if (tipo == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), especial));
        else if (tipo == QLatin1String("pasta")) QVERIFY(QDir().mkdir(especial));
        else if (tipo == QLatin1String("link solto"))
            QVERIFY(QFile::link(m_pasta->filePath(QStringLiteral("nada")), especial));
        else {
            // For the link the FIFO itself gets a name without the xml extension, so the run meets
            // it only through f.xml. No process opens the FIFO for writing, so opening it to read
            // would wait.
            const QString fifo = tipo == QLatin1String("fifo") ? especial : m_pasta->filePath(QStringLiteral("fila"));
            QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            if (fifo != especial) QVERIFY(QFile::link(fifo, especial));
        }
        grava(QStringLiteral("g.xml"), Nfe().xml());
        const auto r = roda();
        QCOMPARE(r.importados, 1);
        QCOMPARE(r.rejeitados, 1);
        QCOMPARE(r.arquivos, 2);
        const QStringList esperadas{
            QStringLiteral("Processando arquivo: F.XML."),
            QStringLiteral("Não foi possível ler o arquivo F.XML: ") + motivo + QLatin1Char('.'),
            QStringLiteral("Erro no arquivo: F.XML Formato Invalido - Copiado para ") + erro() + QLatin1Char('.'),
            QStringLiteral("Processando arquivo: G.XML.")};
        QCOMPARE(m_lista.mid(0, 4), esperadas);
        // exists() follows links and says false for one that leads nowhere. The question about the
        // link itself is needed to tell a dangling link that was moved from one still in place.
        QVERIFY(!QFileInfo(especial).isSymLink() && !QFileInfo::exists(especial));
        QVERIFY(QFileInfo(erro() + QStringLiteral("/F.XML")).isSymLink() ||
                QFileInfo::exists(erro() + QStringLiteral("/F.XML")));
        QCOMPARE(m_lista.last(), QStringLiteral("Fim de processamento."));
    }

    // Any case of the extension is taken; each file is told and moved by its name in upper case.
    // A file that cannot be moved (its name taken in the run's folder, by a file there before or
    // by one whose name differs only in case) is told and left where it is.
    void namesInUpperCaseAnyCaseTakenAndUnmovableSkipped() {
        // The first two names differ only in case, so this needs a file system that tells them
        // apart. Both become NOTA_MISTA.XML when moved, and only one can have that name.
        grava(QStringLiteral("Nota_Mista.XML"), Nfe().xml());
        grava(QStringLiteral("nota_mista.xml"), Nfe().xml());
        grava(QStringLiteral("leia-me.txt"), "texto");
        Nfe outra;
        outra.nNF = QStringLiteral("2102");
        grava(QStringLiteral("ja_existe.xml"), outra.xml());
        QDir().mkpath(ok());
        // An empty file already in the place where ja_existe.xml should go; its size tells later
        // whether it was overwritten.
        QFile f(ok() + QStringLiteral("/JA_EXISTE.XML"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const auto r = roda();
        QCOMPARE(r.arquivos, 3);
        // Moving comes after storing: a note whose file cannot be moved still counts as imported.
        QCOMPARE(r.importados, 3);
        QCOMPARE(r.naoMovidos, 2);
        QCOMPARE(QDir(ok()).entryList(QDir::Files), (QStringList{"JA_EXISTE.XML", "NOTA_MISTA.XML"}));
        // The size of a whole note shows that the first of the pair was moved; the zero below
        // shows that the file there before was left alone.
        QCOMPARE(QFileInfo(ok() + QStringLiteral("/NOTA_MISTA.XML")).size(), Nfe().xml().size());
        QCOMPARE(QFileInfo(ok() + QStringLiteral("/JA_EXISTE.XML")).size(), 0);
        QVERIFY(QFile::exists(m_pasta->filePath(QStringLiteral("ja_existe.xml"))));
        // The mixed-case name is handled first and takes the place, so the lower-case file is the
        // one that stays.
        QVERIFY(QFile::exists(m_pasta->filePath(QStringLiteral("nota_mista.xml"))));
        QVERIFY(QFile::exists(m_pasta->filePath(QStringLiteral("leia-me.txt"))));
        QCOMPARE(m_lista.filter(QStringLiteral("Não foi possível mover o arquivo ")),
                 (QStringList{QStringLiteral("Não foi possível mover o arquivo JA_EXISTE.XML para ") + ok() +
                                  QStringLiteral(" (já existe um arquivo com esse nome)."),
                              QStringLiteral("Não foi possível mover o arquivo NOTA_MISTA.XML para ") + ok() +
                                  QStringLiteral(" (já existe um arquivo com esse nome).")}));
        QCOMPARE(m_lista.last(), QStringLiteral("Fim de processamento."));
    }

    // The line number has three characters, so the last of 150 items must be found as '150'. The
    // totals of the file remain those of two items.
    void moreThan99ItemsAreAllTaken() {
        Nfe grande;
        grande.itens = 150;
        grava(QStringLiteral("grande.xml"), grande.xml());
        QCOMPARE(roda().importados, 1);
        QCOMPARE(conta("QZSFisNFPrIt", k2101), 150);
        QCOMPARE(campo("QZSFisNFPrIt", "MERCADORIA", k2101, " AND LINHA = '150'").toString().trimmed(),
                 QStringLiteral("PROD0001"));
    }

    // Copies the demo's files before the run, because a run moves what it processes and the demo
    // folder has to stay as it is.
    void demoFolderImports() {
        const QDir demo(qEnvironmentVariable("VEXQZ_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/demo/nfe"));
        if (!demo.exists()) QSKIP("demo/nfe not found (VEXQZ_SOURCE_DIR)");
        for (const QString& nome : ImportacaoNfeXml::arquivosXml(demo.path()))
            QVERIFY(QFile::copy(demo.filePath(nome), m_pasta->filePath(nome)));
        const auto r = roda();
        QCOMPARE(r.importados, 3);
        QCOMPARE(r.rejeitados, 1);
        QVERIFY(m_lista.contains(QStringLiteral("Código de item incluído automaticamente: PROD0003.")));
        const ChaveNota k2102{"01", "0001    ", "S", "55", "C00002", "000002102", "1"};
        QCOMPARE(campo("QZSFisNFPrIt", "DESCRICAO", k2102).toString().trimmed(),
                 QStringLiteral("Açúcar cristal 1kg \"Guaraní\" D'Ouro"));
        const ChaveNota k2103{"01", "0001    ", "S", "55", "C00001", "000002103", "1"};
        QCOMPARE(campo("QZSFisNFPrIt", "DESCRICAO", k2103, " AND LINHA = '001'").toString().trimmed(),
                 QStringLiteral("CAFÉ TORRADO E MOÍDO 500G"));
        // Two process references, read from a file of the demo rather than from one written by
        // Nfe.
        QCOMPARE(conta("QZSFisNFPrPr", k2103), 2);
    }

    // The check comes before any folder is made: the run counts as not executed and leaves no
    // empty ok folder behind.
    void emptyFolderSaysSo() {
        const auto r = roda();
        QVERIFY(!r.executada);
        QCOMPARE(m_dialogs->lastMessage(),
                 QStringLiteral("Não existem arquivos para processar no local selecionado, verifique e corrija"));
        QVERIFY(!QFileInfo::exists(ok()));
    }

    // A record held by another station: one message, the run stops, the files stay to be taken again.
    void aLockStopsTheRunWithOneMessage() {
        // The first run puts note 2101 in the table, so that the other station has a row to hold.
        grava(QStringLiteral("a.xml"), Nfe().xml());
        QCOMPARE(roda().importados, 1);
        // Station B holds note 2101, which the next run replaces first.
        grava(QStringLiteral("a.xml"), Nfe().xml());
        Nfe b;
        b.nNF = QStringLiteral("2102");
        grava(QStringLiteral("b.xml"), b.xml());
        auto estacaoB = m_db.openSecond();
        estacaoB->begin();
        // Sets the column to its own value: nothing changes, but the open transaction keeps the
        // row locked, or the whole database for writing in SQLite.
        estacaoB->execute(QStringLiteral("UPDATE QZSFisNFPrM SET STATUS = STATUS WHERE NUMERO = '000002101'"));
        m_lista.clear();
        m_dialogs->clear();
        const auto r = roda();
        // Given back before any check, because a failing QCOMPARE returns at once and would skip
        // it.
        estacaoB->rollback();
        QVERIFY(r.interrompida);
        QCOMPARE(r.importados, 0);
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroBloqueado});
        // The list tells the stop as every run held by another station does.
        QCOMPARE(m_lista.filter(QStringLiteral("Importação interrompida")),
                 QStringList{QStringLiteral("Importação interrompida: ") + kMsgDadosEmUsoArquivo});
        QVERIFY(!m_lista.join(QLatin1Char('\n')).contains(QStringLiteral("já foi importada")));
        // Both files stay, also b.xml, whose note was not the one held: the run ends at the lock
        // instead of going round it.
        QVERIFY(QFile::exists(m_pasta->filePath(QStringLiteral("a.xml"))));
        QVERIFY(QFile::exists(m_pasta->filePath(QStringLiteral("b.xml"))));
    }

    // A run a held record stopped before it ended any file has nothing to report: the window
    // tells the lock and offers no report to print.
    void aRunStoppedBeforeAnyFileOffersNoReport() {
        grava(QStringLiteral("a.xml"), Nfe().xml());
        QCOMPARE(roda().importados, 1);
        grava(QStringLiteral("a.xml"), Nfe().xml());
        auto estacaoB = m_db.openSecond();
        estacaoB->begin();
        estacaoB->execute(QStringLiteral("UPDATE QZSFisNFPrM SET STATUS = STATUS WHERE NUMERO = '000002101'"));
        m_dialogs->clear();
        frmMovQZSNfpIeX w;
        // The report has to be asked for, otherwise its absence at the end would prove nothing.
        QVERIFY(w.ChkImpNFS->isChecked());
        w.definePasta(m_pasta->path());
        const auto r = w.processa();
        estacaoB->rollback();
        QVERIFY(r.interrompida);
        // The lock's message is the only box; an offer to print would be a second one.
        QCOMPARE(m_dialogs->shown.size(), 1);
        QCOMPARE(m_dialogs->messages(), QStringList{kMsgRegistroBloqueado});
    }

    // The server ends the run's session (as it does when it restarts) after a unit of notes was
    // sent and committed, before the run read its answer. The notes stored are the notes told,
    // in the box and in the count, and their files are in the "ok" folder. (Other tests share
    // the server: only this run's session is ended.)
    void aServerRestartAfterAUnitCommittedTellsItStored() {
        if (!m_db.isPostgres()) QSKIP("SQLite keeps no connection to lose");
        // One full unit and three files more, so the run is reading files of the second unit while
        // the first is written and answered.
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 3, guardadas = ImportacaoDocumentos::kPorUnidade;
        QStringList nomes;
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            n.nNF = QString::number(2101 + i);
            nomes << QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0'));
            grava(nomes.last(), n.xml());
        }
        semNotas();
        // A connection apart from the run's: it sees only what was committed, and it survives to
        // end the other session.
        const auto outra = m_db.openSecond();
        bool derrubada = false;
        // Asked over the connection the run will use, before the run begins, as this is the
        // session to be ended.
        const QVariant sessao = gBancoDados().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        ImportacaoNfeXml imp;
        imp.ocorrencia = [this](const QString& l) { m_lista << l; };
        imp.aoProgredir = [&](const Progresso& p) {
            // Waits for the line of the first file past the unit: at index kPorUnidade, all files
            // of the first unit have been taken. The flag lets the rest happen once only.
            if (derrubada || p.texto != QStringLiteral("Processando arquivo: ") + nomes.at(guardadas).toUpper()) return;
            derrubada = true;
            // The first unit went whole and is written meanwhile: once it is committed, the server
            // ends the run's session.
            QDeadlineTimer limite(30000);
            // The count reaches a full unit only when its transaction is committed. The limit of
            // thirty seconds keeps a failing run from hanging the test.
            while (outra->scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrM")).toInt() < guardadas && !limite.hasExpired())
                QThread::msleep(5);
            outra->scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {sessao});
        };
        m_dialogs->clear();
        const auto r = imp.executa(m_pasta->path(), kQuando);
        // The run's connection is gone, so it is opened again before the checks and the tests that
        // follow use it.
        m_db.reconnect();
        QVERIFY(derrubada);
        QVERIFY(r.interrompida);
        // Counted in the database rather than taken from the run, since the point is that the
        // count returned, the message and the table all tell the same.
        const int guardados = outra->scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrM")).toInt();
        QCOMPARE(guardados, guardadas);
        QCOMPARE(r.importados, guardados);
        QCOMPARE(m_dialogs->messages(), QStringList{mensagemConexaoPerdida(guardados)});
        for (int i = 0; i < guardadas; ++i) QVERIFY2(QFile::exists(ok() + u'/' + nomes.at(i).toUpper()), qPrintable(nomes.at(i)));
        for (int i = guardadas; i < arquivos; ++i) QVERIFY(QFile::exists(m_pasta->filePath(nomes.at(i))));
    }

    // The connection the server ends in the middle of a run, as the last file's note is written
    // or as the item it brings is registered first: one message with the notes stored, no box of
    // the database's own; the files whose notes are stored are in the "ok" folder, the others
    // stay to be taken again. The notes go to the server a unit at a time: those of the unit
    // under way when the connection ends are not stored, those of the units before it are.
    void aLostConnectionStopsTheRunWithOneMessage_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("condicao");
        // The number of the last file: numbers start at 2101 and there are kPorUnidade + 2 files.
        // Five zeros before its four digits give the nine of the key.
        const int ultima = 2100 + ImportacaoDocumentos::kPorUnidade + 2;
        QTest::newRow("at the note's write")
            << QStringLiteral("QZSFisNFPrM") << QStringLiteral("NEW.NUMERO = '00000%1'").arg(ultima);
        QTest::newRow("at the item it registers")
            << QStringLiteral("QZSCadastroItem") << QStringLiteral("TRIM(NEW.CODIGOITEM) = 'PROD0099'");
    }
    void aLostConnectionStopsTheRunWithOneMessage() {
        if (!m_db.isPostgres()) QSKIP("SQLite keeps no connection to lose");
        QFETCH(QString, tabela);
        QFETCH(QString, condicao);
        // Two files go past the first unit and the fault strikes at the second of them, so the
        // file before it belongs to the unit that is lost.
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 2, guardadas = ImportacaoDocumentos::kPorUnidade;
        QStringList nomes;
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            n.nNF = QString::number(2101 + i);
            // Only the last file brings the unknown item. In the row that faults at the note's
            // write it is registered first without trouble.
            if (i == arquivos - 1) n.codigo = QStringLiteral("PROD0099");
            nomes << QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0'));
            grava(nomes.last(), n.xml());
        }
        semNotas();
        Database& db = gBancoDados();
        test::addHostFault(db, true, test::HostFault::Dropped, tabela, condicao);
        m_dialogs->clear();
        const auto r = roda();
        // The connection comes back first, because removing the fault needs it.
        m_db.reconnect();
        test::dropHostFault(db, true, tabela);
        QVERIFY(r.interrompida);
        QCOMPARE(r.importados, guardadas);
        QCOMPARE(m_dialogs->messages(), QStringList{mensagemConexaoPerdida(guardadas)});
        const auto outra = m_db.openSecond();
        QCOMPARE(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrM")).toInt(), guardadas);
        // The highest number stored is that of the first unit's last file: the numbers run without
        // a gap from 2101 to 2100 + kPorUnidade.
        QCOMPARE(outra->scalar(QStringLiteral("SELECT MAX(NUMERO) FROM QZSFisNFPrM")).toString(),
                 QStringLiteral("00000%1").arg(2100 + guardadas));
        // Files of the stored unit are in the ok folder in upper case, the two others where they
        // were, under their own names.
        for (int i = 0; i < nomes.size(); ++i)
            QVERIFY2(QFile::exists(i < guardadas ? ok() + QLatin1Char('/') + nomes.at(i).toUpper()
                                                 : m_pasta->filePath(nomes.at(i))),
                     qPrintable(nomes.at(i)));
        QCOMPARE(m_lista.filter(QStringLiteral("Importação interrompida")).size(), 1);
        // The file under way is the last one listed; those after it were never taken.
        QCOMPARE(m_lista.filter(QStringLiteral("Processando arquivo")).size(), guardadas + 1);
        // The second unit's first file is counted as the one under way; the last file, which set
        // off the fault, is not.
        QCOMPARE(r.arquivos, guardadas + 1);
    }

    // A note the database refuses, as it is written or when its transaction commits, costs only
    // its own file: the others of its unit are stored, and the list tells each file as a run
    // writing each note at once does. So too when its unit's answer comes while the files after
    // it are read (a whole unit and some).
    void aRefusedNoteCostsOnlyItsNote_data() {
        QTest::addColumn<int>("falha");
        QTest::addColumn<int>("arquivos");
        // More than one unit, so the refusal of a note of the first unit may arrive while later
        // files are read. With five files the refused note is the third of a short run.
        const int depois = ImportacaoDocumentos::kPorUnidade + 3;
        QTest::newRow("refused as written") << int(test::HostFault::Refused) << 5;
        QTest::newRow("refused at commit") << int(test::HostFault::RefusedAtCommit) << 5;
        QTest::newRow("refused as written, files read after its unit") << int(test::HostFault::Refused) << depois;
        QTest::newRow("refused at commit, files read after its unit") << int(test::HostFault::RefusedAtCommit) << depois;
    }
    void aRefusedNoteCostsOnlyItsNote() {
        QFETCH(int, falha);
        QFETCH(int, arquivos);
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            n.nNF = QString::number(2101 + i);
            grava(QStringLiteral("n%1.xml").arg(i, 2, 10, QLatin1Char('0')), n.xml());
        }
        semNotas();
        Database& db = gBancoDados();
        // 2103 is the third file, index 2 in the checks below.
        test::addHostFault(db, m_db.isPostgres(), test::HostFault(falha), QStringLiteral("QZSFisNFPrM"),
                           QStringLiteral("NEW.NUMERO = '000002103'"));
        const auto r = roda();
        // Removed before the checks, so a failure does not leave the table refusing notes.
        test::dropHostFault(db, m_db.isPostgres(), QStringLiteral("QZSFisNFPrM"));
        QCOMPARE(r.importados, arquivos - 1);
        QCOMPARE(r.naoGravados, 1);
        QVERIFY(!r.interrompida);
        QCOMPARE(r.falhas.size(), 1);
        QVERIFY2(r.falhas.first().contains(test::HostFault(falha) == test::HostFault::Refused
                                               ? test::kRefusedReason
                                               : test::refusedAtCommitReason(m_db.isPostgres())),
                 qPrintable(r.falhas.first()));
        // Builds the list a run would give if each note were written before the next file is read.
        // The comparison of the whole list then shows that working by units changes neither the
        // lines nor their order.
        QStringList esperadas;
        for (int i = 0; i < arquivos; ++i) {
            const QString nome = QStringLiteral("n%1.xml").arg(i, 2, 10, QLatin1Char('0'));
            const QString numero = QStringLiteral("000000%1").arg(2101 + i);
            esperadas << QStringLiteral("Processando arquivo: ") + nome.toUpper() + QLatin1Char('.');
            if (i == 2) {
                esperadas << QStringLiteral("Erro no processamento de importação da Nota Fiscal: ") + numero + QLatin1Char('.');
            } else {
                esperadas << QStringLiteral("Nota Fiscal: ") + numero + QStringLiteral(" incluída com sucesso.")
                          << QStringLiteral("Arquivo processado com sucesso: ") + nome.toUpper() + QLatin1Char('.');
            }
            QVERIFY(QFile::exists((i == 2 ? erro() : ok()) + QLatin1Char('/') + nome.toUpper()));
        }
        esperadas << QStringLiteral("Fim de processamento.");
        QCOMPARE(m_lista, esperadas);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrM")).toInt(), arquivos - 1);
        // The header is not the only thing undone: the lines of the refused note must be gone too.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrIt WHERE NUMERO = '000002103'")).toInt(), 0);
    }

    // Two stations importing one folder at once: the other station takes files away as this run
    // goes, before this run reads a file or after it read (and stored) one, before its move. Each
    // such file is told once as taken by the other station: never rejected, counted, copied or
    // moved here; a note both stored is one note. The other station's run is played by a run
    // over a copy of the files it takes (its notes stored first) and by the files leaving the
    // folder at the moments of each case, told by the run's own steps.
    void anotherStationTakesFiles_data() {
        QTest::addColumn<QString>("vez");  // per file: "-" kept, "l" taken before its read, "m" before its move
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 5;
        QTest::newRow("one file gone before its read") << QStringLiteral("--l--");
        QTest::newRow("one file gone before its move") << QStringLiteral("--m--");
        QString alternadas;
        // Takes the letters in turn, so kept files and both kinds of taken files stand next to
        // each other in the same unit and on both sides of its end.
        for (int i = 0; i < arquivos; ++i) alternadas += QLatin1Char("-lm"[i % 3]);
        QTest::newRow("the two stations' runs interleaved, files past a unit") << alternadas;
    }
    void anotherStationTakesFiles() {
        QFETCH(QString, vez);
        semNotas();
        // Inside the run's folder but without the xml extension, so the run does not take it for a
        // file to import.
        const QString outra = m_pasta->filePath(QStringLiteral("estacao-a"));
        QVERIFY(QDir().mkpath(outra));
        QStringList nomes;
        for (int i = 0; i < vez.size(); ++i) {
            Nfe n;
            n.nNF = QString::number(2101 + i);
            nomes << QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0'));
            grava(nomes.last(), n.xml());
            // Only the files the other station will take are copied, so its run stores exactly the
            // notes of the letters l and m.
            if (vez.at(i) != QLatin1Char('-')) QVERIFY(QFile::copy(m_pasta->filePath(nomes.last()), outra + u'/' + nomes.last()));
        }
        // The other station's notes, stored before this run's.
        ImportacaoNfeXml estacaoA;
        QCOMPARE(estacaoA.executa(outra, kQuando).importados, int(vez.size() - vez.count(QLatin1Char('-'))));
        // Takes the file out of the run's folder under a new name, so it can be told apart from
        // the copy the other station imported.
        const auto leva = [&](const QString& nome) {
            QVERIFY(QFile::rename(m_pasta->filePath(nome), outra + QStringLiteral("/levado-") + nome));
        };
        QString atual;
        // How many times the run has asked about printing, for each file; the second time marks
        // the moment between reading and moving.
        QHash<QString, int> perguntas;
        NfeImportReport relatorio(QStringLiteral("1.3.2.1.2"), QStringLiteral("EMPRESA"), kQuando);
        ImportacaoNfeXml imp;
        imp.relatorio = &relatorio;
        imp.ocorrencia = [this](const QString& l) { m_lista << l; };
        imp.aoProgredir = [&](const Progresso& p) {
            if (p.texto.isEmpty()) return;
            // Told in upper case; the files here are named in lower case.
            atual = p.texto.mid(p.texto.indexOf(QLatin1Char(':')) + 2).toLower();
            // This line is told before the file is opened, so a file leaving now is missing when
            // the run comes to read it.
            if (vez.at(int(nomes.indexOf(atual))) == QLatin1Char('l')) leva(atual);
        };
        // The run asks whether its entries are printed as it takes a file, and again as the
        // file's note goes to be written: read, not moved yet.
        imp.imprimindo = [&] {
            // Relies on the run asking twice for each file. If a change to the import asks more or
            // less often, the files marked m would leave at another moment and the case would no
            // longer test what it says.
            if (++perguntas[atual] == 2 && vez.at(int(nomes.indexOf(atual))) == QLatin1Char('m')) leva(atual);
            return true;
        };
        const auto r = imp.executa(m_pasta->path(), kQuando);

        const int mantidos = int(vez.count(QLatin1Char('-')));
        QCOMPARE(r.importados, mantidos);
        QCOMPARE(r.levados, int(vez.size()) - mantidos);
        // Files taken by the other station do not enter the count of files, nor any of the counts
        // of failures.
        QCOMPARE(r.arquivos, mantidos);
        QCOMPARE(r.rejeitados + r.naoGravados + r.naoMovidos, 0);
        QVERIFY(r.falhas.isEmpty());
        QStringList esperadas;
        for (int i = 0; i < vez.size(); ++i) {
            const QString& nome = nomes.at(i);
            esperadas << QStringLiteral("Processando arquivo: ") + nome.toUpper() + QLatin1Char('.');
            if (vez.at(i) == QLatin1Char('-')) {
                esperadas << QStringLiteral("Nota Fiscal: 000000%1 incluída com sucesso.").arg(2101 + i)
                          << QStringLiteral("Arquivo processado com sucesso: ") + nome.toUpper() + QLatin1Char('.');
                QVERIFY(QFile::exists(ok() + u'/' + nome.toUpper()));
            } else {
                esperadas << QStringLiteral("Arquivo ") + nome.toUpper() + QStringLiteral(" retirado da pasta por outra estação.");
                QVERIFY(!QFile::exists(ok() + u'/' + nome.toUpper()));
                QVERIFY(!QFile::exists(erro() + u'/' + nome.toUpper()));
                QVERIFY(QFile::exists(outra + QStringLiteral("/levado-") + nome));
            }
        }
        esperadas << QStringLiteral("Fim de processamento.");
        QCOMPARE(m_lista, esperadas);
        QCOMPARE(relatorio.certos(), mantidos);
        QCOMPARE(relatorio.rejeitados(), 0);
        // Each note once, whole.
        Database& db = gBancoDados();
        // Kept notes come from this run, those marked l from the other station, and those marked m
        // were read by both and must still be one row each.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrM")).toInt(), int(vez.size()));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM QZSFisNFPrM")).toInt(), int(vez.size()));
        // Every note has the same number of items, and the first file is kept in all cases, so the
        // lines of note 2101 give the measure for the rest.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM QZSFisNFPrIt")).toInt(),
                 int(vez.size()) * conta("QZSFisNFPrIt", k2101));
    }

    // No line of a run carries the system's or the library's own text: a file that cannot be
    // moved (its run's folder taken by a file of that name) is told in the program's words.
    void aMoveThatFailsIsToldInTheProgramsWords() {
        grava(QStringLiteral("a.xml"), Nfe().xml());
        // A plain file with the very name of the ok folder, so the folder cannot be made. It has
        // no xml extension and is not imported.
        grava(QFileInfo(ok()).fileName(), "não é uma pasta");
        const auto r = roda();
        QCOMPARE(r.importados, 1);
        QCOMPARE(r.naoMovidos, 1);
        // The third and fourth lines: the success is told first, then the failed move, since the
        // note is already stored.
        QCOMPARE(m_lista.mid(2, 2), (QStringList{QStringLiteral("Arquivo processado com sucesso: A.XML."),
                                                 QStringLiteral("Não foi possível mover o arquivo A.XML para ") + ok() +
                                                     QStringLiteral(" (parte do caminho não é uma pasta).")}));
    }

    // A run of many files stores, row for row, what the same files store taken one run each:
    // notes written a unit at a time (replacing notes stored before, a note given twice) as
    // each written alone.
    void aRunStoresWhatOneFileAtATimeStores() {
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 5;
        QList<QPair<QString, QByteArray>> lote;
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            // The last two files repeat notes of the first unit.
            n.nNF = QString::number(2101 + (i < arquivos - 2 ? i : i - arquivos + 4));
            // Items, processes, codes and recipients vary with different periods, so the notes of
            // a unit differ from one another and a value written to the wrong note shows up.
            n.itens = 1 + i % 3;
            if (i % 4 == 1) n.procRefs.clear();
            if (i % 5 == 2) n.codigo = QStringLiteral("PROD0002");
            if (i % 7 == 3) n.dest = QStringLiteral("<dest><CPF>12345678909</CPF><xNome>MARIA</xNome></dest>");
            lote << qMakePair(QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0')), n.xml());
        }
        semNotas();
        // Notes stored before: the run replaces them. Each run in a folder of its own.
        const auto antes = [&] {
            // A new folder each time: all the runs share one moment, and the names would already
            // be taken in the ok folder of the last run.
            m_pasta = std::make_unique<QTemporaryDir>();
            for (int i = 0; i < 3; ++i) grava(lote.at(i).first, lote.at(i).second);
            QCOMPARE(roda().importados, 3);
        };
        antes();
        // Puts all rows of the three tables in one list of texts, sorted by the first eight
        // columns, so the order of writing plays no part.
        const auto conteudo = [] {
            QStringList linhas;
            for (const char* tabela : {"QZSFisNFPrM", "QZSFisNFPrIt", "QZSFisNFPrPr"}) {
                QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8").arg(tabela));
                while (q.next()) {
                    QStringList valores{QString::fromLatin1(tabela)};
                    for (int c = 0; c < q.record().count(); ++c) {
                        const QVariant v = q.value(c);
                        // Numbers are brought to four decimals, so 5 and 5.0 compare equal
                        // whatever type the database returns. Names of columns are put in upper
                        // case for the same reason, as PostgreSQL gives them in lower case.
                        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                            v.typeId() == QMetaType::LongLong;
                        valores << q.record().fieldName(c).toUpper() + QLatin1Char('=') +
                                       (v.isNull() ? QStringLiteral("NULL")
                                        : numero   ? Valor::fromVariant(v).toPlain(4)
                                                   : v.toString());
                    }
                    linhas << valores.join(QLatin1Char('|'));
                }
            }
            // The natures register is compared by its count only.
            linhas << gBancoDados()
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM QZNatOperacao WHERE CODIGOEMP = '01'"))
                          .toString();
            return linhas;
        };
        // Once a run of them all...
        m_pasta = std::make_unique<QTemporaryDir>();
        for (const auto& [nome, xml] : lote) grava(nome, xml);
        m_lista.clear();
        const auto r = roda();
        QCOMPARE(r.importados, arquivos);
        const QStringList juntos = conteudo();
        // ... once a run each, after the same notes stored before.
        semNotas();
        // The same three notes are stored again, so both ways start from equal tables.
        antes();
        for (const auto& [nome, xml] : lote) {
            m_pasta = std::make_unique<QTemporaryDir>();
            grava(nome, xml);
            QCOMPARE(roda().importados, 1);
        }
        const QStringList cadaUm = conteudo();
        // Compared first, as it makes the indexes of the loop valid for both lists; the loop then
        // names the first row that differs.
        QCOMPARE(juntos.size(), cadaUm.size());
        for (int i = 0; i < juntos.size(); ++i) QCOMPARE(juntos.at(i), cadaUm.at(i));
    }

    // Each note of a run takes its own sale's rows from the host (its customer, its situation,
    // its lines' natures), whichever file of the run and of its unit it came in; a note the host
    // does not know takes its recipient and its items' codes.
    void hostRowsOfEachNoteInARun_data() {
        QTest::addColumn<QString>("nNF");
        QTest::addColumn<QString>("participante");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("natureza");
        QTest::newRow("a sale, third file") << "3001" << "C00001" << "00" << "510299";
        // The host has this sale but no lines for it, so the nature comes from the file's CFOP
        // while customer and situation come from the sale.
        QTest::newRow("a cancelled sale without lines") << "3003" << "C00001" << "02" << "5102";
        QTest::newRow("a complementary note, past the first unit") << "3004" << "C00001" << "06" << "593301";
        // Every file carries the same CPF, which leads to C00002. This row shows that recipient;
        // the others show C00001, which can only come from the sale.
        QTest::newRow("no sale in the host") << "2150" << "C00002" << "00" << "5102";
    }
    void hostRowsOfEachNoteInARun() {
        QFETCH(QString, nNF);
        QFETCH(QString, participante);
        QFETCH(QString, situacao);
        QFETCH(QString, natureza);
        // The host's sales of the demo: number, key and day of issue; the file each comes in.
        const struct {
            int arquivo;
            QString nNF, chave, dia;
        } vendas[] = {{3, "3001", "35261112345678000195550010000030011100030017", "2026-11-03"},
                      {12, "3003", "35261112345678000195550010000030031100030038", "2026-11-18"},
                      {20, "2150", "35261112345678000195550010000021501100021509", "2026-11-05"},
                      {ImportacaoDocumentos::kPorUnidade + 2, "3004", "35261112345678000195550010000030041100030043",
                       "2026-11-25"}};
        // The lines of two of them under the host numbers the notes' days lead to (the day's first
        // number gives the first digit).
        const auto linhasHost = [](const QString& numero, const QString& codigo) {
            gBancoDados().execute(QStringLiteral("INSERT INTO VNDANFLN (ANFLN_EMPRESA, ANFLN_UNIDADE, ANFLN_TIPO_NOTA, "
                                                 "ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_COD_FISCAL) "
                                                 "VALUES ('01', '0001    ', 'S', ?, '01', ?)"),
                                  {numero, codigo});
        };
        linhasHost(QStringLiteral("0000003001"), QStringLiteral("510299"));
        linhasHost(QStringLiteral("0000003004"), QStringLiteral("593301"));
        // Emptying the notes tables does not touch these rows, and a failed check leaves the
        // function early, so a guard removes them on every way out.
        const auto semLinhas = qScopeGuard([] {
            gBancoDados().execute(QStringLiteral("DELETE FROM VNDANFLN WHERE ANFLN_NUM_NOTA IN ('0000003001', '0000003004')"));
        });
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 5;
        semNotas();
        for (int i = 0; i < arquivos; ++i) {
            Nfe n;
            n.dest = QStringLiteral("<dest><CPF>12345678909</CPF><xNome>MARIA</xNome></dest>");
            n.nNF = QString::number(2200 + i);
            // Twenty-five fixed digits and nineteen of the number make a key of 44, different for
            // each of the files that only fill the run.
            n.chave = QStringLiteral("3526111234567800019555001%1").arg(2200 + i, 19, 10, QLatin1Char('0'));
            for (const auto& v : vendas)
                if (v.arquivo == i) {
                    n.nNF = v.nNF;
                    n.chave = v.chave;
                    // The day is set with the number and the key, as it takes part in finding the
                    // sale's lines.
                    n.dhEmi = v.dia + QStringLiteral("T10:30:00-03:00");
                }
            grava(QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0')), n.xml());
        }
        QCOMPARE(roda().importados, arquivos);
        const QString numero = nNF.rightJustified(9, QLatin1Char('0'));
        // Searched by number alone, because the participant is part of the key and is what is
        // being checked.
        const auto nota = gBancoDados().first(
            QStringLiteral("SELECT CODPARTICIPANTE, STATUS FROM QZSFisNFPrM WHERE NUMERO = ?"), {numero});
        QVERIFY(nota);
        QCOMPARE(nota->value(0).toString().trimmed(), participante);
        QCOMPARE(nota->value(1).toString(), situacao);
        QCOMPARE(gBancoDados()
                     .scalar(QStringLiteral("SELECT NATUREZAOPER FROM QZSFisNFPrIt WHERE NUMERO = ? AND LINHA = '001'"),
                             {numero})
                     .toString()
                     .trimmed(),
                 natureza);
    }

    // A message longer than the description column goes on in the lines below, never cut.
    void reportWrapsLongMessages() {
        NfeImportReport rel(QStringLiteral("1.3.2.1.2- Notas"), QStringLiteral("EMPRESA"), kQuando);
        const QString longa = QStringLiteral("Erro no arquivo: NOTA.XML Não representa uma confirmação de uso de NF-e - "
                                             "Copiado para /home/usuario/documentos/notas/recebidas/erro202612010930/fim");
        // Handed straight to the report, without a run, so the text and its length are under the
        // test's control.
        rel.ImprimeOcorrencia(longa, QStringLiteral("Rejeitado"), false);
        QStringList descricao;
        const auto paginas = rel.frame().textPages();
        for (const QString& linha : paginas.first())
            if (linha.startsWith(QStringLiteral("IMPORTAÇÃO REJEITADA")) || (!descricao.isEmpty() && linha.startsWith(QString(31, ' '))))
                descricao << linha.mid(31).trimmed();
        // Equal to the whole message, blanks included: the text is divided at blanks only and no
        // word is lost or broken.
        QCOMPARE(descricao.join(QLatin1Char(' ')), longa);
        // Makes sure the message really was too long for one line; otherwise the comparison above
        // would say nothing about wrapping.
        QVERIFY(descricao.size() > 1);
        // The entry counts once, however many lines it takes.
        QCOMPARE(rel.rejeitados(), 1);
    }

    void reportAsText() {
        // One good file and one empty file, so that each total of the report has something to
        // count.
        grava(QStringLiteral("nota.xml"), Nfe().xml());
        grava(QStringLiteral("vazio.xml"), QByteArray());
        NfeImportReport rel(QStringLiteral("1.3.2.1.2- Notas Fiscais, Avulsas, de Produtor e NF-e "),
                            QStringLiteral("COMERCIAL VEXQZ DEMONSTRACAO LTDA"), kQuando);
        roda(&rel);
        const auto paginas = rel.frame().textPages();
        QCOMPARE(paginas.size(), 1);
        const QStringList& p = paginas.first();
        // The header takes only the code from the front of the title and puts the company's name
        // in place of the rest.
        QVERIFY(p.at(1).startsWith(QStringLiteral("QZ -1.3.2.1.2- COMERCIAL VEXQZ DEMONSTRACAO LTDA")));
        QCOMPARE(p.at(1).mid(117, 8), QStringLiteral("PÁGINA :"));
        QVERIFY(p.at(2).startsWith(QStringLiteral("IMPORTAÇÃO DE NOTAS FISCAIS ELETRÓNICAS - Validação de Formato")));
        QCOMPARE(p.at(2).mid(108), QStringLiteral("DATA : 01/12/2026 09:30:00"));
        // The file is named here as it is in the folder, padded to thirty characters, while the
        // entries below name it in upper case.
        QCOMPARE(p.at(4), QStringLiteral("ARQUIVO IMPORTADO: ") + padTexto(QStringLiteral("nota.xml"), 30));
        const QString corpo = p.join(QLatin1Char('\n'));
        // The label fills 31 columns and the text follows. These checks fix the layout that
        // rejections() relies on to find the entries.
        auto entrada = [](const QString& rotulo, const QString& texto) { return rotulo.leftJustified(31) + texto; };
        QVERIFY(corpo.contains(entrada("STATUS", "Processando arquivo: NOTA.XML")));
        QVERIFY(corpo.contains(entrada("IMPORTADO COM SUCESSO", " Nota Fiscal: 0000002101 incluída com sucesso")));
        QVERIFY(corpo.contains(entrada("IMPORTAÇÃO REJEITADA", "Erro no arquivo: VAZIO.XML Formato Invalido")));
        QVERIFY(corpo.contains(entrada("STATUS", "Fim de processamento")));
        QVERIFY(corpo.contains(QStringLiteral("    Total Reg. Certos    :1")));
        QVERIFY(corpo.contains(QStringLiteral("    Total Reg. Rejeitados:1")));
        // Two read: the one taken and the one rejected.
        QVERIFY(corpo.contains(QStringLiteral("    Total Reg. Lidos     :2")));
    }

    void windowProcessesTheChosenFolder() {
        grava(QStringLiteral("nota.xml"), Nfe().xml());
        // The folder that the scripted service will hand over when the window asks for one.
        m_dialogs->files << m_pasta->path();
        frmMovQZSNfpIeX w;
        QVERIFY(w.chkDuplicata->isChecked());
        QVERIFY(w.ChkImpNFS->isChecked());
        w.escolhePasta();
        QCOMPARE(w.File1->count(), 1);
        // Printing asked: the report goes out at the end; cancel where it would go.
        m_dialogs->answers << MsgAnswer::Cancel;
        // The answer queued above is used up by the report at the end of this run; without it the
        // script would have nothing to answer with.
        const auto r = w.processa();
        QCOMPARE(r.importados, 1);
        // The list of files is read again after the run, and the file has gone to the ok folder.
        QCOMPARE(w.File1->count(), 0);
        // One good file gives four lines: taken, note included, file processed, end.
        QVERIFY(w.lstOcorrencias->count() >= 4);
        // The report stays at hand after the run even though sending it out was cancelled.
        QVERIFY(w.relatorio());
        QCOMPARE(w.relatorio()->certos(), 1);
        w.limpa();
        QCOMPARE(w.lstOcorrencias->count(), 0);
    }

    // The file the status line names is the one the bar's count waits for, at every step of the
    // run: a unit of notes under way has taken the files after the first of them already, and
    // the last one taken is not the file under way.
    void statusNamesTheFileTheBarWaitsFor() {
        // More than a unit, so that files are taken ahead and a second unit begins before the run
        // ends.
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 3;
        gravaNumeradas(arquivos);
        ImportacaoNfeXml imp;
        QStringList desacordos;
        int adiante = 0;
        imp.aoProgredir = [&](const Progresso& p) {
            const QString emCurso = imp.arquivoEmCurso();
            // With all files ended there is none under way to compare.
            if (p.etapa >= arquivos) return;
            if (!p.texto.isEmpty() && !p.texto.endsWith(emCurso)) ++adiante;  // taken ahead of the one under way
            // etapa counts the files ended and names start at zero, so with 5 ended the one
            // awaited is N05.XML.
            const QString esperado = QStringLiteral("N%1.XML").arg(p.etapa, 2, 10, QLatin1Char('0'));
            if (!emCurso.isEmpty() && emCurso != esperado)
                desacordos << QStringLiteral("%1 de %2: %3").arg(p.etapa).arg(p.etapas).arg(emCurso);
        };
        QCOMPARE(imp.executa(m_pasta->path(), kQuando).importados, arquivos);
        // Proves that the run did take files ahead of the one under way; if it had not, the
        // agreement below would be trivial.
        QVERIFY(adiante > 0);
        QVERIFY2(desacordos.isEmpty(), qPrintable(desacordos.join(u'\n')));
    }

    // A run lists its own lines only, shows the files ended of its files as it goes and gives
    // the buttons back at its end. The desk's events are delivered while it goes (a timer here),
    // with the buttons and the list off; whenever the bar moves, and at every delivery, the bar
    // tells as many files as the list; a second run asked meanwhile does nothing, and the window
    // does not close.
    void windowShowsTheRunUnderWay() {
        const int arquivos = ImportacaoDocumentos::kPorUnidade + 3;
        gravaNumeradas(arquivos);
        frmMovQZSNfpIeX w;
        // Printing would open a dialog at the end of the run, which this test has no use for.
        w.ChkImpNFS->setChecked(false);
        w.definePasta(m_pasta->path());
        w.show();
        // A line left from before; the first line checked at the end shows that the run cleared
        // it.
        w.lstOcorrencias->addItem(QStringLiteral("Linha de uma execução anterior."));
        // The files listed so far, counted by the line that opens each one, to be held against the
        // bar's value.
        const auto contados = [&w] {
            int n = 0;
            for (int i = 0; i < w.lstOcorrencias->count(); ++i)
                n += w.lstOcorrencias->item(i)->text().startsWith(QStringLiteral("Processando arquivo: "));
            return n;
        };
        QStringList desacordos;
        // A bar paints itself as soon as it moves, the list only when the desk's events pass: the
        // bar moves only as the run is about to let them pass (or once it is over).
        QObject::connect(w.barProgresso, &QProgressBar::valueChanged, &w, [&](int valor) {
            // Disagreements are gathered and checked after the run, because a failing check inside
            // a slot would leave only the slot.
            if (valor != contados()) desacordos << QStringLiteral("barra %1, lista %2").arg(valor).arg(contados());
            // While a run is under way the bar may move only when the events are due; otherwise it
            // would be painted ahead of the list.
            if (LongRun::underWay() && !LongRun::due()) desacordos << QStringLiteral("barra %1 entre pinturas").arg(valor);
        });
        int entregas = 0;
        // Both begin with the wrong answer, so the test fails if the timer's part was not reached.
        bool segundaExecutada = true, fechou = true;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, &w, [&] {
            // The bar is shown only during a run, so its visibility tells whether this delivery
            // belongs to one.
            if (!w.barProgresso->isVisible()) return;  // before or after the run
            ++entregas;
            QVERIFY(!w.cmdProcessar->isEnabled() && !w.cmdLimpar->isEnabled() && !w.cmdFim->isEnabled());
            QVERIFY(!w.lstOcorrencias->isEnabled());
            if (w.barProgresso->value() != contados())
                desacordos << QStringLiteral("pintado: barra %1, lista %2").arg(w.barProgresso->value()).arg(contados());
            // Whenever it tells a count, the bar's whole is the run's files.
            if (!w.barProgresso->text().isEmpty() && w.barProgresso->maximum() != arquivos)
                desacordos << QStringLiteral("pintado: \"%1\"").arg(w.barProgresso->text());
            // The second run and the attempt to close are made once, at the first delivery; later
            // deliveries only look.
            if (entregas > 1) return;
            const int linhas = w.lstOcorrencias->count();
            // Called from within the first run. It has to return at once, not executed, and the
            // list must keep its number of lines.
            segundaExecutada = w.processa().executada;
            QCOMPARE(w.lstOcorrencias->count(), linhas);
            fechou = w.close();
        });
        // An interval of zero makes the timer fire whenever events are delivered, so each pause of
        // the run is observed.
        relogio.start(0);
        const auto r = w.processa();
        relogio.stop();
        QCOMPARE(r.importados, arquivos);
        QVERIFY(entregas >= 1);
        QVERIFY(!segundaExecutada);
        QVERIFY(!fechou);
        QVERIFY(w.isVisible());
        QVERIFY2(desacordos.isEmpty(), qPrintable(desacordos.join(u'\n')));
        QCOMPARE(w.lstOcorrencias->item(0)->text(), QStringLiteral("Processando arquivo: N00.XML."));
        QCOMPARE(w.lstOcorrencias->item(w.lstOcorrencias->count() - 1)->text(), QStringLiteral("Fim de processamento."));
        QCOMPARE(w.barProgresso->value(), arquivos);
        QCOMPARE(w.barProgresso->maximum(), arquivos);
        // isVisibleTo asks about the bar's own state, without depending on the window being on the
        // screen.
        QVERIFY(!w.barProgresso->isVisibleTo(&w));
        QVERIFY(w.cmdProcessar->isEnabled() && w.cmdLimpar->isEnabled() && w.cmdFim->isEnabled());
        QVERIFY(w.lstOcorrencias->isEnabled());
    }

    void windowTakesATypedFolder() {
        grava(QStringLiteral("nota.xml"), Nfe().xml());
        frmMovQZSNfpIeX w;
        // The folder does not exist, so the window must show one message; the same field with a
        // good folder then fills the list of files.
        w.Dir1->setText(m_pasta->filePath(QStringLiteral("nao-existe")));
        w.pastaDigitada();
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(m_dialogs->shown.first().text.startsWith(QStringLiteral("Pasta inválida")));
        w.Dir1->setText(m_pasta->path());
        w.pastaDigitada();
        QCOMPARE(w.File1->count(), 1);
    }
};

VEXQZ_TEST_MAIN(TstGoodsImportXml)

}  // namespace in_tst_goodsimport_xml
#include "tst_goodsimport_xml.moc"
