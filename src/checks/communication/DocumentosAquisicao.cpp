/*
 * Builds the description of a check window for acquisition documents out of a DocumentosAquisicao,
 * which supplies the tables, key, amount columns and texts. descricaoAquisicao gathers the record
 * kinds. Apart from acquisitionProcess, which delegates to referencedProcessKind, the kind
 * builders set up grid columns and store two closures, one for the title and one for the query.
 * The query closure starts from acquisitionFilter, writes SQL with the master table as M, and
 * passes it to preenche with a callback that writes descriptions into the grid. SELECT fields and
 * grid columns are matched by position, so they must change together.
 */
#include "checks/communication/DocumentosAquisicao.h"

#include <QSqlQuery>

#include "checks/frame/ReferencedProcess.h"
#include "checks/transport/RegrasNfCh.h"

namespace vexqz::checks {

namespace {

// These are fields 0 to 4 of the detail and header queries, and the column lists refer to them by
// those numbers. Inserting a column here shifts every later field.
const QString kAcquisitionColumns = QStringLiteral("M.CODIGOUNIDADE, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE");
// Detail and process lists: entry date, model, number, series.
const QString kOrdemDetalhe = QStringLiteral(" ORDER BY M.DATAENTRADA, M.MODELONOTA, M.NUMERO, M.SERIE");

// The filter is changed in a local copy. With soEntrada set, saida is switched off whatever the
// window chose, so the header, detail, process and summary lists all apply the same restriction.
CondicaoSql acquisitionFilter(const CheckWindow& w, const DocumentosAquisicao& doc) {
    FiltroDocumentos f = w.filtroDocumentos();
    if (doc.soEntrada) f.saida = false;
    return documentCondition(w, f, QStringLiteral("DATAENTRADA"));
}

// The master is always M here; d names the other table's alias, which must be the one used in the
// surrounding SQL.
QString acquisitionJoin(const DocumentosAquisicao& doc, const QString& d) { return juncaoColunas(QStringLiteral("M"), d, doc.chave); }

// The header amount against the sum of a detail amount of the document.
QString acquisitionSumDiffers(const DocumentosAquisicao& doc, const QString& cabecalho, const QString& detalhe,
                              const QString& tabela) {
    // The join is written for alias D, so the key columns compared are those of the detail table.
    return somaDetalheDiverge(cabecalho, detalhe, tabela, acquisitionJoin(doc, QStringLiteral("D")));
}

// The n amount columns sit in the middle of the grid and push the later ones along. With n = 3,
// the amounts are columns 8 to 10, the status code is 11, its description 12, the complementary
// code 13 and the name 14, which makes k = 15 shown columns.
TipoRegistro acquisitionHeader(const DocumentosAquisicao& doc) {
    const int n = int(doc.valores.size());
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header do Documento Fiscal");
    // Boxes are tested by number, counted from 1 in this order: the first caption is box 1 and the
    // amount comparison is box 6. Moving a caption means renumbering the tests in the title and
    // the query.
    t.caixas = {QStringLiteral("Mod. de Documento"), QStringLiteral("Código Participante"), QStringLiteral("Sit. do Documento"),
                QStringLiteral("Cod. Complementar"), QStringLiteral("Reg. de Pis ou Cofins"), QStringLiteral("Valor na NF x Reg.")};
    t.campoVisivel = true;
    t.desmarca = {1, 2, 3, 4, 5, 6};
    const int k = 12 + n;
    t.mostradas = k;
    t.colunas = {colunaTexto(QStringLiteral("Unidade"), 0),
                 colunaTexto(QStringLiteral("Mod."), 1),
                 colunaTexto(QStringLiteral("Participante"), 2),
                 colunaAmostra(QStringLiteral("Número"), 3, QStringLiteral("Numero")),
                 colunaAmostra(QStringLiteral("Série"), 4, QStringLiteral("Serie")),
                 colunaTexto(QStringLiteral("Subsérie"), 5),
                 colunaData(QStringLiteral("Emissão"), 6, k, QStringLiteral("Emissao")),
                 colunaData(QStringLiteral("Entrada"), 7, k + 1)};
    for (int i = 0; i < n; ++i) t.colunas << colunaValor(doc.titulosHeader.at(i), 8 + i, k + 2 + i);
    t.colunas << colunaTexto({}, 8 + n) << colunaTexto(QStringLiteral("Status"), -1)
              << colunaTexto(QStringLiteral("Código Compl."), 10 + n) << colunaTexto(QStringLiteral("Razão Social"), -1);
    // The key positions start right after the shown columns. With n = 3 they are 15 and 16 for the
    // dates and 17 to 19 for the amounts, so the first free index passed here is 20.
    completaChaves(t.colunas, k + 2 + n);
    // Each triple holds the first shown column, the last one and the distance to their key
    // columns. With n = 3 the last triple is {6, 10, 9}: column 6 leads to key 15 and column 10 to
    // key 19. A distance of 0 means the column is its own key.
    t.ordem = {{0, 5, 0}, {8 + n, 11 + n, 0}, {6, 7 + n, 6 + n}};
    // doc is captured by value because the closure is returned inside t and may run after the
    // reference parameter has ended.
    t.titulo = [doc](const CheckWindow& w) {
        QString meio;
        const QStringList textos = {QStringLiteral(" Mod. de Documento"), QStringLiteral(" Código do Participante"),
                                    QStringLiteral(" Sit. do Documento"), QStringLiteral(" Cod. Complementar"),
                                    QStringLiteral(" Reg. de Pis ou Cofins")};
        // Entry i of textos belongs to box i + 1, so both lists must keep the same order.
        for (int i = 0; i < 5; ++i)
            if (w.caixaValida(i + 1)) meio += textos.at(i);
        QString s = doc.base;
        if (!meio.isEmpty()) s += QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas ");
        if (w.caixaValida(6)) s += QStringLiteral(" com Valor Total divergente dos Registros");
        // The general wording is used only when none of the six boxes contributed text.
        if (meio.isEmpty() && !w.caixaValida(6)) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    t.consulta = [doc, n](CheckWindow& w) {
        CondicaoSql c = acquisitionFilter(w, doc);
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF DF WHERE DF.CODIGO = M.MODELONOTA)"));
        // The participant is looked up within the document's own company, so the same code
        // registered for another company does not count as a match.
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = M.CODIGOEMP AND "
                               "PJ.CODPARTICIPANTE = M.CODPARTICIPANTE)"));
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSitDoc SD WHERE SD.CODIGO = M.STATUS)"));
        // Documents without a complementary code are not reported; only a filled-in code that the
        // company's table lacks is.
        if (w.caixaValida(4))
            c.e(QStringLiteral("COALESCE(TRIM(M.CODIGOTXTCMPL), '') <> '' AND NOT EXISTS (SELECT 1 FROM QZSCodCompl CC "
                               "WHERE CC.CODIGOEMP = M.CODIGOEMP AND CC.CODIGO = M.CODIGOTXTCMPL)"));
        // Both tables must lack a row for the document. One with only a PIS row, or only a COFINS
        // row, is not listed.
        if (w.caixaValida(5))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 D WHERE %2) AND NOT EXISTS (SELECT 1 FROM %3 D WHERE %2)")
                    .arg(doc.pis, acquisitionJoin(doc, QStringLiteral("D")), doc.cofins));
        if (w.caixaValida(6)) {
            const QString campo = w.campoValor();
            // The service amount is checked against both detail tables, and a difference in either
            // is enough. The parentheses keep the OR together as one condition beside the others.
            // The texts compared are those descricaoAquisicao puts in d.valores and must be
            // changed along with them.
            if (campo == QStringLiteral("Serviço"))
                c.e(QLatin1Char('(') + acquisitionSumDiffers(doc, doc.colunaServico, QStringLiteral("VALORTOTALMERC"), doc.cofins) +
                    QStringLiteral(" OR ") + acquisitionSumDiffers(doc, doc.colunaServico, QStringLiteral("VALORTOTALMERC"), doc.pis) +
                    QLatin1Char(')'));
            else if (campo == QLatin1String("PIS"))
                c.e(acquisitionSumDiffers(doc, QStringLiteral("VALORTOTPIS"), QStringLiteral("VALORPIS"), doc.pis));
            else if (campo == QLatin1String("COFINS"))
                c.e(acquisitionSumDiffers(doc, QStringLiteral("VALORTOTCOFINS"), QStringLiteral("VALORCOFINS"), doc.cofins));
        }
        QString valores;
        for (const QString& v : doc.valores) valores += QStringLiteral(", M.") + v;
        // The status and participant tables are joined with LEFT JOIN because boxes 2 and 3 look
        // for documents that have no row there; an inner join would drop exactly those.
        const QString sql =
            QStringLiteral("SELECT ") + kAcquisitionColumns + QStringLiteral(", M.SUBSERIE, M.DATAEMISSAO, M.DATAENTRADA") + valores +
            QStringLiteral(", M.STATUS, SD0.DESCRICAO, M.CODIGOTXTCMPL, PJ0.RAZAOSOCIAL FROM ") + doc.mestre +
            QStringLiteral(" M LEFT JOIN QZSRFSitDoc SD0 ON SD0.CODIGO = M.STATUS "
                           "LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND PJ0.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "WHERE ") +
            c.sql + QStringLiteral(" ORDER BY ") + doc.ordemHeader;
        // The two description columns were declared with field -1, so they are filled here. Field
        // and column numbers coincide in this list: 12 and 14 when n = 3.
        w.preenche(sql, c.params, [n](const QSqlQuery& q, FlexGrid* g, int linha) {
            g->setTextMatrix(linha, 9 + n, rightTrimmed(q.value(9 + n)));
            g->setTextMatrix(linha, 11 + n, rightTrimmed(q.value(11 + n)));
        });
    };
    return t;
}

