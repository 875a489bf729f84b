/*
 * Describes the window that checks service notes: its filters and eight kinds of list, built as
 * data that the CheckWindow base class receives. Each kind joins a column layout, a sort layout, a
 * title function and a query function. A query starts from the shared note filter, adds a
 * condition for each ticked box, and hands the SQL, its parameters and mostly a row callback to
 * preenche. Select order, column field numbers and callback indexes depend on one another, so a
 * change to one must be carried through the others. The lists share the note key, the first seven
 * fields and, apart from the summaries, the same base order.
 */
#include "checks/services/frmConQZSNfS.h"

#include <QSqlQuery>

#include "checks/frame/ReferencedProcess.h"
#include "checks/goodsnotes/RegrasNfP.h"
#include "checks/services/RegrasNfS.h"

namespace vexqz::checks {

namespace {

const QString kServiceNotes = QStringLiteral("NF de Terceiros ou Própria");
// The fields that tie a detail row to its note. Company belongs to the key although
// kServiceNoteColumns does not select it; without it, equal note numbers of two companies would be
// joined.
const QStringList kChave = {QStringLiteral("CODIGOEMP"),       QStringLiteral("CODIGOUNIDADE"), QStringLiteral("TIPONOTA"),
                            QStringLiteral("CODPARTICIPANTE"), QStringLiteral("NUMERO"),        QStringLiteral("SERIE")};
// These seven fields take result positions 0 to 6, so the first field a list adds for itself is
// number 7. The M prefix obliges every query that uses them to name QZSFisNFSrM as M.
const QString kServiceNoteColumns =
    QStringLiteral("M.CODIGOUNIDADE, M.TIPONOTA, M.CODPARTICIPANTE, M.NUMERO, M.SERIE, M.DATAEMISSAO, M.DATACONCLUSAO");
// Issue date, note type, number, series, whichever date kind filters.
const QString kServiceOrder = QStringLiteral(" ORDER BY M.DATAEMISSAO, M.TIPONOTA, M.NUMERO, M.SERIE");

QString serviceJoin(const QString& d) { return juncaoColunas(QStringLiteral("M"), d, kChave); }

// Only regular ('00') or, with "Doc. Cancelados", cancelled ('02') notes; the situation
// check of the headers lifts that condition, or it could never list a note.
CondicaoSql serviceNoteFilter(const CheckWindow& w) {
    // Starts from the window's own choices and changes only what differs for service notes. Their
    // key has no model field, so the model condition is switched off.
    FiltroDocumentos f = w.filtroDocumentos();
    f.comModelo = false;
    f.situacaoPorStatus = true;
    return documentCondition(w, f, QStringLiteral("DATACONCLUSAO"));
}

// The first seven columns of every detail list: the note's key and dates.
QList<Coluna> serviceNoteColumns(int chaveEmissao) {
    // The parameter is the index of the hidden column that holds the sort key of the issue date;
    // the key of the execution date takes the next one. The header list passes 19 and so uses
    // columns 19 and 20.
    return {colunaTexto(QStringLiteral("Unidade"), 0),
            colunaTexto(QStringLiteral("Tipo"), 1, Coluna::Centro),
            colunaTexto(QStringLiteral("Participante"), 2),
            colunaAmostra(QStringLiteral("Número"), 3, QStringLiteral("Numero")),
            colunaAmostra(QStringLiteral("Série"), 4, QStringLiteral("Serie")),
            colunaData(QStringLiteral("Emissão"), 5, chaveEmissao, QStringLiteral("Emissao")),
            colunaData(QStringLiteral("Execução"), 6, chaveEmissao + 1, QStringLiteral("Execucao"))};
}

// The header amount against the sum of a detail amount of the note.
QString somaNotaDiverge(const QString& cabecalho, const QString& detalhe, const QString& tabela) {
    // The join is written for alias D, so the subquery built by somaDetalheDiverge has to name the
    // detail table D as well.
    return somaDetalheDiverge(cabecalho, detalhe, tabela, serviceJoin(QStringLiteral("D")));
}

// One row per note. The boxes find notes whose participant, situation or items are missing, or
// whose total differs from the sum of its details.
TipoRegistro serviceHeader() {
    TipoRegistro t;
    t.caption = QStringLiteral("Header");
    t.dica = QStringLiteral("Informação será selecionada pelo header da nota fiscal");
    // Position in this list plus one is the number caixaValida takes: the participant text at
    // index 1 is box 2, the total comparison at index 5 is box 6. Empty texts keep the later
    // numbers in place.
    t.caixas = {QString(), QStringLiteral("Código Participante"), QStringLiteral("Situação do Documento"),
                QStringLiteral("Itens (Linhas da Nota Fiscal)"), QString(), QStringLiteral("Valor Total na NF x Itens")};
    t.campoVisivel = true;
    t.desmarca = {2, 3, 4, 6};
    // Columns 0 to 18 are shown, and the hidden sort keys start at 19. This number, the argument
    // of serviceNoteColumns and the key numbers below have to move together when a column is
    // added.
    t.mostradas = 19;
    t.colunas = serviceNoteColumns(19);
    // The second number is the field of the result and the third the index of the hidden key
    // column. A field of -1 marks a column that takes no field directly; the row callback writes
    // it.
    t.colunas << colunaValor(QStringLiteral("Valor Serviço"), 7, 21) << colunaValor(QStringLiteral("Desconto"), 8, 22)
              << colunaValor(QStringLiteral("Valor PIS"), 9, 23) << colunaValor(QStringLiteral("Valor Ret. PIS"), 10, 24)
              << colunaValor(QStringLiteral("Valor COFINS"), 11, 25)
              << colunaValor(QStringLiteral("Valor Ret. COFINS"), 12, 26) << colunaValor(QStringLiteral("Valor ISS"), 13, 27)
              << colunaAmostra(QStringLiteral("Tipo Pagamento"), -1, QStringLiteral("9 - Sem pagamento"), Coluna::Centro)
              << colunaTexto({}, 15) << colunaTexto(QStringLiteral("Status"), -1)
              << colunaTexto(QStringLiteral("Razão Social"), -1) << colunaTexto({}, -1);
    // Brings the list to 28 columns, the 19 shown ones plus one key each for columns 5 to 13,
    // which hold the two dates and seven amounts.
    completaChaves(t.colunas, 28);
    // Each entry gives the first and last column and the distance to their sort key. Distance 0
    // sorts by the column itself; {5, 13, 14} sends column 5 to key 19 and column 13 to key 27.
    // Dates and amounts need this because their displayed text does not sort in value order.
    t.ordem = {{0, 4, 0}, {14, 18, 0}, {5, 13, 14}};
    t.titulo = [](const CheckWindow& w) {
        QString s = kServiceNotes;
        QString meio;
        const QStringList textos = {QStringLiteral(" Código do Participante"), QStringLiteral(" Situação do Documento"),
                                    QStringLiteral(" Itens da NF")};
        // Text i belongs to box i + 2, so the order of the texts must follow the order of the
        // boxes.
        for (int i = 0; i < 3; ++i)
            if (w.caixaValida(i + 2)) meio += textos.at(i);
        // The fragments carry their own leading blank. With boxes 2 and 4 ticked the title reads
        // "NF de Terceiros ou Própria sem Código do Participante Itens da NF cadastrados nas
        // Tabelas ". The general ending below is used only when no box contributed a text.
        if (!meio.isEmpty()) s += QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas ");
        if (w.caixaValida(6)) s += QStringLiteral(" com Valor Total divergente dos Itens da NF");
        if (meio.isEmpty() && !w.caixaValida(6)) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = serviceNoteFilter(w);
        // The lookup includes the company, so a participant registered under another company still
        // counts as missing.
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = M.CODIGOEMP AND "
                               "PJ.CODPARTICIPANTE = M.CODPARTICIPANTE)"));
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSitDoc SD WHERE SD.CODIGO = M.STATUS)"));
        // Finds notes without a single item row; serviceJoin ties the subquery to the outer note
        // through alias M.
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSFisNFSrIt D WHERE ") + serviceJoin(QStringLiteral("D")) + QLatin1Char(')'));
        if (w.caixaValida(6)) {
            // The chosen text selects both the pair of fields and the detail table: the plain
            // names sum the items, the "Importação" names sum the import records. A text that
            // matches none of the branches adds no condition, so the list would show notes without
            // comparing them.
            const QString campo = w.campoValor();
            // Names with accents are compared through QStringLiteral, because QLatin1String would
            // read each UTF-8 byte of "ç" as a character of its own and never match.
            if (campo == QStringLiteral("Serviço")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTALSERV"), QStringLiteral("VALORTOTALSERV"), QStringLiteral("QZSFisNFSrIt")));
            else if (campo == QLatin1String("Desconto")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTALDESC"), QStringLiteral("VALORTOTALDESC"), QStringLiteral("QZSFisNFSrIt")));
            else if (campo == QLatin1String("PIS")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTPIS"), QStringLiteral("VALORPIS"), QStringLiteral("QZSFisNFSrIt")));
            else if (campo == QLatin1String("COFINS")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTCOFINS"), QStringLiteral("VALORCOFINS"), QStringLiteral("QZSFisNFSrIt")));
            else if (campo == QStringLiteral("Serviço Importação")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTALSERV"), QStringLiteral("VALORTOTALSERV"), QStringLiteral("QZSFisNFSrIm")));
            else if (campo == QStringLiteral("PIS Importação")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTPIS"), QStringLiteral("VALORPIS"), QStringLiteral("QZSFisNFSrIm")));
            else if (campo == QStringLiteral("COFINS Importação")) c.e(somaNotaDiverge(QStringLiteral("VALORTOTCOFINS"), QStringLiteral("VALORCOFINS"), QStringLiteral("QZSFisNFSrIm")));
        }
        // The participant is left-joined so that a note without a registered one stays in the
        // list; an inner join would drop exactly the rows box 2 looks for. Alias PJ0 keeps this
        // table apart from the PJ of that subquery.
        const QString sql =
            QStringLiteral("SELECT ") + kServiceNoteColumns +
            QStringLiteral(", M.VALORTOTALSERV, M.VALORTOTALDESC, M.VALORTOTPIS, M.VALORRETPIS, M.VALORTOTCOFINS, "
                           "M.VALORRETCOFINS, M.VALORISS, M.TIPOPAGAMENTO, M.STATUS, PJ0.RAZAOSOCIAL FROM QZSFisNFSrM M "
                           "LEFT JOIN QZSCadastroPJPF PJ0 ON PJ0.CODIGOEMP = M.CODIGOEMP AND PJ0.CODPARTICIPANTE = M.CODPARTICIPANTE "
                           "WHERE ") +
            c.sql + kServiceOrder;
        // The callback fills the columns with field -1. Up to column 15 field and column numbers
        // agree; after that they part, as column 16 is worked out from field 15 and the name in
        // field 16 goes to column 17.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString pagamento = q.value(14).toString();
            g->setTextMatrix(linha, 14, rotuloPagamentoNfS(pagamento));
            g->setTextMatrix(linha, 16, q.value(15).toString() == QLatin1String("02") ? QStringLiteral("Cancelado") : QString());
            g->setTextMatrix(linha, 17, rightTrimmed(q.value(16)));
            // The last shown column has no heading and carries the fault text, which is empty for
            // a payment type that has a label.
            g->setTextMatrix(linha, 18, mensagemPagamentoNfS(pagamento));
        });
    };
    return t;
}

// One row per item of a note. The boxes look for items whose service, PIS or COFINS situation or
// credit base code has no entry in its lookup table.
TipoRegistro serviceItems() {
    TipoRegistro t;
    t.caption = QStringLiteral("Itens");
    t.dica = QStringLiteral("Informação será selecionada pelos itens da nota fiscal");
    t.caixas = {QString(), QStringLiteral("Serviço"), QStringLiteral("Situação Trib. PIS"),
                QStringLiteral("Situação Trib. Cofins"), QStringLiteral("Cod. Base de Crédito"), QString()};
    t.desmarca = {2, 3, 4, 5};
    t.mostradas = 28;
    t.colunas = serviceNoteColumns(28);
    // The result delivers base, rate, value, but the list shows rate, base, value, which is why
    // the fields run 15, 14, 16 for PIS and 19, 18, 20 for COFINS. The unheaded columns 12, 17 and
    // 22 hold the codes whose descriptions stand in the column to their right.
    t.colunas << colunaTexto(QStringLiteral("Linha"), 7) << colunaTexto(QStringLiteral("Serviço"), 8)
              << colunaValor(QStringLiteral("Valor Serviço"), 10, 30) << colunaValor(QStringLiteral("Desconto"), 11, 31)
              << colunaAmostra(QStringLiteral("Origem do Crédito"), -1, QStringLiteral("0 - Operação no Mercado Interno"))
              << colunaTexto({}, 13) << colunaAmostra(QStringLiteral("S.Trib.PIS"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 15, 32, 4) << colunaValor(QStringLiteral("Base Calc."), 14, 33)
              << colunaValor(QStringLiteral("Valor"), 16, 34) << colunaTexto({}, 17)
              << colunaAmostra(QStringLiteral("S.Trib.COFINS"), -1, kCinquentaBrancos)
              << colunaValor(QStringLiteral("Aliq."), 19, 35, 4) << colunaValor(QStringLiteral("Base Calc."), 18, 36)
              << colunaValor(QStringLiteral("Valor"), 20, 37) << colunaTexto({}, 21)
              << colunaAmostra(QStringLiteral("Cod. Base de Crédito"), -1, kCinquentaBrancos)
              << colunaTexto(QStringLiteral("Conta Contábil"), 22) << colunaTexto(QStringLiteral("Centro de Custo"), 23)
              << colunaTexto(QStringLiteral("Descrição"), 9) << colunaTexto({}, -1);
    completaChaves(t.colunas, 38);
    // Only dates and amounts have a separate key, and they lie in four blocks broken by text
    // columns, so each block has its own distance: 5 + 23 = 28, 9 + 21 = 30, 14 + 18 = 32 and 19 +
    // 16 = 35. A new column in between changes the distances of the blocks after it.
    t.ordem = {{0, 4, 0}, {7, 8, 0}, {11, 13, 0}, {17, 18, 0}, {22, 27, 0}, {5, 6, 23}, {9, 10, 21}, {14, 16, 18}, {19, 21, 16}};
    t.titulo = [](const CheckWindow& w) {
        QString meio;
        const QStringList textos = {QStringLiteral(" Serviço "), QStringLiteral(" Sit. Trib. PIS"),
                                    QStringLiteral(" Sit. Trib. COFINS"), QStringLiteral(" Cod. Base de Crédito")};
        for (int i = 0; i < 4; ++i)
            if (w.caixaValida(i + 2)) meio += textos.at(i);
        return kServiceNotes + (meio.isEmpty() ? QStringLiteral(" nos parâmetros informados")
                                        : QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas "));
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = serviceNoteFilter(w);
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCadastroItem CI WHERE CI.CODIGOEMP = I.CODIGOEMP AND "
                               "CI.CODIGOITEM = I.SERVICO)"));
        // A null code equals no entry, so NOT EXISTS holds and the item is listed; the same goes
        // for the two checks below.
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTPis X WHERE X.CODIGO = I.STRIBPIS)"));
        if (w.caixaValida(4)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFSTCofins X WHERE X.CODIGO = I.STRIBCOFINS)"));
        if (w.caixaValida(5)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSRFBCCred X WHERE X.CODIGO = I.CODBCCRED)"));
        // The items are joined inwardly, so a note without items does not appear here, while the
        // three description tables are left-joined to keep items with unknown codes. The line
        // number closes the order and keeps the items of a note in sequence.
        const QString sql =
            QStringLiteral("SELECT ") + kServiceNoteColumns +
            QStringLiteral(", I.LINHA, I.SERVICO, I.DESCRICAO, I.VALORTOTALSERV, I.VALORTOTALDESC, I.ORIGEM, I.STRIBPIS, "
                           "I.BASECALCPIS, I.ALIQPIS, I.VALORPIS, I.STRIBCOFINS, I.BASECALCCOFINS, I.ALIQCOFINS, "
                           "I.VALORCOFINS, I.CODBCCRED, I.CODIGOCONTA, I.CENTROCUSTO, SP.DESCRICAO, SC.DESCRICAO, "
                           "BC.DESCRICAO FROM QZSFisNFSrM M JOIN QZSFisNFSrIt I ON ") +
            serviceJoin(QStringLiteral("I")) +
            QStringLiteral(" LEFT JOIN QZSRFSTPis SP ON SP.CODIGO = I.STRIBPIS LEFT JOIN QZSRFSTCofins SC ON "
                           "SC.CODIGO = I.STRIBCOFINS LEFT JOIN QZSRFBCCred BC ON BC.CODIGO = I.CODBCCRED WHERE ") +
            c.sql + kServiceOrder + QStringLiteral(", I.LINHA");
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            // Field 12 is the credit origin, shown as a label in column 11; fields 24 to 26 are
            // the joined descriptions. A blank origin is allowed here, so label and message must
            // get the same true, or a row could show a valid label beside a fault.
            const QString origem = q.value(12).toString();
            g->setTextMatrix(linha, 11, rotuloOrigemCredito(origem, true));
            g->setTextMatrix(linha, 13, rightTrimmed(q.value(24)));
            g->setTextMatrix(linha, 18, rightTrimmed(q.value(25)));
            g->setTextMatrix(linha, 23, rightTrimmed(q.value(26)));
            g->setTextMatrix(linha, 27, mensagemOrigemCredito(origem, true));
        });
    };
    return t;
}

