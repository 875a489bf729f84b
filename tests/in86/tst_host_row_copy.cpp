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
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        if (!m_db.isPostgres()) QSKIP("SQLite keeps the rows aside in a table of the database");
        gSessao().gCodigoEmp = u"01"_s;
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
        QCOMPARE(lidas, kLinhas);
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
