/*
 * Turns the argument list into one CommandLine value whose mode says which of the other fields
 * count. The first argument decides the road: an option name leads to that option's own block,
 * other text is joined and taken either as a connection file path or, through parseColumns, as a
 * calling module's fixed columns. Faults are not thrown: they come back as Mode::Error with a text
 * for the user. The disk is asked no more than whether a path is a file; no connection file is
 * opened here, so a path that comes out may still name nothing.
 */
#include "shell/CommandLine.h"

#include <QFileInfo>
#include <utility>

#include "common/Session.h"

namespace vexqz {

namespace {
// Columns are counted from 1, as the calling modules write them.
QString coluna(const QString& text, int first, int last) { return text.mid(first - 1, last - first + 1).trimmed(); }

// Starts from a fresh CommandLine, so what was filled in before the fault is dropped and no
// half-read option reaches the caller.
CommandLine erro(const QString& text) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Error;
    cl.error = text;
    return cl;
}
}  // namespace

// Positions count from 1 and both ends belong to the column, so 21 to 22 becomes mid(20, 2). For
// example "vexqz.con" padded to 20, then "01", "MENU" padded to 8 and "ANA" gives the file
// vexqz.con, company 01, module MENU and user ANA. A text that stops early is no fault in itself:
// mid() past the end gives an empty column, which the checks below then report.
CommandLine parseColumns(const QString& joined) {
    CommandLine cl;
    cl.mode = CommandLine::Mode::Columns;
    cl.connectionFile = coluna(joined, 1, 20);
    cl.company = coluna(joined, 21, 22);
    cl.callingModule = coluna(joined, 23, 30);
    const QString user = coluna(joined, 31, 45);
    // The checks follow the order of the columns, so the message names the first one missing. The
    // calling module is not checked and may stay empty.
    if (cl.connectionFile.isEmpty())
        return erro(QStringLiteral("Linha de comando sem o arquivo de conexão (colunas 1 a 20)."));
    if (cl.company.isEmpty()) return erro(QStringLiteral("Linha de comando sem a empresa (colunas 21 e 22)."));
    if (user.isEmpty()) return erro(QStringLiteral("Linha de comando sem o usuário (colunas 31 a 45)."));
    // Padding comes after the check for an empty user, because a padded blank text would no longer
    // be empty.
    cl.user = padTexto(user, 15);
    return cl;
}

// Options count only as the first argument: "a.con" followed by "--help" is joined and taken as
// the path "a.con --help".
CommandLine parseCommandLine(const QStringList& args) {
    if (args.isEmpty()) return {};
    if (args.first().startsWith(QLatin1String("--")) || args.first() == QLatin1String("-h")) {
        CommandLine cl;
        const QString opt = args.first();
        if (opt == QLatin1String("--help") || opt == QLatin1String("-h")) {
            cl.mode = CommandLine::Mode::Help;
            return cl;
        }
        // Takes the argument after position i as the value of the option at i. When there is none
        // it puts the error into the enclosing cl, which is why callers answer a false with
        // "return cl". The value itself is not looked at: an empty one passes, and so does one
        // that looks like an option, so "--user --company" makes "--company" the user.
        auto valor = [&](int i, const QString& name, QString* out) -> bool {
            if (i + 1 >= args.size()) {
                cl = erro(QStringLiteral("Falta o valor de %1.").arg(name));
                return false;
            }
            *out = args.at(i + 1);
            return true;
        };
        if (opt == QLatin1String("--create-demo")) {
            if (args.size() != 2 || args.at(1).isEmpty())
                return erro(QStringLiteral("Use: --create-demo <pasta> | <arquivo.con>"));
            cl.mode = CommandLine::Mode::CreateDemo;
            // A connection file names the database; anything else is the folder of a new SQLite one.
            const QFileInfo alvo(args.at(1));
            // The suffix counts even when no such file exists, so "Base.CON" goes to
            // connectionFile while "base" goes to folder.
            if (alvo.isFile() || alvo.suffix().compare(QLatin1String("con"), Qt::CaseInsensitive) == 0)
                cl.connectionFile = args.at(1);
            else
                cl.folder = args.at(1);
            return cl;
        }
        if (opt == QLatin1String("--copy-database")) {
            if (args.size() != 3 || args.at(1).isEmpty() || args.at(2).isEmpty())
                return erro(QStringLiteral("Use: --copy-database <origem.con> <destino.con>"));
            cl.mode = CommandLine::Mode::CopyDatabase;
            cl.connectionFile = args.at(1);
            cl.targetFile = args.at(2);
            return cl;
        }
        if (opt == QLatin1String("--create-first-user")) {
            cl.mode = CommandLine::Mode::CreateFirstUser;
            // The connection file stands at position 1, right after the option, which is why the
            // pairs below start at 2.
            if (!valor(0, opt, &cl.connectionFile)) return cl;
            // Walks name and value pairs. An option given twice keeps its last value, and a name
            // left at the end without a value is refused by valor: with three arguments, i is 2
            // and i + 1 reaches the size.
            for (int i = 2; i < args.size(); i += 2) {
                const QString& a = args.at(i);
                QString* target = nullptr;
                if (a == QLatin1String("--user")) target = &cl.firstUser;
                else if (a == QLatin1String("--user-name")) target = &cl.firstUserName;
                else if (a == QLatin1String("--company")) target = &cl.firstCompany;
                else if (a == QLatin1String("--company-name")) target = &cl.firstCompanyName;
                else if (a == QLatin1String("--cnpj")) target = &cl.firstCnpj;
                else if (a == QLatin1String("--password"))
                    return erro(QStringLiteral("A senha não é aceita na linha de comando: ela é lida da entrada padrão."));
                else return erro(QStringLiteral("Opção desconhecida: %1").arg(a));
                if (!valor(i, a, target)) return cl;
            }
            // The user name is left out of this list because it is optional. Blanks count as
            // missing here, but a value that passes keeps its blanks.
            for (const auto& [nome, valorLido] : {std::pair{"--user", &cl.firstUser}, std::pair{"--company", &cl.firstCompany},
                                                  std::pair{"--company-name", &cl.firstCompanyName},
                                                  std::pair{"--cnpj", &cl.firstCnpj}})
                if (valorLido->trimmed().isEmpty()) return erro(QStringLiteral("Falta %1.").arg(QLatin1String(nome)));
            return cl;
        }
        if (opt == QLatin1String("--write-connection-file")) {
            cl.mode = CommandLine::Mode::WriteConnectionFile;
            if (!valor(0, opt, &cl.connectionFile)) return cl;
            // The same walk by pairs as for the first user. A "-" given to --connect is stored as
            // it stands, without reading standard input.
            for (int i = 2; i < args.size(); i += 2) {
                const QString& a = args.at(i);
                QString* target = nullptr;
                if (a == QLatin1String("--dialect")) target = &cl.dialect;
                else if (a == QLatin1String("--connect")) target = &cl.connect;
                else if (a == QLatin1String("--decimal")) target = &cl.decimal;
                else if (a == QLatin1String("--rotinas")) target = &cl.rotinas;
                else return erro(QStringLiteral("Opção desconhecida: %1").arg(a));
                if (!valor(i, a, target)) return cl;
            }
            // Just these two are required: the decimal separator starts as a comma and the rotinas
            // text may stay empty.
            if (cl.dialect.isEmpty()) return erro(QStringLiteral("Falta --dialect."));
            if (cl.connect.isEmpty()) return erro(QStringLiteral("Falta --connect."));
            // ConnectionFile::write compares dialect names exactly, in capitals, so "sqlite" has
            // to become "SQLITE" here.
            cl.dialect = cl.dialect.trimmed().toUpper();
            return cl;
        }
        return erro(QStringLiteral("Opção desconhecida: %1").arg(opt));
    }
    // A text by columns has to arrive as one quoted argument. Had the shell split it, each run of
    // blanks would come back as a single one and the later columns would shift.
    const QString joined = args.join(QLatin1Char(' '));
    // A path rarely holds a blank; a text by columns always does (unless every column is full).
    if (joined.trimmed().size() <= 20 || QFileInfo(joined).isFile() || !joined.trimmed().contains(QLatin1Char(' '))) {
        CommandLine cl;
        cl.mode = CommandLine::Mode::ConnectionFile;
        // A longer text is kept untrimmed, since that is the very text the isFile test looked up.
        cl.connectionFile = joined.size() <= 20 ? joined.trimmed() : joined;
        return cl;
    }
    return parseColumns(joined);
}

