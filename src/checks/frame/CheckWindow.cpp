/*
 * Builds a filter window from a DescricaoJanela, checks the filters, runs the chosen record kind's
 * query and lists the rows in a sortable grid. The description supplies the data and hooks, while
 * widgets are found again by object name, so those names are part of the contract. A click on a
 * filter goes through its handler to requery, which runs consultar again when a list is already
 * up. The m_modoValidacao flag marks calls made by code rather than by the user, and m_consultando
 * marks a fill in progress; both keep handlers from starting another query.
 */
#include "checks/frame/CheckWindow.h"
#include "checks/frame/ColunasFixas.h"
#include "checks/frame/DatasFiltro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "frame/FieldControls.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "run/LongRun.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/ButtonBar.h"
#include "tools/Consulta.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/WaitCursor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "tools/frmBuscaItemIn.h"
#include "tools/frmTabExpGrid.h"

namespace vexqz::checks {

namespace {
// Headings and cells need separate functions because right alignment is 6 in a heading and 7 in a
// cell. Centre is 4 and anything else 1 in both.
int codigoTitulo(Coluna::Alinha a) { return a == Coluna::Direita ? 6 : a == Coluna::Centro ? 4 : 1; }
int codigoCelula(Coluna::Alinha a) { return a == Coluna::Direita ? 7 : a == Coluna::Centro ? 4 : 1; }
}  // namespace

// The filter comes by value, so setting semSituacao leaves the caller's copy as it was. The flag
// needs both the first record kind and a ticked, visible box 3; in another kind box 3 can mean
// something else. "M" is the alias the header table must have in the caller's SQL.
CondicaoSql documentCondition(const CheckWindow& w, FiltroDocumentos f, const QString& colunaEntrada) {
    f.semSituacao = w.tipoEscolhido() == 0 && w.caixaValida(3);
    return filtroDocumentos(f, QStringLiteral("M"), colunaEntrada);
}

// Texts pair with the validation boxes by position, text 0 with box 1. With boxes 1 and 3 in
// force, texts 0 and 2 are joined after " sem". No separator is added between them, so each text
// has to bring its own leading space or comma.
QString tituloComCaixas(const CheckWindow& w, const QString& inicio, const QStringList& textos) {
    QString t = inicio;
    QString meio;
    for (int i = 0; i < textos.size(); ++i)
        if (w.caixaValida(i + 1)) meio += textos.at(i);
    if (meio.isEmpty()) return t + QStringLiteral(" nos parâmetros informados");
    return t + QStringLiteral(" sem") + meio + QStringLiteral(" cadastrados nas Tabelas ");
}

// The order of this list is the order of the fields on the window and of the range checks in
// validaParametros. Each name gets "Inicial" or "Final" appended; filtroDocumentos reads the
// fields by those full names, so a renamed range would silently reach the query as an empty
// string.
QList<FaixaCodigo> faixasDocumento(const QString& dicaNumeroInicial, const QString& dicaNumeroFinal,
                                   const QString& mensagemNumero, bool comModelo) {
    QList<FaixaCodigo> out;
    FaixaCodigo n;
    n.nome = QStringLiteral("txtCodigo");
    n.rotulo = QStringLiteral("Número");
    n.largura = 9;
    n.zeros = true;
    // Nine digits, the same as largura: the ends are compared as text, so the default upper end
    // must be as wide as the numbers typed.
    n.padraoFinal = QStringLiteral("999999999");
    n.dicaInicial = dicaNumeroInicial;
    n.dicaFinal = dicaNumeroFinal;
    n.mensagemMaior = mensagemNumero;
    out << n;
    if (comModelo) {
        FaixaCodigo m;
        m.nome = QStringLiteral("txtCodigoSec");
        m.rotulo = QStringLiteral("Mod.");
        m.largura = 2;
        m.padraoFinal = QStringLiteral("ZZ");
        m.dicaInicial = QStringLiteral("Informe o Código do Documento Inicial, F2 - Consulta Modelos de Documentos cadastrados.");
        m.dicaFinal = QStringLiteral("Informe o Código do Documento Final, F2 - Modelos de Documentos cadastrados.");
        m.mensagemMaior = QStringLiteral("Modelo de Documento inicial maior que o final, verifique e corrija");
        m.consultaTitulo = QStringLiteral("Selecione um Modelo de Documento");
        m.consultaSql = QStringLiteral("SELECT DISTINCT Codigo, Descricao as Nome FROM QZCodDocF ORDER BY 1");
        out << m;
    }
    out << faixaParticipante();
    return out;
}

FaixaCodigo faixaParticipante() {
    FaixaCodigo p;
    p.nome = QStringLiteral("txtCodigoTer");
    p.rotulo = QStringLiteral("Cod. Participante");
    p.largura = 14;
    p.padraoFinal = QStringLiteral("ZZZZZZZZZZZZZZ");
    p.dicaInicial = QStringLiteral("Informe o Código do Participante Inicial, F2 - Consulta Códigos de Participantes.");
    p.dicaFinal = QStringLiteral("Informe o Código do Participante Final, F2 - Consulta Códigos de Participantes.");
    p.mensagemMaior = QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija");
    p.consultaTitulo = QStringLiteral("Selecione um Código do Participante");
    // The single placeholder is the company code, which ownLookup binds because empresaNaConsulta
    // is set below. The SQL and that flag have to change together.
    p.consultaSql = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF WHERE "
                                   "CODIGOEMP = ? ORDER BY CodParticipante");
    p.empresaNaConsulta = true;
    return p;
}

// Asks for a value type only when the first record kind is chosen and the given box counts as
// ticked. Otherwise it returns true, so it can be called from a validation hook whatever the kind.
// The refusal points to the value list.
bool valueKindChosen(CheckWindow& w, int caixa) {
    if (w.tipoEscolhido() == 0 && w.caixaValida(caixa) && w.campoValor().isEmpty())
        return w.falha(QStringLiteral("Pelo menos um tipo de Valor deverá ser selecionado, verifique e corrija"), w.txtCampo());
    return true;
}

// The description is moved into m_d before monta runs, because monta and the click handlers it
// connects read m_d rather than the parameter.
CheckWindow::CheckWindow(DescricaoJanela descricao, QWidget* parent) : FilterWindow(parent), m_d(std::move(descricao)) {
    monta();
}

