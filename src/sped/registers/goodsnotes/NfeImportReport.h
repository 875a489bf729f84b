#pragma once
// The printed report of an NF-e XML import run: one line per file taken, rejection, item
// created, failed write and note written, then the totals. Landscape, 134 columns of the
// report font, headed on every page with the import's title, the page number, the date and the
// file being imported when the page begins. It goes to the printer or to a PDF file at the end
// of the run (imprimeRelatorio), and its text pages are what would print.
#include <QDateTime>
#include <QString>

#include "platform/ReportFrame.h"

namespace vexqz {

class NfeImportReport {
public:
    // tituloMenu: the caption of the register's menu entry; empresa: the company's name.
    NfeImportReport(const QString& tituloMenu, const QString& empresa, const QDateTime& quando);

    // The file named in the heading of the pages started from now on.
    void defineArquivo(const QString& nome);
    // One entry; kind "Certo", "Erro", "Rejeitado" or "Mensagem" (others print nothing).
    // ultima: the closing entry of the run, which also prints the totals.
    void ImprimeOcorrencia(const QString& texto, const QString& tipo, bool ultima);

    int certos() const { return m_certos; }
    int erros() const { return m_erros; }
    int rejeitados() const { return m_rejeitados; }
    ReportFrame& frame() { return m_frame; }

    static constexpr int kColunas = 134;

private:
    // One entry: the label in the first line, the text over as many lines as it needs.
    void entrada(const QString& rotulo, const QString& texto);

    ReportFrame m_frame;
    int m_certos = 0, m_erros = 0, m_rejeitados = 0;
};

}  // namespace vexqz
