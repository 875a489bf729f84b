/*
 * Builds the window of a fiscal document from a module description: key fields, two tax grids, a
 * process grid and the SQL that fills them. The constructor completes the configuration it
 * receives, hands it to the base window, then adds labels, buttons and grid hooks. The note type
 * is shared state: defineTipoNota keeps the table scope, the document key and the radio buttons in
 * step. A double click on a grid checks that the document is stored, opens a detail window on a
 * copy of the key, and rereads the grids when that window returns.
 */
#include "sped/registers/documents/JanelaDocumento.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Regras.h"
#include "common/Consultas.h"
#include "common/Session.h"
#include "tools/Consulta.h"
#include "common/WaitCursor.h"
#include "frame/GridFill.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/documents/JanelaImpostoDocumento.h"
#include "sped/registers/documents/JanelaProcessoDocumento.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "frame/FieldControls.h"
#include "run/LongRun.h"

namespace vexqz::docs {

namespace {
// Indexed by Grade, so the order here must follow that enum; the constructor's detailGrids and
// titulos lists rely on the same order.
const char* kGrades[] = {"grdCompPIS", "grdCompCOFINS", "grdProcRefNFS"};


// The lambda holds its own copy of decimais because the grid calls it after this function has
// returned.
GridColumn amountColumn(const QString& titulo, int decimais = 2) {
    return GridColumn{.heading = titulo, .align = 7, .format = [decimais](const QVariant& v) {
                          return nfp::mostraBanco(v, decimais);
                      }};
}
GridColumn textColumn(const QString& titulo) { return GridColumn{.heading = titulo}; }

// The tax grid of a kind: its columns and the select that fills them, in the same order.
QList<GridColumn> colunasImposto(const Modulo& m, bool pis) {
    // Serves both as heading text and as the tax passed to DescricaoCodigoPisCofins, so it must
    // stay one of these two literals.
    const QString t = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
    QList<GridColumn> c;
    for (const ColunaImposto col : colunasGradeImposto(m)) {
        switch (col) {
        case ColunaImposto::Natureza:
            // The sample takes the fourth text, so naturezasFrete must hold at least four entries.
            c << GridColumn{.heading = QStringLiteral("Nat. do Frete"),
                            .format = [](const QVariant& v) { return textoNaturezaFrete(v.toString()); },
                            .sample = naturezasFrete().at(3)};
            break;
        case ColunaImposto::Cst:
            // Unheaded when its description follows it.
            c << textColumn(m.descricaoCstNaGrade ? QString() : QStringLiteral("S.Trib.") + t);
            break;
        case ColunaImposto::DescricaoCst:
            // Formats the same CST code that the Cst column shows; sqlImposto selects that
            // database column a second time to feed this one.
            c << GridColumn{.heading = QStringLiteral("S.Trib.") + t, .format = [t](const QVariant& v) {
                                return DescricaoCodigoPisCofins(t, v.toString());
                            }};
            break;
        case ColunaImposto::BaseCredito: c << textColumn(QStringLiteral("Base de Calc. de Crédito")); break;
        case ColunaImposto::Total: c << amountColumn(QStringLiteral("Valor total dos itens")); break;
        case ColunaImposto::Base: c << amountColumn(QStringLiteral("Base Calc.")); break;
        // Rates show four decimals, where the amounts keep the default of two.
        case ColunaImposto::Aliquota: c << amountColumn(QStringLiteral("Aliq."), 4); break;
        case ColunaImposto::Valor: c << amountColumn(QStringLiteral("Valor ") + t); break;
        case ColunaImposto::Conta: c << textColumn(QStringLiteral("Conta Contábil")); break;
        }
    }
    return c;
}

// Walks the same column list as colunasImposto and emits one select item per grid column, since
// cells are matched to headings by position. A new ColunaImposto value therefore needs a case in
// both switches. For a list of Cst, DescricaoCst and Base the select reads the CST column twice
// and then the base, ordered by the CST. The condition arrives with its placeholders still open,
// to be bound when the grid is filled.
QString sqlImposto(const Modulo& m, bool pis, const QString& condicao) {
    const Imposto& i = m.imposto(pis);
    QStringList cols;
    for (const ColunaImposto col : colunasGradeImposto(m)) {
        switch (col) {
        case ColunaImposto::Natureza: cols << QStringLiteral("INDNATFRETE"); break;
        case ColunaImposto::Cst:
        // Both cases yield the code; the description is worked out at display time by the column's
        // format.
        case ColunaImposto::DescricaoCst: cols << i.colunaCst; break;
        case ColunaImposto::BaseCredito: cols << QStringLiteral("BCCRED"); break;
        case ColunaImposto::Total: cols << QStringLiteral("VALORTOTALMERC"); break;
        case ColunaImposto::Base: cols << i.colunaBase; break;
        case ColunaImposto::Aliquota: cols << i.colunaAliquota; break;
        case ColunaImposto::Valor: cols << i.colunaValor; break;
        case ColunaImposto::Conta: cols << QStringLiteral("CODIGOCONTA"); break;
        }
    }
    // Sorting by the first selected column means the module's list must not be empty. The four
    // texts go in through a single arg call, so a percent sign inside one of them is not taken for
    // a placeholder.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
        .arg(cols.join(QStringLiteral(", ")), i.tabela->config().table, condicao, cols.first());
}
}  // namespace

// Describes the key fields that come before the series, in the order unit, participant, model,
// number. The grids' WHERE clause lists its columns in this same order, so a field moved here must
// move there too. The first three validators write into m_descricoes, whose entries are null until
// the constructor fills them after build, so none of them may run earlier.
QVector<KeyField> JanelaDocumento::cadeiaChave() {
    QVector<KeyField> k;
    k << KeyField{.name = QStringLiteral("txtUnidade"),
                  .label = QStringLiteral("Unidade"),
                  .column = QStringLiteral("CODIGOUNIDADE"),
                  .width = 8,
                  .hint = QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
                  .blankMessage = QStringLiteral("Unidade inválida. Não pode estar em branco"),
                  .validator =
                      [this](QString& v) {
                          // The label doubles as the result of the check: an empty text means
                          // refused. A unit stored with a blank name is therefore treated like one
                          // that does not exist. The company is read from the session at each
                          // check, while lookupParams keeps the company of the moment the window
                          // was built.
                          m_descricoes[0]->setText(
                              descricao(QStringLiteral("SELECT NOME FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                        {gSessao().gCodigoEmp, v}));
                          return m_descricoes[0]->text().isEmpty()
                                     ? QStringLiteral("Unidade não cadastrada. Verifique e corrija")
                                     : QString();
                      },
                  .lookupTitle = QStringLiteral("Selecione uma Unidade"),
                  .lookupSql = QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                  .lookupParams = {gSessao().gCodigoEmp}};
    k << KeyField{.name = QStringLiteral("txtCodParticipante"),
                  .label = QStringLiteral("Código do Participante"),
                  .column = QStringLiteral("CODPARTICIPANTE"),
                  .width = 14,
                  .hint = QStringLiteral("Informe o Código do Participante. F2 - Consulta Participantes"),
                  .blankMessage = QStringLiteral("Código inválido, não pode ser brancos"),
                  .validator =
                      [this](QString& v) {
                          // Same pattern as the unit: the label is filled first, so a refused code
                          // also wipes the name left by the previous participant.
                          m_descricoes[1]->setText(descricao(
                              QStringLiteral("SELECT RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CodParticipante = ?"),
                              {gSessao().gCodigoEmp, v}));
                          return m_descricoes[1]->text().isEmpty()
                                     ? QStringLiteral("Código de participante não cadastrado, verifique e corrija")
                                     : QString();
                      },
                  .lookupTitle = QStringLiteral("Selecione um Código de Participante"),
                  .lookupSql = QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                              "WHERE CODIGOEMP = ? ORDER BY CodParticipante"),
                  .lookupParams = {gSessao().gCodigoEmp}};
    k << KeyField{.name = QStringLiteral("txtTipoDocumento"),
                  .label = QStringLiteral("Modelo do Documento"),
                  .column = QStringLiteral("MODELONOTA"),
                  .width = 2,
                  .hint = QStringLiteral("Informe o Código do Modelo de Documento conforme Convenio ICMS 57/95. F2- "
                                         "Consulta Códigos de Modelos"),
                  .blankMessage = QStringLiteral("Código de Modelo de documento inválido, não pode ser brancos"),
                  .validator =
                      [this](QString& v) {
                          // The model table is not split by company, so the code is the sole
                          // parameter here and the look-up below needs none.
                          m_descricoes[2]->setText(
                              descricao(QStringLiteral("SELECT DESCRICAO FROM QZCodDocF WHERE CODIGO = ?"), {v}));
                          return m_descricoes[2]->text().isEmpty()
                                     ? QStringLiteral("Código de Modelo de documento não cadastrado, verifique e corrija")
                                     : QString();
                      },
                  .lookupTitle = QStringLiteral("Selecione um Modelo de Documento Fiscal"),
                  .lookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao AS Nome FROM QZCodDocF ORDER BY Codigo")};
    // The label comes from the module, and so does the hint when it has one; otherwise the hint is
    // built from the module's document description.
    k << KeyField{.name = QStringLiteral("txtNumeroNota"),
                  .label = m_modulo.rotuloNumero,
                  .column = QStringLiteral("NUMERO"),
                  .width = 9,
                  .pad = Pad::Zero,
                  .hint = !m_modulo.dicaNumero.isEmpty()
                              ? m_modulo.dicaNumero
                              : QStringLiteral("Informe o Número do documento de Aquisição de Serviços de %1.")
                                    .arg(m_modulo.descricaoDocumento),
                  .blankMessage = QStringLiteral("Número inválido, não pode ser brancos"),
                  .validator =
                      [](QString& v) {
                          // A longer number keeps its last nine digits.
                          v = v.trimmed().right(9).rightJustified(9, QLatin1Char('0'));
                          // The test runs on the padded text: "123" has become "000000123" and
                          // passes, while "12a" has become "00000012a" and is refused. As v is a
                          // reference, the caller receives the nine-character form.
                          return allDigits(v) ? QString() : QStringLiteral("Número inválido, verifique e corrija");
                      },
                  // F2 lists the unit's documents: the window's own look-up (consultaNumero).
                  .lookupTitle = {},
                  .lookupSql = {},
                  .lookupParams = {},
                  .wrapLow = QStringLiteral("000000000"),
                  .wrapHigh = QStringLiteral("999999999")};
    return k;
}

// Returns the first column of the first row without trailing blanks. No row and a database error
// both end in an empty string, the error after being reported, and the validators read that as an
// unknown code.
QString JanelaDocumento::descricao(const QString& sql, const QVariantList& params) {
    try {
        if (const auto r = gBancoDados().first(sql, params)) return fields::rightTrimmed(r->value(0).toString());
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
    return {};
}

// cfg is a copy: the table, scope, key and grid settings below replace whatever the caller put
// there, and the rest passes through to build. The module is held by reference, so it must outlive
// the window.
JanelaDocumento::JanelaDocumento(const Modulo& modulo, Config cfg, QWidget* parent)
    : RegisterWindow(parent), m_modulo(modulo) {
    cfg.table = modulo.cabecalho->config().table;
    cfg.scopeColumns = {QStringLiteral("CODIGOEMP")};
    cfg.scopeValues = {gSessao().gCodigoEmp};
    // The note type joins the scope just for kinds that have one. It starts as "E", the member's
    // initial value, which matches the radio button checked further down.
    if (modulo.tipoNota) {
        cfg.scopeColumns << QStringLiteral("TIPONOTA");
        cfg.scopeValues << m_tipoNota;
    }
    cfg.keyChain = cadeiaChave();
    cfg.keyColumn = QStringLiteral("SERIE");
    cfg.keyWidth = 4;
    cfg.keyLabel = QStringLiteral("Série");
    cfg.keyControlName = QStringLiteral("txtSerie");
    cfg.keyLabelName = QStringLiteral("lblSerie");
    cfg.keyHint = QStringLiteral("Informe a Série do Documento ");
    // A document without a series is valid, so an empty key must not be refused as missing input.
    cfg.blankKeyAllowed = true;
    cfg.previousCaption = QStringLiteral("&Anterior");
    cfg.wrapHigh = QStringLiteral("ZZZZ");
    cfg.wrapLow = QStringLiteral("    ");
    cfg.deleteRefusedMessage = QStringLiteral("Documento não foi excluído, verifique e corrija.");
    // The grids list the rows under the document key (scope, chain and series, in this order).
    QStringList cond{QStringLiteral("CODIGOEMP = ?")};
    // Must appear under the same test as the scope column above; otherwise the number of
    // placeholders and of bound values would differ.
    if (modulo.tipoNota) cond << QStringLiteral("TIPONOTA = ?");
    cond << QStringLiteral("CODIGOUNIDADE = ?") << QStringLiteral("CODPARTICIPANTE = ?") << QStringLiteral("MODELONOTA = ?")
         << QStringLiteral("NUMERO = ?") << QStringLiteral("SERIE = ?");
    // One condition serves the three grids, so recarregaGrades can bind a single parameter list to
    // each of them.
    const QString c = cond.join(QStringLiteral(" AND "));
    cfg.detailGrids = {
        DetailGrid{.name = QLatin1String(kGrades[0]), .columns = colunasImposto(modulo, true), .sql = sqlImposto(modulo, true, c)},
        DetailGrid{.name = QLatin1String(kGrades[1]), .columns = colunasImposto(modulo, false), .sql = sqlImposto(modulo, false, c)},
        DetailGrid{.name = QLatin1String(kGrades[2]),
                   .columns = {textColumn(QStringLiteral("Nº do Processo")),
                               GridColumn{.heading = QStringLiteral("Origem"),
                                          .format = [](const QVariant& v) { return textoOrigemProcesso(v.toString()); },
                                          .sample = QStringLiteral("3 - Secretaria da Receita Federal do Brasil")}},
                   .sql = QStringLiteral("SELECT NUMEROPROC, ORIGEM FROM %1 WHERE %2 ORDER BY 1")
                              .arg(modulo.processos->config().table, c),
                   .spareColumn = 1}};
    // Each grid keeps one blank row when empty: a double click there adds a detail.
    for (DetailGrid& d : cfg.detailGrids) d.blankRow = true;
    // Kept after blankRow is set, so that a later refill uses exactly the definitions the grids
    // were built with.
    m_grades = cfg.detailGrids;
    // Must come before the code below, which looks up the grids, the layouts and the buttons of
    // the finished base window.
    build(cfg);

    for (int i = 0; i < 3; ++i) {
        // Its width the layout's: a long description wraps instead of widening the window.
        m_descricoes[i] = newDescriptionLabel(this,
                                              i == 0   ? QStringLiteral("lblDescUnidade")
                                              : i == 1 ? QStringLiteral("lblDescriçãoParticipante")
                                                       : QStringLiteral("lblDescTipoDocumento"),
                                              0);
        // The index is at once the position in the key chain and the layout row, which puts each
        // description beside its own field.
        layoutCampos()->addWidget(m_descricoes[i], i, 2, 1, 4);
    }
    // The choice of issuer is offered when the kind has a note type and is not limited to third
    // parties. In the other kinds both radio pointers stay null, which defineTipoNota checks for.
    if (modulo.tipoNota && !modulo.apenasTerceiros) {
        auto* tipo = new QGroupBox(this);
        tipo->setObjectName(QStringLiteral("OptEmissão"));
        auto* l = new QHBoxLayout(tipo);
        l->setContentsMargins(6, 2, 6, 2);
        optPropria = new QRadioButton(QStringLiteral("Emissão própria"), tipo);
        optPropria->setObjectName(QStringLiteral("OptEmissão0"));
        optTerceiros = new QRadioButton(QStringLiteral("Emissão de Terceiros"), tipo);
        optTerceiros->setObjectName(QStringLiteral("OptEmissão1"));
        // Checked before the connection below exists, so this initial state does not call
        // defineTipoNota.
        optTerceiros->setChecked(true);
        l->addWidget(optPropria);
        l->addWidget(optTerceiros);
        layoutCampos()->addWidget(tipo, 3, 2, 2, 4, Qt::AlignLeft);
        // Listening to one button is enough: the two exclude each other, so choosing either one
        // toggles this one.
        connect(optPropria, &QRadioButton::toggled, this, [this](bool on) {
            defineTipoNota(on ? QStringLiteral("S") : QStringLiteral("E"));
        });
    }
    QPushButton* importar = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    connect(importar, &QPushButton::clicked, this, [this] { abreImportacao(); });
    QPushButton* lote = novoBotao(QStringLiteral("cmdExcluirLote"), QStringLiteral("E&xcluir Lote"));
    adicionaBotaoManutencao(lote);
    lote->setEnabled(false);
    connect(lote, &QPushButton::clicked, this, [this] { abreExclusaoLote(); });
    // Hidden from the start; in this class retornoDetalhe is what writes to it and clears it.
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->hide();

    // Titles above the grids, and the double click that opens their windows.
    auto* raiz = qobject_cast<QVBoxLayout*>(layout());
    const QString titulos[] = {modulo.tituloGradePis, modulo.tituloGradeCofins, QStringLiteral("Processo Referênciado")};
    for (int g = 0; g < 3; ++g) {
        FlexGrid* grid = grade(Grade(g));
        auto* rotulo = new QLabel(titulos[g], this);
        // The names run from Label9 to Label11, in grid order.
        rotulo->setObjectName(QStringLiteral("Label%1").arg(9 + g));
        if (raiz) raiz->insertWidget(raiz->indexOf(grid), rotulo);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setPreferredHeight(fontMetrics().height() * 3 + 20);
        // A copy for the lambdas, which run long after the loop variable is gone.
        const Grade gg = Grade(g);
        connect(grid, &FlexGrid::rowDoubleClicked, this, [this, gg](int linha) { abreDetalhe(gg, linha); });
        // A double click on a heading names no row, so -1 asks for a new detail.
        connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this, gg](int) { abreDetalhe(gg, -1); });
        // Routes the grid's focus and key events to eventFilter below, which sets the comment line
        // and handles F2.
        grid->installEventFilter(this);
    }
}

// A kind without an import window returns null from criaImportacao, and the click then does
// nothing. abreExclusaoLote works the same way with its own factory.
QWidget* JanelaDocumento::abreImportacao() {
    QWidget* w = criaImportacao();
    return w ? abreSubJanela(this, w) : nullptr;
}

QWidget* JanelaDocumento::abreExclusaoLote() {
    QWidget* w = criaExclusaoLote();
    return w ? abreSubJanela(this, w) : nullptr;
}

FlexGrid* JanelaDocumento::grade(Grade g) const { return gradeDetalhe(QLatin1String(kGrades[g])); }

// Sets the note type in the member, in the table scope and on the buttons. A click on a button
// also arrives here, but by then the button agrees with tipo and the last block is skipped, so
// there is no loop.
void JanelaDocumento::defineTipoNota(const QString& tipo) {
    m_tipoNota = tipo;
    if (m_modulo.tipoNota) defineEscopo({gSessao().gCodigoEmp, tipo});
    if (optPropria && optPropria->isChecked() != (tipo == QLatin1String("S"))) {
        // The blocker has to last through both calls. Qt does not let the checked button of an
        // exclusive pair be unchecked directly, so going back to "E" takes effect in the second
        // call, which unchecks optPropria as a side effect; its toggled signal must be silent then
        // too.
        QSignalBlocker b(optPropria);
        optPropria->setChecked(tipo == QLatin1String("S"));
        optTerceiros->setChecked(tipo != QLatin1String("S"));
    }
}

// Builds the key from the screen, with values brought to their full column widths. The order is
// company, unit, note type if the kind has one, model, participant, number, series. This differs
// from the grids' condition, where the type precedes the unit and the participant precedes the
// model, so the two parameter lists cannot be swapped. A number typed as "12345678901" becomes
// "345678901", as in the field's validator.
QVariantList JanelaDocumento::chaveDocumento() const {
    QVariantList k{gSessao().gCodigoEmp, fields::padded(valor(QStringLiteral("txtUnidade")), 8, Pad::Blank)};
    if (m_modulo.tipoNota) k << m_tipoNota;
    k << fields::padded(valor(QStringLiteral("txtTipoDocumento")), 2, Pad::Blank)
      << fields::padded(valor(QStringLiteral("txtCodParticipante")), 14, Pad::Blank)
      << valor(QStringLiteral("txtNumeroNota")).trimmed().right(9).rightJustified(9, QLatin1Char('0'))
      << fields::padded(chave(), 4, Pad::Blank);
    return k;
}

// Filters by company and unit alone, so one number can be listed several times, for different
// participants, models or series. The series travels in the column named Nome, and the highest
// numbers come first.
void JanelaDocumento::consultaNumero() {
    auto* campo = qobject_cast<QLineEdit*>(controle(QStringLiteral("txtNumeroNota")));
    if (!campo) return;
    consultaCodigo(this, campo, QStringLiteral("Selecione um Número de Nota Fiscal"),
                        QStringLiteral("SELECT Numero as Codigo, Serie AS Nome FROM %1 WHERE CODIGOEMP = ? AND "
                                       "CODIGOUNIDADE = ? ORDER BY 1 DESC ")
                            .arg(m_modulo.cabecalho->config().table),
                        {gSessao().gCodigoEmp, fields::padded(valor(QStringLiteral("txtUnidade")), 8, Pad::Blank)});
}

// Handles the keys and focus of this window's own controls before the base class sees them. F2 on
// the number is consumed here, since that field has no look-up in its key definition.
bool JanelaDocumento::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
        watched == controle(QStringLiteral("txtNumeroNota"))) {
        consultaNumero();
        return true;
    }
    for (int g = 0; g < 3; ++g) {
        FlexGrid* grid = grade(Grade(g));
        // Events are matched by widget pointer; one that belongs to no grid falls through to the
        // field handling below.
        if (watched != grid) continue;
        if (event->type() == QEvent::FocusIn)
            comentario()->setText(QStringLiteral("Selecione o registro para detalhe. F2 - Copia seleção"));
        else if (event->type() == QEvent::FocusOut) comentario()->clear();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            grid->copySelectionToClipboard();
            return true;
        }
        // Returning false lets the grid still process its own event, and the base filter is not
        // consulted for grids.
        return false;
    }
    // Runs ahead of the base filter, so a proposed unit is already in the field when the base
    // handles the focus.
    if (event->type() == QEvent::FocusIn && watched == controle(QStringLiteral("txtUnidade")))
        proposeFirstUnit(qobject_cast<QLineEdit*>(watched));
    // The result is held back instead of returned at once, because the cursor reset has to follow
    // whatever the base does when focus leaves.
    const bool tratado = RegisterWindow::eventFilter(watched, event);
    // A field left shows its start: the 44-character keys are wider than their boxes and would
    // stay scrolled to their padding.
    if (event->type() == QEvent::FocusOut)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) e->setCursorPosition(0);
    return tratado;
}

