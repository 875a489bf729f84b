// The check of the IN86 fixed assets of one calendar year.
#include "checks/in86/OutrosIN86.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
// Asset number range. The base name "txtCodigo" gets the suffixes Inicial and Final when the query
// and the report read the two ends. The lookup uses DISTINCT because one asset can have a row in
// several calendar years. The distinctness covers number and name together, so an asset whose
// identification differs between years is listed once per name.
FaixaCodigo faixaBem() {
    return faixaCodigo(QStringLiteral("txtCodigo"), QStringLiteral("Número do Bem"), 20,
                       QStringLiteral("Informe o Número do Bem Inicial. F2 - Consulta Bens."),
                       QStringLiteral("Informe o Número do Bem Final. F2 - Consulta Bens."),
                       QStringLiteral("Número do Bem inicial maior que a final, verifique e corrija"),
                       QStringLiteral("Selecione um Número de Bem"),
                       QStringLiteral("SELECT distinct NumeroBem as Codigo, IdentificaBem AS Nome FROM QZAtvBens WHERE "
                                      "CODIGOEMP = ? ORDER BY 1"));
}

// Range on the account of the asset itself, the CODIGOCONTAA column in the query; the depreciation
// account has no range, only a check box. The lookup offers just the accounts of type 'A' in the
// company's chart.
FaixaCodigo faixaContaBem() {
    return faixaCodigo(QStringLiteral("txtCodigoSec"), QStringLiteral("Conta Contábil do Bem"), 28,
                       QStringLiteral("Informe a Conta Contábil Inicial. F2 - Consulta o Plano de Contas."),
                       QStringLiteral("Informe a Conta Contábil Final. F2 - Consulta o Plano de Contas."),
                       QStringLiteral("Conta Contábil inicial maior que o final, verifique e corrija"),
                       QStringLiteral("Selecione uma Conta Contábil"),
                       QStringLiteral("SELECT CodigoConta as Codigo, Descricao AS Nome FROM QZPlanoContas WHERE CODIGOEMP = ? "
                                      "AND TIPOCONTA = 'A' ORDER BY CodigoConta"));
}

}  // namespace

// Returns an empty string for the three accepted natures and the message for anything else, an
// empty nature included. The comparison is exact, so the caller strips trailing blanks first: "1 "
// would fail here while "1" passes.
QString mensagemNaturezaBem(const QString& natureza) {
    return natureza == QLatin1String("1") || natureza == QLatin1String("2") || natureza == QLatin1String("3")
               ? QString()
               : QStringLiteral("Tipo de Natureza do Bem inválida deverá ser 1, 2 ou 3");
}

