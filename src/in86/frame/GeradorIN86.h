#pragma once
// Writing an IN86 file and its companion listing.
//
// GeraArquivoIN86 runs the kind's selection (bound values; its ORDER BY ends with the
// remaining key columns, so the same rows always give the same file) and writes one
// fixed-width record per row, ISO-8859-1, CR LF, on the file-writer kit: the file is written
// beside the chosen name and takes it only when complete. A record that cannot be written
// stops the run, naming its key and the field; the chosen name is then left as it was.
//
// GeraListagemComplementar writes the listing beside the IN86 file (NomeArquivoListagem),
// reading the file back one record at a time, so any size is listed in constant memory.
// It never reports to its caller: a failure shows the error box and leaves no listing.
// GeraArquivoComListagem writes both and puts them under their names together.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>

#include "in86/frame/LayoutIN86.h"

namespace vexqz::in86 {

struct ResultadoGeracao {
    qint64 registros = 0;
    QString erro;                // what failed; empty when the file was written
    bool perdida = false;        // it failed for a lost connection: told in the one wording
    bool emUso = false;          // it met rows held by another station: the same run may go again
    bool ok() const { return erro.isEmpty(); }
};

// Writes the rows of sql into caminho. With no row nothing is written and the file under
// that name is left untouched (registros 0).
ResultadoGeracao GeraArquivoIN86(const QString& caminho, const MontadorRegistro& montador, const QString& sql,
                                 const QVariantList& params);

// The same for a kind whose rows are computed rather than selected: linhas gives them (it may
// throw DatabaseError), each with the columns the builder names.
ResultadoGeracao GeraArquivoIN86(const QString& caminho, const MontadorRegistro& montador,
                                 const std::function<QList<QSqlRecord>()>& linhas);

// "/d/a.v2/X" -> "/d/a.v2/X.lst", "/d/X.TXT" -> "/d/X.lst": the extension of the file
// name is replaced (or ".lst" added); a "." in a folder name is never taken for one.
QString NomeArquivoListagem(const QString& arquivo);

struct Listagem {
    QString arquivo;             // the IN86 file just written
    qint64 registros = 0;
    QString tabela;              // selects title and layout
    QString periodo;             // shown on the declaration page
    QString tipo;                // selects among the titles of a kind
    QString unidade;             // empty for files of the whole company
    QString variante;            // "ANTER", "ANTER1" or current
};

// Writes the listing; throws on failure (the listing is then not left under its name).
// Answers false, writing nothing, when the login company has no row.
bool EscreveListagem(const Listagem& l);
// Failures are shown ("Erro gerando arquivo complementar"), never passed on.
void GeraListagemComplementar(const QString& arquivo, qint64 registros, const QString& tabela, const QString& periodo,
                              const QString& tipo, const QString& unidade, const QString& variante);

// The generators' call: an IN86 file and its listing, which replace the earlier file and
// listing together or not at all. geraArquivo writes the file at the path it is given (one
// aside from caminho); when it wrote records the listing is written from that file, with
// listagem's other values, and both take their names at once. A run that fails or dies
// leaves the earlier file and listing as they were; a listing that fails is shown as
// GeraListagemComplementar does, and the file then takes its name while the earlier
// listing goes, so a file never stands beside another run's listing.
ResultadoGeracao GeraArquivoComListagem(const QString& caminho,
                                        const std::function<ResultadoGeracao(const QString&)>& geraArquivo,
                                        Listagem listagem);

// The period text of a date range: "DD/MM/YYYY até DD/MM/YYYY" from DDMMYYYY digits (an
// empty date gives an empty side).
QString PeriodoListagem(const QString& inicialDDMMAAAA, const QString& finalDDMMAAAA);

// The operating system named on the volume label.
QString SistemaOperacional();

}  // namespace vexqz::in86
