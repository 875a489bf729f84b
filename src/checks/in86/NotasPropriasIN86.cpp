// The checks of the goods notes the company issued, and the grids they share with the third
// parties' goods notes.
#include <QComboBox>

#include "checks/in86/NotasIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace notas {

// Select list of the line windows: 0 direction or participant, then the line's columns, then
// the item's and the nature's descriptions (and the participant's name).
QString selectItens(bool terceiros) {
    return QStringLiteral("SELECT ") + (terceiros ? QStringLiteral("I.CODPARTICIPANTE") : QStringLiteral("I.TIPO")) +
           QStringLiteral(", I.NUMERO, I.LINHA, I.TIPODOCUMENTO, I.SERIE, I.DATAEMISSAO, I.MERCADORIA, I.DESCRICAO, "
                          "I.CFOP, I.NATUREZAOPER, I.CLASSFISCAL, I.QUANTIDADE, I.UNIDMEDIDA, I.VALORUNITARIO, "
                          "I.VALORTOTALMERC, I.VALORDESCMERC, I.TRIBUTAIPI, I.ALIQUOTAIPI, I.BASECALCIPI, I.VALORIPI, "
                          "I.SITTRIBEST, I.TRIBUTAICMS, I.ALIQUOTAICMS, I.BASECALCICMS, I.VALORICMS, I.BASECALCICMSST, "
                          "I.VALORICMSST, I.MOVFISICOMERC, CI.DESCRICAO, NT.DESCRICAO, ") +
           (terceiros ? QStringLiteral("PJ.RAZAOSOCIAL") : QStringLiteral("''")) +
           QStringLiteral(" FROM ") + (terceiros ? QStringLiteral("QZFisNFTrI") : QStringLiteral("QZFisNFPJI")) +
           QStringLiteral(" I LEFT JOIN QZCadastroItem CI ON CI.CODIGOEMP = I.CODIGOEMP AND CI.CODIGOITEM = I.MERCADORIA "
                          "LEFT JOIN QZNatOperacao NT ON NT.CODIGOEMP = I.CODIGOEMP AND NT.CODIGONTOP = I.NATUREZAOPER ") +
           (terceiros ? QStringLiteral("LEFT JOIN QZCadastroPJPF PJ ON PJ.CODIGOEMP = I.CODIGOEMP AND "
                                       "PJ.CODPARTICIPANTE = I.CODPARTICIPANTE ")
                      : QString());
}

QList<Coluna> colunasItens(bool terceiros) {
    QList<Coluna> c = {
        terceiros ? colTexto(QStringLiteral("Cod. Participante"), 0) : colTexto(QStringLiteral("Tipo"), 0, Coluna::Centro),
        colTexto(QStringLiteral("Doc."), 3),
        colTexto(QStringLiteral("Série"), 4),
        colTexto(QStringLiteral("Número"), 1),
        colunaData(QStringLiteral("Emissão"), 5, 29),
        colTexto(QStringLiteral("Linha"), 2),
        colTexto(QStringLiteral("Mercadoria/Serviço"), 6),
        colTexto(QStringLiteral("Descrição Comp."), 7),
        colTexto(QStringLiteral("CFOP"), 8),
        colTexto(QStringLiteral("Nat. Operação"), 9),
        colTexto(QStringLiteral("Class. Fiscal"), 10),
        colValor(QStringLiteral("Quantidade"), 11, 30, 3),
        colTexto(QStringLiteral("Unid.Med."), 12),
        colValor(QStringLiteral("Valor Unitario"), 13, 31, 4),
        colValor(QStringLiteral("Valor Total da Merc."), 14, 32),
        colValor(QStringLiteral("Valor Desconto"), 15, 33),
        colTexto(QStringLiteral("Trib. IPI"), 16),
        colValor(QStringLiteral("Aliquota IPI"), 17, 34),
        colValor(QStringLiteral("Base Calc. IPI"), 18, 35),
        colValor(QStringLiteral("Valor IPI"), 19, 36),
        colTexto(QStringLiteral("Trib. ICMS"), 21),
        colValor(QStringLiteral("Aliquota ICMS"), 22, 37),
        colValor(QStringLiteral("Base Calc. ICMS"), 23, 38),
        colValor(QStringLiteral("Valor ICMS"), 24, 39),
        colTexto(QStringLiteral("Sit.Trib.Est."), 20),
        colValor(QStringLiteral("Base Calc. ICMS de ST"), 25, 40),
        colValor(QStringLiteral("Valor ICMS por ST"), 26, 41),
        colTexto(QStringLiteral("Mov.Físico Mat."), 27),
        colMensagem()};
    completaChaves(c, 42);
    // Hidden: the descriptions the report prints (42 item, 43 nature, 44 participant).
    c << colTexto({}, 28) << colTexto({}, 29) << colTexto({}, 30);
    return c;
}