void JanelaDocumento::avisaMesPosterior(const QString& aviso) {
    // A non-empty mode, such as the "V" documentoGravado uses, marks a silent pass: no message may
    // appear and the focus must not move.
    if (!modo().isEmpty()) return;
    DialogService::instance().message(this, aviso, MsgIcon::Warning);
    proximoFoco(QStringLiteral("txtChaveNFSE"));
}

// Applies the row's note type before the base loads the fields, so the scope already belongs to
// the document being shown. A stored value other than "S" counts as "E". Kinds limited to third
// parties have no choice to restore and skip this step. Fields that a kind lacks are passed over
// when the descriptions are refreshed.
void JanelaDocumento::carregaRegistro(const QSqlRecord& record) {
    if (m_modulo.tipoNota && !m_modulo.apenasTerceiros)
        defineTipoNota(record.value(QStringLiteral("TIPONOTA")).toString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                                : QStringLiteral("E"));
    RegisterWindow::carregaRegistro(record);
    // The descriptions of the key, as the checks fill them; a code no table knows (a row
    // imported or planted so) is shown as stored, told only on the user's Enter or write.
    for (const QString& n : {QStringLiteral("txtUnidade"), QStringLiteral("txtCodParticipante"),
                             QStringLiteral("txtTipoDocumento"), QStringLiteral("txtSitDocumento"),
                             QStringLiteral("txtTipoCFrete"), QStringLiteral("txtCodigoTxTCmpl"),
                             QStringLiteral("txtCódigoConta")})
        if (controle(n)) validaAoMostrar(n);
    // A value set from the row leaves its box scrolled to its end: the 44-digit keys would show
    // without their first digits.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!e->hasFocus()) e->setCursorPosition(0);
}

