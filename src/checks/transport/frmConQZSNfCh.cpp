/*
 * Describes the transport-document check as data: seven record kinds, gathered by descricaoNfCh
 * and handed to CheckWindow by the constructor. Apart from the process kind, which
 * referencedProcessKind builds, a kind's query starts from transportFilter, adds conditions for
 * ticked boxes where it has them, and passes SQL, parameters and a row callback to preenche. The
 * callback writes the grid columns that no SELECT field feeds directly. Grid columns, SELECT
 * positions and the sort map refer to one another by number, so a change to one means checking the
 * other two.
 */
#include "checks/transport/frmConQZSNfCh.h"

#include <QHash>
#include <QSqlQuery>

#include "checks/frame/ReferencedProcess.h"
#include "checks/transport/RegrasNfCh.h"
#include "platform/Database.h"

namespace vexqz::checks {

namespace {

const QString kServicos = QStringLiteral("Serv. de Transporte de Terceiros ou Própria");
// These eight fields take SELECT positions 0 to 7 in the header and contribution queries, so a
// kind's own fields begin at position 8. Columns and row callbacks read by position: a field
// inserted here shifts every later index.
const QString kTransportColumns = QStringLiteral(
    "M.CODIGOUNIDADE, M.TIPONOTA, M.MODELONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, M.DATAEMISSAO, M.DATAENTRADA");
const QString kTransportOrder = QStringLiteral(" ORDER BY M.DATAEMISSAO, M.MODELONOTA, M.NUMERO, M.SERIE");
// The seven fields that identify a document, left unqualified because somaDetalhe reads them from
// a single table. They have to agree with the fields juncaoChave compares: were one compared field
// missing here, the joined subquery would not offer it.
const QString kChaves = QStringLiteral("CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, CODPARTICIPANTE, NUMERO, SERIE");

// The same filter serves the headers, the contributions, the summaries and the process kind, so
// for the same window fields they all start from the same documents. The text and the parameters
// of the result belong together and must be used together.
CondicaoSql transportFilter(const CheckWindow& w) {
    return documentCondition(w, w.filtroDocumentos(), QStringLiteral("DATAENTRADA"));
}

// Builds the eight leading columns of the document kinds. The argument is the grid column that
// holds the sort key of the issue date, and the entry date's key takes the next one: with 23 the
// keys lie in columns 23 and 24, right after the shown columns 0 to 22.
QList<Coluna> colunasDoc(int chaveEmissao) {
    return {colunaTexto(QStringLiteral("Unidade"), 0),
            colunaTexto(QStringLiteral("Tipo"), 1, Coluna::Centro),
            colunaTexto(QStringLiteral("Mod."), 2),
            colunaTexto(QStringLiteral("Participante"), 3),
            colunaAmostra(QStringLiteral("Número"), 4, QStringLiteral("Numero")),
            colunaAmostra(QStringLiteral("Série"), 5, QStringLiteral("Serie")),
            colunaData(QStringLiteral("Emissão"), 6, chaveEmissao, QStringLiteral("Emissao")),
            colunaData(QStringLiteral("Entrada/Saída"), 7, chaveEmissao + 1, QStringLiteral("Entrada/Saida"))};
}

// The PIS (or Cofins) of each document's details, one grouped read joined to the documents.
QString somaDetalhe(const QString& tabela, const QString& valor, const QString& nome) {
    // Grouping before the join gives at most one sum row per document, so the join does not repeat
    // the document's line. The name serves both as the subquery's alias and as its sum field,
    // which is why the header query reads TPIS.TPIS.
    return QStringLiteral("LEFT JOIN (SELECT %1, SUM(%2) AS %3 FROM %4 GROUP BY %1) %3 ON %5")
        .arg(kChaves, valor, nome, tabela, juncaoChave(QStringLiteral("M"), nome));
}

TipoRegistro transportHeader() {
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header do Documento Fiscal");
    t.caixas = {QStringLiteral("Modelo de Documento"),      QStringLiteral("Código Participante"),
                QStringLiteral("Situação do Documento"),    QStringLiteral("Tipo de Conhec. de Frete"),
                QStringLiteral("Código Complementar"),      QStringLiteral("Registro de Pis ou Cofins")};
    t.desmarca = {1, 2, 3, 4, 5, 6};
    // Columns 0 to 22 are shown. The sort keys follow them: dates in 23 and 24, amounts in 25 to
    // 31. That makes 32 columns, the number given to completaChaves, so one more shown column
    // moves all the keys.
    t.mostradas = 23;
    t.colunas = colunasDoc(23);
    // The number after the caption is the SELECT position, and -1 marks a column the row callback
    // has to write. The raw TIPOCTE goes to column 8 without a caption, and its description to
    // column 9.
    t.colunas << colunaTexto({}, 8) << colunaTexto(QStringLiteral("Tipo de Conhecimento"), -1)
              << colunaValor(QStringLiteral("Valor Total"), 9, 25) << colunaValor(QStringLiteral("Desconto"), 10, 26)
              << colunaAmostra(QStringLiteral("Tipo Frete"), -1, QStringLiteral("1 - Por conta do destinatário/remetente"))
              << colunaValor(QStringLiteral("Valor do Frete"), 12, 27) << colunaValor(QStringLiteral("Total ICMS"), 13, 28)
              << colunaValor(QStringLiteral("Valor não trib. do ICMS"), 14, 29)
              << colunaValor(QStringLiteral("Total PIS"), 17, 30) << colunaValor(QStringLiteral("Total COFINS"), 18, 31)
              << colunaTexto({}, 15) << colunaTexto(QStringLiteral("Status"), -1)
              << colunaTexto(QStringLiteral("Código Compl."), 16) << colunaTexto(QStringLiteral("Razão Social"), -1)
              << colunaTexto({}, -1);
    completaChaves(t.colunas, 32);
    // Each entry holds a first column, a last column and the distance to their sort keys; 0 sorts
    // on the column itself. For {10, 11, 15} the total in column 10 sorts by column 25 and the
    // discount in 11 by column 26.
    t.ordem = {{0, 5, 0}, {8, 9, 0}, {12, 12, 0}, {18, 22, 0}, {6, 7, 17}, {10, 11, 15}, {13, 17, 14}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, kServicos,
                               {QStringLiteral(" Mod. de Documento "), QStringLiteral(" Código do Participante"),
                                QStringLiteral(" Situação do Documento"), QStringLiteral(" Tipo de Conhec. de Frete"),
                                QStringLiteral(" Código Complementar"), QStringLiteral(" Registro de Pis ou Cofins")});
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = transportFilter(w);
        // Boxes are numbered from 1 in the order of the captions above. A ticked box looks for
        // documents whose code is not in its table. A null code is found too, because a comparison
        // with null matches no row and NOT EXISTS then holds.
        if (w.caixaValida(1)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCodDocF DF WHERE DF.CODIGO = M.MODELONOTA)"));
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = M.CODIGOEMP AND "
                               "PJ.CODPARTICIPANTE = M.CODPARTICIPANTE)"));
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSitDoc SD WHERE SD.CODIGO = M.STATUS)"));
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFTipoCF TC WHERE TC.CODIGO = M.TIPOCTE)"));
        // The complementary code may be left out, so a null or blank one is not a fault; only a
        // filled code that the company has not registered is selected.
        if (w.caixaValida(5))
            c.e(QStringLiteral("COALESCE(TRIM(M.CODIGOTXTCMPL), '') <> '' AND NOT EXISTS (SELECT 1 FROM QZSCodCompl CC "
                               "WHERE CC.CODIGOEMP = M.CODIGOEMP AND CC.CODIGO = M.CODIGOTXTCMPL)"));
        // Selects a document only when it has neither a PIS nor a Cofins detail; one of the two is
        // enough to leave it out.
        if (w.caixaValida(6))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSFisNFChDp D WHERE ") +
                juncaoChave(QStringLiteral("M"), QStringLiteral("D")) +
                QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM QZSFisNFChDc D WHERE ") +
                juncaoChave(QStringLiteral("M"), QStringLiteral("D")) + QLatin1Char(')'));
        // The joins to the code tables are outer ones because the boxes look for codes missing
        // from those tables: inner joins would drop exactly the rows sought. COALESCE shows 0 for
        // a document without details. The parameters come from the filter alone, since the box
        // conditions bind none.
        const QString sql =
            QStringLiteral("SELECT ") + kTransportColumns +
            QStringLiteral(", M.TIPOCTE, M.VALORTOTAL, M.VALORTOTALDESC, M.TIPOFRETE, M.VALORTOTALFRETE, M.VALORTOTICMS, "
                           "M.VALORTOTNTICMS, M.STATUS, M.CODIGOTXTCMPL, COALESCE(TPIS.TPIS, 0), "
                           "COALESCE(TCOFINS.TCOFINS, 0), SD0.DESCRICAO, PJ0.RAZAOSOCIAL, TC0.DESCRICAO "
                           "FROM QZSFisNFChM M ") +
            somaDetalhe(QStringLiteral("QZSFisNFChDp"), QStringLiteral("VALORPIS"), QStringLiteral("TPIS")) +
            QLatin1Char(' ') +
            somaDetalhe(QStringLiteral("QZSFisNFChDc"), QStringLiteral("VALORCOFINS"), QStringLiteral("TCOFINS")) +
            QStringLiteral(" LEFT JOIN QZSRFSitDoc SD0 ON SD0.CODIGO = M.STATUS "
                           "LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND PJ0.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "LEFT JOIN QZSRFTipoCF TC0 ON TC0.CODIGO = M.TIPOCTE WHERE ") +
            c.sql + kTransportOrder;
        // Writes the columns marked -1. Positions 19 to 21 are the joined descriptions of status,
        // participant and document type. The freight label needs the note type and both dates to
        // choose its wording. Column 22 receives the fault text and stays empty for a valid
        // freight code.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString frete = q.value(11).toString();
            g->setTextMatrix(linha, 9, rightTrimmed(q.value(21)));
            g->setTextMatrix(linha, 12,
                             rotuloFreteNfCh(frete, q.value(1).toString(), q.value(6).toString(), q.value(7).toString()));
            g->setTextMatrix(linha, 19, rightTrimmed(q.value(19)));
            g->setTextMatrix(linha, 21, rightTrimmed(q.value(20)));
            g->setTextMatrix(linha, 22, mensagemFreteNfCh(frete));
        });
    };
    return t;
}