const QList<FaixaOrdem> kOrdemItens = {{0, 3, 0},   {4, 4, 25},   {5, 10, 0},  {11, 11, 19}, {12, 12, 0},
                                       {13, 15, 18}, {16, 16, 0},  {17, 19, 17}, {20, 20, 0}, {21, 23, 16},
                                       {24, 24, 0},  {25, 26, 15}, {27, 28, 0}};

// The nature and ICMS line of a line's block.
QStringList linhaNaturezaItens(const FlexGrid& g, int r) {
    LinhaRelatorio l;
    l.em(6, g.textMatrix(r, 9) + QStringLiteral(" - ") + g.textMatrix(r, 43))
        .em(61, g.textMatrix(r, 8))
        .em(65, g.textMatrix(r, 24))
        .em(72, g.textMatrix(r, 20))
        .direita(74, g.textMatrix(r, 21), 6)
        .direita(81, g.textMatrix(r, 22), 18)
        .direita(100, g.textMatrix(r, 23), 18)
        .direita(119, g.textMatrix(r, 25), 18)
        .direita(138, g.textMatrix(r, 26), 18);
    return {l.texto()};
}

QList<Coluna> colunasComplemento(bool terceiros) {
    QList<Coluna> c = {
        terceiros ? colTexto(QStringLiteral("Cod. Participante"), 0) : colTexto(QStringLiteral("Tipo"), 0, Coluna::Centro),
        colTexto(QStringLiteral("Doc."), 3),
        colTexto(QStringLiteral("Série"), 4),
        colTexto(QStringLiteral("Número"), 1),
        colunaData(QStringLiteral("Emissão"), 5, 28),
        colTexto(QStringLiteral("Linha"), 2),
        colunaData(QStringLiteral("Dt.Aprop."), 24, 29),
        colTexto({}, 6),
        colTexto(QStringLiteral("S.Trib.PIS"), 25),
        colValor(QStringLiteral("Aliq"), 8, 30, 4),
        colValor(QStringLiteral("Base Calc."), 7, 31),
        colValor(QStringLiteral("Base Calc.(qtd.)"), 9, 32, 3),
        colValor(QStringLiteral("Aliq (R$)"), 10, 33, 4),
        colValor(QStringLiteral("Valor"), 14, 34),
        colValor(QStringLiteral("Valor(Rec. Exp)"), 11, 35),
        colValor(QStringLiteral("Valor(Trib.Merc.Int)"), 12, 36),
        colValor(QStringLiteral("Valor(Não Trib.Merc.Int)"), 13, 37),
        colTexto({}, 15),
        colTexto(QStringLiteral("S.Trib.COFINS"), 26),
        colValor(QStringLiteral("Aliq."), 17, 38, 4),
        colValor(QStringLiteral("Base Calc."), 16, 39),
        colValor(QStringLiteral("Base Calc.(qtd.)"), 18, 40, 3),
        colValor(QStringLiteral("Aliq (R$)"), 19, 41, 4),
        colValor(QStringLiteral("Valor"), 23, 42),
        colValor(QStringLiteral("Valor(Rec. Exp)"), 20, 43),
        colValor(QStringLiteral("Valor(Trib.Merc.Int)"), 21, 44),
        colValor(QStringLiteral("Valor(Não Trib.Merc.Int)"), 22, 45),
        colMensagem()};
    completaChaves(c, 46);
    c << colTexto({}, 27);  // 46: the participant's name
    return c;
}

