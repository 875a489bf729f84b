// The check of the IN86 payroll payments.
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "checks/in86/OutrosIN86.h"
#include "frame/ButtonBar.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
// One condition for a pair of boxes ticked alone, none for both or neither.
void par(const CheckWindow& w, CondicaoSql& c, const QString& coluna, const char* a, const char* b, const QString& va,
         const QString& vb) {
    // With x == y the column is not tested, so rows with an invalid indicator are listed too and
    // can show their message. With "chkProventos" ticked alone the condition becomes F.INDICADORPD
    // = 'P', which drops any other content of the column.
    const bool x = w.marcado(QString::fromLatin1(a)), y = w.marcado(QString::fromLatin1(b));
    if (x != y) c.e(coluna + QStringLiteral(" = ?"), {x ? va : vb});
}

// A code outside 1 to 4 comes back unchanged, so the report still prints the value that
// mensagemFolha refuses. "3" becomes "3-Férias".
QString tipoFolhaTexto(const QString& t) {
    if (t == QLatin1String("1")) return t + QStringLiteral("-Normal");
    if (t == QLatin1String("2")) return t + QStringLiteral("-13º Salário");
    if (t == QLatin1String("3")) return t + QStringLiteral("-Férias");
    if (t == QLatin1String("4")) return t + QStringLiteral("-Outros");
    return t;
}
}  // namespace

// The comparisons are exact: an empty text or a lower-case letter counts as invalid. Messages add
// up in a fixed order, the first two ending in a space that separates them from the next, and
// trimmed() removes the one left at the end. "5", "P" and "" give "Tipo de Folha inválido
// Indicador de IRRF inválido".
QString mensagemFolha(const QString& tipoFolha, const QString& indicadorPD, const QString& indicadorIRRF) {
    QString m;
    if (!QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}.contains(tipoFolha))
        m += QStringLiteral("Tipo de Folha inválido ");
    if (indicadorPD != QLatin1String("P") && indicadorPD != QLatin1String("D")) m += QStringLiteral("Indicador de Prov/Desc. inválido ");
    if (indicadorIRRF != QLatin1String("S") && indicadorIRRF != QLatin1String("N")) m += QStringLiteral("Indicador de IRRF inválido");
    return m.trimmed();
}

