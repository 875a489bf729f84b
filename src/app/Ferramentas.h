#pragma once
// The program's command-line tools: write a connection file, create the demonstration
// database, create the first user of an empty database, copy one database into another.
// Each answers the process's exit status and writes its messages to the terminal;
// passwords are read from standard input only.
#include <QString>

namespace vexqz {

struct CommandLine;

int gravaArquivoConexao(const CommandLine& cl);
int criaDemo(const CommandLine& cl);
int criaPrimeiroUsuario(const CommandLine& cl);
int copiaBanco(const CommandLine& cl);

}  // namespace vexqz
