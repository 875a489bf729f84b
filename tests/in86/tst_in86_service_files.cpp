// VEXQZ_BOTH_BACKENDS
// The IN86 files of the service notes against golden files: the eight files of the demo
// notes of 11/2026, and a small fixture of unit 0002 around the 2008 break: own headers
// and lines of a period ending 31/12/2007 in the earlier layout (6-digit numbers, 107 and
// 160 characters), a period across the break wholly in the later one (a cancelled note
// with "S" last), and the pair rule of the PIS/Cofins files (per tax, the quantity pair
// when its rate per unit is not 0). Each file runs from its window, reached by form name,
// and its listing is written with the layout tag of the run.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/service_notes/ArquivosServicos.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_service_files {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Gives an empty array when the file cannot be opened, the same as for an empty file, and callers
// treat both as missing. The file is not opened in text mode, so the CR LF endings stay as
// written.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder is found through VEXQZ_SOURCE_DIR, which has to be set for the run; without it the
// path would start at the root of the file system.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}

// Compares the bytes with the golden file. When VEXQZ_UPDATE_GOLDEN is set, whatever its value,
// the golden file is first rewritten from the output, so the comparison then passes and the change
// has to be judged from the file's differences.
void confere(const QByteArray& obtido, const QString& nome) {
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile g(golden(nome));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(obtido);
    }
    // The QFile above has gone out of scope by now, so its data is flushed and closed before the
    // file is read back.
    const QByteArray esperado = le(golden(nome));
    QVERIFY2(!esperado.isEmpty(), qPrintable(u"golden file missing: "_s + nome));
    // Latin-1 turns each byte into one character, so nothing is lost and a failure prints readable
    // text.
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(esperado));
}

void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }

// Keys are stored at full width, the unit with 8 characters and the series with 5. The windows are
// given the unit unpadded, as 0002.
const QString kU2 = u"0002    "_s;
const QString kSerie = u"B    "_s;

}  // namespace