// One row per import record of a note, with the payment dates and amounts of both contributions
// and the place of execution. It has no boxes, so the shared filter alone decides which notes
// appear.
TipoRegistro serviceImport() {
    TipoRegistro t;
    t.caption = QStringLiteral("Importação");
    t.dica = QStringLiteral("Informação será selecionada pelos registros de importação da nota fiscal");
    t.mostradas = 16;
    t.colunas = serviceNoteColumns(16);
    // The payment dates show ten blanks for none; their keys hold the stored text.
    t.colunas << colunaValor(QStringLiteral("Valor Serviço"), 7, 18)
              << colunaAmostra(QStringLiteral("Data Pag. PIS"), -1, QStringLiteral("99/99/9999"), Coluna::Centro)
              << colunaValor(QStringLiteral("Base Calc."), 9, 20) << colunaValor(QStringLiteral("Valor"), 10, 21)
              << colunaAmostra(QStringLiteral("Data Pag. COFINS"), -1, QStringLiteral("99/99/9999"), Coluna::Centro)
              << colunaValor(QStringLiteral("Base Calc."), 12, 23) << colunaValor(QStringLiteral("Valor"), 13, 24)
              << colunaAmostra(QStringLiteral("Local de Execução"), -1, QStringLiteral("1 - Executado no Exterior"))
              << colunaTexto({}, -1);
    completaChaves(t.colunas, 25);
    // Columns 8 and 11 are written by the callback as DD/MM/YYYY, which does not sort by time.
    // Their keys, 8 + 11 = 19 and 11 + 11 = 22, read the stored year-first text instead. This has
    // to follow completaChaves, as those positions do not exist before it.
    t.colunas[19].campo = 8;
    t.colunas[22].campo = 11;
    t.ordem = {{0, 4, 0}, {14, 15, 0}, {5, 13, 11}};
    t.titulo = [](const CheckWindow&) {
        return kServiceNotes + QStringLiteral(" - Operações de Importação de Notas Fiscais de Serviços nos parâmetros informados");
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = serviceNoteFilter(w);
        const QString sql = QStringLiteral("SELECT ") + kServiceNoteColumns +
                            QStringLiteral(", X.VALORTOTALSERV, X.DATAPAGPIS, X.BASECALCPIS, X.VALORPIS, X.DATAPAGCOFINS, "
                                           "X.BASECALCCOFINS, X.VALORCOFINS, X.LOCALEXECUCAO FROM QZSFisNFSrM M JOIN QZSFisNFSrIm X ON ") +
                            serviceJoin(QStringLiteral("X")) + QStringLiteral(" WHERE ") + c.sql + kServiceOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString local = q.value(14).toString();
            // Replaces the stored text by its display form; a date of zeros comes out as ten
            // blanks, so the column keeps its width.
            g->setTextMatrix(linha, 8, dataPagamentoNfS(q.value(8).toString()));
            g->setTextMatrix(linha, 11, dataPagamentoNfS(q.value(11).toString()));
            g->setTextMatrix(linha, 14, rotuloLocalExecucao(local));
            g->setTextMatrix(linha, 15, mensagemLocalExecucao(local));
        });
    };
    return t;
}

