// The check of the IN86 stock movements.
#include "checks/in86/OutrosIN86.h"
#include "common/Numeros.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

// The two tests are independent, so one row can carry both messages. A value that ValorNumerico
// can't read falls back to Valor(), so a blank field goes through the same comparisons as a
// number. Cost 0 with total 10 and quantity 4 gives "por valor", because just one side is zero,
// then "por calculo", because 0 differs from 2.5, joined by one space.
QString mensagemCustoUnitario(const QVariant& custoUnitario, const QVariant& valorTotal, const QVariant& quantidade) {
    const Valor custo = ValorNumerico(custoUnitario).value_or(Valor());
    const Valor total = ValorNumerico(valorTotal).value_or(Valor());
    const Valor qtde = ValorNumerico(quantidade).value_or(Valor());
    QString m;
    // Compares just whether the two sides are zero, so it also works when the quantity is zero,
    // where the calculation below is skipped to avoid the division.
    if (custo.isZero() != total.isZero()) m = QStringLiteral("Custo Unitário diverge do Valor Total por valor");
    // Both sides in fixed point at four decimals, the quotient rounded: a cost that agrees once
    // rounded passes.
    if (!qtde.isZero() && custo.arredondado(4) != total / qtde) {
        if (!m.isEmpty()) m += QLatin1Char(' ');
        m += QStringLiteral("Custo Unitário diverge do Valor Total por calculo");
    }
    return m;
}

