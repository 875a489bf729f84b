// VEXQZ_BOTH_BACKENDS
// The IN86 files of the goods-note complements against golden files: the per-tax pair rule
// both ways (a rate per unit selects the quantity pair), a money base with three implied
// decimals, the note number in nine digits, the credit parts, the rural fields, the third
// parties' rows by their header's entry date in key order; and the refusals: a value that
// does not fit its field stops the run naming the record and the field.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/goods_notes/ArquivosComplementos.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_complements {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Binary read, so CR LF is kept. An unreadable file gives an empty array, which confere() uses to
// report a missing golden file.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares the bytes with the golden file, or first rewrites that file when VEXQZ_UPDATE_GOLDEN is
// set. The QVERIFY and QCOMPARE macros return from this function alone: after a failure here the
// calling test would go on, so the call belongs at the end of a test.
void confere(const QByteArray& obtido, const QString& nome) {
    const QString g = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile f(g);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obtido);
    }
    // Checked apart from the comparison so that a missing file is reported by its name.
    const QByteArray esperado = le(g);
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    // Latin-1 turns each byte into one character, so comparing the strings is as strict as
    // comparing the bytes and a failure shows readable text.
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(esperado));
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// The unit padded to eight characters, as the tables store it. It is bound as written, so the
// blanks matter.
const QString kU1 = u"0001    "_s;

// A PIS/Cofins complement of an own line: the percent pair, or the quantity pair when
// qtdAliq is not 0 (the percent pair then holds other values, never written).
void complementoProprio(const QString& tabela, const QString& tipo, const QString& numero, const QString& linha,
                        const QString& emissao, double qtdAliq, const QString& cst) {
    // The entry table is recognised by its lower-case final "e" (QZFisNFPJIPCe against
    // QZFisNFPJIPC). It has six credit columns more than the exit table.
    const bool entrada = tabela.endsWith(u'e');
    // %1 is the table, %2 the extra columns and %3 their values, so the last two must be filled or
    // left empty together. The bound values follow the order of the question marks; emissao
    // appears twice, as emission and as appropriation date. 20.37 and 93.83 are 1.65 % and 7.6 %
    // of 1234.56.
    executa(u"INSERT INTO %1 (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE, DATAEMISSAO, "
            "STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, "
            "ALIQCOFINS, QTDBASECALCCOFINS, QTDALIQCOFINS, VALORCOFINS, DATAAPROP%2) VALUES ('01', ?, ?, ?, ?, '55', "
            "'1    ', ?, ?, 1234.56, 1.65, 1000, ?, 20.37, ?, 1234.56, 7.6, 1000, ?, 93.83, ?%3)"_s
                .arg(tabela, entrada ? u", VALORTEPIS, VALORTIPIS, VALORNTIPIS, VALORTECOFINS, VALORTICOFINS, "
                                       "VALORNTICOFINS"_s
                                     : QString(),
                     entrada ? u", 0, 20.37, 0, 0, 93.83, 0"_s : QString()),
            {kU1, tipo, numero, linha, emissao, cst, qtdAliq, cst, qtdAliq, emissao});
}

void complementoTerceiro(const QString& participante, const QString& numero, const QString& linha,
                         const QString& emissao, double qtdAliq) {
    executa(u"INSERT INTO QZFisNFTrIPCe (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, LINHA, "
            "DATAEMISSAO, STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORTEPIS, VALORTIPIS, "
            "VALORNTIPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, QTDBASECALCCOFINS, QTDALIQCOFINS, "
            "VALORTECOFINS, VALORTICOFINS, VALORNTICOFINS, VALORCOFINS, DATAAPROP) VALUES ('01', ?, ?, '55', '1    ', "
            "?, ?, ?, '50', 800, 1.65, 12.5, ?, 0, 13.2, 0, 13.2, '50', 800, 7.6, 12.5, ?, 0, 60.8, 0, 60.8, ?)"_s,
            {kU1, participante, numero, linha, emissao, qtdAliq, qtdAliq, emissao});
}