// Builds both the PIS and the Cofins kind, which differ in table names, field suffix and captions.
// The grid shows one row per detail, so a document with three details appears three times and one
// without details not at all.
TipoRegistro transportContribution(bool pis) {
    TipoRegistro t;
    t.caption = pis ? QStringLiteral("Pis/Pasep") : QStringLiteral("Cofins");
    t.dica = pis ? QStringLiteral("Informação será selecionada pelos registros de Pis/Pasep")
                 : QStringLiteral("Informação será selecionada pelos registros de Cofins");
    t.caixas = {QStringLiteral("Situação Trib."), QStringLiteral("Cod. Base de Crédito"), QString(), QString(), QString(),
                QString()};
    t.desmarca = {1, 2, 3, 4, 5, 6};
    t.mostradas = 20;
    t.colunas = colunasDoc(20);
    t.colunas << colunaTexto({}, 8) << colunaAmostra(QStringLiteral("Nat. Frete"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Valor Total"), 9, 22) << colunaTexto({}, 10)
              << colunaAmostra(QStringLiteral("Sit.Trib."), -1, kCinquentaBrancos) << colunaTexto({}, 11)
              << colunaAmostra(QStringLiteral("Base Calc. Crédito"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 13, 23, 4) << colunaValor(QStringLiteral("Base Calc."), 12, 24)
              << colunaValor(pis ? QStringLiteral("Valor PIS") : QStringLiteral("Valor COFINS"), 14, 25)
              << colunaTexto(QStringLiteral("Conta Contábil"), 15) << colunaTexto({}, -1);
    completaChaves(t.colunas, 26);
    // The keys start at column 20 here: the dates 6 and 7 sort by 20 and 21, the total in 10 by
    // 22, and the rate, base and value in 15 to 17 by 23 to 25.
    t.ordem = {{0, 5, 0}, {8, 9, 0}, {11, 14, 0}, {18, 19, 0}, {6, 7, 14}, {10, 10, 12}, {15, 17, 8}};
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, kServicos, {QStringLiteral(" Sit. Tributaria"), QStringLiteral(" Cod. Base Calc. Cred.")});
    };
    // The flag is captured by value because the stored function is called after this builder has
    // returned.
    t.consulta = [pis](CheckWindow& w) {
        const QString tabela = pis ? QStringLiteral("QZSFisNFChDp") : QStringLiteral("QZSFisNFChDc");
        const QString sufixo = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        const QString tabelaSt = pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins");
        CondicaoSql c = transportFilter(w);
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 X WHERE X.CODIGO = D.STRIB%2)").arg(tabelaSt, sufixo));
        if (w.caixaValida(2)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFBCCred X WHERE X.CODIGO = D.BCCRED)"));
        // Each arg call applies only to the literal right before it, so the filter text appended
        // later is not searched for place markers. The detail's own fields run from position 8 to
        // 15, followed by the two descriptions at 16 and 17. The order ends with the freight
        // nature, which keeps a document's details in a steady sequence.
        const QString sql =
            QStringLiteral("SELECT ") + kTransportColumns +
            QStringLiteral(", D.INDNATFRETE, D.VALORTOTALMERC, D.STRIB%1, D.BCCRED, D.BASECALC%1, D.ALIQ%1, D.VALOR%1, "
                           "D.CODIGOCONTA, ST.DESCRICAO, BC.DESCRICAO FROM QZSFisNFChM M JOIN %2 D ON ")
                .arg(sufixo, tabela) +
            juncaoChave(QStringLiteral("M"), QStringLiteral("D")) +
            QStringLiteral(" LEFT JOIN %1 ST ON ST.CODIGO = D.STRIB%2 LEFT JOIN QZSRFBCCred BC ON BC.CODIGO = D.BCCRED WHERE ")
                .arg(tabelaSt, sufixo) +
            c.sql + kTransportOrder + QStringLiteral(", D.INDNATFRETE");
        // The freight nature has no table joined here: its wording and its fault both come from
        // the rules, the fault going to the last shown column. The situation and credit base take
        // the descriptions joined by the query.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString natureza = q.value(8).toString();
            g->setTextMatrix(linha, 9, rotuloNaturezaFrete(natureza));
            g->setTextMatrix(linha, 12, rightTrimmed(q.value(16)));
            g->setTextMatrix(linha, 14, rightTrimmed(q.value(17)));
            g->setTextMatrix(linha, 19, mensagemNaturezaFrete(natureza));
        });
    };
    return t;
}