// The key and date columns of the detail and process lists.
QList<Coluna> colunasDetalhe(int chaveEmissao) {
    // The caller chooses the key index for the issue date, and the entry date takes the next: 16
    // gives 16 and 17. The fields expected are the five key columns followed by the two dates.
    return {colunaTexto(QStringLiteral("Unidade"), 0),
            colunaTexto(QStringLiteral("Mod."), 1),
            colunaTexto(QStringLiteral("Participante"), 2),
            colunaAmostra(QStringLiteral("Número"), 3, QStringLiteral("Numero")),
            colunaAmostra(QStringLiteral("Série"), 4, QStringLiteral("Serie")),
            colunaData(QStringLiteral("Emissão"), 5, chaveEmissao, QStringLiteral("Emissao")),
            colunaData(QStringLiteral("Entrada"), 6, chaveEmissao + 1)};
}

TipoRegistro acquisitionContribution(const DocumentosAquisicao& doc, bool pis) {
    TipoRegistro t;
    t.caption = pis ? QStringLiteral("Pis/Pasep") : QStringLiteral("Cofins");
    t.dica = pis ? QStringLiteral("Informação será selecionada pelos registros de Pis/Pasep")
                 : QStringLiteral("Informação será selecionada pelos registros de Cofins");
    t.caixas = {QStringLiteral("Situação Trib."), QStringLiteral("Cod. Base de Crédito"), QString(), QString(), QString(), QString()};
    t.desmarca = {1, 2, 3, 4, 5, 6};
    t.mostradas = 16;
    t.colunas = colunasDetalhe(16);
    // The second argument is the query field, not the grid column. The rate is shown before its
    // base although the query returns them the other way round, hence 11 before 10.
    t.colunas << colunaValor(QStringLiteral("Valor Itens"), 7, 18) << colunaTexto({}, 8)
              << colunaTexto(QStringLiteral("Sit.Trib."), -1) << colunaTexto({}, 9)
              << colunaTexto(QStringLiteral("Base Calc. Crédito"), -1) << colunaValor(QStringLiteral("Aliq."), 11, 19, 4)
              << colunaValor(QStringLiteral("Base Calc."), 10, 20)
              << colunaValor(pis ? QStringLiteral("Valor PIS") : QStringLiteral("Valor COFINS"), 12, 21)
              << colunaTexto(QStringLiteral("Conta Contábil"), 13);
    completaChaves(t.colunas, 22);
    // The distances differ because text columns lie between the amounts: columns 5 to 7 plus 11
    // give keys 16 to 18, and columns 12 to 14 plus 7 give keys 19 to 21.
    t.ordem = {{0, 4, 0}, {8, 11, 0}, {15, 15, 0}, {5, 7, 11}, {12, 14, 7}};
    t.titulo = [doc](const CheckWindow& w) {
        return tituloComCaixas(w, doc.base, {QStringLiteral(" Sit. Tributaria"), QStringLiteral(" Cod. Base Calc. Cred.")});
    };
    t.consulta = [doc, pis](CheckWindow& w) {
        const QString tabela = pis ? doc.pis : doc.cofins;
        // The suffix completes the detail column names, so STRIB%1 becomes STRIBPIS or
        // STRIBCOFINS. Both detail tables need the same columns apart from that ending.
        const QString sufixo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        const QString tabelaSt = pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins");
        CondicaoSql c = acquisitionFilter(w, doc);
        // A detail with a null code is reported too, since a null equals no code in the table.
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 X WHERE X.CODIGO = D.STRIB%2)").arg(tabelaSt, sufixo));
        if (w.caixaValida(2)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFBCCred X WHERE X.CODIGO = D.BCCRED)"));
        // The inner join gives one line per detail row: a document with three rows appears three
        // times, and one with none is absent. Each arg call acts only on the literal before it, so
        // the filter text is added afterwards and a percent sign in it is not taken for a
        // placeholder.
        const QString sql =
            QStringLiteral("SELECT ") + kAcquisitionColumns +
            QStringLiteral(", M.DATAEMISSAO, M.DATAENTRADA, D.VALORTOTALMERC, D.STRIB%1, D.BCCRED, D.BASECALC%1, D.ALIQ%1, "
                           "D.VALOR%1, D.CODIGOCONTA, ST.DESCRICAO, BC.DESCRICAO FROM %2 M JOIN %3 D ON ")
                .arg(sufixo, doc.mestre, tabela) +
            acquisitionJoin(doc, QStringLiteral("D")) +
            QStringLiteral(" LEFT JOIN %1 ST ON ST.CODIGO = D.STRIB%2 LEFT JOIN QZSRFBCCred BC ON BC.CODIGO = D.BCCRED WHERE ")
                .arg(tabelaSt, sufixo) +
            c.sql + kOrdemDetalhe;
        // Here fields and columns differ: descriptions come last in the query, as fields 14 and
        // 15, but stand beside their codes in columns 9 and 11.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            g->setTextMatrix(linha, 9, rightTrimmed(q.value(14)));
            g->setTextMatrix(linha, 11, rightTrimmed(q.value(15)));
        });
    };
    return t;
}

