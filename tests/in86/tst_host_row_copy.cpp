// VEXQZ_BOTH_BACKENDS
// The copy a host read is kept in on PostgreSQL before its rows are handed: read back whole as
// written (each block's length and checksum, the rows at its end) or the run stops before its
// first row, with one message that names the folder; the folder is the one the program tried,
// even when TMPDIR names none; and after such a stop each import window says so once, never
// that there was nothing to import.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/HostRowStream.h"
#include "common/Session.h"
#include "frame/ImportWindow.h"
#include "in86/finance/ImportacaoTitulosHost.h"
#include "in86/frame/In86Window.h"
#include "in86/goods_notes/ImportacaoNotasJanelas.h"
#include "in86/stock/JanelasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/assets/frmMovQZSOutAtvIer.h"
#include "sped/registers/other/frmMovQZSOutDccIer.h"
#include "sped/registers/other/frmMovQZSOutRetIer.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_host_row_copy {
using namespace vexqz;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLinhas = 20;

// Host rows of several kinds of value, a null among them, so that what comes back is compared
// value by value.
const QString kHost = u"SELECT g AS n, 'linha ' || g || ' ação' AS texto, CASE WHEN g % 3 = 0 THEN NULL ELSE "
                      "g * 1.25 END AS valor, DATE '2026-11-01' + g AS dia FROM generate_series(1, ?) g ORDER BY g"_s;

// The copy's bytes, to damage them.
QByteArray conteudo(QFile& f) {
    f.flush();
    f.seek(0);
    return f.readAll();
}
void regrava(QFile& f, const QByteArray& bytes) {
    f.resize(0);
    f.seek(0);
    f.write(bytes);
    f.flush();
}

// Damages a copy of kLinhas rows, each block of about two; blocos: where each block begins,
// the end's the last.
void danifica(const QString& como, QFile& f, const QList<qint64>& blocos) {
    QVERIFY(blocos.size() > 5);
    QByteArray b = conteudo(f);
    if (como == u"cut in a block"_s) b.truncate(blocos.at(2) + 30);
    else if (como == u"cut at a block's start"_s) b.truncate(blocos.at(3));
    else if (como == u"end missing"_s) b.truncate(blocos.last());
    else if (como == u"emptied"_s) b.clear();
    else if (como == u"holed"_s) b.replace(blocos.at(1) + 30, 16, QByteArray(16, '\0'));
    else if (como == u"hole over a block's head"_s) b.replace(blocos.at(2), 24, QByteArray(24, '\0'));
    else if (como == u"a block missing"_s) b.remove(blocos.at(1), blocos.at(2) - blocos.at(1));
    else if (como == u"a block twice"_s) b.insert(blocos.at(2), b.mid(blocos.at(1), blocos.at(2) - blocos.at(1)));
    else if (como == u"bytes after the end"_s) b.append("resto");
    regrava(f, b);
}

}  // namespace

class tst_host_row_copy : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;
    QTemporaryDir m_dir;

    // The message of a stop of the copy kept in pasta, with the rows stored.
    static QString inicioAviso(const QString& pasta) {
        return u"Não foi possível guardar as linhas lidas na pasta "_s + QDir::toNativeSeparators(pasta) + u": "_s;
    }

