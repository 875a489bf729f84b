// The checks of the service notes not subject to ICMS: those the company issued and those
// issued to it by third parties, with their lines and complements.
#include "checks/in86/NotasIN86.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

using notas::caixasComplemento, notas::checagensNotas, notas::colunasImpostosComplemento,
    notas::comMensagem, notas::definicaoNotas, notas::Divisao, notas::exigeValor,
    notas::FamiliaNotas, notas::impostoRetido, notas::juncaoParticipante,
    notas::kCabecalhoComplemento, notas::kCabecalhoMensagem, notas::kCabecalhoRetidos,
    notas::kCaixaMestre, notas::kJuncaoSituacoes, notas::linhaCheia,
    notas::linhasImpostoComplemento, notas::mensagemCanceladaServico, notas::participante,
    notas::selectComplemento, notas::textoEmissao, notas::textoFaixa, notas::textoValida,
    notas::textoValorTotal, notas::tituloComplemento, notas::tituloNotas, notas::validaComplemento,
    notas::validaMestre;

namespace {

// Used in the titles of the own lines and own complements. The own headers and the third parties'
// windows write their own base text.
const QString kServiceNotesBase = QStringLiteral("NF de Serviço");
// Header table, line table and key columns for checagensNotas. An own service note is identified
// by series and number, without the direction that the goods notes need.
const FamiliaNotas kOwnServiceNotes{QStringLiteral("QZFisNFSrM"), QStringLiteral("QZFisNFSrI"),
                             {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}};
// Notes of different issuers can share a series and number, so the participant's code comes first
// in this key.
const FamiliaNotas kThirdPartyServiceNotes{QStringLiteral("QZFisNFSrTM"), QStringLiteral("QZFisNFSrTI"),
                              {QStringLiteral("CODPARTICIPANTE"), QStringLiteral("SERIE"), QStringLiteral("NUMERO")}};

// --- Ranges -------------------------------------------------------------------------------------

// The master's final hint reads "o Série", the lines' and complements' "a Série".
FaixaCodigo faixaSerie(const QString& nome, const QString& mensagem, const QString& dicaFinal) {
    // The message comes before the final hint in the parameters here but after it in the call of
    // faixaCodigo. Both are QStrings, so swapped arguments would compile and simply show the wrong
    // text.
    return faixaCodigo(nome, QStringLiteral("Série"), 5, QStringLiteral("Informe a Série Inicial."), dicaFinal, mensagem);
}

// The own notes' windows other than the headers' name the number a document's.
FaixaCodigo faixaDocumento(const QString& nome) {
    // Starts from the common number range, with six digits, and replaces three texts. Whatever
    // else faixaNumero sets stays as it is.
    FaixaCodigo f = faixaNumero(nome, 6);
    f.dicaInicial = QStringLiteral("Informe o Número do Documento Inicial.");
    f.dicaFinal = QStringLiteral("Informe o Número do Documento Final.");
    f.mensagemMaior = QStringLiteral("Número de Documento inicial maior que o final, verifique e corrija");
    return f;
}

// The own lines' series, number and service, as the complements' series and number.
QList<FaixaCodigo> faixasProprias() {
    // Puts the series in txtCodigo and the number in txtCodigoSec. kFaixasProprias and
    // linhaSerieNumero rely on this assignment. The header window does not follow it: there
    // txtCodigo is the participant, txtCodigoSec the series and txtCodigoTer the number.
    return {faixaSerie(QStringLiteral("txtCodigo"), QStringLiteral("Série inicial maior que a final, verifique e corrija"),
                       QStringLiteral("Informe a Série Final.")),
            faixaDocumento(QStringLiteral("txtCodigoSec"))};
}
// Pairs each table column with the box that limits it. The list has to agree with faixasProprias,
// because a wrong pair would filter one column by the values of another without any error.
const QList<QPair<QString, QString>> kFaixasProprias = {{QStringLiteral("SERIE"), QStringLiteral("txtCodigo")},
                                                        {QStringLiteral("NUMERO"), QStringLiteral("txtCodigoSec")}};

// Takes the item range and changes its texts to speak of a service. The two branches differ in
// wording, and for third parties the message for an inverted range remains the one set by
// faixaItem.
FaixaCodigo faixaServico(const QString& nome, bool terceiros) {
    FaixaCodigo f = faixaItem(nome);
    f.rotulo = QStringLiteral("Serviço");
    if (terceiros) {
        f.dicaInicial = QStringLiteral("Informe o Código da Serviço Inicial. F2 - Consulta os Códigos.");
        f.dicaFinal = QStringLiteral("Informe o Código de Serviço Final. F2 - Consulta os Códigos.");
    } else {
        f.dicaInicial = QStringLiteral("Informe o Código de Serviço Inicial. F2 - Consulta Códigos de Serviço");
        f.dicaFinal = QStringLiteral("Informe o Código de Serviço Final. F2 - Consulta Códigos de Serviço");
        f.mensagemMaior = QStringLiteral("Código de Serviço inicial maior que o final, verifique e corrija");
    }
    return f;
}

// The third parties' participant and number (nine digits).
QList<FaixaCodigo> thirdPartyServiceRanges() {
    // Uses txtCodigo and txtCodigoTer and leaves txtCodigoSec out; the window of the lines adds
    // txtCodigoQua. The third parties' windows offer no range of series.
    return {participantRange(QStringLiteral("txtCodigo")), faixaNumero(QStringLiteral("txtCodigoTer"), 9)};
}
// Counterpart of thirdPartyServiceRanges for the query: the same two boxes, each with its column.
// The window of the lines extends a copy of it with the service.
const QList<QPair<QString, QString>> kThirdPartyServiceColumns = {{QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigo")},
                                                         {QStringLiteral("NUMERO"), QStringLiteral("txtCodigoTer")}};

// --- Report pieces ---------------------------------------------------------------------------------

QString textoParticipante(const FiltrosConsulta& f) {
    // Reads txtCodigo, so it suits the windows that keep the participant there: the own headers
    // and the four of the third parties. In the other own windows that box holds the series.
    return textoFaixa(f, QStringLiteral("CÓDIGO DO PARTICIPANTE DE:"), QStringLiteral("txtCodigo"));
}

// Period, series (72) and number (111) of the own lines and complements.
QString linhaSerieNumero(const FiltrosConsulta& f) {
    // First filter line of the own lines and of both own complements. It relies on faixasProprias
    // for the boxes, which is why the own headers, with other boxes, build their lines themselves.
    return LinhaRelatorio()
        .em(1, textoEmissao(f))
        .em(72, textoFaixa(f, QStringLiteral("SÉRIE DE:"), QStringLiteral("txtCodigo")))
        .em(111, textoFaixa(f, QStringLiteral("NÚMERO DE: "), QStringLiteral("txtCodigoSec")))
        .texto();
}

// Period, participant (51) and number (116) of the third parties' windows.
QString linhaParticipanteNumero(const FiltrosConsulta& f) {
    // First filter line of the four third parties' windows, matching the boxes of
    // thirdPartyServiceRanges.
    return LinhaRelatorio()
        .em(1, textoEmissao(f))
        .em(51, textoParticipante(f))
        .em(116, textoFaixa(f, QStringLiteral("NÚMERO DE: "), QStringLiteral("txtCodigoTer")))
        .texto();
}

// The key of an own service note (series, number, emission) at 1, 7, 14; of a third party's
// (participant and name, series, number, emission) at 1, 87, 93, 103.
LinhaRelatorio chaveServico(const FlexGrid& g, int r) {
    // Returns the line still open, so that the caller can add fields to its right. Grid columns 0
    // to 2 must hold series, number and emission, as they do in the four own windows. A
    // ten-character date from 14 ends at 23, and the callers go on from 25 or later.
    LinhaRelatorio l;
    l.em(1, g.textMatrix(r, 0)).em(7, g.textMatrix(r, 1)).em(14, g.textMatrix(r, 2));
    return l;
}
LinhaRelatorio chaveServicoTerceiros(const FlexGrid& g, int r, int nome) {
    // `nome` is the hidden grid column of the participant's name, which differs by window: 16 for
    // headers, 20 for lines, 45 for the PIS/Pasep and Cofins complements and 28 for withheld
    // taxes. Grid columns 0 to 3 must be participant, series, number and emission.
    LinhaRelatorio l;
    l.em(1, participante(g, r, nome))
        .em(87, g.textMatrix(r, 1))
        .em(93, g.textMatrix(r, 2))
        .em(103, g.textMatrix(r, 3));
    return l;
}

// The date and eleven values, in the order of the titles in serviceWithheldColumns. That function
// numbers its fields consecutively, so a column added or moved here needs the same change there
// and in linhasRetidosServico.
const QString kSelectRetidos = QStringLiteral(
    "C.DATAEMISSAO, C.ALIQPIS, C.BASECALCPIS, C.VALORPIS, C.ALIQCOFINS, C.BASECALCCOFINS, C.VALORCOFINS, C.ALIQCSLL, "
    "C.BASECALCCSLL, C.VALORCSLL, C.BASECALCPREV, C.VALORPREV");

// The withheld-tax grid from column `data` on: the date, the eleven values, the message.
void serviceWithheldColumns(QList<Coluna>& c, int campo, int chave) {
    // `campo` is the select position of the date and `chave` the hidden column of its sort key;
    // the values follow one by one after both. With 2 and 15, the PIS rate takes field 3 and key
    // 16, and the last value field 13 and key 26, so the caller completes the keys to 27.
    c << colunaData(QStringLiteral("Emissão"), campo, chave);
    const QStringList t = {QStringLiteral("Aliq. PIS"),         QStringLiteral("Base Calc. PIS"),
                           QStringLiteral("Valor PIS"),         QStringLiteral("Aliq. COFINS"),
                           QStringLiteral("Base Calc. COFINS"), QStringLiteral("Valor COFINS"),
                           QStringLiteral("Aliq. CSLL"),        QStringLiteral("Base Calc. CSLL"),
                           QStringLiteral("Valor CSLL"),        QStringLiteral("Base Calc. Contr. Prev."),
                           QStringLiteral("Valor Contr. Prev.")};
    for (int i = 0; i < t.size(); ++i) c << colValor(t.at(i), campo + 1 + i, chave + 1 + i);
    c << colMensagem();
}

// The two value lines of a withheld-tax block; v is the grid column of the PIS/Pasep rate.
QStringList linhasRetidosServico(const FlexGrid& g, int r, int v) {
    // Reads eleven neighbouring grid columns from v on. With v = 3, PIS/Pasep is in 3 to 5, Cofins
    // in 6 to 8, CSLL in 9 to 11 and the contribution in 12 and 13. The first line starts at print
    // column 29, which leaves room for the key of an own note.
    LinhaRelatorio a, b;
    impostoRetido(a, g, r, false, 29, QStringLiteral("PIS/PASEP"), v, v + 1, v + 2);
    impostoRetido(a, g, r, true, 97, QStringLiteral("COFINS"), v + 3, v + 4, v + 5);
    impostoRetido(b, g, r, false, 34, QStringLiteral("CSLL"), v + 6, v + 7, v + 8);
    // The social security contribution has a base and a value but no rate among the columns read,
    // hence -1 in the place of the rate's column.
    impostoRetido(b, g, r, true, 93, QStringLiteral("CONT.PREV."), -1, v + 9, v + 10);
    return {a.texto(), b.texto()};
}

// The filters of a service window on its table (alias a): company, unit, the ranges, the
// emission dates and the boxes' checks. `linha`: the "NF" box of a complement of lines asks for
// the line, elsewhere for the header.
CondicaoSql filtroServico(const CheckWindow& w, const FamiliaNotas& f, const QString& a,
                          const QList<QPair<QString, QString>>& faixas, bool linha = false) {
    // Alias `a` has to be the one the caller gives its table in the FROM clause, since the ranges,
    // the dates and the checks are all written with it. The caller binds c.params in the order in
    // which the conditions were added.
    CondicaoSql c = filtroBase(w, a, faixas);
    filtroDatas(w, c, a + QStringLiteral(".DATAEMISSAO"));
    // The same options go in for the service windows in general, although not each has a use for
    // them: the box for the totals, chkTotalItens, is declared by the two header windows. `D`
    // stands for the lines the header is compared with.
    checagensNotas(w, c, f, a,
                   {.item = QStringLiteral("SERVICO"),
                    .totais = {{a + QStringLiteral(".VALORTOTALSERV"), QStringLiteral("D.VALORTOTALSERV")},
                               {a + QStringLiteral(".VALORTOTALDESC"), QStringLiteral("D.VALORTOTALDESC")}},
                    .linha = linha});
    return c;
}

// The values of a line: service, discount and the three ISS values, from select position
// `campo` on, with their keys from `chave` on.
void valoresLinha(QList<Coluna>& c, const QStringList& titulos, int campo, int chave) {
    // Field, key and title advance together, so the SELECT must list the values in the order of
    // the titles. With 6 and 13, five titles take fields 6 to 10 and keys 13 to 17; the message
    // column comes right after them in the grid.
    for (int i = 0; i < titulos.size(); ++i) c << colValor(titulos.at(i), campo + i, chave + i);
    c << colMensagem();
}

// One of the two fields is enough. NULL and a text of blanks both count as empty, so a line with
// service "   " and a NULL description gets the message, while a description alone clears it.
QString mensagemServico(const QVariant& servico, const QVariant& descricao) {
    return servico.toString().trimmed().isEmpty() && descricao.toString().trimmed().isEmpty()
               ? QStringLiteral("Serviço ou Descrição deverá estar preenchido")
               : QString();
}

}  // namespace

namespace notas {

QString mensagemCanceladaServico(const QVariant& cancelada) {
    // The comparison is exact: "S" and "N" pass, while NULL, an empty value, a lower-case "s" or a
    // value with a trailing blank gets the message. Values are not trimmed, unlike in
    // mensagemServico.
    const QString c = cancelada.toString();
    return c == QLatin1String("S") || c == QLatin1String("N") ? QString()
                                                              : QStringLiteral("Indicador de Cancelamento inválido");
}

}  // namespace notas

// --- Own headers ---------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfSM() {
    // Defines the window of the own service headers. As in the definitions that follow, the
    // numbers tie the parts together: the SELECT gives the fields, `colunas` places them in the
    // grid, `ordem` leads to the hidden sort keys, and the row callback and `bloco` address grid
    // columns.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfSM"),
        QStringLiteral("Conferência de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"),
        QStringLiteral("1.6.1.3.3.1- Arquivo Mestre"),
        {{QStringLiteral("chkCodigoParticipante"), QStringLiteral("Código Participante")},
         {QStringLiteral("chkItens"), QStringLiteral("Linhas da Nota Fiscal")},
         {QStringLiteral("chkTotalItens"), QStringLiteral("Valor Total na NF x Linhas")}});
    // The order of the boxes is special to this window: participant, series, number. The query
    // below therefore spells out its own pairs instead of using kFaixasProprias.
    d.codigos = {participantRange(QStringLiteral("txtCodigo")),
                 faixaSerie(QStringLiteral("txtCodigoSec"), QStringLiteral("Série inicial maior que o final, verifique e corrija"),
                            QStringLiteral("Informe o Série Final.")),
                 faixaNumero(QStringLiteral("txtCodigoTer"), 6)};
    // The same two amounts, in the same order, that filtroServico compares between header and
    // lines.
    d.valores = {QStringLiteral("Serviço"), QStringLiteral("Desconto")};
    d.mostradas = 11;
    d.colunas = {colTexto(QStringLiteral("Série"), 0),
                 colTexto(QStringLiteral("Número"), 1),
                 colunaData(QStringLiteral("Emissão"), 2, 11),
                 colTexto(QStringLiteral("Código do Participante"), 3),
                 colValor(QStringLiteral("Valor Tot. Serv."), 4, 12),
                 colValor(QStringLiteral("Valor Tot. Desc."), 5, 13),
                 colValor(QStringLiteral("Aliq. IRRF"), 6, 14),
                 colValor(QStringLiteral("Base Calc. IRRF"), 7, 15),
                 colValor(QStringLiteral("Valor IRRF"), 8, 16),
                 colTexto(QStringLiteral("Cancelada"), 9),
                 colMensagem()};
    // Keys take the hidden columns 11 to 16, one for the date and five for the values. Select
    // position 10, the participant's name, goes to column 17, since grid column 10 is the message.
    completaChaves(d.colunas, 17);
    d.colunas << colTexto({}, 10);  // 17: the participant's name
    // Columns 4 to 8 find their keys 8 places on, at 12 to 16, and the date in column 2 finds its
    // key at 11. The others sort by their own text.
    d.ordem = {{0, 1, 0}, {2, 2, 9}, {3, 3, 0}, {4, 8, 8}, {9, 10, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, QStringLiteral("NF de Serviço não Sujeitas ao ICMS"),
                           {{QStringLiteral("chkCodigoParticipante"), QStringLiteral(" Código do Participante")},
                            {QStringLiteral("chkItens"), QStringLiteral(" Linhas da NF de Serviço")}},
                           w.marcado(QStringLiteral("chkTotalItens"))
                               ? QStringLiteral(" com Valor Total divergente das linhas da NFS")
                               : QString());
    };
    d.validaPropria = [](CheckWindow& w) { return exigeValor(w); };
    d.consulta = [](CheckWindow& w) {
        const CondicaoSql c = filtroServico(w, kOwnServiceNotes, QStringLiteral("M"),
                                            {{QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigo")},
                                             {QStringLiteral("SERIE"), QStringLiteral("txtCodigoSec")},
                                             {QStringLiteral("NUMERO"), QStringLiteral("txtCodigoTer")}});
        // juncaoParticipante supplies the join whose alias PJ the SELECT uses for the name. It has
        // to follow the FROM clause directly and receive the alias of the main table.
        preencheIN86(w,
                     QStringLiteral("SELECT M.SERIE, M.NUMERO, M.DATAEMISSAO, M.CODPARTICIPANTE, M.VALORTOTALSERV, "
                                    "M.VALORTOTALDESC, M.ALIQUOTAIRRF, M.BASECALCIRRF, M.VALORIRRF, M.CANCELADA, "
                                    "PJ.RAZAOSOCIAL FROM QZFisNFSrM M") +
                         juncaoParticipante(QStringLiteral("M")) + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY M.SERIE, M.NUMERO"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Field 9 is the cancelled flag as stored; the result goes to the message
                         // column 10. A valid flag writes an empty text.
                         g->setTextMatrix(linha, 10, mensagemCanceladaServico(q.value(9)));
                     });
    };
    d.tituloRelatorio =
        QStringLiteral("CONFERÊNCIA DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS AO ICMS EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 3;
    // Keeps a copy of the box names, because the report calls this after `d` has gone out of
    // scope. The three labels follow the order of the three boxes above.
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        return QStringList{
            LinhaRelatorio()
                .em(1, textoEmissao(f))
                .em(51, textoParticipante(f))
                .em(116, textoFaixa(f, QStringLiteral("SÉRIE DE: "), QStringLiteral("txtCodigoSec")))
                .texto(),
            LinhaRelatorio()
                .em(1, textoFaixa(f, QStringLiteral("NÚMERO DE: "), QStringLiteral("txtCodigoTer")))
                .em(51, textoValida(f, nomes,
                                    {QStringLiteral(" CÓDIGO DE PARTICIPANTE"), QStringLiteral(" LINHAS DA NOTA FISCAL DE SERVIÇO"),
                                     textoValorTotal(f, QStringLiteral(" DAS NFS X LINHAS"))}))
                .texto()};
    };
    // Two headings for two printed lines: the message has no line of its own here and shares the
    // second one with the IRRF values.
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("SÉRIE NÚMERO"))
                                         .em(15, QStringLiteral("EMISSÃO"))
                                         .em(25, QStringLiteral("PARTICIPANTE"))
                                         .em(111, QStringLiteral("CANC."))
                                         .em(120, QStringLiteral("VALOR TOT. DESC."))
                                         .em(143, QStringLiteral("VALOR SERVIÇO"))),
                          linhaCheia(LinhaRelatorio()
                                         .em(14, QStringLiteral("MENSAGEM"))
                                         .em(103, QStringLiteral("IRRF"))
                                         .em(111, QStringLiteral("ALIQ."))
                                         .em(121, QStringLiteral("BASE DE CALCULO"))
                                         .em(151, QStringLiteral("VALOR")))};
    // The message is padded or cut to exactly 81 characters, so from column 14 it ends at 94 and
    // cannot run into the rate at 110. That is why this block does without comMensagem, which the
    // windows with a separate message line use.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{chaveServico(g, r)
                               .em(25, g.textMatrix(r, 3) + QLatin1Char(' ') + g.textMatrix(r, 17))
                               .em(113, g.textMatrix(r, 9))
                               .direita(118, g.textMatrix(r, 5), 18)
                               .direita(138, g.textMatrix(r, 4), 18)
                               .texto(),
                           LinhaRelatorio()
                               .em(14, g.textMatrix(r, 10).leftJustified(81, QLatin1Char(' '), true))
                               .direita(110, g.textMatrix(r, 6), 6)
                               .direita(118, g.textMatrix(r, 7), 18)
                               .direita(138, g.textMatrix(r, 8), 18)
                               .texto()};
    };
    // primeiraTexto and primeiraChave keep the values from definicaoNotas in this window; the
    // other definitions in this file set both.
    return d;
}