TipoRegistro serviceProcess() {
    // The list of referenced processes is built by the shared helper from the names given here.
    // The column function is passed uncalled, since its argument, the position of the date keys,
    // depends on the layout made there. The join is written for alias X and the total field for
    // alias M.
    return referencedProcessKind(
        {.hint = QStringLiteral("Informação será selecionada pelos processos associados a nota fiscal"),
         .title = kServiceNotes + QStringLiteral(" - Processo Referenciado a Nota Fiscal de Serviço nos parâmetros informados"),
         .documentColumns = serviceNoteColumns,
         .documentFields = kServiceNoteColumns,
         .totalField = QStringLiteral("M.VALORTOTALSERV"),
         .master = QStringLiteral("QZSFisNFSrM"),
         .processes = QStringLiteral("QZSFisNFSrPr"),
         .join = serviceJoin(QStringLiteral("X")),
         .order = kServiceOrder,
         .filter = serviceNoteFilter,
         .originLabel = rotuloOrigemProcesso});
}

// One row per complementary text of a note. The amount shown is the note's total, so it repeats on
// each row when a note has several texts.
TipoRegistro serviceComplement() {
    TipoRegistro t;
    t.caption = QStringLiteral("Inf. Complementar");
    t.dica = QStringLiteral("Informação será selecionada pelas informações complementares da nota fiscal");
    t.caixas = {QString(), QStringLiteral("Código Complementar"), QString(), QString(), QString(), QString()};
    t.desmarca = {2, 3, 4, 6};
    t.mostradas = 10;
    t.colunas = serviceNoteColumns(10);
    t.colunas << colunaValor(QStringLiteral("Valor Total"), 7, 12) << colunaTexto(QStringLiteral("Código"), 8)
              << colunaTexto(QStringLiteral("Texto Complementar"), -1);
    completaChaves(t.colunas, 13);
    // Columns 5 to 7, two dates and the total, sort by keys 10 to 12; code and text sort as shown.
    t.ordem = {{0, 4, 0}, {8, 9, 0}, {5, 7, 5}};
    t.titulo = [](const CheckWindow& w) {
        return kServiceNotes + QStringLiteral(" - Texto Complementar") +
               (w.caixaValida(2) ? QStringLiteral(" sem Código Complementar cadastrado na Tabela")
                                 : QStringLiteral(" nos parâmetros informados"));
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = serviceNoteFilter(w);
        // Complementary codes are kept per company, so the lookup compares the company as well as
        // the code.
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZSCodCompl CC WHERE CC.CODIGOEMP = X.CODIGOEMP AND CC.CODIGO = X.CODIGO)"));
        const QString sql = QStringLiteral("SELECT ") + kServiceNoteColumns +
                            QStringLiteral(", M.VALORTOTALSERV, X.CODIGO, X.TXTCOMPLEMTO FROM QZSFisNFSrM M JOIN QZSFisNFSrCm X ON ") +
                            serviceJoin(QStringLiteral("X")) + QStringLiteral(" WHERE ") + c.sql + kServiceOrder;
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) { g->setTextMatrix(linha, 9, rightTrimmed(q.value(9))); });
    };
    return t;
}

