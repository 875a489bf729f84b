/*
 * Describes the check window for goods notes as data and hands that description to CheckWindow.
 * Each record kind (header, lines, import, process, complement and two summaries) carries its
 * columns, its sort layout, a title function and a query function. A query function starts from
 * the shared note filter, adds the conditions of the ticked boxes, composes the SQL and passes it
 * to preenche, often with a callback that fills the cells the query cannot supply directly.
 * Columns refer to query fields by number and callbacks refer to grid columns by number, so a
 * change to a SELECT list or a column list must be carried through to the other, to the callback
 * and to the sort layout.
 */
#include "checks/goodsnotes/frmConQZSNfP.h"

#include <QComboBox>
#include <QSet>
#include <QSqlQuery>

#include "checks/frame/ReferencedProcess.h"
#include "checks/goodsnotes/RegrasNfP.h"
#include "common/Session.h"
#include "platform/Database.h"

namespace vexqz::checks {

namespace {

// Opening words of the report titles of the detail kinds; the two summaries have titles of their
// own.
const QString kGoodsNotes = QStringLiteral("NF de Terceiros ou Própria");
// These are query fields 0 to 7. goodsNoteColumns reads them by those numbers, and the queries
// built on this list count their own fields from 8.
const QString kGoodsNoteColumns = QStringLiteral(
    "M.CODIGOUNIDADE, M.TIPONOTA, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, M.DATAEMISSAO, M.DATAENTSAI");
// The leading blank lets this follow a condition directly. It stays the last clause of the
// statement, so goodsItems can extend it with ", I.LINHA".
const QString kGoodsOrder = QStringLiteral(" ORDER BY M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE");

// The condition names the master table by the alias M, as do the join keys and the order, so a
// query that uses this filter must call QZSFisNFPrM M.
CondicaoSql goodsNoteFilter(const CheckWindow& w) {
    return documentCondition(w, w.filtroDocumentos(), QStringLiteral("DATAENTSAI"));
}

// The first eight columns of every detail list: the note's key and dates.
QList<Coluna> goodsNoteColumns(int chaveEmissao) {
    // Here grid column and query field have the same number. The two dates also need key columns,
    // at chaveEmissao and the one after it, which lie behind the shown columns; callers pass their
    // count of shown columns, so 45 gives keys 45 and 46.
    return {colunaAmostra(QStringLiteral("Unidade"), 0, {}),
            colunaTexto(QStringLiteral("Tipo"), 1, Coluna::Centro),
            colunaTexto(QStringLiteral("Mod."), 2),
            colunaTexto(QStringLiteral("Participante"), 3),
            colunaAmostra(QStringLiteral("Número"), 4, QStringLiteral("Numero")),
            colunaAmostra(QStringLiteral("Série"), 5, QStringLiteral("Serie")),
            colunaData(QStringLiteral("Emissão"), 6, chaveEmissao, QStringLiteral("Emissao")),
            colunaData(QStringLiteral("Entrada/Saída"), 7, chaveEmissao + 1, QStringLiteral("Entrada/Saida"))};
}

// An untitled column with no query field behind it (-1): the row callbacks write the fault text
// there. It goes last among the shown columns, so its number is the shown count less one, such as
// 29 for 30 columns.
Coluna mensagens() { return colunaTexto({}, -1); }

// --- Header ---------------------------------------------------------------------------------

TipoRegistro goodsHeader() {
    // The header list does not use goodsNoteColumns, because the issuer sits at column 2 and moves
    // the columns after it one place to the right of their query fields.
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header da nota fiscal");
    // Boxes are numbered from 1 in caixaValida, so "Modelo de Documento" is box 1. The empty sixth
    // caption stands for a box this kind does not use.
    t.caixas = {QStringLiteral("Modelo de Documento"), QStringLiteral("Código Participante"),
                QStringLiteral("Situação do Documento"), QStringLiteral("Itens (Linhas da Nota Fiscal)"),
                QStringLiteral("Valor Total na NF x Itens"), QString()};
    // Box 5 compares an amount that the user picks, so this kind shows the field that holds the
    // choice.
    t.campoVisivel = true;
    t.desmarca = {1, 2, 3, 4, 5};
    t.mostradas = 30;
    // The second argument is the query field and, for dates and amounts, the third is the key
    // column. Fields 12 and 16 are missing here because freight and payment show a label made from
    // the code, and fields 25, 27 and 28 because the callback trims them first.
    t.colunas = {colunaTexto(QStringLiteral("Unidade"), 0),
                 colunaTexto(QStringLiteral("Tipo"), 1, Coluna::Centro),
                 colunaTexto(QStringLiteral("Emissor"), 26),
                 colunaTexto(QStringLiteral("Mod."), 2),
                 colunaTexto(QStringLiteral("Participante"), 3),
                 colunaAmostra(QStringLiteral("Número"), 4, QStringLiteral("Numero")),
                 colunaAmostra(QStringLiteral("Série"), 5, QStringLiteral("Serie")),
                 colunaData(QStringLiteral("Emissão"), 6, 30, QStringLiteral("Emissao")),
                 colunaData(QStringLiteral("Entrada/Saída"), 7, 31, QStringLiteral("Entrada/Saida")),
                 colunaValor(QStringLiteral("Valor Total"), 8, 32),
                 colunaValor(QStringLiteral("Desconto"), 9, 33),
                 colunaValor(QStringLiteral("Abat. não Trib"), 10, 34),
                 colunaValor(QStringLiteral("Valor Mercadoria"), 11, 35),
                 colunaAmostra(QStringLiteral("Tipo Frete"), -1, QStringLiteral("1 - Por conta do destinatário/remetente")),
                 colunaValor(QStringLiteral("Valor do Frete"), 13, 36),
                 colunaValor(QStringLiteral("Valor do Seguro"), 14, 37),
                 colunaValor(QStringLiteral("Outras Despesas"), 15, 38),
                 colunaAmostra(QStringLiteral("Tipo Pagamento"), -1, QStringLiteral("1- A prazo")),
                 colunaValor(QStringLiteral("Total IPI"), 17, 39),
                 colunaValor(QStringLiteral("Total ICMS"), 18, 40),
                 colunaValor(QStringLiteral("ICMS por ST"), 19, 41),
                 colunaValor(QStringLiteral("Total PIS"), 20, 42),
                 colunaValor(QStringLiteral("PIS por ST"), 21, 43),
                 colunaValor(QStringLiteral("Total COFINS"), 22, 44),
                 colunaValor(QStringLiteral("COFINS por ST"), 23, 45),
                 colunaTexto({}, 24),
                 colunaTexto(QStringLiteral("Status"), -1),
                 colunaTexto(QStringLiteral("Razão Social"), -1),
                 colunaTexto(QStringLiteral("Chave Nf-e"), -1),
                 mensagens()};
    // 46 is the column count with keys: 30 shown, then 2 dates and 14 amounts at 30 to 45.
    completaChaves(t.colunas, 46);
    // Each entry is a first column, a last column and the distance to their key columns; 0 means
    // the column is its own key. {7, 12, 23} sends column 7 to key 30 and column 12 to key 35. A
    // column inserted among the shown ones shifts these ranges and distances.
    t.ordem = {{0, 6, 0}, {13, 13, 0}, {17, 17, 0}, {25, 29, 0}, {7, 12, 23}, {14, 16, 22}, {18, 24, 21}};
    t.titulo = [](const CheckWindow& w) {
        QString s = kGoodsNotes;
        QString meio;
        const QStringList textos = {QStringLiteral(" Mod. de Documento "), QStringLiteral(" Código do Participante"),
                                    QStringLiteral(" Situação do Documento"), QStringLiteral(" Itens da NF")};
        // The texts follow the order of boxes 1 to 4. With box 2 alone the title becomes "NF de
        // Terceiros ou Própria sem Código do Participante cadastrados nas Tabelas ".
        for (int i = 0; i < 4; ++i)
            if (w.caixaValida(i + 1)) meio += textos.at(i);
        if (!meio.isEmpty()) s += QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas ");
        if (w.caixaValida(5)) s += QStringLiteral(" com Valor Total divergente dos Itens da NF");
        // Neither the missing-entry boxes nor the amount box is in force, so the title falls back
        // to the plain wording.
        if (meio.isEmpty() && !w.caixaValida(5)) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = goodsNoteFilter(w);
        // Boxes 1 to 3 look for a code with no row in its reference table. NOT EXISTS also finds a
        // note whose code is NULL, since the comparison then matches no row.
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF DF WHERE DF.CODIGO = M.MODELONOTA)"));
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = M.CODIGOEMP AND "
                               "PJ.CODPARTICIPANTE = M.CODPARTICIPANTE)"));
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSitDoc SD WHERE SD.CODIGO = M.STATUS)"));
        // Finds headers without a single line, by the same note key that joins the lines
        // elsewhere.
        if (w.caixaValida(4))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSFisNFPrIt D WHERE ") +
                juncaoChave(QStringLiteral("M"), QStringLiteral("D")) + QLatin1Char(')'));
        ValorComparado v;
        // valorComparado runs only when box 5 is in force, and v is used only if it returned true,
        // so an unknown choice adds no comparison. "IPI" compares VALORTOTIPI of the header with
        // VALORIPI of the lines.
        if (w.caixaValida(5) && valorComparado(w.campoValor(), v)) c.e(somaDetalheDiverge(v.cabecalho, v.detalhe, v.tabela,
                                                      juncaoChave(QStringLiteral("M"), QStringLiteral("D"))));
        // The duplicated access keys of the company, from one grouped read.
        QSet<QString> duplicadas;
        // The count covers the whole company and not just the filtered notes, so a key is still
        // flagged when its second copy lies outside the chosen dates. Empty keys are left out, or
        // notes without a key would count as duplicates of one another.
        StreamedRead d(gBancoDados(),
            QStringLiteral("SELECT CODNFSE FROM QZSFisNFPrM WHERE CODIGOEMP = ? AND CODNFSE IS NOT NULL AND CODNFSE <> '' "
                           "GROUP BY CODNFSE HAVING COUNT(*) > 1"),
            {gSessao().gCodigoEmp});
        while (d.next()) duplicadas.insert(d.value(0).toString());
        // The status and participant tables come in through LEFT JOIN because boxes 2 and 3 search
        // for notes that have no row there; an inner join would drop exactly those notes. The
        // callback reads these fields by position, so a new one is best added at the end.
        const QString sql =
            QStringLiteral("SELECT M.CODIGOUNIDADE, M.TIPONOTA, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, "
                           "M.DATAEMISSAO, M.DATAENTSAI, M.VALORTOTAL, M.VALORTOTALDESC, M.VALORABATNTRIB, M.VALORTOTALMERC, "
                           "M.TIPOFRETE, M.VALORTOTALFRETE, M.VALORTOTALSEG, M.VALORTOTALDESP, M.TIPOPAGAMENTO, "
                           "M.VALORTOTIPI, M.VALORTOTICMS, M.VALORTOTICMSST, M.VALORTOTPIS, M.VALORTOTPISST, "
                           "M.VALORTOTCOFINS, M.VALORTOTCOFINSST, M.STATUS, M.CODNFSE, M.PROPRIATERCEIRO, "
                           "SD0.DESCRICAO, PJ0.RAZAOSOCIAL "
                           "FROM QZSFisNFPrM M "
                           "LEFT JOIN QZSRFSitDoc SD0 ON SD0.CODIGO = M.STATUS "
                           "LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND PJ0.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "WHERE ") +
            c.sql + kGoodsOrder;
        // duplicadas is a local captured by reference, so the callback must not be kept beyond
        // this call.
        w.preenche(sql, c.params, [&duplicadas](const QSqlQuery& q, FlexGrid* g, int linha) {
            // Kept untrimmed for the lookup, because the set holds the keys as they were read; the
            // trimmed form goes to the grid alone.
            const QString chave = q.value(25).toString();
            // Both dates are passed since the note's type decides which one selects the freight
            // wording.
            g->setTextMatrix(linha, 13,
                             rotuloFreteNfP(q.value(12).toString(), q.value(1).toString(), q.value(6).toString(),
                                            q.value(7).toString()));
            g->setTextMatrix(linha, 17, rotuloPagamento(q.value(16).toString()));
            g->setTextMatrix(linha, 26, rightTrimmed(q.value(27)));
            g->setTextMatrix(linha, 27, rightTrimmed(q.value(28)));
            g->setTextMatrix(linha, 28, rightTrimmed(chave));
            // Takes the raw codes from the query and not the labels written above, which are
            // already blank for an unknown code.
            g->setTextMatrix(linha, 29,
                             mensagensHeaderNfP(q.value(2).toString(), chave, duplicadas.contains(chave),
                                                q.value(12).toString(), q.value(16).toString()));
        });
    };
    return t;
}