const QList<FaixaOrdem> kOrdemComplemento = {{0, 3, 0}, {4, 4, 24},  {5, 5, 0},   {6, 6, 23},
                                             {7, 8, 0}, {9, 16, 21}, {17, 18, 0}, {19, 26, 19}, {27, 27, 0}};

QList<Coluna> colunasRetidos(bool terceiros) {
    QList<Coluna> c = {
        terceiros ? colTexto(QStringLiteral("Cod. Participante"), 0) : colTexto(QStringLiteral("Tipo"), 0, Coluna::Centro),
        colTexto(QStringLiteral("Doc."), 2),
        colTexto(QStringLiteral("Série"), 3),
        colTexto(QStringLiteral("Número"), 1)};
    const int chave = terceiros ? 20 : 23;
    c << colunaData(QStringLiteral("Emissão"), 4, chave);
    // Select positions: 5-7 PIS, 8-10 Cofins, 11-13 IRRF, 14-16 CSLL, 17-18 contribution, 19-21 rural.
    const QList<QPair<QString, int>> v = {
        {QStringLiteral("Aliq. IRRF"), 11}, {QStringLiteral("Base Calc. IRRF"), 12}, {QStringLiteral("Valor IRRF"), 13},
        {QStringLiteral("Aliq. PIS"), 5}, {QStringLiteral("Base Calc. PIS"), 6}, {QStringLiteral("Valor PIS"), 7},
        {QStringLiteral("Aliq. COFINS"), 8}, {QStringLiteral("Base Calc. COFINS"), 9}, {QStringLiteral("Valor COFINS"), 10},
        {QStringLiteral("Aliq. CSLL"), 14}, {QStringLiteral("Base Calc. CSLL"), 15}, {QStringLiteral("Valor CSLL"), 16},
        {QStringLiteral("Base Calc. Contr. Prev."), 17}, {QStringLiteral("Valor Contr. Prev."), 18},
        {QStringLiteral("Aliq. Contr. Prev. Rural"), 19}, {QStringLiteral("Base Calc. Contr. Prev. Rural"), 20},
        {QStringLiteral("Valor Contr. Prev. Rural"), 21}};
    const int n = terceiros ? 14 : 17;
    for (int i = 0; i < n; ++i) c << colValor(v.at(i).first, v.at(i).second, chave + 1 + i);
    c << colMensagem();
    completaChaves(c, terceiros ? 35 : 41);
    c << colTexto({}, 22);  // the participant's name
    return c;
}

// The tax lines of a withheld-tax block; rural adds the rural contribution to the third line.
QStringList linhasRetidos(const FlexGrid& g, int r, bool rural) {
    LinhaRelatorio a, b, c;
    impostoRetido(a, g, r, false, 34, QStringLiteral("IRRF"), 5, 6, 7);
    impostoRetido(a, g, r, true, 99, QStringLiteral("CSLL"), 14, 15, 16);
    impostoRetido(b, g, r, false, 29, QStringLiteral("PIS/PASEP"), 8, 9, 10);
    impostoRetido(b, g, r, true, 97, QStringLiteral("COFINS"), 11, 12, 13);
    if (rural) impostoRetido(c, g, r, false, 23, QStringLiteral("CONT.PREV.RURAL"), 19, 20, 21);
    impostoRetido(c, g, r, true, 93, QStringLiteral("CONT.PREV."), -1, 17, 18);
    return {a.texto(), b.texto(), c.texto()};
}

}  // namespace notas

using namespace notas;

