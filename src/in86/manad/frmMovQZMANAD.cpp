/*
 * Gathers the parameters of a MANAD run, checks them and starts the generator. Fields are created
 * by novoCampo and found again by object name, which ties together the value map, the checks in
 * valida and the key handling in eventFilter. Enter checks one field and moves on, while the
 * generate button runs ValidaCampos over the whole form, with m_validacao raised to hold the focus
 * still. Only then does gera() read the fields through parametros() and write the file. The button
 * stays disabled until a file has been chosen.
 */
#include "in86/manad/frmMovQZMANAD.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "run/LongRun.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "common/WaitCursor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "common/Regras.h"
#include "in86/frame/FieldRules.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::descriptionPanel;
using in86::setTypedDigits;
using in86::typedDigits;

namespace {

const QString kHintData = u"Informe a data inicial da prestação do serviço, F2 - Consulta o Calendário."_s;
const QString kHintDataFim = u"Informe a data final da prestação do serviço, F2 - Consulta o Calendário."_s;
const QString kHintParticipante = u"Informe o Código que representa a Empresa. F2- Consulta Empresa."_s;

}  // namespace

// The name serves as object name and as key in m_campos, and valida compares against it, so
// renaming a field means changing it in each of those places. A mask gives a MaskedEdit, which is
// also how eventFilter recognises a date field. A width of 0 sets no length limit here.
QLineEdit* frmMovQZMANAD::novoCampo(const QString& nome, const QString& mascara, int largura, const QString& hint) {
    QLineEdit* e = mascara.isEmpty() ? new QLineEdit(this) : new MaskedEdit(mascara, this);
    if (auto* m = qobject_cast<MaskedEdit*>(e)) m->setPromptChar(u' ');
    if (largura > 0) e->setMaxLength(largura);
    e->setObjectName(nome);
    // Hints, F1, F2, Enter and the completion of short dates reach the field through this filter.
    e->installEventFilter(this);
    m_campos.insert(nome, e);
    m_hints.insert(e, hint);
    m_ordem << nome;
    return e;
}