// --- Lines ----------------------------------------------------------------------------------

TipoRegistro goodsItems() {
    TipoRegistro t;
    t.caption = QStringLiteral("Itens");
    t.dica = QStringLiteral("Informação será selecionada pelos itens da nota fiscal");
    t.caixas = {QStringLiteral("Mercadoria"), QStringLiteral("Unid. Medida"), QStringLiteral("Nat. Operação"),
                QStringLiteral("Situação Trib. ICMS"), QStringLiteral("Situação Trib. IPI"),
                QStringLiteral("Enq. Legal do IPI")};
    t.desmarca = {1, 2, 3, 4, 5, 6};
    t.mostradas = 45;
    t.colunas = goodsNoteColumns(45);
    // The unit has no heading of its own; it stands right after the quantity it belongs to.
    Coluna unidade = colunaTexto({}, 12);
    Coluna mov = colunaAmostra(QStringLiteral("Mov. Física"), 15, {}, Coluna::Centro);
    // Field numbers do not run in column order here. The query reads the PIS base (32) before the
    // rate (33) while the grid shows the rate first, COFINS does the same with 38 and 39, and the
    // description, field 10, is moved near the end. The last argument, where present, differs for
    // quantities and rates.
    t.colunas << colunaTexto(QStringLiteral("Linha"), 8) << colunaTexto(QStringLiteral("Merc./Serv."), 9)
              << colunaValor(QStringLiteral("Qtd."), 11, 47, 5) << unidade
              << colunaValor(QStringLiteral("Valor Merc./Serv."), 13, 48)
              << colunaValor(QStringLiteral("Valor Desconto"), 14, 49) << mov << colunaTexto(QStringLiteral("CFOP"), 17)
              << colunaTexto(QStringLiteral("Nat. Operação"), 18) << colunaTexto(QStringLiteral("S.Trib.ICMS"), 16)
              << colunaValor(QStringLiteral("Aliq."), 19, 50) << colunaValor(QStringLiteral("Base Calc."), 20, 51)
              << colunaValor(QStringLiteral("Valor"), 21, 52) << colunaValor(QStringLiteral("Aliq. por ST"), 22, 53)
              << colunaValor(QStringLiteral("Base Calc. por ST"), 23, 54)
              << colunaValor(QStringLiteral("Valor por ST"), 24, 55)
              << colunaTexto(QStringLiteral("Apuração IPI"), -1) << colunaTexto(QStringLiteral("S.Trib.IPI"), 26)
              << colunaTexto(QStringLiteral("Enq. IPI"), 27) << colunaValor(QStringLiteral("Aliq."), 28, 56)
              << colunaValor(QStringLiteral("Base Calc."), 29, 57) << colunaValor(QStringLiteral("Valor"), 30, 58)
              << colunaTexto(QStringLiteral("S.Trib.PIS"), 31) << colunaValor(QStringLiteral("Aliq."), 33, 59, 4)
              << colunaValor(QStringLiteral("Base Calc."), 32, 60)
              << colunaValor(QStringLiteral("Qtd - Base Calc."), 34, 61, 3)
              << colunaValor(QStringLiteral("Aliq.(R$)"), 35, 62, 4) << colunaValor(QStringLiteral("Valor"), 36, 63)
              << colunaTexto(QStringLiteral("S.Trib.COFINS"), 37) << colunaValor(QStringLiteral("Aliq."), 39, 64, 4)
              << colunaValor(QStringLiteral("Base Calc."), 38, 65)
              << colunaValor(QStringLiteral("Qtd - Base Calc."), 40, 66, 3)
              << colunaValor(QStringLiteral("Aliq.(R$)"), 41, 67, 4) << colunaValor(QStringLiteral("Valor"), 42, 68)
              << colunaTexto(QStringLiteral("Conta Contábil"), 43) << colunaTexto(QStringLiteral("Descrição"), 10)
              << mensagens();
    // 69 is 45 shown columns plus 24 keys: 2 dates and 22 numbers.
    completaChaves(t.colunas, 69);
    // Unbroken text columns keep distance 0, and each text column between numbers lowers the
    // distance by one. The ICMS group {18, 23, 32} reaches keys 50 to 55; after the three text
    // columns 24 to 26, the IPI group {27, 29, 29} goes on at 56.
    t.ordem = {{0, 5, 0},   {8, 9, 0},    {11, 11, 0},  {14, 17, 0},  {24, 26, 0},  {30, 30, 0},
               {36, 36, 0}, {42, 44, 0},  {6, 7, 39},   {10, 10, 37}, {12, 13, 36}, {18, 23, 32},
               {27, 29, 29}, {31, 35, 28}, {37, 41, 27}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, kGoodsNotes,
                               {QStringLiteral(" Mercadoria "), QStringLiteral(" Unid. Medida"), QStringLiteral(" Nat. Operação"),
                                QStringLiteral(" Sit. Trib. ICMS"), QStringLiteral(" Sit. Trib. IPI"),
                                QStringLiteral(" Enq. Legal do IPI")});
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = goodsNoteFilter(w);
        // The conditions name the lines by the alias I, which the join below introduces. Items and
        // operation natures are also matched on the company, while units and the tax codes are
        // looked up by code alone.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroItem CI WHERE CI.CODIGOEMP = I.CODIGOEMP AND "
                               "CI.CODIGOITEM = I.MERCADORIA)"));
        if (w.caixaValida(2)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSUnidMedida UM WHERE UM.UNIDMEDIDA = I.UNIDMEDIDA)"));
        if (w.caixaValida(3))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZNatOperacao NO1 WHERE NO1.CODIGOEMP = I.CODIGOEMP AND "
                               "NO1.CODIGONTOP = I.NATUREZAOPER)"));
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTIcms X WHERE X.CODIGO = I.STRIBICMS)"));
        if (w.caixaValida(5)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTIPI X WHERE X.CODIGO = I.STRIBIPI)"));
        if (w.caixaValida(6)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFEnqIPI X WHERE X.CODIGO = I.ENQUADRAIPI)"));
        // The line number is added to the shared order, so the lines of one note come out in
        // sequence.
        const QString sql =
            QStringLiteral("SELECT ") + kGoodsNoteColumns +
            QStringLiteral(", I.LINHA, I.MERCADORIA, I.DESCRICAO, I.QUANTIDADE, I.UNIDMEDIDA, I.VALORTOTALMERC, "
                           "I.VALORTOTALDESC, I.MOVFISICOMERC, I.STRIBICMS, I.CFOP, I.NATUREZAOPER, I.ALIQICMS, "
                           "I.BASECALCICMS, I.VALORICMS, I.ALIQICMSST, I.BASECALCICMSST, I.VALORICMSST, I.PERIODOAPUR, "
                           "I.STRIBIPI, I.ENQUADRAIPI, I.ALIQIPI, I.BASECALCIPI, I.VALORIPI, I.STRIBPIS, I.BASECALCPIS, "
                           "I.ALIQPIS, I.QTDBASECALCPIS, I.QTDALIQPIS, I.VALORPIS, I.STRIBCOFINS, I.BASECALCCOFINS, "
                           "I.ALIQCOFINS, I.QTDBASECALCCOFINS, I.QTDALIQCOFINS, I.VALORCOFINS, I.CODIGOCONTA "
                           "FROM QZSFisNFPrM M JOIN QZSFisNFPrIt I ON ") +
            juncaoChave(QStringLiteral("M"), QStringLiteral("I")) + QStringLiteral(" WHERE ") + c.sql + kGoodsOrder +
            QStringLiteral(", I.LINHA");
        // Column 24 shows the period as a label. A NULL period reads as an empty string, so it
        // gets the blank label and the fault text in column 44.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString periodo = q.value(25).toString();
            g->setTextMatrix(linha, 24, rotuloApuracaoIpi(periodo));
            if (periodo != QLatin1String("0") && periodo != QLatin1String("1"))
                g->setTextMatrix(linha, 44, QStringLiteral("Período de Apuração do IPI inválido"));
        });
    };
    return t;
}