// Hands the transport tables and rules to the shared builder of process kinds. colunasDoc goes as
// a function, so the builder itself can choose where the date keys begin. Designated initialisers
// have to keep the order in which the structure declares its members.
TipoRegistro transportProcess() {
    return referencedProcessKind(
        {.hint = QStringLiteral("Informação será selecionada pelos processos associados ao documento"),
         .title = kServicos + QStringLiteral(" - Processo Referenciado a Nota Fiscal nos parâmetros informados"),
         .documentColumns = colunasDoc,
         .documentFields = kTransportColumns,
         .master = QStringLiteral("QZSFisNFChM"),
         .processes = QStringLiteral("QZSFisNFChPr"),
         .order = kTransportOrder,
         .filter = transportFilter,
         .originLabel = rotuloOrigemNfCh});
}

enum class TransportGroup { Participante, TipoConhecimento, Modelo };

// Builds the three summaries from one template. The group decides the field, the description and
// the captions, while the column layout stays the same: nine shown columns, then the keys of the
// seven amounts in columns 9 to 15.
TipoRegistro transportSummary(TransportGroup grupo) {
    TipoRegistro t;
    const bool part = grupo == TransportGroup::Participante, tipo = grupo == TransportGroup::TipoConhecimento;
    t.caption = part ? QStringLiteral("Res. Participante") : tipo ? QStringLiteral("Res. Tipo Conhec.") : QStringLiteral("Res. Modelo");
    t.dica = part   ? QStringLiteral("Consulta Resumo por Participante")
             : tipo ? QStringLiteral("Consulta Resumo por Tipo de Conhecimento de Frete")
                    : QStringLiteral("Consulta Resumo por Modelo de Documento Fiscal");
    t.mostradas = 9;
    t.colunas = {colunaTexto(part ? QStringLiteral("Participante") : tipo ? QStringLiteral("Tipo de Conhec. de Frete") : QStringLiteral("Modelo"), 0),
                 colunaValor(QStringLiteral("Valor Total"), 1, 9),
                 colunaValor(QStringLiteral("Valor Desconto"), 2, 10),
                 colunaValor(part || tipo ? QStringLiteral("Valor Frete") : QStringLiteral("Valor do Frete"), 3, 11),
                 colunaValor(QStringLiteral("Valor ICMS"), 4, 12),
                 colunaValor(part || tipo ? QStringLiteral("Valor não trib. ICMS") : QStringLiteral("Valor não trib. do ICMS"), 5, 13),
                 colunaValor(QStringLiteral("Valor PIS"), -1, 14),
                 colunaValor(QStringLiteral("Valor COFINS"), -1, 15),
                 colunaTexto(part ? QStringLiteral("Razão Social") : QStringLiteral("Descrição"), -1)};
    completaChaves(t.colunas, 16);
    t.ordem = {{0, 0, 0}, {8, 8, 0}, {1, 7, 8}};
    t.titulo = [part, tipo](const CheckWindow&) {
        return part   ? QStringLiteral("Resumo por Participante nos parâmetros informados")
               : tipo ? QStringLiteral("Resumo por Tipo de Conhecimento de Frete nos parâmetros informados")
                      : QStringLiteral("Resumo por Modelo de Documento Fiscal nos parâmetros informados");
    };
    t.consulta = [part, tipo](CheckWindow& w) {
        const CondicaoSql c = transportFilter(w);
        const QString g = part ? QStringLiteral("M.CODPARTICIPANTE") : tipo ? QStringLiteral("M.TIPOCTE") : QStringLiteral("M.MODELONOTA");
        // The participant and the document type are grouped by code alone, so their description
        // has to be an aggregate; MAX takes one name if several belong to the same code. The
        // model's description is part of its GROUP BY instead.
        const QString descricao = part   ? QStringLiteral("MAX(PJ0.RAZAOSOCIAL)")
                                  : tipo ? QStringLiteral("MAX(TC0.DESCRICAO)")
                                         : QStringLiteral("DF.DESCRICAO");
        // The outer joins keep participants and types that are not registered. The model's inner
        // join leaves documents of an unregistered model out of that summary.
        const QString juncao = part ? QStringLiteral(" LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND "
                                                     "PJ0.CODPARTICIPANTE = M.CODPARTICIPANTE")
                               : tipo ? QStringLiteral(" LEFT JOIN QZSRFTipoCF TC0 ON TC0.CODIGO = M.TIPOCTE")
                                      : QStringLiteral(" JOIN QZCodDocF DF ON DF.CODIGO = M.MODELONOTA");
        // The groups' PIS and Cofins, from the details of the same documents.
        auto somas = [&](const QString& tabela, const QString& valor) {
            // The details are summed in a read of their own because joining them to the main query
            // would repeat the document amounts: a document of 100 with two details would count as
            // 200. The result maps the group code to its sum.
            QHash<QString, QVariant> out;
            StreamedRead q(gBancoDados(), QStringLiteral("SELECT ") + g + QStringLiteral(", SUM(D.") + valor +
                                                   QStringLiteral(") FROM QZSFisNFChM M JOIN ") + tabela +
                                                   QStringLiteral(" D ON ") + juncaoChave(QStringLiteral("M"), QStringLiteral("D")) +
                                                   QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" GROUP BY ") + g,
                                               c.params);
            while (q.next()) out.insert(q.value(0).toString(), q.value(1));
            return out;
        };
        const QHash<QString, QVariant> pis = somas(QStringLiteral("QZSFisNFChDp"), QStringLiteral("VALORPIS"));
        const QHash<QString, QVariant> cofins = somas(QStringLiteral("QZSFisNFChDc"), QStringLiteral("VALORCOFINS"));
        // The selected fields have fixed positions for all three groups: the code at 0, the five
        // document sums at 1 to 5 and the description at 6. The last one is read by the callback
        // below, so a further sum has to move that index.
        const QString sql = QStringLiteral("SELECT ") + g +
                            QStringLiteral(", SUM(M.VALORTOTAL), SUM(M.VALORTOTALDESC), SUM(M.VALORTOTALFRETE), "
                                           "SUM(M.VALORTOTICMS), SUM(M.VALORTOTNTICMS), ") +
                            descricao + QStringLiteral(" FROM QZSFisNFChM M") + juncao + QStringLiteral(" WHERE ") + c.sql +
                            QStringLiteral(" GROUP BY ") + g + (part || tipo ? QString() : QStringLiteral(", DF.DESCRICAO")) +
                            QStringLiteral(" ORDER BY ") + g;
        // The sums are captured by reference, so the callback must have run for all rows before
        // this function ends. A group without details is missing from the map and gets 0. Codes
        // are looked up as text, the same form under which they were stored.
        w.preenche(sql, c.params, [&pis, &cofins](const QSqlQuery& q, FlexGrid* grade, int linha) {
            const QString chave = q.value(0).toString();
            grade->setNumber(linha, 6, pis.value(chave, 0));
            grade->setNumber(linha, 7, cofins.value(chave, 0));
            grade->setTextMatrix(linha, 8, rightTrimmed(q.value(6)));
        });
    };
    return t;
}

}  // namespace

