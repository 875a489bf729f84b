#pragma once
// The MANAD file of the accounting registers: block 0 (company, accountant, technician),
// block I (chart, cost centres used, monthly balances, entries, result-account balances),
// block K (opening and closing only) and block 9 (one count per record type and the
// file's line count).
//
// Lines are the record type and its fields joined by "|" (none before the first or after
// the last), ISO-8859-1, CR LF. Stored text never carries "|", CR or LF into a line: they
// become blanks. The file is written beside the chosen name and takes it only when
// complete; a run that fails (missing company data, a database error, a lock) leaves no
// file under that name and says what failed.
#include <QString>
#include <QStringList>
#include <QList>
#include <functional>
#include <stdexcept>

namespace vexqz {
class ArquivoSaida;
}

namespace vexqz::in86 {

struct ParametrosManad {
    QString inicial, final;              // DDMMYYYY
    QString cei;                         // 12 digits
    QString nit;                         // 11 digits
    int finalidade = 0;                  // 61, 62 or 90
    int centralizacao = 0;               // 0, 1 or 2
    QString contador;                    // participant code (14)
    QString inicialCont, finalCont;      // DDMMYYYY; the end may be empty
    QString tecnico;
    QString inicialTec, finalTec;
};

// One line: the record type, then each field after a "|".
class LinhaManad {
public:
    explicit LinhaManad(const QString& registro);
    LinhaManad& operator<<(const QString& campo);
    LinhaManad& vazio(int quantos = 1);
    const QString& registro() const { return m_registro; }
    const QString& texto() const { return m_texto; }

private:
    QString m_registro;
    QString m_texto;
};

// The name written: the chosen path with the extension of its file name cut to three
// letters ("MANAD.TEXTO" -> "MANAD.TEX"); folders and a name without "." stay as chosen.
QString NomeArquivoManad(const QString& escolhido);

// What the company query lacks for record 0000, named for the user; empty when complete.
QString FaltaDadosEmpresa(const QString& empresa);

// Block 0 as lines (0000, 0001, 0050, 0100, 0990). Throws ErroManad when the company
// data is incomplete.
QList<LinhaManad> GeraBloco0(const ParametrosManad& p);

class ErroManad : public std::runtime_error {
public:
    explicit ErroManad(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

struct ResultadoManad {
    qint64 linhas = 0;     // lines of the file written (0 when none)
    QString arquivo;       // the name written
    QString erro;          // what failed; empty when the file was written
    bool perdida = false;  // it failed for a lost connection: told in the one wording
    bool emUso = false;    // it met rows held by another station: the same run may go again
    bool ok() const { return erro.isEmpty(); }
};

// Writes the whole file. etapa receives the status text of each block as it begins.
ResultadoManad GeraArquivoManad(const QString& escolhido, const ParametrosManad& p,
                                const std::function<void(const QString&)>& etapa = {});

}  // namespace vexqz::in86
