// The checks of the goods notes the company issued.
#include "checks/in86/NotasIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

using notas::blocoItens, notas::cabecalhosItens, notas::caixasComplemento, notas::chaveProprias,
    notas::checagensNotas, notas::colunasComplemento, notas::colunasItens, notas::colunasRetidos,
    notas::comMensagem, notas::definicaoNotas, notas::Divisao, notas::exigeValor,
    notas::FamiliaNotas, notas::kCabecalhoComplemento, notas::kCabecalhoMensagem,
    notas::kCabecalhoRetidos, notas::kCaixaMestre, notas::kJuncaoSituacoes,
    notas::kOrdemComplemento, notas::kOrdemItens, notas::linhaCheia,
    notas::linhasImpostoComplemento, notas::linhasRetidos, notas::selectComplemento,
    notas::selectItens, notas::textoEmissao, notas::textoFaixa, notas::textoValida,
    notas::textoValorTotal, notas::tituloComplemento, notas::tituloNotas, notas::validaComplemento,
    notas::validaMestre;

namespace {

// Base text of the result titles of the four own-goods windows. Each window hands it to its title
// helper (tituloNotas, tituloComCaixas or tituloComplemento), so an edit here changes the four
// titles together.
const QString kOwnNotesBase = QStringLiteral("NF de Entrada ou Saída");
// Header table, line table and the columns TIPO and NUMERO, handed to checagensNotas by the four
// windows below. With TIPO in the list, an entry and an exit of the same number can be told apart.
const FamiliaNotas kOwnGoodsNotes{QStringLiteral("QZFisNFPJM"), QStringLiteral("QZFisNFPJI"),
                             {QStringLiteral("TIPO"), QStringLiteral("NUMERO")}};

// Reads the live check box of the window, for the query. The printed filter line reads the same
// two names from FiltrosConsulta in linhaPeriodoProprias, so a renamed box has to change in both
// places.
bool entrada(const CheckWindow& w) { return w.marcado(QStringLiteral("chkNFEntrada")); }
bool saida(const CheckWindow& w) { return w.marcado(QStringLiteral("chkNFSaida")); }

// The direction condition of the own headers and lines.
void filtroTipo(const CheckWindow& w, CondicaoSql& c, const QString& coluna) {
    // Two equal boxes add no condition, so both directions are read. With just "chkNFEntrada"
    // ticked, a `coluna` of M.TIPO gives "M.TIPO = ?" bound to "E"; with just "chkNFSaida" it is
    // bound to "S".
    if (entrada(w) != saida(w)) c.e(coluna + QStringLiteral(" = ?"), {entrada(w) ? QStringLiteral("E") : QStringLiteral("S")});
}

// The own complements are kept in one table per direction: "Tipo NF" chooses the tables read,
// entries first. `linha`: the note box asks for the line; `select` is the select list of a table
// of entries (true) or of exits.
void consultaPorTipo(CheckWindow& w, const QString& entradas, const QString& saidas, bool linha,
                     const std::function<QString(bool)>& select, const QString& juncoes, const QString& ordem) {
    // The statement and its parameters grow together, one SELECT per ticked direction. The
    // placeholders are positional, so text and values have to be appended in the same order.
    QString sql;
    QVariantList params;
    // Adds one direction's SELECT with a WHERE of its own. Both tables take the alias C, which is
    // why the same ranges, dates and checks can be built for either of them; the filters are
    // repeated per part because a condition inside one SELECT of a union does not reach the other.
    auto parte = [&](const QString& tabela, bool eEntrada) {
        CondicaoSql c = filtroBase(w, QStringLiteral("C"),
                                   {{QStringLiteral("NUMERO"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")}});
        filtroDatas(w, c, QStringLiteral("C.DATAEMISSAO"));
        checagensNotas(w, c, kOwnGoodsNotes, QStringLiteral("C"), {.linha = linha});
        // The separator is written just before a second part, so a single direction stays a plain
        // SELECT. UNION ALL keeps rows that look identical; a plain UNION would merge them and
        // hide repeated records from the person checking.
        if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
        // `select` has to return the same number of columns, in the same order, for both
        // directions: the union requires it, and the grid reads the fields by position. The
        // callers put zeros where the table of exits lacks a column.
        sql += select(eEntrada) + QStringLiteral(" FROM ") + tabela + QStringLiteral(" C") + juncoes + QStringLiteral(" WHERE ") +
               c.sql;
        params += c.params;
    };
    if (entrada(w)) parte(entradas, true);
    if (saida(w)) parte(saidas, false);
    // The ORDER BY follows the last SELECT and sorts the whole union, so at least one direction
    // has to be ticked by now. `ordem` holds select positions instead of names, since the alias C
    // means nothing outside its own SELECT.
    preencheIN86(w, sql + QStringLiteral(" ORDER BY ") + ordem, params);
}

// Filter line 1 of the own-note windows.
LinhaRelatorio linhaPeriodoProprias(const FiltrosConsulta& f) {
    // Shared by the four windows of this file, whose number is in txtCodigo and document model in
    // txtCodigoSec. The texts start at print columns 1, 49, 82 and 113, which leaves 48 columns
    // for the emission period and 33 for the direction.
    LinhaRelatorio l;
    l.em(1, textoEmissao(f))
        .em(49, textoDirecao(f.marcada(QStringLiteral("chkNFEntrada")), f.marcada(QStringLiteral("chkNFSaida"))))
        .em(82, textoFaixa(f, QStringLiteral("NÚMERO DE: "), QStringLiteral("txtCodigo")))
        .em(113, textoFaixa(f, QStringLiteral("MODELO DE DOCUMENTO DE: "), QStringLiteral("txtCodigoSec")));
    return l;
}

}  // namespace

// --- Headers ----------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfPM() {
    // Defines the window of the own headers. definicaoNotas sets the common part and the check
    // boxes; the rest fills in ranges, grid, query and report. The pieces depend on each other by
    // number: select positions feed the grid columns, and the grid columns feed `ordem`, the row
    // callback and `bloco`. A column inserted in the middle has to be followed through all of
    // them.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfPM"),
        QStringLiteral("Conferência de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"),
        QStringLiteral("1.6.1.3.1.1- Arquivo Mestre"),
        {{QStringLiteral("chkModDocumento"), QStringLiteral("Modelo de Documento")},
         {QStringLiteral("chkCodigoParticipante"), QStringLiteral("Código Participante")},
         {QStringLiteral("chkTransportadora"), QStringLiteral("Código Transportadora")},
         {QStringLiteral("chkItens"), QStringLiteral("Itens (Linhas da Nota Fiscal)")},
         {QStringLiteral("chkTotalItens"), QStringLiteral("Valor Total na NF x Itens")}});
    d.codigos = {faixaNumero(QStringLiteral("txtCodigo")), faixaModelo(QStringLiteral("txtCodigoSec")),
                 participantRange(QStringLiteral("txtCodigoTer"))};
    // Goes with the queries that read chkNFEntrada and chkNFSaida; the four own-goods definitions
    // set it.
    d.tipoNF = true;
    // The four values stand in the same order as the pairs in `totais` of the query: goods,
    // discount, IPI and ICMS ST. Keep both lists aligned when one of them changes.
    d.valores = {QStringLiteral("Mercadoria"), QStringLiteral("Desconto"), QStringLiteral("IPI"), QStringLiteral("ICMS ST")};
    d.mostradas = 28;
    // The number after the title is the select position; dates and values also name a hidden
    // column that holds their sort key. Grid order is not select order: column 1 shows position 2,
    // and columns 24 and 25 show positions 25 and 24, the invoice type and the cancelled flag.
    d.colunas = {colTexto(QStringLiteral("Tipo"), 0, Coluna::Centro),
                 colTexto(QStringLiteral("Doc."), 2),
                 colTexto(QStringLiteral("Série"), 3),
                 colTexto(QStringLiteral("Número"), 1),
                 colunaData(QStringLiteral("Emissão"), 4, 28),
                 colunaData(QStringLiteral("Entrada/Saída"), 6, 29),
                 colTexto(QStringLiteral("Código do Participante"), 5),
                 colValor(QStringLiteral("Valor Tot. Merc."), 7, 30),
                 colValor(QStringLiteral("Valor Tot. Desc."), 8, 31),
                 colValor(QStringLiteral("Valor Frete"), 9, 32),
                 colValor(QStringLiteral("Valor Seguro"), 10, 33),
                 colValor(QStringLiteral("Valor Out. Desp."), 11, 34),
                 colValor(QStringLiteral("Valor Tot. IPI"), 12, 35),
                 colValor(QStringLiteral("Valor Tot. ICMS da ST"), 13, 36),
                 colValor(QStringLiteral("Valor Total NF"), 14, 37),
                 colTexto(QStringLiteral("Transportadora"), 17),
                 colValor(QStringLiteral("Quantidade Vol."), 18, 38, 0),
                 colTexto(QStringLiteral("Espécie de Vol."), 19),
                 colValor(QStringLiteral("Peso Bruto"), 20, 39, 3),
                 colValor(QStringLiteral("Peso Líquido"), 21, 40, 3),
                 colTexto(QStringLiteral("Via Transp."), 16),
                 colTexto(QStringLiteral("Mod. Frete"), 22),
                 colTexto(QStringLiteral("Id. Veiculo"), 23),
                 colTexto(QStringLiteral("Insc. Estadual do ST"), 15),
                 colTexto(QStringLiteral("Tipo Fatura"), 25),
                 colTexto(QStringLiteral("Cancelada"), 24),
                 colTexto(QStringLiteral("Observação"), 26),
                 colMensagem()};
    // The visible columns are 0 to 27 and the keys named above take 28 to 40. The list has to
    // reach 41 entries before the three descriptions are appended, as `bloco` reads them at 41, 42
    // and 43.
    completaChaves(d.colunas, 41);
    // Hidden: 41 the model's description, 42 the participant's name, 43 the carrier's.
    d.colunas << colTexto({}, 27) << colTexto({}, 28) << colTexto({}, 29);
    // Each entry is first column, last column and the distance to the sort key; 0 sorts a column
    // by its own text. {7, 14, 23} sends column 7 to key 30 and column 14 to key 37, and {18, 19,
    // 21} sends the weights to 39 and 40. Sorting dates or amounts by their displayed text would
    // put them in the wrong order.
    d.ordem = {{0, 3, 0}, {4, 5, 24}, {6, 6, 0}, {7, 14, 23}, {15, 15, 0}, {16, 16, 22}, {17, 17, 0}, {18, 19, 21}, {20, 27, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, kOwnNotesBase,
                           {{QStringLiteral("chkModDocumento"), QStringLiteral(" Mod. de Documento ")},
                            {QStringLiteral("chkCodigoParticipante"), QStringLiteral(" Código do Participante")},
                            {QStringLiteral("chkTransportadora"), QStringLiteral(" Transportadora")},
                            {QStringLiteral("chkItens"), QStringLiteral(" Itens da NF")}},
                           w.marcado(QStringLiteral("chkTotalItens"))
                               ? QStringLiteral(" com Valor Total divergente dos Itens da NF")
                               : QString());
    };
    d.validaPropria = [](CheckWindow& w) { return exigeValor(w); };
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("M"),
                                   {{QStringLiteral("NUMERO"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")},
                                    {QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigoTer")}});
        // Headers and lines of both directions share one table each, so the direction is a
        // condition on TIPO here, unlike the complements, where consultaPorTipo chooses the table.
        filtroTipo(w, c, QStringLiteral("M.TIPO"));
        filtroDatas(w, c, QStringLiteral("M.DATAEMISSAO"));
        // In `totais` the left side is the header's column and the right side, under alias D, the
        // column of the lines it is compared with. The M prefix has to match the alias used in the
        // SELECT below.
        checagensNotas(w, c, kOwnGoodsNotes, QStringLiteral("M"),
                       {.totais = {{QStringLiteral("M.VALORTOTALMERC"), QStringLiteral("D.VALORTOTALMERC")},
                                   {QStringLiteral("M.VALORTOTALDESC"), QStringLiteral("D.VALORDESCMERC")},
                                   {QStringLiteral("M.VALORTOTALIPI"), QStringLiteral("D.VALORIPI")},
                                   {QStringLiteral("M.VALORTOTICMSST"), QStringLiteral("D.VALORICMSST")}}});
        // Looks for carriers without a registration in the same company. A NULL carrier code
        // equals nothing, so the subquery finds no row and such a note is listed as well.
        if (w.marcado(QStringLiteral("chkTransportadora")))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroPJPF X WHERE X.CODIGOEMP = M.CODIGOEMP AND "
                               "X.CODPARTICIPANTE = M.CODTRANSPORTE)"));
        // The descriptions come through LEFT JOINs because a note whose model, participant or
        // carrier is not registered must stay in the result: those are the rows the checks look
        // for. The register of participants is joined twice, as P for the participant and T for
        // the carrier.
        const QString sql =
            QStringLiteral("SELECT M.TIPO, M.NUMERO, M.TIPODOCUMENTO, M.SERIE, M.DATAEMISSAO, M.CODPARTICIPANTE, "
                           "M.DATASAIENT, M.VALORTOTALMERC, M.VALORTOTALDESC, M.VALORFRETE, M.VALORSEGURO, M.VALOROUTDESP, "
                           "M.VALORTOTALIPI, M.VALORTOTICMSST, M.VALORTOTALNF, M.INSCESTADUALST, M.VIATRANSPORTE, "
                           "M.CODTRANSPORTE, M.QUANTIDADEVOL, M.ESPECIEVOL, M.PESOBRUTO, M.PESOLIQUIDO, M.MODFRETE, "
                           "M.IDENTVEICULO, M.CANCELADA, M.TIPOFATURA, M.OBSERVACAO, DF.DESCRICAO, P.RAZAOSOCIAL, "
                           "T.RAZAOSOCIAL FROM QZFisNFPJM M "
                           "LEFT JOIN QZCodDocF DF ON DF.CODIGO = M.TIPODOCUMENTO "
                           "LEFT JOIN QZCadastroPJPF P ON P.CODIGOEMP = M.CODIGOEMP AND P.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "LEFT JOIN QZCadastroPJPF T ON T.CODIGOEMP = M.CODIGOEMP AND T.CODPARTICIPANTE = M.CODTRANSPORTE "
                           "WHERE ") +
            c.sql + QStringLiteral(" ORDER BY M.TIPODOCUMENTO, M.NUMERO, M.DATASAIENT, M.VALORTOTALMERC");
        // The callback works with select positions, not grid columns: 24 is the cancelled flag and
        // 25 the invoice type, the reverse of their places in the grid. NULL flags are skipped,
        // and the messages for both fields are joined into the single message column 27.
        preencheIN86(w, sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            QString m;
            if (!q.value(24).isNull()) m += mensagemCancelada(q.value(24).toString());
            if (!q.value(25).isNull()) m += mensagemFatura(q.value(25).toString());
            g->setTextMatrix(linha, 27, m);
        });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE NOTAS FISCAIS DA SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 7;
    // The box names are copied into the lambda, because `d` is a local and the report runs after
    // this function has returned. The five labels below follow the order of the five boxes given
    // to definicaoNotas.
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        QStringList linhas{linhaPeriodoProprias(f).texto()};
        LinhaRelatorio l2;
        l2.em(1, textoFaixa(f, QStringLiteral("CÓDIGO DO PARTICIPANTE DE:"), QStringLiteral("txtCodigoTer")));
        const QString valida = textoValida(
            f, nomes,
            {QStringLiteral(" MOD. DOCUMENTO"), QStringLiteral(" CÓDIGO DE PARTICIPANTE"), QStringLiteral(" CÓDIGO TRANSPORTADORA"),
             QStringLiteral(" ITENS DA NOTA FISCAL"),
             textoValorTotal(f, QStringLiteral(" DAS NOTA FISCAL X ITENS"))});
        // The second line is not appended here. It goes to poeValida together with the list and
        // the VALIDA text, and the list is returned as that call leaves it.
        poeValida(linhas, l2, 64, 73, valida, 92);
        return linhas;
    };
    // Six heading lines for the five lines of `bloco` and the message. Headings of amounts end
    // where the amounts end: "VALOR TOT. MERCADORIA" has 21 characters from column 115 and so ends
    // at 135, as does an 18-wide value placed at 118.
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("T MODELO DE DOCUMENTO"))
                       .em(67, QStringLiteral("SÉRIE NÚMERO"))
                       .em(81, QStringLiteral("EMISSÃO"))
                       .em(91, QStringLiteral("ENTR/SAÍDA"))
                       .em(115, QStringLiteral("VALOR TOT. MERCADORIA"))
                       .em(142, QStringLiteral("VALOR TOTAL NF"))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("PARTICIPANTE"))
                       .em(105, QStringLiteral("VALOR FRETE"))
                       .em(124, QStringLiteral("VALOR SEGURO"))
                       .em(140, QStringLiteral("VALOR OUT. DESP."))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("INSC.EST.ST"))
                       .em(21, QStringLiteral("TIPO FATURA"))
                       .em(35, QStringLiteral("OBSERVAÇÃO"))
                       .em(101, QStringLiteral("VALOR TOTAL IPI"))
                       .em(118, QStringLiteral("VALOR TOT. ICMS ST"))
                       .em(140, QStringLiteral("VALOR TOT. DESC."))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("TRANSPORTADORA"))
                       .em(98, QStringLiteral("QUANTIDADE VOLUMES"))
                       .em(126, QStringLiteral("PESO BRUTO"))
                       .em(144, QStringLiteral("PESO LÍQUIDO"))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("VIA TRANSPORTE"))
                       .em(22, QStringLiteral("ESPÉCIE"))
                       .em(33, QStringLiteral("MOD IDENT.VEICULO"))),
        linhaCheia(LinhaRelatorio().em(6, QStringLiteral("MENSAGEM")))};
    // Builds the printed lines of grid row r, in the order of the headings above. It reads the
    // grid and not the query, so it also takes the descriptions from the hidden columns 41 to 43.
    // The cancelled flag prints as a word at 86, and just for "S".
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b;
        b << LinhaRelatorio()
                 .em(1, g.textMatrix(r, 0))
                 .em(3, g.textMatrix(r, 1) + QLatin1Char(' ') + g.textMatrix(r, 41))
                 .em(67, g.textMatrix(r, 2))
                 .em(73, g.textMatrix(r, 3))
                 .em(80, g.textMatrix(r, 4))
                 .em(91, g.textMatrix(r, 5))
                 .direita(118, g.textMatrix(r, 7), 18)
                 .direita(138, g.textMatrix(r, 14), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(6, g.textMatrix(r, 6) + QStringLiteral(" - ") + g.textMatrix(r, 42))
                 .direita(98, g.textMatrix(r, 9), 18)
                 .direita(118, g.textMatrix(r, 10), 18)
                 .direita(138, g.textMatrix(r, 11), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(6, g.textMatrix(r, 23))
                 .em(21, rotuloFatura(g.textMatrix(r, 24)))
                 .em(35, g.textMatrix(r, 26))
                 .em(86, g.textMatrix(r, 25) == QLatin1String("S") ? QStringLiteral("CANCELADA") : QString())
                 .direita(98, g.textMatrix(r, 12), 18)
                 .direita(118, g.textMatrix(r, 13), 18)
                 .direita(138, g.textMatrix(r, 8), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(6, g.textMatrix(r, 15) + QStringLiteral(" - ") + g.textMatrix(r, 43))
                 .direita(98, g.textMatrix(r, 16), 18)
                 .direita(118, g.textMatrix(r, 18), 18)
                 .direita(138, g.textMatrix(r, 19), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(6, g.textMatrix(r, 20))
                 .em(22, g.textMatrix(r, 17))
                 .em(33, g.textMatrix(r, 21))
                 .em(37, g.textMatrix(r, 22))
                 .texto();
        return comMensagem(b, g, r, 27);
    };
    d.primeiraTexto = Qt::AscendingOrder;
    d.primeiraChave = Qt::AscendingOrder;
    return d;
}

// --- Lines ---------------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfPI() {
    // Defines the window of the own lines. Columns, sort table, SELECT, headings and block come
    // from the item helpers in `notas`; what is set here is the own notes' key, filters and
    // checks.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfPI"),
        QStringLiteral("Conferência de Itens de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"),
        QStringLiteral("1.6.1.3.1.2- Arquivo de Itens"),
        {{QStringLiteral("chkMercadoria"), QStringLiteral("Mercadoria/Serviço")},
         {QStringLiteral("chkNatOperacao"), QStringLiteral("Natureza de  Operação")},
         {QStringLiteral("chkMestre"), QStringLiteral("NF (Reg.Mestre)")}});
    d.codigos = {faixaNumero(QStringLiteral("txtCodigo")), faixaModelo(QStringLiteral("txtCodigoSec")),
                 faixaItem(QStringLiteral("txtCodigoTer"))};
    d.tipoNF = true;
    d.mostradas = 29;
    // The same `false` goes to selectItens in the query. Columns and SELECT have to be asked for
    // in the same form, since the grid finds its fields by position.
    d.colunas = colunasItens(false);
    d.ordem = kOrdemItens;
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kOwnNotesBase,
                               {QStringLiteral(" Mercadoria "), QStringLiteral(" Natureza de Operação"),
                                QStringLiteral(" Nota Fiscal (Reg.Mestre)")});
    };
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("I"),
                                   {{QStringLiteral("NUMERO"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")},
                                    {QStringLiteral("MERCADORIA"), QStringLiteral("txtCodigoTer")}});
        filtroTipo(w, c, QStringLiteral("I.TIPO"));
        filtroDatas(w, c, QStringLiteral("I.DATAEMISSAO"));
        // Names the column of the line table that holds the item code, for the check of the goods
        // or service. The header window passes no item, as a header has none.
        checagensNotas(w, c, kOwnGoodsNotes, QStringLiteral("I"), {.item = QStringLiteral("MERCADORIA")});
        // "WHERE" is joined without a leading blank, unlike in the other queries, so the text from
        // selectItens has to end in one.
        preencheIN86(w, selectItens(false) + QStringLiteral("WHERE ") + c.sql +
                            QStringLiteral(" ORDER BY I.TIPODOCUMENTO, I.NUMERO, I.LINHA"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Select position 27 is turned into the message of column 28, the last of
                         // the 29 visible ones. The two numbers differ by one because one counts
                         // fields and the other grid columns.
                         g->setTextMatrix(linha, 28, mensagemMovFisico(q.value(27).toString()));
                     });
    };
    d.tituloRelatorio =
        QStringLiteral("CONFERÊNCIA DE ITENS DE NOTAS FISCAIS DA SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 7;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        LinhaRelatorio l2;
        l2.em(1, textoFaixa(f, QStringLiteral("MERCADORIA/SERVIÇO DE:"), QStringLiteral("txtCodigoTer")))
            .em(72, textoValida(f, nomes,
                                {QStringLiteral(" MERCADORIA/SERVIÇO"), QStringLiteral(" NATUREZA DE OPERAÇÃO"),
                                 QStringLiteral(" NOTA FISCAL (REG.MESTRE)")}));
        return QStringList{linhaPeriodoProprias(f).texto(), l2.texto()};
    };
    // The closing pair 55 and 6 is repeated in the call of blocoItens; change both calls together,
    // or the values no longer stand under their headings.
    d.colunasRelatorio = cabecalhosItens(LinhaRelatorio()
                                             .em(1, QStringLiteral("T MD SÉRIE NÚMERO"))
                                             .em(20, QStringLiteral("EMISSÃO"))
                                             .em(30, QStringLiteral("LN"))
                                             .em(34, QStringLiteral("MERCADORIA/SERVIÇO")),
                                         55, 6);
    d.bloco = [](const FlexGrid& g, int r) {
        return blocoItens(g, r, chaveProprias(g, r).em(30, g.textMatrix(r, 5)).em(34, g.textMatrix(r, 6)), 55, 6);
    };
    d.primeiraTexto = Qt::AscendingOrder;
    d.primeiraChave = Qt::AscendingOrder;
    return d;
}