namespace {

const QString kBaseProprias = QStringLiteral("NF de Entrada ou Saída");
const FamiliaNotas kProprias{QStringLiteral("QZFisNFPJM"), QStringLiteral("QZFisNFPJI"),
                             {QStringLiteral("TIPO"), QStringLiteral("NUMERO")}};

bool entrada(const CheckWindow& w) { return w.marcado(QStringLiteral("chkNFEntrada")); }
bool saida(const CheckWindow& w) { return w.marcado(QStringLiteral("chkNFSaida")); }

// The direction condition of the own headers and lines.
void filtroTipo(const CheckWindow& w, CondicaoSql& c, const QString& coluna) {
    if (entrada(w) != saida(w)) c.e(coluna + QStringLiteral(" = ?"), {entrada(w) ? QStringLiteral("E") : QStringLiteral("S")});
}

// Filter line 1 of the own-note windows.
LinhaRelatorio linhaPeriodoProprias(const FiltrosConsulta& f) {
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
                 faixaParticipante(QStringLiteral("txtCodigoTer"))};
    d.tipoNF = true;
    d.valores = {QStringLiteral("Mercadoria"), QStringLiteral("Desconto"), QStringLiteral("IPI"), QStringLiteral("ICMS ST")};
    d.mostradas = 28;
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
    completaChaves(d.colunas, 41);
    // Hidden: 41 the model's description, 42 the participant's name, 43 the carrier's.
    d.colunas << colTexto({}, 27) << colTexto({}, 28) << colTexto({}, 29);
    d.ordem = {{0, 3, 0}, {4, 5, 24}, {6, 6, 0}, {7, 14, 23}, {15, 15, 0}, {16, 16, 22}, {17, 17, 0}, {18, 19, 21}, {20, 27, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, kBaseProprias,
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
        filtroTipo(w, c, QStringLiteral("M.TIPO"));
        filtroDatas(w, c, QStringLiteral("M.DATAEMISSAO"));
        const QString linhas = linhasDaNota(kProprias, QStringLiteral("M"));
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF X WHERE X.CODIGO = M.TIPODOCUMENTO)"));
        if (w.caixaValida(2)) c.e(semParticipante(QStringLiteral("M")));
        if (w.caixaValida(3))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroPJPF X WHERE X.CODIGOEMP = M.CODIGOEMP AND "
                               "X.CODPARTICIPANTE = M.CODTRANSPORTE)"));
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + linhas + QLatin1Char(')'));
        if (w.caixaValida(5)) {
            const int k = w.txtCampo()->currentIndex();
            const QStringList cab = {QStringLiteral("M.VALORTOTALMERC"), QStringLiteral("M.VALORTOTALDESC"),
                                     QStringLiteral("M.VALORTOTALIPI"), QStringLiteral("M.VALORTOTICMSST")};
            const QStringList det = {QStringLiteral("D.VALORTOTALMERC"), QStringLiteral("D.VALORDESCMERC"),
                                     QStringLiteral("D.VALORIPI"), QStringLiteral("D.VALORICMSST")};
            if (k >= 0 && k < 4) c.e(somaDivergeCentavos(cab.at(k), det.at(k), linhas));
        }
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
        preencheIN86(w, sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            QString m;
            if (!q.value(24).isNull()) m += mensagemCancelada(q.value(24).toString());
            if (!q.value(25).isNull()) m += mensagemFatura(q.value(25).toString());
            g->setTextMatrix(linha, 27, m);
        });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE NOTAS FISCAIS DA SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 7;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        QStringList linhas{linhaPeriodoProprias(f).texto()};
        LinhaRelatorio l2;
        l2.em(1, textoFaixa(f, QStringLiteral("CÓDIGO DO PARTICIPANTE DE:"), QStringLiteral("txtCodigoTer")));
        const QString valida = textoValida(
            f, nomes,
            {QStringLiteral(" MOD. DOCUMENTO"), QStringLiteral(" CÓDIGO DE PARTICIPANTE"), QStringLiteral(" CÓDIGO TRANSPORTADORA"),
             QStringLiteral(" ITENS DA NOTA FISCAL"),
             QStringLiteral(" VALOR TOTAL DE ") + f.valor.toUpper() + QStringLiteral(" DAS NOTA FISCAL X ITENS")});
        poeValida(linhas, l2, 64, 73, valida, 92);
        return linhas;
    };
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
        if (!g.textMatrix(r, 27).trimmed().isEmpty()) b << LinhaRelatorio().em(6, g.textMatrix(r, 27)).texto();
        return b;
    };
    return d;
}

