// The check of the IN86 inputs per product.
#include "checks/in86/OutrosIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
// Takes the item range and replaces only its texts, so whatever else faixaItem sets stays in
// force. Product and input can share it because both are item codes, joined to the same item table
// in the query.
FaixaCodigo faixaProduto(const QString& nome, const QString& rotulo, const QString& dicaIni, const QString& dicaFim,
                         const QString& mensagem) {
    FaixaCodigo f = faixaItem(nome);
    f.rotulo = rotulo;
    f.dicaInicial = dicaIni;
    f.dicaFinal = dicaFim;
    f.mensagemMaior = mensagem;
    f.caixaBuscaItem = QStringLiteral("chkEst");  // the items of a product's structure
    return f;
}

}  // namespace

// Unlike the assets, this check works on a range of dates, the start of the formula, and on two
// ranges of item codes. The hidden grid columns serve two ends here: sort keys for the numbers and
// dates, and descriptions that only the report prints.
DefinicaoIN86 definicaoEstPro() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZPro");
    d.titulo = QStringLiteral("Conferência de Insumos Relacionados");
    d.menu = QStringLiteral("1.6.1.6- Insumos / Produto");
    d.rotuloData = QStringLiteral("Início da Formula");
    d.dicaDataInicial = QStringLiteral("Informe a data de Insumos Relacionados inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Insumos Relacionados final, F2 - Consulta calendário.");
    // The base names "txtCodigo" for the product and "txtCodigoSec" for the input link these
    // ranges to the query and to the report filters, which add Inicial and Final to them. A
    // renamed base has to change in all three places.
    d.codigos = {faixaProduto(QStringLiteral("txtCodigo"), QStringLiteral("Código do Produto"),
                              QStringLiteral("Informe o Código de Produto Inicial. F2 - Consulta CódigoS de Produto."),
                              QStringLiteral("Informe o Código de Produto Final. F2 - Consulta Códigos de Produto."),
                              QStringLiteral("Código de Produto inicial maior que a final, verifique e corrija")),
                 faixaProduto(QStringLiteral("txtCodigoSec"), QStringLiteral("Código do Insumo"),
                              QStringLiteral("Informe o Código de Insumo Inicial. F2 - Consulta Códigos de Produto."),
                              QStringLiteral("Informe o Código de Insumo Final. F2 - Consulta Códigos de Produto."),
                              QStringLiteral("Código de Insumo inicial maior que a final, verifique e corrija"))};
    // The boxes run opposite to the ranges: the input comes first here, so caixaValida(1) is the
    // input and caixaValida(2) the product. The names in the next list follow the same order.
    d.caixas = {QStringLiteral("Código do Insumo"), QStringLiteral("Código do Produto")};
    d.nomesCaixas = {QStringLiteral("chkInsumo"), QStringLiteral("chkProduto")};
    d.mostradas = 9;
    // Besides the SELECT field, the numeric and date columns name the hidden column of their sort
    // key: quantity 9, loss 10, start 11 and end 12. These follow directly after the nine visible
    // columns, 0 to 8.
    d.colunas = {colTexto(QStringLiteral("Produto"), 0),
                 colTexto(QStringLiteral("Unid. Prod."), 1),
                 colTexto(QStringLiteral("Insumo"), 2),
                 colTexto(QStringLiteral("Unid. Insu."), 3),
                 colValor(QStringLiteral("Quantidade"), 4, 9, 3),
                 colValor(QStringLiteral("Perda %"), 5, 10),
                 colunaData(QStringLiteral("Início da Formula"), 6, 11),
                 colunaData(QStringLiteral("Fim da Formula"), 7, 12),
                 colMensagem()};
    // The list must have 13 columns before the two descriptions are appended, because the report
    // block reads them by the fixed numbers 13 and 14. Another sort key would push them further
    // and require new numbers there.
    completaChaves(d.colunas, 13);
    d.colunas << colTexto({}, 8) << colTexto({}, 9);  // 13, 14: the product's and the input's descriptions
    // Columns 4 to 7 sort by the key five places further on, so the quantity in 4 uses 9 and the
    // end date in 7 uses 12. The codes, units and message sort by their own text.
    d.ordem = {{0, 3, 0}, {4, 7, 5}, {8, 8, 0}};
    // The case with both boxes is tested first, since either of the single tests would also be
    // true then and give a title that names just one code.
    d.tituloResultado = [](const CheckWindow& w) {
        const bool insumo = w.caixaValida(1), produto = w.caixaValida(2);
        QString s = QStringLiteral("Insumos Relacionados");
        if (produto && insumo) return s + QStringLiteral(" sem Código de Produto/Insumo cadastrado nas Tabelas Aux.");
        if (produto) return s + QStringLiteral(" sem Código de Produto cadastrado nas Tabelas Aux.");
        if (insumo) return s + QStringLiteral(" sem Código de Insumo cadastrado nas Tabelas Aux.");
        return s + QStringLiteral(" nos parâmetros informados");
    };
    // The pairs tie a column of the table to the base name of its range controls. The condition
    // object that comes back is extended with the dates and the options, so its text and its
    // parameters keep growing in the same order.
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("P"),
                                   {{QStringLiteral("PRODUTO"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("INSUMO"), QStringLiteral("txtCodigoSec")}});
        // Only the start of the formula is compared with the period. A formula that began before
        // the initial date is left out even if it is still in force during the period.
        filtroDatas(w, c, QStringLiteral("P.DATAINICIOVIG"));
        // The parentheses around the OR keep it one condition among the others. Without them SQL
        // would read A AND B OR C as (A AND B) OR C, and a row with an unregistered input could
        // get in without meeting the ranges.
        const bool insumo = w.caixaValida(1), produto = w.caixaValida(2);
        // Either code missing is enough when both options are ticked.
        if (produto && insumo) c.e(QLatin1Char('(') + semItem(QStringLiteral("P"), QStringLiteral("PRODUTO")) + QStringLiteral(" OR ") +
                                   semItem(QStringLiteral("P"), QStringLiteral("INSUMO")) + QLatin1Char(')'));
        else if (produto) c.e(semItem(QStringLiteral("P"), QStringLiteral("PRODUTO")));
        else if (insumo) c.e(semItem(QStringLiteral("P"), QStringLiteral("INSUMO")));
        // The item table is joined twice, once for the product and once for the input, by company
        // and code. They must remain LEFT JOINs: an inner join would drop the rows whose code has
        // no item, which are the ones the options look for. Both descriptions have the same field
        // name, so they are told apart by position, 8 and 9.
        preencheIN86(w,
                     QStringLiteral("SELECT P.PRODUTO, P.UNIDADEPROD, P.INSUMO, P.UNIDADEINSU, P.QUANTIDADE, P.PERCPERDA, "
                                    "P.DATAINICIOVIG, P.DATAFIMVIG, IP.DESCRICAO, II.DESCRICAO FROM QZEstProduto P "
                                    "LEFT JOIN QZCadastroItem IP ON IP.CODIGOEMP = P.CODIGOEMP AND IP.CODIGOITEM = P.PRODUTO "
                                    "LEFT JOIN QZCadastroItem II ON II.CODIGOEMP = P.CODIGOEMP AND II.CODIGOITEM = P.INSUMO "
                                    "WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY P.PRODUTO, P.INSUMO, P.DATAINICIOVIG"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE INSUMOS RELACIONADOS");
    // The same choice as in the window title, but taken from the saved filters by box name. The
    // title has 35 characters, so the text in column 37 follows after one blank.
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        const bool insumo = f.marcada(QStringLiteral("chkInsumo")), produto = f.marcada(QStringLiteral("chkProduto"));
        QString v = QStringLiteral(" ");
        if (produto && insumo) v = QStringLiteral("- VALIDA CÓDIGO DE PRODUTO E CÓDIGO DE INSUMO");
        else if (produto) v = QStringLiteral("- VALIDA CÓDIGO DE PRODUTO");
        else if (insumo) v = QStringLiteral("- VALIDA CÓDIGO DE INSUMO");
        return LinhaRelatorio().em(1, QStringLiteral("CONFERÊNCIA DE INSUMOS RELACIONADOS")).em(37, v).texto();
    };
    d.margem = 3;
    d.linhaEmBranco = false;
    // Produces two lines: the period, and below it the two code ranges side by side, from columns
    // 19 and 82.
    d.filtros = [](const FiltrosConsulta& f) {
        QString periodo = textoPeriodo(QStringLiteral("DATA DE INÍCIO DA FORMULA"), f.texto(QStringLiteral("txtInicial")),
                                       f.texto(QStringLiteral("txtFinal")));
        // Puts a blank before the colon when the period text reads "TODAS"; with any other text
        // the pattern isn't found and the line stays as it was. The pattern depends on the label
        // passed just above ending in "FORMULA".
        periodo.replace(QStringLiteral("FORMULA: TODAS "), QStringLiteral("FORMULA : TODAS "));
        return QStringList{periodo,
                           LinhaRelatorio()
                               .em(19, QStringLiteral("PRODUTO DE: ") + f.texto(QStringLiteral("txtCodigoInicial")) +
                                           QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoFinal")))
                               .em(82, QStringLiteral("INSUMO DE: ") + f.texto(QStringLiteral("txtCodigoSecInicial")) +
                                           QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoSecFinal")))
                               .texto()};
    };
    d.colunasRelatorio = {
        QStringLiteral("PRODUTO                                                          UNI.MED.  FORMULA: INÍCIO      FIM                                                        "),
        QStringLiteral("                     INSUMO                                                                                                              QUANTIDADE PERDA %"),
        QStringLiteral("                     MENSAGEM                                                                                                                              ")};
    // Two lines per grid row, the product and then its input. Each code is joined by a hyphen to
    // its description from hidden column 13 or 14; an empty description leaves the hyphen at the
    // end, as in "A1-". Code and description have 67 columns on both lines, 1 to 67 and 22 to 88,
    // before the unit. The quantity ends in column 147 and the loss in 155.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{LinhaRelatorio()
                               .em(1, g.textMatrix(r, 0) + QLatin1Char('-') + g.textMatrix(r, 13))
                               .em(68, g.textMatrix(r, 1))
                               .em(85, g.textMatrix(r, 6))
                               .em(97, g.textMatrix(r, 7))
                               .texto(),
                           LinhaRelatorio()
                               .em(22, g.textMatrix(r, 2) + QLatin1Char('-') + g.textMatrix(r, 14))
                               .em(89, g.textMatrix(r, 3))
                               .direita(129, g.textMatrix(r, 4), 19)
                               .direita(150, g.textMatrix(r, 5), 6)
                               .texto()};
    };
    return d;
}

}  // namespace vexqz::checks
