// VEXQZ_BOTH_BACKENDS
// The foreign-trade registers and their IN86 files: golden files of the export dispatches
// (44) and import declarations (31) of the demo unit, records ordered by the whole key; the
// register's key rules (number zero-filled, model that must exist).
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "in86/foreign_trade/frmMovQZCEX.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_foreign_trade {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {
// Reads the whole file in binary mode, so the CR LF line ends reach the checks unchanged. A file
// that cannot be opened gives an empty array, the same result as an empty file, so a missing
// golden file shows up as a difference in the comparison.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// VEXQZ_SOURCE_DIR must point at the source tree. When it is unset the path begins at "/tests",
// and the golden file is not found.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
}
}  // namespace

// The tests share one database and depend on Qt Test running the slots in the order declared.
// arquivos() counts the dispatches of unit 0001 in 11/2026 before registro() adds another one
// there, dated 20261110; run the other way round, the count of 4 would no longer hold.
// importacaoTexto() writes under unit 0002 and stays out of that count.
class tst_in86_foreign_trade : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Holds the generated files and the import text, and is removed with its content when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;

private slots:
    // Of the four export records arquivos() expects, one is inserted here (000009); the other
    // three come with the database as opened.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
        // A dispatch of another unit and one outside the period stay out of the file; one
        // of a lower number comes first although it was inserted last.
        gBancoDados().execute(
            u"INSERT INTO QZCexExp (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, SERIE, NUMERONOTA, DATAEMISSAO, NUMEROREGEX, "
            "NUMERODESEX) VALUES ('01', '0002    ', '01', '1    ', '000001', '20261110', '           ', 'OUTRAUNIDADE'), "
            "('01', '0001    ', '01', '1    ', '000001', '20261201', '           ', 'DEZEMBRO    '), "
            "('01', '0001    ', '01', '1    ', '000009', '20261101', 'RE-LETRAS  ', 'DDE-A1      ')"_s);
    }
    // Runs before each test function and each data row, so lastMessage() in registro() cannot
    // return a message left by an earlier row.
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    // tamanho is the record length without its line end.
    void arquivos_data() {
        QTest::addColumn<bool>("importacao");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("registros");
        QTest::addColumn<int>("tamanho");
        QTest::newRow("export dispatches") << false << "exportacao.txt" << 4 << 44;
        QTest::newRow("import declarations") << true << "importacao.txt" << 1 << 31;
    }
    // Runs the path of a real export: the selection gives the SQL and its parameters, the builder
    // lays out the record, and the generator writes the file and counts what it wrote. The count
    // is checked first, then the bytes, then the line lengths.
    void arquivos() {
        QFETCH(bool, importacao);
        QFETCH(QString, arquivo);
        QFETCH(int, registros);
        QFETCH(int, tamanho);
        // Both limits are yyyymmdd text. The inserted dispatch 000009 is dated 20261101, exactly
        // the lower limit, and belongs in the file.
        const SelecaoIN86 s = SelecaoComercioExterior(importacao, u"0001    "_s, u"20261101"_s, u"20261130"_s);
        const QString destino = m_dir.path() + u'/' + arquivo;
        const ResultadoGeracao r = GeraArquivoIN86(destino, MontadorComercioExterior(importacao), s.sql, s.params);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(registros));
        const QByteArray obtido = le(destino);
        // With VEXQZ_UPDATE_GOLDEN set, the golden file is rewritten from this run and then
        // compared with itself, so such a run proves just the count and the line lengths. The
        // block's end closes the file, which puts the bytes on disk before le() reads them back.
        if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
            QFile g(golden(arquivo));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(obtido);
        }
        QCOMPARE(obtido, le(golden(arquivo)));
        // Splitting at LF leaves the CR on each line, so an export record measures 44 + 1 = 45
        // bytes. The empty piece after the last LF is skipped.
        for (const QByteArray& linha : obtido.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), tamanho + 1);  // with its CR
    }

    // Sends four lines through the importer: a valid one, one with a blank model, one with a blank
    // dispatch number, and one repeating the first document with a zero-filled number.
    void importacaoTexto() {
        const QString arquivo = m_dir.path() + u"/EXP.TXT"_s;
        {
            // The inner block closes the file, so its content is written out before the importer
            // opens it.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // model, series, number, date, RE, DDE
            f.write("011    123   20261115           TX1         \r\n"
                    "  1    124   20261115           TX2         \r\n"
                    "011    125   20261115                       \r\n"
                    "011    000123202611163333333333 TX1         \r\n");
        }
        // false selects the export layout, as importacao does in the other tests. Its fields are
        // 2, 5, 6, 8, 11 and 12 characters wide, 44 in all.
        ImportadorTextoIN86 imp(LayoutImportacaoComercioExterior(false));
        // The text carries no unit, so the importer gets it as a fixed column value.
        imp.fixos << qMakePair(u"CODIGOUNIDADE"_s, QVariant(u"0002    "_s));
        QStringList recusas;
        // Progress messages also arrive through this callback. They are told apart by how they
        // begin, and whatever remains is taken as a refusal. It has to be set before importa()
        // runs.
        imp.ocorrencia = [&](const QString& t) {
            if (!t.startsWith(u"Processando"_s) && !t.startsWith(u"Arquivo "_s)) recusas << t;
        };
        imp.importa(arquivo);
        // The refused value is quoted with its full width: after "Valor: " come two blanks for the
        // model and twelve for the dispatch number.
        QCOMPARE(recusas, (QStringList{u"Modelo de Documento inválido, registro não será aceito. Linha 2. Valor:   "_s,
                                       u"Número do Despacho de Exportação inválido, registro não será aceito. Linha 3. "
                                       "Valor:             "_s}));
        // "123" and "000123" are one document: the later line replaced the first.
        const auto row = gBancoDados().first(
            u"SELECT DATAEMISSAO, NUMEROREGEX FROM QZCexExp WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    ' AND "
            "NUMERONOTA = '000123'"_s);
        // Stops the test here when the zero-filled number is not found, before row is
        // dereferenced.
        QVERIFY(row);
        QCOMPARE(row->value(0).toString() + row->value(1).toString(), u"202611163333333333 "_s);
        // Had the first line been stored under its number as written, a second TX1 row would stand
        // beside this one and the count would be 2.
        QCOMPARE(gBancoDados().scalar(u"SELECT COUNT(*) FROM QZCexExp WHERE CODIGOUNIDADE = '0002    ' AND "
                                      "NUMERODESEX = 'TX1         '"_s).toInt(), 1);
    }

    // Outer blanks are dropped before the zeros are added, so " 123 " becomes 000123. An inner
    // blank counts as a character: "1 2" has three and gets three zeros.
    void numeroDocumento_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("short") << "12" << "000012";
        QTest::newRow("blanks around") << " 123 " << "000123";
        QTest::newRow("inner blank kept") << "1 2" << "0001 2";
        QTest::newRow("full") << "123456" << "123456";
    }
    void numeroDocumento() {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QCOMPARE(NumeroDocumentoCEX(digitado), gravado);
    }

    // An empty mensagem means the record must be accepted. The two registers refuse the same
    // unknown model in different words, and the trailing blank of the import message is part of
    // the text compared.
    void registro_data() {
        QTest::addColumn<bool>("importacao");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("export, unknown model") << false << "ZZ" << "Código inválido, não pode ser brancos";
        QTest::newRow("import, unknown model") << true << "ZZ"
                                               << "Código de tipo de nota não cadastrado. Verifique e corrija ";
        QTest::newRow("export, known model") << false << "01" << "";
    }
    // Fills the form as a user would, with short values, and checks what the validation says and
    // what reaches the table.
    void registro() {
        QFETCH(bool, importacao);
        QFETCH(QString, modelo);
        QFETCH(QString, mensagem);
        frmMovQZCEX w(importacao);
        w.setValor(u"txtUnidade"_s, u"0001"_s);
        w.setValor(u"txtTipoNota"_s, modelo);
        w.setValor(u"txtSerie"_s, u"1"_s);
        w.setValor(u"txtNumeroNota"_s, u"77"_s);
        // The key field holds the dispatch number in the export register; the value is looked up
        // in NUMERODESEX below.
        w.campoChave()->setText(u"X1"_s);
        w.setValor(u"txtDataEmissão"_s, u"10112026"_s);
        const bool ok = w.validacaoPreGravacao();
        QCOMPARE(ok, mensagem.isEmpty());
        // A refused row ends here, so incluir() is called just for a form that passed the
        // validation.
        if (!ok) {
            QCOMPARE(m_dlg->lastMessage(), mensagem);
            return;
        }
        w.incluir();
        // The one accepted row is an export, hence the fixed table name. The lookup shows the
        // stored forms: unit padded to eight characters, series to five, 77 as 000077, and the
        // typed date 10112026 as 20261110.
        QVERIFY(gBancoDados().exists(u"SELECT 1 FROM QZCexExp WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' "
                                     "AND TIPONOTA = '01' AND SERIE = '1    ' AND NUMERONOTA = '000077' AND "
                                     "NUMERODESEX = 'X1          ' AND DATAEMISSAO = '20261110'"_s));
    }
};

VEXQZ_TEST_MAIN(tst_in86_foreign_trade)

}  // namespace in_tst_in86_foreign_trade
#include "tst_in86_foreign_trade.moc"
