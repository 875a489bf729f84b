/*
 * Turns a DefinicaoIN86 into a working check window and supplies the ranges, SQL conditions and
 * messages that the definitions share. The constructor translates the definition into the
 * description CheckWindow needs and creates one filter snapshot, shared between the window and its
 * query closure. Running a query first refreshes that snapshot and then fills the grid through
 * preencheIN86. Printing combines the snapshot with the grid, so the report describes the last
 * query even if the screen fields were edited afterwards.
 */
#include "checks/in86/ConferenciaIN86.h"

#include <QPushButton>

#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
// Maps the definition to a window with a single record type. What the closures need is copied into
// them, since def is a reference that they may outlive.
DescricaoJanela descricaoIN86(const DefinicaoIN86& def, const std::shared_ptr<FiltrosConsulta>& filtros) {
    DescricaoJanela d;
    d.nome = def.nome;
    d.titulo = def.titulo;
    d.faixaUnidades = false;
    d.umaUnidade = def.unidade || def.unidadeOpcional;
    d.unidadeObrigatoria = def.unidade;
    d.tipoData = def.semDatas ? DescricaoJanela::TipoData::Nenhum : DescricaoJanela::TipoData::Unica;
    d.rotuloDataInicial = def.rotuloData;
    d.dicaDataInicial = def.dicaDataInicial;
    d.dicaDataFinal = def.dicaDataFinal;
    d.codigos = def.codigos;
    if (def.tipoNF) d.tipoNF = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    d.cancelados = false;
    d.valores = def.valores;
    d.geraArquivo = false;
    d.semTipoRegistro = true;
    d.erroMantemJanela = true;
    d.textoSemMovimento = QStringLiteral("Sem movimento");
    d.validaPropria = def.validaPropria;
    d.filtrosProprios = def.filtrosProprios;
    TipoRegistro t;
    t.caption = def.titulo;
    t.caixas = def.caixas;
    t.nomesCaixas = def.nomesCaixas;
    t.campoVisivel = !def.valores.isEmpty();
    t.mostradas = def.mostradas;
    t.colunas = def.colunas;
    t.ordem = def.ordem;
    t.titulo = def.tituloResultado;
    // A copy of the function, so that the closure below does not hold a reference into def. The
    // closure also takes its own share of filtros, which makes it write to the same object the
    // window reads when printing.
    auto consulta = def.consulta;
    t.consulta = [consulta, filtros](CheckWindow& w) {
        // The report prints the filters this query ran with.
        *filtros = fotografaFiltros(w);
        consulta(w);
    };
    d.tipos = {t};
    // The cast holds because descricaoIN86 is local to this source and is called from the
    // JanelaIN86 constructor alone.
    d.imprime = [](CheckWindow& w) { static_cast<JanelaIN86&>(w).imprimir(); };
    return d;
}
}  // namespace

// The snapshot has to exist before the base class is built, because the description handed to
// CheckWindow already captures it. Members are initialised after the base, hence the second
// constructor that receives it as a parameter.
JanelaIN86::JanelaIN86(const DefinicaoIN86& d, QWidget* parent)
    : JanelaIN86(d, std::make_shared<FiltrosConsulta>(), parent) {}

// The base is initialised first and copies the pointer into its closure; the move into m_filtros
// comes afterwards and leaves that copy intact.
JanelaIN86::JanelaIN86(const DefinicaoIN86& d, std::shared_ptr<FiltrosConsulta> filtros, QWidget* parent)
    : CheckWindow(descricaoIN86(d, filtros), parent), m_def(d), m_filtros(std::move(filtros)) {}

// Takes the filters from the snapshot, not from the screen. A definition may leave
// tituloRelatorioDe unset and use the fixed title, but filtros is called without a test and must
// be set.
ReportFrame JanelaIN86::relatorio() const {
    RelatorioConsulta r;
    r.menu = m_def.menu;
    r.titulo = m_def.tituloRelatorioDe ? m_def.tituloRelatorioDe(*m_filtros) : m_def.tituloRelatorio;
    r.linhaEmBranco = m_def.linhaEmBranco;
    r.filtros = m_def.filtros(*m_filtros);
    r.colunas = m_def.colunasRelatorio;
    r.margem = m_def.margem;
    r.bloco = m_def.bloco;
    return montaRelatorio(r, *grade());
}