TipoRegistro acquisitionProcess(const DocumentosAquisicao& doc) {
    // colunasDetalhe is passed as a function, leaving the key index to referencedProcessKind. The
    // join uses alias X for the process table, and documentFields adds the two dates so that
    // fields 0 to 6 match those columns.
    return referencedProcessKind(
        {.hint = QStringLiteral("Informação será selecionada pelos processos associados ao documento"),
         .title = doc.base + QStringLiteral(" - Processo Referenciado a Nota Fiscal nos parâmetros informados"),
         .documentColumns = colunasDetalhe,
         .documentFields = kAcquisitionColumns + QStringLiteral(", M.DATAEMISSAO, M.DATAENTRADA"),
         .totalTitle = QStringLiteral("Valor Documento"),
         .master = doc.mestre,
         .processes = doc.processo,
         .join = acquisitionJoin(doc, QStringLiteral("X")),
         .order = kOrdemDetalhe,
         .filter = [doc](const CheckWindow& w) { return acquisitionFilter(w, doc); },
         .originLabel = rotuloOrigemNfCh});
}

TipoRegistro resumoDocumentos(const DocumentosAquisicao& doc, bool participante) {
    const int n = int(doc.valores.size());
    TipoRegistro t;
    t.caption = participante ? QStringLiteral("Res. Participante") : QStringLiteral("Res. Modelo");
    t.dica = participante ? QStringLiteral("Consulta Resumo por Participante") : QStringLiteral("Consulta Resumo por Modelo de Documento");
    t.mostradas = n + 2;
    t.colunas = {colunaTexto(participante ? QStringLiteral("Participante") : QStringLiteral("Modelo"), 0)};
    for (int i = 0; i < n; ++i) t.colunas << colunaValor(doc.titulosResumo.at(i), 1 + i, n + 2 + i);
    t.colunas << colunaTexto(participante ? QStringLiteral("Razão Social") : QStringLiteral("Descrição"), -1);
    completaChaves(t.colunas, 2 * n + 2);
    // With n = 3 the grid shows the code, three sums and the name in columns 0 to 4. The sums in
    // columns 1 to 3 have their keys at 5 to 7, a distance of 4.
    t.ordem = {{0, 0, 0}, {n + 1, n + 1, 0}, {1, n, n + 1}};
    t.titulo = [participante](const CheckWindow&) {
        return participante ? QStringLiteral("Resumo por Participante nos parâmetros informados")
                            : QStringLiteral("Resumo por Modelo de Documento Fiscal nos parâmetros informados");
    };
    // By participant, MAX lets the name be selected without grouping on it, so a code stays on one
    // line even if the join finds several names. By model, the description is part of the grouping
    // instead.
    t.consulta = [doc, participante, n](CheckWindow& w) {
        const CondicaoSql c = acquisitionFilter(w, doc);
        QString somas;
        for (const QString& v : doc.valores) somas += QStringLiteral(", SUM(M.") + v + QLatin1Char(')');
        // A model the model table lacks takes no part by model; a participant without a name is listed.
        const QString sql =
            participante
                ? QStringLiteral("SELECT M.CODPARTICIPANTE") + somas + QStringLiteral(", MAX(PJ0.RAZAOSOCIAL) FROM ") + doc.mestre +
                      QStringLiteral(" M LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND PJ0.CODPARTICIPANTE = "
                                     "M.CODPARTICIPANTE WHERE ") +
                      c.sql + QStringLiteral(" GROUP BY M.CODPARTICIPANTE ORDER BY M.CODPARTICIPANTE")
                : QStringLiteral("SELECT M.MODELONOTA") + somas + QStringLiteral(", DF.DESCRICAO FROM ") + doc.mestre +
                      QStringLiteral(" M JOIN QZCodDocF DF ON DF.CODIGO = M.MODELONOTA WHERE ") + c.sql +
                      QStringLiteral(" GROUP BY M.MODELONOTA, DF.DESCRICAO ORDER BY M.MODELONOTA");
        w.preenche(sql, c.params, [n](const QSqlQuery& q, FlexGrid* g, int linha) { g->setTextMatrix(linha, n + 1, rightTrimmed(q.value(n + 1))); });
    };
    return t;
}