// Grid columns 0 to 12 are shown, 13 to 16 are the keys of the date and value columns, and 17
// holds the item's description. The lambdas address columns by these positions, so inserting or
// moving one means changing the key numbers, ordem, the message hook and bloco together.
DefinicaoIN86 definicaoEstEst() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZEst");
    d.titulo = QStringLiteral("Conferência de Controle de Estoque");
    d.menu = QStringLiteral("1.6.1.5.1- Controle de Estoque");
    d.rotuloData = QStringLiteral("Movimento");
    d.dicaDataInicial = QStringLiteral("Informe a data de Movimento inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Movimento final, F2 - Consulta calendário.");
    FaixaCodigo item = faixaItemEstoque();
    item.dicaInicial = QStringLiteral("Informe o Código de Mercadoria Inicial. F2 - Consulta Códigos de Mercadoria.");
    item.dicaFinal = QStringLiteral("Informe o Código de Mercadoria Final. F2 - Consulta Códigos de Mercadoria.");
    item.caixaBuscaItem = QStringLiteral("chkEstq");  // the items with a stock movement
    d.codigos = {item};
    // Labels and names are paired by position, and caixaValida counts from 1, so caixaValida(1) is
    // chkDocumento. The box in caixasFora is outside that count and is read by its name through
    // marcado.
    d.caixas = {QStringLiteral("Código da Mercadoria")};
    d.nomesCaixas = {QStringLiteral("chkDocumento")};
    d.caixasFora = {QStringLiteral("Registro de Inventario")};
    d.nomesCaixasFora = {QStringLiteral("chkRegistroInv")};
    d.mostradas = 13;
    // The first number after a title is the field in the SELECT of consulta, not the grid
    // position: Histórico stands in grid column 11 but reads field 6, and Unid. Med. stands in 6
    // but reads 7. Reordering the SELECT means renumbering here.
    d.colunas = {colTexto(QStringLiteral("Mercadoria"), 0),
                 colTexto(QStringLiteral("Natureza"), 1),
                 colTexto(QStringLiteral("Tipo Doc."), 2),
                 colTexto(QStringLiteral("Série"), 3),
                 colTexto(QStringLiteral("Nº do Documento"), 4),
                 colunaData(QStringLiteral("Data Movimento"), 5, 13),
                 colTexto(QStringLiteral("Unid. Med."), 7),
                 colValor(QStringLiteral("Quantidade"), 8, 14, 3),
                 colTexto(QStringLiteral("Tipo"), 9),
                 colValor(QStringLiteral("CustoUnitário"), 10, 15, 4),
                 colValor(QStringLiteral("Valor Total"), 11, 16),
                 colTexto(QStringLiteral("Histórico"), 6),
                 colMensagem()};
    // Thirteen columns are declared above and they name four keys, 13 to 16. Filling up to 17
    // makes the description appended next land in column 17, where bloco looks for it.
    completaChaves(d.colunas, 17);
    d.colunas << colTexto({}, 12);  // 17: the item's description, joined in the query for the report
    // The first two numbers of the entries are column ranges that together cover 0 to 12 without
    // gap or overlap. The text columns carry 0 as third number, the date and value columns another
    // one.
    d.ordem = {{0, 4, 0}, {5, 5, 8}, {6, 6, 0}, {7, 7, 7}, {8, 8, 0}, {9, 10, 6}, {11, 12, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        const bool documento = w.caixaValida(1), inventario = w.marcado(QStringLiteral("chkRegistroInv"));
        QString s = QStringLiteral("Controle de Estoque");
        if (documento) s += QStringLiteral(" sem Código de Mercadoria cadastrado nas Tabelas Aux.");
        if (inventario) s += QStringLiteral(" sem Registro de Inventario");
        if (!documento && !inventario) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    d.consulta = [](CheckWindow& w) {
        // The range name "txtCodigo" is the one faixaItemEstoque sets; filtroBase adds "Inicial"
        // and "Final" to it to find the two fields.
        CondicaoSql c = filtroBase(w, QStringLiteral("E"), {{QStringLiteral("MERCADORIA"), QStringLiteral("txtCodigo")}});
        filtroDatas(w, c, QStringLiteral("E.DATAMOVIMENTO"));
        if (w.caixaValida(1)) c.e(semItem(QStringLiteral("E"), QStringLiteral("MERCADORIA")));
        // An inventory of the same unit and item in the movement's year; SUBSTR reads alike on
        // both backends.
        if (w.marcado(QStringLiteral("chkRegistroInv")))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZEstInv X WHERE X.CODIGOEMP = E.CODIGOEMP AND "
                               "X.CODIGOUNIDADE = E.CODIGOUNIDADE AND X.MERCADORIA = E.MERCADORIA AND "
                               "SUBSTR(X.DATAINV, 1, 4) = SUBSTR(E.DATAMOVIMENTO, 1, 4))"));
        // The LEFT JOIN keeps movements whose item is not registered; an inner join would drop
        // exactly the rows that chkDocumento looks for. No placeholder stands before WHERE, so
        // c.params binds to the marks of c.sql from the first one on.
        preencheIN86(w,
                     QStringLiteral("SELECT E.MERCADORIA, E.NATUREZA, E.TIPODOCUMENTO, E.SERIE, E.NUMERODOCUMENTO, "
                                    "E.DATAMOVIMENTO, E.HISTORICO, E.UNIDADE, E.QUANTIDADE, E.TIPOMOVIMENTO, "
                                    "E.CUSTOUNITARIO, E.VALORTOTAL, CI.DESCRICAO FROM QZEstEstoque E "
                                    "LEFT JOIN QZCadastroItem CI ON CI.CODIGOEMP = E.CODIGOEMP AND CI.CODIGOITEM = E.MERCADORIA "
                                    "WHERE ") +
                         c.sql +
                         QStringLiteral(" ORDER BY E.DATAMOVIMENTO, E.MERCADORIA, E.NATUREZA, E.TIPODOCUMENTO, E.SERIE"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // These are field numbers of the query (10 cost, 11 total, 8 quantity),
                         // while 12 is the grid column of the message, which has no field of its
                         // own.
                         g->setTextMatrix(linha, 12, mensagemCustoUnitario(q.value(10), q.value(11), q.value(8)));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE CONTROLE DE ESTOQUE");
    // Both options print when both are ticked.
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        // Reads the filters saved when the query ran, not the boxes as they stand at printing.
        // With both ticked the title ends in "- VALIDA CÓDIGO DE MERCADORIA E REGISTRO DE
        // INVENTARIO".
        QStringList v;
        if (f.marcada(QStringLiteral("chkDocumento"))) v << QStringLiteral("CÓDIGO DE MERCADORIA");
        if (f.marcada(QStringLiteral("chkRegistroInv"))) v << QStringLiteral("REGISTRO DE INVENTARIO");
        return LinhaRelatorio()
            .em(1, QStringLiteral("CONFERÊNCIA DE CONTROLE DE ESTOQUE"))
            .em(40, v.isEmpty() ? QStringLiteral(" ") : QStringLiteral("- VALIDA ") + v.join(QStringLiteral(" E ")))
            .texto();
    };
    d.margem = 3;
    d.linhaEmBranco = false;
    d.filtros = [](const FiltrosConsulta& f) {
        QString periodo =
            textoPeriodo(QStringLiteral("MOVIMENTO"), f.texto(QStringLiteral("txtInicial")), f.texto(QStringLiteral("txtFinal")));
        // QString::replace changes nothing when this exact text is absent, so a period worded
        // otherwise passes through as it is.
        periodo.replace(QStringLiteral("MOVIMENTO: TODAS "), QStringLiteral("MOVIMENTO : TODAS "));
        return QStringList{LinhaRelatorio()
                               .em(1, periodo)
                               .em(59, QStringLiteral("MERCADORIA DE: ") + f.texto(QStringLiteral("txtCodigoInicial")) +
                                           QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoFinal")))
                               .texto()};
    };
    // The three heading lines follow the order of the lines bloco returns: the movement's data,
    // then description and history, then the message.
    d.colunasRelatorio = {
        QStringLiteral("MERCADORIA           N DOC SÉRIE NÚMERO DOC.  MOVIMENTO UNI.MED.                                       "
                       "QUANTIDADE         CUSTO UNITÁRIO        VALOR TOTAL"),
        QStringLiteral("                     DESCRIÇÃO                                     HISTÓRICO                         "
                       "                                                      "),
        QStringLiteral("                     MENSAGEM")};
    // Works from the grid alone, without the query, which is why the description needs a column
    // there. It is cut to 45 characters because it shares its line with the history from column
    // 11.
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b{LinhaRelatorio()
                          .em(1, g.textMatrix(r, 0))
                          .em(22, g.textMatrix(r, 1))
                          .em(24, g.textMatrix(r, 2))
                          .em(28, g.textMatrix(r, 3))
                          .em(34, g.textMatrix(r, 4))
                          .em(47, g.textMatrix(r, 5))
                          .em(58, g.textMatrix(r, 6))
                          .direita(95, g.textMatrix(r, 7), 19)
                          .em(115, g.textMatrix(r, 8))
                          .direita(117, g.textMatrix(r, 9), 20)
                          .direita(138, g.textMatrix(r, 10), 18)
                          .texto(),
                      LinhaRelatorio().em(22, g.textMatrix(r, 17).left(45)).em(68, g.textMatrix(r, 11)).texto()};
        // A row without a message takes two printed lines, one with a message three.
        if (!g.textMatrix(r, 12).trimmed().isEmpty()) b << LinhaRelatorio().em(22, g.textMatrix(r, 12)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
