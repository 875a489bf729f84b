// VEXQZ_BOTH_BACKENDS
// The IN86 files of the goods notes against golden files, at each layout break: own headers
// before 2008 and from 2008 (a period across the break writes every note in the later
// layout; a cancelled note; IPI and ST amounts; a number of three digits), third parties'
// headers by entry date, own lines before 2003, from 2003 and from 2008 (the CFOP cut to
// three characters in the first), third parties' lines selected by their header's entry
// date, ordered by line first, a line without its header left out; the layout tags and the
// period rule of the line files.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/goods_notes/ArquivosNotas.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_files {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened and an empty one both come back as an empty array, so a caller that
// must notice a missing file has to test for emptiness, as confere() does.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// Compares the whole file with its golden file. With VEXQZ_UPDATE_GOLDEN set, even to an empty
// value, it first writes the output over the golden file, so the comparison then sees the same
// bytes. A failed check here leaves this helper alone and not the test function that called it, so
// keep the call as the last step of goldenFiles().
void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    const QByteArray esperado = le(golden(nome));
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(esperado));
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

const QString kU1 = u"0001    "_s;

// The note's total is built from its parts: goods, the fixed freight of 50, IPI and ST. Note
// 000123 gives 1000 + 50 + 100 + 180 = 1330; the cancelled one, with zero amounts, still totals
// 50. In the bound list the cancelled flag follows the amounts, in the order of the columns and
// not of the parameters.
void notaPropria(const QString& unidade, const QString& tipo, const QString& numero, const QString& emissao,
                 const QString& saida, const QString& cancelada, double merc, double ipi, double st) {
    executa(u"INSERT INTO QZFisNFPJM (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
            "CODPARTICIPANTE, DATASAIENT, VALORTOTALMERC, VALORTOTALDESC, VALORFRETE, VALORSEGURO, VALOROUTDESP, "
            "VALORTOTALIPI, VALORTOTICMSST, VALORTOTALNF, INSCESTADUALST, VIATRANSPORTE, CODTRANSPORTE, QUANTIDADEVOL, "
            "ESPECIEVOL, PESOBRUTO, PESOLIQUIDO, MODFRETE, IDENTVEICULO, CANCELADA, TIPOFATURA, OBSERVACAO) VALUES "
            "('01', ?, ?, ?, '55', '1    ', ?, 'C00001        ', ?, ?, 0, 50, 0, 0, ?, ?, ?, '110042490114  ', "
            "'RODOVIARIO     ', 'T00001        ', 3, 'CAIXA     ', 12.5, 12, '0  ', 'ABC1D23        ', ?, '1', ?)"_s,
            {unidade, tipo, numero, emissao, saida, merc, ipi, st, merc + 50 + ipi + st, cancelada,
             u"NOTA "_s + numero});
}

void notaTerceiro(const QString& participante, const QString& modelo, const QString& numero, const QString& emissao,
                  const QString& entrada) {
    executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
            "DATAEMISSAO, DATAENTRADA, VALORTOTALMERC, VALORTOTALDESC, VALORFRETE, VALORSEGURO, VALOROUTDESP, "
            "VALORTOTALIPI, VALORTOTICMSST, VALORTOTALNF, INSCESTADUALST, TIPOFATURA, OBSERVACAO) VALUES "
            "('01', ?, ?, ?, '1    ', ?, ?, ?, 800, 10, 0, 0, 0, 80, 0, 870, '              ', '2', 'RECEBIDA')"_s,
            {kU1, participante, modelo, numero, emissao, entrada});
}