private slots:
    // One database for every case: each reads, and none stores a row (a copy that stops does so
    // before its first). A fresh copy per case cost most of the test's time and the server's locks.
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        if (!m_db.isPostgres()) QSKIP("SQLite keeps the rows aside in a table of the database");
        gSessao().gCodigoEmp = u"01"_s;
    }
    void init() {
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() {
        setHostSpoolTrial({});
        DialogService::install(nullptr);
    }

    // A copy damaged once written (a cut, a hole, a block missing or twice, its end missing or
    // followed by more) stops the read before its first row is handed, told once with the
    // folder; a whole one hands every row as the host gave it.
    void copyReadBackAsWritten_data() {
        QTest::addColumn<QString>("dano");
        QTest::newRow("whole") << QString();
        for (const char* d : {"cut in a block", "cut at a block's start", "end missing", "emptied", "holed",
                              "hole over a block's head", "a block missing", "a block twice", "bytes after the end"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void copyReadBackAsWritten() {
        QFETCH(QString, dano);
        HostSpoolTrial teste;
        teste.pasta = m_dir.path();
        teste.bloco = 100;
        if (!dano.isEmpty()) teste.dano = [dano](QFile& f, const QList<qint64>& blocos) { danifica(dano, f, blocos); };
        setHostSpoolTrial(teste);
        QList<QSqlRecord> entregues;
        bool parada = false;
        const int lidas = forEachHostRow(
            gBancoDados(), kHost, {kLinhas},
            [&](const QSqlRecord& r) {
                entregues << r;
                return true;
            },
            &parada);
        // A read that never reached the server says why.
        QVERIFY2(lidas == kLinhas, qPrintable(u"%1 rows read: "_s.arg(lidas) + m_dialogs->messages().join(u'|')));
        if (dano.isEmpty()) {
            QVERIFY(!parada);
            QVERIFY(m_dialogs->messages().isEmpty());
            QCOMPARE(entregues.size(), kLinhas);
            for (int i = 0; i < kLinhas; ++i) {
                const QSqlRecord& r = entregues.at(i);
                const int n = i + 1;
                QCOMPARE(r.value(u"n"_s).toInt(), n);
                QCOMPARE(r.value(u"texto"_s).toString(), u"linha %1 ação"_s.arg(n));
                QCOMPARE(r.isNull(u"valor"_s), n % 3 == 0);
                if (n % 3 != 0) QCOMPARE(r.value(u"valor"_s).toDouble(), n * 1.25);
                QCOMPARE(r.value(u"dia"_s).toDate(), QDate(2026, 11, 1).addDays(n));
            }
        } else {
            QVERIFY(parada);
            QCOMPARE(entregues.size(), 0);
            QCOMPARE(m_dialogs->messages().size(), 1);
            const QString aviso = m_dialogs->lastMessage();
            QVERIFY2(aviso.startsWith(inicioAviso(m_dir.path())), qPrintable(aviso));
            QVERIFY2(aviso.endsWith(u"Importação interrompida, 0 registro(s) gravado(s)."_s), qPrintable(aviso));
        }
        // No copy is left behind.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }

    // The rows kept aside as the server wrote them are handed as the driver's own read gives
    // them: each column's kind, null, digits, dates and blanks, for every kind of column.
    void valuesAsTheDriverGivesThem_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("um");
        QTest::addColumn<QString>("outro");
        QTest::newRow("integer") << u"INTEGER"_s << u"42"_s << u"-7"_s;
        QTest::newRow("smallint") << u"SMALLINT"_s << u"3"_s << u"-32768"_s;
        QTest::newRow("bigint") << u"BIGINT"_s << u"9000000000"_s << u"-9000000000"_s;
        QTest::newRow("numeric") << u"NUMERIC(15,2)"_s << u"1234.50"_s << u"-0.01"_s;
        QTest::newRow("numeric, many digits") << u"NUMERIC"_s << u"12345678901234567.891"_s << u"0.1000000000000000055511"_s;
        QTest::newRow("double") << u"DOUBLE PRECISION"_s << u"1.5e-7"_s << u"NaN"_s;
        QTest::newRow("real") << u"REAL"_s << u"2.25"_s << u"-Infinity"_s;
        QTest::newRow("date") << u"DATE"_s << u"2026-02-28"_s << u"0044-03-15 BC"_s;
        QTest::newRow("timestamp") << u"TIMESTAMP"_s << u"2026-11-03 10:11:12.345"_s << u"1999-12-31 23:59:59"_s;
        QTest::newRow("timestamp with zone") << u"TIMESTAMPTZ"_s << u"2026-11-03 10:11:12+03"_s << u"2000-01-01 00:00:00Z"_s;
        QTest::newRow("time") << u"TIME"_s << u"10:11:12"_s << u"23:59:59.5"_s;
        QTest::newRow("text, trailing blanks") << u"TEXT"_s << u"ação  "_s << u""_s;
        QTest::newRow("char") << u"CHAR(6)"_s << u"ab"_s << u"abcdef"_s;
        QTest::newRow("varchar") << u"VARCHAR(10)"_s << u"xy   "_s << u" "_s;
        QTest::newRow("boolean") << u"BOOLEAN"_s << u"true"_s << u"false"_s;
        QTest::newRow("bytes") << u"BYTEA"_s << u"\\x00ff41"_s << u""_s;
        QTest::newRow("long text") << u"TEXT"_s << QString(300, u'é') << QString(70000, u'x');
    }
    void valuesAsTheDriverGivesThem() {
        QFETCH(QString, tipo);
        QFETCH(QString, um);
        QFETCH(QString, outro);
        const QString sql = u"SELECT n, CAST(v AS %1) AS valor, n * 2 AS dobro FROM (VALUES (1, CAST(? AS TEXT)), "
                            "(2, CAST(? AS TEXT)), (3, NULL)) AS t(n, v) ORDER BY n"_s.arg(tipo);
        QList<QSqlRecord> doDriver;
        {
            QSqlQuery q = gBancoDados().select(sql, {um, outro});
            while (q.next()) doDriver << q.record();
        }
        QList<QSqlRecord> entregues;
        QCOMPARE(forEachHostRow(gBancoDados(), sql, {um, outro}, [&](const QSqlRecord& r) {
                     entregues << r;
                     return true;
                 }),
                 3);
        QCOMPARE(entregues.size(), doDriver.size());
        for (int i = 0; i < entregues.size(); ++i) {
            const QSqlRecord& r = entregues.at(i);
            const QSqlRecord& d = doDriver.at(i);
            QCOMPARE(r.count(), d.count());
            for (int c = 0; c < r.count(); ++c) {
                const QVariant a = r.value(c), b = d.value(c);
                const QString onde = u"row %1, %2"_s.arg(i + 1).arg(d.fieldName(c));
                QVERIFY2(r.fieldName(c) == d.fieldName(c), qPrintable(onde));
                QVERIFY2(r.field(c).metaType() == d.field(c).metaType(), qPrintable(onde));
                QVERIFY2(a.metaType() == b.metaType(), qPrintable(onde + u": "_s + QString::fromLatin1(a.typeName())));
                QVERIFY2(a.isNull() == b.isNull(), qPrintable(onde));
                const bool semNumero = b.typeId() == QMetaType::Double && qIsNaN(b.toDouble());
                QVERIFY2(semNumero ? qIsNaN(a.toDouble()) : a == b,
                         qPrintable(onde + u": "_s + a.toString() + u" / "_s + b.toString()));
            }
        }
    }

    // A TMPDIR naming no folder: the message names that folder, and no copy is made anywhere
    // else (the current folder, the root).
    void temporaryFolderMissing() {
        const QString faltando = m_dir.filePath(u"nao-existe"_s);
        const QByteArray antes = qgetenv("TMPDIR");
        const bool havia = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(faltando));
        const QStringList aqui = QDir::current().entryList(QDir::Files);
        int entregues = 0;
        bool parada = false;
        forEachHostRow(
            gBancoDados(), kHost, {kLinhas},
            [&](const QSqlRecord&) {
                ++entregues;
                return true;
            },
            &parada);
        if (havia) qputenv("TMPDIR", antes);
        else qunsetenv("TMPDIR");
        QVERIFY(parada);
        QCOMPARE(entregues, 0);
        QCOMPARE(m_dialogs->messages(),
                 QStringList{inicioAviso(faltando) + u"pasta não encontrada. Importação interrompida, 0 registro(s) gravado(s)."_s});
        QCOMPARE(QDir::current().entryList(QDir::Files), aqui);
        QVERIFY(!QFileInfo::exists(faltando));
    }

    // After a stop of the copy before its first row, each import window shows the stop's one
    // message: never also its box of nothing to import, nor a second pass's.
    void oneMessageAfterAStoppedCopy_data() {
        QTest::addColumn<QString>("janela");
        for (const char* j : {"frmMovQZESTEstIer", "frmMovQZFINTIer", "frmMovQZFISNFPiIerPC", "frmMovQZSOutAtvIer",
                              "frmMovQZSOutRetIer", "frmMovQZSOutDccIer"})
            QTest::newRow(j) << QString::fromLatin1(j);
    }
    void oneMessageAfterAStoppedCopy() {
        QFETCH(QString, janela);
        const QString faltando = m_dir.filePath(u"nao-existe"_s);
        HostSpoolTrial teste;
        teste.pasta = faltando;
        setHostSpoolTrial(teste);
        std::unique_ptr<QWidget> w;
        if (janela.startsWith(u"frmMovQZSOut"_s)) {
            // The SPED windows of a unit and a month.
            outras::JanelaImportacaoOperacoes* j = nullptr;
            if (janela == u"frmMovQZSOutAtvIer"_s) {
                auto* a = new frmMovQZSOutAtvIer;
                a->chkTipoNota0->setChecked(true);
                a->chkTipoNota1->setChecked(true);
                j = a;
            } else {
                if (janela == u"frmMovQZSOutRetIer"_s) {
                    auto* r = new frmMovQZSOutRetIer;
                    r->txtIndCondDecl->setCurrentIndex(0);
                    r->txtOrigem->setCurrentIndex(0);
                    j = r;
                } else {
                    // Revenues of an item, with no credit.
                    auto* d = new frmMovQZSOutDccIer;
                    d->optReceitas->setChecked(true);
                    d->txtIndOper->setCurrentIndex(1);
                    d->txtMercadoria->setText(u"PROD0001"_s);
                    d->txtPercBC->setText(u"100"_s);
                    d->txtSTribPIS->setText(u"01"_s);
                    d->txtPercPIS->setText(u"0"_s);
                    d->txtSTribCOFINS->setText(u"01"_s);
                    d->txtPercCOFINS->setText(u"0"_s);
                    j = d;
                }
                j->txtTipoEmpresaInicial->setText(u"C"_s);
                j->txtTipoEmpresaFinal->setText(u"T"_s);
                j->txtCodigoEmpresaInicial->setText(u"00000"_s);
                j->txtCodigoEmpresaFinal->setText(u"99999"_s);
            }
            w.reset(j);
            j->txtUnidade->setText(u"0001"_s);
            j->txtInicial->setTypedText(u"01112026"_s);
            j->txtFinal->setTypedText(u"30112026"_s);
            m_dialogs->clear();
            j->importa();
        } else {
            // The IN86 windows of a unit and a period: the period's Enter turns "&Importar" on.
            w.reset(janela == u"frmMovQZFISNFPiIerPC"_s ? novoFrmMovQZFISNFPiIerPC()
                    : janela == u"frmMovQZFINTIer"_s    ? static_cast<QWidget*>(new frmMovQZFINTIer(u"CR"_s))
                                                        : new frmMovQZESTEstIer);
            auto* j = qobject_cast<ImportWindow*>(w.get());
            QVERIFY(j);
            if (QLineEdit* unidade = j->findChild<QLineEdit*>(u"txtUnidade"_s)) unidade->setText(u"0001"_s);
            in86::setTypedDigits(j->campo(u"txtInicial"_s), u"01112026"_s);
            in86::setTypedDigits(j->campo(u"txtFinal"_s), u"30112026"_s);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(j->campo(u"txtFinal"_s), &enter);
            QVERIFY(j->botao(u"cmdIncluir"_s)->isEnabled());
            m_dialogs->clear();
            j->botao(u"cmdIncluir"_s)->click();
        }
        const QStringList avisos = m_dialogs->messages();
        QCOMPARE(avisos.size(), 1);
        QVERIFY2(avisos.first().startsWith(inicioAviso(faltando)), qPrintable(avisos.first()));
    }
};

VEXQZ_TEST_MAIN(tst_host_row_copy)

}  // namespace in_tst_host_row_copy
#include "tst_host_row_copy.moc"
