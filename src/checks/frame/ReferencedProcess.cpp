/*
 * Assembles the list of a document's referenced processes: its columns, sort keys and query, from
 * the parts a check supplies. The query closure fills the grid row by row and leaves the origin
 * cells to originCells.
 */
#include "checks/frame/ReferencedProcess.h"

#include <QSqlQuery>

namespace vexqz::checks {

void originCells(FlexGrid* grade, int linha, int coluna, const QString& origem, const QString& rotulo) {
    grade->setTextMatrix(linha, coluna, rotulo);
    if (origem != QLatin1String("1") && origem != QLatin1String("3") && origem != QLatin1String("9"))
        grade->setTextMatrix(linha, coluna + 1, QStringLiteral("Origem do Processo inválido"));
}

TipoRegistro referencedProcessKind(const ReferencedProcess& p) {
    TipoRegistro t;
    t.caption = QStringLiteral("Processo");
    t.dica = p.hint;
    // Called first only to count the columns, because the sort keys start after all the shown
    // ones. With n = 5, total, number, origin and fault take columns 5 to 8, so the dates are
    // keyed from 9 and the total at 11. The last two document columns must be the dates.
    const QList<Coluna> documento = p.documentColumns(0);
    const int n = int(documento.size());
    t.mostradas = n + 4;
    t.colunas = p.documentColumns(n + 4);
    t.colunas << colunaValor(p.totalTitle, n, n + 6) << colunaTexto(QStringLiteral("Nº do Processo"), n + 1)
              << (p.originSample ? colunaAmostra(QStringLiteral("Origem do Processo"), -1,
                                                 QStringLiteral("3 - Secretaria da Receita Federal do Brasil"))
                                 : colunaTexto(QStringLiteral("Origem do Processo"), -1))
              << colunaTexto({}, -1);
    completaChaves(t.colunas, n + 7);
    // Key texts, process number to fault, then dates and total by their keys.
    t.ordem = {{0, n - 3, 0}, {n + 1, n + 3, 0}, {n - 2, n, 6}};
    t.titulo = [title = p.title](const CheckWindow&) { return title; };
    // Captures a copy of p, so the closure outlives the argument; the filter is read anew at each
    // query.
    t.consulta = [p, n](CheckWindow& w) {
        const CondicaoSql c = p.filter(w);
        const QString sql = QStringLiteral("SELECT ") + p.documentFields + QStringLiteral(", ") + p.totalField +
                            QStringLiteral(", X.NUMEROPROC, X.ORIGEM FROM ") + p.master + QStringLiteral(" M JOIN ") +
                            p.processes + QStringLiteral(" X ON ") +
                            (p.join.isEmpty() ? juncaoChave(QStringLiteral("M"), QStringLiteral("X")) : p.join) +
                            QStringLiteral(" WHERE ") + c.sql + p.order;
        const auto rotulo = p.originLabel;
        w.preenche(sql, c.params, [n, rotulo](const QSqlQuery& q, FlexGrid* g, int linha) {
            // Field n + 2 is the origin only if documentFields selects exactly n columns.
            const QString origem = q.value(n + 2).toString();
            originCells(g, linha, n + 2, origem, rotulo(origem));
        });
    };
    return t;
}

}  // namespace vexqz::checks
