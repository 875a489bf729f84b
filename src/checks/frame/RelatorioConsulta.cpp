/*
 * Turns a query's filters and grid into a printable report. fotografaFiltros captures the entered
 * values, the text helpers word them, and LinhaRelatorio places fields by column. A field that no
 * longer fits is pushed to a new line, held as a line break in the text, and linhasImpressas
 * splits such texts before montaRelatorio counts and prints them.
 */
#include "checks/frame/RelatorioConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "checks/frame/CheckWindow.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

FiltrosConsulta fotografaFiltros(const CheckWindow& w) {
    FiltrosConsulta f;
    // Unnamed edits and the inner edit of a combo box are left out, since values are stored by
    // object name.
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && !qobject_cast<QComboBox*>(e->parent())) f.campos.insert(e->objectName(), w.valor(e->objectName()));
    // isHidden is true only for a box hidden itself, so ticks still count while the window is not
    // shown.
    for (QCheckBox* c : w.findChildren<QCheckBox*>())
        if (c->isChecked() && !c->isHidden()) f.marcadas.insert(c->objectName());
    f.valor = w.campoValor();
    return f;
}

// 31122024 prints as 31/12/2024; text of another length is returned unchanged.
QString dataRelatorio(const QString& d) {
    if (d.size() != 8) return d;
    return d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4);
}

QString textoPeriodo(const QString& prefixo, const QString& inicial, const QString& final) {
    const bool a = !inicial.trimmed().isEmpty(), b = !final.trimmed().isEmpty();
    if (a && b)
        return prefixo + QStringLiteral(" DE: ") + dataRelatorio(inicial) + QStringLiteral(" ATÉ ") + dataRelatorio(final);
    if (a) return prefixo + QStringLiteral(" A PARTIR DE: ") + dataRelatorio(inicial);
    if (b) return prefixo + QStringLiteral(" ATÉ: ") + dataRelatorio(final);
    return prefixo + QStringLiteral(": TODAS ");
}

QString textoDirecao(bool entrada, bool saida) {
    if (entrada && !saida) return QStringLiteral("TIPO DE NOTA : ENTRADA");
    if (saida && !entrada) return QStringLiteral("TIPO DE NOTA : SAÍDA");
    return QStringLiteral("TIPO DE NOTA : ENTRADA E SAIDA");
}

QString alinhaDireita(const QString& texto, int largura) {
    return texto.size() >= largura ? texto : texto.rightJustified(largura, QLatin1Char(' '));
}

// On a line of 20 characters, column 15 starts a new line and column 25 stays on it. An empty line
// always takes the field.
LinhaRelatorio& LinhaRelatorio::em(int coluna, const QString& texto) {
    // The print position is already past the column: the field starts on the next line.
    if (m_linhas.last().size() >= qMax(1, coluna)) m_linhas << QString();
    ReportFrame::putAt(m_linhas.last(), coluna, texto);
    return *this;
}

QStringList linhasImpressas(const QStringList& textos) {
    QStringList out;
    for (const QString& t : textos) out += t.split(QLatin1Char('\n'));
    return out;
}

void poeValida(QStringList& linhas, LinhaRelatorio& linha, int coluna, int colunaSegue, const QString& texto,
               int limite) {
    if (texto.size() < limite) {
        linha.em(coluna, texto);
        linhas << linha.texto();
        return;
    }
    // With limite 10, a text of 12 characters prints 9 here and the other 3 on the next line at
    // colunaSegue. The rest is not split again.
    linha.em(coluna, texto.left(limite - 1));
    linhas << linha.texto();
    linhas << LinhaRelatorio().em(colunaSegue, texto.mid(limite - 1)).texto();
}

ReportFrame montaRelatorio(const RelatorioConsulta& r, const FlexGrid& grade) {
    // A title line with a pushed field goes on in the heading's first lines.
    const QStringList titulo = r.titulo.split(QLatin1Char('\n'));
    // split returns at least one element even for an empty title, so first() is valid.
    ReportFrame rel({PrefixoTitulo(r.menu) + gSessao().gNomeEmpresa, titulo.first()});
    QStringList cabecalho = titulo.mid(1);
    cabecalho << QString();
    cabecalho += linhasImpressas(r.filtros);
    cabecalho << QString();
    cabecalho += linhasImpressas(r.colunas);
    rel.setHeadingLines(cabecalho);
    for (int i = 0; i < grade.rows(); ++i) {
        // The block is split before room is reserved: 3 lines plus a blank need 4, but a margem of
        // 6 reserves 6.
        const QStringList bloco = linhasImpressas(r.bloco(grade, i));
        // A block never splits across pages, pushed fields included.
        rel.ensureRoom(qMax(r.margem, int(bloco.size()) + (r.linhaEmBranco ? 1 : 0)));
        for (const QString& l : bloco) rel.addLine(l);
        if (r.linhaEmBranco) rel.addBlank();
    }
    return rel;
}

}  // namespace vexqz::checks
