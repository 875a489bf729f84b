// The check of the IN86 participants (people and companies of the IN86 files).
#include "checks/in86/NotasIN86.h"
#include "checks/in86/OutrosIN86.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

// Builds the check of the registered people and companies and formats their tax number and postal
// code. definicaoTEmp returns a DefinicaoIN86 whose lambdas run later: validaPropria settles the
// unit, consulta turns ranges and ticked boxes into one query on QZCadastroPJPF, and bloco prints
// the filled grid. The formatters serve the row callback of consulta, which writes the readable
// form to a visible column while the raw value stays in a hidden one for sorting. Boxes are
// addressed by position, so their order is shared by the title, the query and the report.
QString cnpjCpfParticipante(const QString& valor) {
    const QString t = valor.trimmed();
    // A null or blank number gives an empty cell instead of a formatted row of zeros.
    if (t.isEmpty()) return {};
    // The length alone decides: 11 characters are taken as a CPF, and any other length goes to the
    // CNPJ format. A zero is put in front there, so a number of 14 digits reaches FormataCnpj with
    // 15 characters.
    return t.size() == 11 ? FormataCpf(t) : FormataCnpj(QStringLiteral("0") + t);
}

QString cepParticipante(const QString& cep) {
    // Pads on the left and keeps the last eight characters: "1310100" becomes "01310100", shown as
    // "01310-100". An empty code becomes "00000-000", and one longer than eight loses its first
    // characters.
    const QString c = (QStringLiteral("00000000") + cep.trimmed()).right(8);
    return c.left(5) + QLatin1Char('-') + c.mid(5);
}