// --- Own lines ---------------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfSI() {
    // Defines the window of the own service lines. It shares ranges, key and first filter line
    // with the own complements and adds the service as a third range.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfSI"),
                                     QStringLiteral("Conferência de Linhas de Notas Fiscais de Serviço não Sujeitas ao "
                                                    "ICMS Emitidas pela Pessoa Jurídica"),
                                     QStringLiteral("1.6.1.3.3.2- Arquivo de Itens"),
                                     {{QStringLiteral("chkMercadoria"), QStringLiteral("Serviço")}, kCaixaMestre});
    // faixasProprias returns a new list on each call, so appending the service changes just this
    // window.
    d.codigos = faixasProprias() << faixaServico(QStringLiteral("txtCodigoTer"), false);
    d.mostradas = 12;
    d.colunas = {colTexto(QStringLiteral("Série"), 0),
                 colTexto(QStringLiteral("Número"), 1),
                 colunaData(QStringLiteral("Emissão"), 2, 12),
                 colTexto(QStringLiteral("Linha"), 3),
                 colTexto(QStringLiteral("Serviço"), 4),
                 colTexto(QStringLiteral("Descrição Comp."), 5)};
    // Fields 6 to 10 become grid columns 6 to 10 with keys 13 to 17, and valoresLinha also adds
    // the message as column 11. The key list is then completed to 18, where the service's
    // description follows.
    valoresLinha(d.colunas,
                 {QStringLiteral("Valor Total do Serv."), QStringLiteral("Valor Desconto"), QStringLiteral("Aliquota ISS"),
                  QStringLiteral("Base Calc. ISS"), QStringLiteral("Valor ISS")},
                 6, 13);
    completaChaves(d.colunas, 18);
    d.colunas << colTexto({}, 11);  // 18: the service's description
    // The date in column 2 has its key at 12, and the values in 6 to 10 have theirs at 13 to 17.
    // Line, service and description sort by their text.
    d.ordem = {{0, 1, 0}, {2, 2, 10}, {3, 5, 0}, {6, 10, 7}, {11, 11, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, kServiceNotesBase,
                           {{QStringLiteral("chkMercadoria"), QStringLiteral(" Serviço ")},
                            {QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Reg.Mestre)")}});
    };
    d.consulta = [](CheckWindow& w) {
        // Works on a copy, since kFaixasProprias is shared with the complements, whose windows
        // have no box for the service.
        QList<QPair<QString, QString>> faixas = kFaixasProprias;
        faixas << qMakePair(QStringLiteral("SERVICO"), QStringLiteral("txtCodigoTer"));
        const CondicaoSql c = filtroServico(w, kOwnServiceNotes, QStringLiteral("I"), faixas);
        // The service's description comes from the item register by LEFT JOIN, so a line whose
        // service is not registered stays in the list with an empty description. Field 5 is the
        // description typed in the note, field 11 that of the register.
        preencheIN86(w,
                     QStringLiteral("SELECT I.SERIE, I.NUMERO, I.DATAEMISSAO, I.LINHA, I.SERVICO, I.DESCRICAO, "
                                    "I.VALORTOTALSERV, I.VALORTOTALDESC, I.ALIQUOTAISS, I.BASECALCISS, I.VALORISS, "
                                    "CI.DESCRICAO FROM QZFisNFSrI I LEFT JOIN QZCadastroItem CI ON CI.CODIGOEMP = "
                                    "I.CODIGOEMP AND CI.CODIGOITEM = I.SERVICO WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY I.SERIE, I.NUMERO, I.LINHA"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Tests the service code and the line's own description, fields 4 and 5.
                         // The registered description in field 11 does not count as filled in.
                         g->setTextMatrix(linha, 11, mensagemServico(q.value(4), q.value(5)));
                     });
    };
    d.tituloRelatorio = QStringLiteral(
        "CONFERÊNCIA DE LINHAS DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS AO ICMS EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 4;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        LinhaRelatorio l2;
        l2.em(9, textoFaixa(f, QStringLiteral("SERVIÇO DE:"), QStringLiteral("txtCodigoTer")));
        // The VALIDA text only when a box is ticked.
        const QString v =
            textoValida(f, nomes, {QStringLiteral(" MERCADORIA/SERVIÇO"), QStringLiteral(" NOTA FISCAL (REG.MESTRE)")});
        if (!v.trimmed().isEmpty()) l2.em(72, v);
        return QStringList{linhaSerieNumero(f), l2.texto()};
    };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio()
                       .em(1, QStringLiteral("SÉRIE NÚMERO  EMISSÃO   LN  SERVIÇO"))
                       .em(122, QStringLiteral("VALOR DESCONTO   VALOR TOTAL SERV."))),
        linhaCheia(LinhaRelatorio()
                       .em(50, QStringLiteral("DESCRIÇÃO COMPLEMENTAR"))
                       .em(106, QStringLiteral("ISS  ALIQ."))
                       .em(124, QStringLiteral("BASE CALCULO"))
                       .em(151, QStringLiteral("VALOR"))),
        kCabecalhoMensagem};
    // The registered description is printed beside the service code on the first line, and the
    // note's own description on the second. The amounts of both lines share the right-hand places
    // 118 and 138, so discount stands over base and total over ISS value.
    d.bloco = [](const FlexGrid& g, int r) {
        const QStringList b{chaveServico(g, r)
                                .em(25, g.textMatrix(r, 3))
                                .em(29, g.textMatrix(r, 4) + QLatin1Char(' ') + g.textMatrix(r, 18))
                                .direita(118, g.textMatrix(r, 7), 18)
                                .direita(138, g.textMatrix(r, 6), 18)
                                .texto(),
                            LinhaRelatorio()
                                .em(50, g.textMatrix(r, 5))
                                .direita(110, g.textMatrix(r, 8), 6)
                                .direita(118, g.textMatrix(r, 9), 18)
                                .direita(138, g.textMatrix(r, 10), 18)
                                .texto()};
        return comMensagem(b, g, r, 11);
    };
    d.primeiraTexto = Qt::AscendingOrder;
    d.primeiraChave = Qt::AscendingOrder;
    return d;
}

