// The postal-code window: the CEP.TXT import (one transaction: a bad line keeps the old table;
// the desk repainting meanwhile)
// and the hand-back of the code to the participant register that opened it.
// VEXQZ_BOTH_BACKENDS
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "codes/frmTabQZCep.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_cepimport {
using namespace vexqz;

namespace {
// The final true also cuts a longer text, so the result is exactly n characters: pad("ABCDE", 3)
// gives "ABC". A field that ran over would shift the ones after it.
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

// One CEP.TXT line: code, district (20), street (30), municipality (30), state.
QString linha(const QString& cep, const QString& bairro, const QString& rua, const QString& cidade, const QString& uf) {
    // The fields take positions 1-8, 9-28, 29-58, 59-88 and 89-90. Code and state are not padded,
    // so callers must pass 8 and 2 characters or the later positions move.
    return cep + pad(bairro, 20) + pad(rua, 30) + pad(cidade, 30) + uf;
}

// The participant register's side of the hand-back: a register with a masked postal-code box.
class Cadastro : public QWidget {
public:
    // This register implements no interface, so the box is reached through its object name;
    // renaming it would break the hand-back test and the lookups here.
    Cadastro() {
        auto* cep = new MaskedEdit(QStringLiteral("#####_###"), this);
        cep->setObjectName(QStringLiteral("txtCEP"));
    }
    // Gives the digits without the mask's separator, which is why the tests compare with plain
    // 8-digit codes.
    QString cep() const { return findChild<MaskedEdit*>(QStringLiteral("txtCEP"))->typedText(); }
};

// The other way to receive the code: a call instead of a named box. Keeping a list makes a second,
// unwanted call visible.
class CadastroComRetorno : public QWidget, public RetornoCEP {
public:
    QStringList recebidos;
    void recebeCEP(const QString& cep) override { recebidos << cep; }
};
}  // namespace