// --- PIS/Pasep and Cofins complements of lines -------------------------------------------------

DefinicaoIN86 definicaoNfPiC() {
    // Defines the window of the PIS/Pasep and Cofins complements. Entries and exits lie in two
    // tables, so consultaPorTipo builds the query and the SELECT has to give both the same shape.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfPiC"),
        QStringLiteral(
            "Conferência de Complemento de Itens de Notas Fiscais da Saída ou de Entrada Emitidas pela Pessoa Jurídica"),
        QStringLiteral("1.6.1.3.1.3- Complemento de PIS/Pasep e Cofins"), caixasComplemento(QStringLiteral("NF (Item)")));
    d.codigos = {faixaNumero(QStringLiteral("txtCodigo")), faixaModelo(QStringLiteral("txtCodigoSec"))};
    d.tipoNF = true;
    d.mostradas = 28;
    d.colunas = colunasComplemento(false);
    d.ordem = kOrdemComplemento;
    d.tituloResultado = [](const CheckWindow& w) { return tituloComplemento(w, kOwnNotesBase, QStringLiteral("COFINS")); };
    d.consulta = [](CheckWindow& w) {
        consultaPorTipo(
            w, QStringLiteral("QZFisNFPJIPCe"), QStringLiteral("QZFisNFPJIPC"), true,
            [](bool eEntrada) {
                // Exits ask for zeros where entries have divided values, which keeps the columns
                // of the union equal. The last column is a literal in place of a participant's
                // name, since this query joins no participant.
                return QStringLiteral("SELECT C.TIPO, C.NUMERO, C.LINHA, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, ") +
                       selectComplemento(eEntrada ? Divisao::Valores : Divisao::Zeros) +
                       QStringLiteral(", '' AS RAZAOSOCIAL");
            },
            kJuncaoSituacoes, QStringLiteral("4, 2, 3"));
    };
    d.tituloRelatorio = QStringLiteral(
        "CONFERÊNCIA DE COMPLEMENTO DE ITENS DE NOTAS FISCAIS DA SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 12;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoProprias(f).texto(), validaComplemento(f)};
    };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio().em(1, QStringLiteral("T MD SÉRIE NÚMERO  EMISSÃO   LN  DT APROP.")).em(53, kCabecalhoComplemento)),
        kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // Column 0 holds the note's direction. Entries carry the divided values, so the flag tells
        // linhasImpostoComplemento which form of the tax lines to print.
        const bool e = g.textMatrix(r, 0) == QLatin1String("E");
        // The PIS/Pasep columns start at grid column 7 and those of Cofins at 17; the fourth
        // argument says which of the two taxes is printed.
        QStringList pis = linhasImpostoComplemento(g, r, 7, true, e);
        // The note's key shares the first tax line. Print columns count from 1 and mid() from 0,
        // so mid(44) drops columns 1 to 44 and the rest goes back to its old place at 45. The line
        // number lands at 30 and the appropriation date at 34, under "LN" and "DT APROP.".
        pis[0] = chaveProprias(g, r).em(30, g.textMatrix(r, 5)).em(34, g.textMatrix(r, 6)).em(45, pis.first().mid(44));
        return comMensagem(pis + linhasImpostoComplemento(g, r, 17, false, e), g, r, 27);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Withheld-tax complements -------------------------------------------------------------------------