// --- Lines ---------------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfPI() {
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
    d.colunas = colunasItens(false);
    d.ordem = kOrdemItens;
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kBaseProprias,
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
        if (w.caixaValida(1)) c.e(semItem(QStringLiteral("I"), QStringLiteral("MERCADORIA")));
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZNatOperacao X WHERE X.CODIGOEMP = I.CODIGOEMP AND "
                               "X.CODIGONTOP = I.NATUREZAOPER)"));
        if (w.caixaValida(3)) c.e(semNota(kProprias, QStringLiteral("I")));
        preencheIN86(w, selectItens(false) + QStringLiteral("WHERE ") + c.sql +
                            QStringLiteral(" ORDER BY I.TIPODOCUMENTO, I.NUMERO, I.LINHA"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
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
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("T MD SÉRIE NÚMERO"))
                       .em(20, QStringLiteral("EMISSÃO"))
                       .em(30, QStringLiteral("LN"))
                       .em(34, QStringLiteral("MERCADORIA/SERVIÇO"))
                       .em(55, QStringLiteral("C.FISCAL"))
                       .em(85, QStringLiteral("QUANTIDADE UNID."))
                       .em(104, QStringLiteral("VALOR UNITARIO"))
                       .em(123, QStringLiteral("VALOR DESCONTO"))
                       .em(139, QStringLiteral("VALOR TOTAL MERC."))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("DESCRIÇÃO MERCADORIA"))
                       .em(52, QStringLiteral("DESCRIÇÃO COMPLEMENTAR"))
                       .em(108, QStringLiteral("IPI"))
                       .em(113, QStringLiteral("ALIQ."))
                       .em(124, QStringLiteral("BASE CALC.IPI"))
                       .em(147, QStringLiteral("VALOR IPI"))),
        linhaCheia(LinhaRelatorio()
                       .em(6, QStringLiteral("NATUREZA DE OPERAÇÃO"))
                       .em(60, QStringLiteral("CFOP STE ICMS"))
                       .em(75, QStringLiteral("ALIQ."))
                       .em(85, QStringLiteral("BASE CALC.ICMS"))
                       .em(108, QStringLiteral("VALOR ICMS"))
                       .em(120, QStringLiteral("BASE CALC.ICMS ST"))
                       .em(143, QStringLiteral("VALOR ICMS ST"))),
        linhaCheia(LinhaRelatorio().em(6, QStringLiteral("MENSAGEM")))};
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b;
        b << LinhaRelatorio()
                 .em(1, g.textMatrix(r, 0))
                 .em(3, g.textMatrix(r, 1))
                 .em(6, g.textMatrix(r, 2))
                 .em(12, g.textMatrix(r, 3))
                 .em(19, g.textMatrix(r, 4))
                 .em(30, g.textMatrix(r, 5))
                 .em(34, g.textMatrix(r, 6))
                 .em(55, g.textMatrix(r, 10))
                 .em(64, g.textMatrix(r, 27) == QLatin1String("S") ? QStringLiteral("MOV.MAT") : QStringLiteral("NÃO MOV.MAT"))
                 .direita(77, g.textMatrix(r, 11), 18)
                 .em(96, g.textMatrix(r, 12))
                 .direita(100, g.textMatrix(r, 13), 18)
                 .direita(119, g.textMatrix(r, 15), 18)
                 .direita(138, g.textMatrix(r, 14), 18)
                 .texto();
        b << LinhaRelatorio()
                 .em(6, g.textMatrix(r, 42))
                 .em(52, g.textMatrix(r, 7))
                 .em(110, g.textMatrix(r, 16))
                 .direita(112, g.textMatrix(r, 17), 6)
                 .direita(119, g.textMatrix(r, 18), 18)
                 .direita(138, g.textMatrix(r, 19), 18)
                 .texto();
        b += linhaNaturezaItens(g, r);
        if (!g.textMatrix(r, 28).trimmed().isEmpty()) b << LinhaRelatorio().em(6, g.textMatrix(r, 28)).texto();
        return b;
    };
    return d;
}

// --- PIS/Pasep and Cofins complements of lines -------------------------------------------------