// --- Import operations, processes, complementary texts ----------------------------------------

TipoRegistro detalhe(const QString& caption, const QString& dica, int mostradas) {
    // Common start of the import and complement kinds: the eight note columns and the note total
    // at column 8. The dates hold keys mostradas and mostradas + 1, hence + 2 for the total. The
    // caller must append columns until exactly mostradas are shown, or the keys no longer line up.
    TipoRegistro t;
    t.caption = caption;
    t.dica = dica;
    t.mostradas = mostradas;
    t.colunas = goodsNoteColumns(mostradas);
    t.colunas << colunaValor(QStringLiteral("Valor Total"), 8, mostradas + 2);
    return t;
}

TipoRegistro goodsImport() {
    TipoRegistro t = detalhe(QStringLiteral("Importação"),
                             QStringLiteral("Informação será selecionada pelos registros de importação da nota fiscal"), 15);
    // Appended from column 9 on, which makes the type label column 10 and the fault text column
    // 14, the numbers the callback uses. The amounts take keys 18 and 19, after the three that
    // detalhe assigned.
    t.colunas << colunaTexto(QStringLiteral("Doc. de Importação"), 9)
              << colunaAmostra(QStringLiteral("Tipo de Importação"), -1,
                               QStringLiteral("1 - Declaração Simplificada de Importação"))
              << colunaValor(QStringLiteral("Valor PIS"), 10, 18) << colunaValor(QStringLiteral("Valor COFINS"), 11, 19)
              << colunaTexto(QStringLiteral("Número do Ato Concessório do regime Drawback"), 13) << mensagens();
    completaChaves(t.colunas, 20);
    // {6, 8, 9} covers both dates and the note total with keys 15 to 17; {11, 12, 7} covers the
    // two amounts with keys 18 and 19.
    t.ordem = {{0, 5, 0}, {9, 10, 0}, {13, 14, 0}, {6, 8, 9}, {11, 12, 7}};
    t.titulo = [](const CheckWindow&) {
        return kGoodsNotes + QStringLiteral(" - Operações de Importação de Notas Fiscais nos parâmetros informados");
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = goodsNoteFilter(w);
        // The inner join lists a note once per import record and leaves out notes that have none.
        // The note total therefore repeats on each of its records.
        const QString sql = QStringLiteral("SELECT ") + kGoodsNoteColumns +
                            QStringLiteral(", M.VALORTOTAL, X.NUMEROIMP, X.VALORPIS, X.VALORCOFINS, X.TIPOIMP, X.NUMATODB "
                                           "FROM QZSFisNFPrM M JOIN QZSFisNFPrIm X ON ") +
                            juncaoChave(QStringLiteral("M"), QStringLiteral("X")) + QStringLiteral(" WHERE ") + c.sql + kGoodsOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            // Field 12 is TIPOIMP. It has no column of its own: the grid shows its label, and a
            // code other than 0, 1 or 2 also gets a fault text.
            const QString tipo = q.value(12).toString();
            g->setTextMatrix(linha, 10, rotuloTipoImportacao(tipo));
            if (tipo != QLatin1String("0") && tipo != QLatin1String("1") && tipo != QLatin1String("2"))
                g->setTextMatrix(linha, 14, QStringLiteral("Tipo de declaração inválido"));
        });
    };
    return t;
}