// Chooses the item field by which a summary groups.
enum class ServiceGroup { Servico, Pis, Cofins };

// Builds the three summaries from one pattern. The service summary totals both PIS and COFINS and
// has six shown columns; the tax summaries total only their own contribution and have five, so the
// key columns begin at 6 or 5 accordingly.
TipoRegistro serviceSummary(ServiceGroup grupo) {
    TipoRegistro t;
    const bool servico = grupo == ServiceGroup::Servico, pis = grupo == ServiceGroup::Pis;
    t.caption = servico ? QStringLiteral("Resumo Serviço") : pis ? QStringLiteral("Res. Sit. Trib. PIS") : QStringLiteral("Res. Sit. Trib. Cofins");
    t.dica = servico ? QStringLiteral("Consulta Resumo por Serviço")
             : pis   ? QStringLiteral("Consulta Resumo por Situação Tributária do PIS/Pasep")
                     : QStringLiteral("Consulta Resumo por Situação Tributária da Cofins");
    if (servico) {
        t.mostradas = 6;
        t.colunas = {colunaTexto(QStringLiteral("Serviço"), 0),          colunaValor(QStringLiteral("Valor Serviço"), 1, 6),
                     colunaValor(QStringLiteral("Valor Desconto"), 2, 7), colunaValor(QStringLiteral("Valor PIS"), 3, 8),
                     colunaValor(QStringLiteral("Valor COFINS"), 4, 9),   colunaTexto(QStringLiteral("Descrição"), -1)};
        completaChaves(t.colunas, 10);
        t.ordem = {{0, 0, 0}, {5, 5, 0}, {1, 4, 5}};
    } else {
        t.mostradas = 5;
        t.colunas = {colunaTexto(pis ? QStringLiteral("Sit. Trib. PIS") : QStringLiteral("Sit. Trib. COFINS"), 0),
                     colunaValor(QStringLiteral("Valor Serviço"), 1, 5), colunaValor(QStringLiteral("Valor Desconto"), 2, 6),
                     colunaValor(pis ? QStringLiteral("Valor PIS") : QStringLiteral("Valor COFINS"), 3, 7),
                     colunaTexto(QStringLiteral("Descrição"), -1)};
        completaChaves(t.colunas, 8);
        t.ordem = {{0, 0, 0}, {4, 4, 0}, {1, 3, 4}};
    }
    // The two flags are captured by value because this function has returned by the time the
    // window calls the lambdas.
    t.titulo = [servico, pis](const CheckWindow&) {
        return servico ? QStringLiteral("Resumo por Serviço nos parâmetros informados")
               : pis   ? QStringLiteral("Resumo por Situação Tributária do PIS/Pasep nos parâmetros informados")
                       : QStringLiteral("Resumo por Situação Tributária da COFINS nos parâmetros informados");
    };
    t.consulta = [servico, pis](CheckWindow& w) {
        const CondicaoSql c = serviceNoteFilter(w);
        // The same expression goes into SELECT, GROUP BY and ORDER BY, which keeps one row per
        // code, in code order.
        const QString g = servico ? QStringLiteral("I.SERVICO") : pis ? QStringLiteral("I.STRIBPIS") : QStringLiteral("I.STRIBCOFINS");
        const QString somas = servico ? QStringLiteral("SUM(I.VALORPIS), SUM(I.VALORCOFINS)")
                              : pis   ? QStringLiteral("SUM(I.VALORPIS)")
                                      : QStringLiteral("SUM(I.VALORCOFINS)");
        // MAX only serves to bring the description through the grouping without adding it to GROUP
        // BY; the rows of one code share the same text.
        const QString descricao = servico ? QStringLiteral("MAX(CI.DESCRICAO)") : QStringLiteral("MAX(ST.DESCRICAO)");
        // A left join keeps the totals of codes that have no lookup entry. The sums rely on at
        // most one entry per code, since a second would count each item twice.
        const QString juncaoDescricao =
            servico ? QStringLiteral(" LEFT JOIN QZSCadastroItem CI ON CI.CODIGOEMP = I.CODIGOEMP AND CI.CODIGOITEM = I.SERVICO")
            : pis   ? QStringLiteral(" LEFT JOIN QZSRFSTPis ST ON ST.CODIGO = I.STRIBPIS")
                    : QStringLiteral(" LEFT JOIN QZSRFSTCofins ST ON ST.CODIGO = I.STRIBCOFINS");
        const QString sql = QStringLiteral("SELECT ") + g + QStringLiteral(", SUM(I.VALORTOTALSERV), SUM(I.VALORTOTALDESC), ") +
                            somas + QStringLiteral(", ") + descricao +
                            QStringLiteral(" FROM QZSFisNFSrM M JOIN QZSFisNFSrIt I ON ") + serviceJoin(QStringLiteral("I")) +
                            juncaoDescricao + QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" GROUP BY ") + g +
                            QStringLiteral(" ORDER BY ") + g;
        // Here field and column have the same number. The description follows the code and the
        // sums: four sums put it at 5 for services, three put it at 4 for the tax situations.
        const int colDescricao = servico ? 5 : 4;
        w.preenche(sql, c.params, [colDescricao](const QSqlQuery& q, FlexGrid* grade, int linha) {
            grade->setTextMatrix(linha, colDescricao, rightTrimmed(q.value(colDescricao)));
        });
    };
    return t;
}

}  // namespace