// The fixture is inserted once and then just read: each data row opens a window, runs it over a
// period and checks the file and its listing. The rows do not depend on one another as long as
// their output names differ.
class tst_in86_service_files : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    // Takes the output of the whole class and is removed with the object, so the files of one run
    // never meet those of another.
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // Parameters in order: unit, series, number, date, total, IRRF base, IRRF value,
        // cancelled. The fixture uses unit 0002 so that the record counts expected for the demo
        // notes of unit 0001 stay as they are.
        const QString m = u"INSERT INTO QZFisNFSrM (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, DATAEMISSAO, CODPARTICIPANTE, "
                          "VALORTOTALSERV, VALORTOTALDESC, ALIQUOTAIRRF, BASECALCIRRF, VALORIRRF, CANCELADA) VALUES "
                          "('01', ?, ?, ?, ?, '00000000000001', ?, 0, 1.5, ?, ?, ?)"_s;
        // IRRF at 1.5% of 1234.56 is 18.5184, stored as 18.52. This note and the next lie on
        // either side of 31/12/2007, so a period can take in one or both.
        executa(m, {kU2, kSerie, u"000123"_s, u"20071220"_s, 1234.56, 1234.56, 18.52, u"N"_s});
        executa(m, {kU2, kSerie, u"000124"_s, u"20080105"_s, 500, 500, 7.5, u"S"_s});
        const QString i = u"INSERT INTO QZFisNFSrI (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA, DATAEMISSAO, SERVICO, "
                          "DESCRICAO, VALORTOTALSERV, VALORTOTALDESC, ALIQUOTAISS, BASECALCISS, VALORISS) VALUES "
                          "('01', ?, ?, ?, ?, ?, 'SERV0001            ', ?, ?, 0, 5, ?, ?)"_s;
        // The two lines, 1000 and 234.56, add up to the header's 1234.56. ISS at 5% gives 50 and
        // 11.73.
        executa(i, {kU2, kSerie, u"000123"_s, u"001"_s, u"20071220"_s, u"REVISAO"_s.leftJustified(45), 1000, 1000, 50});
        executa(i, {kU2, kSerie, u"000123"_s, u"002"_s, u"20071220"_s, u"AJUSTE"_s.leftJustified(45), 234.56, 234.56,
                    11.73});
        // PIS by quantity (its percent pair left behind), Cofins by percent.
        executa(u"INSERT INTO QZFisNFSrIPC (CODIGOEMP, CODIGOUNIDADE, SERIE, NUMERO, LINHA, DATAEMISSAO, STRIBPIS, "
                "BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, "
                "QTDBASECALCCOFINS, QTDALIQCOFINS, VALORCOFINS, DATAAPROP) VALUES ('01', ?, ?, '000123', '001', "
                "'20071220', '03', 1000, 1.65, 20, 0.5, 10, '01', 1000, 7.6, 0, 0, 76, '20080215')"_s,
                {kU2, kSerie});
        // Third parties: Cofins by quantity only, the credit split of PIS.
        executa(u"INSERT INTO QZFisNFSrTIPCe (CODIGOEMP, CODIGOUNIDADE, CODPARTICIPANTE, SERIE, NUMERO, LINHA, "
                "DATAEMISSAO, STRIBPIS, BASECALCPIS, ALIQPIS, QTDBASECALCPIS, QTDALIQPIS, VALORTEPIS, VALORTIPIS, "
                "VALORNTIPIS, VALORPIS, STRIBCOFINS, BASECALCCOFINS, ALIQCOFINS, QTDBASECALCCOFINS, QTDALIQCOFINS, "
                "VALORTECOFINS, VALORTICOFINS, VALORNTICOFINS, VALORCOFINS, DATAAPROP) VALUES ('01', ?, "
                "'00000000000006', '1    ', '000000777', '001', '20071210', '50', 1818.18, 1.65, 0, 0, 10, 20, 0, 30, "
                "'53', 1000, 7.6, 20, 0.5, 0, 10, 0, 10, '20071231')"_s,
                {kU2});
    }
    // A new dialog service for each data row starts with an empty list of files, so a path queued
    // by one row cannot be taken by the next.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void goldenFiles_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("unidade");
        QTest::addColumn<QString>("inicial");  // DDMMYYYY as typed
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("arquivo");
        // The record length without the CR LF at its end.
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("etiqueta");     // the listing's layout tag
        QTest::addColumn<QStringList>("pontos");   // "position:text" of the last record
        const QString u1 = u"0001"_s, u2 = u"0002"_s, ini = u"01112026"_s, fim = u"30112026"_s;
        QTest::newRow("own headers of 11/2026") << "frmMovQZFISNFSMExp" << "QZFisNFSrM" << u1 << ini << fim << "nfs_mestre.txt" << 110
                                                << 9 << "APOS" << QStringList{u"1:A    000000209"_s};
        // Earlier layout: series in 5 characters, number in 6, date in 8. Amounts carry two
        // decimals without a point, so 1234.56 ends in 123456 and the rate 1.5 is written 00150.
        QTest::newRow("own headers to 31/12/2007")
            << "frmMovQZFISNFSMExp" << "QZFisNFSrM" << u2 << "01122007" << "31122007" << "nfs_mestre_anter.txt" << 107 << 1 << "ANTER"
            << QStringList{u"1:B    00012320122007"_s, u"34:00000000000123456"_s, u"68:00150"_s, u"107:N"_s};
        // One day past the break is enough for the later layout to apply to the whole file. The
        // number takes 9 digits instead of 6, which moves the last field from 107 to 110. The
        // December note is counted too, and the cancelled one is written, not skipped.
        QTest::newRow("own headers across 2008, one cancelled")
            << "frmMovQZFISNFSMExp" << "QZFisNFSrM" << u2 << "15122007" << "15012008" << "nfs_mestre_2008.txt" << 110 << 2 << "APOS"
            << QStringList{u"1:B    00000012405012008"_s, u"110:S"_s};
        QTest::newRow("own lines of 11/2026") << "frmMovQZFISNFSIExp" << "QZFisNFSrI" << u1 << ini << fim << "nfs_itens.txt" << 163 << 10
                                              << "APOS" << QStringList{u"23:001"_s};
        // Series, number and date take 5 + 6 + 8 = 19 characters, so the line number starts at 20;
        // with the 9-digit number of the later layout it starts at 23. The last field is the ISS
        // of 11.73 as 1173.
        QTest::newRow("own lines to 31/12/2007")
            << "frmMovQZFISNFSIExp" << "QZFisNFSrI" << u2 << "01122007" << "31122007" << "nfs_itens_anter.txt" << 160 << 2 << "ANTER"
            << QStringList{u"20:002SERV0001"_s, u"144:00000000000001173"_s};
        QTest::newRow("own PIS/Cofins of 11/2026") << "frmMovQZFISNFSIExpPC" << "QZFisNFSrIPC" << u1 << ini << fim
                                                   << "nfs_complemento.txt" << 121 << 10 << "" << QStringList{};
        // This file does not change with the break: in 2007 it already has 121 characters and a
        // 9-digit number, hence the empty tag. At 26 PIS shows 03, the rate 0.5 with four decimals
        // (00005000) and the quantity 20 with three (20000), not the 1.65 and 1000 also stored. At
        // 70 Cofins, whose quantity rate is 0, shows 7.6 and 1000.
        QTest::newRow("own PIS/Cofins pairs before 2008")
            << "frmMovQZFISNFSIExpPC" << "QZFisNFSrIPC" << u2 << "01122007" << "31122007" << "nfs_complemento_pares.txt" << 121 << 1 << ""
            << QStringList{u"1:B    000000123"_s, u"26:030000500000000000000020000"_s,
                           u"70:010007600000000000001000000"_s, u"114:15022008"_s};
        QTest::newRow("own withheld taxes of 11/2026") << "frmMovQZFISNFSMRsExp" << "QZFisNFSrMRs" << u1 << ini << fim
                                                       << "nfs_retencao.txt" << 173 << 3 << "" << QStringList{};
        QTest::newRow("third parties' headers of 11/2026") << "frmMovQZFISNFSTMExp" << "QZFisNFSrTM" << u1 << ini << fim
                                                           << "nfst_mestre.txt" << 109 << 9 << ""
                                                           << QStringList{u"23:00000000000006"_s};
        QTest::newRow("third parties' lines of 11/2026") << "frmMovQZFISNFSTIExp" << "QZFisNFSrTI" << u1 << ini << fim
                                                         << "nfst_itens.txt" << 177 << 11 << "" << QStringList{};
        QTest::newRow("third parties' credits of 11/2026") << "frmMovQZFISNFSTIExpPCe" << "QZFisNFSrTIPCe" << u1 << ini << fim
                                                           << "nfst_complemento.txt" << 237 << 11 << ""
                                                           << QStringList{};
        // The reverse choice: PIS has a quantity rate of 0 and shows 1.65 and 1818.18, while
        // Cofins has 0.5 and shows the quantity pair although 7.6 and 1000 are stored. From 67 the
        // PIS credit is split into 17-character amounts, 10 and 20 and 0, and its total of 30
        // follows at 118.
        QTest::newRow("third parties' credit pairs before 2008")
            << "frmMovQZFISNFSTIExpPCe" << "QZFisNFSrTIPCe" << u2 << "01122007" << "31122007" << "nfst_complemento_pares.txt" << 237 << 1
            << "" << QStringList{u"40:500001650000000000001818180"_s, u"67:00000000000001000"_s,
                                 u"118:00000000000003000"_s, u"135:530000500000000000000020000"_s};
        QTest::newRow("third parties' withheld taxes of 11/2026") << "frmMovQZFISNFSTMReExp" << "QZFisNFSrTMRe" << u1 << ini << fim
                                                                  << "nfst_retencao.txt" << 187 << 9 << ""
                                                                  << QStringList{};
    }
    void goldenFiles() {
        QFETCH(QString, janela);
        QFETCH(QString, tabela);
        QFETCH(QString, unidade);
        QFETCH(QString, inicial);
        QFETCH(QString, final);
        QFETCH(QString, arquivo);
        QFETCH(int, tamanho);
        QFETCH(int, registros);
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, pontos);
        // The window as the complement registers open it: by its form name.
        std::unique_ptr<QWidget> w(NovoGeradorServicos(janela));
        // The factory returns a plain QWidget that the unique_ptr deletes. The cast gives null for
        // a widget of another class, so it is checked before g is used.
        auto* g = qobject_cast<JanelaGeradorIN86*>(w.get());
        QVERIFY(g);
        QCOMPARE(g->objectName(), janela);
        g->campo(u"txtUnidade"_s)->setText(unidade);
        // The cast is not checked at run time: both date fields must really be MaskedEdit. The
        // dates go in as typed digits, DDMMYYYY.
        static_cast<MaskedEdit*>(g->campo(u"txtInicial"_s))->setTypedText(inicial);
        static_cast<MaskedEdit*>(g->campo(u"txtFinal"_s))->setTypedText(final);
        const QString caminho = m_dir.filePath(arquivo);
        // Queued before escolheArquivo() asks for a file, because the scripted dialog answers from
        // this list.
        m_dlg->files << caminho;
        g->escolheArquivo();
        g->gera();
        // The error is compared before the count, so a failed run reports its own message instead
        // of a wrong number of records.
        QCOMPARE(g->ultimoErro(), QString());
        QCOMPARE(g->ultimosRegistros(), qint64(registros));
        const QByteArray dados = le(caminho);
        const QList<QByteArray> linhas = dados.split('\n');
        // The last record ends in CR LF too, so the split leaves an empty piece after it, hence
        // one more than the records. This check also keeps the at() calls below within range.
        QCOMPARE(linhas.size(), registros + 1);
        // The split takes away the LF and leaves the CR, so a record of 110 characters measures
        // 111 here.
        for (int k = 0; k < registros; ++k) QCOMPARE(linhas.at(k).size(), tamanho + 1);  // CR LF
        const QString ultimo = QString::fromLatin1(linhas.at(registros - 1));
        for (const QString& p : pontos) {
            // Positions count from 1, as in a record layout, and mid() counts from 0: "68:00150"
            // compares five characters from index 67. The text is everything after the first
            // colon, so it may hold colons itself.
            const int pos = p.section(u":"_s, 0, 0).toInt();
            const QString texto = p.section(u":"_s, 1);
            QCOMPARE(ultimo.mid(pos - 1, texto.size()), texto);
        }
        // Comes after the length and position checks, so when the golden files are being updated,
        // output that fails those checks returns earlier and does not overwrite them.
        confere(dados, arquivo);
        // The listing beside it: its title and the layout of the run.
        const QString listagem = QString::fromLatin1(le(NomeArquivoListagem(caminho)));
        QVERIFY(listagem.contains(TituloArquivoIN86(tabela, {})));
        // The layout is looked up by the tag the data row expects, not by what the run reports, so
        // a run that used the other layout is caught by the length or by the last field's line.
        // The pointer is tested before it is used.
        const LayoutIN86* layout = LayoutListagem(tabela, etiqueta);
        QVERIFY(layout && layout->tamanho() == tamanho);
        QVERIFY(listagem.contains(LinhaLayout(layout->campos.last())));
    }
};

VEXQZ_TEST_MAIN(tst_in86_service_files)

}  // namespace in_tst_in86_service_files
#include "tst_in86_service_files.moc"
