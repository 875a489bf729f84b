/*
 * Builds the description of a window that checks the withholdings in QZSFisImRet, row by row or
 * summed by nature, declarant condition, revenue nature or withholding code. The queries share
 * filtroRetencao for the common limits and participantes for the participant range, then hand text
 * and bound values to preenche, whose callback turns codes into readable cells. A withholding
 * knows its participant only by CNPJ/CPF, and the length of that number decides whether company or
 * person codes apply. Query fields, grid columns and key columns are tied by number and have to be
 * changed together.
 */
#include "checks/other/frmConQZSOuRe.h"

#include <QSqlQuery>

#include "checks/other/FiltroRegistros.h"
#include "checks/other/RegrasOutros.h"
#include "common/Consultas.h"
#include "common/Session.h"

namespace vexqz::checks {

namespace {

// One length expression that both backends know.
const QString kTamanhoCnpj = QStringLiteral("LENGTH(RTRIM(R.CNPJPARTICIPANTE))");

// Two pairs of combos, each a start and an end. The names given here are read again by codigoCombo
// in filtroRetencao and must match there. Nature codes compare as text, which agrees with their
// numeric order only while they have two digits: "02" comes before "10", but "2" would come after
// it.
QList<RegraCombo> withheldComboRules() {
    return comboRange({.nome = QStringLiteral("txtIndNatRetencaoIni"),
                       .rotulo = QStringLiteral("Ind. Natureza da Retenção na Fonte:"),
                       .dica = QStringLiteral("Selecione o indicador inicial de Natureza da Retenção na Fonte."),
                       .itens = itensIndicador(naturezasRetencao()),
                       .largura = 2,
                       .vazio = QStringLiteral("01"),
                       .mensagemInvalido = QStringLiteral("Código indicador inválido, verifique e corrija")},
                      QStringLiteral("txtIndNatRetencaoFim"),
                      QStringLiteral("Selecione o indicador final de Natureza da Retenção na Fonte."), QStringLiteral("99"),
                      QStringLiteral("Código indicador inicial maior que indicador final, verifique e corrija")) +
           // The condition codes compare as numbers.
           comboRange({.nome = QStringLiteral("txtIndCondDeclIni"),
                       .rotulo = QStringLiteral("Cond. da PJ declarante"),
                       .dica = QStringLiteral("Selecione o Indicador inicial da condição da pessoa jurídica declarante."),
                       .itens = itensIndicador(condicoesDeclarante()),
                       .largura = 1,
                       .vazio = QStringLiteral("0"),
                       .mensagemInvalido = QStringLiteral("Indicador inválido, verifique e corrija"),
                       .numerica = true},
                      QStringLiteral("txtIndCondDeclFim"),
                      QStringLiteral("Selecione o Indicador final da condição da pessoa jurídica declarante."), QStringLiteral("1"),
                      QStringLiteral("Indicador inicial maior que inidicador final, verifique e corrija"));
}

// Company, unit, nature and condition ranges, dates.
CondicaoSql filtroRetencao(const CheckWindow& w) {
    // The alias R is fixed by this call and by the conditions below, and kTamanhoCnpj uses it too,
    // so each query must name QZSFisImRet R.
    CondicaoSql c = filtroRegistro(w, QStringLiteral("R"), QStringLiteral("DATARETENCAO"));
    // Both ends are included, and a start equal to the end selects one code. A null code satisfies
    // neither comparison. The values must stay in the order of the question marks.
    c.e(QStringLiteral("R.INDNATRETENCAO >= ? AND R.INDNATRETENCAO <= ?"),
        {codigoCombo(w, QStringLiteral("txtIndNatRetencaoIni")), codigoCombo(w, QStringLiteral("txtIndNatRetencaoFim"))});
    c.e(QStringLiteral("R.INDCONDDECL >= ? AND R.INDCONDDECL <= ?"),
        {codigoCombo(w, QStringLiteral("txtIndCondDeclIni")), codigoCombo(w, QStringLiteral("txtIndCondDeclFim"))});
    return c;
}

// The participant range, matched through the participants of the login company by CNPJ/CPF.
// The default range takes every withholding (a CNPJ/CPF without participant too); "CNPJ/CPF"
// lists the withholdings that no participant of the range matches.
void participantes(const CheckWindow& w, CondicaoSql& c, bool semParticipante) {
    const QString de = w.valor(QStringLiteral("txtCodigoTerInicial"));
    const QString ate = w.valor(QStringLiteral("txtCodigoTerFinal"));
    // Only a blank start together with exactly this run of Z counts as the default. Any other end,
    // even one that covers all participants, goes through the EXISTS test and so drops
    // withholdings whose CNPJ/CPF has no participant.
    const bool padrao = de.trimmed().isEmpty() && ate == QLatin1String("ZZZZZZZZZZZZZZ");
    if (padrao && !semParticipante) return;
    // EXISTS is used instead of a join because several participants may carry the same CNPJ/CPF; a
    // join would repeat the withholding and inflate the sums of the summaries.
    const QString existe = QStringLiteral("EXISTS (SELECT 1 FROM QZSCadastroPJPF PJ WHERE PJ.CODIGOEMP = ? AND "
                                          "PJ.CODPARTICIPANTE >= ? AND PJ.CODPARTICIPANTE <= ? AND PJ.CNPJCPF = R.CNPJPARTICIPANTE)");
    // With the range 100 to 200, the plain test keeps withholdings whose CNPJ/CPF belongs to a
    // participant in that range. With NOT, a withholding that only participant 300 matches is
    // listed too, since nobody inside the range has its number. The three values follow the marks:
    // company, start, end.
    c.e((semParticipante ? QStringLiteral("NOT ") : QString()) + existe, {gSessao().gCodigoEmp, de, ate});
}

// The detailed list, one row for each withholding. Codes come straight from the query, and next to
// each one stands a column without a field that the callback fills with its text.
TipoRegistro registro() {
    TipoRegistro t;
    t.caption = QStringLiteral("Registro");
    t.dica = QStringLiteral("Informação será selecionada pelo registro");
    t.caixas = {QStringLiteral("Cod. Retenção"), QStringLiteral("CNPJ/CPF"), QString(), QString(), QString(), QString()};
    // Box 1 is the withholding code and box 2 the CNPJ/CPF, counted from 1 as in the caixaValida
    // calls below; the remaining captions stay empty.
    t.desmarca = {1, 2};
    // Columns 0 to 16 are shown, and the keys of the date and the four values take 17 to 21.
    t.mostradas = 17;
    t.colunas = {colunaTexto(QStringLiteral("Unidade"), 0),
                 colunaAmostra(QStringLiteral("CNPJ/CPF"), -1, QStringLiteral("##.###.###/####-##")),
                 colunaAmostra(QStringLiteral("Razão Social"), -1, kCinquentaBrancos),
                 colunaTexto({}, 2),
                 colunaAmostra(QStringLiteral("Nat. da Retenção"), -1, QStringLiteral("Retenção por Fabricante de Máquinas e Veículos")),
                 colunaTexto({}, 3),
                 colunaAmostra(QStringLiteral("Cond. do Declarante"), -1, QStringLiteral("Responsável pelo Recolhimento")),
                 colunaTexto({}, 4),
                 colunaAmostra(QStringLiteral("Nat. da Receita"), -1, QStringLiteral("Receita de Natureza Cumulativa")),
                 colunaTexto({}, 5),
                 colunaTexto(QStringLiteral("Código de Retenção"), -1),
                 colunaData(QStringLiteral("Data Ret."), 6, 17),
                 colunaValor(QStringLiteral("Base Calc. Ret."), 7, 18),
                 colunaValor(QStringLiteral("Valor Ret."), 8, 19),
                 colunaValor(QStringLiteral("Valor PIS/Pasep"), 9, 20),
                 colunaValor(QStringLiteral("Valor COFINS"), 10, 21),
                 colunaTexto({}, -1)};
    completaChaves(t.colunas, 22);
    // The date and the values, columns 11 to 15, sort on the column 6 further on: 11 + 6 = 17 up
    // to 15 + 6 = 21. The message in column 16 sorts as text, which is why it has an entry of its
    // own.
    t.ordem = {{0, 10, 0}, {16, 16, 0}, {11, 15, 6}};
    t.colunasFixas = 3;  // Unidade, CNPJ/CPF and Razão Social stay in view
    t.titulo = [](const CheckWindow& w) {
        return tituloComCaixas(w, QStringLiteral("Registro de Contribuição Retida na Fonte"),
                               {QStringLiteral(" Cod. Retenção"), QStringLiteral(" CNPJ/CPF")});
    };
    t.consulta = [](CheckWindow& w) {
        CondicaoSql c = filtroRetencao(w);
        // A number longer than 11 characters must have its code in group PJ, a shorter one or one
        // of 11 in group PF. A 14-character CNPJ whose code exists only under PF is therefore
        // listed. The single arg call replaces both places of %1. A null number has no length and
        // meets neither half.
        if (w.caixaValida(1))
            c.e(QStringLiteral("((%1 > 11 AND NOT EXISTS (SELECT 1 FROM CODRECFED F WHERE F.TIPO = 'DIRF' AND F.GRUPO = 'PJ' AND "
                               "F.CODIGO = R.CODIGORETENCAO)) OR (%1 <= 11 AND NOT EXISTS (SELECT 1 FROM CODRECFED F WHERE "
                               "F.TIPO = 'DIRF' AND F.GRUPO = 'PF' AND F.CODIGO = R.CODIGORETENCAO)))")
                    .arg(kTamanhoCnpj));
        // Called whether or not box 2 is ticked: without it the participant range still has to
        // apply, with it the same test is negated.
        participantes(w, c, w.caixaValida(2));
        const QString sql = QStringLiteral("SELECT R.CODIGOUNIDADE, R.CNPJPARTICIPANTE, R.INDNATRETENCAO, R.INDCONDDECL, "
                                           "R.INDNATRECEITA, R.CODIGORETENCAO, R.DATARETENCAO, R.BASECALCRET, R.VALORRETENCAO, "
                                           "R.VALORPISRET, R.VALORCOFINSRET FROM QZSFisImRet R WHERE ") +
                            c.sql +
                            QStringLiteral(" ORDER BY R.DATARETENCAO, R.CNPJPARTICIPANTE, R.INDNATRETENCAO, R.INDCONDDECL, "
                                           "R.INDNATRECEITA, R.CODIGORETENCAO");
        // The fields are read by position, so the SELECT above can't be reordered on its own.
        w.preenche(sql, c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
            const QString cnpj = q.value(1).toString();
            const QString natureza = q.value(2).toString(), condicao = q.value(3).toString(), receita = q.value(4).toString();
            g->setTextMatrix(linha, 1, cnpjCpfMostrado(cnpj));
            // The name is looked up for each row by its number, not joined in the query, so the
            // row count stays that of the withholdings.
            g->setTextMatrix(linha, 2, rightTrimmed(RazaoSocialParticipanteSped(cnpj, QStringLiteral("CNPJ"))));
            g->setTextMatrix(linha, 4, textoIndicador(naturezasRetencao(), natureza));
            g->setTextMatrix(linha, 6, textoIndicador(condicoesDeclarante(), condicao));
            const QString textoReceita = textoIndicador(naturezasReceita(), receita);
            // A revenue nature without a text leaves a single blank in the cell instead of an
            // empty string.
            g->setTextMatrix(linha, 8, textoReceita.isEmpty() ? QStringLiteral(" ") : textoReceita);
            // The same code can be looked up under PJ or PF, so the kind of person has to go
            // along. This choice should agree with the length test of box 1, or a code could be
            // listed as missing and still show a description.
            g->setTextMatrix(linha, 10,
                             DescricaoRetencaoDirf(q.value(5).toString(), ehPessoaJuridica(cnpj) ? QStringLiteral("PJ") : QStringLiteral("PF")));
            // The message is worked out from the three indicators together and goes to the last
            // shown column.
            g->setTextMatrix(linha, 16, mensagemRetencao(natureza, condicao, receita));
        });
    };
    return t;
}

// Codigo has to stay last. captions, dicas and titulos have four entries, but cabecalhos, amostras
// and colunas have only the first three, and the branch for Codigo returns before they are
// indexed.
enum class WithheldGroup { Natureza, Condicao, Receita, Codigo };

// The order of these sums is the order of the columns in colunasSomas.
const QString kSomas = QStringLiteral("SUM(R.BASECALCRET), SUM(R.VALORRETENCAO), SUM(R.VALORPISRET), SUM(R.VALORCOFINSRET)");

// primeira is the query field of the first sum and chave its key column; the other three follow
// on. With 2 and 7, fields 2 to 5 get keys 7 to 10.
QList<Coluna> colunasSomas(int primeira, int chave) {
    return {colunaValor(QStringLiteral("Base Calc. Ret."), primeira, chave),
            colunaValor(QStringLiteral("Valor Ret."), primeira + 1, chave + 1),
            colunaValor(QStringLiteral("Valor PIS/Pasep"), primeira + 2, chave + 2),
            colunaValor(QStringLiteral("Valor COFINS"), primeira + 3, chave + 3)};
}

TipoRegistro withheldSummary(WithheldGroup grupo) {
    static const QStringList captions = {QStringLiteral("Res. Nat.da Retenção"), QStringLiteral("Res. Cond. Declarante"),
                                         QStringLiteral("Res. Nat. da Receita"), QStringLiteral("Res. Cod.da Retenção")};
    static const QStringList dicas = {QStringLiteral("Consulta Resumo por Natureza da Retenção"),
                                      QStringLiteral("Consulta Resumo por Condição do Declarante"),
                                      QStringLiteral("Consulta Resumo por Natureza da Receita"),
                                      QStringLiteral("Consulta Resumo por Código de Retenção")};
    static const QStringList titulos = {QStringLiteral("Resumo por Natureza da Retenção nos parâmetros informados"),
                                        QStringLiteral("Resumo por Condição do Declarante nos parâmetros informados"),
                                        QStringLiteral("Resumo por Natureza da Receita nos parâmetros informados"),
                                        QStringLiteral("Resumo por Código de Retenção nos parâmetros informados")};
    const int i = int(grupo);
    TipoRegistro t;
    t.caption = captions.at(i);
    t.dica = dicas.at(i);
    const QString titulo = titulos.at(i);
    t.titulo = [titulo](const CheckWindow&) { return titulo; };
    // The code summary differs from the others: the same code may stand for a person and for a
    // company, so it needs a kind column in front and a query in two halves.
    if (grupo == WithheldGroup::Codigo) {
        t.mostradas = 7;
        t.colunas = {colunaAmostra(QStringLiteral("Origem"), -1, QStringLiteral("P.Jurídica")), colunaTexto(QStringLiteral("Cod. Retenção"), 1)};
        t.colunas << colunasSomas(2, 7) << colunaTexto(QStringLiteral("Descrição"), -1);
        completaChaves(t.colunas, 11);
        // The sums in columns 2 to 5 sort on 7 to 10, a distance of 5.
        t.ordem = {{0, 1, 0}, {6, 6, 0}, {2, 5, 5}};
        t.consulta = [](CheckWindow& w) {
            CondicaoSql c = filtroRetencao(w);
            participantes(w, c, false);
            // Persons (CPF, at most 11 characters) first, then companies.
            const QString parte = QStringLiteral("SELECT '%1' AS PTIPO, R.CODIGORETENCAO, ") + kSomas +
                                  QStringLiteral(" FROM QZSFisImRet R WHERE ") + c.sql + QStringLiteral(" AND ") + kTamanhoCnpj +
                                  QStringLiteral(" %2 11 GROUP BY R.CODIGORETENCAO");
            // parte is a template: %1 becomes the kind and %2 the comparison with 11. The filter
            // text is already inside it, so that text must not contain place marks such as %1; its
            // values travel as question marks. The union is sorted by position, kind and then
            // code, and 'PF' comes before 'PJ'.
            const QString sql = parte.arg(QStringLiteral("PF"), QStringLiteral("<=")) + QStringLiteral(" UNION ALL ") +
                                parte.arg(QStringLiteral("PJ"), QStringLiteral(">")) + QStringLiteral(" ORDER BY 1, 2");
            // The filter stands once in each half of the union, so its values are bound twice, in
            // the same order.
            w.preenche(sql, c.params + c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                // The kind read from the row also picks the group in which the code's description
                // is looked up.
                const QString tipo = q.value(0).toString();
                g->setTextMatrix(linha, 0, tipo == QLatin1String("PJ") ? QStringLiteral("P.Jurídica") : QStringLiteral("P.Física"));
                g->setTextMatrix(linha, 6, DescricaoRetencaoDirf(q.value(1).toString(), tipo));
            });
        };
        return t;
    }
    static const QStringList cabecalhos = {QStringLiteral("Nat. da Retenção"), QStringLiteral("Cond. do Declarante"),
                                           QStringLiteral("Nat. da Receita")};
    static const QStringList amostras = {QStringLiteral("Retenção por outras Entidades da Administração Pública Federal"),
                                         QStringLiteral("Beneficiária da Retenção / Recolhimento"),
                                         QStringLiteral("Receita de Natureza Não Cumulativa")};
    // The three indicator summaries share one layout: code in 0, sums in 1 to 4 with keys 6 to 9,
    // description in 5.
    t.mostradas = 6;
    t.colunas = {colunaTexto(cabecalhos.at(i), 0)};
    t.colunas << colunasSomas(1, 6) << colunaAmostra(QStringLiteral("Descrição"), -1, amostras.at(i));
    completaChaves(t.colunas, 10);
    t.ordem = {{0, 0, 0}, {5, 5, 0}, {1, 4, 5}};
    t.consulta = [grupo](CheckWindow& w) {
        CondicaoSql c = filtroRetencao(w);
        participantes(w, c, false);
        // A column name can't be bound as a value, so it is taken from this fixed list and joined
        // into the text.
        static const QStringList colunas = {QStringLiteral("R.INDNATRETENCAO"), QStringLiteral("R.INDCONDDECL"),
                                            QStringLiteral("R.INDNATRECEITA")};
        const QString g = colunas.at(int(grupo));
        const QString sql = QStringLiteral("SELECT ") + g + QStringLiteral(", ") + kSomas +
                            QStringLiteral(" FROM QZSFisImRet R WHERE ") + c.sql + QStringLiteral(" GROUP BY ") + g +
                            QStringLiteral(" ORDER BY ") + g;
        w.preenche(sql, c.params, [grupo](const QSqlQuery& q, FlexGrid* grade, int linha) {
            // Uses the same indicator lists as the detailed rows, so a code reads alike in both.
            // The choice must match the column picked by colunas: Receita is what remains after
            // the first two.
            const QList<CodigoIndicador>& lista = grupo == WithheldGroup::Natureza   ? naturezasRetencao()
                                                  : grupo == WithheldGroup::Condicao ? condicoesDeclarante()
                                                                             : naturezasReceita();
            grade->setTextMatrix(linha, 5, textoIndicador(lista, q.value(0).toString()));
        });
    };
    return t;
}

}  // namespace

DescricaoJanela descricaoOuRe() {
    // The combo rules go in with the base description, before the participant range and the list
    // types are set.
    DescricaoJanela d = descricaoRegistro(QStringLiteral("frmConQZSOuRe"),
                                          QStringLiteral("Conferência de Registro de Contribuição Retida na Fonte"),
                                          QStringLiteral("Registro"),
                                          QStringLiteral("Informe a data do registro inicial, F2 - Consulta calendário."),
                                          QStringLiteral("Informe a data do registro final, F2 - Consulta calendário."),
                                          withheldComboRules());
    d.codigos = {faixaParticipante()};
    // The detailed list comes first, then the summaries. Only the first one has boxes, so the
    // search for unmatched codes and numbers is offered there alone.
    d.tipos = {registro(), withheldSummary(WithheldGroup::Natureza), withheldSummary(WithheldGroup::Condicao), withheldSummary(WithheldGroup::Receita), withheldSummary(WithheldGroup::Codigo)};
    return d;
}

// The class adds no behaviour of its own; a change to this window belongs in descricaoOuRe or the
// functions it calls.
frmConQZSOuRe::frmConQZSOuRe(QWidget* parent) : CheckWindow(descricaoOuRe(), parent) {}

}  // namespace vexqz::checks