DefinicaoIN86 definicaoTEmp() {
    // Starts from an empty definition and not from the notes' common one, so captions, ranges and
    // boxes are set here in full.
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZTEmp");
    d.titulo = QStringLiteral("Conferência de Pessoas Físicas e Jurídicas");
    d.menu = QStringLiteral("1.6.1.9.1- Pessoas Físicas e Jurídicas");
    // Participants are registered per company, and the query has no unit condition on P. The unit
    // serves only the fiscal documents box, hence optional.
    d.unidade = false;
    d.unidadeOpcional = true;
    // No period is asked for, and consulta adds no date condition.
    d.semDatas = true;
    FaixaCodigo participante = participantRange(QStringLiteral("txtCodigo"));
    // These base names get the endings Inicial and Final when consulta and filtros read the boxes.
    // The lookup offers a município cut to 20 characters, the same cut that the check on GRLAMUNI
    // compares with P.MUNICIPIO.
    d.codigos = {participante,
                 faixaCodigo(QStringLiteral("txtCodigoSec"), QStringLiteral("Município"), 20,
                             QStringLiteral("Informe o Município Inicial. F2 - Consulta Municípios."),
                             QStringLiteral("Informe o Município Final. F2 - Consulta Municípios."),
                             QStringLiteral("Município inicial maior que o final, verifique e corrija"),
                             QStringLiteral("Selecione um Município"),
                             QStringLiteral("SELECT SUBSTR(MUNICIPIO, 1, 20) as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI "
                                            "ORDER BY 2,1")),
                 faixaCodigo(QStringLiteral("txtCodigoTer"), QStringLiteral("UF"), 2,
                             QStringLiteral("Informe a Unidade de Federação Inicial. F2 - Consulta Unidades de Federação."),
                             QStringLiteral("Informe a Unidade de Federação Final. F2 - Consulta Unidades de Federação."),
                             QStringLiteral("UF inicial maior que o final, verifique e corrija"), QStringLiteral("Selecione uma UF"),
                             QStringLiteral("SELECT UNIDADE_FEDERACAO  as Codigo, DESCRICAO_UF as Nome FROM GRLAUFED ORDER BY "
                                            "UNIDADE_FEDERACAO")),
                 faixaCodigo(QStringLiteral("txtCodigoQua"), QStringLiteral("País"), 20,
                             QStringLiteral("Informe o País Inicial. F2 - Consulta Países."),
                             QStringLiteral("Informe o País Final. F2 - Consulta Países."),
                             QStringLiteral("País inicial maior que o final, verifique e corrija"), QStringLiteral("Selecione um País"),
                             QStringLiteral("SELECT ABREVIADA_PAIS as Codigo, PAIS as Nome FROM GRLAPAIS ORDER BY 1 "))};
    d.caixas = {QStringLiteral("Município"), QStringLiteral("UF"), QStringLiteral("País"), QStringLiteral("Em Cnt. a Pagar"),
                QStringLiteral("Em Cnt. a Receber"), QStringLiteral("Em Doc. Fiscais")};
    // Runs parallel to d.caixas, and caixaValida counts the same order from 1: 1 to 3 are
    // município, UF and país, 4 payables, 5 receivables and 6 fiscal documents.
    d.nomesCaixas = {QStringLiteral("chkMunicipio"), QStringLiteral("chkUF"), QStringLiteral("chkPais"),
                     QStringLiteral("chkEmCPG"), QStringLiteral("chkEmCRB"), QStringLiteral("chkEmFiscal")};
    d.mostradas = 13;
    // The number is the field's position in the SELECT. A -1 means no field is copied: CNPJ/CPF
    // and CEP are written by the row callback. The two untitled columns at the end, 13 and 14,
    // keep their raw values from fields 2 and 11.
    d.colunas = {colTexto(QStringLiteral("Código do Participante"), 1),
                 colTexto(QStringLiteral("Razão Social"), 5),
                 colTexto(QStringLiteral("CNPJ/CPF"), -1),
                 colTexto(QStringLiteral("Insc. Estadual"), 3),
                 colTexto(QStringLiteral("Insc. Municipal"), 4),
                 colTexto(QStringLiteral("Endereco"), 6),
                 colTexto(QStringLiteral("Bairro"), 7),
                 colTexto(QStringLiteral("Município"), 8),
                 colTexto(QStringLiteral("UF"), 9, Coluna::Centro),
                 colTexto(QStringLiteral("País"), 10),
                 colTexto(QStringLiteral("CEP"), -1, Coluna::Centro),
                 colunaData(QStringLiteral("Data Atualização"), 0, 15),
                 colMensagem(),
                 colTexto({}, 2),
                 colTexto({}, 11)};
    // Fifteen columns are listed above, so this adds column 15, the key of the update date. The
    // sort distances lead to the hidden ones: 2 + 11 = 13, 10 + 4 = 14 and 11 + 4 = 15.
    completaChaves(d.colunas, 16);
    // CNPJ/CPF sorts on its bare digits, as text.
    d.ordem = {{0, 1, 0}, {2, 2, 11, true}, {3, 9, 0}, {10, 11, 4}, {12, 12, 0}};
    d.validaPropria = [](CheckWindow& w) {
        // The unit counts only for the fiscal documents' option.
        if (!w.caixaValida(6)) return true;
        // Tested before the lookup, so an empty unit gets its own message and the field to return
        // to.
        if (w.valor(QStringLiteral("txtUnidade")).trimmed().isEmpty())
            return w.falha(QStringLiteral("Pelo menos uma Unidade deverá ser informada, verifique e corrija"),
                           w.campo(QStringLiteral("txtUnidade")));
        // validaUnidade leaves its outcome in erroUnidade, so it has to run before the flag is
        // read.
        w.validaUnidade();
        return !w.erroUnidade;
    };
    d.tituloResultado = [](const CheckWindow& w) {
        QString s = QStringLiteral("Pessoas Físicas ou Jurídicas");
        // The first three boxes look for missing registrations and share the words " sem" and "
        // cadastrados nas Tabelas ", which are added once however many are ticked. The other three
        // state where a participant appears: with box 4 alone the title ends in " em Doc. do
        // Contas a Pagar".
        const bool geo = w.caixaValida(1) || w.caixaValida(2) || w.caixaValida(3);
        if (geo) s += QStringLiteral(" sem");
        if (w.caixaValida(1)) s += QStringLiteral(" Município ");
        if (w.caixaValida(2)) s += QStringLiteral(" UF");
        if (w.caixaValida(3)) s += QStringLiteral(" País");
        if (geo) s += QStringLiteral(" cadastrados nas Tabelas ");
        if (w.caixaValida(4)) s += QStringLiteral(" em Doc. do Contas a Pagar");
        if (w.caixaValida(5)) s += QStringLiteral(" em Doc. do Contas a Receber");
        if (w.caixaValida(6)) s += QStringLiteral(" em Doc. Fiscais");
        // Covers the case of no ticked box, when just the ranges select the rows.
        if (!geo && !w.caixaValida(4) && !w.caixaValida(5) && !w.caixaValida(6)) s += QStringLiteral(" nos parâmetros informados");
        return s;
    };
    d.consulta = [](CheckWindow& w) {
        CondicaoSql c;
        // The company comes first and its value is bound first; the later conditions add their
        // values in the same order as their ? marks.
        c.e(QStringLiteral("P.CODIGOEMP = ?"), {gSessao().gCodigoEmp});
        const QList<QPair<QString, QString>> faixas = {{QStringLiteral("CODPARTICIPANTE"), QStringLiteral("txtCodigo")},
                                                       {QStringLiteral("MUNICIPIO"), QStringLiteral("txtCodigoSec")},
                                                       {QStringLiteral("UF"), QStringLiteral("txtCodigoTer")},
                                                       {QStringLiteral("PAIS"), QStringLiteral("txtCodigoQua")}};
        // Both ends are inclusive and are applied in any case. Only column names from the fixed
        // list above go into the SQL text; what the user typed is bound.
        for (const auto& f : faixas)
            c.e(QStringLiteral("P.") + f.first + QStringLiteral(" >= ? AND P.") + f.first + QStringLiteral(" <= ?"),
                {w.valor(f.second + QStringLiteral("Inicial")), w.valor(f.second + QStringLiteral("Final"))});
        // SUBSTR reads alike on both backends.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM GRLAMUNI X WHERE P.MUNICIPIO = SUBSTR(X.MUNICIPIO, 1, 20) AND "
                               "P.UF = X.UNIDADE_FEDERACAO)"));
        // The conditions narrow each other, so ticking UF and País lists participants for whom
        // both are unregistered, not either one.
        if (w.caixaValida(2)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM GRLAUFED X WHERE P.UF = X.UNIDADE_FEDERACAO)"));
        if (w.caixaValida(3)) c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM GRLAPAIS X WHERE P.PAIS = X.ABREVIADA_PAIS)"));
        // One text serves both kinds of title, with the kind bound as P or R. With boxes 4 and 5
        // both ticked it is added twice, and a participant then needs a title of each kind.
        const QString titulos = QStringLiteral("EXISTS (SELECT 1 FROM QZFinTitulo X WHERE X.CODIGOEMP = P.CODIGOEMP AND "
                                               "X.CODPARTICIPANTE = P.CODPARTICIPANTE AND X.TIPO = ?)");
        if (w.caixaValida(4)) c.e(titulos, {QStringLiteral("P")});
        if (w.caixaValida(5)) c.e(titulos, {QStringLiteral("R")});
        if (w.caixaValida(6)) {
            // Read once and bound four times, since each of the four subqueries has its own ? for
            // the unit. A subquery added or removed needs the list of values changed to match.
            const QString u = w.valor(QStringLiteral("txtUnidade"));
            // A participant counts when found in at least one place: as participant or as carrier
            // in QZFisNFPJM, or as participant in QZFisNFTrM or QZFisNFSrM. The outer parentheses
            // keep the ORs together as one condition beside the others.
            c.e(QStringLiteral("(EXISTS (SELECT 1 FROM QZFisNFPJM X WHERE X.CODIGOEMP = P.CODIGOEMP AND X.CODIGOUNIDADE = ? AND "
                               "X.CODPARTICIPANTE = P.CODPARTICIPANTE) OR EXISTS (SELECT 1 FROM QZFisNFPJM X WHERE "
                               "X.CODIGOEMP = P.CODIGOEMP AND X.CODIGOUNIDADE = ? AND X.CODTRANSPORTE = P.CODPARTICIPANTE) "
                               "OR EXISTS (SELECT 1 FROM QZFisNFTrM X WHERE X.CODIGOEMP = P.CODIGOEMP AND X.CODIGOUNIDADE = ? "
                               "AND X.CODPARTICIPANTE = P.CODPARTICIPANTE) OR EXISTS (SELECT 1 FROM QZFisNFSrM X WHERE "
                               "X.CODIGOEMP = P.CODIGOEMP AND X.CODIGOUNIDADE = ? AND X.CODPARTICIPANTE = P.CODPARTICIPANTE))"),
                {u, u, u, u});
        }
        // The field order is what d.colunas refers to, from 0 for the update date to 11 for the
        // CEP. A new field belongs at the end, or those numbers must be changed.
        preencheIN86(w,
                     QStringLiteral("SELECT P.DATAATUALIZACAO, P.CODPARTICIPANTE, P.CNPJCPF, P.INSCESTADUAL, P.INSCMUNICIPAL, "
                                    "P.RAZAOSOCIAL, P.ENDERECO, P.BAIRRO, P.MUNICIPIO, P.UF, P.PAIS, P.CEP FROM QZCadastroPJPF P "
                                    "WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY P.CODPARTICIPANTE"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Fills the columns declared with -1. Fields 2 and 11 are the raw values,
                         // also kept in columns 13 and 14, so sorting is not affected by the
                         // punctuation added here.
                         g->setTextMatrix(linha, 2, cnpjCpfParticipante(q.value(2).toString()));
                         g->setTextMatrix(linha, 10, cepParticipante(q.value(11).toString()));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE PESSOAS FÍSICAS OU JURÍDICAS");
    d.margem = 3;
    // The names are copied because d does not outlive this function. The inner faixaTexto may hold
    // f by reference, as it is used only during the call.
    d.filtros = [nomes = d.nomesCaixas](const FiltrosConsulta& f) {
        auto faixaTexto = [&f](const QString& rotulo, const QString& nome) {
            return rotulo + f.texto(nome + QStringLiteral("Inicial")) + QStringLiteral(" ATÉ ") + f.texto(nome + QStringLiteral("Final"));
        };
        QStringList linhas{LinhaRelatorio()
                               .em(1, faixaTexto(QStringLiteral("CÓDIGO DO PARTICIPANTE DE:"), QStringLiteral("txtCodigo")))
                               .em(64, faixaTexto(QStringLiteral("MUNICÍPIO DE: "), QStringLiteral("txtCodigoSec")))
                               .em(126, faixaTexto(QStringLiteral("UF DE: "), QStringLiteral("txtCodigoTer")))
                               .texto()};
        LinhaRelatorio l2;
        l2.em(1, faixaTexto(QStringLiteral("PAÍS DE: "), QStringLiteral("txtCodigoQua")));
        // Six texts for six boxes in the same order; the last one also carries the unit, the only
        // place where the report shows it.
        const QString valida = notas::textoValida(
            f, nomes,
            {QStringLiteral(" MUNICÍPIO"), QStringLiteral(" UF"), QStringLiteral(" PAÍS"), QStringLiteral(" EM CONTAS A PAGAR"),
             QStringLiteral(" EM CONTAS A RECEBER"),
             QStringLiteral(" EM DOC. FISCAIS NA UNIDADE: ") + f.texto(QStringLiteral("txtUnidade"))});
        poeValida(linhas, l2, 64, 73, valida, 92);
        return linhas;
    };
    d.colunasRelatorio = {
        QStringLiteral("PARTICIPANTE   RAZÃO SOCIAL                                                                           CNPJ/CPF    "
                       "INSC.ESTADUAL  INSC.MUNICIPAL DATA ATUAL."),
        QStringLiteral("               ENDEREÇO                                                     BAIRRO               MUNICÍPIO     "
                       "       UF PAÍS                 CEP          "),
        QStringLiteral("               MENSAGEM").leftJustified(155)};
    // Two lines per participant, read by grid column: the update date, column 11, closes the
    // first, and the address fields 5 to 10 form the second. The município starts at 98 and the UF
    // at 119, which leaves room for 20 characters and a blank.
    d.bloco = [](const FlexGrid& g, int r) {
        return QStringList{LinhaRelatorio()
                               .em(1, g.textMatrix(r, 0))
                               .em(16, g.textMatrix(r, 1))
                               .em(88, g.textMatrix(r, 2))
                               .em(114, g.textMatrix(r, 3))
                               .em(130, g.textMatrix(r, 4))
                               .em(146, g.textMatrix(r, 11))
                               .texto(),
                           LinhaRelatorio()
                               .em(16, g.textMatrix(r, 5))
                               .em(77, g.textMatrix(r, 6))
                               .em(98, g.textMatrix(r, 7))
                               .em(119, g.textMatrix(r, 8))
                               .em(122, g.textMatrix(r, 9))
                               .em(143, g.textMatrix(r, 10))
                               .texto()};
    };
    return d;
}

}  // namespace vexqz::checks