// Fills a definition with plain settings and with lambdas that run later, for the window title,
// the query and the report. Three numberings meet here: the position of a field in the SELECT, the
// grid column that displays it and the hidden grid column that holds its sort key. A change in one
// has to be carried to the others.
DefinicaoIN86 definicaoPatBens() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZPATBens");
    d.titulo = QStringLiteral("Conferência de Controle Patrimonial");
    d.menu = QStringLiteral("1.6.1.7- Controle Patrimonial");
    d.unidade = false;
    // The period is one calendar year, so the query and the report read only "txtInicial" and
    // compare it for equality; there is no final value as in the checks by date.
    d.periodo = DefinicaoIN86::Periodo::Ano;
    d.rotuloPeriodo = QStringLiteral("Ano Calendário");
    d.dicaPeriodo = QStringLiteral("Informe o Ano, F2 Consulta Anos Cadastrados.");
    d.consultaPeriodoTitulo = QStringLiteral("Selecione um Ano Calendário");
    // The table repeats the year on each asset row, hence the DISTINCT. The empty Nome keeps the
    // two-column shape, Codigo and Nome, of the other lookups.
    d.consultaPeriodoSql = QStringLiteral("SELECT DISTINCT ANOCALENDARIO as Codigo, '' as Nome FROM QZAtvBens WHERE CODIGOEMP = ? "
                                          "ORDER BY 1");
    d.codigos = {faixaBem(), faixaContaBem()};
    // The order is a contract: caixaValida(1) is the first box, the asset's account, and
    // caixaValida(2) the second, the accumulated depreciation account. The report finds the same
    // boxes through the names in the next list, so both lists must keep the same order.
    d.caixas = {QStringLiteral("Conta Contábil do Bem"), QStringLiteral("Conta Contábil de Depreciação Acumulada")};
    d.nomesCaixas = {QStringLiteral("chkContaContabil"), QStringLiteral("chkContaContabilC")};
    // Grid columns 0 to 18 are the visible ones, ending with the message column; what comes from
    // 19 on are sort keys.
    d.mostradas = 19;
    // The -1 stands where the others give a SELECT field, because this text comes from no field
    // directly: the row hook of the query composes it.
    auto direita = [](const QString& t) { return colTexto(t, -1, Coluna::Direita); };
    // The first number is the SELECT field and the second, on dates and values, the hidden column
    // with the sort key. "Aquisição" reads field 6 and keeps its key in column 19; "Baixa" reads
    // field 17 and keeps its key in 26. Column 23 is skipped in this sequence, as it is reserved
    // for the rate.
    d.colunas = {colTexto(QStringLiteral("Número do Bem"), 0),
                 colTexto(QStringLiteral("Nat."), 1),
                 colTexto(QStringLiteral("Número do Bem Princ."), 2),
                 colTexto(QStringLiteral("Identificação"), 3),
                 colTexto(QStringLiteral("Conta Contábil do Bem"), 4),
                 colTexto(QStringLiteral("Conta Contábil da Depr. Acum."), 5),
                 colunaData(QStringLiteral("Aquisição"), 6, 19),
                 colTexto(QStringLiteral("Doc."), 7),
                 colTexto(QStringLiteral("Série"), 8),
                 colTexto(QStringLiteral("Número"), 9),
                 colValor(QStringLiteral("Valor de Aquisição"), 10, 20),
                 colValor(QStringLiteral("Valor em Reais"), 11, 21),
                 colTexto(QStringLiteral("Nº de Arquivamento"), 12),
                 colunaData(QStringLiteral("Início Depr."), 13, 22),
                 direita(QStringLiteral("Taxa Depr.")),  // the rate with "%", written by the row hook
                 colValor(QStringLiteral("Depr. Acum. no Início do Período"), 15, 24),
                 colValor(QStringLiteral("Depr. no Curso do Período"), 16, 25),
                 colunaData(QStringLiteral("Baixa"), 17, 26),
                 colMensagem()};
    // Brings the list to 23 columns, 0 to 22, so that the rate appended next lands exactly on 23.
    // The second call then completes the keys 24 to 26. Swapping these steps would move the rate
    // away from the column the sort looks in.
    completaChaves(d.colunas, 23);
    d.colunas << colValor({}, 14, -1);  // 23: the stored rate, the sort key of "Taxa Depr."
    completaChaves(d.colunas, 27);
    // Each entry is first column, last column and the distance to the sort key. {6, 6, 13} sorts
    // column 6 by 19; {13, 17, 9} sorts 13 to 17 by 22 to 26, which sends the rate in 14 to the
    // stored number in 23. A distance of 0 sorts the column by its own text.
    d.ordem = {{0, 5, 0}, {6, 6, 13}, {7, 9, 0}, {10, 11, 10}, {12, 12, 0}, {13, 17, 9}, {18, 18, 0}};
    // Builds the title from the ticked boxes. With only the second ticked it gives "Bens sem Conta
    // Contábil da Depr. Acum. cadastrados nas Tabelas Aux."; with none, "Bens nos parâmetros
    // informados". The pieces carry their own leading blanks.
    d.tituloResultado = [](const CheckWindow& w) {
        const bool bem = w.caixaValida(1), depreciacao = w.caixaValida(2);
        QString s = QStringLiteral("Bens");
        if (bem || depreciacao) s += QStringLiteral(" sem");
        if (bem) s += QStringLiteral(" Conta Contábil do Bem");
        if (depreciacao) s += QStringLiteral(" Conta Contábil da Depr. Acum.");
        return s + (bem || depreciacao ? QStringLiteral(" cadastrados nas Tabelas Aux.") : QStringLiteral(" nos parâmetros informados"));
    };
    // Each condition is added together with its values, so the order of the question marks in
    // c.sql matches the order of c.params. Adding a condition without its values, or the values
    // elsewhere, would shift all later bindings.
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c;
        c.e(QStringLiteral("B.CODIGOEMP = ?"), {gSessao().gCodigoEmp});
        c.e(QStringLiteral("B.NUMEROBEM >= ? AND B.NUMEROBEM <= ?"),
            {w.valor(QStringLiteral("txtCodigoInicial")), w.valor(QStringLiteral("txtCodigoFinal"))});
        c.e(QStringLiteral("B.CODIGOCONTAA >= ? AND B.CODIGOCONTAA <= ?"),
            {w.valor(QStringLiteral("txtCodigoSecInicial")), w.valor(QStringLiteral("txtCodigoSecFinal"))});
        c.e(QStringLiteral("B.ANOCALENDARIO = ?"), {w.valor(QStringLiteral("txtInicial"))});
        // The two account options are added as separate conditions and take no bound values. With
        // both ticked an asset must fail on both accounts to be listed, unlike the product check,
        // which joins its two options with OR.
        if (w.caixaValida(1)) c.e(semConta(QStringLiteral("B"), QStringLiteral("CODIGOCONTAA")));
        if (w.caixaValida(2)) c.e(semConta(QStringLiteral("B"), QStringLiteral("CODIGOCONTAD")));
        // The order of the SELECT fields is what the column list and the row hook depend on, since
        // both address fields by number. A new field belongs at the end; one put in the middle
        // would shift the numbers after it.
        preencheIN86(w,
                     QStringLiteral("SELECT B.NUMEROBEM, B.NATUREZABEM, B.NUMEROBEMP, B.IDENTIFICABEM, B.CODIGOCONTAA, "
                                    "B.CODIGOCONTAD, B.DATAAQUISICAO, B.DOCAQUISICAO, B.SERIEAQUISICAO, B.NUMEROAQUISICAO, "
                                    "B.VALORAQUISORI, B.VALORAQUISREAL, B.NUMEROARQUIVO, B.DATADEPRECIA, B.TAXADEPRECIA, "
                                    "B.VALORDEPRACUM, B.VALORDEPRPER, B.DATABAIXA FROM QZAtvBens B WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY B.NUMEROBEM"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // A rate that yields no number falls back to a default Valor, so the cell
                         // still gets a figure and the percent sign. This cell is text, in which
                         // 5% would sort after 10%; the number in column 23 exists to avoid that.
                         g->setTextMatrix(linha, 14,
                                          ValorNumerico(q.value(14)).value_or(Valor()).toDisplay(2) + QLatin1Char('%'));
                         // The nature only marks the row and doesn't filter it: rows with a valid
                         // nature stay in the grid with an empty message. The trailing blanks are
                         // removed here because the function compares exactly.
                         g->setTextMatrix(linha, 18, mensagemNaturezaBem(rightTrimmed(q.value(1))));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DO CONTROLE PATRIMONIAL");
    // The report has the saved filters instead of the window, so it asks for the boxes by name.
    // The title is 35 characters long and starts in column 1, so the validation text in column 37
    // leaves one blank between them.
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        const bool bem = f.marcada(QStringLiteral("chkContaContabil")), depreciacao = f.marcada(QStringLiteral("chkContaContabilC"));
        QString v = bem || depreciacao ? QStringLiteral("- VALIDA") : QStringLiteral(" ");
        if (bem) v += QStringLiteral(" CONTA CONTÁBIL DO BEM");
        if (depreciacao) v += QStringLiteral(" CONTA CONTÁBIL DA DEPR. ACUM.");
        return LinhaRelatorio().em(1, QStringLiteral("CONFERÊNCIA DO CONTROLE PATRIMONIAL")).em(37, v).texto();
    };
    d.margem = 4;
    d.linhaEmBranco = false;
    // The labels differ in length so that the ranges line up: 27 characters before an asset number
    // of 20, and 19 before an account of 28, both reach column 76, where " ATÉ " begins when the
    // codes have full length.
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{
            LinhaRelatorio()
                .em(1, QStringLiteral("ANO CALENDÁRIO: ") + f.texto(QStringLiteral("txtInicial")))
                .em(29, QStringLiteral("NÚMERO DO BEM  DE:         ") + f.texto(QStringLiteral("txtCodigoInicial")) +
                            QStringLiteral(" ATÉ ") + f.texto(QStringLiteral("txtCodigoFinal")))
                .texto(),
            LinhaRelatorio()
                .em(29, QStringLiteral("CONTA CONTÁBIL DE: ") + f.texto(QStringLiteral("txtCodigoSecInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoSecFinal")))
                .texto()};
    };
    // These headings and the lines made by d.bloco share fixed positions, counted from 1: the 21
    // blanks of the third heading put its text in column 22, where the block prints the main
    // asset's number. Moving a field means changing both.
    d.colunasRelatorio = {
        QStringLiteral("NÚMERO DO BEM        N IDENTIFICAÇÃO                       AQUISIÇÃO   DATA     DOC SÉRIE NÚMERO      "
                       "             VALOR ORIGINAL            VALOR EM REAIS"),
        QStringLiteral("                                                         DEPRECIAÇÃO   DATA     BAIXA             TAXA    "
                       "  DEPRECIAÇÃO ACUMULADA    DEPRECIAÇÃO NO PERÍODO"),
        QStringLiteral("                     NÚMERO DO BEM PRINC. CONTA CONTÁBIL DO BEM        CONTA CONTÁBIL DEPR. ACUM.   Nº "
                       "ARQUIVO"),
        QStringLiteral("                     MENSAGEM")};
    // Prints one grid row as three lines, or four when there is a message. It reads the grid's
    // texts, so its numbers are grid columns and not SELECT fields. The two amounts on the right
    // take 26 columns each, 104 to 129 and 130 to 155, which makes the original value stand above
    // the accumulated depreciation. The accounts are padded or cut to 28 characters: one starting
    // in 43 ends in 70, clear of the next in 72.
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b{LinhaRelatorio()
                          .em(1, g.textMatrix(r, 0))
                          .em(22, g.textMatrix(r, 1))
                          .em(24, g.textMatrix(r, 3))
                          .em(70, g.textMatrix(r, 6))
                          .em(81, g.textMatrix(r, 7))
                          .em(85, g.textMatrix(r, 8))
                          .em(91, g.textMatrix(r, 9))
                          .direita(104, g.textMatrix(r, 10), 26)
                          .direita(130, g.textMatrix(r, 11), 26)
                          .texto(),
                      LinhaRelatorio()
                          .em(70, g.textMatrix(r, 13))
                          .em(81, g.textMatrix(r, 17))
                          .direita(92, g.textMatrix(r, 14), 11)
                          .direita(104, g.textMatrix(r, 15), 26)
                          .direita(130, g.textMatrix(r, 16), 26)
                          .texto(),
                      LinhaRelatorio()
                          .em(22, g.textMatrix(r, 2))
                          .em(43, g.textMatrix(r, 4).leftJustified(28, QLatin1Char(' '), true))
                          .em(72, g.textMatrix(r, 5).leftJustified(28, QLatin1Char(' '), true))
                          .em(101, g.textMatrix(r, 12).leftJustified(12, QLatin1Char(' '), true))
                          .texto()};
        // A row without a message takes no fourth line. The text is cut or padded to 102
        // characters, filling columns 22 to 123.
        if (!g.textMatrix(r, 18).trimmed().isEmpty())
            b << LinhaRelatorio().em(22, g.textMatrix(r, 18).leftJustified(102, QLatin1Char(' '), true)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