// Puts together the window's texts, its ranges and the record kinds in their order. The builders
// only store their queries as functions, so creating the description reads no document; the
// database is reached when a kind's query is called.
DescricaoJanela descricaoNfCh() {
    DescricaoJanela d;
    d.nome = QStringLiteral("frmConQZSNfCh");
    d.titulo = QStringLiteral("Conferência de Documento de Transporte (Códigos 07, 08, 8b, 09, 10, 11, 26, 27 E 57)");
    d.datas = {QStringLiteral("Emissão"), QStringLiteral("Entrada/Saída")};
    d.dicasDatas = {QStringLiteral("Informação será selecionada pela data de referência/emissão"),
                    QStringLiteral("Informação será selecionada pela data de aquisição/prestação do serviço")};
    d.rotuloDataInicial = QStringLiteral("Data");
    d.rotuloDataSo1 = QStringLiteral("Entrada/Saída");
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    d.codigos = faixasDocumento(QStringLiteral("Informe o Número do Documento Fiscal Inicial."),
                                QStringLiteral("Informe o Número do Documento Fiscal Final."),
                                QStringLiteral("Número do Documento Fiscal inicial maior que a final, verifique e corrija"));
    d.tipoNF = {QStringLiteral("Terceiro"), QStringLiteral("Própria")};
    d.tipos = {transportHeader(),
               transportContribution(true),
               transportContribution(false),
               transportProcess(),
               transportSummary(TransportGroup::Participante),
               transportSummary(TransportGroup::TipoConhecimento),
               transportSummary(TransportGroup::Modelo)};
    return d;
}

frmConQZSNfCh::frmConQZSNfCh(QWidget* parent) : CheckWindow(descricaoNfCh(), parent) {}

}  // namespace vexqz::checks