frmMovQZMANAD::frmMovQZMANAD(QWidget* parent) : In86Window(parent) {
    setObjectName(u"frmMovQZMANAD"_s);
    setWindowTitle(CaptionJanela(u"Gera Arquivo da Receita Prev. de Lançamentos Contábeis (MANAD)"_s));
    auto* outer = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    outer->addLayout(g);
    const QString data = u"##/##/####"_s;
    g->addWidget(new QLabel(u"Data do Lançamento"_s, this), 0, 0, 1, 4);
    g->addWidget(new QLabel(u"Inicial"_s, this), 1, 0);
    g->addWidget(novoCampo(u"txtInicial"_s, data, 0,
                           u"Informe a data inicial dos lançamentos, F2 - Consulta o Calendário."_s), 1, 1);
    g->addWidget(new QLabel(u"Final"_s, this), 1, 2);
    g->addWidget(novoCampo(u"txtFinal"_s, data, 0, u"Informe a data final dos lançamentos, F2 - Consulta o Calendário."_s),
                 1, 3);
    g->addWidget(new QLabel(u"Nome do Arquivo"_s, this), 2, 0);
    g->addWidget(novoCampo(u"txtArqLog"_s, {}, 0,
                           u"Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."_s),
                 2, 1, 1, 3);
    g->addWidget(new QLabel(u"CEI"_s, this), 3, 0);
    g->addWidget(novoCampo(u"txtCEI"_s, {}, 12, u"Informe o Número de Inscrição no Cadastro Específico do INSS."_s), 3, 1);
    g->addWidget(new QLabel(u"NIT"_s, this), 3, 2);
    g->addWidget(
        novoCampo(u"txtNIT"_s, {}, 11, u"Informe o Número de Inscrição no cadastro correpondente (PIS/PASEP/CI/SUS)."_s),
        3, 3);
    // novoCampo has just put the file name in the order list with the others; it is taken out
    // again here but stays in m_campos.
    m_ordem.removeAll(u"txtArqLog"_s);

    // Builds one group of options and appends its buttons to the list given. The buttons of a
    // group share one object name, so the Index property is what tells them apart when Enter is
    // pressed on one.
    auto opcoes = [this](const QString& titulo, const QString& nome, const QStringList& legendas,
                         QList<QRadioButton*>& lista, const std::function<void(int)>& escolhe) {
        auto* box = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(box);
        for (int i = 0; i < legendas.size(); ++i) {
            auto* r = new QRadioButton(legendas.at(i), box);
            r->setObjectName(nome);
            r->setProperty("Index", i);
            r->installEventFilter(this);
            // escolhe is copied into the connection because the parameter it comes from is gone
            // once the constructor ends. Selecting by code with setChecked does not emit clicked,
            // so the handler does not call itself again.
            connect(r, &QRadioButton::clicked, this, [escolhe, i] { escolhe(i); });
            l->addWidget(r);
            lista << r;
        }
        return box;
    };
    outer->addWidget(opcoes(u"Finalidade do Arquivo"_s, u"OptTipoPlanoRef"_s,
                            {u"61 - Solicitação de Auditor-Fiscal da Secretaria da Receita Previdenciária através de MPF"_s,
                             u"62 - Entrega na Secretaria da Receita Previdenciária - Movimento anual de órgão público, "
                             "conforme intimação"_s,
                             u"90 - Dados Internos UF"_s},
                            m_finalidades, [this](int i) { escolheFinalidade(i); }));
    outer->addWidget(opcoes(u"Indicador de centralização de escrituração"_s, u"OptTipoRel"_s,
                            {u"0 - Estabelecimento sem centralização de escrituração"_s,
                             u"1 - Estabelecimento centralizador de escrituração"_s,
                             u"2 - Estabelecimento com escrituração centralizada"_s},
                            m_centralizacoes, [this](int i) { escolheCentralizacao(i); }));

    // Lays out one service provider: participant code, name panel and start and end dates. The
    // label pointer is a reference to the member, so it is filled in here and validaParticipante
    // can later show the name in it. The captures by reference hold because the lambda is used
    // only inside this constructor.
    auto responsavel = [&](const QString& titulo, const QString& codigo, QLabel*& nome, const QString& servico,
                           const QString& ini, const QString& fim) {
        auto* box = new QGroupBox(this);
        auto* bl = new QGridLayout(box);
        auto* t = new QLabel(titulo, box);
        bl->addWidget(t, 0, 0, 1, 4);
        // novoCampo creates the field as a child of the window, and adding it to this grid moves
        // it under the box.
        bl->addWidget(novoCampo(codigo, {}, 14, kHintParticipante), 1, 0);
        nome = descriptionPanel(box, codigo == u"txtCódigoEmpresaInicial"_s ? u"lblNomeCadastro"_s
                                                                           : u"lblNomeCadastroS"_s);
        bl->addWidget(nome, 1, 1, 1, 3);
        auto* s = new QLabel(servico, box);
        bl->addWidget(s, 2, 0, 1, 4);
        bl->addWidget(new QLabel(u"Inicío"_s, box), 3, 0);
        bl->addWidget(novoCampo(ini, data, 0, kHintData), 3, 1);
        bl->addWidget(new QLabel(u"Fim"_s, box), 3, 2);
        bl->addWidget(novoCampo(fim, data, 0, kHintDataFim), 3, 3);
        outer->addWidget(box);
    };
    responsavel(u"Dados complementares do Contabilista/Escritório de Contabilidade responsável no período  (Código do "
                "Participante)"_s,
                u"txtCódigoEmpresaInicial"_s, m_nomeCont, u"Prestação do serviço de contabilidade:"_s,
                u"txtInicialCont"_s, u"txtFinalCont"_s);
    responsavel(u"Técnico/Empresa responsável pela geração do arquivo digital (Código do Participante)"_s,
                u"txtCódigoEmpresaSInicial"_s, m_nomeTec,
                u"Prestação do serviço de informática (fornecimento do sistema de geração dos arquivos digitais)"_s,
                u"txtInicialTec"_s, u"txtFinalTec"_s);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto novoBotao = [this, botoes](const QString& nome, const QString& legenda, const QString& hint) {
        QPushButton* b = addButton(botoes, nome, legenda);
        m_hints.insert(b, hint);
        return b;
    };
    m_gerar = novoBotao(u"cmdIncluir"_s, u"&Gera Arquivo"_s,
                        u"Gera Arquivo da Receita de Lançamentos Contábeis conforme parâmetros informados"_s);
    m_limpar = novoBotao(u"cmdLimpar"_s, u"&Limpar"_s, {});
    m_fim = novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    // Enter on a button arrives here too, since eventFilter turns it into a click.
    connect(m_gerar, &QPushButton::clicked, this, [this] { gera(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, [this] { close(); });

    m_status = new QLabel(this);
    m_status->setObjectName(u"lblComentárioProc"_s);
    m_status->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(m_status);
    m_hint = addHintLine(outer);
    // Only escolheArquivo enables it on a first run, once a file name has been accepted.
    m_gerar->setEnabled(false);
}

QLineEdit* frmMovQZMANAD::campo(const QString& nome) const { return m_campos.value(nome); }
QPushButton* frmMovQZMANAD::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

// Does nothing during a full check, where a field that passes must not pull the focus forward. The
// name is tried as a field first and then as a button, which is how the last date can lead to
// cmdIncluir or cmdFim.
void frmMovQZMANAD::foca(const QString& nome) {
    if (m_validacao) return;
    if (QWidget* w = m_campos.value(nome)) w->setFocus();
    else if (QWidget* b = botao(nome)) b->setFocus();
}

// The result is always false, so a check can report and leave in one return statement. The focus
// moves after the message is closed, and it does so even while m_validacao is on, so the user
// lands on the field at fault.
bool frmMovQZMANAD::falha(QWidget* w, const QString& msg) {
    DialogService::instance().message(this, msg, MsgIcon::Warning);
    if (w) w->setFocus();
    return false;
}

bool frmMovQZMANAD::validaData(const QString& nome, const QString& vazia, bool opcional) {
    QLineEdit* e = campo(nome);
    const QString t = typedDigits(e);
    // An optional empty date passes without a message, because the right side of || is then not
    // evaluated.
    if (t.isEmpty()) return opcional || falha(e, vazia);
    // The century is completed here as well as on leaving the field, since Enter checks the date
    // while the focus is still in it.
    const QString d = DataComSeculo(t);
    const QDate data = QDate::fromString(d, u"ddMMyyyy"_s);
    // The length test comes with the calendar test: 31022023 has eight digits but is no real day,
    // so it is refused.
    if (d.size() != 8 || !data.isValid()) return falha(e, u"Data inválida. Verifique e corrija."_s);
    // The completed date is put back before the next test, so the user sees in full what is being
    // judged.
    setTypedDigits(e, d);
    // Today is the server's date, not the workstation's. The current day itself is accepted.
    if (data > DataServidor().date()) return falha(e, u"Data não pode ser a futuro. Verifique e corrija."_s);
    return true;
}

bool frmMovQZMANAD::validaPeriodo(const QString& ini, const QString& fim, const QString& msgOrdem, bool opcionalFim) {
    // An open-ended service has no end to compare, so the start date is left to its own check.
    if (opcionalFim && typedDigits(campo(fim)).isEmpty()) return true;
    if (!validaData(fim, u"Informe a data final dos lançamentos."_s, false)) return false;
    // The start date goes through valida, which would otherwise send the focus to the next field.
    // The previous mode is saved and put back rather than simply cleared, because ValidaCampos
    // calls this with the flag already on and still needs it afterwards.
    const bool modo = m_validacao;
    m_validacao = true;
    const bool ok = valida(ini);
    m_validacao = modo;
    if (!ok) return false;
    const QDate a = QDate::fromString(typedDigits(campo(ini)), u"ddMMyyyy"_s);
    const QDate b = QDate::fromString(typedDigits(campo(fim)), u"ddMMyyyy"_s);
    // Equal dates pass, so a period of one day is allowed. From 10/05/2023 to 01/05/2023 is
    // refused, with the focus on the end date.
    if (a > b) return falha(campo(fim), msgOrdem);
    return true;
}

bool frmMovQZMANAD::validaNumero(const QString& nome, int largura, const QString& msg) {
    QLineEdit* e = campo(nome);
    const QString t = TiraApostrofo(e->text()).trimmed();
    if (!in86::onlyDigits(t)) return falha(e, msg);
    // The digits go back at the full width that record 0000 expects. A number made only of zeros
    // is accepted here and later written as an empty field.
    e->setText(zeros(t, largura));
    return true;
}

bool frmMovQZMANAD::validaParticipante(const QString& nome, QLabel* rotulo, const QString& vazio) {
    QLineEdit* e = campo(nome);
    // Cleared before any test, so a refused code does not keep the name of the previous
    // participant beside it.
    rotulo->clear();
    if (e->text().trimmed().isEmpty()) return falha(e, vazio);
    const QString codigo = TiraApostrofo(e->text()).leftJustified(14, u' ', true);
    // The 14-character form is written back to the field because parametros() reads it from there,
    // and the generator looks the participant up in the same form.
    e->setText(codigo);
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(
            u"SELECT RAZAOSOCIAL FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"_s,
            {gSessao().gCodigoEmp, codigo});
    } catch (const DatabaseError& erro) {
        // A database failure is not a wrong code: it is reported as such, and the check fails
        // without the message that the participant is not registered.
        reportDatabaseError(this, erro, kFileRunErrorsGoOn);
        return false;
    }
    if (!r) return falha(e, u"Empresa não cadastrada. Verifique e corrija"_s);
    rotulo->setText(r->value(0).toString().trimmed());
    return true;
}

// Checks one field by its object name and, when it passes, sends the focus to the next one. A name
// without a branch returns false. Since validaPeriodo calls back into this method for the start
// date, the start date branches must not call validaPeriodo themselves.
bool frmMovQZMANAD::valida(const QString& nome) {
    bool ok = false;
    QString proximo;
    if (nome == u"txtInicial"_s) {
        ok = validaData(nome, u"Informe a data inicial dos lançamentos."_s, false);
        proximo = u"txtFinal"_s;
    } else if (nome == u"txtFinal"_s) {
        ok = validaPeriodo(u"txtInicial"_s, nome, u"Data inicial não pode ser maior a final. Verifique e corrija."_s,
                           false);
        proximo = u"txtArqLog"_s;
    } else if (nome == u"txtCEI"_s) {
        ok = validaNumero(nome, 12, u"CEI inválido, registro deverá ser númerico"_s);
        proximo = u"txtNIT"_s;
    } else if (nome == u"txtNIT"_s) {
        ok = validaNumero(nome, 11, u"NIT inválido, registro deverá ser númerico"_s);
        // The next stop is an option button, which foca cannot find because it is neither in
        // m_campos nor a push button. The test of m_validacao that foca would make is therefore
        // repeated here.
        if (ok && !m_validacao) m_finalidades.first()->setFocus();
    } else if (nome == u"txtCódigoEmpresaInicial"_s) {
        ok = validaParticipante(nome, m_nomeCont, u"Código de Empresa inválido, verifique e corrija"_s);
        proximo = u"txtInicialCont"_s;
    } else if (nome == u"txtInicialCont"_s || nome == u"txtInicialTec"_s) {
        ok = validaData(nome, u"Informe a data inicial da prestação do serviço."_s, false);
        proximo = nome == u"txtInicialCont"_s ? u"txtFinalCont"_s : u"txtFinalTec"_s;
    } else if (nome == u"txtFinalCont"_s || nome == u"txtFinalTec"_s) {
        const QString ini = nome == u"txtFinalCont"_s ? u"txtInicialCont"_s : u"txtInicialTec"_s;
        ok = validaPeriodo(ini, nome, u"Data de início não pode ser maior a final. Verifique e corrija."_s, true);
        // After the last date the focus goes to the generate button if it is enabled; a disabled
        // button cannot take it, so the close button is used instead.
        if (nome == u"txtFinalCont"_s) proximo = u"txtCódigoEmpresaSInicial"_s;
        else proximo = m_gerar->isEnabled() ? u"cmdIncluir"_s : u"cmdFim"_s;
    } else if (nome == u"txtCódigoEmpresaSInicial"_s) {
        ok = validaParticipante(nome, m_nomeTec, u"Código de Empresa inválido. Verifique e corrija"_s);
        proximo = u"txtInicialTec"_s;
    }
    if (ok && !proximo.isEmpty()) foca(proximo);
    return ok;
}

// Checks the form in the order the user sees it and stops asking at the first failure. The steps
// run on with ok false instead of returning early, so that m_validacao is cleared below whatever
// the outcome; left on, it would keep Enter from moving between fields.
bool frmMovQZMANAD::ValidaCampos() {
    m_hint->clear();
    m_validacao = true;
    bool ok = true;
    for (const char* n : {"txtInicial", "txtFinal", "txtCEI", "txtNIT"})
        if (ok) ok = valida(QString::fromUtf8(n));
    // 0 means no purpose was chosen, since the valid values are 61, 62 and 90.
    if (ok && m_finalidade == 0) {
        ok = false;
        falha(m_finalidades.first(), u"Uma das opções de finalidade deverá ser escolhida"_s);
    }
    // The test is for a negative value because 0 is a valid choice, the first option of the group.
    if (ok && m_centralizacao < 0) {
        ok = false;
        falha(m_centralizacoes.first(), u"Um dos tipos de Escrituração deverá ser escolhido"_s);
    }
    for (const char* n : {"txtCódigoEmpresaInicial", "txtInicialCont", "txtFinalCont", "txtCódigoEmpresaSInicial",
                          "txtInicialTec", "txtFinalTec"})
        if (ok) ok = valida(QString::fromUtf8(n));
    m_validacao = false;
    if (ok) {
        // The focus leaves the button before the text is set: a button losing the focus clears the
        // hint line in eventFilter, which would wipe "Processando".
        setFocus();
        m_hint->setText(u"Processando"_s);
    }
    return ok;
}

void frmMovQZMANAD::escolheArquivo() {
    QLineEdit* e = campo(u"txtArqLog"_s);
    const QString escolhido = DialogService::instance().saveFile(
        this, windowTitle(), e->text(), u"Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"_s);
    // A null name means the dialog was cancelled; the earlier name and the state of the button
    // remain.
    if (escolhido.isNull()) return;
    e->setText(escolhido);
    // A blank name keeps the generate button off, and the focus then goes back to the field.
    m_gerar->setEnabled(!escolhido.trimmed().isEmpty());
    if (!m_gerar->isEnabled()) e->setFocus();
}

void frmMovQZMANAD::escolheFinalidade(int i) {
    if (i < 0 || i >= m_finalidades.size()) return;
    m_finalidades.at(i)->setChecked(true);
    // The number is read from the first two characters of the legend, so "61 - ..." gives 61. The
    // legends must go on beginning with their code.
    m_finalidade = m_finalidades.at(i)->text().left(2).toInt();
}

void frmMovQZMANAD::escolheCentralizacao(int i) {
    if (i < 0 || i >= m_centralizacoes.size()) return;
    m_centralizacoes.at(i)->setChecked(true);
    // The position is the value itself, so the options must stay in the order 0, 1, 2 of their
    // legends.
    m_centralizacao = i;
}

// Relies on ValidaCampos having run: by then dates have eight digits, numbers have their full
// width and participant codes have 14 characters. An end of service left empty is passed on empty.
in86::ParametrosManad frmMovQZMANAD::parametros() const {
    in86::ParametrosManad p;
    p.inicial = typedDigits(campo(u"txtInicial"_s));
    p.final = typedDigits(campo(u"txtFinal"_s));
    p.cei = campo(u"txtCEI"_s)->text();
    p.nit = campo(u"txtNIT"_s)->text();
    p.finalidade = m_finalidade;
    p.centralizacao = m_centralizacao;
    p.contador = campo(u"txtCódigoEmpresaInicial"_s)->text();
    p.inicialCont = typedDigits(campo(u"txtInicialCont"_s));
    p.finalCont = typedDigits(campo(u"txtFinalCont"_s));
    p.tecnico = campo(u"txtCódigoEmpresaSInicial"_s)->text();
    p.inicialTec = typedDigits(campo(u"txtInicialTec"_s));
    p.finalTec = typedDigits(campo(u"txtFinalTec"_s));
    return p;
}

void frmMovQZMANAD::gera() {
    // The old result is dropped first, so a run refused by the checks does not leave the previous
    // outcome in place.
    m_resultado = {};
    if (!ValidaCampos()) return;
    // Turned off before the run, so the same request cannot be started a second time.
    m_gerar->setEnabled(false);
    m_status->clear();
    {
        // Both objects last only for this block, so the wait cursor and the long-run state are
        // over before any message box opens.
        WaitCursor espera;
        // The desk repaints while the file is written; the window, its controls off, cannot close.
        LongRun corrida(this);
        m_resultado = in86::GeraArquivoManad(campo(u"txtArqLog"_s)->text(), parametros(), [this](const QString& t) {
            m_status->setText(t);
            // Paints the label at once, so the name of the block is on screen before its queries
            // start.
            m_status->repaint();
        });
    }
    if (m_resultado.ok()) {
        m_status->setText(u"Processamento Efetuado."_s);
        m_hint->setText(u"Arquivo "_s + m_resultado.arquivo + u" gerado com "_s + QString::number(m_resultado.linhas) +
                        u" linhas."_s);
    } else {
        m_status->setText(u"Arquivo não gerado."_s);
        m_hint->clear();
        DialogService::instance().message(
            this, m_resultado.perdida ? kMsgConexaoPerdidaArquivo : u"Arquivo não gerado: "_s + m_resultado.erro,
            MsgIcon::Warning);
    }
    // Told to try again shortly, the user may: the file accepted still stands.
    m_gerar->setEnabled(m_resultado.emUso);
    campo(u"txtInicial"_s)->setFocus();
}

void frmMovQZMANAD::limpar() {
    // The file name is emptied with the other fields below, so there is no longer a file to
    // generate.
    m_gerar->setEnabled(false);
    for (QLineEdit* e : std::as_const(m_campos)) setTypedDigits(e, {});
    m_nomeCont->clear();
    m_nomeTec->clear();
    m_status->clear();
    m_hint->clear();
    campo(u"txtInicial"_s)->setFocus();
}

// Handles hints, date completion, lookups and Enter for the watched controls. Returning true keeps
// the event from the control; whatever falls through goes on to its normal handling.
bool frmMovQZMANAD::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QWidget::eventFilter(watched, event);
    const QString nome = w->objectName();
    auto* e = qobject_cast<QLineEdit*>(w);
    if (event->type() == QEvent::FocusIn) {
        if (m_hints.contains(w)) m_hint->setText(m_hints.value(w));
    } else if (event->type() == QEvent::FocusOut) {
        // Only a button that has a hint clears the line. The Limpar button has none, so leaving it
        // changes nothing.
        if (qobject_cast<QPushButton*>(w) && !m_hints.value(w).isEmpty()) m_hint->clear();
        if (qobject_cast<MaskedEdit*>(w)) {
            const QString d = typedDigits(e);
            // A date typed with a two-digit year has six digits, such as 150323, and is completed
            // to eight. Other lengths are left for validaData to judge.
            if (d.size() == 6) setTypedDigits(e, DataComSeculo(d));
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && nome == u"txtArqLog"_s) {
        // The double click is taken over by the file dialog. After a name is accepted the focus
        // goes straight to the generate button, whereas Enter on the same field leads on to the
        // CEI.
        escolheArquivo();
        if (m_gerar->isEnabled()) m_gerar->setFocus();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F1) {
            AbreAjuda(WindowHost::functionCode(this));
            return true;
        }
        // F2 opens the participant list on a code field and the calendar on a date field. It is
        // swallowed elsewhere as well, so it has no other effect in a watched control.
        if (ke->key() == Qt::Key_F2) {
            if (nome == u"txtCódigoEmpresaInicial"_s || nome == u"txtCódigoEmpresaSInicial"_s)
                consultaCodigo(this, e, u"Selecione um Código de Participante"_s,
                                    u"SELECT CodParticipante as Codigo, RazaoSocial as Nome FROM QZCadastroPJPF WHERE "
                                    "CODIGOEMP = ? ORDER BY CodParticipante"_s,
                                    {gSessao().gCodigoEmp});
            else if (qobject_cast<MaskedEdit*>(w)) {
                consultaCalendario(e);
                // Brings the focus back to the date once the calendar has been used, ready for
                // Enter.
                w->setFocus();
            }
            return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // This has to come before the general case: the file name is also in m_campos, but
            // valida has no branch for it.
            if (nome == u"txtArqLog"_s) {
                escolheArquivo();
                if (m_gerar->isEnabled()) campo(u"txtCEI"_s)->setFocus();
            } else if (nome == u"OptTipoPlanoRef"_s) {
                // Enter both selects the option and moves on, so the keyboard alone can go through
                // the form. The first group leads to the second, and the second to the
                // accountant's code.
                escolheFinalidade(w->property("Index").toInt());
                m_centralizacoes.first()->setFocus();
            } else if (nome == u"OptTipoRel"_s) {
                escolheCentralizacao(w->property("Index").toInt());
                campo(u"txtCódigoEmpresaInicial"_s)->setFocus();
            } else if (auto* b = qobject_cast<QPushButton*>(w)) b->click();
            else if (m_campos.contains(nome)) valida(nome);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vexqz