// --- Own PIS/Pasep and Cofins complements ------------------------------------------------------------

DefinicaoIN86 definicaoNfSiC() {
    // Defines the window of the own PIS/Pasep and Cofins complements. They lie in a single table
    // without divided values, so one SELECT is enough and the tax columns are asked for in their
    // short form.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfSiC"),
                                     QStringLiteral("Conferência de Complemento de Itens de Notas Fiscais de Serviço não "
                                                    "Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"),
                                     QStringLiteral("1.6.1.3.3.3- Complemento de PIS/Pasep e Cofins"),
                                     caixasComplemento(QStringLiteral("NF (Linha)"), false));
    d.codigos = faixasProprias();
    d.mostradas = 20;
    // Select: 0 series, 1 number, 2 emission, 3 line, 4-9 PIS, 10-15 Cofins, 16 appropriation,
    // 17-18 the situations' descriptions.
    d.colunas = {colTexto(QStringLiteral("Série"), 0), colTexto(QStringLiteral("Número"), 1)};
    // The list gives select positions: emission, line, appropriation, first PIS/Pasep field, first
    // Cofins field and the two situations' descriptions. The `false` asks for the form without
    // divided values, to match Divisao::Nenhuma in the query; 20 is the first hidden key column.
    colunasImpostosComplemento(d.colunas, {2, 3, 16, 4, 10, 17, 18}, false, 20, QString(50, QLatin1Char(' ')));
    completaChaves(d.colunas, 32);
    // Twelve keys in 20 to 31: emission at 20, appropriation at 21, five PIS/Pasep values at 22 to
    // 26 and five Cofins values at 27 to 31. For instance column 14 with a distance of 13 leads to
    // 27. The pairs 5 to 6 and 12 to 13 are text.
    d.ordem = {{0, 1, 0}, {2, 2, 18}, {3, 3, 0}, {4, 4, 17}, {5, 6, 0}, {7, 11, 15}, {12, 13, 0}, {14, 18, 13}, {19, 19, 0}};
    d.tituloResultado = [](const CheckWindow& w) { return tituloComplemento(w, kServiceNotesBase, QStringLiteral("COFINS")); };
    d.consulta = [](CheckWindow& w) {
        // The final `true` makes the note box look for the line, because a complement here belongs
        // to one line and not to the whole note.
        const CondicaoSql c = filtroServico(w, kOwnServiceNotes, QStringLiteral("C"), kFaixasProprias, true);
        preencheIN86(w,
                     QStringLiteral("SELECT C.SERIE, C.NUMERO, C.DATAEMISSAO, C.LINHA, ") + selectComplemento(Divisao::Nenhuma) +
                         QStringLiteral(" FROM QZFisNFSrIPC C") + kJuncaoSituacoes + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY C.SERIE, C.NUMERO, C.LINHA"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE COMPLEMENTO DE LINHAS DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS AO "
                                       "ICMS EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 6;
    d.filtros = [](const FiltrosConsulta& f) { return QStringList{linhaSerieNumero(f), validaComplemento(f)}; };
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("SÉRIE NÚMERO  EMISSÃO   LN  DT APROP."))
                                         .em(53, kCabecalhoComplemento)),
                          kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // PIS/Pasep starts at grid column 5 and Cofins at 12, seven columns each. The two final
        // `false` belong to the form without divided values. The lines of both taxes become one
        // list, and its first line then takes the key.
        QStringList b = linhasImpostoComplemento(g, r, 5, true, false) + linhasImpostoComplemento(g, r, 12, false, false);
        // mid(44) drops the first 44 characters, so the text from print column 45 on returns to
        // the same place. The key, the line at 25 and the appropriation date at 29 fill the space
        // before it.
        b[0] = chaveServico(g, r)
                   .em(25, g.textMatrix(r, 3))
                   .em(29, g.textMatrix(r, 4))
                   .em(45, b.first().mid(44))
                   .texto();
        return comMensagem(b, g, r, 19);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Own withheld-tax complements -------------------------------------------------------------------

