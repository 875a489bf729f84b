// The checks of the goods notes issued by third parties (entries).
#include "checks/in86/NotasIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

using notas::blocoItens, notas::cabecalhosItens, notas::caixasComplemento, notas::chaveTerceiros,
    notas::checagensNotas, notas::colunasComplemento, notas::colunasItens, notas::colunasRetidos,
    notas::comMensagem, notas::definicaoNotas, notas::Divisao, notas::exigeValor,
    notas::FamiliaNotas, notas::juncao, notas::juncaoParticipante, notas::kCabecalhoComplemento,
    notas::kCabecalhoMensagem, notas::kCabecalhoRetidos, notas::kCaixaMestre,
    notas::kJuncaoSituacoes, notas::kOrdemComplemento, notas::kOrdemItens, notas::linhaCheia,
    notas::linhasImpostoComplemento, notas::linhasRetidos, notas::selectComplemento,
    notas::selectItens, notas::semNota, notas::textoEmissao, notas::textoFaixa, notas::textoValida,
    notas::textoValorTotal, notas::tituloComplemento, notas::tituloNotas, notas::validaComplemento,
    notas::validaMestre;

namespace {

// Defines the four check windows over goods notes received from third parties: headers, lines,
// PIS/Cofins complements of lines, and withheld-tax complements. Each builder starts from
// baseTerceiros and returns a DefinicaoIN86 holding captions, grid columns and lambdas that run
// later. The consulta lambda gathers conditions and bound values in a CondicaoSql and hands the
// query to preencheIN86 to fill the grid; the bloco lambda reads that grid back by column number
// to print the report. Field order in the SELECT, column positions, sort ranges and print
// positions therefore depend on each other and must change together.
const QString kBaseTerceiros = QStringLiteral("NF Emitidas por Terceiros");
const QString kDicaEntradaIni = QStringLiteral("Informe a data de Entrada inicial, F2 - Consulta calendário.");
const QString kDicaEntradaFim = QStringLiteral("Informe a data de Entrada final, F2 - Consulta calendário.");

// The names txtCodigo, txtCodigoSec and txtCodigoTer tie these ranges to the database columns in
// kThirdPartyGoodsColumns and to the report texts, so a renamed box must be renamed in those
// places too.
QList<FaixaCodigo> thirdPartyGoodsRanges() {
    FaixaCodigo modelo = faixaModelo(QStringLiteral("txtCodigoSec"), QStringLiteral("Doc."));
    return {participantRange(QStringLiteral("txtCodigo")), modelo, faixaNumero(QStringLiteral("txtCodigoTer"))};
}

const QList<QPair<QString, QString>> kThirdPartyGoodsColumns = {{QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigo")},
                                                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")},
                                                         {QStringLiteral("NUMERO"), QStringLiteral("txtCodigoTer")}};

// The header table, the line table and the columns that identify a note. SERIE is part of the key
// although it has no range box, so notes equal in participant, model and number but of different
// series stay distinct.
const FamiliaNotas kThirdPartyGoodsNotes{QStringLiteral("QZFisNFTrM"), QStringLiteral("QZFisNFTrI"),
                              {QStringLiteral("CODPARTICIPANTE"), QStringLiteral("TIPODOCUMENTO"), QStringLiteral("SERIE"),
                               QStringLiteral("NUMERO")}};

// Without the note box the detail is listed only with its header, by the header's entry
// date; with it, only without its header (or, with linha, its line), by the detail's own
// emission date.
void filtroPai(const CheckWindow& w, CondicaoSql& c, const QString& a, bool linha = false) {
    // Whichever branch runs, exactly one date filter is added. The report's filter line has to
    // follow the same box, which is why the callers pass chkMestre on to linhaPeriodoTerceiros.
    if (!w.marcado(QStringLiteral("chkMestre"))) {
        QVariantList p;
        // Kept as a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, so calling this inside c.e could pass p on before its date values are in it.
        const QString datas = datasSubconsulta(w, QStringLiteral("H.DATAENTRADA"), p);
        // EXISTS rather than a join keeps one grid row per detail row, however many headers match.
        // The date text follows the key comparison directly, so it has to bring its own leading
        // AND.
        c.e(QStringLiteral("EXISTS (SELECT 1 FROM QZFisNFTrM H WHERE ") + juncao(kThirdPartyGoodsNotes, a, QStringLiteral("H")) + datas +
                QLatin1Char(')'),
            p);
    } else {
        // A detail without a header has no DATAENTRADA to compare, so the period is applied to the
        // date the detail row itself carries.
        filtroDatas(w, c, a + QStringLiteral(".DATAEMISSAO"));
        c.e(semNota(kThirdPartyGoodsNotes, a, linha));
    }
}

// Filter line of the participant and model ranges (columns 51 and 116) after the period.
LinhaRelatorio linhaPeriodoTerceiros(const FiltrosConsulta& f, bool emissao) {
    LinhaRelatorio l;
    // The caption names the date that was really filtered. The header window passes false, as it
    // filters by entry date in any case; the detail windows pass the state of chkMestre, matching
    // the branch taken in filtroPai.
    l.em(1, emissao ? textoEmissao(f)
                    : textoPeriodo(QStringLiteral("DATA DE ENTRADA"), f.texto(QStringLiteral("txtInicial")),
                                   f.texto(QStringLiteral("txtFinal"))))
        .em(51, textoFaixa(f, QStringLiteral("CÓDIGO DO PARTICIPANTE DE:"), QStringLiteral("txtCodigo")))
        .em(116, textoFaixa(f, QStringLiteral("MODELO DE DOCUMENTO DE: "), QStringLiteral("txtCodigoSec")));
    return l;
}

// Kept apart from linhaPeriodoTerceiros because it opens the second filter line, at column 1 in
// the header report and at column 10 in the other three.
QString textoNumero(const FiltrosConsulta& f) {
    return textoFaixa(f, QStringLiteral("NÚMERO DE: "), QStringLiteral("txtCodigoTer"));
}

// The third parties' goods windows filter by the entry date of the header.
DefinicaoIN86 baseTerceiros(const QString& nome, const QString& titulo, const QString& menu,
                            const QList<QPair<QString, QString>>& caixas) {
    // The common definition comes first, then the label, hints and ranges of entries are set over
    // it. Builders that need something else, such as a fourth range, change the returned value
    // afterwards.
    DefinicaoIN86 d = definicaoNotas(nome, titulo, menu, caixas);
    d.rotuloData = QStringLiteral("Data de Entrada");
    d.dicaDataInicial = kDicaEntradaIni;
    d.dicaDataFinal = kDicaEntradaFim;
    d.codigos = thirdPartyGoodsRanges();
    return d;
}

}  // namespace

// --- Headers --------------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfTM() {
    // The order of the boxes matters beyond the screen: caixaValida counts them from 1, so 4 is
    // chkTotalItens and 5 is chkNFDupl, and the report texts in filtros follow the same order. A
    // box inserted in the middle shifts those numbers.
    DefinicaoIN86 d = baseTerceiros(QStringLiteral("frmConQZNfTM"),
                                    QStringLiteral("Conferência de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"),
                                    QStringLiteral("1.6.1.3.2.1- Arquivo Mestre"),
                                    {{QStringLiteral("chkModDocumento"), QStringLiteral("Modelo de Documento")},
                                     {QStringLiteral("chkCodigoParticipante"), QStringLiteral("Código Participante")},
                                     {QStringLiteral("chkItens"), QStringLiteral("Itens (Linhas da Nota Fiscal)")},
                                     {QStringLiteral("chkTotalItens"), QStringLiteral("Valor Total na NF x Itens")},
                                     {QStringLiteral("chkNFDupl"), QStringLiteral("Notas Duplicada p/Partic.")}});
    // These choices run parallel to the totais pairs in consulta. The second, for instance, stands
    // for M.VALORTOTALMERC + M.VALORFRETE against the lines' D.VALORTOTALMERC. Reorder both lists
    // or neither.
    d.valores = {QStringLiteral("Mercadoria"), QStringLiteral("Merc.e Frete"), QStringLiteral("Desconto"),
                 QStringLiteral("IPI"), QStringLiteral("ICMS ST")};
    // Columns 0 to 17 are shown, the last being the message. What follows from 18 on is hidden and
    // serves sorting and the report.
    d.mostradas = 18;
    // The number after a caption is the field's position in the SELECT, not the grid column: the
    // participant is grid column 0 but field 4. Dates and values also name a hidden column for
    // their sort key, so Emissão reads field 3 and keeps its key in column 18.
    d.colunas = {colTexto(QStringLiteral("Código do Participante"), 4),
                 colTexto(QStringLiteral("Doc."), 0),
                 colTexto(QStringLiteral("Série"), 1),
                 colTexto(QStringLiteral("Número"), 2),
                 colunaData(QStringLiteral("Emissão"), 3, 18),
                 colunaData(QStringLiteral("Entrada"), 5, 19),
                 colValor(QStringLiteral("Valor Tot. Merc."), 6, 20),
                 colValor(QStringLiteral("Valor Tot. Desc."), 7, 21),
                 colValor(QStringLiteral("Valor Frete"), 8, 22),
                 colValor(QStringLiteral("Valor Seguro"), 9, 23),
                 colValor(QStringLiteral("Valor Out. Desp."), 10, 24),
                 colValor(QStringLiteral("Valor Tot. IPI"), 11, 25),
                 colValor(QStringLiteral("Valor Tot. ICMS da ST"), 12, 26),
                 colValor(QStringLiteral("Valor Total NF"), 13, 27),
                 colTexto(QStringLiteral("Insc. Estadual do ST"), 14),
                 colTexto(QStringLiteral("Tipo Fatura"), 15),
                 colTexto(QStringLiteral("Observação"), 16),
                 colMensagem()};
    // Dates and values use key columns 18 to 27, so the grid is brought up to 28 columns here.
    // This must happen before the two appends below, or they would land on key positions and bloco
    // would print the wrong cells.
    completaChaves(d.colunas, 28);
    // Hidden: 28 the model's description, 29 the participant's name.
    d.colunas << colTexto({}, 17) << colTexto({}, 18);
    // Each entry gives a first column, a last column and the distance to the column that sorts it.
    // With 14, column 4 sorts by 18 and column 13 by 27; with 0 a column sorts by its own text.
    d.ordem = {{0, 3, 0}, {4, 13, 14}, {14, 17, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        // Positions 4 and 5 are the totals and duplicates boxes. The joining words depend on both:
        // with the two ticked the text reads " com Valor Total divergente dos Itens da NF e NF
        // Duplicadas", with one of them the " e" drops out.
        const bool t = w.caixaValida(4), dup = w.caixaValida(5);
        QString com;
        if (t || dup) com += QStringLiteral(" com");
        if (t) com += QStringLiteral(" Valor Total divergente dos Itens da NF");
        if (t && dup) com += QStringLiteral(" e");
        if (dup) com += QStringLiteral(" NF Duplicadas");
        return tituloNotas(w, kBaseTerceiros,
                           {{QStringLiteral("chkModDocumento"), QStringLiteral(" Mod. de Documento ")},
                            {QStringLiteral("chkCodigoParticipante"), QStringLiteral(" Código do Participante")},
                            {QStringLiteral("chkItens"), QStringLiteral(" Itens da NF")}},
                           com, QStringLiteral(" cadastrados nas Tabelas"));
    };
    d.validaPropria = [](CheckWindow& w) { return exigeValor(w); };
    d.consulta = [](CheckWindow& w) {
        // Conditions and their values are added together through c, because the ? marks are bound
        // by position. A condition that takes values must not be put into the SQL text separately
        // from them.
        CondicaoSql c = filtroBase(w, QStringLiteral("M"), kThirdPartyGoodsColumns);
        // The header holds the entry date itself, so the period goes straight on M and filtroPai
        // is not needed here.
        filtroDatas(w, c, QStringLiteral("M.DATAENTRADA"));
        // Left sides are header amounts and right sides the matching line amounts, in the order of
        // d.valores.
        checagensNotas(w, c, kThirdPartyGoodsNotes, QStringLiteral("M"),
                       {.totais = {{QStringLiteral("M.VALORTOTALMERC"), QStringLiteral("D.VALORTOTALMERC")},
                                   {QStringLiteral("M.VALORTOTALMERC + M.VALORFRETE"), QStringLiteral("D.VALORTOTALMERC")},
                                   {QStringLiteral("M.VALORTOTALDESC"), QStringLiteral("D.VALORDESCMERC")},
                                   {QStringLiteral("M.VALORTOTALIPI"), QStringLiteral("D.VALORIPI")},
                                   {QStringLiteral("M.VALORTOTICMSST"), QStringLiteral("D.VALORICMSST")}}});
        // The view already holds a count per note and source table, so the check only asks for a
        // TOTAL above 1 under this table's name. It matches on company, unit, participant, series
        // and number; the document model is not compared.
        if (w.marcado(QStringLiteral("chkNFDupl")))
            c.e(QStringLiteral("EXISTS (SELECT 1 FROM VIEWQZNOTASDUPL V WHERE V.CODIGOEMP = M.CODIGOEMP AND "
                               "V.CODIGOUNIDADE = M.CODIGOUNIDADE AND V.CODPARTICIPANTE = M.CODPARTICIPANTE AND "
                               "V.SERIE = M.SERIE AND V.NUMERO = M.NUMERO AND V.ARQUIVO = 'QZFisNFTrM' AND V.TOTAL > 1)"));
        // LEFT JOINs are needed because this window also looks for notes whose model or
        // participant is not registered: an inner join would drop just those rows. The two joined
        // names are fields 17 and 18, which feed the hidden columns 28 and 29.
        const QString sql =
            QStringLiteral("SELECT M.TIPODOCUMENTO, M.SERIE, M.NUMERO, M.DATAEMISSAO, M.CODPARTICIPANTE, M.DATAENTRADA, "
                           "M.VALORTOTALMERC, M.VALORTOTALDESC, M.VALORFRETE, M.VALORSEGURO, M.VALOROUTDESP, "
                           "M.VALORTOTALIPI, M.VALORTOTICMSST, M.VALORTOTALNF, M.INSCESTADUALST, M.TIPOFATURA, "
                           "M.OBSERVACAO, DF.DESCRICAO, P.RAZAOSOCIAL FROM QZFisNFTrM M "
                           "LEFT JOIN QZCodDocF DF ON DF.CODIGO = M.TIPODOCUMENTO "
                           "LEFT JOIN QZCadastroPJPF P ON P.CODIGOEMP = M.CODIGOEMP AND P.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "WHERE ") +
            c.sql + QStringLiteral(" ORDER BY M.CODPARTICIPANTE, M.TIPODOCUMENTO, M.SERIE, M.NUMERO");
        preencheIN86(w, sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            // Field 15 is TIPOFATURA and column 17 the message. A null type is skipped, so such a
            // row gets no invoice message from here.
            if (!q.value(15).isNull()) g->setTextMatrix(linha, 17, mensagemFatura(q.value(15).toString()));
        });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE MERCADORIAS/SERVIÇOS (ENTRADAS) - EMITIDAS POR TERCEIROS");
    d.margem = 5;
    // The box names are copied into the lambda because d is local to this function, while the
    // lambda is called after the function has returned; a reference would dangle.
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        QStringList linhas{linhaPeriodoTerceiros(f, false).texto()};
        LinhaRelatorio l2;
        l2.em(1, textoNumero(f));
        // One text per box, in box order, since textoValida receives the names and the texts as
        // parallel lists.
        const QString valida = textoValida(
            f, nomes,
            {QStringLiteral(" MOD. DOCUMENTO"), QStringLiteral(" CÓDIGO DE PARTICIPANTE"), QStringLiteral(" ITENS DA NOTA FISCAL"),
             textoValorTotal(f, QStringLiteral(" DAS NOTA FISCAL X ITENS")),
             QStringLiteral(" NOTA FISCAL DUPLICADA")});
        // l2 has not been appended to linhas yet, so both are handed over together with the text
        // of the ticked boxes.
        poeValida(linhas, l2, 51, 60, valida, 105);
        return linhas;
    };
    // Headings are placed to end where the printed values end. VALOR TOTAL NF has 14 letters from
    // column 142 and so ends at 155, like a value set right in 18 places from 138. Moving a
    // heading means moving its counterpart in bloco.
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("PARTICIPANTE"))
                       .em(87, QStringLiteral("DC SÉRIE NÚMERO"))
                       .em(104, QStringLiteral("EMISSÃO"))
                       .em(115, QStringLiteral("ENTRADA"))
                       .em(142, QStringLiteral("VALOR TOTAL NF"))),
        linhaCheia(LinhaRelatorio()
                       .em(16, QStringLiteral("DESCRIÇÃO DE DOCUMENTO"))
                       .em(85, QStringLiteral("VALOR FRETE"))
                       .em(104, QStringLiteral("VALOR SEGURO"))
                       .em(120, QStringLiteral("VALOR OUT. DESP."))
                       .em(140, QStringLiteral("VALOR MERCADORIA"))),
        linhaCheia(LinhaRelatorio()
                       .em(16, QStringLiteral("INSC.EST.ST"))
                       .em(31, QStringLiteral("TIPO FATURA"))
                       .em(45, QStringLiteral("OBSERVAÇÃO"))
                       .em(101, QStringLiteral("VALOR TOTAL IPI"))
                       .em(118, QStringLiteral("VALOR TOT. ICMS ST"))
                       .em(140, QStringLiteral("VALOR TOT. DESC."))),
        QStringLiteral("               MENSAGEM")};
    // Prints three lines per note plus its message, reading grid columns rather than query fields;
    // the two numberings differ.
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b;
        // Column 29 is the hidden participant name, 5 the entry date and 13 the note's total.
        b << chaveTerceiros(g, r, 29).em(114, g.textMatrix(r, 5)).direita(138, g.textMatrix(r, 13), 18).texto();
        // Column 28 is the hidden model description. The merchandise total, column 6, is printed
        // last to stand under its heading.
        b << LinhaRelatorio()
                 .em(16, g.textMatrix(r, 28))
                 .direita(78, g.textMatrix(r, 8), 18)
                 .direita(98, g.textMatrix(r, 9), 18)
                 .direita(118, g.textMatrix(r, 10), 18)
                 .direita(138, g.textMatrix(r, 6), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(16, g.textMatrix(r, 14))
                 .em(31, rotuloFatura(g.textMatrix(r, 15)))
                 .em(45, g.textMatrix(r, 16))
                 .direita(98, g.textMatrix(r, 11), 18)
                 .direita(118, g.textMatrix(r, 12), 18)
                 .direita(138, g.textMatrix(r, 7), 18)
                 .texto();
        // Column 17 holds the message and 16 is the print position, under the MENSAGEM heading,
        // which has 15 blanks before it.
        return comMensagem(b, g, r, 17, 16);
    };
    return d;
}

