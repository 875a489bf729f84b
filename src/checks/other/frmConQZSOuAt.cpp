/*
 * Describes a window that checks credit operations on fixed assets: its filters and six ways to
 * list or total them. descricaoOuAt puts the description together and the constructor hands it to
 * CheckWindow. Each record kind joins a column layout to a query function, which takes its
 * conditions from filtroAtivo and gives preenche a function that writes the cells needing a lookup
 * or a conversion. Layouts, query fields and sort keys are tied together by position, so a change
 * in one must be carried to the others. The combo boxes must be validated before a query is built.
 */
#include "checks/other/frmConQZSOuAt.h"

#include <QSqlQuery>

#include "checks/frame/ReferencedProcess.h"
#include "checks/other/FiltroRegistros.h"
#include "checks/other/RegrasOutros.h"
#include "checks/services/RegrasNfS.h"
#include "checks/transport/RegrasNfCh.h"

namespace vexqz::checks {

namespace {

const QString kBase = QStringLiteral("Operações Geradoras de Créditos com Base no Ativo Fixo");
// Shared by the header and process lists, so each of their tables, read under the alias A, must
// have these five columns.
const QString kAssetOrder = QStringLiteral(" ORDER BY A.DATAOPER, A.BCCRED, A.INDENTBEM, A.INDUTIL, A.ORIGEM");

QList<RegraCombo> assetComboRules() {
    // The result has four rules: identification initial and final at 0 and 1, use initial and
    // final at 2 and 3. The blank codes are the ends of each range, "00" to "99" and "0" to "9",
    // so a pair left blank covers the whole code list. The width must equal the code length: "06 -
    // Veículos" cut to 2 gives "06".
    QList<RegraCombo> regras = comboRange({.nome = QStringLiteral("txtIndentBemIni"),
                       .rotulo = QStringLiteral("Identificação dos Bens"),
                       .dica = QStringLiteral("Selecione a identificação inicial dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
                       .itens = itensIndicador(identificacoesBem()),
                       .largura = 2,
                       .vazio = QStringLiteral("00"),
                       .mensagemInvalido = QStringLiteral("Identificador inválido, verifique e corrija")},
                      QStringLiteral("txtIndentBemFim"),
                      QStringLiteral("Selecione a identificação final dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
                      QStringLiteral("99"), QStringLiteral("Identificador inicial maior que identificador final, verifique e corrija")) +
           comboRange({.nome = QStringLiteral("txtIndUtilIni"),
                       .rotulo = QStringLiteral("Indicador da Utilização dos Bens"),
                       .dica = QStringLiteral("Selecione o indicador inicial da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
                       .itens = itensIndicador(utilizacoesBem()),
                       .largura = 1,
                       .vazio = QStringLiteral("0"),
                       .mensagemInvalido = QStringLiteral("Indicador inválido, verifique e corrija")},
                      QStringLiteral("txtIndUtilFim"),
                      QStringLiteral("Selecione o indicador final da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
                      QStringLiteral("9"), QStringLiteral("Indicador inicial maior que indicador final, verifique e corrija"));
    // Set on the finished list because comboRange copies the initial rule, and a flag given there
    // would apply to both boxes. Index 1 holds while the identification pair comes first.
    regras[1].ficaSeVazio = true;  // a blank final identification takes "99" where it stands
    return regras;
}

// Company, unit, credit base, identification and use ranges, dates.
CondicaoSql filtroAtivo(const CheckWindow& w) {
    // The codes come from the property that validaCombo stores, not from the visible text, so all
    // four boxes must have been validated; until then the codes are empty strings. A blank
    // identification pair gives A.INDENTBEM >= "00" AND A.INDENTBEM <= "99". Since each column is
    // written with the alias A, the same filter serves both the operation table and the process
    // table, and both must have these columns.
    CondicaoSql c = filtroRegistro(w, QStringLiteral("A"), QStringLiteral("DATAOPER"));
    faixaCodigoTer(w, c, QStringLiteral("A.BCCRED"));
    c.e(QStringLiteral("A.INDENTBEM >= ? AND A.INDENTBEM <= ?"),
        {codigoCombo(w, QStringLiteral("txtIndentBemIni")), codigoCombo(w, QStringLiteral("txtIndentBemFim"))});
    c.e(QStringLiteral("A.INDUTIL >= ? AND A.INDUTIL <= ?"),
        {codigoCombo(w, QStringLiteral("txtIndUtilIni")), codigoCombo(w, QStringLiteral("txtIndUtilFim"))});
    return c;
}

// The operation's codes and their texts: columns 0 to 7 of the header and process lists.
QList<Coluna> assetOperationColumns() {
    // A column with an empty heading holds a raw code, and the column after it the matching text.
    // Text columns have field -1 because textosOperacao fills them. The layouts that start with
    // these columns continue at index 8, so one more column here would shift the cell numbers,
    // sort ranges and key columns that follow.
    return {colunaTexto(QStringLiteral("Unidade"), 0),
            colunaTexto({}, 1),
            colunaAmostra(QStringLiteral("Cod. Base de Crédito"), -1, kCinquentaBrancos),
            colunaTexto({}, 2),
            colunaAmostra(QStringLiteral("Identificação dos Bens"), -1, QStringLiteral("01 - Edificações e Benfeitorias")),
            colunaTexto({}, 3),
            colunaAmostra(QStringLiteral("Utiliz. dos Bens"), -1, QStringLiteral("2 - Prestação de Serviços")),
            colunaAmostra(QStringLiteral("Origem do Crédito"), -1, QStringLiteral("0 - Operação no Mercado Interno"))};
}

// Fields 2, 3 and 4 must be INDENTBEM, INDUTIL and ORIGEM in each query that uses this function.
// The position of the credit base description differs, 25 in the header list and 8 in the process
// list, and is therefore a parameter. An identification or use code outside its list leaves its
// text cell empty, while the code stays in the column before it.
void textosOperacao(const QSqlQuery& q, FlexGrid* g, int linha, int colunaDescricaoBc) {
    g->setTextMatrix(linha, 2, rightTrimmed(q.value(colunaDescricaoBc)));
    g->setTextMatrix(linha, 4, textoIndicador(identificacoesBem(), q.value(2).toString()));
    g->setTextMatrix(linha, 6, textoIndicador(utilizacoesBem(), q.value(3).toString()));
    g->setTextMatrix(linha, 7, rotuloOrigemCredito(q.value(4).toString(), false));
}

TipoRegistro assetHeader() {
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header do registro");
    t.caixas = {QStringLiteral("Sit. Trib. do PIS/Pasep"), QStringLiteral("Sit. Trib. da COFINS"), QString(), QString(), QString(), QString()};
    t.desmarca = {1, 2};
    // Columns 0 to 29 make up the visible layout, and 30 to 40 are the key columns that
    // completaChaves adds up to the total of 41.
    t.mostradas = 30;
    t.colunas = assetOperationColumns();
    // "Valor Parc.", "Nº de Parc." and "Base Cred. de Aq." stand left under right-aligned headings.
    Coluna parcelas = colunaValorEsquerda(QStringLiteral("Nº de Parc."), 10, -1, 0);
    // In the date and value columns the number after the query field is the key column: "Data
    // Oper." is column 8 with field 5 and key 30, "Valor Oper." is column 9 with field 6 and key
    // 31. The month in column 11 is text written row by row and names no key, which is why 33 is
    // missing from this sequence.
    t.colunas << colunaData(QStringLiteral("Data Oper."), 5, 30) << colunaValor(QStringLiteral("Valor Oper."), 6, 31)
              << colunaValorEsquerda(QStringLiteral("Valor Parc."), 7, 32)
              << colunaAmostra(QStringLiteral("Mês de Aq."), -1, QStringLiteral("00/0000"), Coluna::Centro)
              << colunaTexto({}, 9)
              << colunaAmostra(QStringLiteral("Ind. do Nº de Parc."), -1, QStringLiteral("9 - Outra periodicidade definida em Lei"))
              << parcelas << colunaValorEsquerda(QStringLiteral("Base Cred. de Aq."), 11, 34) << colunaTexto({}, 12)
              << colunaAmostra(QStringLiteral("S.Trib.PIS"), -1, kCinquentaBrancos) << colunaValor(QStringLiteral("Aliq."), 14, 35, 4)
              << colunaValor(QStringLiteral("Base Calc."), 13, 36) << colunaValor(QStringLiteral("Valor"), 15, 37)
              << colunaTexto(QStringLiteral(" "), 16) << colunaAmostra(QStringLiteral("S.Trib.COFINS"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 18, 38, 4) << colunaValor(QStringLiteral("Base Calc."), 17, 39)
              << colunaValor(QStringLiteral("Valor"), 19, 40) << colunaTexto(QStringLiteral("Conta Contábil"), 20)
              << colunaTexto(QStringLiteral("Centro de Custo"), 21) << colunaTexto(QStringLiteral("Descrição"), 22)
              << colunaTexto({}, -1);
    completaChaves(t.colunas, 41);
    // Column 11 shows the month as MM/YYYY, and in that form "01/2024" would sort before
    // "12/2023". The stored YYYYMM keeps "202312" ahead of "202401".
    t.colunas[33].campo = 8;  // the month as stored
    // Each entry gives a first column, a last column and the distance to their keys, with 0 for
    // columns that sort by their own content. {8, 11, 22} leads from 8 to 11 to keys 30 to 33,
    // {15, 15, 19} from 15 to 34, {18, 20, 17} from 18 to 20 to 35 to 37, and {23, 25, 15} from 23
    // to 25 to 38 to 40. The distance shrinks because the columns between these groups have no
    // key.
    t.ordem = {{0, 7, 0}, {12, 14, 0}, {16, 17, 0}, {21, 22, 0}, {26, 29, 0},
               {8, 11, 22}, {15, 15, 19}, {18, 20, 17}, {23, 25, 15}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, kBase, {QStringLiteral(" Sit. Trib. do PIS/Pasep"), QStringLiteral(" Sit. Trib. da COFINS")});
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroAtivo(w);
        // Box numbers start at 1, in the order of the captions in caixas. A valid box keeps the
        // operations whose code is not in the tax table; a null code equals no row there, so it is
        // kept too.
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTPis X WHERE X.CODIGO = A.STRIBPIS)"));
        if (w.caixaValida(2)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTCofins X WHERE X.CODIGO = A.STRIBCOFINS)"));
        // The left joins keep operations whose codes have no description; an inner join would drop
        // the very rows that the two boxes look for. Field order is part of the layout: column 18
        // shows the PIS rate from field 14 and column 19 its base from field 13, so the select
        // list cannot be reordered alone.
        const QString sql =
            QStringLiteral("SELECT A.CODIGOUNIDADE, A.BCCRED, A.INDENTBEM, A.INDUTIL, A.ORIGEM, A.DATAOPER, A.VALOROPER, "
                           "A.VALOROPERDED, A.MESADQUISICAO, A.INDPARCAAPROP, A.PERIODICIDADE, A.BASECALCCREDAQ, A.STRIBPIS, "
                           "A.BASECALCPIS, A.ALIQPIS, A.VALORPIS, A.STRIBCOFINS, A.BASECALCCOFINS, A.ALIQCOFINS, A.VALORCOFINS, "
                           "A.CODIGOCONTA, A.CENTROCUSTO, A.DESCBEM, SP.DESCRICAO, SC.DESCRICAO, BC.DESCRICAO FROM QZSFisOuAtd A "
                           "LEFT JOIN QZSRFSTPis SP ON SP.CODIGO = A.STRIBPIS LEFT JOIN QZSRFSTCofins SC ON SC.CODIGO = "
                           "A.STRIBCOFINS LEFT JOIN QZSRFBCCred BC ON BC.CODIGO = A.BCCRED WHERE ") +
            c.sql + kAssetOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            textosOperacao(q, g, linha, 25);
            g->setTextMatrix(linha, 11, mesAquisicao(q.value(8).toString()));
            g->setTextMatrix(linha, 13, textoIndicador(parcelasAtivo(), q.value(9).toString()));
            // Fields 23 and 24 are the joined PIS and COFINS descriptions, which follow their raw
            // codes in columns 16 and 21.
            g->setTextMatrix(linha, 17, rightTrimmed(q.value(23)));
            g->setTextMatrix(linha, 22, rightTrimmed(q.value(24)));
            // Column 29 has neither heading nor query field and takes the fault text, which is
            // empty when the four codes are valid.
            g->setTextMatrix(linha, 29, mensagemAtivo(q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                                      q.value(9).toString()));
        });
    };
    return t;
}

TipoRegistro assetProcess() {
    TipoRegistro t;
    t.caption = QStringLiteral("Processo");
    t.dica = QStringLiteral("Informação será selecionada pelos processos associados ao registro");
    t.mostradas = 12;
    t.colunas = assetOperationColumns();
    // The date is column 8 and its key is column 12, the single one added after the 12 visible
    // columns, hence the distance of 4 in ordem. Columns 9 to 11 sort by their own content.
    t.colunas << colunaData(QStringLiteral("Data Oper."), 5, 12) << colunaTexto(QStringLiteral("Nº do Processo"), 6)
              << colunaAmostra(QStringLiteral("Origem do Processo"), -1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil"))
              << colunaTexto({}, -1);
    completaChaves(t.colunas, 13);
    t.ordem = {{0, 7, 0}, {9, 11, 0}, {8, 8, 4}};
    t.titulo = [](const CheckWindow&) { return kBase + QStringLiteral(" nos parâmetros informados"); };
    t.consulta = [](CheckWindow& w) {
        const CondicaoSql c = filtroAtivo(w);
        // The first six fields repeat those of the header query, as the shared columns and
        // textosOperacao require. The process number, its origin and the credit base description
        // follow as fields 6, 7 and 8.
        const QString sql = QStringLiteral("SELECT A.CODIGOUNIDADE, A.BCCRED, A.INDENTBEM, A.INDUTIL, A.ORIGEM, A.DATAOPER, "
                                           "A.NUMEROPROC, A.ORIGEMP, BC.DESCRICAO FROM QZSFisOuAtdP A LEFT JOIN QZSRFBCCred BC ON "
                                           "BC.CODIGO = A.BCCRED WHERE ") +
                            c.sql + kAssetOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            textosOperacao(q, g, linha, 8);
            const QString origem = q.value(7).toString();
            originCells(g, linha, 10, origem, rotuloOrigemNfCh(origem));
        });
    };
    return t;
}

// The order matters: the value is used as an index into the captions, hints, titles and group
// columns of assetSummary, so a new group needs an entry at the same position in all four lists.
enum class AssetGroup { Identificacao, Utilizacao, Pis, Cofins };

TipoRegistro assetSummary(AssetGroup grupo) {
    static const QStringList captions = {QStringLiteral("Res. Ident. dos Bens"), QStringLiteral("Res. Utiliz. dos Bens"),
                                         QStringLiteral("Res. Sit. Trib. PIS"), QStringLiteral("Res. Sit. Trib. Cofins")};
    static const QStringList dicas = {QStringLiteral("Consulta Resumo por Identificação dos Bens/Grupo"),
                                      QStringLiteral("Consulta Resumo por Utilização dos Bens"),
                                      QStringLiteral("Consulta Resumo por Situação Tributária do PIS/Pasep"),
                                      QStringLiteral("Consulta Resumo por Situação Tributária da Cofins")};
    static const QStringList titulos = {QStringLiteral("Resumo por Identificação do Bem nos parâmetros informados"),
                                        QStringLiteral("Resumo por Utilização do Bem nos parâmetros informados"),
                                        QStringLiteral("Resumo por Situação Tributária do PIS/Pasep nos parâmetros informados"),
                                        QStringLiteral("Resumo por Situação Tributária da COFINS nos parâmetros informados")};
    const int i = int(grupo);
    const bool indicador = grupo == AssetGroup::Identificacao || grupo == AssetGroup::Utilizacao;
    TipoRegistro t;
    t.caption = captions.at(i);
    t.dica = dicas.at(i);
    if (indicador) {
        const bool ident = grupo == AssetGroup::Identificacao;
        t.mostradas = 6;
        t.colunas = {colunaTexto(ident ? QStringLiteral("Ident. do Bem") : QStringLiteral("Utiliz. do Bem"), 0),
                     colunaValor(QStringLiteral("Valor Total"), 1, 6), colunaValor(QStringLiteral("Valor Parc."), 2, 7),
                     colunaValor(QStringLiteral("Valor PIS"), 3, 8), colunaValor(QStringLiteral("Valor COFINS"), 4, 9),
                     colunaAmostra(QStringLiteral("Descrição"), -1,
                                   ident ? QStringLiteral("Edificações e Benfeitorias em Imóveis de Terceiros")
                                         : QStringLiteral("Produção de Bens Destinados a Venda"))};
        completaChaves(t.colunas, 10);
        // The four sums in columns 1 to 4 sort through keys 6 to 9, a distance of 5.
        t.ordem = {{0, 0, 0}, {5, 5, 0}, {1, 4, 5}};
    } else {
        const bool pis = grupo == AssetGroup::Pis;
        t.mostradas = 5;
        t.colunas = {colunaTexto(pis ? QStringLiteral("Sit. Trib. PIS") : QStringLiteral("Sit. Trib. COFINS"), 0),
                     colunaValor(QStringLiteral("Valor Total"), 1, 5), colunaValor(QStringLiteral("Valor Parc."), 2, 6),
                     colunaValor(pis ? QStringLiteral("Total PIS") : QStringLiteral("Total COFINS"), 3, 7),
                     colunaTexto(QStringLiteral("Descrição"), -1)};
        completaChaves(t.colunas, 8);
        // With one sum fewer, the description moves from column 5 to 4, and columns 1 to 3 sort
        // through keys 5 to 7, a distance of 4.
        t.ordem = {{0, 0, 0}, {4, 4, 0}, {1, 3, 4}};
    }
    const QString titulo = titulos.at(i);
    t.titulo = [titulo](const CheckWindow&) { return titulo; };
    // The group is captured by value because the query runs after assetSummary has returned.
    t.consulta = [grupo, indicador](CheckWindow& w) {
        const CondicaoSql c = filtroAtivo(w);
        static const QStringList grupos = {QStringLiteral("A.INDENTBEM"), QStringLiteral("A.INDUTIL"), QStringLiteral("A.STRIBPIS"),
                                           QStringLiteral("A.STRIBCOFINS")};
        const QString g = grupos.at(int(grupo));
        // Field 4 is the COFINS sum in the indicator summaries but the description in the tax
        // ones. The NULL only fills the place of the description column, whose text comes from the
        // code lists. MAX is needed because the description is not in the GROUP BY; for a code
        // without a match it gives null.
        QString somas = indicador ? QStringLiteral("SUM(A.VALORPIS), SUM(A.VALORCOFINS), NULL")
                        : grupo == AssetGroup::Pis ? QStringLiteral("SUM(A.VALORPIS), MAX(ST.DESCRICAO)")
                                              : QStringLiteral("SUM(A.VALORCOFINS), MAX(ST.DESCRICAO)");
        // A tax code may match at most one row of the joined table, since a second match would
        // count its operations twice in the sums. Identification and use have their texts in the
        // code lists and need no join.
        const QString juncao = grupo == AssetGroup::Pis      ? QStringLiteral(" LEFT JOIN QZSRFSTPis ST ON ST.CODIGO = A.STRIBPIS")
                               : grupo == AssetGroup::Cofins ? QStringLiteral(" LEFT JOIN QZSRFSTCofins ST ON ST.CODIGO = A.STRIBCOFINS")
                                                        : QString();
        const QString sql = QStringLiteral("SELECT ") + g + QStringLiteral(", SUM(A.VALOROPER), SUM(A.VALOROPERDED), ") + somas +
                            QStringLiteral(" FROM QZSFisOuAtd A") + juncao + QStringLiteral(" WHERE ") + c.sql +
                            QStringLiteral(" GROUP BY ") + g + QStringLiteral(" ORDER BY ") + g;
        w.preenche(sql, c.params, [grupo, indicador](const QSqlQuery& q, FlexGrid* grade, int linha) {
            if (indicador)
                grade->setTextMatrix(linha, 5,
                                     textoIndicador(grupo == AssetGroup::Identificacao ? identificacoesBem() : utilizacoesBem(),
                                                    q.value(0).toString()));
            else
                grade->setTextMatrix(linha, 4, rightTrimmed(q.value(4)));
        });
    };
    return t;
}

}  // namespace

DescricaoJanela descricaoOuAt() {
    // Passing the combo rules makes descricaoRegistro set the hooks that build and validate the
    // four boxes; without them filtroAtivo would read empty codes.
    DescricaoJanela d = descricaoRegistro(QStringLiteral("frmConQZSOuAt"),
                                          QStringLiteral("Conferência de Operações Geradoras de Créditos com Base no Ativo Fixo"),
                                          QStringLiteral("Operação"),
                                          QStringLiteral("Informe a data da operação inicial, F2 - Consulta calendário."),
                                          QStringLiteral("Informe a data da operação final, F2 - Consulta calendário."),
                                          assetComboRules());
    // Supplies the txtCodigoTer range that filtroAtivo applies to A.BCCRED.
    d.codigos = {faixaBaseCredito()};
    d.tipos = {assetHeader(), assetProcess(), assetSummary(AssetGroup::Identificacao), assetSummary(AssetGroup::Utilizacao), assetSummary(AssetGroup::Pis),
               assetSummary(AssetGroup::Cofins)};
    return d;
}

frmConQZSOuAt::frmConQZSOuAt(QWidget* parent) : CheckWindow(descricaoOuAt(), parent) {}

}  // namespace vexqz::checks