DefinicaoIN86 definicaoNfPiC() {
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
    d.tituloResultado = [](const CheckWindow& w) { return tituloComplemento(w, kBaseProprias, QStringLiteral("COFINS")); };
    d.consulta = [](CheckWindow& w) {
        // "Tipo NF" chooses the tables: entries from the entry complements, exits from the others.
        QString sql;
        QVariantList params;
        auto parte = [&](const QString& tabela, bool eEntrada) {
            CondicaoSql c = filtroBase(w, QStringLiteral("C"),
                                       {{QStringLiteral("NUMERO"), QStringLiteral("txtCodigo")},
                                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")}});
            filtroDatas(w, c, QStringLiteral("C.DATAEMISSAO"));
            if (w.caixaValida(2)) c.e(semSituacao(QStringLiteral("C"), true));
            if (w.caixaValida(3)) c.e(semSituacao(QStringLiteral("C"), false));
            if (w.caixaValida(1)) c.e(semNota(kProprias, QStringLiteral("C"), true));
            const QString divisao = eEntrada ? QStringLiteral("C.VALORTEPIS, C.VALORTIPIS, C.VALORNTIPIS, ")
                                             : QStringLiteral("0 AS VALORTEPIS, 0 AS VALORTIPIS, 0 AS VALORNTIPIS, ");
            const QString divisaoC = eEntrada ? QStringLiteral("C.VALORTECOFINS, C.VALORTICOFINS, C.VALORNTICOFINS, ")
                                              : QStringLiteral("0 AS VALORTECOFINS, 0 AS VALORTICOFINS, 0 AS VALORNTICOFINS, ");
            if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
            sql += QStringLiteral("SELECT C.TIPO, C.NUMERO, C.LINHA, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, C.STRIBPIS, "
                                  "C.BASECALCPIS, C.ALIQPIS, C.QTDBASECALCPIS, C.QTDALIQPIS, ") +
                   divisao +
                   QStringLiteral("C.VALORPIS, C.STRIBCOFINS, C.BASECALCCOFINS, C.ALIQCOFINS, C.QTDBASECALCCOFINS, "
                                  "C.QTDALIQCOFINS, ") +
                   divisaoC +
                   QStringLiteral("C.VALORCOFINS, C.DATAAPROP, SP.DESCRICAO, SC.DESCRICAO, '' AS RAZAOSOCIAL FROM ") + tabela +
                   QStringLiteral(" C LEFT JOIN QZSRFSTPis SP ON SP.CODIGO = C.STRIBPIS "
                                  "LEFT JOIN QZSRFSTCofins SC ON SC.CODIGO = C.STRIBCOFINS WHERE ") +
                   c.sql;
            params += c.params;
        };
        if (entrada(w)) parte(QStringLiteral("QZFisNFPJIPCe"), true);
        if (saida(w)) parte(QStringLiteral("QZFisNFPJIPC"), false);
        preencheIN86(w, sql + QStringLiteral(" ORDER BY 4, 2, 3"), params);
    };
    d.tituloRelatorio = QStringLiteral(
        "CONFERÊNCIA DE COMPLEMENTO DE ITENS DE NOTAS FISCAIS DA SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 12;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoProprias(f).texto(), validaComplemento(f)};
    };
    d.colunasRelatorio = {
        QStringLiteral("T MD SÉRIE NÚMERO  EMISSÃO   LN  DT APROP.          ST    ALIQ.        BASE DE CALCULO   BASE DE "
                       "CALCULO(QTD)              ALIQ.(R$)                  VALOR"),
        QStringLiteral("     MENSAGEM").leftJustified(155, QLatin1Char(' '))};
    d.bloco = [](const FlexGrid& g, int r) {
        const bool e = g.textMatrix(r, 0) == QLatin1String("E");
        QStringList pis = linhasImpostoComplemento(g, r, 7, true, e);
        LinhaRelatorio l;
        l.em(1, g.textMatrix(r, 0))
            .em(3, g.textMatrix(r, 1))
            .em(6, g.textMatrix(r, 2))
            .em(12, g.textMatrix(r, 3))
            .em(19, g.textMatrix(r, 4))
            .em(30, g.textMatrix(r, 5))
            .em(34, g.textMatrix(r, 6))
            .em(45, pis.first().mid(44));
        pis[0] = l.texto();
        QStringList b = pis + linhasImpostoComplemento(g, r, 17, false, e);
        if (!g.textMatrix(r, 27).trimmed().isEmpty()) b << LinhaRelatorio().em(6, g.textMatrix(r, 27)).texto();
        return b;
    };
    return d;
}

// --- Withheld-tax complements -------------------------------------------------------------------------

DefinicaoIN86 definicaoNfPmC() {
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfPmC"),
                                     QStringLiteral("Conferência de Complemento de Impostos Retidos de Notas Fiscais da "
                                                    "Saída ou de Entrada Emitidas pela Pessoa Jurídica"),
                                     QStringLiteral("1.6.1.3.1.4- Complemento de Impostos Retidos"), {kCaixaMestre});
    d.codigos = {faixaNumero(QStringLiteral("txtCodigo")), faixaModelo(QStringLiteral("txtCodigoSec"))};
    d.tipoNF = true;
    d.mostradas = 23;
    d.colunas = colunasRetidos(false);
    d.ordem = {{0, 3, 0}, {4, 21, 19}, {22, 22, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComCaixas(w, kBaseProprias, {QStringLiteral(" Nota Fiscal (Reg.Mestre)")});
    };
    d.consulta = [](CheckWindow& w) {
        QString sql;
        QVariantList params;
        auto parte = [&](const QString& tabela, bool eEntrada) {
            CondicaoSql c = filtroBase(w, QStringLiteral("C"),
                                       {{QStringLiteral("NUMERO"), QStringLiteral("txtCodigo")},
                                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")}});
            filtroDatas(w, c, QStringLiteral("C.DATAEMISSAO"));
            if (w.caixaValida(1)) c.e(semNota(kProprias, QStringLiteral("C")));
            if (!sql.isEmpty()) sql += QStringLiteral(" UNION ALL ");
            sql += QStringLiteral("SELECT C.TIPO, C.NUMERO, C.TIPODOCUMENTO, C.SERIE, C.DATAEMISSAO, C.ALIQPIS, "
                                  "C.BASECALCPIS, C.VALORPIS, C.ALIQCOFINS, C.BASECALCCOFINS, C.VALORCOFINS, C.ALIQIRRF, "
                                  "C.BASECALCIRRF, C.VALORIRRF, C.ALIQCSLL, C.BASECALCCSLL, C.VALORCSLL, C.BASECALCPREV, "
                                  "C.VALORPREV, ") +
                   (eEntrada ? QStringLiteral("C.ALIQPREVR, C.BASECALCPREVR, C.VALORPREVR")
                             : QStringLiteral("0 AS ALIQPREVR, 0 AS BASECALCPREVR, 0 AS VALORPREVR")) +
                   QStringLiteral(", '' AS RAZAOSOCIAL FROM ") + tabela + QStringLiteral(" C WHERE ") + c.sql;
            params += c.params;
        };
        if (entrada(w)) parte(QStringLiteral("QZFisNFPJMRe"), true);
        if (saida(w)) parte(QStringLiteral("QZFisNFPJMRs"), false);
        preencheIN86(w, sql + QStringLiteral(" ORDER BY 3, 2, 5"), params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE COMPLEMENTO DE IMPOSTOS RETIDOS DE NOTAS FISCAIS DA SAÍDA OU DE "
                                       "ENTRADA EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 5;
    d.filtros = [](const FiltrosConsulta& f) {
        return QStringList{linhaPeriodoProprias(f).texto(),
                           validaMestre(f)};
    };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("T MD SÉRIE NÚMERO"))
                       .em(20, QStringLiteral("EMISSÃO"))
                       .em(40, QStringLiteral("ALIQ."))
                       .em(53, QStringLiteral("BASE DE CALCULO"))
                       .em(86, QStringLiteral("VALOR"))
                       .em(105, QStringLiteral("ALIQ."))
                       .em(118, QStringLiteral("BASE DE CALCULO"))
                       .em(151, QStringLiteral("VALOR"))),
        linhaCheia(LinhaRelatorio().em(6, QStringLiteral("MENSAGEM")))};
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b = linhasRetidos(g, r, g.textMatrix(r, 0) == QLatin1String("E"));
        LinhaRelatorio l;
        l.em(1, g.textMatrix(r, 0)).em(3, g.textMatrix(r, 1)).em(6, g.textMatrix(r, 2)).em(12, g.textMatrix(r, 3));
        l.em(19, g.textMatrix(r, 4)).em(34, b.first().mid(33));
        b[0] = l.texto();
        if (!g.textMatrix(r, 22).trimmed().isEmpty()) b << LinhaRelatorio().em(6, g.textMatrix(r, 22)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