// Takes emission and entry dates separately, because the third parties' files go by the entry
// date.
void notaTerceiro(const QString& participante, const QString& numero, const QString& emissao, const QString& entrada) {
    executa(u"INSERT INTO QZFisNFTrM (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, TIPODOCUMENTO, SERIE, NUMERO, "
            "DATAEMISSAO, DATAENTRADA) VALUES ('01', ?, ?, '55', '1    ', ?, ?, ?)"_s,
            {kU1, participante, numero, emissao, entrada});
}

// Writes one row of withheld taxes on a base of 1000, so each tax is easy to follow: 0.65 % gives
// 6.5, 3 % gives 30, 1.5 % gives 15 and 1 % gives 10. chave must hold exactly two values, in the
// order of the first two names in colunas.
void retencao(const QString& tabela, const QVariantList& chave, const QString& emissao) {
    // The table names are compared in full, since the third parties' table ends in "MRe" just like
    // the own entry table, and of the two the own entry table alone has the rural columns.
    const bool terceiro = tabela == u"QZFisNFTrMRe"_s;
    const bool rural = tabela == u"QZFisNFPJMRe"_s;
    const QString colunas = terceiro ? u"CODPARTICIPANTE, NUMERO, TIPODOCUMENTO, SERIE"_s
                                     : u"TIPO, NUMERO, TIPODOCUMENTO, SERIE"_s;
    // Binding order: unit, the two key values, emission date.
    QVariantList v{kU1};
    v << chave << emissao;
    executa(u"INSERT INTO %1 (CODIGOEMP, CODIGOUNIDADE, %2, DATAEMISSAO, ALIQPIS, BASECALCPIS, VALORPIS, ALIQCOFINS, "
            "BASECALCCOFINS, VALORCOFINS, ALIQIRRF, BASECALCIRRF, VALORIRRF, ALIQCSLL, BASECALCCSLL, VALORCSLL, "
            "BASECALCPREV, VALORPREV%3) VALUES ('01', ?, ?, ?, '55', '1    ', ?, 0.65, 1000, 6.5, 3, 1000, 30, 1.5, "
            "1000, 15, 1, 1000, 10, 1000, 110%4)"_s
                .arg(tabela, colunas, rural ? u", ALIQPREVR, BASECALCPREVR, VALORPREVR"_s : QString(),
                     rural ? u", 100, 1000, 1000"_s : QString()),
            v);
}

}  // namespace

