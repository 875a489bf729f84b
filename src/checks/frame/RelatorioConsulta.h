#pragma once
// The printed report of a check window: the program line with the menu entry's prefix and
// the company, the report title, the filters of the last query, the column headings, then
// every grid row as a block of lines that never splits across pages, in the grid's order.
// The filters are taken when the query runs, so a filter edited afterwards does not print
// against rows it did not select.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ReportFrame.h"

namespace vexqz {
class FlexGrid;
}

namespace vexqz::checks {

class CheckWindow;

struct FiltrosConsulta {
    QMap<QString, QString> campos;  // text fields by name; dates as their DDMMYYYY digits
    QSet<QString> marcadas;         // ticked boxes by name
    QString valor;                  // the choice of `txtCampo`
    QString texto(const QString& nome) const { return campos.value(nome); }
    bool marcada(const QString& nome) const { return marcadas.contains(nome); }
};
FiltrosConsulta fotografaFiltros(const CheckWindow& w);

// DDMMYYYY digits as DD/MM/YYYY.
QString dataRelatorio(const QString& ddmmyyyy);
// "<prefixo> DE: a ATÉ b", "<prefixo> A PARTIR DE: a", "<prefixo> ATÉ: b" or "<prefixo>: TODAS ".
QString textoPeriodo(const QString& prefixo, const QString& inicial, const QString& final);
// "TIPO DE NOTA : ENTRADA", "... : SAÍDA" or "... : ENTRADA E SAIDA".
QString textoDirecao(bool entrada, bool saida);
// A value right-aligned in a slot of the given width; a wider value prints whole.
QString alinhaDireita(const QString& texto, int largura);

// A line composed of texts at 1-based columns. A text that has run past the column of the
// next one pushes that one to the same column of a new line, so nothing printed is overwritten;
// the lines then travel joined by '\n' (linhasImpressas splits them).
class LinhaRelatorio {
public:
    LinhaRelatorio& em(int coluna, const QString& texto);
    LinhaRelatorio& direita(int coluna, const QString& texto, int largura) {
        return em(coluna, alinhaDireita(texto, largura));
    }
    QString texto() const { return m_linhas.join(QLatin1Char('\n')); }
    operator QString() const { return texto(); }

private:
    QStringList m_linhas{QString()};
};

// The printed lines of report texts that may hold pushed fields.
QStringList linhasImpressas(const QStringList& textos);

// Places the "VALIDA:" text at coluna; a text of `limite` characters or more is cut after its
// (limite-1)th character and goes on at colunaSegue of a new line appended to linhas.
void poeValida(QStringList& linhas, LinhaRelatorio& linha, int coluna, int colunaSegue, const QString& texto,
               int limite);

struct RelatorioConsulta {
    QString menu;           // caption of the window's menu entry
    QString titulo;
    QStringList filtros;    // the filter lines as they print
    QStringList colunas;    // the column heading lines
    int margem = 7;         // lines a block needs with its empty line
    std::function<QStringList(const FlexGrid&, int linha)> bloco;
    bool linhaEmBranco = true;  // an empty line after each block
};

ReportFrame montaRelatorio(const RelatorioConsulta& r, const FlexGrid& grade);

}  // namespace vexqz::checks
