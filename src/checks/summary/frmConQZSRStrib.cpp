/*
 * Lets the user filter, run, sort and print the summary by tax situation, with one grid and three
 * totals for each tax. monta builds the controls; consultar turns the boxes into a filter, runs
 * resumoSituacao and fills grids and labels. The enabled state of the print button doubles as the
 * sign that a result is on display, and requery reads it to decide whether a changed box runs the
 * query again. m_modoValidacao and m_consultando hold that reaction back while the code is
 * validating, clearing or querying. Printing reads the grids and labels instead of querying again,
 * so the report follows the order on screen.
 */
#include "checks/summary/frmConQZSRStrib.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checks/frame/DatasFiltro.h"
#include "common/Dates.h"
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

namespace vexqz::checks {

namespace {
const QString kDicaUnidade = QStringLiteral("Informe o Código da unidade da empresa a consultar. F2- Consulta Unidades.");
}  // namespace

frmConQZSRStrib::frmConQZSRStrib(QWidget* parent) : FilterWindow(parent) { monta(); }

// The object names given here are part of the logic: botao() and campo() find the controls by them
// elsewhere in this class. A renamed control needs the same change in those calls.
void frmConQZSRStrib::monta() {
    setObjectName(QStringLiteral("frmConQZSRStrib"));
    setCaption(QStringLiteral("Resumo por Situação Tributária do PIS/Pasep e da Cofins"));
    auto* outer = new QVBoxLayout(this);
    addRangeGrid(outer);
    // The prefix becomes txtUnidadeInicial and txtUnidadeFinal, the names used by validation,
    // filter and report. The upper bound of Zs is repeated in limpar, so the two have to change
    // together.
    addRange(QStringLiteral("Unidade"), QStringLiteral("txtUnidade"), 8, QStringLiteral("ZZZZZZZZ"), kDicaUnidade, kDicaUnidade);
    addDateFields(QStringLiteral("Informe a data inicial, F2 - Consulta calendário."),
                  QStringLiteral("Informe a data final, F2 - Consulta calendário."));
    // Comes after addDateFields because it needs the two date fields to exist.
    addRangeColumn(QStringLiteral("Data"), m_dataInicial, m_dataFinal);
    addRange(QStringLiteral("Sit. Trib. PIS/Pasep"), QStringLiteral("txtSTribPIS"), 2, QStringLiteral("ZZ"),
             QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP inicial. F2- Consulta Códigos"),
             QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP final. F2- Consulta Códigos"));
    addRange(QStringLiteral("Sit. Trib. Cofins"), QStringLiteral("txtSTribCOFINS"), 2, QStringLiteral("ZZ"),
             QStringLiteral("Informe o Código da Situação Tributária referente a COFINS inicial. F2- Consulta Códigos"),
             QStringLiteral("Informe o Código da Situação Tributária referente a COFINS final. F2- Consulta Códigos"));
    auto* credito = new QGroupBox(QStringLiteral("Crédito"), this);
    auto* lc = new QVBoxLayout(credito);
    const QStringList textosCredito = {QStringLiteral("Representa Crédito"), QStringLiteral("Não Repr. Crédito")};
    // Index 0 is the box for situations that represent credit and index 1 the one for those that
    // do not; filtro() reads them by these positions.
    for (int i = 0; i < 2; ++i) {
        m_credito[i] = new QCheckBox(textosCredito.at(i), credito);
        m_credito[i]->setObjectName(QStringLiteral("chkReprCredito(%1)").arg(i));
        m_credito[i]->setChecked(true);
        // Lets eventFilter see the Enter key pressed on the box.
        m_credito[i]->installEventFilter(this);
        lc->addWidget(m_credito[i]);
        // clicked comes from the user's action and not from setChecked, so boxes set by code do
        // not trigger the slot.
        connect(m_credito[i], &QCheckBox::clicked, this, &frmConQZSRStrib::cliqueCredito);
    }
    // The group takes the column after the ranges and spans three rows; the stretch goes to the
    // next, empty column so that the ranges are not pulled apart.
    m_faixas->addWidget(credito, 0, m_colunaFaixa, 3, 1);
    m_faixas->setColumnStretch(m_colunaFaixa + 1, 1);

    auto* documentos = new QGroupBox(QStringLiteral("Documentos"), this);
    documentos->setObjectName(QStringLiteral("frmDocumentos"));
    auto* ld = new QGridLayout(documentos);
    for (int i = 0; i < kTiposResumo; ++i) {
        m_tipos[i] = new QCheckBox(tiposResumo().at(i), documentos);
        // The names count from 1 while the array counts from 0: m_tipos[0] is chkParam1.
        m_tipos[i]->setObjectName(QStringLiteral("chkParam%1").arg(i + 1));
        m_tipos[i]->setChecked(true);
        m_tipos[i]->installEventFilter(this);
        // Fills column by column, four boxes high: box 5 goes to row 1 of column 1, and the eleven
        // boxes make columns of 4, 4 and 3.
        ld->addWidget(m_tipos[i], i % 4, i / 4);
        connect(m_tipos[i], &QCheckBox::clicked, this, &frmConQZSRStrib::requery);
    }
    outer->addWidget(documentos);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto* consultar = botaoDaBarra(this, botoes, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                   QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    auto* imprimir = botaoDaBarra(this, botoes, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    // Stays off until a query brings rows; requery relies on this state as well.
    imprimir->setEnabled(false);
    auto* limpar = botaoDaBarra(this, botoes, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"),
                                QStringLiteral("Cancelar a operação em andamento"));
    auto* fim = botaoDaBarra(this, botoes, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    botoes->addStretch(1);
    connect(consultar, &QPushButton::clicked, this, &frmConQZSRStrib::consultar);
    connect(imprimir, &QPushButton::clicked, this, &frmConQZSRStrib::imprimir);
    connect(limpar, &QPushButton::clicked, this, &frmConQZSRStrib::limpar);
    connect(fim, &QPushButton::clicked, this, &QWidget::close);

    auto* grades = new QHBoxLayout;
    outer->addLayout(grades, 1);
    const QStringList rotulosTotais = {QStringLiteral("Total Doc."), QStringLiteral("Base Calc."), QStringLiteral("Total PIS"),
                                       QStringLiteral("Total Doc."), QStringLiteral("Base Calc."), QStringLiteral("Total Cofins")};
    const QStringList nomesTotais = {QStringLiteral("lblTotalDocPIS"),    QStringLiteral("lblBCPIS"),    QStringLiteral("lblTotalPIS"),
                                     QStringLiteral("lblTotalDocCOFINS"), QStringLiteral("lblBCCOFINS"), QStringLiteral("lblTotalCOFINS")};
    // The first pass builds the PIS side and the second the Cofins side. Captions, names and
    // labels are picked with 3 * g + i, so the Cofins tax total (g = 1, i = 2) is entry 5.
    for (int g = 0; g < 2; ++g) {
        auto* col = new QVBoxLayout;
        auto* titulo = new QLabel(g == 0 ? QStringLiteral("Resumo por Situação Tributária do PIS/Pasep")
                                         : QStringLiteral("Resumo por Situação Tributária da Cofins"),
                                  this);
        titulo->setObjectName(g == 0 ? QStringLiteral("lblTituloPIS") : QStringLiteral("lblTituloCOFINS"));
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        col->addWidget(titulo);
        auto* grade = new FlexGrid(this);
        grade->setObjectName(g == 0 ? QStringLiteral("grdconsulta") : QStringLiteral("grdconsultaT"));
        grade->useModel(100000);
        // The grid's own sorting is off because ordena handles heading clicks, using hidden key
        // columns and one direction flag for both grids.
        grade->setSortOnHeadingClick(false);
        grade->installEventFilter(this);
        // No width of its own: the two summaries share the window as wide as it is and scroll
        // within it; a query that shows them makes room for their height only, some rows where
        // the work area has room and two at least.
        grade->setPreferredHeight(220);
        // Hidden and disabled until consultar has filled it.
        grade->setVisible(false);
        grade->setEnabled(false);
        connect(grade, &FlexGrid::headingClicked, this, [this, grade](int c) { ordena(grade, c); });
        col->addWidget(grade, 1);
        auto* lt = new QGridLayout;
        for (int i = 0; i < 3; ++i) {
            lt->addWidget(new QLabel(rotulosTotais.at(3 * g + i), this), 0, i);
            auto* v = new QLabel(this);
            v->setObjectName(nomesTotais.at(3 * g + i));
            v->setFrameShape(QFrame::Panel);
            v->setFrameShadow(QFrame::Sunken);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The width is measured from a sample amount in the window's own font, so the labels
            // do not change width with ordinary values.
            v->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("99.999.999.999,99")) + 8);
            // As tall as a line edit: a squeezed window would leave the commas on the border.
            v->setMinimumHeight(v->fontMetrics().height() + 2 * v->frameWidth() + 6);
            // Entries 0 to 2 belong to PIS and 3 to 5 to Cofins; consultar and dadosRelatorio
            // depend on this split.
            m_totais[3 * g + i] = v;
            lt->addWidget(v, 1, i);
        }
        col->addLayout(lt);
        grades->addLayout(col, 1);
        (g == 0 ? m_gradePis : m_gradeCofins) = grade;
    }
    m_comentario = linhaDeDica(this, outer);
    // Has to follow the loop, which sets both grid pointers.
    montaGrades();
    // The window takes the focus only when told to (a refused run), never by Tab or as it
    // opens: it is no stop of its chain.
    setFocusPolicy(Qt::NoFocus);
}

// Empties both grids and lays out their eight columns: code, three amounts, description and three
// sort keys. It runs when the window is built and again before each query.
void frmConQZSRStrib::montaGrades() {
    for (FlexGrid* g : {m_gradePis, m_gradeCofins}) {
        g->clearRows();
        QList<FlexGrid::ColumnType> tipos(8);
        // Each amount column has a key column four places to its right that takes its value from
        // it: the base in column 2 is sorted through column 6. ordena uses the same distance of 4.
        for (int c : {1, 2, 3}) {
            tipos[c].kind = FlexGrid::CellKind::Number;
            tipos[c + 4].kind = FlexGrid::CellKind::Key;
            tipos[c + 4].source = c;
        }
        g->setColumnTypes(tipos);
        g->setHeadings({QStringLiteral("Cod."), QStringLiteral("Valor Total"), QStringLiteral("Base de Calc."),
                        g == m_gradePis ? QStringLiteral("Valor PIS") : QStringLiteral("Valor COFINS"), QStringLiteral("Descrição"),
                        {}, {}, {}});
        for (int c = 0; c < 8; ++c) {
            // All columns start with no width; only those fitted afterwards become visible, which
            // leaves the key columns 5 to 7 out of sight.
            g->setColWidth(c, 0);
            g->setColAlignment(c, c >= 1 && c <= 3 ? 7 : 1);
        }
        g->setHeadingAlignment(3, 6);
        g->ajustaCelula(-1, 3, 6, g->heading(3));
        g->ajustaCelula(-1, 4, 1, g->heading(4));
    }
}

// --- Credit pair, validation ------------------------------------------------------------------

void frmConQZSRStrib::cliqueCredito() {
    // The outcome is kept in a member because this is also a slot and returns nothing;
    // validaParametros reads it after calling here. It is reset first so that an earlier refusal
    // does not linger.
    erroCredito = false;
    if (!m_credito[0]->isChecked() && !m_credito[1]->isChecked()) {
        erroCredito = true;
        // At least one of the pair has to stay ticked; the message points to the first box, and no
        // query runs.
        falha(QStringLiteral("Pelo menos uma opção deverá ser selecionada, verifique e corrija"), m_credito[0]);
        return;
    }
    requery();
}

// A box changed while a result is on display: the summary is run again.
void frmConQZSRStrib::requery() {
    // Boxes handled during validation or clearing, or while a query is running, must not start
    // another query.
    if (m_modoValidacao || m_consultando) return;
    // An enabled print button means that the last query brought rows. After an empty result or a
    // clear, a changed box waits for the user to press Consultar.
    if (botao(QStringLiteral("cmdImprimir"))->isEnabled()) consultar();
}

// Normalises the texts first and then checks units, dates, both situation ranges, the credit pair
// and the kinds, stopping at the first refusal. The normalised texts are written back to the
// boxes, so filtro() reads the same values that were checked.
bool frmConQZSRStrib::validaParametros() {
    auto pad = [&](const QString& nome, int largura) {
        QLineEdit* e = campo(nome);
        e->setText(brancos(TiraApostrofo(e->text()), largura));
    };
    // Both ends get the same fixed width before they are compared: 8 for units, and 2 for
    // situations in the next loop.
    for (const char* n : {"txtUnidadeInicial", "txtUnidadeFinal"}) pad(QString::fromLatin1(n), 8);
    for (const char* n : {"txtSTribPISInicial", "txtSTribPISFinal", "txtSTribCOFINSInicial", "txtSTribCOFINSFinal"})
        pad(QString::fromLatin1(n), 2);
    auto texto = [&](const char* n) { return campo(QString::fromLatin1(n))->text(); };
    // The comparison is by text, not by number: 9 counts as greater than 10, because the first
    // characters decide.
    if (texto("txtUnidadeInicial") > texto("txtUnidadeFinal"))
        return falha(QStringLiteral("Unidade inicial maior que a final, verifique e corrija"), campo(QStringLiteral("txtUnidadeInicial")));
    if (!datasValidas()) return false;
    if (texto("txtSTribPISInicial") > texto("txtSTribPISFinal"))
        return falha(QStringLiteral("Situação Tributária do PIS/Pasep inicial maior que a final, verifique e corrija"),
                     campo(QStringLiteral("txtSTribPISInicial")));
    if (texto("txtSTribCOFINSInicial") > texto("txtSTribCOFINSFinal"))
        return falha(QStringLiteral("Situação Tributária da Cofins inicial maior que o final, verifique e corrija"),
                     campo(QStringLiteral("txtSTribCOFINSInicial")));
    {
        // The guard lasts only for this block. Without it the requery at the end of cliqueCredito
        // could start a query from within validation.
        ModoValidacao v(m_modoValidacao);
        cliqueCredito();
    }
    // cliqueCredito has already shown the message, so only the refusal is passed on.
    if (erroCredito) return false;
    // One ticked kind is enough; with none, the statement would be empty.
    for (QCheckBox* c : m_tipos)
        if (c->isChecked()) return true;
    return falha(QStringLiteral("Pelo menos um tipo de registro deverá ser selecionado, verifique e corrija"), m_tipos[0]);
}

// Reads the boxes as they stand, so validation has to come first. Dates change from typed order to
// YYYYMMDD, so 05032024 becomes 20240305, while the range ends go in as text.
FiltroResumo frmConQZSRStrib::filtro() const {
    FiltroResumo f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidadeInicial = campo(QStringLiteral("txtUnidadeInicial"))->text();
    f.unidadeFinal = campo(QStringLiteral("txtUnidadeFinal"))->text();
    f.dataInicial = dataSql(m_dataInicial->typedText());
    f.dataFinal = dataSql(m_dataFinal->typedText());
    f.pisInicial = campo(QStringLiteral("txtSTribPISInicial"))->text();
    f.pisFinal = campo(QStringLiteral("txtSTribPISFinal"))->text();
    f.cofinsInicial = campo(QStringLiteral("txtSTribCOFINSInicial"))->text();
    f.cofinsFinal = campo(QStringLiteral("txtSTribCOFINSFinal"))->text();
    for (int i = 0; i < kTiposResumo; ++i) f.tipos[size_t(i)] = m_tipos[i]->isChecked();
    f.representaCredito = m_credito[0]->isChecked();
    f.naoRepresentaCredito = m_credito[1]->isChecked();
    return f;
}

// --- Query ------------------------------------------------------------------------------------

void frmConQZSRStrib::consultar() {
    // A false answer ends the run before anything on display is touched.
    if (!beginQuery()) return;
    QPushButton* imprimirBt = botao(QStringLiteral("cmdImprimir"));
    // Old totals and grids go before the database is read, so a failed query cannot leave earlier
    // figures beside the new filter.
    for (QLabel* l : m_totais) l->clear();
    for (FlexGrid* g : {m_gradePis, m_gradeCofins}) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    montaGrades();
    Resumo r;
    bool ok = true;
    {
        // The wait cursor covers only the database work; its block ends before the grids are
        // filled.
        WaitCursor espera;
        try {
            r = resumoSituacao(filtro());
        } catch (const DatabaseError& e) {
            // Reset before the error is reported, because one branch returns from here and would
            // miss the reset below. Otherwise requery would stay blocked.
            m_consultando = false;
            if (!reportDatabaseError(this, e)) return;
            // The run goes on to endQuery, but the grids stay hidden and the totals blank.
            ok = false;
        }
    }
    m_consultando = false;
    // Fills one grid from the lines of one tax, fits its columns and shows it.
    auto preenche = [](FlexGrid* g, const QList<LinhaResumo>& linhas) {
        g->beginBatch();
        for (const LinhaResumo& l : linhas) {
            const int row = g->addRow();
            // A negative row number ends the filling. The total labels do not depend on it, as
            // they come from the summed result and not from the grid.
            if (row < 0) break;
            g->setTextMatrix(row, 0, l.situacao);
            g->setNumber(row, 1, l.documento.toPlain(2));
            g->setNumber(row, 2, l.base.toPlain(2));
            g->setNumber(row, 3, l.imposto.toPlain(2));
            g->setTextMatrix(row, 4, l.descricao);
        }
        g->endBatch();
        // An empty result still gets one blank row, so the grid has a cell for the current
        // position set below.
        if (linhas.isEmpty()) g->addRow();
        g->ajustaColunasVisiveis(5);
        // Columns with values show their whole titles too.
        if (!linhas.isEmpty())
            for (int c = 0; c < 3; ++c) g->ajustaCelula(-1, c, c == 0 ? 1 : 6, g->heading(c));
        g->setCurrentPosition(0, 0);
        g->setEnabled(true);
        g->setVisible(true);
    };
    if (ok) {
        preenche(m_gradePis, r.pis);
        preenche(m_gradeCofins, r.cofins);
        // The order has to match m_totais: three PIS values, then three Cofins values, each as
        // document, base and tax.
        const QList<Valor> valores = {r.totalPis.documento,    r.totalPis.base,    r.totalPis.imposto,
                                      r.totalCofins.documento, r.totalCofins.base, r.totalCofins.imposto};
        for (int i = 0; i < 6; ++i) m_totais[i]->setText(valores.at(i).toDisplay(2));
        // Rows for either tax are enough to print, since the report always has both sections.
        imprimirBt->setEnabled(!r.pis.isEmpty() || !r.cofins.isEmpty());
        // The grids need the height the window did not have while they were hidden.
        WindowHost::fitFrameToRows(this);
    }
    endQuery();
}

// One toggle for both grids: text columns Z to A first, amounts from the smallest.
void frmConQZSRStrib::ordena(FlexGrid* g, int coluna) {
    // Nothing to sort, and the direction flag stays as it was.
    if (g->rows() < 1) return;
    if (coluna == 0 || coluna == 4) {
        // Code and description are sorted on their own text.
        g->setSortKeyColumn(coluna, coluna);
        g->sortOnColumn(coluna, m_ordemAlternada ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else if (coluna >= 1 && coluna <= 3) {
        // Amounts are sorted through their key column, four places to the right. Compared as
        // displayed text, 9,00 would come after 10,00.
        g->setSortKeyColumn(coluna, coluna + 4);
        g->sortOnColumn(coluna, m_ordemAlternada ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        return;
    }
    // The flag flips only after an actual sort and is shared by both grids. With it off, a click
    // on the base sorts upwards; a following click on the description of either grid then sorts A
    // to Z.
    m_ordemAlternada = !m_ordemAlternada;
}

// Returns the window to its opening filter. The grids are only hidden here; their rows stay until
// montaGrades clears them at the next query.
void frmConQZSRStrib::limpar() {
    for (FlexGrid* g : {m_gradePis, m_gradeCofins}) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    // Also tells requery that no result is on display any more.
    botao(QStringLiteral("cmdImprimir"))->setEnabled(false);
    setValor(QStringLiteral("txtUnidadeInicial"), {});
    // An empty lower end and an upper end of Zs span the usual codes of digits and capital
    // letters. These values repeat those given to addRange in monta.
    setValor(QStringLiteral("txtUnidadeFinal"), QStringLiteral("ZZZZZZZZ"));
    m_dataInicial->setTypedText({});
    m_dataFinal->setTypedText({});
    setValor(QStringLiteral("txtSTribPISInicial"), {});
    setValor(QStringLiteral("txtSTribPISFinal"), QStringLiteral("ZZ"));
    setValor(QStringLiteral("txtSTribCOFINSInicial"), {});
    setValor(QStringLiteral("txtSTribCOFINSFinal"), QStringLiteral("ZZ"));
    {
        // While the guard stands requery returns at once, so ticking all the boxes again cannot
        // start a query.
        ModoValidacao v(m_modoValidacao);
        for (QCheckBox* c : m_tipos) c->setChecked(true);
        for (QCheckBox* c : m_credito) c->setChecked(true);
    }
    for (QLabel* l : m_totais) l->clear();
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    campo(QStringLiteral("txtUnidadeInicial"))->setFocus();
}

// --- Report -----------------------------------------------------------------------------------

DadosRelatorio frmConQZSRStrib::dadosRelatorio() const {
    // Everything comes from the controls, so the report shows the amounts as formatted on screen
    // and the rows in the order last sorted.
    DadosRelatorio d;
    d.empresa = gSessao().gNomeEmpresa;
    d.unidadeInicial = campo(QStringLiteral("txtUnidadeInicial"))->text();
    d.unidadeFinal = campo(QStringLiteral("txtUnidadeFinal"))->text();
    // The dates stay as typed, DDMMYYYY, because the report puts in the slashes itself; filtro()
    // needs the other order and converts them.
    d.dataInicial = m_dataInicial->typedText();
    d.dataFinal = m_dataFinal->typedText();
    // t is the position of the tax's first total in m_totais: 0 for PIS and 3 for Cofins.
    auto secao = [this](FlexGrid* g, int t, const QString& de, const QString& ate) {
        SecaoRelatorio s;
        for (int r = 0; r < g->rows(); ++r) {
            QStringList c;
            // Takes the five visible columns, in the order SecaoRelatorio expects, and leaves out
            // the sort keys.
            for (int k = 0; k < 5; ++k) c << g->textMatrix(r, k);
            s.linhas << c;
        }
        for (int i = 0; i < 3; ++i) {
            const QString v = m_totais[t + i]->text();
            // A blank label prints as a zero amount instead of a gap in the total line.
            s.totais << (v.isEmpty() ? QStringLiteral("0,00") : v);
        }
        s.faixaInicial = campo(de)->text();
        s.faixaFinal = campo(ate)->text();
        return s;
    };
    d.pis = secao(m_gradePis, 0, QStringLiteral("txtSTribPISInicial"), QStringLiteral("txtSTribPISFinal"));
    d.cofins = secao(m_gradeCofins, 3, QStringLiteral("txtSTribCOFINSInicial"), QStringLiteral("txtSTribCOFINSFinal"));
    return d;
}

// The buttons are disabled while the report is produced and enabled again afterwards, whether or
// not it was printed. The query button is handled apart from the clear and end pair.
void frmConQZSRStrib::imprimir() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    botao(QStringLiteral("cmdConsultar"))->setEnabled(false);
    ReportFrame r = relatorioResumoSituacao(dadosRelatorio());
    // A report written to a file says where it went, as the grid export does.
    QString pdf;
    // A successful run with an empty path wrote no file, so there is no message about one.
    if (imprimeRelatorio(this, r, {}, &pdf) && !pdf.isEmpty())
        informa(QStringLiteral("Arquivo gerado com sucesso: ") + QDir::toNativeSeparators(pdf), this);
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    botao(QStringLiteral("cmdFim"))->setFocus();
}

// --- Keys ------------------------------------------------------------------------------------

bool frmConQZSRStrib::eventFilter(QObject* watched, QEvent* event) {
    // The base class goes first, and a key it has handled is not processed again here.
    if (FilterWindow::eventFilter(watched, event)) return true;
    if (event->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the numeric keypad; both have to count.
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    // Enter on a box re-applies its current choice.
    if (watched == m_credito[0] || watched == m_credito[1]) {
        // The box keeps its tick; the pair is checked again and, if a result is on display, the
        // query is repeated. Returning true stops the key here.
        cliqueCredito();
        return true;
    }
    // Has to follow the test for the credit pair, which are check boxes too and would otherwise
    // skip their check for at least one tick.
    if (qobject_cast<QCheckBox*>(watched)) {
        requery();
        return true;
    }
    return false;
}

// Offers the code list of the tax the field belongs to. Matching the start of the name covers both
// the Inicial and the Final field; a field with another name is left alone.
void frmConQZSRStrib::ownLookup(QLineEdit* e) {
    const QString n = e->objectName();
    if (n.startsWith(QLatin1String("txtSTribPIS")))
        consultaCodigo(this, e, QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo"));
    else if (n.startsWith(QLatin1String("txtSTribCOFINS")))
        consultaCodigo(this, e, QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo"));
}

}  // namespace vexqz::checks