// --- Lines --------------------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfTI() {
    // The window of the note lines. Unlike the header window, it has no date of entry of its own
    // and depends on filtroPai to reach the header's.
    DefinicaoIN86 d = baseTerceiros(
        QStringLiteral("frmConQZNfTI"),
        QStringLiteral("Conferência de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"),
        QStringLiteral("1.6.1.3.2.2- Arquivo de Itens"),
        {{QStringLiteral("chkMercadoria"), QStringLiteral("Mercadoria/Serviço")},
         {QStringLiteral("chkNatOperacao"), QStringLiteral("Natureza de  Operação")}, kCaixaMestre});
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    // Appended to the three ranges set by baseTerceiros. The box name returns in consulta, where
    // it is paired with MERCADORIA; without that pairing the range would be shown but not
    // filtered.
    d.codigos << faixaItem(QStringLiteral("txtCodigoQua"));
    // Columns 0 to 28 are visible, which makes 28 the message column that consulta writes to.
    d.mostradas = 29;
    // The flag here and the one given to selectItens in consulta must agree, because the columns
    // pick their fields from that SELECT by position.
    d.colunas = colunasItens(true);
    d.ordem = kOrdemItens;
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kBaseTerceiros,
                               {QStringLiteral(" Mercadoria/Serviço "), QStringLiteral(" Natureza de Operação"),
                                QStringLiteral(" Nota Fiscal (Reg.Mestre)")});
    };
    d.consulta = [](CheckWindow& w) {
        // Works on a copy, since the shared list is constant and the complement windows filter by
        // its three columns only.
        QList<QPair<QString, QString>> faixas = kThirdPartyGoodsColumns;
        faixas << qMakePair(QStringLiteral("MERCADORIA"), QStringLiteral("txtCodigoQua"));
        CondicaoSql c = filtroBase(w, QStringLiteral("I"), faixas);
        // Without the third argument only the header matters: with chkMestre ticked, a line is
        // listed when its note has no header.
        filtroPai(w, c, QStringLiteral("I"));
        // filtroPai has already added the condition on the header, and .nota goes in as false here
        // as in definicaoNfTiC.
        checagensNotas(w, c, kThirdPartyGoodsNotes, QStringLiteral("I"), {.item = QStringLiteral("MERCADORIA"), .nota = false});
        preencheIN86(w, selectItens(true) + QStringLiteral("WHERE ") + c.sql +
                            QStringLiteral(" ORDER BY I.CODPARTICIPANTE, I.TIPODOCUMENTO, I.SERIE, I.NUMERO, I.LINHA"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Runs for each row without a null test: a null field turns into an empty
                         // string and mensagemMovFisico decides what to show for it.
                         g->setTextMatrix(linha, 28, mensagemMovFisico(q.value(27).toString()));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE ITENS DE MERCADORIAS/SERVIÇOS (ENTRADAS) - EMITIDAS POR TERCEIROS");
    d.margem = 8;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        // The state of chkMestre switches the caption between emission and entry date, in step
        // with the date filtroPai used.
        QStringList linhas{linhaPeriodoTerceiros(f, f.marcada(QStringLiteral("chkMestre"))).texto(),
                           LinhaRelatorio()
                               .em(10, textoNumero(f))
                               .em(55, textoFaixa(f, QStringLiteral("MERCADORIA/SERVIÇO DE:"), QStringLiteral("txtCodigoQua")))
                               .texto()};
        const QString v = textoValida(f, nomes,
                                      {QStringLiteral(" MERCADORIA/SERVIÇO"), QStringLiteral(" NATUREZA DE OPERAÇÃO"),
                                       QStringLiteral(" NOTA FISCAL (REG.MESTRE)")});
        // The text may consist of blanks only, hence the trim before the test. The report heading
        // thus has two lines, or three when a box text is present.
        if (v.trimmed().size() > 0) linhas << LinhaRelatorio().em(72, v).texto();
        return linhas;
    };
    // The explicit QStringList makes + join two lists. The numbers 37 and 16 are also given to
    // blocoItens, and the pairs must stay equal for values to stand under their headings.
    d.colunasRelatorio = QStringList{linhaCheia(LinhaRelatorio()
                                                    .em(1, QStringLiteral("PARTICIPANTE"))
                                                    .em(87, QStringLiteral("MD SÉRIE NÚMERO"))
                                                    .em(104, QStringLiteral("EMISSÃO"))
                                                    .em(114, QStringLiteral("LN")))} +
                         cabecalhosItens(LinhaRelatorio().em(16, QStringLiteral("MERCADORIA/SERVIÇO")), 37, 16);
    // Grid column 5 is printed at 114, under LN, and column 6 at 16, under MERCADORIA/SERVIÇO.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{chaveTerceiros(g, r, 44).em(114, g.textMatrix(r, 5))} +
               blocoItens(g, r, LinhaRelatorio().em(16, g.textMatrix(r, 6)), 37, 16);
    };
    return d;
}

