// The check of the IN86 inventory register.
#include "checks/in86/OutrosIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

// Turns a stock situation code into its label, and an empty result means the code is none of "1",
// "2" or "3". The query hook relies on that empty result to flag a row, and the report prints the
// label where the grid shows only the code. The comparison is exact, so a new code must be added
// here or its rows are marked invalid.
QString situacaoEstoque(const QString& codigo) {
    if (codigo == QLatin1String("1")) return QStringLiteral("1-Próprio em poder do Contribuinte");
    if (codigo == QLatin1String("2")) return QStringLiteral("2-Próprio em poder de Terceiros");
    if (codigo == QLatin1String("3")) return QStringLiteral("3-De Terceiros em poder do Contribuinte");
    return {};
}

// Describes the whole inventory window as data plus lambdas. The query lambda fills the grid, and
// the report lambdas then read the grid and the filters of the last query. They capture nothing,
// so the description can be returned and copied freely. Grid column numbers, SELECT field
// positions and control names are repeated across them and must be changed together.
DefinicaoIN86 definicaoEstInv() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZInv");
    d.titulo = QStringLiteral("Conferência de Registro de Inventario");
    d.menu = QStringLiteral("1.6.1.5.2- Registro de Inventario");
    d.rotuloData = QStringLiteral("Registro");
    d.dicaDataInicial = QStringLiteral("Informe a data de Registro de Inventario inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Registro de Inventario final, F2 - Consulta calendário.");
    FaixaCodigo item = faixaItemEstoque();
    item.dicaInicial = QStringLiteral("Informe o Código de Mercadoria Inicial. F2 - Consulta.");
    item.dicaFinal = QStringLiteral("Informe o Código de Mercadoria Final. F2 - Consulta.");
    item.caixaBuscaItem = QStringLiteral("chkInv");  // the items with an inventory row
    d.codigos = {item};
    d.caixas = {QStringLiteral("Controle de Estoque"), QStringLiteral("Código da Mercadoria")};
    d.nomesCaixas = {QStringLiteral("chkCEstoque"), QStringLiteral("chkDocumento")};
    // Columns 0 to 6 are shown; the sort keys and the description sit behind them.
    d.mostradas = 7;
    // The first number is the SELECT field. The last one of the date, and the 8 and 9 of the
    // values, are the grid columns holding their sort keys.
    d.colunas = {colunaData(QStringLiteral("Data Inventario"), 0, 7),
                 colTexto(QStringLiteral("Situação"), 1),
                 colTexto(QStringLiteral("Mercadoria"), 2),
                 colTexto(QStringLiteral("Unid. Med."), 3),
                 colValor(QStringLiteral("Quantidade"), 4, 8, 3),
                 colValor(QStringLiteral("Valor Total"), 5, 9),
                 colMensagem()};
    // Must run before the description is appended: keys take columns 7 to 9, which puts the
    // description at 10, where the report block reads it.
    completaChaves(d.colunas, 10);
    d.colunas << colTexto({}, 6);  // 10: the item's description
    // First column, last column, and the distance to the sort key: 0+7 is 7, 4+4 is 8 and 5+4 is
    // 9, while text columns sort on themselves.
    d.ordem = {{0, 0, 7}, {1, 3, 0}, {4, 5, 4}, {6, 6, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        QString s = QStringLiteral("Registro de Inventario");
        if (w.caixaValida(2)) s += QStringLiteral(" sem Código de Mercadoria cadastrado nas Tabelas Aux.");
        if (w.caixaValida(1)) s += QStringLiteral(" sem Controle de Estoque");
        if (!w.caixaValida(1) && !w.caixaValida(2)) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    // Boxes are numbered from 1 in the order of the captions. Each ticked box adds its condition
    // to the same WHERE, so with both ticked a row must meet both.
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("V"), {{QStringLiteral("MERCADORIA"), QStringLiteral("txtCodigo")}});
        filtroDatas(w, c, QStringLiteral("V.DATAINV"));
        if (w.caixaValida(2)) c.e(semItem(QStringLiteral("V"), QStringLiteral("MERCADORIA")));
        // Movements of the inventory's year or earlier; SUBSTR reads alike on both backends.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZEstEstoque X WHERE X.CODIGOEMP = V.CODIGOEMP AND "
                               "X.CODIGOUNIDADE = V.CODIGOUNIDADE AND X.MERCADORIA = V.MERCADORIA AND "
                               "SUBSTR(X.DATAMOVIMENTO, 1, 4) <= SUBSTR(V.DATAINV, 1, 4))"));
        // The LEFT JOIN keeps rows whose item is not registered, the very ones the second box
        // looks for; their description is just empty.
        preencheIN86(w,
                     QStringLiteral("SELECT V.DATAINV, V.SITUACAOEST, V.MERCADORIA, V.UNIDADE, V.QUANTIDADE, V.VALORTOTAL, "
                                    "CI.DESCRICAO FROM QZEstInv V LEFT JOIN QZCadastroItem CI ON CI.CODIGOEMP = V.CODIGOEMP "
                                    "AND CI.CODIGOITEM = V.MERCADORIA WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY V.DATAINV, V.MERCADORIA, V.SITUACAOEST"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Grid column 6 is the message, not SELECT field 6, which is the
                         // description and goes to column 10.
                         if (situacaoEstoque(q.value(1).toString()).isEmpty())
                             g->setTextMatrix(linha, 6, QStringLiteral("Situação de Estoque inválida"));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE REGISTRO DE INVENTARIO");
    // Both options print when both are ticked.
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        // With both boxes ticked the title ends in "- VALIDA CONTROLE DE ESTOQUE E CÓDIGO DE
        // MERCADORIA"; with none, only the plain title is printed.
        QStringList v;
        if (f.marcada(QStringLiteral("chkCEstoque"))) v << QStringLiteral("CONTROLE DE ESTOQUE");
        if (f.marcada(QStringLiteral("chkDocumento"))) v << QStringLiteral("CÓDIGO DE MERCADORIA");
        LinhaRelatorio l;
        l.em(1, QStringLiteral("CONFERÊNCIA DE REGISTRO DE INVENTARIO"));
        if (!v.isEmpty()) l.em(40, QStringLiteral("- VALIDA ") + v.join(QStringLiteral(" E ")));
        return l.texto();
    };
    d.margem = 2;
    d.linhaEmBranco = false;
    d.filtros = [](const FiltrosConsulta& f) {
        QString periodo =
            textoPeriodo(QStringLiteral("DATA INVENTARIO"), f.texto(QStringLiteral("txtInicial")), f.texto(QStringLiteral("txtFinal")));
        // Changes only the text for an open period, adding a space before the colon; a period with
        // dates passes through unaltered.
        periodo.replace(QStringLiteral("INVENTARIO: TODAS "), QStringLiteral("INVENTARIO : TODAS "));
        return QStringList{LinhaRelatorio()
                               .em(1, periodo)
                               .em(65, QStringLiteral("MERCADORIA DE: ") + f.texto(QStringLiteral("txtCodigoInicial")) +
                                           QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoFinal")))
                               .texto()};
    };
    d.colunasRelatorio = {QStringLiteral("DATA INV.  SITUAÇÃO DO ESTOQUE              MERCADORIA                                 "
                                         "                      UNI.MED.         QUANTIDADE        VALOR TOTAL"),
                          QStringLiteral("           MENSAGEM")};
    d.bloco = [](const FlexGrid& g, int r) {
        // Positions follow the heading strings above. The label is cut to 32 characters so that it
        // ends before position 45: "3-De Terceiros em poder do Contribuinte" prints as "3-De
        // Terceiros em poder do Contr".
        QStringList b{LinhaRelatorio()
                          .em(1, g.textMatrix(r, 0))
                          .em(12, situacaoEstoque(g.textMatrix(r, 1)).leftJustified(32, QLatin1Char(' '), true))
                          .em(45, g.textMatrix(r, 2) + QLatin1Char('-') + g.textMatrix(r, 10))
                          .em(112, g.textMatrix(r, 3))
                          .direita(118, g.textMatrix(r, 4), 19)
                          .direita(138, g.textMatrix(r, 5), 18)
                          .texto()};
        // The second line appears only for rows with a message, starting at 12 to stand under the
        // "MENSAGEM" heading.
        if (!g.textMatrix(r, 6).trimmed().isEmpty()) b << LinhaRelatorio().em(12, g.textMatrix(r, 6)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
