/*
 * Wraps the C-style routines of the IBGE library in methods that take and return QString.
 * Arguments go out as UTF-8 bytes, and each status passes through VerificarRetorno, which raises
 * ErroIBGE when it is negative. Methods that return text go through comBuffer, which supplies the
 * buffer, checks the status and then reads the answer. CriarIBGE is the entry point: it registers
 * the resource and initialises the library before the object is handed out.
 */
#include "codes/ibge/ACBrIBGE.h"

#include <QFileInfo>
#include <limits>
#include <vector>

#include "platform/IbgeLibrary.h"

// The municipality list is a resource of a static library: the linker keeps it only when asked.
static void initIbgeResource() { Q_INIT_RESOURCE(ibge); }

namespace vexqz {

namespace {

// This one number is the size of the first buffer, the capacity told to the library and the limit
// above which an answer is fetched again.
constexpr int32_t kTamanhoBuffer = 1024;

// The bytes are UTF-8 whatever the name says. Used inside a call, the temporary array lives until
// that call has returned.
QByteArray ansi(const QString& s) { return s.toUtf8(); }

// The bytes before the NUL, decoded, blanks around removed.
QString textoDoBuffer(const std::vector<char>& buffer) {
    // Without a NUL the whole buffer is decoded; it was filled with blanks beforehand, so the
    // unused tail disappears in the trim.
    QByteArray bytes(buffer.data(), qsizetype(buffer.size()));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    return ACBrComum::ConverterDeUTF8(bytes).trimmed();
}

// An answer longer than the first buffer is fetched again whole.
QString ProcessarResposta(const std::vector<char>& buffer, int32_t tamanho) {
    // tamanho now holds the length the library reported. With 3000, a buffer of 3001 is filled
    // from the last answer; with exactly 1024 the first buffer is used.
    if (tamanho > kTamanhoBuffer) {
        std::vector<char> inteiro(size_t(tamanho) + 1, ' ');
        int32_t t = tamanho + 1;
        ibgelib::IBGE_UltimoRetorno(inteiro.data(), &t);
        return textoDoBuffer(inteiro);
    }
    return textoDoBuffer(buffer);
}

// Zero and positive statuses pass. The message is the library's last answer, so it must be fetched
// before any other library call. The status of that fetch is not checked, which keeps a failure
// here from calling this function again.
void VerificarRetorno(int status) {
    if (status >= 0) return;
    std::vector<char> buffer(kTamanhoBuffer, ' ');
    int32_t tamanho = kTamanhoBuffer;
    ibgelib::IBGE_UltimoRetorno(buffer.data(), &tamanho);
    throw ErroIBGE(status, ProcessarResposta(buffer, tamanho));
}

// Chamada receives the buffer and a pointer to its capacity and returns the status. The status is
// checked first, so a failed call never has its buffer read as an answer.
template <typename Chamada>
QString comBuffer(Chamada chamada) {
    std::vector<char> buffer(kTamanhoBuffer, ' ');
    int32_t tamanho = kTamanhoBuffer;
    VerificarRetorno(chamada(buffer.data(), &tamanho));
    return ProcessarResposta(buffer, tamanho);
}

}  // namespace

// The base class is initialised first, so it copies descricao before the member takes the text by
// move.
ErroIBGE::ErroIBGE(int numero, QString descricao, QString origem)
    : std::runtime_error(descricao.toStdString()),
      m_numero(numero),
      m_descricao(std::move(descricao)),
      m_origem(std::move(origem)) {}

ErroExecucao ErroIBGE::erroExecucao() const { return {QString::number(m_numero), m_descricao, m_origem}; }

void ACBrIBGE::InicializarLib(const QString& eArqConfig, const QString& eChaveCrypt) {
    ACBrComum::DefinirCaminhoBiblioteca();
    VerificarRetorno(ibgelib::IBGE_Inicializar(ansi(eArqConfig).constData(), ansi(eChaveCrypt).constData()));
}

void ACBrIBGE::FinalizarLib() { VerificarRetorno(ibgelib::IBGE_Finalizar()); }

void ACBrIBGE::ConfigImportar(const QString& eArqConfig) {
    VerificarRetorno(ibgelib::IBGE_ConfigImportar(ansi(eArqConfig).constData()));
}

QString ACBrIBGE::ConfigExportar() {
    return comBuffer([](char* b, int32_t* t) { return ibgelib::IBGE_ConfigExportar(b, t); });
}

void ACBrIBGE::ConfigLer(const QString& eArqConfig) {
    VerificarRetorno(ibgelib::IBGE_ConfigLer(ansi(eArqConfig).constData()));
}

void ACBrIBGE::ConfigGravar(const QString& eArqConfig) {
    VerificarRetorno(ibgelib::IBGE_ConfigGravar(ansi(eArqConfig).constData()));
}

QString ACBrIBGE::ConfigLerValor(const QString& eSessao, const QString& eChave) {
    // Named arrays, because the lambda refers to their bytes; they outlive the call, which
    // comBuffer makes before it returns.
    const QByteArray s = ansi(eSessao), c = ansi(eChave);
    return comBuffer([&](char* b, int32_t* t) { return ibgelib::IBGE_ConfigLerValor(s.constData(), c.constData(), b, t); });
}

void ACBrIBGE::ConfigGravarValor(const QString& eSessao, const QString& eChave, const QString& valor) {
    VerificarRetorno(
        ibgelib::IBGE_ConfigGravarValor(ansi(eSessao).constData(), ansi(eChave).constData(), ansi(valor).constData()));
}

QString ACBrIBGE::Nome() {
    return comBuffer([](char* b, int32_t* t) { return ibgelib::IBGE_Nome(b, t); });
}

QString ACBrIBGE::Versao() {
    return comBuffer([](char* b, int32_t* t) { return ibgelib::IBGE_Versao(b, t); });
}

QString ACBrIBGE::BuscarPorCodigo(const QString& codMun) {
    // The code becomes a 32-bit integer before the call; a text that is no whole number, or
    // one too large, never reaches the library.
    bool ok = false;
    // Parsed as 64 bits so that the range can be tested: 3000000000 parses, exceeds 2147483647 and
    // raises error 6, while an empty text or "abc" raises 13.
    const qlonglong n = codMun.trimmed().toLongLong(&ok);
    if (!ok) throw ErroIBGE(13, QStringLiteral("Tipo incompatível"), QStringLiteral("VEX/QZ"));
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        throw ErroIBGE(6, QStringLiteral("Estouro de capacidade"), QStringLiteral("VEX/QZ"));
    return comBuffer([n](char* b, int32_t* t) { return ibgelib::IBGE_BuscarPorCodigo(int32_t(n), b, t); });
}

QString ACBrIBGE::BuscarPorNome(const QString& cidade, const QString& UF, bool exata) {
    const QByteArray c = ansi(cidade), u = ansi(UF);
    return comBuffer(
        [&](char* b, int32_t* t) { return ibgelib::IBGE_BuscarPorNome(c.constData(), u.constData(), exata, b, t); });
}

std::unique_ptr<ACBrIBGE> CriarIBGE(const QString& eArqConfig, const QString& eChaveCrypt) {
    // The static runs the registration once, at the first call; the comma expression gives the
    // void function a value to store. It comes before InicializarLib so that the list is there
    // when the library starts.
    static const bool recursos = (initIbgeResource(), true);
    Q_UNUSED(recursos);
    auto ibge = std::make_unique<ACBrIBGE>();
    // If this throws, the unique_ptr frees the new object on the way out.
    ibge->InicializarLib(eArqConfig, eChaveCrypt);
    return ibge;
}

namespace ACBrComum {

void DefinirCaminhoBiblioteca() {}

// Bytes that are not valid UTF-8 become replacement characters instead of raising an error.
QString ConverterDeUTF8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

bool ExistePasta(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isDir(); }

}  // namespace ACBrComum

}  // namespace vexqz
