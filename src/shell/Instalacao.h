#pragma once
// Putting a database into service: the demonstration rows in an empty database, the
// first user and company of a database nobody can sign in to yet, and the sample NF-e
// files the demonstration imports.
#include <QDate>
#include <QString>

#include "platform/Database.h"

namespace vexqz::Instalacao {

// The first table (lower case) that holds a row, the schema-version table aside; empty
// when every table is empty.
QString tabelaComLinhas(Database& db);

// Creates the tables and the demonstration rows in one transaction. A database that
// already holds rows is refused: the answer is the reason, and nothing is written.
// Empty on success; database faults throw DatabaseError (and nothing is kept).
QString criaDemo(Database& db);

// Writes the sample NF-e files into `pasta` (created when missing); a file of the same name
// already there is kept as it is. Empty on success.
QString gravaNfeDemo(const QString& pasta);
// The IN86 text files of the demonstration (one refused line each), for the text imports;
// kept as they are when present, as the NF-e files.
QString gravaIn86Demo(const QString& pasta);

// True when GRLAMATR has no user: nobody can sign in until the first one is created.
bool semUsuarios(Database& db);

struct PrimeiroUsuario {
    QString matricula;
    QString nome;
    QString senha;
    QString empresa;      // typed code, zero-filled to 2 digits
    QString nomeEmpresa;
    QString cnpj;         // with or without its mask
};

// The CNPJ as stored: mask characters dropped, letters upper-case.
QString cnpjSemMascara(const QString& typed);
// Empty when every value can be stored, else the message of the first fault and, in
// *campo, the member it concerns ("matricula", "nome", "senha", "empresa", "nomeEmpresa",
// "cnpj"). The confirmation of the password is the window's own check.
QString verificaPrimeiroUsuario(const PrimeiroUsuario& p, QString* campo = nullptr);
// Creates the user (salted hash, renewal today, active, every company type), the company
// and the user's access to it in one transaction; the user gets no function rights, so
// every function is open to it. Refused (the reason answered, nothing written) when the
// values are wrong or the database already has a user. Empty on success.
QString criaPrimeiroUsuario(Database& db, const PrimeiroUsuario& p, const QDate& hoje = QDate::currentDate(),
                            QString* campo = nullptr);

}  // namespace vexqz::Instalacao
