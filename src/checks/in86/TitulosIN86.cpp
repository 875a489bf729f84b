// The checks of the IN86 payable and receivable titles: one design, the register's letter.
#include "checks/in86/OutrosIN86.h"
#include "common/Session.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

// Accepts "C", "B" and the register's own letter. For payables "P" passes, while "R" returns the
// message with "C, P ou B". The comparison is exact, so case and blanks count, and an empty type
// gets the message too.
QString mensagemTipoOperacao(const QString& tipo, bool pagar) {
    const QString letra = pagar ? QStringLiteral("P") : QStringLiteral("R");
    if (tipo == QLatin1String("C") || tipo == QLatin1String("B") || tipo == letra) return {};
    return QStringLiteral("Tipo de Operação inválida deverá ser C, %1 ou B").arg(letra);
}

// One definition serves both registers; pagar decides the names, the letter and one report
// position. The lambdas run after this function has returned, so they capture letra, pagar and the
// titles by value; capturing them by reference would leave them pointing at dead locals.
DefinicaoIN86 definicaoTitulos(bool pagar) {
    DefinicaoIN86 d;
    // This letter selects the register in the table: it goes into the document lookup and into the
    // main query. The two must agree, or the lookup would offer document types of the other
    // register.
    const QString letra = pagar ? QStringLiteral("P") : QStringLiteral("R");
    const QString tipo = pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber");
    d.nome = pagar ? QStringLiteral("frmConQZTituCP") : QStringLiteral("frmConQZTituCR");
    d.titulo = QStringLiteral("Conferência de Títulos do ") + tipo;
    d.menu = pagar ? QStringLiteral("1.6.1.2.1- Contas a Pagar") : QStringLiteral("1.6.1.2.2- Contas a Receber");
    d.unidade = false;
    d.rotuloData = QStringLiteral("Data da Operação");
    d.dicaDataInicial = QStringLiteral("Informe a data da operação inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data da operação final, F2 - Consulta calendário.");
    // Keeps the general participant range and changes only its label and its order message for
    // this window.
    FaixaCodigo participante = participantRange(QStringLiteral("txtCodigo"));
    participante.rotulo = QStringLiteral("Código do Participante");
    participante.mensagemMaior = QStringLiteral("Código Participante inicial maior que a final, verifique e corrija");
    // The lookup text has a single question mark, for the company, so the letter is written into
    // the SQL with arg(). It can only be P or R, as chosen above, and never comes from a field of
    // the window.
    const FaixaCodigo documento = faixaCodigo(
        QStringLiteral("txtCodigoSec"), QStringLiteral("Documento"), 3,
        QStringLiteral("Informe o Código do Documento Inicial. F2 - Consulta os Códigos do Documentos cadastrados."),
        QStringLiteral("Informe o Código do Documento Final. F2 - Consulta os Códigos do Documentos cadastrados."),
        QStringLiteral("Tipo de Documento inicial maior que o final, verifique e corrija"),
        QStringLiteral("Selecione um Tipo de Documento"),
        QStringLiteral("SELECT DISTINCT TipoDocumento as Codigo, '' as Nome FROM QZFinTitulo WHERE CODIGOEMP = ? "
                       "AND TIPO = '%1' ORDER BY 1")
            .arg(letra));
    // The number range is built without a lookup title or query, and accordingly its hints don't
    // mention F2. The order of the three ranges matches the base names txtCodigo, txtCodigoSec and
    // txtCodigoTer used below.
    d.codigos = {participante, documento,
                 faixaCodigo(QStringLiteral("txtCodigoTer"), QStringLiteral("Número"), 12,
                             QStringLiteral("Informe o Número do Documento Inicial."), QStringLiteral("Informe o Número do Documento Final."),
                             QStringLiteral("Número de Documento inicial maior que o final, verifique e corrija"))};
    // Box 1 is the account and box 2 the participant; both titles and the query rely on this order
    // or on the names in the next list.
    d.caixas = {QStringLiteral("Conta Contábil"), QStringLiteral("Código Participante")};
    d.nomesCaixas = {QStringLiteral("chkContaContabil"), QStringLiteral("chkCodigoParticipante")};
    d.mostradas = 13;
    // The grid order differs from the SELECT order: grid column 0 shows field 2, the operation
    // date, and grid column 10 shows field 0, the account. Dates and values add the hidden column
    // of their sort key, 13 to 17, after the 13 visible ones.
    d.colunas = {colunaData(QStringLiteral("Data Operação"), 2, 13),
                 colTexto(QStringLiteral("Código do Participante"), 1),
                 colTexto(QStringLiteral("Doc."), 6),
                 colTexto(QStringLiteral("Número"), 7),
                 colunaData(QStringLiteral("Emissão"), 9, 14),
                 colunaData(QStringLiteral("Vencimento"), 10, 15),
                 colValor(QStringLiteral("Valor Original"), 8, 16),
                 colTexto(QStringLiteral("Tipo Oper."), 5),
                 colValor(QStringLiteral("Valor Operação"), 4, 17),
                 colTexto(QStringLiteral("Histórico"), 3),
                 colTexto(QStringLiteral("Conta Contábil"), 0),
                 colTexto(QStringLiteral("Nº de Arquivamento"), 11),
                 colMensagem()};
    completaChaves(d.colunas, 18);
    // The third number is the distance from a column to its sort key: the operation date goes from
    // 0 to 13, issue and due date from 4 and 5 to 14 and 15, the original value from 6 to 16 and
    // the operation value from 8 to 17. The rest sort by their own text.
    d.ordem = {{0, 0, 13}, {1, 3, 0}, {4, 5, 10}, {6, 6, 10}, {7, 7, 0}, {8, 8, 9}, {9, 12, 0}};
    const QString base = QStringLiteral("Títulos do ") + tipo;
    // Collects the ticked names first, since an empty result decides between the two endings. With
    // the participant box alone, payables give "Títulos do Contas a Pagar sem Código do
    // Participante cadastrados nas Tabelas Aux."
    d.tituloResultado = [base](const CheckWindow& w) {
        QString meio;
        if (w.caixaValida(1)) meio += QStringLiteral(" Conta Contábil");
        if (w.caixaValida(2)) meio += QStringLiteral(" Código do Participante");
        return base + (meio.isEmpty() ? QStringLiteral(" nos parâmetros informados")
                                      : QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas Aux."));
    };
    d.consulta = [letra, pagar](CheckWindow& w) {
        CondicaoSql c;
        c.e(QStringLiteral("T.CODIGOEMP = ?"), {gSessao().gCodigoEmp});
        c.e(QStringLiteral("T.TIPO = ?"), {letra});
        const QList<QPair<QString, QString>> faixas = {{QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigo")},
                                                       {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("txtCodigoSec")},
                                                       {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("txtCodigoTer")}};
        // Each pair adds one condition with two bound values, read from the base name plus Inicial
        // and Final. The column names are joined into the SQL text, so they have to be fixed names
        // from the list above; only the values are bound.
        for (const auto& f : faixas)
            c.e(QStringLiteral("T.") + f.first + QStringLiteral(" >= ? AND T.") + f.first + QStringLiteral(" <= ?"),
                {w.valor(f.second + QStringLiteral("Inicial")), w.valor(f.second + QStringLiteral("Final"))});
        filtroDatas(w, c, QStringLiteral("T.DATAOPERACAO"));
        // Each ticked box adds a condition of its own, so with both ticked a title is listed only
        // if neither its account nor its participant is registered.
        if (w.caixaValida(1)) c.e(semConta(QStringLiteral("T"), QStringLiteral("CODIGOCONTA")));
        if (w.caixaValida(2)) c.e(semParticipante(QStringLiteral("T")));
        // The column list and the row hook address these fields by number, so their order is
        // fixed. The sorting only sets the initial order of the grid.
        preencheIN86(w,
                     QStringLiteral("SELECT T.CODIGOCONTA, T.CODPARTICIPANTE, T.DATAOPERACAO, T.HISTORICO, T.VALOROPERACAO, "
                                    "T.TIPOOPERACAO, T.TIPODOCUMENTO, T.NUMERODOCUMENTO, T.VALORORIGINAL, T.DATAEMISSAO, "
                                    "T.DATAVENCIMENTO, T.NUMEROARQUIVO FROM QZFinTitulo T WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY T.DATAOPERACAO, T.CODPARTICIPANTE, T.TIPODOCUMENTO, T.NUMERODOCUMENTO"),
                     c.params, [pagar](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Field 5 of the SELECT is the operation type, displayed in grid column
                         // 7; its message goes to grid column 12. The row stays in the grid
                         // whether or not there is a message.
                         g->setTextMatrix(linha, 12, mensagemTipoOperacao(q.value(5).toString(), pagar));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE TÍTULOS DO ") + tipo.toUpper();
    // The title is copied into the lambda as it stands at this point, so it must be assigned
    // before. It has 40 characters for payables and 42 for receivables, hence the positions 42 and
    // 44, each leaving one blank before the validation text.
    d.tituloRelatorioDe = [pagar, t = d.tituloRelatorio](const FiltrosConsulta& f) {
        QString v;
        if (f.marcada(QStringLiteral("chkContaContabil"))) v += QStringLiteral(" CONTA CONTÁBIL");
        if (f.marcada(QStringLiteral("chkCodigoParticipante"))) v += QStringLiteral(" CÓDIGO DE PARTICIPANTE");
        return LinhaRelatorio().em(1, t).em(pagar ? 42 : 44, v.isEmpty() ? QStringLiteral(" ") : QStringLiteral("- VALIDA") + v).texto();
    };
    d.margem = 2;
    d.linhaEmBranco = false;
    d.filtros = [](const FiltrosConsulta& f) {
        QString periodo =
            textoPeriodo(QStringLiteral("DATA OPERAÇÃO"), f.texto(QStringLiteral("txtInicial")), f.texto(QStringLiteral("txtFinal")));
        // Changes only the text for an open period, adding a blank before the colon. The pattern
        // must match the end of the label passed to textoPeriodo, or nothing is replaced.
        periodo.replace(QStringLiteral("OPERAÇÃO: TODAS "), QStringLiteral("OPERAÇÃO : TODAS "));
        return QStringList{
            LinhaRelatorio()
                .em(1, periodo)
                .em(47, QStringLiteral("CÓDIGO DO PARTICIPANTE DE:") + f.texto(QStringLiteral("txtCodigoInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoFinal")))
                .texto(),
            LinhaRelatorio()
                .em(1, QStringLiteral("    DOCUMENTO DE:       ") + f.texto(QStringLiteral("txtCodigoSecInicial")) + QStringLiteral(" ATÉ ") +
                           f.texto(QStringLiteral("txtCodigoSecFinal")))
                .em(63, QStringLiteral("NÚMERO DE:  ") + f.texto(QStringLiteral("txtCodigoTerInicial")) + QStringLiteral(" ATÉ ") +
                            f.texto(QStringLiteral("txtCodigoTerFinal")))
                .texto()};
    };
    // Two headings for the two lines of d.bloco, with the same positions: the 11 blanks that open
    // the second one put the account heading in column 12, where the block prints the account.
    d.colunasRelatorio = {QStringLiteral("DATA OPER. PARTICIPANTE   DOC NÚMERO        EMISSÃO   VENCIMENTO     VALOR ORIGINAL O     "
                                         "VALOR OPERAÇÃO HISTÓRICO"),
                          QStringLiteral("           CONTA CONTÁBIL               Nº ARQUIVO   MENSAGEM                           "
                                         "                          ")};
    // A title always takes two lines, because the message shares the second one with the account
    // and the archive number instead of getting its own as in the asset report. The numbers are
    // grid columns, so 0 is the operation date. Texts are cut to the room they have: the history
    // from 106 with 50 characters and the message from 54 with 102 both end in column 155. The
    // values are right-aligned in 18 columns, 66 to 83 and 87 to 104, with the operation type
    // between them in 85.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{LinhaRelatorio()
                               .em(1, g.textMatrix(r, 0))
                               .em(12, g.textMatrix(r, 1))
                               .em(27, g.textMatrix(r, 2))
                               .em(31, g.textMatrix(r, 3))
                               .em(44, g.textMatrix(r, 4))
                               .em(55, g.textMatrix(r, 5))
                               .direita(66, g.textMatrix(r, 6), 18)
                               .em(85, g.textMatrix(r, 7))
                               .direita(87, g.textMatrix(r, 8), 18)
                               .em(106, g.textMatrix(r, 9).left(50))
                               .texto(),
                           LinhaRelatorio()
                               .em(12, g.textMatrix(r, 10).left(28))
                               .em(41, g.textMatrix(r, 11).left(12))
                               .em(54, g.textMatrix(r, 12).left(102))
                               .texto()};
    };
    return d;
}

}  // namespace vexqz::checks