// Lays the window out from top to bottom: ranges, filter groups, the description's own filters,
// buttons, title, grid and hint line. Handlers are connected to clicked, which Qt emits for a
// user's action but not for setChecked, so boxes can be set from code without starting a query.
// Code that needs a handler's effects calls the handler itself.
void CheckWindow::monta() {
    setObjectName(m_d.nome);
    setCaption(m_d.titulo);
    auto* outer = new QVBoxLayout(this);
    addRangeGrid(outer);
    const QString dicaUnidade = QStringLiteral("Informe o Código da unidade da empresa a consultar. F2- Consulta Unidades.");
    if (m_d.faixaUnidades)
        addRange(QStringLiteral("Unidade"), QStringLiteral("txtUnidade"), 8, QStringLiteral("ZZZZZZZZ"), dicaUnidade, dicaUnidade);
    // A unit field meant for the validation group is created before that group exists. It is taken
    // out of m_cadeia here, and further down it gets the group as its parent and a place in the
    // group's grid.
    QLineEdit* unidadeNaValida = nullptr;
    if (m_d.umaUnidade && m_d.unidadeNaValida) {
        unidadeNaValida = addRangeField(QStringLiteral("txtUnidade"), 8, {}, dicaUnidade);
        m_cadeia.removeOne(unidadeNaValida);
    } else if (m_d.umaUnidade) {
        addRangeColumn(QStringLiteral("Unidade"), addRangeField(QStringLiteral("txtUnidade"), 8, {}, dicaUnidade));
    }
    // Without a date kind, m_dataInicial, m_dataFinal and m_lblData are not set up here, which is
    // why other methods test m_dataInicial before using it.
    if (m_d.tipoData != DescricaoJanela::TipoData::Nenhum) {
        addDateFields(m_d.dicaDataInicial, m_d.dicaDataFinal);
        m_lblData = addRangeColumn(m_d.rotuloDataInicial, m_dataInicial, m_dataFinal);
        m_lblData->setObjectName(QStringLiteral("lblData"));
    }
    for (const FaixaCodigo& f : std::as_const(m_d.codigos))
        addRange(f.rotulo, f.nome, f.largura, f.padraoFinal, f.dicaInicial, f.dicaFinal);
    m_faixas->setColumnStretch(m_colunaFaixa, 1);

    // Date kind, document type, issuer, cancelled.
    auto* caixas = new QHBoxLayout;
    m_caixas = caixas;
    outer->addLayout(caixas);
    if (m_d.tipoData == DescricaoJanela::TipoData::Caixas) {
        auto* g = new QGroupBox(QStringLiteral("Data"), this);
        auto* l = new QVBoxLayout(g);
        // Index 0 is the issue date and index 1 the entry date; filtroDocumentos relies on this
        // order. value(i) yields an empty string when the description lists fewer than two
        // captions or hints.
        for (int i = 0; i < 2; ++i) {
            m_chkData[i] = new QCheckBox(m_d.datas.value(i), g);
            m_chkData[i]->setObjectName(QStringLiteral("chkConsulta(%1)").arg(i));
            m_chkData[i]->setChecked(true);
            m_chkData[i]->setProperty("dica", m_d.dicasDatas.value(i));
            m_chkData[i]->installEventFilter(this);
            l->addWidget(m_chkData[i]);
            connect(m_chkData[i], &QCheckBox::clicked, this, [this, i] { cliqueTipoData(i); });
        }
        caixas->addWidget(g);
    } else if (m_d.tipoData == DescricaoJanela::TipoData::Opcoes) {
        auto* g = new QGroupBox(QStringLiteral("Data"), this);
        auto* l = new QVBoxLayout(g);
        for (int i = 0; i < 2; ++i) {
            m_optData2[i] = new QRadioButton(m_d.datas.value(i), g);
            m_optData2[i]->setObjectName(QStringLiteral("OptConsulta(%1)").arg(i));
            m_optData2[i]->setProperty("dica", m_d.dicasDatas.value(i));
            m_optData2[i]->installEventFilter(this);
            l->addWidget(m_optData2[i]);
            connect(m_optData2[i], &QRadioButton::clicked, this, [this, i] { cliqueTipoData(i); });
        }
        // Entry date is the starting choice, and limpar returns to it. The handler does not run
        // for this setChecked, so the label keeps rotuloDataInicial until the user clicks.
        m_optData2[1]->setChecked(true);
        caixas->addWidget(g);
    }
    // Makes a filter box that refreshes the list when clicked. The inner lambda captures this
    // alone, so it stays valid after monta returns, although novaCaixa itself captures locals by
    // reference.
    auto novaCaixa = [&](QWidget* pai, QLayout* l, const QString& nome, const QString& texto, bool marcada) {
        auto* c = new QCheckBox(texto, pai);
        c->setObjectName(nome);
        c->setChecked(marcada);
        c->installEventFilter(this);
        l->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] { requery(m_modoValidacao); });
        return c;
    };
    if (!m_d.tipoNF.isEmpty()) {
        m_tipoNF = new QGroupBox(QStringLiteral("Tipo NF"), this);
        auto* l = new QVBoxLayout(m_tipoNF);
        // Ticked and enabled when the window opens; "&Limpar" locks them with both date kinds.
        novaCaixa(m_tipoNF, l, QStringLiteral("chkNFEntrada"), m_d.tipoNF.value(0), true);
        novaCaixa(m_tipoNF, l, QStringLiteral("chkNFSaida"), m_d.tipoNF.value(1), true);
        caixas->addWidget(m_tipoNF);
    }
    {
        auto* g = new QWidget(this);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        if (m_d.emissor) {
            novaCaixa(g, l, QStringLiteral("chkPropria"), QStringLiteral("Própria"), true);
            novaCaixa(g, l, QStringLiteral("chkTerceiro"), QStringLiteral("Terceiro"), true);
        }
        if (m_d.cancelados) novaCaixa(g, l, QStringLiteral("chkCancelado"), QStringLiteral("Doc. Cancelados"), false);
        // At the row's top, taking no height: a row claiming the window's spare height stood its
        // groups in the middle of it, with empty bands above and below them.
        caixas->addWidget(g, 0, Qt::AlignTop);
    }
    // Record kinds.
    auto* gt = new QGroupBox(QStringLiteral("Tipo de Registro"), this);
    gt->setVisible(!m_d.semTipoRegistro);
    auto* lt = new QGridLayout(gt);
    for (int i = 0; i < m_d.tipos.size(); ++i) {
        auto* o = new QRadioButton(m_d.tipos.at(i).caption, gt);
        o->setObjectName(QStringLiteral("optData(%1)").arg(i));
        o->setProperty("dica", m_d.tipos.at(i).dica);
        o->installEventFilter(this);
        // Fills downwards, four options to a column: option 5 goes to row 1, column 1.
        lt->addWidget(o, i % 4, i / 4);
        m_tipos << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { cliqueTipoRegistro(i); });
    }
    caixas->addWidget(gt);
    // "Valida".
    m_valida = new QGroupBox(QStringLiteral("Valida"), this);
    m_valida->setObjectName(QStringLiteral("frmValida"));
    auto* lv = new QGridLayout(m_valida);
    // All six boxes are created whatever the description says, so m_param can be indexed from 0 to
    // 5 without a null test. Callers count from 1: box 5 is m_param[4], named chkParam5, at row 1,
    // column 1. Captions and visibility come later, from cliqueTipoRegistro.
    for (int i = 0; i < 6; ++i) {
        m_param[i] = new QCheckBox(m_valida);
        m_param[i]->setObjectName(QStringLiteral("chkParam%1").arg(i + 1));
        m_param[i]->installEventFilter(this);
        lv->addWidget(m_param[i], i % 3, i / 3);
        connect(m_param[i], &QCheckBox::clicked, this, [this] { requery(m_modoValidacao); });
    }
    // With a single record kind the boxes do not change meaning, so they can carry names of their
    // own, by which caixa and marcado find them. Boxes beyond the list keep chkParamN.
    if (m_d.tipos.size() == 1)
        for (int i = 0; i < 6 && i < m_d.tipos.first().nomesCaixas.size(); ++i)
            m_param[i]->setObjectName(m_d.tipos.first().nomesCaixas.at(i));
    m_campo = new QComboBox(m_valida);
    m_campo->setObjectName(QStringLiteral("txtCampo"));
    m_campo->addItems(m_d.valores);
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so
    // campoValor stays empty until the user picks, which is what valueKindChosen tests.
    m_campo->setCurrentIndex(-1);
    m_campo->setMinimumContentsLength(16);
    lv->addWidget(m_campo, 3, 0, 1, 2);
    m_campo->setVisible(false);
    if (m_d.caixaDoCampo >= 1 && m_d.caixaDoCampo <= 6) setTabOrder(m_param[m_d.caixaDoCampo - 1], m_campo);
    if (unidadeNaValida) {
        auto* rotulo = new QLabel(QStringLiteral("Unidade"), m_valida);
        rotulo->setObjectName(QStringLiteral("lblUnidade"));
        unidadeNaValida->setParent(m_valida);
        lv->addWidget(rotulo, 4, 0);
        lv->addWidget(unidadeNaValida, 4, 1);
    }
    caixas->addWidget(m_valida);
    caixas->addStretch(1);
    // The filters keep their height when the list appears; the window grows instead.
    for (QGroupBox* g : findChildren<QGroupBox*>()) g->setSizePolicy(g->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Runs after the height loop, so group boxes added by the hook keep their own size policy, and
    // before the buttons, so its filters appear above them.
    if (m_d.filtrosProprios) m_d.filtrosProprios(*this, outer);

    // Buttons.
    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto* consultar = botaoDaBarra(this, botoes, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                   QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    auto* limpar = botaoDaBarra(this, botoes, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"),
                                QStringLiteral("Cancelar a operação em andamento"));
    auto* fim = botaoDaBarra(this, botoes, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    if (m_d.geraArquivo) {
        auto* gera = botaoDaBarra(this, botoes, QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."));
        // Disabled until a query lists rows. requery reads this enabled state as "a list is
        // showing", so enabling the button elsewhere would make filter clicks run queries.
        gera->setEnabled(false);
        connect(gera, &QPushButton::clicked, this, &CheckWindow::geraArquivo);
    }
    if (m_d.imprime) {
        auto* imp = botaoDaBarra(this, botoes, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
        imp->setEnabled(false);
        connect(imp, &QPushButton::clicked, this, [this] { m_d.imprime(*this); });
    }
    botoes->addStretch(1);
    connect(consultar, &QPushButton::clicked, this, &CheckWindow::consultar);
    connect(limpar, &QPushButton::clicked, this, &CheckWindow::limpar);
    connect(fim, &QPushButton::clicked, this, &QWidget::close);

    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("lblTituloConsulta"));
    QFont f = m_titulo->font();
    f.setBold(true);
    m_titulo->setFont(f);
    // A long title wraps rather than widen the window after a query.
    m_titulo->setWordWrap(true);
    m_titulo->installEventFilter(this);
    outer->addWidget(m_titulo);
    m_grade = new FlexGrid(this);
    m_grade->setObjectName(QStringLiteral("grdconsulta"));
    m_grade->useModel(m_d.limiteLinhas);
    m_grade->setSortOnHeadingClick(false);
    m_grade->installEventFilter(this);
    // No width of its own: the listing scrolls within the window as wide as it is. It asks for
    // some rows where the work area has room and keeps two at least, so that on a small screen
    // the window stays inside the area with its buttons and hint line.
    m_grade->setPreferredHeight(240);
    m_grade->setVisible(false);
    m_grade->setEnabled(false);
    connect(m_grade, &FlexGrid::headingClicked, this, &CheckWindow::ordenaPorTitulo);
    m_fixas = new ColunasFixas(m_grade);
    outer->addWidget(m_grade, 1);
    m_comentario = linhaDeDica(this, outer);

    // The first kind chosen, its boxes shown; the box it does not use hidden.
    if (!m_tipos.isEmpty()) {
        // Under this guard cliqueTipoRegistro captions and shows the boxes but neither clears the
        // kind's desmarca boxes nor starts a query while the window is being built.
        ModoValidacao v(m_modoValidacao);
        m_tipos.first()->setChecked(true);
        cliqueTipoRegistro(0);
    }
    // Must follow cliqueTipoRegistro, which shows and enables each box that has a caption and
    // would bring this one back.
    if (m_d.caixaOcultaNaCarga >= 1 && m_d.caixaOcultaNaCarga <= 6) {
        m_param[m_d.caixaOcultaNaCarga - 1]->setVisible(false);
        m_param[m_d.caixaOcultaNaCarga - 1]->setEnabled(false);
    }
    // The window takes the focus only when told to (a refused run), never by Tab or as it
    // opens: it is no stop of its chain.
    setFocusPolicy(Qt::NoFocus);
    // Comes last because larguraMinima scans the "dica" property of the child widgets and uses the
    // hint line's font and frame, so these must exist by now.
    setMinimumWidth(larguraMinima());
}

void CheckWindow::showEvent(QShowEvent* event) {
    FilterWindow::showEvent(event);
    if (m_validaPosta) return;
    // Set before the checks, so the placement is decided at the first show alone, even when the
    // group stays where it is.
    m_validaPosta = true;
    // Beside the other filter groups, the validation group's boxes make the window wider than
    // a small screen's work area: there it stands under them.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    const QSize room = WindowHost::roomInWorkArea(this);
    if (!outer || !room.isValid() || outer->minimumSize().width() <= room.width()) return;
    // removeWidget takes the group out of the row but leaves it a child of the window, so it can
    // go straight into a new row. That row is inserted right below m_caixas and so stays above the
    // buttons.
    m_caixas->removeWidget(m_valida);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_valida);
    linha->addStretch(1);
    outer->insertLayout(outer->indexOf(m_caixas) + 1, linha);
}

int CheckWindow::larguraMinima() const {
    // A window of few filters would cut its caption in the title bar and its longest hints in
    // the status line: it is at least as wide as they are, within the screen.
    const QFontMetrics linha(m_comentario->font());
    int texto = linha.horizontalAdvance(kDicaGrade);
    for (const QWidget* w : findChildren<QWidget*>())
        texto = qMax(texto, linha.horizontalAdvance(w->property("dica").toString()));
    texto += 2 * m_comentario->frameWidth() + 8;
    const QFontMetrics barra(QApplication::font("QMdiSubWindowTitleBar"));
    // Room for the title bar's buttons, reckoned as four bar heights plus 16: a 20-pixel bar gives
    // 96.
    const int botoes = 4 * style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16;
    const int legenda = barra.horizontalAdvance(windowTitle()) + botoes;
    const int margens = layout() ? layout()->contentsMargins().left() + layout()->contentsMargins().right() : 0;
    int largura = qMax(texto + margens, legenda);
    // The cap wins over the texts: on a screen with 1366 pixels available the result is at most
    // 1326.
    if (const QScreen* tela = screen()) largura = qMin(largura, tela->availableGeometry().width() - 40);
    return largura;
}

QCheckBox* CheckWindow::caixa(const QString& nome) const { return findChild<QCheckBox*>(nome); }

// A masked field is read through typedText and a plain one through text. A name the window lacks
// gives an empty string, so filtroDocumentos can ask for every range without knowing which ones
// the description has.
QString CheckWindow::valor(const QString& nome) const {
    QLineEdit* e = campo(nome);
    if (auto* m = qobject_cast<MaskedEdit*>(e)) return m->typedText();
    return e ? e->text() : QString();
}

QString CheckWindow::dataInicialSql() const { return m_dataInicial ? dataSql(m_dataInicial->typedText()) : QString(); }
QString CheckWindow::dataFinalSql() const { return m_dataFinal ? dataSql(m_dataFinal->typedText()) : QString(); }

// Gathers the filters into one structure for the SQL builders. Ranges the window lacks come out
// empty. The two date flags are set only where there are date boxes or options: boxes can give
// both at once, options exactly one or the other. The document type and issuer flags keep their
// defaults when the description has no such boxes.
FiltroDocumentos CheckWindow::filtroDocumentos() const {
    FiltroDocumentos f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidadeInicial = valor(QStringLiteral("txtUnidadeInicial"));
    f.unidadeFinal = valor(QStringLiteral("txtUnidadeFinal"));
    f.numeroInicial = valor(QStringLiteral("txtCodigoInicial"));
    f.numeroFinal = valor(QStringLiteral("txtCodigoFinal"));
    f.modeloInicial = valor(QStringLiteral("txtCodigoSecInicial"));
    f.modeloFinal = valor(QStringLiteral("txtCodigoSecFinal"));
    f.participanteInicial = valor(QStringLiteral("txtCodigoTerInicial"));
    f.participanteFinal = valor(QStringLiteral("txtCodigoTerFinal"));
    f.dataInicial = dataInicialSql();
    f.dataFinal = dataFinalSql();
    if (m_chkData[0]) {
        f.porEmissao = m_chkData[0]->isChecked();
        f.porEntrada = m_chkData[1]->isChecked();
    } else if (m_optData2[0]) {
        f.porEmissao = m_optData2[0]->isChecked();
        f.porEntrada = !f.porEmissao;
    }
    if (!m_d.tipoNF.isEmpty()) {
        f.entrada = marcado(QStringLiteral("chkNFEntrada"));
        f.saida = marcado(QStringLiteral("chkNFSaida"));
    }
    f.comEmissor = m_d.emissor;
    if (m_d.emissor) {
        f.propria = marcado(QStringLiteral("chkPropria"));
        f.terceiro = marcado(QStringLiteral("chkTerceiro"));
    }
    f.cancelados = marcado(QStringLiteral("chkCancelado"));
    return f;
}

bool CheckWindow::marcado(const QString& nome) const {
    QCheckBox* c = caixa(nome);
    return c && c->isChecked();
}

// A box counts only while it and its group are shown, so a tick left behind by another record kind
// does not leak into the query. isHidden and isVisibleTo are used because isVisible would be false
// for every box before the window itself is shown. n counts from 1.
bool CheckWindow::caixaValida(int n) const {
    QCheckBox* c = chkParam(n);
    return c && c->isChecked() && !c->isHidden() && m_valida->isVisibleTo(this) && !m_valida->isHidden();
}

QString CheckWindow::campoValor() const { return m_campo->currentText().trimmed(); }

int CheckWindow::tipoEscolhido() const {
    for (int i = 0; i < m_tipos.size(); ++i)
        if (m_tipos.at(i)->isChecked()) return i;
    // No kind chosen, or none described. Callers that index m_d.tipos must rule this value out
    // first.
    return -1;
}

// Choosing a kind from code needs the explicit handler call, since setChecked does not emit
// clicked. Outside validation mode this also refreshes a list that is showing. An index without an
// option is ignored.
void CheckWindow::escolheTipo(int indice) {
    if (QRadioButton* o = optData(indice)) {
        o->setChecked(true);
        cliqueTipoRegistro(indice);
    }
}

// --- Unit --------------------------------------------------------------------------------

void CheckWindow::validaUnidade() {
    // The outcome is left in erroUnidade for validaParametros to read, and is reset first so that
    // an earlier refusal does not persist. A window without a unit field passes.
    erroUnidade = false;
    QLineEdit* u = campo(QStringLiteral("txtUnidade"));
    if (!u) return;
    if (u->text().trimmed().isEmpty()) {
        erroUnidade = true;
        falha(QStringLiteral("Unidade inválida. Não pode estar em branco"), u);
        return;
    }
    // The code is brought to the width of 8 and written back to the field, so the lookup here and
    // later readers of the field use the same form.
    const QString unidade = brancos(TiraApostrofo(u->text()), 8);
    u->setText(unidade);
    bool existe = false;
    try {
        existe = gBancoDados().exists(QStringLiteral("SELECT CODIGO FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                      {gSessao().gCodigoEmp, unidade});
    } catch (const DatabaseError& e) {
        // The query does not run; "&Limpar" and "&Fim" come back with the refusal.
        erroUnidade = true;
        informaErroBanco(e);
        return;
    }
    if (!existe) {
        erroUnidade = true;
        falha(QStringLiteral("Unidade não cadastrada. Verifique e corrija"), u);
        return;
    }
    // Pressing Enter in the field moves on to the start date. During validation the focus stays
    // put.
    if (!m_modoValidacao && m_dataInicial) m_dataInicial->setFocus();
}

// --- Date kind and record kind ----------------------------------------------------------

void CheckWindow::cliqueTipoData(int) {
    // Taken on entry and handed to requery, so a call made by validation cannot start a query from
    // inside the validation. The result goes out through erroTipoData.
    const bool modoNoInicio = m_modoValidacao;
    erroTipoData = false;
    if (m_d.tipoData == DescricaoJanela::TipoData::Opcoes) {
        if (!m_optData2[0]->isChecked() && !m_optData2[1]->isChecked()) {
            erroTipoData = true;
            falha(kMsgUmaOpcao, m_optData2[0]);
            return;
        }
        m_lblData->setText(m_optData2[0]->isChecked() ? QStringLiteral("Data de Emissão") : QStringLiteral("Data de Entrada"));
        requery(modoNoInicio);
        return;
    }
    // For a single date there is nothing to choose, so the check passes with erroTipoData false.
    if (m_d.tipoData != DescricaoJanela::TipoData::Caixas) return;
    QCheckBox* e = caixa(QStringLiteral("chkNFEntrada"));
    QCheckBox* s = caixa(QStringLiteral("chkNFSaida"));
    // Windows without document type boxes have null pointers here, and the rest of the method
    // works the same for them.
    auto habilitaTipos = [&](bool on) {
        if (e) e->setEnabled(on);
        if (s) s->setEnabled(on);
    };
    // One date ticked names that date in the label and leaves the document type boxes free. Both
    // ticked shows plain "Data" and ticks and locks the type boxes. Neither is refused, with the
    // type boxes unlocked.
    const bool a = m_chkData[0]->isChecked(), b = m_chkData[1]->isChecked();
    if (!a && !b) {
        erroTipoData = true;
        habilitaTipos(true);
        falha(kMsgUmaOpcao, m_chkData[0]);
        return;
    }
    if (a && !b) {
        m_lblData->setText(QStringLiteral("Data de Emissão"));
        habilitaTipos(true);
    } else if (!a && b) {
        m_lblData->setText(m_d.rotuloDataSo1);
        habilitaTipos(true);
    } else {
        m_lblData->setText(QStringLiteral("Data"));
        {
            // A range by both dates takes both kinds of document.
            ModoValidacao v(m_modoValidacao);
            if (e) e->setChecked(true);
            if (s) s->setChecked(true);
        }
        habilitaTipos(false);
    }
    requery(modoNoInicio);
}

// Applies a record kind to the validation group: captions, visible boxes, value list and cleared
// ticks. It first checks that some option is chosen and records the result in erroTipoRegistro.
// The index says which kind to apply, so a caller with an index outside the list gets the check
// and nothing more.
void CheckWindow::cliqueTipoRegistro(int indice) {
    const bool modoNoInicio = m_modoValidacao;
    erroTipoRegistro = false;
    const int escolhido = tipoEscolhido();
    if (escolhido < 0) {
        erroTipoRegistro = true;
        falha(QStringLiteral("Pelo menos um tipo de registro deverá ser selecionado, verifique e corrija"), optData(0));
        return;
    }
    if (indice < 0 || indice >= m_d.tipos.size()) return;  // the validation's call: only the check above
    const TipoRegistro& t = m_d.tipos.at(indice);
    m_valida->setVisible(!t.caixas.isEmpty());
    // A box without a caption for this kind is hidden and disabled. For a kind without boxes the
    // whole group is hidden, and the old captions stay untouched behind it.
    for (int i = 0; i < 6; ++i) {
        const QString cap = t.caixas.value(i);
        if (!t.caixas.isEmpty()) {
            m_param[i]->setText(cap);
            m_param[i]->setVisible(!cap.isEmpty());
            m_param[i]->setEnabled(!cap.isEmpty());
        }
    }
    m_campo->setVisible(!t.caixas.isEmpty() && t.campoVisivel);
    {
        ModoValidacao v(m_modoValidacao);
        // desmarcaSempre is applied on every call that gets this far, desmarca only outside
        // validation mode. Both lists count boxes from 1 and are used unchecked as indexes, so
        // their numbers must lie between 1 and 6.
        for (int n : t.desmarcaSempre) m_param[n - 1]->setChecked(false);
        if (!modoNoInicio)
            for (int n : t.desmarca) m_param[n - 1]->setChecked(false);
    }
    requery(modoNoInicio);
}

// A filter changed: after a query that listed rows the list is refreshed at once.
void CheckWindow::requery(bool modoNoInicio) {
    // A fill pulses the window while it runs, so a filter change could arrive in the middle of
    // one; m_consultando stops it from starting a second.
    if (modoNoInicio || m_consultando) return;
    // The export button is consulted first and the print button only if there is no export button.
    // A window with neither does not refresh on filter changes and waits for "&Consultar".
    QPushButton* gera = botao(QStringLiteral("cmdGeraArq"));
    if (!gera) gera = botao(QStringLiteral("cmdImprimir"));
    if (gera && gera->isEnabled()) consultar();
}

// --- Validation ----------------------------------------------------------------------------

void CheckWindow::normaliza() {
    // Rewrites a field at its fixed width so that the range checks can compare text: as plain
    // strings "9" is greater than "10", while "000000009" is less than "000000010". Fields the
    // window lacks are skipped.
    auto pad = [&](const QString& nome, int largura, bool zeros) {
        QLineEdit* e = campo(nome);
        if (!e) return;
        const QString t = TiraApostrofo(e->text());
        e->setText(zeros ? vexqz::zeros(t.trimmed(), largura) : brancos(t, largura));
    };
    if (m_d.faixaUnidades) {
        pad(QStringLiteral("txtUnidadeInicial"), 8, false);
        pad(QStringLiteral("txtUnidadeFinal"), 8, false);
    }
    for (const FaixaCodigo& f : std::as_const(m_d.codigos)) {
        // A range with its own forma is shaped by that alone; largura and zeros are not applied to
        // it.
        if (f.forma) {
            for (const QString& n : {f.nome + QStringLiteral("Inicial"), f.nome + QStringLiteral("Final")})
                if (QLineEdit* e = campo(n)) e->setText(f.forma(TiraApostrofo(e->text())));
            continue;
        }
        pad(f.nome + QStringLiteral("Inicial"), f.largura, f.zeros);
        pad(f.nome + QStringLiteral("Final"), f.largura, f.zeros);
    }
}

// Checks in a fixed order and stops at the first failure, so one message appears at a time.
// normaliza has to run first because the ranges are compared as text. The description's hooks run
// at three points: after the dates, before the record kind and at the end; each returns false to
// refuse.
bool CheckWindow::validaParametros() {
    normaliza();
    if (m_d.faixaUnidades &&
        valor(QStringLiteral("txtUnidadeInicial")) > valor(QStringLiteral("txtUnidadeFinal")))
        return falha(QStringLiteral("Unidade inicial maior que a final, verifique e corrija"),
                     campo(QStringLiteral("txtUnidadeInicial")));
    if (m_d.unidadeObrigatoria) {
        {
            // Validation mode keeps validaUnidade from moving the focus to the start date when the
            // unit is accepted.
            ModoValidacao v(m_modoValidacao);
            validaUnidade();
        }
        if (erroUnidade) return false;
    }
    if (m_dataInicial && !datasValidas()) return false;
    if (m_d.validaAposDatas && !m_d.validaAposDatas(*this)) return false;
    if (!m_d.tipoNF.isEmpty() && !marcado(QStringLiteral("chkNFEntrada")) && !marcado(QStringLiteral("chkNFSaida")))
        return falha(kMsgUmaOpcao, caixa(QStringLiteral("chkNFEntrada")));
    if (m_d.tipoData != DescricaoJanela::TipoData::Nenhum) {
        {
            ModoValidacao v(m_modoValidacao);
            // The argument is not used by the handler; the call is made for erroTipoData and, with
            // both dates ticked, for ticking both document types again.
            cliqueTipoData(0);
        }
        if (erroTipoData) return false;
    }
    for (const FaixaCodigo& f : std::as_const(m_d.codigos))
        if (valor(f.nome + QStringLiteral("Inicial")) > valor(f.nome + QStringLiteral("Final")))
            return falha(f.mensagemMaior, campo(f.nome + QStringLiteral("Inicial")));
    if (m_d.validaAntesTipo && !m_d.validaAntesTipo(*this)) return false;
    {
        ModoValidacao v(m_modoValidacao);
        // An index one past the last kind, for instance 3 when there are three, asks for the check
        // alone and leaves captions and ticks as the user has them.
        cliqueTipoRegistro(int(m_d.tipos.size()));
    }
    if (erroTipoRegistro) return false;
    if (m_d.validaPropria && !m_d.validaPropria(*this)) return false;
    return true;
}

// --- Query and fill -----------------------------------------------------------------------

void CheckWindow::montaColunas(const TipoRegistro& t) {
    m_grade->clearRows();
    QList<FlexGrid::ColumnType> tipos;
    QStringList titulos;
    for (const Coluna& c : t.colunas) {
        FlexGrid::ColumnType ct;
        ct.kind = c.tipo;
        ct.decimals = c.decimais;
        tipos << ct;
        titulos << c.titulo;
    }
    // A second pass, because chave may name a column further right whose type was not in the list
    // during the first. If column 2 has chave 8, column 8 becomes a key column with column 2 as
    // its source. Values outside the list are ignored.
    for (int i = 0; i < t.colunas.size(); ++i)
        if (t.colunas.at(i).chave >= 0 && t.colunas.at(i).chave < tipos.size()) {
            tipos[t.colunas.at(i).chave].kind = FlexGrid::CellKind::Key;
            tipos[t.colunas.at(i).chave].source = i;
        }
    m_grade->setColumnTypes(tipos);
    m_grade->setHeadings(titulos);
    for (int i = 0; i < t.colunas.size(); ++i) {
        // Every column starts at width 0. The loop below widens columns among the first
        // "mostradas" alone, so the rest stay at zero here and can hold sort keys or values for
        // the hooks.
        m_grade->setColWidth(i, 0);
        m_grade->setColAlignment(i, codigoCelula(t.colunas.at(i).alinha));
    }
    for (int i = 0; i < t.colunas.size() && i < t.mostradas; ++i) {
        const Coluna& c = t.colunas.at(i);
        const int titulo = codigoTitulo(c.tituloDireita ? Coluna::Direita : c.alinha);
        m_grade->setHeadingAlignment(i, titulo);
        // The heading is measured with the sample text when there is one, otherwise with the title
        // itself.
        if (c.alargaTitulo && !c.titulo.isEmpty())
            m_grade->ajustaCelula(-1, i, titulo, c.amostra.isEmpty() ? c.titulo : c.amostra);
    }
    m_titulo->setText(t.titulo ? t.titulo(*this) : QString());
    reservaLinhasTitulo();
}

void CheckWindow::reservaLinhasTitulo() {
    // The window's minimum knows nothing of a wrapped label's lines: without them the grid and
    // the hint line below it are pushed into each other once the title takes two.
    const int altura = m_titulo->text().isEmpty() ? 0 : m_titulo->heightForWidth(m_titulo->width());
    // The title's own resize events lead here, so the height is set only when it differs; setting
    // it each time could cause needless layout passes. heightForWidth may return -1, which qMax
    // turns into 0.
    if (altura != m_titulo->minimumHeight()) m_titulo->setMinimumHeight(qMax(0, altura));
}

// Streams one query into the grid using the chosen kind's columns, where campo is the index of the
// field in the SELECT list. A record kind must be chosen before the call. It returns false as soon
// as the grid refuses a row, and the rows already added remain. A database error is thrown on to
// consultar.
bool CheckWindow::preenche(const QString& sql, const QVariantList& params, const GanchoLinha& gancho) {
    const int tipo = tipoEscolhido();
    const TipoRegistro& t = m_d.tipos.at(tipo);
    // A list may run over a whole period: its rows stream, and the hooks' look-ups run meanwhile.
    StreamedRead q(gBancoDados(), sql, params);
    while (q.next()) {
        const int linha = m_grade->addRow();
        if (linha < 0) return false;
        for (int c = 0; c < t.colunas.size(); ++c) {
            const Coluna& col = t.colunas.at(c);
            // A negative campo marks a column with no field in the result; it is left for the
            // grid's key handling or the hook to fill.
            if (col.campo < 0) continue;
            if (col.tipo == FlexGrid::CellKind::Number)
                m_grade->setNumber(linha, c, q.value(col.campo));
            else
                m_grade->setTextMatrix(linha, c, q.value(col.campo).toString());
        }
        // The hook runs after the row's cells are set, so it can read or replace them while the
        // query still stands on that record.
        if (gancho) gancho(q.query(), m_grade, linha);
        // The desk repaints while a long list fills; the window's buttons are off.
        LongRun::pulse();
    }
    return true;
}

void CheckWindow::consultar() {
    // A refusal ends the call before the grid is touched, so an earlier list stays as it is.
    if (!beginQuery()) return;
    QPushButton* gera = botao(QStringLiteral("cmdGeraArq"));
    QPushButton* imprime = botao(QStringLiteral("cmdImprimir"));
    bool completa = true;
    bool fatal = false;
    {
        WaitCursor espera;
        const LongRun corrida(this);
        // The window as the query begins.
        LongRun::pulse();
        m_grade->setEnabled(false);
        m_grade->setVisible(false);
        const TipoRegistro& t = m_d.tipos.at(tipoEscolhido());
        montaColunas(t);
        m_grade->beginBatch();
        try {
            if (t.consulta) t.consulta(*this);
            // Fullness is asked of the grid itself, because a kind's query hook may fill it in
            // several steps and returns nothing here.
            completa = !m_grade->capacityExceeded();
        } catch (const DatabaseError& e) {
            // The batch is closed and m_consultando dropped before the error is reported, since
            // closeEvent ignores a close while that flag is set.
            m_grade->endBatch();
            m_consultando = false;
            // A read-only list: the rows read so far stay.
            if (informaErroBanco(e)) m_grade->beginBatch();
            else fatal = true;
            // After an error the capacity message is not shown, even if the grid had filled up.
            completa = true;
        }
        if (!fatal) {
            m_grade->endBatch();
            m_grade->ajustaColunasVisiveis(t.mostradas);
            m_fixas->fixa(t.colunasFixas);
        }
    }
    m_consultando = false;
    if (fatal) return;
    const bool comLinhas = m_grade->rows() > 0;
    if (!completa) {
        // The rows that fit stay and can be exported.
        if (gera) gera->setEnabled(true);
        if (imprime) imprime->setEnabled(true);
        DialogService::instance().message(this, kMsgCapacidade, MsgIcon::None);
    } else if (!comLinhas) {
        // One row is added so that the grid still appears, carrying textoSemMovimento if the
        // description has it. Neither button is enabled in this branch, as there is nothing to
        // export.
        m_grade->addRow();
        if (!m_d.textoSemMovimento.isEmpty()) {
            m_grade->ajustaCelula(0, 0, 1, m_d.textoSemMovimento);
            m_grade->setTextMatrix(0, 0, m_d.textoSemMovimento);
        }
    } else {
        if (gera) gera->setEnabled(true);
        if (imprime) imprime->setEnabled(true);
    }
    if (m_grade->rows() > 0) {
        m_grade->setCurrentPosition(0, 0);
        // Moves the current cell past the fixed columns: with two fixed, it lands on column 2, the
        // first that scrolls.
        if (m_fixas->quantas() > 0) m_grade->setCurrentPosition(0, m_fixas->quantas());
        m_grade->setEnabled(true);
        m_grade->setVisible(true);
        // The grid's height, which the window lacked while it was hidden, is made room for, and
        // its columns' width as far as the work area allows: a listing wider still scrolls.
        WindowHost::fitFrameToRows(this);
        m_grade->setFocus();
    }
    endQuery();
}

// --- Sort, clear, export --------------------------------------------------------------------

void CheckWindow::ordenaPorTitulo(int coluna) {
    // Sorts by the first range in t.ordem that contains the clicked column, both ends included; a
    // column in no range does nothing. With a range from 2 to 4 and an offset of 5, a click on
    // column 3 sorts by the keys in column 8.
    const int tipo = tipoEscolhido();
    if (tipo < 0 || m_grade->rows() < 1) return;
    const TipoRegistro& t = m_d.tipos.at(tipo);
    for (const FaixaOrdem& f : t.ordem) {
        if (coluna < f.de || coluna > f.ate) continue;
        // An offset of 0 or comoTexto starts in the kind's text direction, other ranges in its key
        // direction.
        const Qt::SortOrder primeira = f.deslocamento == 0 || f.comoTexto ? t.primeiraTexto : t.primeiraChave;
        const Qt::SortOrder outra = primeira == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_grade->setSortKeyColumn(coluna, coluna + f.deslocamento);
        // One flag serves the whole grid, so the direction flips with each sort, also when the
        // next click is on another column.
        m_grade->sortOnColumn(coluna, m_ordemAlternada ? outra : primeira);
        m_ordemAlternada = !m_ordemAlternada;
        return;
    }
}

// Returns the filters to their starting values and hides the list. The export and print buttons
// are disabled early, so a requery reached later on finds no list to refresh.
void CheckWindow::limpar() {
    m_grade->setEnabled(false);
    m_grade->setVisible(false);
    if (QPushButton* g = botao(QStringLiteral("cmdGeraArq"))) g->setEnabled(false);
    if (QPushButton* g = botao(QStringLiteral("cmdImprimir"))) g->setEnabled(false);
    if (m_d.faixaUnidades) {
        setValor(QStringLiteral("txtUnidadeInicial"), {});
        setValor(QStringLiteral("txtUnidadeFinal"), QStringLiteral("ZZZZZZZZ"));
    }
    {
        ModoValidacao v(m_modoValidacao);
        if (m_d.tipoData == DescricaoJanela::TipoData::Caixas) {
            m_chkData[0]->setChecked(true);
            m_chkData[1]->setChecked(true);
            // setChecked does not run cliqueTipoData, so the label and the locked type boxes for
            // "both dates" are set by hand. A change to that state in the handler has to be
            // repeated here.
            m_lblData->setText(QStringLiteral("Data"));
            for (const char* n : {"chkNFEntrada", "chkNFSaida"})
                if (QCheckBox* c = caixa(QString::fromLatin1(n))) {
                    c->setChecked(true);
                    c->setEnabled(false);
                }
            if (m_d.emissor)
                for (const char* n : {"chkTerceiro", "chkPropria"}) caixa(QString::fromLatin1(n))->setChecked(true);
        } else if (m_d.tipoData == DescricaoJanela::TipoData::Opcoes) {
            m_optData2[1]->setChecked(true);
            m_lblData->setText(QStringLiteral("Data de Entrada"));
        } else if (m_d.tipoData == DescricaoJanela::TipoData::Unica) {
            for (const char* n : {"chkNFEntrada", "chkNFSaida"})
                if (QCheckBox* c = caixa(QString::fromLatin1(n))) c->setChecked(true);
        }
    }
    if (m_d.umaUnidade) setValor(QStringLiteral("txtUnidade"), {});
    if (m_dataInicial) {
        m_dataInicial->setTypedText({});
        m_dataFinal->setTypedText({});
    }
    for (const FaixaCodigo& f : std::as_const(m_d.codigos)) {
        setValor(f.nome + QStringLiteral("Inicial"), {});
        // An empty start and the highest default end leave the range open, just as when the window
        // was built.
        setValor(f.nome + QStringLiteral("Final"), f.padraoFinal);
    }
    m_titulo->clear();
    reservaLinhasTitulo();
    {
        ModoValidacao v(m_modoValidacao);
        if (QCheckBox* c = caixa(QStringLiteral("chkCancelado")); c && m_d.limpaCancelados) c->setChecked(false);
        if (!m_tipos.isEmpty()) {
            m_tipos.first()->setChecked(true);
            // Restores the first kind's captions and boxes before the ticks are cleared.
            // Validation mode prevents a query.
            cliqueTipoRegistro(0);
            for (int i = 0; i < 6; ++i)
                if (i + 1 != m_d.caixaOcultaNaCarga) m_param[i]->setChecked(false);
        }
    }
    // Comes after the general reset, so the hook can override the values set above.
    if (m_d.limpaProprios) {
        ModoValidacao v(m_modoValidacao);
        m_d.limpaProprios(*this);
    }
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    if (!m_cadeia.isEmpty()) m_cadeia.first()->setFocus();
    // The list gone, the frame gives back the height it took.
    if (layout()) layout()->activate();
    WindowHost::fitFrame(this);
}

void CheckWindow::geraArquivo() {
    // The export reads this window's grid; the window and its entry wait while it opens.
    setEnabled(false);
    WindowHost::setEntryEnabled(this, false);
    // A null result means there is no export window to remember. The others are kept so that
    // closeEvent can close them, as they read this window's grid.
    if (frmTabExpGrid* exportacao = frmTabExpGrid::abre(m_grade)) m_exportacoes << exportacao;
    setEnabled(true);
    WindowHost::setEntryEnabled(this, true);
}

// --- Keys and focus ---------------------------------------------------------------------------

void CheckWindow::ownLookup(QLineEdit* e) {
    const QString n = e->objectName();
    for (const FaixaCodigo& f : std::as_const(m_d.codigos)) {
        // One range name can begin another: "txtCodigoSecFinal" starts with "txtCodigo" but has 17
        // characters against a limit of 16, so it is passed over. The exact comparison that
        // follows decides.
        if ((f.consultaSql.isEmpty() && f.caixaBuscaItem.isEmpty()) || !n.startsWith(f.nome) ||
            n.size() > f.nome.size() + 7)
            continue;
        if (n != f.nome + QStringLiteral("Inicial") && n != f.nome + QStringLiteral("Final")) continue;
        // An item search takes precedence over the range's own SQL when both are given.
        if (!f.caixaBuscaItem.isEmpty()) {
            frmBuscaItemIn::consulta(this, e, QStringLiteral("QZCadastroItem"), f.caixaBuscaItem);
            return;
        }
        QVariantList p;
        // Values are bound by position, company first and then unit, so the placeholders in
        // consultaSql must come in that order and match the two flags.
        if (f.empresaNaConsulta) p << gSessao().gCodigoEmp;
        if (f.unidadeNaConsulta) p << brancos(TiraApostrofo(valor(QStringLiteral("txtUnidade"))), 8);
        consultaCodigo(this, e, f.consultaTitulo, f.consultaSql, p);
        return;
    }
}

bool CheckWindow::showsHint(QWidget* w) const {
    return FilterWindow::showsHint(w) || qobject_cast<QRadioButton*>(w) || w == m_chkData[0] || w == m_chkData[1];
}

// The title is watched for resizes and nothing else. For the filters, the unit field is handled
// before the base class sees the event, because Enter there must validate the unit. Enter on a box
// or option is handled only if the base has not consumed it.
bool CheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titulo) {
        if (event->type() == QEvent::Resize) reservaLinhasTitulo();
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    const bool unidade = m_d.umaUnidade && w && w->objectName() == QLatin1String("txtUnidade");
    const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // The event is not consumed, so the field still receives its focus normally after a unit has
    // been proposed.
    if (unidade && event->type() == QEvent::FocusIn) proposeFirstUnit(static_cast<QLineEdit*>(w));
    if (unidade && enter) {
        validaUnidade();
        return true;
    }
    if (FilterWindow::eventFilter(watched, event)) return true;
    if (!enter) return false;
    // Enter on a box or option re-applies its current choice.
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // Date boxes go through cliqueTipoData for its checks and label; other boxes need just the
        // refresh. Enter does not toggle the box.
        for (int i = 0; i < 2; ++i)
            if (c == m_chkData[i]) {
                cliqueTipoData(i);
                return true;
            }
        requery(m_modoValidacao);
        return true;
    }
    if (auto* o = qobject_cast<QRadioButton*>(w)) {
        // indexOf gives -1 for an option that is not a record kind, and it is then treated as one
        // of the two date options.
        const int i = int(m_tipos.indexOf(o));
        if (i >= 0) cliqueTipoRegistro(i);
        else cliqueTipoData(o == m_optData2[0] ? 0 : 1);
        return true;
    }
    return false;
}

void CheckWindow::closeEvent(QCloseEvent* event) {
    // No closing in the middle of a fill: its buttons are disabled meanwhile.
    if (m_consultando) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // An export of this window's grid has nothing left to write once the window goes.
    for (const QPointer<frmTabExpGrid>& e : std::as_const(m_exportacoes))
        if (e) e->close();
    m_exportacoes.clear();
}

// Reports the error and tells the caller whether to carry on: consultar keeps the rows read so far
// on true and gives up on false. With erroMantemJanela set, kErrorsGoOn is passed along to the
// report.
bool CheckWindow::informaErroBanco(const DatabaseError& e) {
    if (!m_d.erroMantemJanela) return reportDatabaseError(this, e);
    return reportDatabaseError(this, e, kErrorsGoOn);
}

}  // namespace vexqz::checks
