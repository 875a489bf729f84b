/*
 * Keeps a table of test runs by name and gives the test program its main. Static initialisers in
 * the test files fill the table through registra before main begins; main looks up its first
 * argument there, records it for nome() and passes the remaining arguments to the run it found,
 * whose result becomes the exit code.
 */
#include "support/TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexqz::test {
namespace {

// Local static, built on first use: registrations come from other files' static initialisers,
// whose order is not fixed.
std::map<std::string, Run>& registrados() {
    static std::map<std::string, Run> todos;
    return todos;
}

std::string& corrente() {
    static std::string nome;
    return nome;
}

}  // namespace

bool registra(const char* arquivo, Run run) {
    std::string nome = arquivo;
    // "tests/tools/tst_calendar.cpp" ends as "tst_calendar"; cutting the folders first keeps a dot
    // in a folder's name from being taken for the extension's.
    if (const auto barra = nome.find_last_of('/'); barra != std::string::npos) nome.erase(0, barra + 1);
    if (const auto ponto = nome.rfind('.'); ponto != std::string::npos) nome.erase(ponto);
    registrados()[nome] = run;
    return true;
}

QString nome() { return QString::fromStdString(corrente()); }

}  // namespace vexqz::test

int main(int argc, char** argv) {
    using namespace vexqz::test;
    const auto achado = argc > 1 ? registrados().find(argv[1]) : registrados().end();
    if (achado == registrados().end()) {
        std::fprintf(stderr, "Uso: %s <teste> [argumentos do QtTest]\nTestes:\n", argv[0]);
        for (const auto& [nome, run] : registrados()) std::fprintf(stderr, "  %s\n", nome.c_str());
        return 2;
    }
    corrente() = achado->first;
    // The test sees itself as the program it was: its name (Qt's application name, which
    // names its folders of data) and its own arguments.
    std::string programa = argv[0];
    const auto barra = programa.find_last_of('/');
    programa = (barra == std::string::npos ? std::string() : programa.substr(0, barra + 1)) + achado->first;
    std::vector<char*> argumentos;
    argumentos.push_back(programa.data());
    for (int i = 2; i < argc; ++i) argumentos.push_back(argv[i]);
    argumentos.push_back(nullptr);
    // The count leaves out the closing null: argc 3 gives the program's name and one argument, so
    // 2.
    return achado->second(argc - 1, argumentos.data());
}
