/*
 * Carries out each command-line tool as one run that ends in an exit status: 0 on success, 1 when
 * its main work failed, while sample files that cannot be written only print a message. Tools
 * given a connection file go through abre, which reads it, resolves the connect string, creates a
 * missing SQLite file where allowed and opens the database. The Banco it returns records whether
 * this run created the file, so that a failing tool deletes its own file and leaves an existing
 * one alone. Errors, whether returned as text or thrown as DatabaseError, end up in one string
 * that decides between cleanup and success.
 */
#include "app/Ferramentas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <termios.h>
#include <unistd.h>

#include "platform/Database.h"
#include "shell/CommandLine.h"
#include "shell/ConnectionFile.h"
#include "shell/CopiaBanco.h"
#include "shell/Instalacao.h"
#include "shell/Schema.h"
#include "shell/SignIn.h"

namespace vexqz {

namespace {

const QString kArquivoPadrao = QStringLiteral("vexqz.con");

// Adds a line end only when the text lacks one, and flushes at once so that messages on standard
// output and standard error keep their order even when output is redirected.
void escreve(FILE* out, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), out);
    if (!text.endsWith(QLatin1Char('\n'))) std::fputs("\n", out);
    std::fflush(out);
}

// One line of standard input without its line end; with a terminal, the prompt goes to
// standard error and what is typed is not echoed when `oculto`.
std::optional<QString> leLinha(const QString& prompt, bool oculto) {
    // With piped input there is no prompt and no echo to switch off, so the same function serves
    // scripts and people.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios antes{};
    bool semEco = false;
    if (terminal) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        if (oculto && ::tcgetattr(STDIN_FILENO, &antes) == 0) {
            termios t = antes;
            t.c_lflag &= ~tcflag_t(ECHO);
            // semEco becomes true only if echo was really turned off, so the restore below always
            // has valid saved settings. TCSAFLUSH also drops anything typed before the switch.
            semEco = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &t) == 0;
        }
    }
    QByteArray linha;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n') linha.append(char(c));
    // Tells the end of input from an empty line: nothing at all gives nullopt, a lone line end
    // gives an empty string, and "abc" without a line end still gives "abc".
    const bool fim = c == EOF && linha.isEmpty();
    if (semEco) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &antes);
        // The user's Enter was not echoed, so the cursor is moved to a new line here.
        std::fputs("\n", stderr);
    }
    // Input with CR LF line ends would otherwise leave a carriage return at the end of the
    // password or connect string.
    if (linha.endsWith('\r')) linha.chop(1);
    const QString texto = QString::fromLocal8Bit(linha);
    linha.fill('\0');
    if (fim) return std::nullopt;
    return texto;
}

// Creates an empty database file readable by its owner only, so the database (password
// hashes included) is never open to other users, not even for a moment.
bool criaArquivoPrivado(const QString& path, QString* erro) {
    // O_EXCL makes the call fail if the path already exists, so an existing database is never
    // taken over. The mode is given at creation, which leaves no interval with wider permissions.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *erro = QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::close(fd);
    // The file is left with zero bytes, which SQLite opens as a new, empty database.
    return true;
}