// The column ranges and option names are written out again here; nothing ties them to the parsers
// above, so a change there has to be repeated in this text.
QString usageText() {
    return QStringLiteral(
        "Uso:\n"
        "  vexqz                       procura vexqz.con na pasta atual e depois na pasta do programa;\n"
        "                              abre o banco e pede matrícula, senha e empresa.\n"
        "  vexqz <arquivo.con>         o mesmo, com o arquivo de conexão indicado.\n"
        "  vexqz \"<texto por colunas>\" início por outro módulo, sem pedir senha:\n"
        "                              colunas 1-20 arquivo de conexão, 21-22 empresa,\n"
        "                              23-30 módulo chamador, 31-45 usuário.\n"
        "                              O usuário precisa existir, estar ativo e ter acesso à empresa.\n"
        "  vexqz --write-connection-file <arquivo.con> --dialect SQLITE|POSTGRESQL\n"
        "        --connect \"<string de conexão>\"|- [--decimal ,|.] [--rotinas <texto>]\n"
        "                              grava um arquivo de conexão cifrado; com --connect - a string\n"
        "                              de conexão é lida da entrada padrão.\n"
        "  vexqz --create-demo <pasta> cria <pasta>/vexqz.db com as tabelas e os dados de demonstração\n"
        "                              (usuário DEMO, senha demo1234, empresa 01), <pasta>/vexqz.con\n"
        "                              e as NF-e de exemplo em <pasta>/nfe.\n"
        "  vexqz --create-demo <arquivo.con>\n"
        "                              o mesmo no banco do arquivo de conexão (que deve estar vazio).\n"
        "  vexqz --create-first-user <arquivo.con> --user <matrícula> [--user-name <nome>]\n"
        "        --company <código> --company-name <nome> --cnpj <CNPJ>\n"
        "                              cria o primeiro usuário (todos os direitos) e a primeira empresa\n"
        "                              num banco sem usuários; a senha é lida da entrada padrão.\n"
        "  vexqz --copy-database <origem.con> <destino.con>\n"
        "                              copia todas as tabelas de um banco para outro, vazio.\n"
        "  vexqz --help                mostra este texto.\n"
        "\n"
        "Arquivo de conexão: uma linha por chave (\"Servidor de Dados SQL\", \"String de Conexão\",\n"
        "\"Separador Decimal\", \"Rotinas Específicas\"), valores cifrados com a chave do arquivo\n"
        "indicado por VEXQZ_KEYFILE ou, sem ela, vexqz.key ao lado do arquivo de conexão\n"
        "(criado com modo 0600 quando falta). String de conexão: SQLITE \"DATABASE=<arquivo>\"\n"
        "(caminho relativo à pasta do arquivo de conexão); POSTGRESQL\n"
        "\"SERVER=...;PORT=5432;DATABASE=...;UID=...;PWD=...\".\n");
}

}  // namespace vexqz