// Gathers the texts, filters and list kinds of the window. It only builds data; the queries inside
// the kinds run later, when they are given a window.
DescricaoJanela descricaoNfS() {
    DescricaoJanela d;
    d.nome = QStringLiteral("frmConQZSNfS");
    d.titulo = QStringLiteral("Conferência de Notas Fiscais de Serviço");
    // The second date kind is the execution date, for which serviceNoteFilter names the column
    // DATACONCLUSAO.
    d.datas = {QStringLiteral("Emissão"), QStringLiteral("Execução")};
    d.dicasDatas = {QStringLiteral("Informação será selecionada pela data de Emissão"),
                    QStringLiteral("Informação será selecionada pela data de Execução")};
    d.rotuloDataInicial = QStringLiteral("Data de Emissão");
    d.rotuloDataSo1 = QStringLiteral("Execução");
    d.dicaDataInicial = QStringLiteral("Informe a data de Emissão inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Emissão final, F2 - Consulta calendário.");
    d.codigos = faixasDocumento(QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
                                QStringLiteral("Informe o Número da Nota Fiscal Final."),
                                QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"), false);
    // Gives the first code range the form of the note number: a typed "123" becomes "000000123",
    // while "SN" is padded with blanks. The range list must therefore hold at least one entry.
    d.codigos[0].forma = formaNumeroNfS;
    d.tipoNF = {QStringLiteral("Terceiro"), QStringLiteral("Própria")};
    // The query of the header list compares these texts letter by letter with campoValor, so
    // renaming one here without changing its branch there would drop the comparison of totals.
    d.valores = {QStringLiteral("Serviço"),        QStringLiteral("Desconto"),          QStringLiteral("PIS"),
                 QStringLiteral("COFINS"),         QStringLiteral("PIS Importação"),    QStringLiteral("COFINS Importação"),
                 QStringLiteral("Serviço Importação")};
    d.caixaOcultaNaCarga = 5;
    d.limpaCancelados = false;  // "&Limpar" keeps "Doc. Cancelados" here
    d.tipos = {serviceHeader(), serviceItems(), serviceImport(), serviceProcess(), serviceComplement(),
               serviceSummary(ServiceGroup::Servico), serviceSummary(ServiceGroup::Pis), serviceSummary(ServiceGroup::Cofins)};
    // The 6 is the number of the header box that compares the note total with its details, the one
    // check that depends on a chosen value field.
    d.validaPropria = [](CheckWindow& w) { return valueKindChosen(w, 6); };
    return d;
}

// Everything particular to this window lies in the description, which is built before the base
// class is constructed.
frmConQZSNfS::frmConQZSNfS(QWidget* parent) : CheckWindow(descricaoNfS(), parent) {}

}  // namespace vexqz::checks