// Grid columns 0 to 8 are shown, 9 to 11 are the keys of the two dates and the value, 12 is the
// employee's name and 13 the code's description. consulta, its row hook and bloco rely on these
// positions, so a new column shifts numbers in several places at once.
DefinicaoIN86 definicaoFolha() {
    DefinicaoIN86 d;
    d.nome = QStringLiteral("frmConQZFolFPag");
    d.titulo = QStringLiteral("Conferência de Folha de Pagamento");
    d.menu = QStringLiteral("1.6.1.8.1- Folha de Pagamento");
    d.rotuloData = QStringLiteral("Competência");
    d.dicaDataInicial = QStringLiteral("Informe a data de Competência inicial, F2 - Consulta calendário.");
    d.dicaDataFinal = QStringLiteral("Informe a data de Competência final, F2 - Consulta calendário.");
    // This query has two placeholders, company and unit. faixaCodigo derives just the company flag
    // from the "?" it finds, so the unit flag has to be set by hand afterwards.
    FaixaCodigo empregado = faixaCodigo(
        QStringLiteral("txtCodigoSec"), QStringLiteral("Reg. Empregado"), 12,
        QStringLiteral("Informe o Registro do Empregado Inicial, F2 - Consulta os Registros de Empregados."),
        QStringLiteral("Informe o Registro do Empregado Final, F2 - Consulta os Registros de Empregados."),
        QStringLiteral("Reg. de Empregado inicial maior que o final, verifique e corrija"),
        QStringLiteral("Selecione um Registro de Empregado"),
        QStringLiteral("SELECT distinct RegEmpregado as Codigo, Nome AS Nome FROM QZFolEmpre WHERE CODIGOEMP = ? AND "
                       "CODIGOUNIDADE = ? ORDER BY 2 "));
    // The unit's employees only: a registration is the unit's own.
    empregado.unidadeNaConsulta = true;
    // One placeholder, the company: the codes of QZProvDesc are looked up without a unit, as in
    // the join and the NOT EXISTS of consulta.
    const FaixaCodigo codigo = faixaCodigo(
        QStringLiteral("txtCodigoTer"), QStringLiteral("Provento/Desconto"), 3,
        QStringLiteral("Informe o Código de Provento/Desconto Inicial, F2 - Consulta os Códigos de Proventos/Descontos."),
        QStringLiteral("Informe o Código de Provento/Desconto Final, F2 - Consulta os Códigos de Proventos/Descontos."),
        QStringLiteral("Cod. de Prov/Desc. inicial maior que a final, verifique e corrija"),
        QStringLiteral("Selecione um Código de Provento/Desconto"),
        QStringLiteral("SELECT ProvDesc as Codigo, Descricao AS Nome FROM QZProvDesc WHERE CODIGOEMP = ? ORDER BY PROVDESC "));
    // The type range is built without a look-up title or query, unlike the other two. The names
    // txtCodigo, txtCodigoSec and txtCodigoTer must agree with those given to filtroBase and to
    // the report's filter lines.
    d.codigos = {faixaCodigo(QStringLiteral("txtCodigo"), QStringLiteral("Tipo Folha"), 1,
                             QStringLiteral("Informe o Tipo de Folha de Pagamento Inicial."),
                             QStringLiteral("Informe o Tipo de Folha de Pagamento Final."),
                             QStringLiteral("Tipo de Folha inicial maior que o final, verifique e corrija")),
                 empregado, codigo};
    // The order decides the numbers used below: caixaValida(1) is the employee box and
    // caixaValida(2) the code box.
    d.caixas = {QStringLiteral("Reg. Empregados"), QStringLiteral("Cod. Provento/Desconto")};
    d.nomesCaixas = {QStringLiteral("chkRegEmpregado"), QStringLiteral("chkProvDesc")};
    d.mostradas = 9;
    d.colunas = {colTexto(QStringLiteral("Tipo Folha"), 0),
                 colTexto(QStringLiteral("Reg. Empregado"), 1),
                 colunaData(QStringLiteral("Competência"), 2, 9),
                 colunaData(QStringLiteral("Pagamento"), 3, 10),
                 colTexto(QStringLiteral("Cod. Prov/Desc"), 4),
                 colValor(QStringLiteral("Valor"), 5, 11),
                 colTexto(QStringLiteral("Tipo"), 6),
                 colTexto(QStringLiteral("Incide IRRF"), 7),
                 colMensagem()};
    // Nine shown columns plus the three keys 9 to 11 make 12, so the two columns appended next
    // become 12 and 13.
    completaChaves(d.colunas, 12);
    // The employee's name and the code's description, joined in the query for the report.
    d.colunas << colTexto({}, 8) << colTexto({}, 9);
    // The ranges cover the shown columns 0 to 8 in order; the message column is inside the last
    // one.
    d.ordem = {{0, 1, 0}, {2, 3, 7}, {4, 4, 0}, {5, 5, 6}, {6, 8, 0}};
    // With just the second box ticked the title reads "Folha de Pagamento sem Cod. Prov/Desc.
    // cadastrados nas Tabelas "; with neither it falls back to the text about the given
    // parameters.
    d.tituloResultado = [](const CheckWindow& w) {
        QString meio;
        if (w.caixaValida(1)) meio += QStringLiteral(" Reg. Empregado ");
        if (w.caixaValida(2)) meio += QStringLiteral(" Cod. Prov/Desc.");
        return QStringLiteral("Folha de Pagamento") + (meio.isEmpty() ? QStringLiteral(" nos parâmetros informados")
                                                                      : QStringLiteral(" sem") + meio +
                                                                            QStringLiteral(" cadastrados nas Tabelas "));
    };
    // The four type options beside "Valida", ticked at first and by "&Limpar"; a change (or
    // Enter on one, as a click) re-runs a listing with rows.
    static const char* const kTipos[][2] = {
        {"chkProventos", "Proventos"}, {"chkDescontos", "Descontos"}, {"chkIRRF", "Incide IRRF"},
        {"chkNaoIncideIRRF", "Não Incide IRRF"}};
    // kTipos is static, so this lambda and limpaProprios can use it without a capture after
    // definicaoFolha has returned.
    d.filtrosProprios = [](CheckWindow& w, QVBoxLayout* layout) {
        auto* g = new QGroupBox(QStringLiteral("Tipo"), &w);
        auto* l = new QGridLayout(g);
        // Before the "Valida" boxes the frame made first, on the screen as for Tab.
        QCheckBox* valida = w.caixa(QStringLiteral("chkRegEmpregado"));
        // i runs down the columns: 0 and 1 fill the first one, 2 and 3 the second. The order of
        // kTipos therefore has to keep the two boxes that par compares next to each other.
        int i = 0;
        for (const auto& [nome, texto] : kTipos) {
            // The label goes through fromUtf8 because one of them has an accent; the object names
            // are plain ASCII.
            auto* c = new QCheckBox(QString::fromUtf8(texto), g);
            // The box is found again by this name: par reads it through marcado, limpaProprios
            // through caixa, and the report through the saved filters.
            c->setObjectName(QString::fromLatin1(nome));
            c->setChecked(true);
            c->installEventFilter(&w);
            // Each pair in a column, as the "Valida" boxes stand.
            l->addWidget(c, i % 2, i / 2);
            ++i;
            // Qt emits clicked for a user's click but not for setChecked, so ticking the boxes
            // here or in limpaProprios does not run the query.
            QObject::connect(c, &QCheckBox::clicked, &w, [&w] { w.refazConsulta(); });
            tabBefore(&w, c, valida);
        }
        // A fixed height keeps the group from stretching when the window grows.
        g->setSizePolicy(g->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // In the row of filter groups, right before the "Valida" frame.
        QWidget* frame = valida ? valida->parentWidget() : nullptr;
        // An item that holds a widget has no layout, and the cast turns that null into a skipped
        // item. The search stops at the row that contains the "Valida" frame and inserts the group
        // at the frame's index, which pushes the frame one place to the right.
        for (int n = 0; frame && n < layout->count(); ++n)
            if (auto* linha = qobject_cast<QBoxLayout*>(layout->itemAt(n)->layout()); linha && linha->indexOf(frame) >= 0) {
                linha->insertWidget(linha->indexOf(frame), g);
                return;
            }
        // Reached when there is no such frame or row; the group then goes to the end, so its boxes
        // are still on the window.
        layout->addWidget(g);
    };
    // With all four ticked, both pairs are equal and par adds no condition, which is the state the
    // window opens in.
    d.limpaProprios = [](CheckWindow& w) {
        for (const auto& tipo : kTipos)
            if (QCheckBox* c = w.caixa(QString::fromLatin1(tipo[0]))) c->setChecked(true);
    };
    d.consulta = [](CheckWindow& w) {
        // The three pairs tie a column of the payments to the base name of its range; filtroBase
        // adds the company and unit conditions itself.
        CondicaoSql c = filtroBase(w, QStringLiteral("F"),
                                   {{QStringLiteral("TIPOFOLHA"), QStringLiteral("txtCodigo")},
                                    {QStringLiteral("REGEMPREGADO"), QStringLiteral("txtCodigoSec")},
                                    {QStringLiteral("PROVDESC"), QStringLiteral("txtCodigoTer")}});
        filtroDatas(w, c, QStringLiteral("F.COMPETENCIA"));
        par(w, c, QStringLiteral("F.INDICADORPD"), "chkProventos", "chkDescontos", QStringLiteral("P"), QStringLiteral("D"));
        par(w, c, QStringLiteral("F.INDICADORIRRF"), "chkIRRF", "chkNaoIncideIRRF", QStringLiteral("S"), QStringLiteral("N"));
        // The same three keys as the join with QZFolEmpre below, unit included: a registration
        // known just to another unit still counts as not registered.
        if (w.caixaValida(1))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZFolEmpre X WHERE X.CODIGOEMP = F.CODIGOEMP AND "
                               "X.CODIGOUNIDADE = F.CODIGOUNIDADE AND X.REGEMPREGADO = F.REGEMPREGADO)"));
        if (w.caixaValida(2))
            c.e(QStringLiteral("NOT EXISTS (SELECT 1 FROM QZProvDesc X WHERE X.CODIGOEMP = F.CODIGOEMP AND X.PROVDESC = F.PROVDESC)"));
        // Both joins are LEFT so that payments without a registered employee or code stay in the
        // list; inner joins would empty the two checks above. Their columns come last, as fields 8
        // and 9, and the joins hold no placeholder, so the values in c.params follow the marks of
        // c.sql.
        preencheIN86(w,
                     QStringLiteral("SELECT F.TIPOFOLHA, F.REGEMPREGADO, F.COMPETENCIA, F.PAGAMENTO, F.PROVDESC, F.VALORPROVDESC, "
                                    "F.INDICADORPD, F.INDICADORIRRF, E.NOME, PD.DESCRICAO FROM QZFolPagam F "
                                    "LEFT JOIN QZFolEmpre E ON E.CODIGOEMP = F.CODIGOEMP AND E.CODIGOUNIDADE = F.CODIGOUNIDADE "
                                    "AND E.REGEMPREGADO = F.REGEMPREGADO "
                                    "LEFT JOIN QZProvDesc PD ON PD.CODIGOEMP = F.CODIGOEMP AND PD.PROVDESC = F.PROVDESC WHERE ") +
                         c.sql + QStringLiteral(" ORDER BY F.TIPOFOLHA, F.REGEMPREGADO, F.COMPETENCIA, F.PAGAMENTO, F.PROVDESC"),
                     c.params, [](const QSqlQuery& q, FlexGrid* g, int linha) {
                         // Fields 0, 6 and 7 are type, P/D indicator and IRRF indicator. The
                         // result goes to grid column 8, the message column, which no field fills.
                         g->setTextMatrix(linha, 8,
                                          mensagemFolha(q.value(0).toString(), q.value(6).toString(), q.value(7).toString()));
                     });
    };
    d.tituloRelatorio = QStringLiteral("CONFERÊNCIA DE FOLHA DE PAGAMENTO");
    // Follows the rule of par: an option is named just when its pair is ticked on one side,
    // because otherwise it did not restrict the list. Proventos and Incide IRRF alone give "
    // PROVENTOS  INCIDE IRRF ".
    d.tituloRelatorioDe = [](const FiltrosConsulta& f) {
        QString tipos;
        const bool p = f.marcada(QStringLiteral("chkProventos")), dd = f.marcada(QStringLiteral("chkDescontos"));
        const bool s = f.marcada(QStringLiteral("chkIRRF")), n = f.marcada(QStringLiteral("chkNaoIncideIRRF"));
        if (p && !dd) tipos += QStringLiteral(" PROVENTOS ");
        if (dd && !p) tipos += QStringLiteral(" DESCONTOS ");
        if (s && !n) tipos += QStringLiteral(" INCIDE IRRF ");
        if (n && !s) tipos += QStringLiteral(" NÃO INCIDE IRRF ");
        LinhaRelatorio l;
        l.em(1, QStringLiteral("CONFERÊNCIA DE FOLHA DE PAGAMENTO"));
        if (!tipos.isEmpty()) l.em(35, tipos);
        return l.texto();
    };
    d.margem = 4;
    d.filtros = [](const FiltrosConsulta& f) {
        QString v;
        if (f.marcada(QStringLiteral("chkRegEmpregado"))) v += QStringLiteral(" REG. EMPREGADO");
        if (f.marcada(QStringLiteral("chkProvDesc"))) v += QStringLiteral(" COD. PROV/DESC.");
        // Builds the two field names from the base name as filtroBase does: "txtCodigoSec" reads
        // "txtCodigoSecInicial" and "txtCodigoSecFinal". Capturing f by reference is enough
        // because the helper is used just within this call.
        auto faixaTexto = [&f](const QString& rotulo, const QString& nome) {
            return rotulo + f.texto(nome + QStringLiteral("Inicial")) + QStringLiteral(" ATÉ ") + f.texto(nome + QStringLiteral("Final"));
        };
        return QStringList{
            LinhaRelatorio()
                .em(1, textoPeriodo(QStringLiteral("DATA DE COMPETÊNCIA"), f.texto(QStringLiteral("txtInicial")),
                                    f.texto(QStringLiteral("txtFinal"))))
                .em(62, faixaTexto(QStringLiteral("TIPO DE FOLHA DE: "), QStringLiteral("txtCodigo")))
                .em(99, faixaTexto(QStringLiteral("REG. DE EMPREGADO DE: "), QStringLiteral("txtCodigoSec")))
                .texto(),
            LinhaRelatorio()
                .em(2, faixaTexto(QStringLiteral("COD. DE PROV/DESC. DE: "), QStringLiteral("txtCodigoTer")))
                .em(62, v.isEmpty() ? QStringLiteral(" ") : QStringLiteral("VALIDA:") + v)
                .texto()};
    };
    // Three headings for the three lines of bloco: type and employee, the code with its payment
    // data, and the message.
    d.colunasRelatorio = {
        QStringLiteral("TIPO DE FOLHA  REGISTRO DE EMPREGADO").leftJustified(155),
        QStringLiteral("               CÓDIGO DO PROVENTO/DESCONTO                       IRRF COMPETÊNCIA PAGAMENTO              "
                       "                                VALOR PROV/DESC.  "),
        QStringLiteral("               MENSAGEM")};
    // Columns 12 and 13 come from the LEFT JOINs, so for an unregistered employee or code nothing
    // follows the " - ", while the registration or code itself is still printed.
    d.bloco = [](const FlexGrid& g, int r) {
        QStringList b{LinhaRelatorio()
                          .em(1, tipoFolhaTexto(g.textMatrix(r, 0)))
                          .em(16, g.textMatrix(r, 1) + QStringLiteral(" - ") + g.textMatrix(r, 12))
                          .texto(),
                      LinhaRelatorio()
                          .em(16, g.textMatrix(r, 4) + QStringLiteral(" - ") + g.textMatrix(r, 13))
                          .em(68, g.textMatrix(r, 7))
                          .em(71, g.textMatrix(r, 2))
                          .em(83, g.textMatrix(r, 3))
                          .direita(136, g.textMatrix(r, 5), 18)
                          .em(155, g.textMatrix(r, 6))
                          .texto()};
        // The message line is added for rows that have one, so the blocks are two or three lines
        // high.
        if (!g.textMatrix(r, 8).trimmed().isEmpty()) b << LinhaRelatorio().em(16, g.textMatrix(r, 8)).texto();
        return b;
    };
    return d;
}

}  // namespace vexqz::checks