void removeSqlite(const QString& path) {
    // The empty suffix is the database itself; the others are SQLite's side files, which must not
    // stay behind to be matched with a later database of the same name. Missing files are simply
    // passed over.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

// The database a connection file names. A SQLite file that does not exist is created
// (mode 0600) when `criaSqlite`, and *criado then names it, so a failed tool can remove it.
struct Banco {
    QString arquivo;
    ConnectionSettings conexao;
    // Empty when the file already existed or the database is not SQLite; callers must then delete
    // nothing.
    QString criado;
};

// Returns nullopt with the reason in *erro, which must not be null. On success db is open and the
// caller closes it.
std::optional<Banco> abre(Database& db, const QString& arquivo, const QString& nomeConexao, bool criaSqlite,
                          QString* erro) {
    Banco b;
    // Made absolute so that paths worked out from it, such as the sample folders, do not depend on
    // the form in which it was given.
    b.arquivo = QFileInfo(arquivo).absoluteFilePath();
    const auto cs = ConnectionFile::read(b.arquivo, erro);
    if (!cs) return std::nullopt;
    *erro = ConnectionFile::verificaDialetoAbre(cs->dialect);
    if (!erro->isEmpty()) return std::nullopt;
    b.conexao = *cs;
    b.conexao.connectString = ConnectionFile::resolveConnectString(*cs, b.arquivo);
    if (cs->dialect == QLatin1String("SQLITE")) {
        const QString path = Database::parseConnectString(b.conexao.connectString).value(QStringLiteral("DATABASE"));
        // An empty path skips these checks and is left for db.open to deal with.
        if (!path.isEmpty() && !QFileInfo::exists(path)) {
            // The source of a copy is opened this way: a mistyped path must be reported, not
            // turned into an empty database.
            if (!criaSqlite) {
                *erro = QStringLiteral("Banco de dados não encontrado: %1").arg(path);
                return std::nullopt;
            }
            if (!QFileInfo(path).absoluteDir().exists()) {
                *erro = QStringLiteral("Pasta do banco de dados não encontrada: %1").arg(QFileInfo(path).absolutePath());
                return std::nullopt;
            }
            if (!criaArquivoPrivado(path, erro)) return std::nullopt;
            // Set only after the creation succeeded, so cleanup can never reach a file this run
            // did not make.
            b.criado = path;
        }
    }
    try {
        db.open({b.conexao.dialect, b.conexao.connectString}, nomeConexao);
    } catch (const DatabaseError& e) {
        if (!b.criado.isEmpty()) removeSqlite(b.criado);
        *erro = e.userMessage();
        return std::nullopt;
    }
    return b;
}

QString descreve(const Banco& b) {
    if (b.conexao.dialect == QLatin1String("SQLITE"))
        return QStringLiteral("SQLITE %1")
            .arg(Database::parseConnectString(b.conexao.connectString).value(QStringLiteral("DATABASE")));
    // The defaults fill in the message only when the connect string leaves out the server or port;
    // the connection itself does not use them.
    const auto chaves = Database::parseConnectString(b.conexao.connectString);
    // Never the password: server, port and database only.
    return QStringLiteral("POSTGRESQL %1:%2/%3")
        .arg(chaves.value(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1")),
             chaves.value(QStringLiteral("PORT"), QStringLiteral("5432")), chaves.value(QStringLiteral("DATABASE")));
}

// Failures are printed but not returned, so the calling tool still ends with 0. For a folder
// /x/nfe the IN86 files go to /x/in86.
void gravaNfe(const QString& pasta) {
    const QString erro = Instalacao::gravaNfeDemo(pasta);
    if (erro.isEmpty()) escreve(stdout, QStringLiteral("NF-e de exemplo gravadas em: %1").arg(pasta));
    else escreve(stderr, erro);
    // The IN86 text files go beside the NF-e, unless a folder of that name is there already.
    const QString in86 = QFileInfo(pasta).absoluteDir().filePath(QStringLiteral("in86"));
    if (QFileInfo::exists(in86)) return;
    const QString erroIn86 = Instalacao::gravaIn86Demo(in86);
    if (erroIn86.isEmpty()) escreve(stdout, QStringLiteral("Arquivos IN86 de exemplo gravados em: %1").arg(in86));
    else escreve(stderr, erroIn86);
}

// Puts the demonstration data in the database that the connection file names, which may be a
// server or an existing file.
int criaDemoNoBanco(const CommandLine& cl) {
    Database db;
    QString erro;
    const auto b = abre(db, cl.connectionFile, QStringLiteral("demo"), true, &erro);
    if (!b) {
        escreve(stderr, erro);
        return 1;
    }
    try {
        erro = Instalacao::criaDemo(db);
    } catch (const DatabaseError& e) {
        erro = QStringLiteral("Não foi possível criar os dados de demonstração: %1").arg(e.text());
    }
    // Closed before the error check, because the cleanup below may delete the file.
    db.close();
    if (!erro.isEmpty()) {
        if (!b->criado.isEmpty()) removeSqlite(b->criado);
        escreve(stderr, erro);
        return 1;
    }
    escreve(stdout, QStringLiteral("Dados de demonstração criados em %1 (usuário DEMO, senha demo1234, empresa 01).")
                        .arg(descreve(*b)));
    // The sample NF-e files go beside the connection file, unless a folder of that name is there already.
    const QString nfe = QFileInfo(b->arquivo).absoluteDir().filePath(QStringLiteral("nfe"));
    if (!QFileInfo::exists(nfe)) gravaNfe(nfe);
    return 0;
}

}  // namespace

int gravaArquivoConexao(const CommandLine& cl) {
    ConnectionSettings s;
    s.dialect = cl.dialect;
    s.connectString = cl.connect;
    s.decimalSeparator = cl.decimal.trimmed();
    s.rotinasEspecificas = cl.rotinas;
    if (cl.connect == QLatin1String("-")) {
        // The connect string (and the password in it) need not stand in the process list.
        const auto lida = leLinha(QStringLiteral("String de conexão: "), true);
        // End of input and a blank line both become an empty string and are refused together.
        s.connectString = lida ? lida->trimmed() : QString();
        if (s.connectString.isEmpty()) {
            escreve(stderr, QStringLiteral("A string de conexão não foi informada na entrada padrão."));
            return 1;
        }
    }
    QString erro;
    if (!ConnectionFile::write(cl.connectionFile, s, &erro)) {
        escreve(stderr, erro);
        return 1;
    }
    escreve(stdout, QStringLiteral("Arquivo de conexão gravado: %1 (chave: %2)")
                        .arg(cl.connectionFile, ConnectionFile::keyFilePath(cl.connectionFile)));
    return 0;
}

// Has two modes: with a connection file it fills that database, otherwise it builds a folder
// holding a new database, samples and connection file.
int criaDemo(const CommandLine& cl) {
    if (!cl.connectionFile.isEmpty()) return criaDemoNoBanco(cl);
    if (!QDir().mkpath(cl.folder)) {
        escreve(stderr, QStringLiteral("Não foi possível criar a pasta %1").arg(cl.folder));
        return 1;
    }
    const QDir dir(cl.folder);
    const QString dbPath = dir.absoluteFilePath(QStringLiteral("vexqz.db"));
    // Refuses to touch an existing database. Should one appear after this check, the exclusive
    // creation below still fails.
    if (QFileInfo::exists(dbPath)) {
        escreve(stderr, QStringLiteral("O banco de dados já existe: %1").arg(dbPath));
        return 1;
    }
    QString erro;
    if (!criaArquivoPrivado(dbPath, &erro)) {
        escreve(stderr, erro);
        return 1;
    }
    try {
        // Declared inside the try block so that the object is gone, even after an exception,
        // before the file is removed.
        Database db;
        db.open({QStringLiteral("SQLITE"), QStringLiteral("DATABASE=") + dbPath}, QStringLiteral("demo"));
        erro = Instalacao::criaDemo(db);
        db.close();
    } catch (const DatabaseError& e) {
        erro = QStringLiteral("Não foi possível criar o banco de demonstração: %1").arg(e.text());
    }
    if (!erro.isEmpty()) {
        // A half-built database would be taken for a good one next time.
        removeSqlite(dbPath);
        escreve(stderr, erro);
        return 1;
    }
    escreve(stdout, QStringLiteral("Banco de demonstração criado: %1").arg(dbPath));
    gravaNfe(dir.absoluteFilePath(QStringLiteral("nfe")));
    const QString conPath = dir.absoluteFilePath(kArquivoPadrao);
    // An existing connection file is kept and counts as success.
    if (QFileInfo::exists(conPath)) {
        escreve(stdout, QStringLiteral("Arquivo de conexão mantido: %1").arg(conPath));
        return 0;
    }
    ConnectionSettings s;
    s.dialect = QStringLiteral("SQLITE");
    s.connectString = QStringLiteral("DATABASE=vexqz.db");  // beside the connection file
    if (!ConnectionFile::write(conPath, s, &erro)) {
        escreve(stderr, erro);
        return 1;
    }
    escreve(stdout, QStringLiteral("Arquivo de conexão gravado: %1 (chave: %2)")
                        .arg(conPath, ConnectionFile::keyFilePath(conPath)));
    return 0;
}

int criaPrimeiroUsuario(const CommandLine& cl) {
    Instalacao::PrimeiroUsuario p;
    p.matricula = cl.firstUser;
    // A blank name falls back to the user's registration as typed.
    p.nome = cl.firstUserName.trimmed().isEmpty() ? cl.firstUser : cl.firstUserName;
    p.empresa = cl.firstCompany;
    p.nomeEmpresa = cl.firstCompanyName;
    p.cnpj = cl.firstCnpj;
    // Everything but the password is checked before the password is asked for.
    p.senha = QStringLiteral("-");
    QString erro = Instalacao::verificaPrimeiroUsuario(p);
    if (!erro.isEmpty()) {
        escreve(stderr, erro);
        return 1;
    }
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    const auto senha = leLinha(QStringLiteral("Senha: "), true);
    // Trimming serves only to refuse a blank password; the password kept below retains its outer
    // spaces.
    if (!senha || senha->trimmed().isEmpty()) {
        escreve(stderr, QStringLiteral("A senha não foi informada na entrada padrão."));
        return 1;
    }
    // Only a terminal is asked for confirmation, so piped input needs one line. End of input here
    // becomes an empty string, which cannot match a password already known not to be blank.
    if (terminal && leLinha(QStringLiteral("Confirme a senha: "), true).value_or(QString()) != *senha) {
        escreve(stderr, QStringLiteral("A confirmação não confere com a senha. Verifique e corrija."));
        return 1;
    }
    p.senha = *senha;

    Database db;
    // Opened only after the password is accepted, so giving up at the prompt leaves no new
    // database file.
    const auto b = abre(db, cl.connectionFile, QStringLiteral("primeiro"), true, &erro);
    if (!b) {
        escreve(stderr, erro);
        return 1;
    }
    try {
        // The tables must be there before the first user can be stored.
        Schema::createOrUpgrade(db);
        erro = Instalacao::criaPrimeiroUsuario(db, p);
    } catch (const DatabaseError& e) {
        erro = e.userMessage();
    }
    db.close();
    if (!erro.isEmpty()) {
        if (!b->criado.isEmpty()) removeSqlite(b->criado);
        escreve(stderr, erro);
        return 1;
    }
    escreve(stdout, QStringLiteral("Usuário %1 e empresa %2 criados em %3.")
                        .arg(p.matricula.trimmed(), SignIn::normalizaEmpresa(p.empresa), descreve(*b)));
    return 0;
}

int copiaBanco(const CommandLine& cl) {
    Database origem, destino;
    QString erro;
    // Both databases are open at the same time, so each gets its own connection name.
    const auto o = abre(origem, cl.connectionFile, QStringLiteral("origem"), false, &erro);
    if (!o) {
        escreve(stderr, QStringLiteral("Origem: %1").arg(erro));
        return 1;
    }
    const auto d = abre(destino, cl.targetFile, QStringLiteral("destino"), true, &erro);
    if (!d) {
        escreve(stderr, QStringLiteral("Destino: %1").arg(erro));
        return 1;
    }
    escreve(stdout, QStringLiteral("Copiando %1 para %2").arg(descreve(*o), descreve(*d)));
    QVector<ContagemTabela> contagens;
    try {
        // The arguments select the overload that takes two databases, not this tool, which takes a
        // CommandLine.
        contagens = vexqz::copiaBanco(origem, destino);
    } catch (const DatabaseError& e) {
        erro = e.text();
    }
    origem.close();
    destino.close();
    if (!erro.isEmpty()) {
        if (!d->criado.isEmpty()) removeSqlite(d->criado);
        escreve(stderr, QStringLiteral("Cópia não realizada: %1").arg(erro));
        return 1;
    }
    qint64 total = 0;
    // A width of -30 pads on the right and 10 pads on the left, so names line up left and counts
    // right; the rows below use the same widths.
    escreve(stdout, QStringLiteral("%1 %2 %3").arg(QStringLiteral("Tabela"), -30).arg(QStringLiteral("Origem"), 10)
                        .arg(QStringLiteral("Destino"), 10));
    for (const ContagemTabela& c : contagens) {
        escreve(stdout, QStringLiteral("%1 %2 %3").arg(c.tabela, -30).arg(c.origem, 10).arg(c.destino, 10));
        // Sums the rows counted in the destination: tables with 3 and 5 rows give 8.
        total += c.destino;
    }
    escreve(stdout, QStringLiteral("Cópia concluída: %1 tabelas, %2 linhas, contagens iguais na origem e no destino.")
                        .arg(contagens.size())
                        .arg(total));
    return 0;
}

}  // namespace vexqz