// A line with IPI (10% on 1000) and ICMS by ST, quantity 2.5 at 1.2345. The key: type,
// number and line (own), or participant, model, series, number and line.
void linha(const QString& tabela, const QVariantList& chave, const QString& emissao, const QString& cfop,
           const QString& item) {
    // The two tables have different key columns, so both the column list and the bound values
    // depend on which one it is. An own line's key comes without model and series, added below as
    // 55 and 1; a third party's key already holds them.
    const bool propria = tabela == u"QZFisNFPJI"_s;
    const QString colunas = propria ? u"TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE"_s
                                    : u"CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA"_s;
    QVariantList v{kU1};
    v << chave;
    if (propria) v << u"55"_s << u"1    "_s;
    v << emissao << item << cfop;
    // The question marks are counted from the bound list, nine for either table. The amounts are
    // constants, not products of quantity and unit value: IPI is 10% of 1000, ICMS 18% of 1000,
    // and the ST amount is 18% of 1200 less that 180, or 36.
    executa(u"INSERT INTO %1 (CODIGOEMP, CODIGOUNIDADE, %2, DATAEMISSAO, MERCADORIA, CFOP, DESCRICAO, NATUREZAOPER, "
            "CLASSFISCAL, QUANTIDADE, UNIDMEDIDA, VALORUNITARIO, VALORTOTALMERC, VALORDESCMERC, TRIBUTAIPI, ALIQUOTAIPI, "
            "BASECALCIPI, VALORIPI, SITTRIBEST, TRIBUTAICMS, ALIQUOTAICMS, BASECALCICMS, VALORICMS, BASECALCICMSST, "
            "VALORICMSST, MOVFISICOMERC, STRIBIPI) VALUES ('01', %3, 'COMPLEMENTO', '510201', '10063021', 2.5, 'PCT', "
            "1.2345, 1000, 0, '1', 10, 1000, 100, '010', '1', 18, 1000, 180, 1200, 36, 'S', '50')"_s
                .arg(tabela, colunas, QStringList(v.size(), u"?"_s).join(u", "_s)),
            v);
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and fields() depends on it: it reads
// files that goldenFiles() left in m_dir, so run alone it finds none. The database is filled once
// in initTestCase() and shared by all rows, so an added or changed note can move the record counts
// of several golden files.
class tst_in86_goods_files : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = u"01"_s;
        DialogService::install(new ScriptedDialogService);
        notaPropria(kU1, u"S"_s, u"000123"_s, u"20071220"_s, u"20071220"_s, u"N"_s, 1000, 100, 180);
        notaPropria(kU1, u"S"_s, u"000124"_s, u"20080103"_s, u""_s, u"S"_s, 0, 0, 0);
        notaPropria(kU1, u"E"_s, u"000050"_s, u"20080104"_s, u"20080105"_s, u"N"_s, 300, 0, 0);
        // The same month as 000123 but another unit: it must not show up in the December 2007
        // file, which expects one record.
        notaPropria(u"0002    "_s, u"S"_s, u"000200"_s, u"20071221"_s, u"20071221"_s, u"N"_s, 10, 0, 0);

        // Issued in 2007 and entered in 2008, so it belongs to the January 2008 file; a selection
        // by emission date would put it in the December one.
        notaTerceiro(u"F00001        "_s, u"01"_s, u"004567"_s, u"20071228"_s, u"20080102"_s);
        notaTerceiro(u"F00002        "_s, u"55"_s, u"000777"_s, u"20071201"_s, u"20071203"_s);
        notaTerceiro(u"T00001        "_s, u"57"_s, u"000010"_s, u"20080110"_s, u"20080110"_s);
        notaTerceiro(u"F00001        "_s, u"01"_s, u"000321"_s, u"20021210"_s, u"20021215"_s);

        // Notes 000090 and 000091 get no header here, and their lines are still expected in the
        // output: own lines do not need one. The two dates lie on either side of the 2003 break.
        linha(u"QZFisNFPJI"_s, {u"S"_s, u"000090"_s, u"001"_s}, u"20021230"_s, u"5102"_s, u"PROD0001"_s);
        linha(u"QZFisNFPJI"_s, {u"S"_s, u"000091"_s, u"001"_s}, u"20030102"_s, u"6102"_s, u"PROD0002"_s);
        // Dated January 2008 while the header of 000123 says December 2007. These lines are
        // expected in the January 2008 file, so it is the line's own date that selects it.
        linha(u"QZFisNFPJI"_s, {u"S"_s, u"000123"_s, u"001"_s}, u"20080103"_s, u"5102"_s, u"PROD0001"_s);
        linha(u"QZFisNFPJI"_s, {u"S"_s, u"000123"_s, u"002"_s}, u"20080103"_s, u"5405"_s, u"PROD0002"_s);
        auto tr = [](const QString& part, const QString& modelo, const QString& numero, const QString& l,
                     const QString& emissao, const QString& cfop, const QString& item) {
            linha(u"QZFisNFTrI"_s, {part, modelo, u"1    "_s, numero, l}, emissao, cfop, item);
        };
        tr(u"F00001        "_s, u"01"_s, u"004567"_s, u"001"_s, u"20071228"_s, u"1102"_s, u"PROD0001"_s);
        tr(u"F00001        "_s, u"01"_s, u"004567"_s, u"002"_s, u"20071228"_s, u"1102"_s, u"PROD0002"_s);
        tr(u"T00001        "_s, u"57"_s, u"000010"_s, u"001"_s, u"20080110"_s, u"1353"_s, u"FRETE"_s);
        tr(u"F00002        "_s, u"55"_s, u"000777"_s, u"001"_s, u"20071201"_s, u"1102"_s, u"PROD0001"_s);
        tr(u"F00001        "_s, u"01"_s, u"000321"_s, u"001"_s, u"20021210"_s, u"1102"_s, u"PROD0001"_s);
        // No header: never written, whatever its date.
        tr(u"F00009        "_s, u"01"_s, u"000999"_s, u"001"_s, u"20080105"_s, u"1102"_s, u"PROD0001"_s);
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    void goldenFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QStringList>("chaves");  // the first characters of each record
        QTest::newRow("own headers to 31/12/2007") << "PM" << "20071201" << "20071231" << "nfpj_mestre_anter.txt" << 349
                                                   << QStringList{u"S551    000123"_s};
        // The expected order is by date and not by type: the entry note of 4 January comes after
        // both sales. Headers gain 91 characters from 2008, three for the number and 88 for the
        // fields from offset 352 on.
        QTest::newRow("own headers across 2008") << "PM" << "20071215" << "20080105" << "nfpj_mestre_apos.txt" << 440
                                                 << QStringList{u"S551    000000123"_s, u"S551    000000124"_s,
                                                                u"E551    000000050"_s};
        QTest::newRow("third parties' headers of 12/2007") << "TM" << "20071201" << "20071231" << "nftr_mestre_anter.txt"
                                                           << 239 << QStringList{u"551    000777"_s};
        QTest::newRow("third parties' headers of 01/2008") << "TM" << "20080101" << "20080131" << "nftr_mestre_apos.txt"
                                                           << 330
                                                           << QStringList{u"011    000004567"_s, u"571    000000010"_s};
        QTest::newRow("own lines to 31/12/2002") << "PI" << "20021201" << "20021231" << "nfpj_itens_anter.txt" << 296
                                                 << QStringList{u"S551    000090"_s};
        QTest::newRow("own lines from 12/2002 to 01/2003") << "PI" << "20021201" << "20030131" << "nfpj_itens_anter1.txt"
                                                           << 297
                                                           << QStringList{u"S551    000090"_s, u"S551    000091"_s};
        QTest::newRow("own lines of 01/2008") << "PI" << "20080101" << "20080131" << "nfpj_itens_apos.txt" << 302
                                              << QStringList{u"S551    000000123"_s, u"S551    000000123"_s};
        QTest::newRow("third parties' lines of 12/2002") << "TI" << "20021201" << "20021231" << "nftr_itens_anter.txt"
                                                         << 309 << QStringList{u"011    000321"_s};
        // The lines of 004567 were issued in this month but stay out, as their header was entered
        // in January.
        QTest::newRow("third parties' lines of 12/2007") << "TI" << "20071201" << "20071231" << "nftr_itens_anter1.txt"
                                                         << 310 << QStringList{u"551    000777"_s};
        // Line 001 of every note first, then line 002; entered in 01/2008, issued in 2007.
        QTest::newRow("third parties' lines of 01/2008")
            << "TI" << "20080101" << "20080131" << "nftr_itens_apos.txt" << 315
            << QStringList{u"011    000004567"_s, u"571    000000010"_s, u"011    000004567"_s};
    }
    void goldenFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, arquivo);
        QFETCH(int, tamanho);
        QFETCH(QStringList, chaves);
        const bool cabecalho = kind.endsWith(u'M');
        // The tag comes from the final date alone, so one file has one layout even when its period
        // starts before a break.
        const QString variante = cabecalho ? VarianteCabecalhos(final) : VarianteItens(final);
        // Anything other than PM, TM and PI falls to the third parties' lines, here and in the
        // selection below. A new kind must be added to both chains, or the builder and the query
        // no longer match.
        MontadorRegistro m = kind == u"PM"_s   ? MontadorNotasProprias(variante)
                             : kind == u"TM"_s ? MontadorNotasTerceiros(variante)
                             : kind == u"PI"_s ? MontadorItensProprios(variante)
                                               : MontadorItensTerceiros(variante);
        const SelecaoIN86 s = kind == u"PM"_s   ? SelecaoNotasProprias(-1, kU1, inicial, final)
                              : kind == u"TM"_s ? SelecaoNotasTerceiros(-1, kU1, inicial, final)
                              : kind == u"PI"_s ? SelecaoItensProprios(-1, kU1, inicial, final)
                                                : SelecaoItensTerceiros(-1, kU1, inicial, final);
        const QString c = m_dir.path() + u'/' + arquivo;
        const ResultadoGeracao r = GeraArquivoIN86(c, m, s.sql, s.params);
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.registros, qint64(chaves.size()));
        QCOMPARE(m.layout().tamanho(), tamanho);
        const QList<QByteArray> linhas = le(c).split('\n').mid(0, chaves.size());
        for (int i = 0; i < chaves.size(); ++i) {
            // The split removes only the \n, so a piece is one character longer than the layout:
            // 350 for a layout of 349.
            QCOMPARE(linhas.at(i).size(), tamanho + 1);
            QCOMPARE(QString::fromLatin1(linhas.at(i).left(chaves.at(i).size())), chaves.at(i));
        }
        confere(le(c), arquivo);
    }

    // Fields worth a look on their own: the empty exit date, the cancelled flag, the volumes,
    // the weight, the authority's act; the CFOP of three characters, the rates, the quantity
    // and unit value, the IPI situation of the 2008 line layout.
    void fields() {
        // Offsets start at zero and belong to the layout from 2008, where the longer number pushes
        // the later fields three places on. Records are taken by position: 0 is note 000123 and 1
        // the cancelled 000124, the order that goldenFiles() has checked.
        const QList<QByteArray> m = le(m_dir.path() + u"/nfpj_mestre_apos.txt"_s).split('\n');
        const QByteArray cancelada = m.at(1);
        QCOMPARE(cancelada.mid(39, 8), QByteArray("00000000"));
        QCOMPARE(cancelada.mid(305, 1), QByteArray("S"));
        const QByteArray nota = m.at(0);
        // Amounts fill 17 digits with no decimal point and two implied decimals: 100.00 is 10000
        // behind twelve zeros.
        QCOMPARE(nota.mid(132, 17), QByteArray("00000000000010000"));  // IPI 100,00
        QCOMPARE(nota.mid(149, 17), QByteArray("00000000000018000"));  // ST 180,00
        // Implied decimals differ from field to field: the volumes have none, so 3 stays 3, while
        // the weight has three, so 12.5 becomes 12500.
        QCOMPARE(nota.mid(226, 17), QByteArray("00000000000000003"));  // 3 volumes
        QCOMPARE(nota.mid(253, 17), QByteArray("00000000000012500"));  // 12,5 kg
        QCOMPARE(nota.mid(352, 50), QByteArray("ADE COFIS 25/2010").leftJustified(50));
        QCOMPARE(nota.mid(409, 17), QByteArray("00000000000000000"));
        const QByteArray i296 = le(m_dir.path() + u"/nfpj_itens_anter.txt"_s);
        QCOMPARE(i296.mid(90, 3), QByteArray("510"));
        const QByteArray i302 = le(m_dir.path() + u"/nfpj_itens_apos.txt"_s);
        QCOMPARE(i302.mid(93, 4), QByteArray("5102"));
        QCOMPARE(i302.mid(111, 17), QByteArray("00000000000002500"));  // quantity 2,5
        QCOMPARE(i302.mid(131, 17), QByteArray("00000000000012345"));  // unit value 1,2345
        QCOMPARE(i302.mid(183, 5), QByteArray("01000"));                // IPI rate 10
        QCOMPARE(i302.mid(300, 2), QByteArray("50"));
    }

    // The dates lie right beside the breaks. The first of January 2003 moves the lines alone; the
    // first of January 2008 moves both, and headers and lines then share one tag.
    void layoutTags_data() {
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("cabecalhos");
        QTest::addColumn<QString>("itens");
        QTest::newRow("31/12/2002") << "20021231" << "ANTER" << "ANTER";
        QTest::newRow("01/01/2003") << "20030101" << "ANTER" << "ANTER1";
        QTest::newRow("31/12/2007") << "20071231" << "ANTER" << "ANTER1";
        QTest::newRow("01/01/2008") << "20080101" << "APOS" << "APOS";
    }
    void layoutTags() {
        QFETCH(QString, final);
        QFETCH(QString, cabecalhos);
        QFETCH(QString, itens);
        QCOMPARE(VarianteCabecalhos(final), cabecalhos);
        QCOMPARE(VarianteItens(final), itens);
    }

    // Dates are written day first here, unlike the year-first dates of the other tests. The rule
    // answers with a message, so an empty text means accepted: a period may run from 2002 into
    // 2003, but not into 2004.
    void periodRule_data() {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("2002 to 2003") << "01122002" << "31012003" << true;
        QTest::newRow("2002 to 2004") << "01122002" << "31012004" << false;
        QTest::newRow("2003 to 2008") << "01012003" << "31012008" << true;
        QTest::newRow("within 2002") << "01012002" << "31122002" << true;
    }
    void periodRule() {
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(bool, aceito);
        QCOMPARE(RegraPeriodoItens(inicial, final).isEmpty(), aceito);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_files)

}  // namespace in_tst_in86_goods_files
#include "tst_in86_goods_files.moc"