class tst_cepimport : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    ScriptedDialogService* m_dlg = nullptr;
    // One folder serves the whole class, so what a test leaves in it would be seen by the next
    // one; init() removes the import file for that reason.
    QTemporaryDir m_dir;

    // The whole table as sorted codes, so a comparison catches missing rows as well as extra ones.
    QStringList ceps() {
        QStringList out;
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT CEP FROM CEP ORDER BY CEP"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    // Writes the lines in Latin-1, where an accented letter is one byte, so the fixed positions
    // hold for names such as SÃO PAULO. The file is flushed and closed when f goes out of scope,
    // before the import opens it. The return type is void because QVERIFY leaves with a plain
    // return.
    void grava(const QString& nome, const QStringList& linhas, const QByteArray& fim = "\r\n") {
        QFile f(QDir(m_dir.path()).filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QString& l : linhas) f.write(CodificaLatin1(l) + fim);
    }

private slots:
    void initTestCase() { VEXQZ_OPEN_TEST_DB(m_db, false); }
    void init() {
        // init() runs before each data row, not just before each test function, so the list of
        // messages starts empty for every row.
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
        gSessao().gMatricula = QStringLiteral("DEMO           ");
        // The two codes inserted below are the old table that a failed import must keep. The
        // hand-back tests look them up too.
        gBancoDados().execute(QStringLiteral("DELETE FROM CEP"));
        gBancoDados().execute(QStringLiteral("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('01310100', 'SAO PAULO', 'SP')"));
        gBancoDados().execute(QStringLiteral("INSERT INTO CEP (CEP, CIDADE, UF) VALUES ('13025000', 'CAMPINAS', 'SP')"));
        // Without this the "no file" row could find the file of an earlier test.
        QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("CEP.TXT")));
    }
    void cleanup() { DialogService::install(nullptr); }

    // line ends | text after the 90th position
    void replacesTheTable_data() {
        QTest::addColumn<QByteArray>("fim");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        // A lone CR must end a line too; otherwise both records would be read as one long line and
        // the second code would be lost.
        QTest::newRow("CR") << QByteArray("\r");
    }
    void replacesTheTable() {
        QFETCH(QByteArray, fim);
        // The first line carries apostrophes and text beyond position 90, the second accents. The
        // codes are in descending order, so the file need not be sorted.
        grava(QStringLiteral("CEP.TXT"),
              {linha(QStringLiteral("15650000"), QStringLiteral("CENTRO"), QStringLiteral("RUA D'AJUDA"),
                     QStringLiteral("ESTRELA D'OESTE"), QStringLiteral("SP")) + QStringLiteral("IGNORADO"),
               linha(QStringLiteral("01001000"), QStringLiteral("SÉ"), QStringLiteral("PRAÇA DA SÉ"),
                     QStringLiteral("SÃO PAULO"), QStringLiteral("SP"))},
              fim);
        // The folder as a Windows-style path stored in the database.
        gSessao().gLocalAnexo = QString(m_dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
        frmTabQZCep w;
        // The desk goes on while the file is read (a timer is served), and the window cannot
        // close meanwhile.
        int servido = 0;
        // Starts as true so that the later check passes only if the timer really tried to close
        // the window and close() answered false.
        bool fechou = true;
        QTimer relogio;
        // Only the first tick tries to close; the later ones just count.
        QObject::connect(&relogio, &QTimer::timeout, &w, [&] {
            if (servido++ == 0) fechou = w.close();
        });
        // A timer of 0 fires whenever events are processed. importar() is a direct call, so it can
        // only be served if the import itself lets events run.
        relogio.start(0);
        QVERIFY(w.importar());
        relogio.stop();
        QVERIFY(servido > 0);
        QVERIFY(!fechou);
        // Neither the refused close nor the finished import shows a message.
        QCOMPARE(m_dlg->messages(), QStringList());
        // The two codes from init() are gone: the import replaces the table and does not merge
        // into it.
        QCOMPARE(ceps(), (QStringList{"01001000", "15650000"}));
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT ENDERECO, BAIRRO, CIDADE, UF, TIPOLOGR FROM CEP WHERE CEP = '15650000'"));
        QVERIFY(r);
        // The apostrophe is stored as a blank, so the text keeps its length and its padding to 30.
        QCOMPARE(r->value(0).toString(), pad(QStringLiteral("RUA D AJUDA"), 30));
        QCOMPARE(r->value(1).toString(), pad(QStringLiteral("CENTRO"), 20));
        QCOMPARE(r->value(2).toString(), pad(QStringLiteral("ESTRELA D OESTE"), 30));
        QCOMPARE(r->value(3).toString(), QStringLiteral("SP"));
        // The file has no field for this column, so it stays null.
        QVERIFY(r->value(4).isNull());
        // The accent survives the way from the Latin-1 file to the database.
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT CIDADE FROM CEP WHERE CEP = '01001000'")).toString(),
                 pad(QStringLiteral("SÃO PAULO"), 30));
    }

    // bad line | good lines and blank lines before it (after two good ones) | reason in the message
    void badLineKeepsTheOldTable_data() {
        QTest::addColumn<QString>("ruim");
        QTest::addColumn<int>("boas");
        QTest::addColumn<int>("brancas");
        QTest::addColumn<QString>("mensagem");
        const QString repetida = linha(QStringLiteral("15650000"), QStringLiteral("B"), QStringLiteral("R"),
                                       QStringLiteral("C"), QStringLiteral("SP"));
        QTest::newRow("code repeated") << repetida << 0 << 0
                                       << "Importação de CEP cancelada na linha 3: CEP 15650000 repetido no arquivo. "
                                          "O cadastro de CEP não foi alterado.";
        // The letter replaces a digit, so the code is still 8 long and the other fields stay in
        // position.
        QTest::newRow("code not numeric") << linha(QStringLiteral("1565A000"), QStringLiteral("B"), QStringLiteral("R"),
                                                   QStringLiteral("C"), QStringLiteral("SP"))
                                          << 0 << 0
                                          << "Importação de CEP cancelada na linha 3: o CEP (posições 1 a 8) deve ter 8 "
                                             "dígitos. O cadastro de CEP não foi alterado.";
        // The file is read in blocks: the line is still counted from the file's start.
        QTest::newRow("code repeated many blocks on") << repetida << 3000 << 0
                                                      << "Importação de CEP cancelada na linha 3003: CEP 15650000 "
                                                         "repetido no arquivo. O cadastro de CEP não foi alterado.";
        // Blank lines are passed over without an error, yet they count: two good, two blank, and
        // the bad line is the fifth.
        QTest::newRow("blank lines are counted") << repetida << 0 << 2
                                                 << "Importação de CEP cancelada na linha 5: CEP 15650000 repetido no "
                                                    "arquivo. O cadastro de CEP não foi alterado.";
        // Only the start of a long line is kept: what lies beyond still makes it a line to read.
        QTest::newRow("blank start, text far on") << QString(5000, QLatin1Char(' ')) + QLatin1Char('X') << 0 << 0
                                                  << "Importação de CEP cancelada na linha 3: o CEP (posições 1 a 8) "
                                                     "deve ter 8 dígitos. O cadastro de CEP não foi alterado.";
    }
    void badLineKeepsTheOldTable() {
        QFETCH(QString, ruim);
        QFETCH(int, boas);
        QFETCH(int, brancas);
        QFETCH(QString, mensagem);
        QStringList linhas{linha(QStringLiteral("15650000"), QStringLiteral("CENTRO"), QStringLiteral("RUA A"),
                                 QStringLiteral("X"), QStringLiteral("SP")),
                           linha(QStringLiteral("01001000"), QStringLiteral("SE"), QStringLiteral("PRACA"),
                                 QStringLiteral("Y"), QStringLiteral("SP"))};
        // With 3000 lines the codes run from 20000000 to 20002999 and meet none of the fixed
        // codes, so the only repetition is the intended one.
        for (int n = 0; n < boas; ++n)
            linhas << linha(QStringLiteral("%1").arg(20000000 + n, 8, 10, QLatin1Char('0')), QStringLiteral("B"),
                            QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("SP"));
        // Alternates an empty line with one of four blanks, so two blank lines cover both forms.
        for (int n = 0; n < brancas; ++n) linhas << QString(n % 2 ? 4 : 0, QLatin1Char(' '));
        // A good line follows the bad one; its code must not reach the table either.
        linhas << ruim
               << linha(QStringLiteral("02002000"), QStringLiteral("SE"), QStringLiteral("PRACA"), QStringLiteral("Y"),
                        QStringLiteral("SP"));
        grava(QStringLiteral("CEP.TXT"), linhas);
        gSessao().gLocalAnexo = m_dir.path();
        frmTabQZCep w;
        QVERIFY(!w.importar());
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        // The good lines before the bad one left no trace, and the old codes are back or were
        // never lost.
        QCOMPARE(ceps(), (QStringList{"01310100", "13025000"}));
    }

    // folder | message; the table is untouched
    void folderAndFile_data() {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no folder") << "/nao/existe/pasta" << "Diretório de impressão inválido. Verifique e corrija";
        // An empty setting is refused like a missing folder, and the import does not fall back to
        // some current folder.
        QTest::newRow("no folder set") << "" << "Diretório de impressão inválido. Verifique e corrija";
        // "@" stands for the temporary folder, whose path is not known when the rows are built;
        // "%f" in a message likewise stands for the file's full path.
        QTest::newRow("no file") << "@" << "Arquivo para importação de CEP não existe, verifique";
        QTest::newRow("a folder of the file's name") << "@folder" << "Não foi possível abrir o arquivo %f: é uma pasta";
    }
    void folderAndFile() {
        QFETCH(QString, pasta);
        QFETCH(QString, mensagem);
        gSessao().gLocalAnexo = pasta.startsWith(QLatin1Char('@')) ? m_dir.path() : pasta;
        const QString arquivo = QDir(m_dir.path()).filePath(QStringLiteral("CEP.TXT"));
        // A folder with the import file's name exists but cannot be read as a file, which gives a
        // message of its own.
        if (pasta == QLatin1String("@folder")) QVERIFY(QDir().mkdir(arquivo));
        // QVERIFY and QCOMPARE return early when they fail, so the guard removes the folder on
        // each way out. init() would not do it: QFile::remove does not delete folders.
        const auto remove = qScopeGuard([&] { QDir().rmdir(arquivo); });
        mensagem.replace(QStringLiteral("%f"), arquivo);
        frmTabQZCep w;
        QVERIFY(!w.importar());
        QCOMPARE(m_dlg->messages(), QStringList{mensagem});
        QCOMPARE(ceps(), (QStringList{"01310100", "13025000"}));
        // An import that stops early must not leave the window locked.
        QVERIFY(w.botao(QStringLiteral("cmdFim"))->isEnabled());
    }

    // xChamada | code handed back (the caller's field after the window closes)
    void handBack_data() {
        QTest::addColumn<QString>("chamada");
        QTest::addColumn<bool>("limpa");
        QTest::addColumn<QString>("recebe");
        QTest::newRow("SPED register") << frmTabQZCep::kCadastroClienteS << false << "13025000";
        QTest::newRow("IN86 register") << frmTabQZCep::kCadastroCliente << false << "13025000";
        // An emptied window hands back an empty code, which replaces what the caller had.
        QTest::newRow("cleared before closing") << frmTabQZCep::kCadastroClienteS << true << "";
        // With an unknown name nothing is handed back, and the caller keeps the 99999999 set
        // before the window opened.
        QTest::newRow("caller without a known name") << QString() << false << "99999999";
    }
    void handBack() {
        QFETCH(QString, chamada);
        QFETCH(bool, limpa);
        QFETCH(QString, recebe);
        Cadastro cadastro;
        // This starting value tells a box that was left alone from one that was emptied.
        findChildMasked(cadastro)->setTypedText(QStringLiteral("99999999"));
        // The window deletes itself after closing. QPointer then turns null, where a plain pointer
        // would dangle.
        QPointer<frmTabQZCep> w = frmTabQZCep::abreParaCadastro(&cadastro, chamada);
        // The caller is locked while the window is open and must be enabled again once it is gone.
        QVERIFY(!cadastro.isEnabled());
        QCOMPARE(w->xChamada(), chamada);
        // The code already in the caller's box is not carried into the window.
        QCOMPARE(w->chave(), QString());
        w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("13025000"));
        QVERIFY(w->validaChave());
        if (limpa) w->limpar();
        w->close();
        // The deletion happens later, in the event loop, so the test waits for it instead of
        // checking once.
        QTRY_VERIFY(!w);
        QVERIFY(cadastro.isEnabled());
        QCOMPARE(cadastro.cep(), recebe);
    }

    void handBackToAnInterface() {
        CadastroComRetorno cadastro;
        QPointer<frmTabQZCep> w = frmTabQZCep::abreParaCadastro(&cadastro, frmTabQZCep::kCadastroClienteS);
        w->setValor(QStringLiteral("txtCódigo"), QStringLiteral("1310100"));
        QVERIFY(w->validaChave());
        // Seven digits were typed; validaChave() fills the code with a zero on the left, and the
        // filled code is the one handed back.
        QCOMPARE(w->chave(), QStringLiteral("01310100"));
        w->close();
        QTRY_VERIFY(!w);
        QVERIFY(cadastro.isEnabled());
        // Exactly one call, with the completed code.
        QCOMPARE(cadastro.recebidos, QStringList{"01310100"});
    }

private:
    static MaskedEdit* findChildMasked(QWidget& w) { return w.findChild<MaskedEdit*>(QStringLiteral("txtCEP")); }
};

VEXQZ_TEST_MAIN(tst_cepimport)

}  // namespace in_tst_cepimport
#include "tst_cepimport.moc"