TipoRegistro acquisitionSituationSummary(const DocumentosAquisicao& doc, bool pis) {
    TipoRegistro t;
    t.caption = pis ? QStringLiteral("Res. Sit. Trib. PIS") : QStringLiteral("Res. Sit. Trib. Cofins");
    t.dica = pis ? QStringLiteral("Consulta Resumo por Situação Tributária do PIS/Pasep")
                 : QStringLiteral("Consulta Resumo por Situação Tributária da Cofins");
    t.mostradas = 4;
    t.colunas = {colunaTexto(pis ? QStringLiteral("Sit. Trib. PIS") : QStringLiteral("Sit. Trib. COFINS"), 0),
                 colunaValor(QStringLiteral("Total Itens"), 1, 4),
                 colunaValor(pis ? QStringLiteral("Total PIS") : QStringLiteral("Total COFINS"), 2, 5),
                 colunaTexto(QStringLiteral("Descrição"), -1)};
    completaChaves(t.colunas, 6);
    t.ordem = {{0, 0, 0}, {3, 3, 0}, {1, 2, 3}};
    t.titulo = [pis](const CheckWindow&) {
        return pis ? QStringLiteral("Resumo por Situação Tributária do PIS/Pasep nos parâmetros informados")
                   : QStringLiteral("Resumo por Situação Tributária da COFINS nos parâmetros informados");
    };
    // Details whose code is null or missing from the table still count: the left join keeps them,
    // under their own code and with no description. MAX again avoids grouping by the description.
    t.consulta = [doc, pis](CheckWindow& w) {
        const CondicaoSql c = acquisitionFilter(w, doc);
        const QString sufixo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        // The details join their document on its whole key, so documents of both note types never mix.
        const QString sql =
            QStringLiteral("SELECT D.STRIB%1, SUM(D.VALORTOTALMERC), SUM(D.VALOR%1), MAX(ST.DESCRICAO) FROM %2 M JOIN %3 D ON ")
                .arg(sufixo, doc.mestre, pis ? doc.pis : doc.cofins) +
            acquisitionJoin(doc, QStringLiteral("D")) +
            QStringLiteral(" LEFT JOIN %1 ST ON ST.CODIGO = D.STRIB%2 WHERE ")
                .arg(pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins"), sufixo) +
            c.sql + QStringLiteral(" GROUP BY D.STRIB%1 ORDER BY D.STRIB%1").arg(sufixo);
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) { g->setTextMatrix(linha, 3, rightTrimmed(q.value(3))); });
    };
    return t;
}

}  // namespace