TipoRegistro goodsProcess() {
    // The column builder and the filter are passed as functions and not as results, since one
    // needs a key position and the other the window. Designated initializers must keep the order
    // in which the struct declares its members.
    return referencedProcessKind(
        {.hint = QStringLiteral("Informação será selecionada pelos processos associados a nota fiscal"),
         .title = kGoodsNotes + QStringLiteral(" - Processo Referenciado a Nota Fiscal nos parâmetros informados"),
         .documentColumns = goodsNoteColumns,
         .documentFields = kGoodsNoteColumns,
         .master = QStringLiteral("QZSFisNFPrM"),
         .processes = QStringLiteral("QZSFisNFPrPr"),
         .order = kGoodsOrder,
         .filter = goodsNoteFilter,
         .originLabel = rotuloOrigemProcesso,
         .originSample = false});
}

TipoRegistro goodsComplement() {
    TipoRegistro t = detalhe(QStringLiteral("Inf. Complementar"),
                             QStringLiteral("Informação será selecionada pelas informações complementares da nota fiscal"), 11);
    t.caixas = {QStringLiteral("Código Complementar"), QString(), QString(), QString(), QString(), QString()};
    t.desmarca = {2, 3, 4, 5};
    t.desmarcaSempre = {1};
    // The text column has no query field because the callback writes it with trailing blanks
    // removed.
    t.colunas << colunaTexto(QStringLiteral("Código"), 9) << colunaTexto(QStringLiteral("Texto Complementar"), -1);
    completaChaves(t.colunas, 14);
    // The dates and the total, columns 6 to 8, have their keys at 11 to 13, right behind the 11
    // shown columns.
    t.ordem = {{0, 5, 0}, {9, 10, 0}, {6, 8, 5}};
    t.titulo = [](const CheckWindow& w) {
        return kGoodsNotes + QStringLiteral(" - Texto Complementar") +
               (w.caixaValida(1) ? QStringLiteral(" sem Código Complementar cadastrado na Tabela")
                                 : QStringLiteral(" nos parâmetros informados"));
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = goodsNoteFilter(w);
        // X is the complement table of the join below. The code is looked up within the same
        // company, so a code registered for another company still counts as missing.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCodCompl CC WHERE CC.CODIGOEMP = X.CODIGOEMP AND CC.CODIGO = X.CODIGO)"));
        const QString sql = QStringLiteral("SELECT ") + kGoodsNoteColumns +
                            QStringLiteral(", M.VALORTOTAL, X.CODIGO, X.TXTCOMPLEMTO FROM QZSFisNFPrM M JOIN QZSFisNFPrCm X ON ") +
                            juncaoChave(QStringLiteral("M"), QStringLiteral("X")) + QStringLiteral(" WHERE ") + c.sql + kGoodsOrder;
        w.preenche(sql, c.params,
                   [](const QSqlQuery& q, FlexGrid* g, int linha) { g->setTextMatrix(linha, 10, rightTrimmed(q.value(10))); });
    };
    return t;
}