void JanelaIN86::imprimir() {
    QPushButton* consultar = botao(QStringLiteral("cmdConsultar"));
    QPushButton* imprime = botao(QStringLiteral("cmdImprimir"));
    // Both buttons stay off until imprimeRelatorio returns, so neither can start another query or
    // print meanwhile. They are used without a null test and must exist in the window; cmdFim may
    // be absent.
    consultar->setEnabled(false);
    imprime->setEnabled(false);
    ReportFrame r = relatorio();
    imprimeRelatorio(this, r);
    consultar->setEnabled(true);
    imprime->setEnabled(true);
    if (QPushButton* fim = botao(QStringLiteral("cmdFim"))) fim->setFocus();
}

// --- Ranges ------------------------------------------------------------------------------------

FaixaCodigo faixaNumero(const QString& nome, int largura) {
    FaixaCodigo f;
    f.nome = nome;
    f.rotulo = QStringLiteral("Número");
    f.largura = largura;
    f.zeros = true;
    // As many Zs as the field is wide: a width of 6 gives ZZZZZZ, which sorts after digits and
    // other capitals in plain character order.
    f.padraoFinal = QString(largura, QLatin1Char('Z'));
    f.dicaInicial = QStringLiteral("Informe o Número da Nota Fiscal Inicial.");
    f.dicaFinal = QStringLiteral("Informe o Número da Nota Fiscal Final.");
    f.mensagemMaior = QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija");
    return f;
}

FaixaCodigo faixaModelo(const QString& nome, const QString& rotulo) {
    FaixaCodigo f;
    f.nome = nome;
    f.rotulo = rotulo;
    f.largura = 2;
    f.padraoFinal = QStringLiteral("ZZ");
    f.dicaInicial = QStringLiteral("Informe o Código do Documento Inicial. F2 - Consulta os Códigos do Documentos cadastrados.");
    f.dicaFinal = QStringLiteral("Informe o Código do Documento Final. F2 - Consulta os Códigos do Documentos cadastrados.");
    f.mensagemMaior = QStringLiteral("Tipo de Documento inicial maior que o final, verifique e corrija");
    f.consultaTitulo = QStringLiteral("Selecione um Tipo de Documento");
    f.consultaSql = QStringLiteral("SELECT DISTINCT Codigo, Descricao as Nome FROM QZCodDocF ORDER BY 1");
    return f;
}

FaixaCodigo faixaParticipante(const QString& nome) {
    FaixaCodigo f;
    f.nome = nome;
    f.rotulo = QStringLiteral("Cod. Participante");
    f.largura = 14;
    f.padraoFinal = QString(14, QLatin1Char('Z'));
    f.dicaInicial = QStringLiteral("Informe o Código do Participante Inicial. F2 - Consulta os Código de Participantes.");
    f.dicaFinal = QStringLiteral("Informe o Código do Participante Final. F2 - Consulta os Código de Participantes.");
    f.mensagemMaior = QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija");
    f.consultaTitulo = QStringLiteral("Selecione um Código do Participante");
    f.consultaSql = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                                   "CODIGOEMP = ? ORDER BY CodParticipante");
    // Goes with the CODIGOEMP = ? in the lookup SQL; faixaModelo has no such placeholder and
    // leaves the flag alone.
    f.empresaNaConsulta = true;
    return f;
}

FaixaCodigo faixaItem(const QString& nome) {
    FaixaCodigo f;
    f.nome = nome;
    f.rotulo = QStringLiteral("Mercadoria/Serviço");
    f.largura = 20;
    f.padraoFinal = QString(20, QLatin1Char('Z'));
    f.dicaInicial = QStringLiteral("Informe o Código da Mercadoria Inicial. F2 - Consulta os Códigos.");
    f.dicaFinal = QStringLiteral("Informe o Código de Mercadoria Final. F2 - Consulta os Códigos.");
    f.mensagemMaior = QStringLiteral("Código de Mercadoria inicial maior que o final, verifique e corrija");
    f.consultaTitulo = QStringLiteral("Consulta para Selecionar Código de Item");
    f.consultaSql = QStringLiteral("SELECT CODIGOITEM as Codigo, DESCRICAO AS Nome FROM QZCadastroItem WHERE "
                                   "CODIGOEMP = ? ORDER BY CODIGOITEM");
    f.empresaNaConsulta = true;
    return f;
}

// --- SQL ------------------------------------------------------------------------------------------