// --- PIS/Pasep and Cofins complements of lines ----------------------------------------------------------

DefinicaoIN86 definicaoNfTiC() {
    DefinicaoIN86 d = baseTerceiros(
        QStringLiteral("frmConQZNfTiC"),
        QStringLiteral("Conferência de Complemento de Itens de Mercadorias/Serviços (Entradas) - Emitidas por Terceiros"),
        QStringLiteral("1.6.1.3.2.3- Complemento de PIS/Pasep e Cofins"), caixasComplemento(QStringLiteral("NF (Linha)")));
    // Columns 0 to 27 are visible and 27 is the message column that bloco passes to comMensagem.
    d.mostradas = 28;
    d.colunas = colunasComplemento(true);
    d.ordem = kOrdemComplemento;
    d.tituloResultado = [](const CheckWindow& w) { return tituloComplemento(w, kBaseTerceiros, QStringLiteral("Cofins")); };
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("C"), kThirdPartyGoodsColumns);
        // A complement belongs to a line, not just to a note, so linha is true: with chkMestre
        // ticked the search is for complements whose line is missing.
        filtroPai(w, c, QStringLiteral("C"), true);
        checagensNotas(w, c, kThirdPartyGoodsNotes, QStringLiteral("C"), {.nota = false});
        // Six key fields come first, then the shared tax fields, then the participant's name;
        // colunasComplemento(true) relies on that order. The join texts are glued on without a
        // separator, so they must begin with a blank.
        preencheIN86(w,
                     QStringLiteral("SELECT C.CODPARTICIPANTE, C.NUMERO, C.LINHA, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, ") +
                         selectComplemento(Divisao::Valores) + QStringLiteral(", PJ.RAZAOSOCIAL FROM QZFisNFTrIPCe C") +
                         kJuncaoSituacoes + juncaoParticipante(QStringLiteral("C")) + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY C.CODPARTICIPANTE, C.TIPODOCUMENTO, C.SERIE, C.NUMERO, C.LINHA"),
                     c.params);
    };
    // QString::toUpper follows Unicode, so accented letters are raised as well. It has to run
    // after baseTerceiros has set the title.
    d.tituloRelatorio = d.titulo.toUpper();
    d.margem = 13;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoTerceiros(f, f.marcada(QStringLiteral("chkMestre"))).texto(),
                           LinhaRelatorio().em(10, textoNumero(f)).em(51, validaComplemento(f)).texto()};
    };
    // The long heading starts at 87, which puts EMISSÃO at 104, LN at 114 and DT. APROP. at 118,
    // the positions bloco uses.
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("PARTICIPANTE"))
                       .em(87, QStringLiteral("MD SÉRIE NÚMERO  EMISSÃO   LN  DT. APROP."))),
        linhaCheia(LinhaRelatorio().em(53, kCabecalhoComplemento)), kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b{chaveTerceiros(g, r, 46).em(114, g.textMatrix(r, 5)).em(118, g.textMatrix(r, 6))};
        // The two taxes lie in blocks of ten grid columns, one from 7 and one from 17. The second
        // ends at 26, just before the message.
        b += linhasImpostoComplemento(g, r, 7, true, true);
        b += linhasImpostoComplemento(g, r, 17, false, true);
        return comMensagem(b, g, r, 27);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Withheld-tax complements -----------------------------------------------------------------------------

