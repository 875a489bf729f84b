// The checks of the IN86 export dispatches and import declarations: one design over two tables.
#include "checks/in86/OutrosIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {

// Fills one definition for either table, with exportacao choosing the texts, columns and SQL. The
// lambdas capture exportacao and mensagem by value because they run after this call has returned.
// The grid columns, the SELECT list and the fixed indices inside the lambdas describe the same
// row, so a column added in one place shifts the others.
DefinicaoIN86 comercioExterior(bool exportacao) {
    DefinicaoIN86 d;
    d.nome = exportacao ? QStringLiteral("frmConQZExp") : QStringLiteral("frmConQZImp");
    d.titulo = exportacao ? QStringLiteral("Conferência de Despachos de Exportação")
                          : QStringLiteral("Conferência de Declarações de Importação");
    d.menu = exportacao ? QStringLiteral("1.6.1.4.1- Exportação") : QStringLiteral("1.6.1.4.2- Importação");
    d.rotuloData = QStringLiteral("Emissão");
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    const FaixaCodigo modelo =
        faixaCodigo(QStringLiteral("txtCodigo"), QStringLiteral("Documento"), 2,
                    QStringLiteral("Informe o Modelo de Documento Inicial. F2 - Consulta os Modelos de Documentos."),
                    QStringLiteral("Informe o Modelo de Documento Final. F2 - Consulta os Modelos de Documentos."),
                    QStringLiteral("Mod. de Documento inicial maior que a final, verifique e corrija"),
                    QStringLiteral("Selecione um Modelo de Documento"),
                    QStringLiteral("SELECT CODIGO AS Codigo , DESCRICAO AS Nome FROM QZCodDocF ORDER BY CODIGO DESC"));
    // Starts from the invoice number range and replaces its label, hints and message; the width
    // and the zeros flag stay as faixaNumero set them. In plain character order six Zs close the
    // range above any six-position number made of digits or capitals.
    FaixaCodigo numero = faixaNumero(QStringLiteral("txtCodigoSec"));
    numero.rotulo = QStringLiteral("Nº Nota Fiscal");
    numero.padraoFinal = QStringLiteral("ZZZZZZ");
    numero.dicaInicial =
        QStringLiteral("Informe o Número de Documento Inicial. F2 - Consulta os Códigos do Documentos cadastrados.");
    numero.dicaFinal = QStringLiteral("Informe o Número de Documento Final. F2 - Consulta os Códigos do Documentos cadastrados.");
    numero.mensagemMaior = QStringLiteral("Número de Documento inicial maior que o final, verifique e corrija");
    // The third range differs in width as well as in text: 12 positions for the dispatch, 10 for
    // the declaration. Its name is the same in both, so the query and the report filters read
    // txtCodigoTerInicial and txtCodigoTerFinal for either table.
    const FaixaCodigo terceira =
        exportacao
            ? faixaCodigo(QStringLiteral("txtCodigoTer"), QStringLiteral("Nº Despacho Exp. (DDE)"), 12,
                          QStringLiteral("Informe o Número de Despacho de Exportação(DDE) Inicial."),
                          QStringLiteral("Informe o Número de Despacho de Exportação(DDE) Final."),
                          QStringLiteral("Número de Desp. de Exportação inicial maior que o final, verifique e corrija"))
            : faixaCodigo(QStringLiteral("txtCodigoTer"), QStringLiteral("Nº Declaração Imp. (DI)"), 10,
                          QStringLiteral("Informe o Número de Declaração de Importação(DI) Inicial."),
                          QStringLiteral("Informe o Número de Declaração de Importação(DI) Final."),
                          QStringLiteral("Número de Declaração de Importação inicial maior que o final, verifique e corrija"));
    d.codigos = {modelo, numero, terceira};
    d.caixas = {QStringLiteral("Documento")};
    d.nomesCaixas = {QStringLiteral("chkDocumento")};
    // Grid index of the message column. An export has six columns before it, because it shows
    // dispatch and registration, and an import has five. The indices to its right derive from it:
    // the date key is 7 and the description 8 for an export, 6 and 7 for an import.
    const int mensagem = exportacao ? 6 : 5;
    d.mostradas = mensagem + 1;
    // The number after each caption is a position in the SELECT list, not in the grid: the date is
    // grid column 0 but field 3. An export shows the dispatch (field 5) before the registration
    // (field 4), the reverse of the SELECT.
    d.colunas = {colunaData(QStringLiteral("Emissão"), 3, mensagem + 1), colTexto(QStringLiteral("Modelo de Documento"), 0),
                 colTexto(QStringLiteral("Série"), 1), colTexto(QStringLiteral("Nº do Documento"), 2)};
    if (exportacao)
        d.colunas << colTexto(QStringLiteral("Nº do Despacho de Exp.(DDE)"), 5)
                  << colTexto(QStringLiteral("Nº do Registro de Exp.(RE)"), 4);
    else
        d.colunas << colTexto(QStringLiteral("Nº da Declaração de Imp.(DI)"), 4);
    d.colunas << colMensagem();
    // Brings the list up to mensagem + 2 columns, so that the description appended next gets
    // exactly that index, the one bloco reads. Appended before this call, it would take the place
    // of the date key.
    completaChaves(d.colunas, mensagem + 2);
    d.colunas << colTexto({}, exportacao ? 6 : 5);  // the model's description
    // A triple holds a first column, a last column and the offset to the column that orders them.
    // For an export, column 0 goes to 0 + 7, the date key, while columns 1 to 6 order by
    // themselves.
    d.ordem = {{0, 0, mensagem + 1}, {1, mensagem, 0}};
    const QString base = exportacao ? QStringLiteral("Despachos de Exportação") : QStringLiteral("Declarações de Importação");
    d.tituloResultado = [base](const CheckWindow& w) {
        // Boxes count from 1 here, so this is chkDocumento, which the report title looks up by
        // name instead.
        return base + (w.caixaValida(1) ? QStringLiteral(" sem Modelo de Documento cadastrado nas Tabelas Aux.")
                                        : QStringLiteral(" nos parâmetros informados"));
    };
    d.consulta = [exportacao](CheckWindow& w) {
        // Each pair names a column and the stem of its two screen fields; filtroBase adds Inicial
        // and Final to the stem and binds both values.
        CondicaoSql c = filtroBase(w, QStringLiteral("C"),
                                   {{QStringLiteral("TIPONOTA"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("NUMERONOTA"), QStringLiteral("txtCodigoSec")},
                                    {exportacao ? QStringLiteral("NUMERODESEX") : QStringLiteral("NUMERODECIM"),
                                     QStringLiteral("txtCodigoTer")}});
        filtroDatas(w, c, QStringLiteral("C.DATAEMISSAO"));
        // Ticking the box turns the list into exceptions: documents whose model has no row in
        // QZCodDocF. The LEFT JOIN below keeps them with a null description; an inner join would
        // drop exactly the rows this check looks for.
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF X WHERE X.CODIGO = C.TIPONOTA)"));
        const QString sql =
            QStringLiteral("SELECT C.TIPONOTA, C.SERIE, C.NUMERONOTA, C.DATAEMISSAO, ") +
            (exportacao ? QStringLiteral("C.NUMEROREGEX, C.NUMERODESEX, ") : QStringLiteral("C.NUMERODECIM, ")) +
            QStringLiteral("DF.DESCRICAO FROM ") + (exportacao ? QStringLiteral("QZCexExp") : QStringLiteral("QZCexImp")) +
            QStringLiteral(" C LEFT JOIN QZCodDocF DF ON DF.CODIGO = C.TIPONOTA WHERE ") + c.sql +
            QStringLiteral(" ORDER BY C.DATAEMISSAO, C.TIPONOTA, C.SERIE, C.NUMERONOTA");
        // The message column has no query field, so this hook writes it from the raw row, where 4
        // and 5 are SELECT positions. An export with both numbers blank shows the two texts joined
        // by a space.
        preencheIN86(w, sql, c.params, [exportacao](const QSqlQuery& q, FlexGrid* g, int linha) {
            if (exportacao) {
                QStringList m;
                if (q.value(5).toString().trimmed().isEmpty()) m << QStringLiteral("Nº de Despacho de Exp. em branco");
                if (q.value(4).toString().trimmed().isEmpty()) m << QStringLiteral("Nº de Reg. de Despacho de Exp. em branco");
                // Joining an empty list gives an empty string, so a row with both numbers filled
                // has no message and prints no second line.
                g->setTextMatrix(linha, 6, m.join(QLatin1Char(' ')));
            } else if (q.value(4).toString().trimmed().isEmpty()) {
                g->setTextMatrix(linha, 5, QStringLiteral("Nº de Declaração de Importação. em branco"));
            }
        });
    };
    d.tituloRelatorio = exportacao ? QStringLiteral("CONFERÊNCIA DE DESPACHOS DE EXPORTAÇÃO")
                                   : QStringLiteral("CONFERÊNCIA DE DECLARAÇÕES DE IMPORTAÇÃO");
    // Copies tituloRelatorio into the lambda as t, so the assignment above has to come first.
    d.tituloRelatorioDe = [exportacao, t = d.tituloRelatorio](const FiltrosConsulta& f) {
        return LinhaRelatorio()
            .em(1, t)
            .em(exportacao ? 40 : 42,
                f.marcada(QStringLiteral("chkDocumento")) ? QStringLiteral("- VALIDA MOD. DE DOCUMENTO") : QStringLiteral(" "))
            .texto();
    };
    d.margem = 2;
    d.linhaEmBranco = false;
    d.filtros = [exportacao](const FiltrosConsulta& f) {
        QString periodo = textoPeriodo(QStringLiteral("EMISSÃO"), f.texto(QStringLiteral("txtInicial")), f.texto(QStringLiteral("txtFinal")));
        // Touches just this exact wording; a period text without it passes unchanged.
        periodo.replace(QStringLiteral("EMISSÃO: TODAS "), QStringLiteral("EMISSÃO : TODAS "));
        return QStringList{
            LinhaRelatorio()
                .em(1, periodo)
                .em(41, QStringLiteral("MOD. DE DOCUMENTO DE: ") + f.texto(QStringLiteral("txtCodigoInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoFinal")))
                .em(75, (exportacao ? QStringLiteral("Nº DE DOCUMENTO     DE:       ") : QStringLiteral("Nº DE DOCUMENTO          DE:     ")) +
                            f.texto(QStringLiteral("txtCodigoSecInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoSecFinal")))
                .texto(),
            // The unit of the query prints too, so the report says which unit it lists.
            LinhaRelatorio()
                .em(1, QStringLiteral("UNIDADE: ") + f.texto(QStringLiteral("txtUnidade")))
                .em(75, (exportacao ? QStringLiteral("Nº DE DESPACHO EXP. DE: ") : QStringLiteral("Nº DE DECLARAÇÃO DE IMP. DE: ")) +
                            f.texto(QStringLiteral("txtCodigoTerInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoTerFinal")))
                .texto()};
    };
    d.colunasRelatorio = {exportacao ? QStringLiteral("EMISSÃO    MODELO DE DOCUMENTO                                             SÉRIE "
                                                      "NÚMERO Nº DESP.EXP. Nº REG.EXP.")
                                     : QStringLiteral("EMISSÃO    MODELO DE DOCUMENTO                                             SÉRIE "
                                                      "NÚMERO Nº DECLARAÇÃO DE IMP."),
                          QStringLiteral("           MENSAGEM")};
    // One grid row gives one line, or two when it has a message. Model code and description share
    // the space from position 12 up to the series at 76. Column 5 is printed at 102 for an export
    // only, because in an import that index is the message.
    d.bloco = [exportacao, mensagem](const FlexGrid& g, int r) {
        LinhaRelatorio l;
        l.em(1, g.textMatrix(r, 0))
            .em(12, g.textMatrix(r, 1) + QLatin1Char(' ') + g.textMatrix(r, mensagem + 2))
            .em(76, g.textMatrix(r, 2))
            .em(82, g.textMatrix(r, 3))
            .em(89, g.textMatrix(r, 4));
        if (exportacao) l.em(102, g.textMatrix(r, 5));
        QStringList b{l.texto()};
        if (!g.textMatrix(r, mensagem).trimmed().isEmpty()) b << LinhaRelatorio().em(12, g.textMatrix(r, mensagem)).texto();
        return b;
    };
    return d;
}

}  // namespace

DefinicaoIN86 definicaoCexExp() { return comercioExterior(true); }
DefinicaoIN86 definicaoCexImp() { return comercioExterior(false); }

}  // namespace vexqz::checks