CondicaoSql filtroBase(const CheckWindow& w, const QString& alias, const QList<QPair<QString, QString>>& faixas) {
    // With alias C the prefix is "C.", and the pair NUMERONOTA, txtCodigoSec gives C.NUMERONOTA >=
    // ? AND C.NUMERONOTA <= ?, both ends included. Aliases and column names go into the SQL as
    // text, so pass fixed names; the screen values are bound.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    CondicaoSql c;
    c.e(p + QStringLiteral("CODIGOEMP = ?"), {gSessao().gCodigoEmp});
    c.e(p + QStringLiteral("CODIGOUNIDADE = ?"), {w.valor(QStringLiteral("txtUnidade"))});
    for (const auto& f : faixas)
        c.e(p + f.first + QStringLiteral(" >= ? AND ") + p + f.first + QStringLiteral(" <= ?"),
            {w.valor(f.second + QStringLiteral("Inicial")), w.valor(f.second + QStringLiteral("Final"))});
    return c;
}

// A blank date adds no condition, which leaves that end of the period open. Filled dates are
// inclusive.
void filtroDatas(const CheckWindow& w, CondicaoSql& c, const QString& coluna) {
    if (!w.dataInicialSql().isEmpty()) c.e(coluna + QStringLiteral(" >= ?"), {w.dataInicialSql()});
    if (!w.dataFinalSql().isEmpty()) c.e(coluna + QStringLiteral(" <= ?"), {w.dataFinalSql()});
}

// Returns text that begins with AND, to be appended to an existing WHERE, or nothing when both
// dates are blank. The values go to the end of params, so call it when the list already holds the
// values of all earlier placeholders.
QString datasSubconsulta(const CheckWindow& w, const QString& coluna, QVariantList& params) {
    QString s;
    if (!w.dataInicialSql().isEmpty()) {
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ?");
        params << w.dataInicialSql();
    }
    if (!w.dataFinalSql().isEmpty()) {
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ?");
        params << w.dataFinalSql();
    }
    return s;
}

// Replaces the text cells with right-trimmed values and then calls the optional hook, so the hook
// can overwrite a cell. The lambda borrows colunas and gancho by reference and is valid only
// during this call.
void preencheIN86(CheckWindow& w, const QString& sql, const QVariantList& params, const CheckWindow::GanchoLinha& gancho) {
    const QList<Coluna> colunas = w.descricao().tipos.first().colunas;
    w.preenche(sql, params, [&colunas, &gancho](const QSqlQuery& q, FlexGrid* g, int linha) {
        // Here c is the grid column and campo the SELECT position. Columns with a negative campo,
        // such as the message, and columns of other kinds are left as preenche made them.
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas.at(c).campo >= 0 && colunas.at(c).tipo == FlexGrid::CellKind::Text)
                g->setTextMatrix(linha, c, rtrim(q.value(colunas.at(c).campo)));
        if (gancho) gancho(q, g, linha);
    });
}

Coluna colMensagem() { return colunaTexto(QStringLiteral("Mensagem"), -1); }

// Compares whole cents, so binary fractions cannot cause a false difference: 10.10 against 3.35 +
// 6.75 becomes 1010 against 335 + 675. With no detail rows SUM is null and the comparison is not
// true, so callers need a separate test for that. The detail expression is inserted without
// parentheses; a compound one must bring its own.
QString somaDivergeCentavos(const QString& cabecalho, const QString& somaDetalhe, const QString& detalheFrom) {
    return QStringLiteral("CAST(ROUND((%1) * 100) AS BIGINT) <> (SELECT SUM(CAST(ROUND(%2 * 100) AS BIGINT)) FROM %3)")
        .arg(cabecalho, somaDetalhe, detalheFrom);
}

// Removes trailing white space only; leading spaces stay, and a null value becomes an empty
// string.
QString rtrim(const QVariant& v) {
    QString t = v.toString();
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

// The match is exact: a blank, a lower-case letter or a padded "S " yields the message, so pass a
// trimmed value.
QString mensagemCancelada(const QString& c) {
    return c == QLatin1String("S") || c == QLatin1String("N") ? QString()
                                                              : QStringLiteral("Ident. de Cancelamento inválida");
}

QString mensagemFatura(const QString& t) {
    return t == QLatin1String("1") || t == QLatin1String("2") ? QString() : QStringLiteral("Tipo de Fatura inválida");
}

QString mensagemMovFisico(const QString& m) {
    return m == QLatin1String("S") || m == QLatin1String("N") ? QString()
                                                              : QStringLiteral("Ident. de Mov. Físico de Mat. inválido");
}

// Other types get an empty label; mensagemFatura is what reports them.
QString rotuloFatura(const QString& t) {
    if (t == QLatin1String("1")) return QStringLiteral("A VISTA");
    if (t == QLatin1String("2")) return QStringLiteral("A PRAZO");
    return {};
}

}  // namespace vexqz::checks