// --- Summaries --------------------------------------------------------------------------------

TipoRegistro goodsSummary(bool porCfop) {
    // Builds both summaries; the flag changes the captions, the grouping column and the table that
    // supplies the description. The lambdas capture it by value because they run after this
    // function has returned.
    TipoRegistro t;
    t.caption = porCfop ? QStringLiteral("Resumo CFOP") : QStringLiteral("Resumo Modelo");
    t.dica = porCfop ? QStringLiteral("Consulta Resumo por CFOP") : QStringLiteral("Consulta Resumo por Modelo de Documento Fiscal");
    t.mostradas = 9;
    t.colunas = {colunaTexto(porCfop ? QStringLiteral("CFOP") : QStringLiteral("Mod."), 0),
                 colunaValor(QStringLiteral("Valor Merc./Serv."), 1, 9),
                 colunaValor(QStringLiteral("Valor Desconto"), 2, 10),
                 colunaValor(QStringLiteral("Valor ICMS"), 3, 11),
                 colunaValor(QStringLiteral("Valor ICMS por ST"), 4, 12),
                 colunaValor(QStringLiteral("Valor IPI"), 5, 13),
                 colunaValor(QStringLiteral("Valor PIS"), 6, 14),
                 colunaValor(QStringLiteral("Valor COFINS"), 7, 15),
                 colunaTexto(QStringLiteral("Descrição"), 8)};
    completaChaves(t.colunas, 16);
    // The seven sums, columns 1 to 7, have their keys at 9 to 15; code and description are their
    // own keys.
    t.ordem = {{0, 0, 0}, {8, 8, 0}, {1, 7, 8}};
    t.titulo = [porCfop](const CheckWindow&) {
        return porCfop ? QStringLiteral("Resumo por CFOP nos parâmetros informados")
                       : QStringLiteral("Resumo por Modelo de Documento Fiscal nos parâmetros informados");
    };
    t.consulta = [porCfop](CheckWindow& w) {
        CondicaoSql c = goodsNoteFilter(w);
        const QString grupo = porCfop ? QStringLiteral("I.CFOP") : QStringLiteral("M.MODELONOTA");
        const QString tabela = porCfop ? QStringLiteral("QZSCFOP") : QStringLiteral("QZCodDocF");
        // The sums come from the note lines in both cases, so a note without lines adds nothing.
        // The description table is joined on the grouping column, and its text is in the GROUP BY
        // because it is selected without an aggregate.
        const QString sql = QStringLiteral("SELECT ") + grupo +
                            QStringLiteral(", SUM(I.VALORTOTALMERC), SUM(I.VALORTOTALDESC), SUM(I.VALORICMS), "
                                           "SUM(I.VALORICMSST), SUM(I.VALORIPI), SUM(I.VALORPIS), SUM(I.VALORCOFINS), T.DESCRICAO "
                                           "FROM QZSFisNFPrM M JOIN QZSFisNFPrIt I ON ") +
                            juncaoChave(QStringLiteral("M"), QStringLiteral("I")) + QStringLiteral(" JOIN ") + tabela +
                            QStringLiteral(" T ON T.CODIGO = ") + grupo + QStringLiteral(" WHERE ") + c.sql +
                            QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(", T.DESCRICAO ORDER BY ") + grupo;
        // No callback is needed, as the nine shown columns take query fields 0 to 8 as they are.
        w.preenche(sql, c.params);
    };
    return t;
}

}  // namespace

