// The connection file: enciphered round trip, every way reading it can fail, and the key
// file's owner and modes.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Crypto.h"
#include "shell/ConnectionFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

namespace in_tst_connectionfile {
using namespace vexqz;

namespace {
// Fills only the dialect and the connect string; the other fields keep their defaults. That is
// enough for the tests that do not compare the decimal separator or the routines.
ConnectionSettings conexao(const QString& dialect, const QString& connect) {
    ConnectionSettings s;
    s.dialect = dialect;
    s.connectString = connect;
    return s;
}
}  // namespace

// Tests writing, reading and refusing connection files together with the key file they depend on.
// Unless VEXQZ_KEYFILE names another place, the key is vexqz.key in the connection file's own
// folder, and the first write creates it. Tests that share m_dir therefore share one key as well.
// Tests that replace, remove or change the mode of a key use a QTemporaryDir of their own, so they
// cannot spoil the files of the others.
class TstConnectionFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test runs this before each test function and each data row. A variable inherited from the
    // caller's environment, or left behind when keyFileFromEnvironment() fails halfway, would send
    // the other tests to a different key.
    void init() { qunsetenv("VEXQZ_KEYFILE"); }

    void roundTrip() {
        const QString con = path(QStringLiteral("rt.con"));
        // The connect string holds "=", ";" and an accented letter, so it shows that a value
        // survives the file's own key=value lines and its UTF-8 text unchanged.
        ConnectionSettings s{QStringLiteral("POSTGRESQL"),
                             QStringLiteral("SERVER=10.0.0.5;PORT=5432;DATABASE=vexqz;UID=qz;PWD=sénha;x=1"),
                             QStringLiteral("."), QStringLiteral("ROTINA")};
        QString erro;
        QVERIFY2(ConnectionFile::write(con, s, &erro), qPrintable(erro));
        // The key file was created beside it, readable by its owner only.
        const QString key = path(QStringLiteral("vexqz.key"));
        QVERIFY(QFile::exists(key));
        // The mask keeps just the two read bits of group and others, and both must be off.
        // keyFileCreatedPrivate() checks the whole mode.
        QCOMPARE(QFile::permissions(key) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        QFile f(con);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The labels left of "=" stay readable; the values alone are enciphered.
        QVERIFY(text.contains(QStringLiteral("String de Conexão=")));
        QVERIFY(text.contains(QStringLiteral("Rotinas Específicas=")));
        QVERIFY(!text.contains(QStringLiteral("PWD")));  // enciphered, never in clear

        const auto back = ConnectionFile::read(con, &erro);
        QVERIFY2(back, qPrintable(erro));
        QCOMPARE(back->dialect, s.dialect);
        QCOMPARE(back->connectString, s.connectString);
        QCOMPARE(back->decimalSeparator, s.decimalSeparator);
        QCOMPARE(back->rotinasEspecificas, s.rotinasEspecificas);
    }

    void keyFileFromEnvironment() {
        const QString key = path(QStringLiteral("outra/chave.key"));
        // Creating a file does not create its folder, so the folder for the key has to be there
        // before the write.
        QDir().mkpath(path(QStringLiteral("outra")));
        qputenv("VEXQZ_KEYFILE", key.toLocal8Bit());
        const QString con = path(QStringLiteral("env.con"));
        QVERIFY(ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=x.db"))));
        QVERIFY(QFile::exists(key));
        // Succeeds only if reading follows the variable too, since the key was put in
        // outra/chave.key.
        QVERIFY(ConnectionFile::read(con));
        qunsetenv("VEXQZ_KEYFILE");
        // After roundTrip(), m_dir holds a vexqz.key, but not the one that enciphered env.con. If
        // this test runs alone there is no such key at all. The read must fail in both cases.
        QVERIFY(!ConnectionFile::read(con));  // no vexqz.key beside it... or a different one
    }

    void wrongKeyRefused() {
        QTemporaryDir dir;
        const QString con = dir.filePath(QStringLiteral("a.con"));
        QVERIFY(ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=x.db"))));
        const QString keyPath = dir.filePath(QStringLiteral("vexqz.key"));
        QString erro;
        // Replacing the key would make every connection file enciphered with it unreadable, so the
        // call must fail and say that the file already exists.
        QVERIFY(!Crypto::writeNewKeyFile(keyPath, &erro));  // an existing key is never replaced
        QVERIFY2(erro.contains(QStringLiteral("já existe")), qPrintable(erro));
        QVERIFY(QFile::remove(keyPath));
        QVERIFY(Crypto::writeNewKeyFile(keyPath));  // replaced by hand
        // The new key file is present and valid, but a.con was enciphered with the old one. The
        // failure must be reported as a value that cannot be deciphered, not as a missing key.
        QVERIFY(!ConnectionFile::read(con, &erro));
        QVERIFY2(erro.contains(QStringLiteral("decifrado")), qPrintable(erro));
    }

    // Created owner-only whatever the umask, so it is never readable by others at any moment.
    void keyFileCreatedPrivate() {
        QTemporaryDir dir;
        // With a umask of 0 the system removes no permission bits, so an owner-only mode can come
        // only from the mode the code itself asks for. The umask belongs to the whole process, so
        // it is put back before QVERIFY, which leaves the function on failure.
        const mode_t antes = ::umask(0);
        const bool ok = Crypto::writeNewKeyFile(dir.filePath(QStringLiteral("k.key")));
        ::umask(antes);
        QVERIFY(ok);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(QStringLiteral("k.key"))).constData(), &st), 0);
        // The mask drops the file type bits that st_mode also carries, leaving the nine permission
        // bits.
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // A key is accepted when group and others have no permission bits and the file belongs to the
    // user running the test. For example, 0640 & 077 is 040 and is refused, while 0400 & 077 is 0
    // and is accepted, as reading needs no write permission for the owner.
    void keyFileModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0600") << 0600 << false << true;
        QTest::newRow("0400") << 0400 << false << true;
        QTest::newRow("0640 group reads") << 0640 << false << false;
        QTest::newRow("0604 others read") << 0604 << false << false;
        QTest::newRow("0620 group writes") << 0620 << false << false;
        QTest::newRow("0644") << 0644 << false << false;
        QTest::newRow("0600 of another user") << 0600 << true << false;
    }
    void keyFileModes() {
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString con = dir.filePath(QStringLiteral("m.con"));
        QVERIFY(ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=x.db"))));
        const QByteArray key = QFile::encodeName(dir.filePath(QStringLiteral("vexqz.key")));
        // The mode is changed after the write, so the key and the connection file match and only
        // the mode or the owner can cause a refusal.
        QCOMPARE(::chmod(key.constData(), mode_t(mode)), 0);
        if (otherOwner) {
            // Skips this row only; the rows that depend on the mode still run without root.
            if (::geteuid() != 0) QSKIP("giving a file to another user needs root");
            // The test runs as user 0 here, so any other id makes the file foreign. Root can
            // normally open it all the same, so the refusal has to come from a check of the owner
            // and not from a failed open.
            QCOMPARE(::chown(key.constData(), 65534, 65534), 0);
        }
        QString erro;
        QCOMPARE(bool(ConnectionFile::read(con, &erro)), accepted);
        if (!accepted) {
            // Each cause has its own message: a foreign owner is named as such, while a mode that
            // is too open is answered with the command that corrects it.
            QVERIFY2(erro.contains(otherOwner ? QStringLiteral("pertence a outro usuário") : QStringLiteral("chmod 600")),
                     qPrintable(erro));
            // Refused for writing as well: the key would be used to encipher.
            QVERIFY(!ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=y.db"))));
        }
    }

    // A disk that cannot take the key file, or takes the key but not the connection file (here
    // the size limit cuts them, as a full disk does): refused in words naming the file and why,
    // and the folder left as it was, a new key removed, an earlier pair kept.
    void writeCutShort_data() {
        // The limits lie on either side of the key file's size: at 30 the key does not fit, at 100
        // it fits but the connection file does not. With an earlier pair the key is already there,
        // so only the connection file can be refused.
        QTest::addColumn<bool>("earlier");  // a connection file and its key were there before
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("refused");  // the file named in the refusal
        QTest::newRow("no room for the new key") << false << 30 << "vexqz.key";
        QTest::newRow("room for the new key, not the connection file") << false << 100 << "c.con";
        QTest::newRow("an earlier pair, no room for the connection file") << true << 100 << "c.con";
    }
    void writeCutShort() {
        QFETCH(bool, earlier);
        QFETCH(int, limit);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        const QString con = dir.filePath(QStringLiteral("c.con"));
        const QString keyPath = dir.filePath(QStringLiteral("vexqz.key"));
        if (earlier) QVERIFY(ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=a.db"))));
        // Maps each file name in the folder to its bytes. Hidden and system entries are listed
        // too, so a temporary file left behind by a failed write would show up as a difference.
        const auto conteudo = [&] {
            QMap<QString, QByteArray> out;
            for (const QString& nome : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                QFile f(dir.filePath(nome));
                if (f.open(QIODevice::ReadOnly)) out.insert(nome, f.readAll());
            }
            return out;
        };
        // Taken after the earlier pair is written and before the limit applies: empty in the first
        // two rows, c.con and vexqz.key in the third.
        const auto antes = conteudo();
        QString erro;
        bool ok = true;
        {
            // The limit object lives only within these braces, so it is gone before the checks
            // below read files and print messages.
            const test::FileSizeLimit limite(limit);
            QVERIFY(limite.ok());
            // Writes b.db where the earlier file has a.db, so an overwritten connection file could
            // not pass for the old one.
            ok = ConnectionFile::write(con, conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=b.db")), &erro);
        }
        QVERIFY(!ok);
        // The full path is expected, so the message tells which of the two files could not be
        // written.
        QVERIFY2(erro.contains(dir.filePath(refused)), qPrintable(erro));
        QVERIFY2(erro.contains(test::causaLimite()), qPrintable(erro));
        QCOMPARE(conteudo(), antes);
        // Besides having the same bytes, the earlier pair must still work together: c.con is
        // deciphered with its kept key. The result is used without a test for success, relying on
        // the comparison above, which would already have left the function if a file had changed.
        if (earlier) QCOMPARE(ConnectionFile::read(con)->connectString, QStringLiteral("DATABASE=a.db"));
        else QVERIFY(!QFile::exists(keyPath));
    }

    // Contents in angle brackets stand for files that readFailures() has to build, because
    // enciphered values need a key that exists only at run time. Other contents are written as
    // they are.
    void readFailures_data() {
        QTest::addColumn<QString>("content");  // "<missing>" = no file at all
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << "<missing>" << true << "não encontrado";
        QTest::newRow("missing key file") << "<valid>" << false << "chave não encontrado";
        QTest::newRow("not key=value") << "Servidor de Dados SQL SQLITE\n" << true << "inválida";
        // Has the key=value form that the row above lacks, so reading gets past the syntax and
        // fails at deciphering the plain value.
        QTest::newRow("value in clear") << "Servidor de Dados SQL=SQLITE\n" << true << "decifrado";
        QTest::newRow("unknown dialect") << "<dialect:MYSQL>" << true << "desconhecido";
        QTest::newRow("no connect string") << "<only-dialect>" << true << "String de Conexão";
    }
    void readFailures() {
        QFETCH(QString, content);
        QFETCH(bool, withKey);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString con = dir.filePath(QStringLiteral("f.con"));
        const QString keyPath = dir.filePath(QStringLiteral("vexqz.key"));
        // The key is made for all rows, even those that end up without one, because the contents
        // must first be enciphered with it.
        QVERIFY(Crypto::writeNewKeyFile(keyPath));
        // Dereferenced without a check: the key was written successfully just above.
        const QByteArray key = *Crypto::readKeyFile(keyPath);
        auto enc = [&](const QString& v) { return Crypto::encipher(v, key); };
        QString text;
        // Builds the text with the real labels and the key above. For "<dialect:MYSQL>", mid(9)
        // skips the 9 characters of "<dialect:" and leaves "MYSQL>", and chopped(1) removes the
        // bracket. The dialect is thus enciphered correctly, and only its name can be refused.
        if (content == QLatin1String("<valid>"))
            text = ConnectionFile::kChaveServidor + "=" + enc("SQLITE") + "\n" + ConnectionFile::kChaveConexao + "=" +
                   enc("DATABASE=x.db") + "\n";
        else if (content.startsWith(QLatin1String("<dialect:")))
            text = ConnectionFile::kChaveServidor + "=" + enc(content.mid(9).chopped(1)) + "\n" +
                   ConnectionFile::kChaveConexao + "=" + enc("DATABASE=x.db") + "\n";
        else if (content == QLatin1String("<only-dialect>"))
            text = ConnectionFile::kChaveServidor + "=" + enc("SQLITE") + "\n";
        else
            text = content;
        if (content != QLatin1String("<missing>")) {
            // f is closed, and so flushed, at the end of this block, before read() opens the same
            // file.
            QFile f(con);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
        }
        // Removed only now, so that "<valid>" is a correct file lacking nothing but its key.
        if (!withKey) QFile::remove(keyPath);
        QString erro;
        QVERIFY(!ConnectionFile::read(con, &erro));
        // Case is ignored, so an expected word may also stand at the start of a sentence in the
        // message.
        QVERIFY2(erro.contains(expected, Qt::CaseInsensitive), qPrintable(erro));
    }

    // A dialect can be known to the file format and still not be one that opens.
    // verificaDialetoAbre() returns an empty text when the dialect opens and a reason otherwise.
    // ORACLE is written and read but gives a reason; MYSQL is already refused on writing.
    void sixDialectsReadButDoNotOpen() {
        const QString con = path(QStringLiteral("oracle.con"));
        QVERIFY(ConnectionFile::write(con, conexao(QStringLiteral("ORACLE"), QStringLiteral("DSN=x"))));
        const auto s = ConnectionFile::read(con);
        QVERIFY(s);
        QVERIFY(!ConnectionFile::verificaDialetoAbre(s->dialect).isEmpty());
        QVERIFY(ConnectionFile::verificaDialetoAbre(QStringLiteral("SQLITE")).isEmpty());
        QVERIFY(ConnectionFile::verificaDialetoAbre(QStringLiteral("POSTGRESQL")).isEmpty());
        QVERIFY(!ConnectionFile::write(con, conexao(QStringLiteral("MYSQL"), QStringLiteral("DSN=x"))));
    }

    void relativeSqliteBesideConnectionFile() {
        const ConnectionSettings s = conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=vexqz.db"));
        // A relative database name is resolved against the folder of the connection file, not the
        // current folder: vexqz.db beside /opt/demo/vexqz.con becomes /opt/demo/vexqz.db. The test
        // creates none of these files.
        QCOMPARE(ConnectionFile::resolveConnectString(s, QStringLiteral("/opt/demo/vexqz.con")),
                 QStringLiteral("DATABASE=/opt/demo/vexqz.db"));
        // An absolute path must come back unchanged, whatever folder the connection file is in.
        const ConnectionSettings abs = conexao(QStringLiteral("SQLITE"), QStringLiteral("DATABASE=/x/y.db"));
        QCOMPARE(ConnectionFile::resolveConnectString(abs, QStringLiteral("/opt/demo/vexqz.con")), abs.connectString);
    }
};

VEXQZ_TEST_GUILESS_MAIN(TstConnectionFile)

}  // namespace in_tst_connectionfile
#include "tst_connectionfile.moc"
