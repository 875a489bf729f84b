/*
 * Runs the common part of a window that writes a file for a chosen period: a base class builds the
 * shared controls, checks them and wraps the run, while derived windows supply geraArquivo, limpa
 * and the focus targets. Keys and double-clicks reach eventFilter, which sends Enter through enter
 * to the check of the field concerned. The checks serve twice: interactively they move the focus
 * onwards, and inside emValidacao they only judge. A run calls validaInicio, then
 * validacaoConcluida, then executa, which holds the window through m_executando until the work
 * returns. criaCampos and criaBotoes must come before anything that touches the controls.
 */
#include "sped/generator/GenerationWindow.h"

#include "common/ErrorReport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "common/ActiveWindow.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "run/LongRun.h"
#include "platform/ChildSignals.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "tools/frmCalendar.h"

namespace vexqz {

namespace {
// Checks of a date field shared by both dates: empty, invalid, future. Answers the message.
QString confereData(MaskedEdit* campo, const QString& vazio) {
    // Blank is tested first because an empty box would also fail as an invalid date, and each
    // field has its own text for it.
    if (campo->typedText().trimmed().isEmpty()) return vazio;
    const QDate d = QDate::fromString(DataComSeculo(campo->typedText()), QStringLiteral("ddMMyyyy"));
    if (!d.isValid()) return QStringLiteral("Data inválida. Verifique e corrija.");
    // The full eight digits go back into the box before the future test, so even a refused future
    // date is left showing its century.
    campo->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    // The limit is the date of DataServidor, and today itself passes.
    if (d > DataServidor().date()) return QStringLiteral("Data não pode ser a futuro. Verifique e corrija.");
    return {};
}
}  // namespace

GenerationWindow::GenerationWindow(const Config& config, QWidget* parent) : QWidget(parent), m_config(config) {
    setObjectName(config.name);
    // An accepted close deletes the window, so a pointer kept elsewhere does not outlive it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(CaptionJanela(config.title));
}

// This body runs while the window's members still exist; QWidget's destructor deletes the child
// controls only afterwards.
GenerationWindow::~GenerationWindow() { cutChildSignals(this); }

QDate GenerationWindow::dataDoCampo(const QString& digitos) {
    return QDate::fromString(DataComSeculo(digitos), QStringLiteral("ddMMyyyy"));
}

QLabel* GenerationWindow::novoRotulo(const QString& texto) { return new QLabel(texto, this); }

QLineEdit* GenerationWindow::novoCampo(const QString& nome, int maximo) {
    auto* c = new QLineEdit(this);
    c->setObjectName(nome);
    if (maximo > 0) c->setMaxLength(maximo);
    // With maximo 8 the minimum is the width of eight zeros plus 16 pixels. Above 20, as for the
    // 41-character receipt, the layout alone decides the width.
    if (maximo > 0 && maximo <= 20)
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QString(maximo, QLatin1Char('0'))) + 16);
    return c;
}