DescricaoJanela descricaoNfP() {
    DescricaoJanela d;
    d.nome = QStringLiteral("frmConQZSNfP");
    d.titulo = QStringLiteral(
        "Conferência de Notas Fiscais (Cod. 01), Avulsas (Cod. 1B), de Produtor (Cod. 04), NF-e (Cod. 55) e NFC-e (Cod. 65)");
    d.datas = {QStringLiteral("Emissão"), QStringLiteral("Entrada/Saída")};
    d.dicasDatas = {QStringLiteral("Informação será selecionada pela data de emissão"),
                    QStringLiteral("Informação será selecionada pela data de entrada/saída")};
    d.rotuloDataInicial = QStringLiteral("Data de Emissão");
    d.rotuloDataSo1 = QStringLiteral("Entrada/Saída");
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    d.codigos = faixasDocumento(QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
                                QStringLiteral("Informe o Número da Nota Fiscal Final."),
                                QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"));
    d.tipoNF = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    d.emissor = true;
    // These texts must match the entries valorComparado tests, accents included; one it does not
    // know would leave box 5 without a condition.
    d.valores = {QStringLiteral("Mercadoria"), QStringLiteral("Desconto"),    QStringLiteral("IPI"),
                 QStringLiteral("ICMS"),       QStringLiteral("ICMS por ST"), QStringLiteral("PIS"),
                 QStringLiteral("COFINS"),     QStringLiteral("PIS Importação"), QStringLiteral("COFINS Importação")};
    // Box 6 is the one the header kind, first in the list below, leaves without a caption.
    d.caixaOcultaNaCarga = 6;
    d.tipos = {goodsHeader(), goodsItems(), goodsImport(), goodsProcess(), goodsComplement(), goodsSummary(true), goodsSummary(false)};
    // Checks that belong to this window alone. The amount choice for box 5 is checked first, so
    // its failure is the one reported when both checks would fail; after that at least one of the
    // third-party and own boxes must be ticked.
    d.validaPropria = [](CheckWindow& w) {
        if (!valueKindChosen(w, 5)) return false;
        if (!w.marcado(QStringLiteral("chkTerceiro")) && !w.marcado(QStringLiteral("chkPropria")))
            return w.falha(kMsgUmaOpcao, w.caixa(QStringLiteral("chkTerceiro")));
        return true;
    };
    return d;
}

// The class adds no behaviour in its constructor; what sets this window apart reaches the base
// through the description.
frmConQZSNfP::frmConQZSNfP(QWidget* parent) : CheckWindow(descricaoNfP(), parent) {}

}  // namespace vexqz::checks
