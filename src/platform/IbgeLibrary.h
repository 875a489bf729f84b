#pragma once
// The IBGE municipality library, built into the program so that no outside library has to
// be found and loaded at run time. It offers thirteen routines with one set of conventions,
// which the wrapper that calls them relies on:
//  - every routine answers a status: zero or positive on success, negative on failure;
//  - text arguments are NUL-terminated UTF-8 strings (this platform has no ANSI code page);
//  - an answer goes into the caller's buffer, NUL-terminated and cut to the buffer's size,
//    and *tamanho takes the full length of the answer in bytes, so a caller whose buffer
//    was too small fetches it again whole with IBGE_UltimoRetorno;
//  - the text of the last answer (or of the last error) is kept for IBGE_UltimoRetorno;
//  - an empty configuration path means the file named at initialisation.
//
// The municipalities come from the official IBGE list embedded in the program
// (":/ibge/municipios.csv" and ":/ibge/estados.csv", MIT licence beside them), so a look-up
// needs no network. A search answers one ini-style section per municipality:
//   [Cidade1]
//   CodMunicipio=3550308
//   CodUF=35
//   Municipio=São Paulo
//   UF=SP
// with CR LF between lines and a blank line between sections; nothing found answers
// "Nenhuma cidade encontrada".
//
// The configuration file holds the sections [Principal] (LogNivel, LogPath) and [IBGE]
// (IgnorarCaixaEAcentos); with LogNivel above zero and a LogPath, each call is logged to
// a file of the day in that folder.
#include <QString>
#include <cstdint>

namespace vexqz::ibgelib {

// Statuses of failure.
inline constexpr int kErroNaoInicializada = -1;
inline constexpr int kErroConfiguracao = -5;
inline constexpr int kErroDados = -10;

int IBGE_Inicializar(const char* eArqConfig, const char* eChaveCrypt);
int IBGE_Finalizar();
int IBGE_UltimoRetorno(char* sMensagem, int32_t* esTamanho);
int IBGE_Nome(char* sNome, int32_t* esTamanho);
int IBGE_Versao(char* sVersao, int32_t* esTamanho);
int IBGE_ConfigImportar(const char* eArqConfig);
int IBGE_ConfigExportar(char* sMensagem, int32_t* esTamanho);
int IBGE_ConfigLer(const char* eArqConfig);
int IBGE_ConfigGravar(const char* eArqConfig);
int IBGE_ConfigLerValor(const char* eSessao, const char* eChave, char* sValor, int32_t* esTamanho);
int IBGE_ConfigGravarValor(const char* eSessao, const char* eChave, const char* sValor);
int IBGE_BuscarPorCodigo(int32_t eCodMun, char* sResposta, int32_t* esTamanho);
int IBGE_BuscarPorNome(const char* eCidade, const char* eUF, bool Exata, char* sResposta, int32_t* esTamanho);

// Where the municipality list is read from (a folder holding municipios.csv and
// estados.csv); the default is the embedded copy ":/ibge". Tests point it elsewhere.
void definePastaDados(const QString& pasta);

}  // namespace vexqz::ibgelib