DefinicaoIN86 definicaoNfSmC() {
    // Defines the window of the own withheld-tax complements, built from the pieces shared with
    // the third parties' window: kSelectRetidos, serviceWithheldColumns and linhasRetidosServico.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfSmC"),
                                     QStringLiteral("Conferência de Complemento de Impostos Retidos de Notas Fiscais de "
                                                    "Serviço não Sujeitas ao ICMS Emitidas pela Pessoa Jurídica"),
                                     QStringLiteral("1.6.1.3.3.4- Complemento de Impostos Retidos"), {kCaixaMestre});
    d.codigos = faixasProprias();
    d.mostradas = 15;
    d.colunas = {colTexto(QStringLiteral("Série"), 0), colTexto(QStringLiteral("Número"), 1)};
    // The two key fields come first, so the date is field 2 and grid column 2. With 15 visible
    // columns its sort key is 15, and the eleven values take keys 16 to 26.
    serviceWithheldColumns(d.colunas, 2, 15);
    completaChaves(d.colunas, 27);
    d.ordem = {{0, 1, 0}, {2, 13, 13}, {14, 14, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, kServiceNotesBase, {{QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Reg.Mestre)")}});
    };
    d.consulta = [](CheckWindow& w) {
        // `linha` keeps its default of false: these complements belong to a whole note, so the box
        // looks for the header.
        const CondicaoSql c = filtroServico(w, kOwnServiceNotes, QStringLiteral("C"), kFaixasProprias);
        // By number and date: the series is not a sort key here.
        preencheIN86(w,
                     QStringLiteral("SELECT C.SERIE, C.NUMERO, ") + kSelectRetidos + QStringLiteral(" FROM QZFisNFSrMRs C WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY C.NUMERO, C.DATAEMISSAO"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE COMPLEMENTO DE IMPOSTOS RETIDOS DE NOTAS FISCAIS DE SERVIÇO NÃO "
                                       "SUJEITAS AO ICMS EMITIDAS PELA PESSOA JURÍDICA");
    d.margem = 4;
    d.filtros = [](const FiltrosConsulta& f) { return QStringList{linhaSerieNumero(f), validaMestre(f)}; };
    d.colunasRelatorio = {
        linhaCheia(LinhaRelatorio().em(1, QStringLiteral("SÉRIE NÚMERO  EMISSÃO")).em(40, kCabecalhoRetidos)),
        kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // The values start at grid column 3, right after series, number and emission.
        QStringList b = linhasRetidosServico(g, r, 3);
        // mid(28) keeps the text from print column 29 on, which is where linhasRetidosServico
        // places PIS/Pasep. Moving that tax further left would cut it off here.
        b[0] = chaveServico(g, r)
                   .em(29, b.first().mid(28))
                   .texto();
        return comMensagem(b, g, r, 14);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Third parties' headers ---------------------------------------------------------------------------

DefinicaoIN86 definicaoNfsTM() {
    // Defines the window of the third parties' headers. Compared with the own headers it has no
    // cancelled flag and no row callback, puts the participant first and offers no range of
    // series.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfsTM"),
        QStringLiteral("Conferência de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"),
        QStringLiteral("1.6.1.3.4.1- Arquivo Mestre"),
        {{QStringLiteral("chkCodigoParticipante"), QStringLiteral("Código Participante")},
         {QStringLiteral("chkItens"), QStringLiteral("Itens (Linhas da Nota Fiscal)")},
         {QStringLiteral("chkTotalItens"), QStringLiteral("Valor Total na NF x Itens")}});
    d.codigos = thirdPartyServiceRanges();
    d.valores = {QStringLiteral("Serviço"), QStringLiteral("Desconto")};
    d.mostradas = 10;
    // The participant is shown first but read fourth: grid column 0 is field 3, and columns 1 to 3
    // are fields 0 to 2. From column 4 on, grid and select agree up to 8; field 9 is the name and
    // grid column 9 the message.
    d.colunas = {colTexto(QStringLiteral("Código do Participante"), 3),
                 colTexto(QStringLiteral("Série"), 0),
                 colTexto(QStringLiteral("Número"), 1),
                 colunaData(QStringLiteral("Emissão"), 2, 10),
                 colValor(QStringLiteral("Valor Tot. Serv."), 4, 11),
                 colValor(QStringLiteral("Valor Tot. Desc."), 5, 12),
                 colValor(QStringLiteral("Aliq.IRRF"), 6, 13),
                 colValor(QStringLiteral("Base Calc.IRRF"), 7, 14),
                 colValor(QStringLiteral("Valor IRRF"), 8, 15),
                 colMensagem()};
    completaChaves(d.colunas, 16);
    d.colunas << colTexto({}, 9);  // 16: the participant's name
    // The date and the five values in columns 3 to 8 find their keys 7 places on, at 10 to 15.
    // They form one run because the date stands next to the values.
    d.ordem = {{0, 2, 0}, {3, 8, 7}, {9, 9, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, QStringLiteral("NF Emitidas por Terceiros"),
                           {{QStringLiteral("chkCodigoParticipante"), QStringLiteral(" Código do Participante")},
                            {QStringLiteral("chkItens"), QStringLiteral(" Itens da NF")}},
                           w.marcado(QStringLiteral("chkTotalItens"))
                               ? QStringLiteral(" com Valor Total divergente dos Itens da NF")
                               : QString(),
                           QStringLiteral(" cadastrados nas Tabelas"));
    };
    d.validaPropria = [](CheckWindow& w) { return exigeValor(w); };
    d.consulta = [](CheckWindow& w) {
        // The alias M here, in the join and in the SELECT has to be the same.
        const CondicaoSql c = filtroServico(w, kThirdPartyServiceNotes, QStringLiteral("M"), kThirdPartyServiceColumns);
        // The participant joins only to supply the name. The sort follows the key of these notes,
        // with the emission date last to order notes that share participant, series and number.
        preencheIN86(w,
                     QStringLiteral("SELECT M.SERIE, M.NUMERO, M.DATAEMISSAO, M.CODPARTICIPANTE, M.VALORTOTALSERV, "
                                    "M.VALORTOTALDESC, M.ALIQUOTAIRRF, M.BASECALCIRRF, M.VALORIRRF, PJ.RAZAOSOCIAL "
                                    "FROM QZFisNFSrTM M") +
                         juncaoParticipante(QStringLiteral("M")) + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY M.CODPARTICIPANTE, M.SERIE, M.NUMERO, M.DATAEMISSAO"),
                     c.params);
    };
    // "A ICMS" in print, "ao ICMS" on screen.
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS A ICMS EMITIDAS POR TERCEIROS");
    d.margem = 4;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        return QStringList{
            linhaParticipanteNumero(f),
            textoValida(f, nomes,
                        {QStringLiteral(" CÓDIGO DE PARTICIPANTE"), QStringLiteral(" ITENS DA NOTA FISCAL"),
                         textoValorTotal(f, QStringLiteral(" DAS NOTA FISCAL X ITENS"))})};
    };
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("PARTICIPANTE"))
                                         .em(87, QStringLiteral("SÉRIE NÚMERO"))
                                         .em(103, QStringLiteral("EMISSÃO"))
                                         .em(139, QStringLiteral("VALOR TOTAL SERV."))),
                          linhaCheia(LinhaRelatorio()
                                         .em(77, QStringLiteral("ALIQ.IRRF"))
                                         .em(90, QStringLiteral("BASE DE CALCULO IRRF"))
                                         .em(123, QStringLiteral("VALOR IRRF"))
                                         .em(137, QStringLiteral("VALOR TOT. DESCONTO"))),
                          QStringLiteral("               MENSAGEM")};
    // The values are 22 wide, against 18 in the own windows. One placed at 134 ends at 155, where
    // "VALOR TOTAL SERV.", 17 characters from 139, ends as well.
    d.bloco = [](const FlexGrid& g, int r) {
        const QStringList b{chaveServicoTerceiros(g, r, 16)
                                .direita(134, g.textMatrix(r, 4), 22)
                                .texto(),
                            LinhaRelatorio()
                                .direita(80, g.textMatrix(r, 6), 6)
                                .direita(88, g.textMatrix(r, 7), 22)
                                .direita(111, g.textMatrix(r, 8), 22)
                                .direita(134, g.textMatrix(r, 5), 22)
                                .texto()};
        // The last argument puts the message at print column 16, under the heading above, whose
        // text begins after 15 blanks. The other windows use the default position with
        // kCabecalhoMensagem.
        return comMensagem(b, g, r, 9, 16);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Third parties' lines --------------------------------------------------------------------------------

DefinicaoIN86 definicaoNfsTI() {
    // Defines the window of the third parties' service lines. The query reads the line table and
    // joins two registers for the descriptions: the items for the service and the participants for
    // the issuer's name.
    DefinicaoIN86 d = definicaoNotas(
        QStringLiteral("frmConQZNfsTI"),
        QStringLiteral("Conferência de Itens de Notas Fiscais de Serviço não Sujeitas ao ICMS Emitidas por Terceiros"),
        QStringLiteral("1.6.1.3.4.2- Arquivo de Itens"),
        {{QStringLiteral("chkMercadoria"), QStringLiteral("Serviço")}, kCaixaMestre});
    // The service goes to a fourth box, txtCodigoQua, because txtCodigoTer already holds the
    // number here. In the own lines the service is in txtCodigoTer.
    d.codigos = thirdPartyServiceRanges() << faixaServico(QStringLiteral("txtCodigoQua"), true);
    d.mostradas = 13;
    // Emission and line change places between select and grid: grid column 3 is field 4 and grid
    // column 4 is field 3. The row callback has to respect that too.
    d.colunas = {colTexto(QStringLiteral("Cod. Participante"), 0),
                 colTexto(QStringLiteral("Série"), 1),
                 colTexto(QStringLiteral("Número"), 2),
                 colunaData(QStringLiteral("Emissão"), 4, 13),
                 colTexto(QStringLiteral("Linha"), 3),
                 colTexto(QStringLiteral("Serviço"), 5),
                 colTexto(QStringLiteral("Descrição Comp."), 6)};
    // Fields 7 to 11 take grid columns 7 to 11 and keys 14 to 18; key 13 belongs to the date. The
    // message becomes column 12, although field 12 is the service's description, which goes to the
    // hidden column 19.
    valoresLinha(d.colunas,
                 {QStringLiteral("Valor Serviço"), QStringLiteral("Valor Desconto"), QStringLiteral("Aliq. ISS"),
                  QStringLiteral("Base Calc. ISS"), QStringLiteral("Valor ISS")},
                 7, 14);
    completaChaves(d.colunas, 19);
    d.colunas << colTexto({}, 12) << colTexto({}, 13);  // 19: the service's description, 20: the participant's name
    d.ordem = {{0, 2, 0}, {3, 3, 10}, {4, 6, 0}, {7, 11, 7}, {12, 12, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, QStringLiteral("NFS Emitidas por Terceiros"),
                           {{QStringLiteral("chkMercadoria"), QStringLiteral(" Serviço ")},
                            {QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Reg.Mestre)")}});
    };
    d.consulta = [](CheckWindow& w) {
        // A copy of the shared pairs, extended with the service; the other third parties' windows
        // keep the two-column list.
        QList<QPair<QString, QString>> faixas = kThirdPartyServiceColumns;
        faixas << qMakePair(QStringLiteral("SERVICO"), QStringLiteral("txtCodigoQua"));
        const CondicaoSql c = filtroServico(w, kThirdPartyServiceNotes, QStringLiteral("I"), faixas);
        // Line, service and description keep their stored blanks; no field of a line is tested.
        preencheIN86(w,
                     QStringLiteral("SELECT I.CODPARTICIPANTE, I.SERIE, I.NUMERO, I.LINHA, I.DATAEMISSAO, I.SERVICO, "
                                    "I.DESCRICAO, I.VALORTOTALSERV, I.VALORTOTALDESC, I.ALIQUOTAISS, I.BASECALCISS, "
                                    "I.VALORISS, CI.DESCRICAO, PJ.RAZAOSOCIAL FROM QZFisNFSrTI I LEFT JOIN "
                                    "QZCadastroItem CI ON CI.CODIGOEMP = I.CODIGOEMP AND CI.CODIGOITEM = I.SERVICO") +
                         juncaoParticipante(QStringLiteral("I")) + QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY I.CODPARTICIPANTE, I.SERIE, I.NUMERO, I.LINHA"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Writes the three texts over what preencheIN86 has put in the cells,
                         // straight from the fields. Note the crossing in this line: field 3, the
                         // line number, belongs in grid column 4.
                         g->setTextMatrix(linha, 4, q.value(3).toString());
                         g->setTextMatrix(linha, 5, q.value(5).toString());
                         g->setTextMatrix(linha, 6, q.value(6).toString());
                     });
    };
    d.tituloRelatorio =
        QStringLiteral("CONFERÊNCIA DE ITENS DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS A ICMS EMITIDAS POR TERCEIROS");
    d.margem = 5;
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        return QStringList{linhaParticipanteNumero(f),
                           LinhaRelatorio()
                               .em(1, textoFaixa(f, QStringLiteral("SERVIÇO DE:"), QStringLiteral("txtCodigoQua")))
                               .em(78, textoValida(f, nomes,
                                                   {QStringLiteral(" SERVIÇO"), QStringLiteral(" NOTA FISCAL (REG.MESTRE)")}))
                               .texto()};
    };
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("PARTICIPANTE"))
                                         .em(87, QStringLiteral("SÉRIE NÚMERO"))
                                         .em(103, QStringLiteral("EMISSÃO"))
                                         .em(115, QStringLiteral("LN"))
                                         .em(143, QStringLiteral("VALOR SERVIÇO"))),
                          linhaCheia(LinhaRelatorio()
                                         .em(16, QStringLiteral("SERVIÇO"))
                                         .em(37, QStringLiteral("DESCRIÇÃO"))
                                         .em(83, QStringLiteral("DESCRIÇÃO COMPLEMENTAR"))
                                         .em(142, QStringLiteral("VALOR DESCONTO"))),
                          linhaCheia(LinhaRelatorio()
                                         .em(101, QStringLiteral("ALIQ. ISS"))
                                         .em(114, QStringLiteral("BASE DE CALCULO ISS"))
                                         .em(147, QStringLiteral("VALOR ISS"))),
                          kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // The first line carries the key with the name from hidden column 20, the line number at
        // 114 and the service's value. The second pairs the service with its registered
        // description from 19 and adds the note's own one at 83. The third holds the ISS values.
        return QStringList{chaveServicoTerceiros(g, r, 20)
                               .em(114, g.textMatrix(r, 4))
                               .direita(134, g.textMatrix(r, 7), 22)
                               .texto(),
                           LinhaRelatorio()
                               .em(16, g.textMatrix(r, 5) + QLatin1Char(' ') + g.textMatrix(r, 19))
                               .em(83, g.textMatrix(r, 6))
                               .direita(134, g.textMatrix(r, 8), 22)
                               .texto(),
                           LinhaRelatorio()
                               .direita(104, g.textMatrix(r, 9), 6)
                               .direita(111, g.textMatrix(r, 10), 22)
                               .direita(134, g.textMatrix(r, 11), 22)
                               .texto()};
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Third parties' PIS/Pasep and Cofins complements ---------------------------------------------------

DefinicaoIN86 definicaoNfsTiC() {
    // Defines the window of the third parties' PIS/Pasep and Cofins complements. It resembles the
    // own one, but reads divided values, which gives each tax three more columns, and prints the
    // key on a line of its own.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfsTiC"),
                                     QStringLiteral("Conferência de Complemento de Itens de Notas Fiscais de Serviço não "
                                                    "Sujeitas ao ICMS Emitidas por Terceiros"),
                                     QStringLiteral("1.6.1.3.4.3- Complemento de PIS/Pasep e Cofins"),
                                     caixasComplemento(QStringLiteral("NF (Linha)"), false));
    d.codigos = thirdPartyServiceRanges();
    d.mostradas = 27;
    // Select: 0 participant, 1 series, 2 number, 3 line, 4 emission, 5-13 PIS, 14-22 Cofins,
    // 23 appropriation, 24-25 the situations' descriptions, 26 the participant's name.
    d.colunas = {colTexto(QStringLiteral("Cod. Participante"), 0), colTexto(QStringLiteral("Série"), 1),
                 colTexto(QStringLiteral("Número"), 2)};
    colunasImpostosComplemento(d.colunas, {4, 3, 23, 5, 14, 24, 25}, true, 27, QString(50, QLatin1Char(' ')));
    // The keys occupy 27 to 44, one for each of the two dates and eight for each tax. The
    // participant's name then lands at 45, where `bloco` asks for it.
    completaChaves(d.colunas, 45);
    d.colunas << colTexto({}, 26);  // 45: the participant's name
    // Emission in column 3 has its key at 27 and appropriation in 5 at 28. The PIS/Pasep values in
    // 8 to 15 lead to 29 to 36, and the Cofins values in 18 to 25 to 37 to 44.
    d.ordem = {{0, 2, 0}, {3, 3, 24}, {4, 4, 0}, {5, 5, 23}, {6, 7, 0}, {8, 15, 21}, {16, 17, 0}, {18, 25, 19}, {26, 26, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloComplemento(w, QStringLiteral("NFS Emitidas por Terceiros"), QStringLiteral("Cofins"));
    };
    d.consulta = [](CheckWindow& w) {
        // As in the own complements, `true` makes the note box look for the line the complement
        // belongs to.
        const CondicaoSql c = filtroServico(w, kThirdPartyServiceNotes, QStringLiteral("C"), kThirdPartyServiceColumns, true);
        // The situations' join and the participant's join both hang on alias C. selectComplemento
        // supplies fields 5 to 25, so the name written after it is field 26.
        preencheIN86(w,
                     QStringLiteral("SELECT C.CODPARTICIPANTE, C.SERIE, C.NUMERO, C.LINHA, C.DATAEMISSAO, ") +
                         selectComplemento(Divisao::Valores) + QStringLiteral(", PJ.RAZAOSOCIAL FROM QZFisNFSrTIPCe C") +
                         kJuncaoSituacoes + juncaoParticipante(QStringLiteral("C")) + QStringLiteral(" WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY C.CODPARTICIPANTE, C.SERIE, C.NUMERO, C.LINHA"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral(
        "CONFERÊNCIA DE COMPLEMENTO DE ITENS DE NOTAS FISCAIS DE SERVIÇO NÃO SUJEITAS A ICMS EMITIDAS POR TERCEIROS");
    // Eleven lines and the empty one: a row never splits across two pages.
    d.margem = 13;
    d.filtros = [](const FiltrosConsulta& f) { return QStringList{linhaParticipanteNumero(f), validaComplemento(f)}; };
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("PARTICIPANTE"))
                                         .em(87, QStringLiteral("SÉRIE NÚMERO    EMISSÃO    LN  DT. APROP."))),
                          linhaCheia(LinhaRelatorio().em(53, kCabecalhoComplemento)), kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // Participant and name fill the line up to the series at 87, so the key cannot share the
        // first tax line as it does for own notes. It becomes a line of its own, with the line
        // number at 114 and the appropriation date at 118.
        QStringList b{chaveServicoTerceiros(g, r, 45)
                          .em(114, g.textMatrix(r, 4))
                          .em(118, g.textMatrix(r, 5))
                          .texto()};
        // With divided values each tax takes ten grid columns: PIS/Pasep from 6 and Cofins from
        // 16, up to the message in 26. Their lines are appended whole, without the cut that the
        // own complements need.
        b += linhasImpostoComplemento(g, r, 6, true, true);
        b += linhasImpostoComplemento(g, r, 16, false, true);
        return comMensagem(b, g, r, 26);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

// --- Third parties' withheld-tax complements -----------------------------------------------------------

DefinicaoIN86 definicaoNfsTmC() {
    // Defines the window of the third parties' withheld-tax complements. The participant in front
    // moves the date and the values one place to the right of those in the own window, in the
    // SELECT as in the grid.
    DefinicaoIN86 d = definicaoNotas(QStringLiteral("frmConQZNfsTmC"),
                                     QStringLiteral("Conferência de Complemento de Impostos Retidos de Notas Fiscais de "
                                                    "Serviço não Sujeitas ao ICMS Emitidas por Terceiros"),
                                     QStringLiteral("1.6.1.3.4.4- Complemento de Impostos Retidos"), {kCaixaMestre});
    d.codigos = thirdPartyServiceRanges();
    d.mostradas = 16;
    d.colunas = {colTexto(QStringLiteral("Cod. Participante"), 0), colTexto(QStringLiteral("Série"), 1),
                 colTexto(QStringLiteral("Número"), 2)};
    // The date is field 3 with key 16, and the eleven values are fields 4 to 14 with keys 17 to
    // 27. The name, field 15, is therefore added at 28 once the keys are complete.
    serviceWithheldColumns(d.colunas, 3, 16);
    completaChaves(d.colunas, 28);
    d.colunas << colTexto({}, 15);  // 28: the participant's name
    // Columns 3 to 14, the date and the values, lie 13 places before their keys. The key columns 0
    // to 2 and the message in 15 sort by their text.
    d.ordem = {{0, 2, 0}, {3, 14, 13}, {15, 15, 0}};
    d.tituloResultado = [](const CheckWindow& w) {
        return tituloNotas(w, QStringLiteral("NFS Emitidas por Terceiros"),
                           {{QStringLiteral("chkMestre"), QStringLiteral(" Nota Fiscal (Reg.Mestre)")}});
    };
    d.consulta = [](CheckWindow& w) {
        // Without the last argument the note box looks for the header, since a withheld-tax
        // complement covers the whole note.
        const CondicaoSql c = filtroServico(w, kThirdPartyServiceNotes, QStringLiteral("C"), kThirdPartyServiceColumns);
        preencheIN86(w,
                     QStringLiteral("SELECT C.CODPARTICIPANTE, C.SERIE, C.NUMERO, ") + kSelectRetidos +
                         QStringLiteral(", PJ.RAZAOSOCIAL FROM QZFisNFSrTMRe C") + juncaoParticipante(QStringLiteral("C")) +
                         QStringLiteral(" WHERE ") + c.sql +
                         QStringLiteral(" ORDER BY C.CODPARTICIPANTE, C.SERIE, C.NUMERO, C.DATAEMISSAO"),
                     c.params);
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE COMPLEMENTO DE IMPOSTOS RETIDOS DE NOTAS FISCAIS DE SERVIÇO NÃO "
                                       "SUJEITAS A ICMS EMITIDAS POR TERCEIROS");
    d.margem = 6;
    d.filtros = [](const FiltrosConsulta& f) { return QStringList{linhaParticipanteNumero(f), validaMestre(f)}; };
    d.colunasRelatorio = {linhaCheia(LinhaRelatorio()
                                         .em(1, QStringLiteral("PARTICIPANTE"))
                                         .em(87, QStringLiteral("SÉRIE NÚMERO    EMISSÃO"))),
                          linhaCheia(LinhaRelatorio().em(40, kCabecalhoRetidos)), kCabecalhoMensagem};
    d.bloco = [](const FlexGrid& g, int r) {
        // The key line comes first and the two value lines follow unchanged. The values are read
        // from grid column 4, one further than in the own window, because the participant takes a
        // column; 28 is the hidden name and 15 the message.
        return comMensagem(QStringList{chaveServicoTerceiros(g, r, 28)} + linhasRetidosServico(g, r, 4), g, r, 15);
    };
    d.primeiraTexto = Qt::DescendingOrder;
    d.primeiraChave = Qt::DescendingOrder;
    return d;
}

}  // namespace vexqz::checks