// The closures stored in the kinds hold their own copies of doc, so the description returned stays
// usable after the caller's object is gone.
DescricaoJanela descricaoAquisicao(const DocumentosAquisicao& doc) {
    DescricaoJanela d;
    d.nome = doc.nome;
    d.titulo = doc.tituloJanela;
    d.tipoData = DescricaoJanela::TipoData::Opcoes;
    // The hints that follow are matched to these options by position, issue date first.
    d.datas = {QStringLiteral("Emissão"), QStringLiteral("Entrada")};
    d.dicasDatas = {QStringLiteral("Informação será selecionada pela data de emissão"),
                    QStringLiteral("Informação será selecionada pela data de entrada")};
    d.rotuloDataInicial = QStringLiteral("Data de Entrada");
    d.dicaDataInicial = QStringLiteral("Informe a data de Entrada inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Entrada final, F2 - Consulta calendário.");
    d.codigos = faixasDocumento(QStringLiteral("Informe o Número do Documento Fiscal Inicial."),
                                QStringLiteral("Informe o Número do Documento Fiscal Final."),
                                QStringLiteral("Número do Documento Fiscal inicial maior que a final, verifique e corrija"));
    d.valores = {QStringLiteral("Serviço"), QStringLiteral("PIS"), QStringLiteral("COFINS")};
    d.tipos = {acquisitionHeader(doc),
               acquisitionContribution(doc, true),
               acquisitionContribution(doc, false),
               acquisitionProcess(doc),
               resumoDocumentos(doc, true),
               resumoDocumentos(doc, false),
               acquisitionSituationSummary(doc, true),
               acquisitionSituationSummary(doc, false)};
    // The 6 is the header's amount comparison box, the one whose query depends on which amount was
    // chosen.
    d.validaPropria = [](CheckWindow& w) { return valueKindChosen(w, 6); };
    return d;
}

}  // namespace vexqz::checks
