#pragma once
// The program's command line. A calling module passes one text read by fixed columns
// (1-20 connection file, 21-22 company, 23-30 calling module, 31-45 user); our own
// options write a connection file or create a demonstration database.
#include <QString>
#include <QStringList>

namespace vexqz {

struct CommandLine {
    enum class Mode {
        None,                 // no arguments: look for vexqz.con
        ConnectionFile,       // a connection file: open it, then sign-in
        Columns,              // started by another module: direct start
        WriteConnectionFile,  // --write-connection-file
        CreateDemo,           // --create-demo
        CreateFirstUser,      // --create-first-user
        CopyDatabase,         // --copy-database
        Help,                 // --help
        Error                 // bad options; error says why
    };
    Mode mode = Mode::None;
    QString connectionFile;   // columns 1-20, or the plain path, or the file to write
    QString company;          // columns 21-22, trimmed (zero-filled by the company check)
    QString callingModule;    // columns 23-30
    QString user;             // columns 31-45, blank-padded to 15
    QString dialect;          // --dialect
    QString connect;          // --connect
    QString decimal = QStringLiteral(",");  // --decimal
    QString rotinas;          // --rotinas
    QString folder;           // --create-demo <pasta>
    QString targetFile;       // --copy-database: the target's connection file (connectionFile is the source)
    // --create-first-user (the password comes from standard input, never from the arguments)
    QString firstUser, firstUserName, firstCompany, firstCompanyName, firstCnpj;
    QString error;
};

// Reads the fixed columns of the calling module's text.
CommandLine parseColumns(const QString& joined);
// args without the program name. A text of at most 20 characters, one naming an
// existing file, or one without blanks is a plain connection file path; any other
// text is read by columns.
CommandLine parseCommandLine(const QStringList& args);
QString usageText();

}  // namespace vexqz