// initTestCase() loads all the rows once and gera() produces a file of the kind asked for. The
// golden tests work on 11/2026; refusals() puts its bad row in 12/2026 and removes it again, so
// the counts for November hold.
class tst_in86_goods_complements : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;

    // Produces the file of one kind for a period and returns its path; the outcome goes to *r,
    // which must not be null. The kind names the configuration, which supplies both the selection
    // and the record builder. Anything not listed is treated as the third parties' withheld taxes
    // ("TRe").
    QString gera(const QString& kind, const QString& inicial, const QString& final, ResultadoGeracao* r) {
        const ConfigGerador c = kind == u"PC"_s    ? ConfigComplementoSaida()
                                : kind == u"PCe"_s ? ConfigComplementoEntrada()
                                : kind == u"TCe"_s ? ConfigComplementoTerceiros()
                                : kind == u"Rs"_s  ? ConfigRetencaoSaida()
                                : kind == u"Re"_s  ? ConfigRetencaoEntrada()
                                                   : ConfigRetencaoTerceiros();
        const SelecaoIN86 s = c.selecao(0, kU1, inicial, final);
        const QString caminho = m_dir.path() + u"/"_s + kind + u".txt"_s;
        // An earlier test may have left a file of the same kind. Without this, refusals() could
        // find that old file and take it for output of the refused run.
        QFile::remove(caminho);
        *r = GeraArquivoIN86(caminho, c.montador(), s.sql, s.params);
        return caminho;
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, false);
        gSessao().gCodigoEmp = u"01"_s;
        DialogService::install(new ScriptedDialogService);
        complementoProprio(u"QZFisNFPJIPC"_s, u"S"_s, u"000123"_s, u"001"_s, u"20261105"_s, 0, u"01"_s);
        complementoProprio(u"QZFisNFPJIPC"_s, u"S"_s, u"000123"_s, u"002"_s, u"20261105"_s, 0.5, u"03"_s);
        complementoProprio(u"QZFisNFPJIPCe"_s, u"E"_s, u"000015"_s, u"001"_s, u"20261112"_s, 0, u"53"_s);
        complementoProprio(u"QZFisNFPJIPCe"_s, u"E"_s, u"000015"_s, u"002"_s, u"20261112"_s, 0.8, u"56"_s);
        // Issued in 10/2026, entered in 11/2026: in the file of 11/2026.
        notaTerceiro(u"F00002        "_s, u"000888"_s, u"20261030"_s, u"20261102"_s);
        notaTerceiro(u"F00001        "_s, u"000777"_s, u"20261110"_s, u"20261111"_s);
        // Issued in 11/2026 but entered on 20261201, so its line must stay out of the November
        // file.
        notaTerceiro(u"F00003        "_s, u"000999"_s, u"20261110"_s, u"20261201"_s);
        complementoTerceiro(u"F00002        "_s, u"000888"_s, u"001"_s, u"20261030"_s, 0);
        complementoTerceiro(u"F00001        "_s, u"000777"_s, u"002"_s, u"20261110"_s, 0.1234);
        complementoTerceiro(u"F00001        "_s, u"000777"_s, u"001"_s, u"20261110"_s, 0);
        complementoTerceiro(u"F00003        "_s, u"000999"_s, u"001"_s, u"20261110"_s, 0);  // entered later
        complementoTerceiro(u"F00009        "_s, u"000555"_s, u"001"_s, u"20261110"_s, 0);  // no header
        retencao(u"QZFisNFPJMRs"_s, {u"S"_s, u"000123"_s}, u"20261105"_s);
        retencao(u"QZFisNFPJMRe"_s, {u"E"_s, u"000015"_s}, u"20261112"_s);
        retencao(u"QZFisNFTrMRe"_s, {u"F00001        "_s, u"000777"_s}, u"20261110"_s);
        // Issued in October like its note, and still counted in November through the entry date in
        // the header.
        retencao(u"QZFisNFTrMRe"_s, {u"F00002        "_s, u"000888"_s}, u"20261030"_s);
    }
    void cleanupTestCase() { DialogService::install(nullptr); }

    // The record counts follow from initTestCase(). For the third parties' lines, five are
    // inserted and three remain: two of F00001 and one of F00002.
    void goldenFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("registros");
        QTest::newRow("exit lines, both pairs") << "PC" << "nfpj_complemento_saida.txt" << 123 << 2;
        QTest::newRow("own entry lines, credit parts") << "PCe" << "nfpj_complemento_entrada.txt" << 225 << 2;
        QTest::newRow("third parties' lines by entry date") << "TCe" << "nftr_complemento.txt" << 239 << 3;
        QTest::newRow("exit notes withheld") << "Rs" << "nfpj_retencao_saida.txt" << 214 << 1;
        QTest::newRow("own entry notes, rural") << "Re" << "nfpj_retencao_entrada.txt" << 253 << 1;
        QTest::newRow("third parties' notes by entry date") << "TRe" << "nftr_retencao.txt" << 228 << 2;
    }
    // Checks success, count, line lengths and content in that order. confere() comes last because
    // a failure inside it does not stop this function.
    void goldenFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, arquivo);
        QFETCH(int, tamanho);
        QFETCH(int, registros);
        ResultadoGeracao r;
        const QString caminho = gera(kind, u"20261101"_s, u"20261130"_s, &r);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(registros));
        const QByteArray obtido = le(caminho);
        // Splitting at LF leaves the CR on each line, hence the one byte added to tamanho; the
        // empty piece after the last LF is passed over.
        for (const QByteArray& linha : obtido.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), tamanho + 1);  // CR LF
        confere(obtido, arquivo);
    }

    // States the main fields of the exit file in plain digits, so an error in the pair rule is
    // readable here without decoding the golden file.
    void pairRule() {
        ResultadoGeracao r;
        const QByteArray f = le(gera(u"PC"_s, u"20261101"_s, u"20261130"_s, &r));
        const QList<QByteArray> linhas = f.split('\n');
        // Percent pair: 1,65 % and a money base of 1.234,56 with three implied decimals.
        QCOMPARE(linhas.at(0).mid(29, 8), QByteArray("00016500"));
        // 1234,56 x 1000 = 1234560, zero-filled to 17 digits.
        QCOMPARE(linhas.at(0).mid(37, 17), QByteArray("00000000001234560"));
        // The table holds the number in six digits, 000123; the file takes nine.
        QCOMPARE(linhas.at(0).mid(7, 9), QByteArray("000000123"));
        // Quantity pair: 0,5000 a unit on 1.000,000.
        QCOMPARE(linhas.at(1).mid(29, 8), QByteArray("00005000"));
        // 1000 x 1000 = 1000000: the quantity stands in the same 17 positions that hold the money
        // base on the other line.
        QCOMPARE(linhas.at(1).mid(37, 17), QByteArray("00000000001000000"));
    }

    // Each value just misses its field. The rate has 8 digits, four of them decimals, so
    // 10000,0000 would need 9. The base has 17 digits, three of them decimals, so 10^14 would need
    // 18. The negative value is refused for its sign, not its size.
    void refusals_data() {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("campo");
        QTest::newRow("rate per unit 10000") << "QTDALIQPIS" << 10000.0 << "Alíquota do PIS/Pasep";
        QTest::newRow("base 10^14") << "BASECALCCOFINS" << 1e14 << "Base de Cálculo do Cofins";
        QTest::newRow("negative value") << "VALORPIS" << -1.0 << "Valor do PIS/Pasep";
    }
    // Inserts a row of zeros dated in December, spoils one column and expects the run to stop with
    // no file left.
    void refusals() {
        QFETCH(QString, coluna);
        QFETCH(double, valor);
        QFETCH(QString, campo);
        executa(u"INSERT INTO QZFisNFPJIPC (CODIGOEMP, CODIGOUNIDADE, TIPO, NUMERO, LINHA, TIPODOCUMENTO, SERIE, "
                "DATAEMISSAO, STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORPIS, STRIBCOFINS, "
                "BASECALCCOFINS, ALIQCOFINS, QTDBASECALCCOFINS, QTDALIQCOFINS, VALORCOFINS, DATAAPROP) VALUES ('01', ?, "
                "'S', '000900', '001', '55', '1    ', '20261201', '01', 0, 0, 0, 0, 0, '01', 0, 0, 0, 0, 0, '20261201')"_s,
                {kU1});
        // The column name goes in through arg() because a placeholder can stand for a value but
        // not for a name.
        executa(u"UPDATE QZFisNFPJIPC SET %1 = ? WHERE NUMERO = '000900'"_s.arg(coluna), {valor});
        ResultadoGeracao r;
        const QString caminho = gera(u"PC"_s, u"20261201"_s, u"20261231"_s, &r);
        // Deleted before the checks: a failing QVERIFY leaves the function at once, and the row
        // would then be in the way of the next data row, which inserts the same key.
        executa(u"DELETE FROM QZFisNFPJIPC WHERE NUMERO = '000900'"_s);
        QVERIFY(!r.ok());
        // The message must name both the field and the note, so that the user can find the value
        // to correct.
        QVERIFY2(r.erro.contains(campo) && r.erro.contains(u"000900"_s), qPrintable(r.erro));
        QVERIFY(!QFile::exists(caminho));
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_complements)

}  // namespace in_tst_in86_goods_complements
#include "tst_in86_goods_complements.moc"