void JanelaDocumento::limpaCampos() {
    RegisterWindow::limpaCampos();
    // A cleared window starts over with a document of a third party.
    defineTipoNota(QStringLiteral("E"));
    // The pointers are null until the constructor creates the labels, so a clearing that happens
    // during build passes over them.
    for (QLabel* l : m_descricoes)
        if (l) l->clear();
}

// Counts the tax rows first and asks for confirmation if there are some. If the count fails, the
// method stops before anything is deleted. An answer other than Yes clears the window and leaves
// the document stored.
void JanelaDocumento::excluir() {
    int impostos = 0;
    try {
        impostos = contaImpostos(gBancoDados(), m_modulo, chaveDocumento());
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    if (impostos > 0 &&
        DialogService::instance().message(this,
                                          QStringLiteral("Documento possui complementos de PIS/Pasep ou Cofins cadastrados.") +
                                              QStringLiteral("\n\rConfirma a exclusão? "),
                                          MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::Yes,
                                          QStringLiteral("ATENÇÃO!!!")) != MsgAnswer::Yes) {
        limpar();
        return;
    }
    RegisterWindow::excluir();
    // A document another station changed stays on show as it now stands, as the message says.
    if (!recarregado()) limpar();
}

// A result of zero means the key on screen matched nothing, and the user is told so.
void JanelaDocumento::executaExclusao() {
    // Every row under the document goes with it, processes included: left behind they would
    // come back under the next document stored with this key.
    if (excluiDocumento(gBancoDados(), m_modulo, chaveDocumento()) == 0)
        DialogService::instance().message(this, kMsgChaveNaoEncontradaDocumento, MsgIcon::Warning);
}

// A newly stored document goes straight on to the entry of its first PIS row; a changed one opens
// nothing.
void JanelaDocumento::depoisGravar(bool inclusao) {
    if (inclusao) abreDetalhe(GradePis, -1);
}

// Reruns the key check and reads the answer from the state of the cmdAlterar button, which that
// check leaves enabled for a stored document. The two steps cannot be swapped, and code that
// changes when this button is enabled also changes which documents can open a detail window.
bool JanelaDocumento::documentoGravado() {
    // The series' look-up in validation mode fills nothing: what the user typed over the
    // document and has not saved yet stays on screen.
    comModo(QStringLiteral("V"), [this] { validaChave(); });
    return botao(QStringLiteral("cmdAlterar"))->isEnabled();
}

void JanelaDocumento::recarregaGrades() {
    // A sub-window's return reached at a run's pulse: read once the run has ended.
    if (LongRun::putOff(this, "grades", [this] { recarregaGrades(); })) return;
    try {
        // The values come in the order scope, key chain, series, which is the order of the
        // placeholders in each grid's SQL.
        const QVariantList params = Table::valuesOf(registerTable().key(namedRow(chave())));
        for (const DetailGrid& d : std::as_const(m_grades)) fillDetailGrid(gradeDetalhe(d.name), d, true, params);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

// Opens the detail window of a grid, or returns null when the key on screen names no stored
// document. The cells of the clicked row are passed on for editing; without them the window starts
// a new row.
QWidget* JanelaDocumento::abreDetalhe(Grade g, int linha) {
    if (!documentoGravado()) return nullptr;
    FlexGrid* grid = grade(g);
    QStringList celulas;
    // With linha at -1, past the last row, or on a row whose first cell is blank, celulas stays
    // empty. That covers the blank row kept in an empty grid.
    if (linha >= 0 && linha < grid->rows() && !grid->textMatrix(linha, 0).trimmed().isEmpty()) {
        grid->setCurrentRow(linha);
        // These are the displayed texts in grid column order, so preencheDaGrade depends on the
        // order set by colunasImposto and on its formats.
        for (int c = 0; c < grid->cols(); ++c) celulas << grid->textMatrix(linha, c);
    }
    // chave holds the values for the placeholders of condicao, so both must follow the same column
    // order. The texts are copied now and do not follow later edits on screen.
    const DetailNote doc{.chave = chaveDocumento(),
                        .condicao = m_modulo.condicaoDocumento(),
                        .unidade = valor(QStringLiteral("txtUnidade")),
                        .descUnidade = m_descricoes[0]->text(),
                        .participante = valor(QStringLiteral("txtCodParticipante")),
                        .descParticipante = m_descricoes[1]->text(),
                        .modelo = valor(QStringLiteral("txtTipoDocumento")),
                        .descModelo = m_descricoes[2]->text(),
                        .numero = valor(QStringLiteral("txtNumeroNota")),
                        .serie = fields::rightTrimmed(chave()),
                        .tipoNota = m_modulo.tipoNota ? m_tipoNota : QString(),
                        .situacao = {}};
    // The cast gives both branches of the conditional a common pointer type, which C++ requires
    // here.
    DocumentDetailWindow* d = g == GradeProcessos ? static_cast<DocumentDetailWindow*>(new JanelaProcessoDocumento(m_modulo))
                                                  : new JanelaImpostoDocumento(m_modulo, g == GradePis);
    d->defineNota(doc);
    if (!celulas.isEmpty()) d->preencheDaGrade(celulas);
    // The detail window may return after this one has been destroyed; the guarded pointer is null
    // then and the callback does nothing.
    QPointer<JanelaDocumento> eu(this);
    abreDetalheDocumento(this, d, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    d->campoChave()->setFocus();
    return d;
}

// Called when a detail window returns. If a long run postpones the reload, txtPChave is already
// cleared by the time the grids are read.
void JanelaDocumento::retornoDetalhe() {
    // Only the grids are read again: the fields keep the document as the user left it.
    txtPChave->setText(QStringLiteral("Voltei"));
    recarregaGrades();
    txtPChave->clear();
    botao(QStringLiteral("cmdLimpar"))->setFocus();
}

}  // namespace vexqz::docs