DefinicaoIN86 definicaoNfPmC() {
    // Defines the window of the withheld-tax complements. It uses consultaPorTipo like the window
    // above, but with `linha` false: the box looks for the note's header, as these complements
    // belong to a whole note.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfPmC"),
                                     QStringLiteral("Conferência de Complemento de Impostos Retidos de Notas Fiscais da "
                                                    "Saída ou de Entrada Emitidas pela Pessoa Jurídica"),
                                     QStringLiteral("1.6.1.3.1.4- Complemento de Impostos Retidos"), {kCaixaMestre});
    d.codigos = {faixaNumero(QStringLiteral("txtCodigo")), faixaModelo(QStringLiteral("txtCodigoSec"))};
    d.tipoNF = true;
    d.mostradas = 23;
    d.colunas = colunasRetidos(false);
    // Columns 4 to 21 are the date and seventeen values, with their keys 19 places further on, at
    // 23 to 40. Column 22 is the message and sorts by its text.
    d.ordem = {{0, 3, 0}, {4, 21, 19}, {22, 22, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kOwnNotesBase, {QStringLiteral(" Nota Fiscal (Reg.Mestre)")});
    };
    d.consulta = [](CheckWindow& w) {
        consultaPorTipo(
            w, QStringLiteral("QZFisNFPJMRe"), QStringLiteral("QZFisNFPJMRs"), false,
            [](bool eEntrada) {
                // The three PREVR columns are read from the table of entries alone; for exits they
                // are zeros under the same names, so that both parts of the union have 22 columns.
                return QStringLiteral("SELECT C.TIPO, C.NUMERO, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, C.ALIQPIS, "
                                      "C.BASECALCPIS, C.VALORPIS, C.ALIQCOFINS, C.BASECALCCOFINS, C.VALORCOFINS, C.ALIQIRRF, "
                                      "C.BASECALCIRRF, C.VALORIRRF, C.ALIQCSLL, C.BASECALCCSLL, C.VALORCSLL, C.BASECALCPREV, "
                                      "C.VALORPREV, ") +
                       (eEntrada ? QStringLiteral("C.ALIQPREVR, C.BASECALCPREVR, C.VALORPREVR")
                                 : QStringLiteral("0 AS ALIQPREVR, 0 AS BASECALCPREVR, 0 AS VALORPREVR")) +
                       QStringLiteral(", '' AS RAZAOSOCIAL");
            },
            {}, QStringLiteral("3, 2, 5"));
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE COMPLEMENTO DE IMPOSTOS RETIDOS DE NOTAS FISCAIS DA SAÍDA OU DE "
                                       "ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 5;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoProprias(f).texto(), validaMestre(f)};
    };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio().em(1, QStringLiteral("T MD SÉRIE NÚMERO")).em(20, QStringLiteral("EMISSÃO")).em(40, kCabecalhoRetidos)),
        kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b = linhasRetidos(g, r, g.textMatrix(r, 0) == QLatin1String("E"));
        // Same overlay as in the complements of lines, with another border: mid(33) drops 33
        // characters, and what began at print column 34 is put back there after the key.
        b[0] = chaveProprias(g, r).em(34, b.first().mid(33));
        return comMensagem(b, g, r, 22);
    };
    // The two complement windows start descending, those of headers and lines ascending.
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

}  // namespace vexqz::checks
