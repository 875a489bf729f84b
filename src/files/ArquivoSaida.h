#pragma once
// The file-writer kit: what every file the program hands to an authority has in common.
// Qt Core only, so writers and their tests need no widgets.
//
//   ArquivoSaida arquivo(caminho, Codificacao::Latin1);
//   arquivo.aoProgredir = [&](const Progresso& p) { ... };   // optional
//   arquivo.abre();
//   arquivo.etapa(QStringLiteral("Gerando Bloco 0 ..."));      // status text, step counter
//   arquivo.escreveLinha(QStringLiteral("|0000|...|"), QStringLiteral("0000"), QStringLiteral("0"));
//   ...
//   arquivo.confirma();   // the chosen name now holds the whole file
//
// - The file is written beside the target (QSaveFile) and takes the chosen name only in
//   confirma(). A run that throws, or an object destroyed without confirma(), leaves the
//   target as it was: no new file, an old file intact.
// - A target that is one of the open database's files is refused (DatabaseFiles.h).
// - Text lines are encoded ISO-8859-1 or UTF-8 and end with CR LF. A character the
//   encoding cannot hold is replaced (ISO-8859-1: its letter without accent, else "?";
//   UTF-8: a lone surrogate becomes "?") and counted in substituidos(); nothing is
//   dropped silently.
// - Every line passes through the counters: one per record, one per block and the file
//   total, which trailer records (block 9, X990, fixed-width trailers) read.
// - Progress goes to one callback, called at each step and every kIntervaloProgresso lines,
//   where the window sets its status line and progress bar; within a window's LongRun the
//   writer lets the desk repaint (LongRun::pulse) after each call and as its lines go.
// - Every byte is checked as it reaches the file, and the file once more before it takes its
//   name: a file cut short (a full disk, a size limit, a folder removed) is refused with its
//   name and the cause, and the target is left as it was.
// - XML writers build their document in memory and hand it over with escreveBytes; those
//   bytes are not counted as lines.
#include <QByteArray>
#include <QFileDevice>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QSaveFile;

namespace vexqz {

enum class Codificacao { Latin1, Utf8 };

// A file that could not be created, written or put under its name.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString& texto, const QString& causa = {})
        : std::runtime_error(texto.toStdString()), m_texto(texto), m_causa(causa) {}
    QString texto() const { return m_texto; }
    // Why, alone (the whole text when no cause was given apart).
    QString causa() const { return m_causa.isEmpty() ? m_texto : m_causa; }

private:
    QString m_texto;
    QString m_causa;
};

// Moves a file to destino, never over a file already there: a rename on the same disk; to
// another disk a copy checked to its last byte (ArquivoSaida), the original removed only once
// the copy is whole. Answers nothing when moved, else why not (FileErrors.h), both names then
// left as they were.
QString moveArquivo(const QString& origem, const QString& destino);

// Text to bytes in the file's encoding; substituidos receives the count of characters
// replaced in this text.
QByteArray CodificaTexto(const QString& texto, Codificacao codificacao, int* substituidos = nullptr);

// Line counters of one file: per record, per block and in total.
class ContadorRegistros {
public:
    void conta(const QString& registro, const QString& bloco);
    // A block starts again from zero, with the records it names.
    void zeraBloco(const QString& bloco, const QStringList& registros = {});
    void zera();
    qint64 registro(const QString& registro) const { return m_registros.value(registro); }
    qint64 bloco(const QString& bloco) const { return m_blocos.value(bloco); }
    qint64 total() const { return m_total; }

private:
    QHash<QString, qint64> m_registros;
    QHash<QString, qint64> m_blocos;
    qint64 m_total = 0;
};

// What the window shows while a file is written.
struct Progresso {
    QString texto;       // the current step's status text
    int etapa = 0;       // steps begun so far
    int etapas = 0;      // steps announced (0 when unknown)
    qint64 linhas = 0;   // lines written so far
};

class ArquivoSaida {
public:
    // Lines between two progress reports inside one step.
    static constexpr qint64 kIntervaloProgresso = 20000;

    explicit ArquivoSaida(QString caminho, Codificacao codificacao = Codificacao::Latin1);
    ~ArquivoSaida();  // cancels a file not confirmed
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    std::function<void(const Progresso&)> aoProgredir;
    // Steps the run will announce, for a progress bar.
    void defineEtapas(int etapas) { m_progresso.etapas = etapas; }

    // Creates the temporary file beside the target. Throws ErroArquivo, also for a target
    // that is one of the open database's files.
    void abre();
    // One text line: encoded, CR LF added, counted under its record and block. Throws ErroArquivo.
    void escreveLinha(const QString& linha, const QString& registro = {}, const QString& bloco = {});
    // Bytes as they are (already encoded, with their own line ends); not counted.
    void escreveBytes(const QByteArray& bytes);
    // A whole file of bytes, put under its name or refused (ErroArquivo), the target then left
    // as it was: the one way every small file the program writes goes (a connection file, a
    // grid's export, a journal). permissoes, when given, are the new file's before anything is in it.
    static void gravaInteiro(const QString& caminho, const QByteArray& bytes,
                             std::optional<QFileDevice::Permissions> permissoes = std::nullopt);
    // Begins a step: its status text goes to the callback.
    void etapa(const QString& texto);
    // Writes what is pending and puts the file under its name. Throws ErroArquivo; the
    // target is then left as it was.
    void confirma();
    // Drops the temporary file; the target is left as it was.
    void cancela();

    const QString& caminho() const { return m_caminho; }
    Codificacao codificacao() const { return m_codificacao; }
    int substituidos() const { return m_substituidos; }
    ContadorRegistros& contadores() { return m_contadores; }
    const ContadorRegistros& contadores() const { return m_contadores; }

private:
    void descarrega();
    void informa();
    [[noreturn]] void falha(const QString& causa);

    QString m_caminho;
    Codificacao m_codificacao;
    std::unique_ptr<QSaveFile> m_arquivo;
    QByteArray m_buffer;
    ContadorRegistros m_contadores;
    Progresso m_progresso;
    qint64 m_proximoAviso = kIntervaloProgresso;
    int m_substituidos = 0;
};

}  // namespace vexqz