QLabel* GenerationWindow::novoNome(const QString& nome) {
    auto* l = new QLabel(this);
    l->setObjectName(nome);
    l->setWordWrap(true);
    // Ignored makes the layout disregard the text's own width, so a long name wraps instead of
    // pushing its neighbours.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

void GenerationWindow::criaCampos() {
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    txtArqLog = novoCampo(QStringLiteral("txtArqLog"), 0);
    chkRetificadora = new QCheckBox(QStringLiteral("Escrit. Retificadora"), this);
    chkRetificadora->setObjectName(QStringLiteral("chkRetificadora"));
    // The same 41 is the length validaRecibo passes to padTexto; the two must change together.
    txtReciboRetifica = novoCampo(QStringLiteral("txtReciboRetifica"), 41);
    // clicked answers the user only: a setChecked from code does not emit it, so clearing the form
    // that way moves no focus.
    connect(chkRetificadora, &QCheckBox::clicked, this, [this] { enter(chkRetificadora); });
}

void GenerationWindow::criaBotoes() {
    cmdIncluir = new QPushButton(QStringLiteral("&Gera Arquivo"), this);
    cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentarioProc = new QLabel(this);
    lblComentarioProc->setObjectName(QStringLiteral("lblComentárioProc"));
    lblComentarioProc->setStyleSheet(QStringLiteral("font-weight: bold"));
    // geraArquivo and limpa are virtual and looked up at the click, so the derived window's
    // versions run.
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { geraArquivo(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
}

// The fields are placed here, so criaCampos must have run. With colunas 4 and colunasRotulo 2, the
// receipt's caption takes columns 1 and 2 and its field starts at column 3, spanning 2.
// colunasRotulo has to stay below colunas to leave the field a column.
QGridLayout* GenerationWindow::montaTopo(int colunas, int colunasRotulo) {
    auto* topo = new QGridLayout;
    auto* datas = new QHBoxLayout;
    datas->addWidget(novoRotulo(QStringLiteral("Inicial")));
    datas->addWidget(txtInicial);
    datas->addSpacing(12);
    datas->addWidget(novoRotulo(QStringLiteral("Final")));
    datas->addWidget(txtFinal);
    datas->addStretch();
    topo->addWidget(novoRotulo(QStringLiteral("Data do Lançamento")), 0, 0);
    topo->addLayout(datas, 0, 1, 1, colunas);
    topo->addWidget(novoRotulo(QStringLiteral("Nome do Arquivo")), 1, 0);
    topo->addWidget(txtArqLog, 1, 1, 1, colunas);
    topo->addWidget(chkRetificadora, 2, 0);
    topo->addWidget(novoRotulo(QStringLiteral("Número do Recibo da Escrituração anterior a ser retificada")), 2, 1, 1,
                    colunasRotulo);
    topo->addWidget(txtReciboRetifica, 2, 1 + colunasRotulo, 1, colunas - colunasRotulo);
    return topo;
}

QHBoxLayout* GenerationWindow::linhaBotoes() {
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblComentarioProc, 1);
    botoes->addWidget(cmdIncluir);
    botoes->addWidget(cmdLimpar);
    botoes->addWidget(cmdFim);
    return botoes;
}

// The position in legendas serves as group id, as "Index" property and as place in the grid: with
// colunas 2, option 3 lands in row 1, column 1. botoes is appended to, not cleared, while grupo is
// replaced; colunas is a divisor and must not be zero.
QGroupBox* GenerationWindow::grupoOpcoes(const QString& nome, const QString& titulo, const QStringList& legendas,
                                         QVector<QRadioButton*>& botoes, QButtonGroup*& grupo, int colunas) {
    auto* box = new QGroupBox(titulo, this);
    auto* grade = new QGridLayout(box);
    grupo = new QButtonGroup(this);
    for (int i = 0; i < legendas.size(); ++i) {
        auto* b = new QRadioButton(legendas.at(i), box);
        b->setObjectName(nome);
        b->setProperty("Index", i);
        grupo->addButton(b, i);
        botoes << b;
        grade->addWidget(b, i / colunas, i % colunas);
    }
    return box;
}

// The list replaces the previous one but the connections add up, so linking the same group again
// would report each click twice.
void GenerationWindow::ligaGrupos(const QList<QButtonGroup*>& grupos) {
    m_grupos = grupos;
    for (QButtonGroup* g : grupos)
        connect(g, &QButtonGroup::idClicked, this, [this, g](int id) { opcaoClicada(g, id); });
}

bool GenerationWindow::event(QEvent* evento) {
    anotaAtivacao(this, evento);
    return QWidget::event(evento);
}

void GenerationWindow::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // The answer is kept, so RemontaTela is tried at each show until it answers true and not again
    // after that.
    if (!m_telaAjustada) m_telaAjustada = RemontaTela(this);
}

void GenerationWindow::closeEvent(QCloseEvent* evento) {
    // The run owns the window's state until it ends.
    if (m_executando) {
        // Accepting the close here would delete the window while executa is still using its
        // members.
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

bool GenerationWindow::eventFilter(QObject* objeto, QEvent* evento) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w) return QWidget::eventFilter(objeto, evento);
    // The text box of an editable list stands for its list.
    if (auto* pai = qobject_cast<QComboBox*>(w->parentWidget()); pai && pai->lineEdit() == w) w = pai;
    switch (evento->type()) {
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F1) {
                AbreAjuda(WindowHost::functionCode(this));
                return true;
            }
            if (tecla == Qt::Key_F2) {
                if (w == txtInicial || w == txtFinal) {
                    // The cast holds because w has just been matched with one of the two
                    // MaskedEdit fields; the same goes for the cast on leaving the field.
                    auto* data = static_cast<MaskedEdit*>(w);
                    if (m_config.todayOnCalendar && data->typedText().trimmed().isEmpty())
                        data->setTypedText(DataServidor().date().toString(QStringLiteral("ddMMyyyy")));
                    abreCalendarioDoCampo(data);
                } else {
                    consultaProprio(w);
                }
                return true;
            }
            // Enter on these two buttons is left to the buttons themselves; elsewhere it is
            // consumed here after enter has acted.
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && w != cmdIncluir && w != cmdFim) {
                enter(w);
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Text fields other than txtArqLog go through RecebeFoco and the rest write the hint
            // line directly. FocusOut repeats the same test so each way in is undone by its
            // counterpart; change both together.
            if (m_dicas.contains(w)) {
                if (qobject_cast<QLineEdit*>(w) && w != txtArqLog) RecebeFoco(w, m_dicas.value(w));
                else lblComentario->setText(m_dicas.value(w));
            }
            break;
        case QEvent::FocusOut:
            if (w == txtInicial || w == txtFinal) {
                auto* m = static_cast<MaskedEdit*>(w);
                // The century is completed on leaving by mouse or Tab too, when no check runs.
                m->setTypedText(DataComSeculo(m->typedText()));
            }
            if (m_dicas.contains(w)) {
                if (qobject_cast<QLineEdit*>(w) && w != txtArqLog) PerdeFoco(w);
                else lblComentario->clear();
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (w == txtArqLog) {
                escolheArquivo();
                // escolheArquivo has already placed the focus; aposEscolha then overrides it, and
                // also acts when the dialog was cancelled.
                if (m_config.doubleClickAsEnter) aposEscolha();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The order matters: enterProprio is asked before the rectification flag and the option buttons,
// so a derived window can take those over by answering true.
void GenerationWindow::enter(QWidget* campo) {
    if (campo == txtInicial) validaDataInicial();
    else if (campo == txtFinal) validaDataFinal();
    else if (campo == txtArqLog) {
        escolheArquivo();
        aposEscolha();
    }
    else if (campo == txtReciboRetifica) validaRecibo();
    else if (enterProprio(campo)) return;
    else if (campo == chkRetificadora) {
        if (chkRetificadora->isChecked()) txtReciboRetifica->setFocus();
        else aposRecibo()->setFocus();
    } else if (auto* b = qobject_cast<QRadioButton*>(campo)) {
        // setChecked does not emit idClicked, so opcaoClicada is called by hand. QButtonGroup::id
        // answers -1 for a button outside the group, which skips the other groups.
        b->setChecked(true);
        for (QButtonGroup* g : m_grupos)
            if (g->id(b) >= 0) opcaoClicada(g, g->id(b));
    }
}

// Always answers false, so a check can show its message, return the focus to the field and fail in
// one statement.
bool GenerationWindow::falhaCampo(QWidget* campo, const QString& mensagem, bool semIcone) {
    if (semIcone) DialogService::instance().message(this, mensagem, MsgIcon::None);
    else avisa(mensagem, this);
    campo->setFocus();
    return false;
}

bool GenerationWindow::emValidacao(const std::function<bool()>& verifica) {
    // Restored on every way out (a look-up that met a lost connection).
    const QScopedValueRollback<QString> modo(m_modoValidacao, QStringLiteral("V"));
    return verifica();
}

// ---- Checks of the shared fields ---------------------------------------------------------

bool GenerationWindow::validaDataInicial() {
    const QString erro = confereData(txtInicial, QStringLiteral("Informe a data inicial dos lançamentos."));
    if (!erro.isEmpty()) return falhaCampo(txtInicial, erro);
    if (interativo()) txtFinal->setFocus();
    return true;
}

bool GenerationWindow::validaDataFinal() {
    const QString erro = confereData(txtFinal, QStringLiteral("Informe a data final dos lançamentos."));
    if (!erro.isEmpty()) return falhaCampo(txtFinal, erro);
    // The first date may have changed since its own check, so it is checked again, in validation
    // mode to keep the focus from jumping to txtFinal. If it fails, the message and the focus
    // belong to txtInicial.
    if (!emValidacao([this] { return validaDataInicial(); })) return false;
    const QDate inicial = dataDoCampo(txtInicial->typedText());
    const QDate final = dataDoCampo(txtFinal->typedText());
    // Equal dates pass, giving a period of one day.
    if (inicial > final)
        return falhaCampo(txtFinal, QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija."));
    // conferePeriodo can count on two valid dates in order, neither in the future.
    if (const QString recusa = conferePeriodo(inicial, final); !recusa.isEmpty()) return falhaCampo(txtFinal, recusa);
    if (interativo()) txtArqLog->setFocus();
    return true;
}

bool GenerationWindow::validaRecibo() {
    // A filled receipt is padded and accepted whether or not the flag is set. A blank one fails
    // only with the flag on; with it off, the check passes and leaves the focus alone.
    if (!txtReciboRetifica->text().trimmed().isEmpty()) {
        txtReciboRetifica->setText(padTexto(txtReciboRetifica->text(), 41));
        if (interativo()) aposRecibo()->setFocus();
        return true;
    }
    if (chkRetificadora->isChecked())
        return falhaCampo(txtReciboRetifica,
                          QStringLiteral("Número do Recibo da Escrituração inválido, deverá ser informado"));
    return true;
}

void GenerationWindow::escolheArquivo() {
    // The dialog answers an empty name when cancelled: nothing changes then, the focus
    // included (it stays on the field that opened the dialog).
    const QString nome = DialogService::instance().saveFile(this, QStringLiteral("Nome do Arquivo"),
                                                            txtArqLog->text(), m_config.fileFilter);
    if (nome.isEmpty()) return;
    txtArqLog->setText(nome);
    // executa turns this button off, so after a successful run choosing a file is what allows the
    // next one.
    cmdIncluir->setEnabled(true);
    if (interativo()) aposArquivo()->setFocus();
    else txtReciboRetifica->setFocus();
}

// The button's enabled state stands for "a file was chosen"; no separate flag is kept.
void GenerationWindow::aposEscolha() { (cmdIncluir->isEnabled() ? txtReciboRetifica : txtArqLog)->setFocus(); }

// Stops at the first failure, whose field keeps the focus. The receipt is checked after
// aposEscolha so that its failure has the last word on the focus.
bool GenerationWindow::validaInicio() {
    lblComentario->clear();
    if (!emValidacao([this] { return validaDataInicial(); })) return false;
    if (!emValidacao([this] { return validaDataFinal(); })) return false;
    // The file field only moves the focus: the run needs the button, which a chosen file
    // enables; a name typed by hand is taken as it is.
    aposEscolha();
    return emValidacao([this] { return validaRecibo(); });
}

bool GenerationWindow::validacaoConcluida() {
    // The focus leaves the current field first: its FocusOut may clear lblComentario, which would
    // wipe the text if it were set before.
    setFocus();
    lblComentario->setText(QStringLiteral("Processando"));
    return true;
}

// ---- The run ------------------------------------------------------------------------------

bool GenerationWindow::executa(const std::function<bool(QString& falha)>& corre, const QString& textoFalha) {
    m_executando = true;
    // Cleared before the work starts, because corre may set it through falhaDoBanco and a previous
    // run's answer must not carry over.
    m_repetivel = false;
    cmdIncluir->setEnabled(false);
    // A window with a progress bar is locked while the file is written; the status line
    // names each step.
    QList<QWidget*> travados;
    // Only direct children are disabled, which takes a group box's options along with it. Those
    // already off are not listed in travados, so unlocking does not turn on a field that was off
    // before the run.
    if (barProgresso)
        for (QWidget* f : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (f != lblComentarioProc && f != barProgresso && f->isEnabled()) {
                f->setEnabled(false);
                travados << f;
            }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (barProgresso) {
        barProgresso->setValue(0);
        barProgresso->setVisible(true);
    }
    QString falha;
    bool ok = false;
    {
        // The desk repaints while the file is written; the window, its controls off, cannot close.
        LongRun corrida(this);
        LongRun::pulse();
        // corre reports failure by answering false with the text in falha, which is shown only
        // after the cursor and the controls are restored.
        ok = corre(falha);
    }
    QApplication::restoreOverrideCursor();
    if (barProgresso) {
        barProgresso->setVisible(false);
        // Unlocking comes before the setFocus calls below, since a disabled field cannot take the
        // focus.
        for (QWidget* f : travados) f->setEnabled(true);
        cmdIncluir->setEnabled(false);
    }
    // Cleared before any message is shown, so closing is possible again from here on.
    m_executando = false;
    // The run is over either way: the hint line no longer says it goes on, and the window is
    // taken up again at its first field (its own hint comes with the focus).
    lblComentario->clear();
    if (!ok) {
        // Told to try again shortly, the user may: the file accepted still stands.
        cmdIncluir->setEnabled(m_repetivel);
        lblComentarioProc->setText(textoFalha);
        avisa(falha, this);
        txtInicial->setFocus();
        return false;
    }
    lblComentarioProc->setText(QStringLiteral("Processamento Efetuado."));
    txtInicial->setFocus();
    return true;
}

QString GenerationWindow::falhaDoBanco(const DatabaseError& erro) {
    // Meant to be called from within corre: executa resets m_repetivel at its start and reads it
    // once corre has returned false.
    m_repetivel = heldForNow(erro);
    return fileRunFailure(erro);
}

}  // namespace vexqz