DefinicaoIN86 definicaoNfTmC() {
    DefinicaoIN86 d = baseTerceiros(
        QStringLiteral("frmConQZNfTmC"),
        QStringLiteral("Conferência de Complemento de Impostos Retidos de Mercadorias/Serviços (Entradas) - Emitidas por "
                       "Terceiros"),
        QStringLiteral("1.6.1.3.2.4- Complemento de Impostos Retidos"), {kCaixaMestre});
    // Columns 0 to 19 are visible, with the message in 19.
    d.mostradas = 20;
    d.colunas = colunasRetidos(true);
    // Columns 4 to 18 sort by hidden keys 16 places further on, that is 20 to 34. The
    // participant's name follows at 35, the column bloco gives to chaveTerceiros.
    d.ordem = {{0, 3, 0}, {4, 18, 16}, {19, 19, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kBaseTerceiros, {QStringLiteral(" Nota Fiscal (Reg.Mestre)")});
    };
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroBase(w, QStringLiteral("C"), kThirdPartyGoodsColumns);
        // These complements belong to the whole note, so the line is not asked for. The window's
        // only box is chkMestre, which is settled here, and checagensNotas is not called.
        filtroPai(w, c, QStringLiteral("C"));
        // The three literal zeros fill fields 19 to 21 and keep RAZAOSOCIAL at field 22. Removing
        // them would shift the name for columns that read by position.
        preencheIN86(w,
                     QStringLiteral("SELECT C.CODPARTICIPANTE, C.NUMERO, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, C.ALIQPIS, "
                                    "C.BASECALCPIS, C.VALORPIS, C.ALIQCOFINS, C.BASECALCCOFINS, C.VALORCOFINS, C.ALIQIRRF, "
                                    "C.BASECALCIRRF, C.VALORIRRF, C.ALIQCSLL, C.BASECALCCSLL, C.VALORCSLL, C.BASECALCPREV, "
                                    "C.VALORPREV, 0, 0, 0, PJ.RAZAOSOCIAL FROM QZFisNFTrMRe C") +
                         juncaoParticipante(QStringLiteral("C")) + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY C.CODPARTICIPANTE, C.TIPODOCUMENTO, C.SERIE, C.NUMERO"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral(
        "CONFERÊNCIA DE COMPLEMENTO DE IMPOSTOS RETIDOS DE MERCADORIAS/SERVIÇOS (ENTRADAS) - EMITIDAS POR TERCEIROS");
    d.margem = 6;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoTerceiros(f, f.marcada(QStringLiteral("chkMestre"))).texto(),
                           LinhaRelatorio().em(10, textoNumero(f)).em(51, validaMestre(f)).texto()};
    };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("PARTICIPANTE"))
                       .em(87, QStringLiteral("MD SÉRIE NÚMERO"))
                       .em(104, QStringLiteral("EMISSÃO"))),
        linhaCheia(LinhaRelatorio().em(40, kCabecalhoRetidos)), kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // The key line comes first, then the tax lines, then the message from column 19.
        return comMensagem(QStringList{chaveTerceiros(g, r, 35)} + linhasRetidos(g, r, false), g, r, 19);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

}  // namespace vexqz::checks
