/*
 * Builds a generator window from its ConfigGerador and turns the typed parameters into the strings
 * a file writer takes. The event filter drives the entry: Enter on a field runs that field's
 * check, which completes the text in place and moves the focus on, while F2 opens a lookup. A run
 * repeats the needed checks with m_validacao raised, so that passing fields do not drag the focus
 * along, though a refusal still does. The run then converts dates to YYYYMMDD, hands them to the
 * configured writer or query, and reports one of three outcomes: failure, no rows, or a count.
 */
#include "in86/frame/JanelaGeradorIN86.h"

#include <QApplication>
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

#include "frame/FieldControls.h"
#include "run/LongRun.h"
#include "common/Regras.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/ErrorReport.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "tools/Consulta.h"
#include "common/WaitCursor.h"
#include "in86/frame/GeradorIN86.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/Keys.h"
#include "platform/MaskedEdit.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// Fills only what generators have in common. The selection and the record builder stay empty here,
// so the caller must add selecao with montador or montadorDaVariante, or else geraArquivo, before
// a run: calling an empty std::function throws.
ConfigGerador ConfigGeradorPadrao(const QString& nome, const QString& titulo, const QString& tabela,
                                  const QString& rotuloPeriodo, bool porUnidade) {
    ConfigGerador c;
    c.nome = nome;
    c.titulo = titulo;
    c.tabela = tabela;
    c.rotuloPeriodo = rotuloPeriodo;
    c.hintGerar = titulo + u" conforme parâmetros informados"_s;
    c.msgVazioTipo0 = u"Não existem registros no Período informado"_s;
    if (porUnidade) {
        c.mostraNomeUnidade = true;
        c.hintUnidade = u"Informe o Código da unidade da empresa. F2- Consulta Unidades."_s;
        // True for whatever type is passed, -1 included, so the listing names the unit in windows
        // without type options too.
        c.unidadeNaListagem = [](int) { return true; };
    }
    return c;
}

// Borrows the date rules by placing 1 January before the year: "2024" is tested as "01012024", and
// a two-digit year gets its century from DataComSeculo on the way. ano is rewritten only on
// success; after a refusal the caller still holds what was typed.
QString ValidaAnoCalendario(QString& ano, int anoServidor) {
    const QString t = ano.trimmed();
    if (!allDigits(t)) return u"Ano inválido, formato incorreto."_s;
    const QString d = DataComSeculo(u"0101"_s + t);
    const QDate data = QDate::fromString(d, u"ddMMyyyy"_s);
    if (d.size() != 8 || !data.isValid()) return u"Ano inválido, formato incorreto."_s;
    // The server's current year passes; only a later one is refused.
    if (data.year() > anoServidor) return u"Ano não pode ser a futuro. Verifique e corrija."_s;
    ano = d.right(4);
    return {};
}

// Rows of the grid are fixed: 0 unit, 1 period label, 2 first and last date, 3 output file, 4
// calendar year. The loops that hide parts of the window rely on these numbers, so moving a field
// means changing them too.
JanelaGeradorIN86::JanelaGeradorIN86(ConfigGerador config, QWidget* parent) : In86Window(parent), m_cfg(std::move(config)) {
    setObjectName(m_cfg.nome);
    setWindowTitle(CaptionJanela(m_cfg.titulo));
    auto* outer = new QVBoxLayout(this);

    if (!m_cfg.opcoes.isEmpty()) {
        auto* frame = new QGroupBox(u"Tipo de Arquivo"_s, this);
        frame->setObjectName(u"frmOrdenação"_s);
        auto* fl = new QVBoxLayout(frame);
        // The position in opcoes is the type number used everywhere else, from tipo() to the
        // selection and the listing, so reordering the options changes what a run produces.
        for (int i = 0; i < m_cfg.opcoes.size(); ++i) {
            auto* r = new QRadioButton(m_cfg.opcoes.at(i).legenda, frame);
            r->setObjectName(u"OptOrdenação"_s);
            // Since the options share one object name, Index is what tells them apart when the
            // event filter handles Enter.
            r->setProperty("Index", i);
            r->installEventFilter(this);
            // An arrow's step clicks the option too: the focus stays in the group then.
            connect(r, &QRadioButton::clicked, this,
                    [this, i] { escolheTipo(i, m_cfg.clickMovesFocus && !optionStepping()); });
            fl->addWidget(r);
            m_opcoes << r;
        }
        outer->addWidget(frame);
    }

    auto* g = new QGridLayout;
    outer->addLayout(g);
    // Places a label and its field as a pair, two grid columns per logical column: col 0 uses
    // columns 0 and 1, col 1 uses 2 and 3. It also installs the event filter, without which the
    // field would have no hint, Enter or F2 handling.
    auto novoCampo = [this, g](QLineEdit* e, const QString& nome, const QString& rotulo, int linha, int col) {
        e->setObjectName(nome);
        e->installEventFilter(this);
        auto* l = new QLabel(rotulo, this);
        g->addWidget(l, linha, col * 2);
        g->addWidget(e, linha, col * 2 + 1);
        return e;
    };
    m_unidade = novoCampo(new QLineEdit(this), u"txtUnidade"_s, u"Unidade"_s, 0, 0);
    m_unidade->setMaxLength(8);
    // The field is hidden rather than left out, so m_unidade is never null after construction and
    // the other methods can clear or enable it without a test.
    if (m_cfg.semUnidade) {
        m_unidade->hide();
        if (QLayoutItem* rotulo = g->itemAtPosition(0, 0))
            if (rotulo->widget()) rotulo->widget()->hide();
    }
    m_descUnidade = new QLabel(this);
    m_descUnidade->setObjectName(u"lblDescUnidade"_s);
    g->addWidget(m_descUnidade, 0, 2, 1, 2);
    m_descUnidade->setVisible(m_cfg.mostraNomeUnidade);
    auto* periodo = new QLabel(m_cfg.rotuloPeriodo, this);
    g->addWidget(periodo, 1, 0, 1, 4);
    const QString mascara = m_cfg.periodoMensal ? u"##/####"_s : u"##/##/####"_s;
    m_inicial = novoCampo(new MaskedEdit(mascara, this), u"txtInicial"_s, u"Inicial"_s, 2, 0);
    m_final = novoCampo(new MaskedEdit(mascara, this), u"txtFinal"_s, u"Final"_s, 2, 1);
    for (QLineEdit* d : {m_inicial, m_final}) static_cast<MaskedEdit*>(d)->setPromptChar(u' ');
    // m_ano exists only in this mode and stays null otherwise; the clearing, focus and event code
    // tests the pointer to tell the two kinds of window apart.
    if (m_cfg.ano) {
        m_ano = novoCampo(new MaskedEdit(u"####"_s, this), u"txtAno"_s, u"Ano Calendário"_s, 4, 0);
        static_cast<MaskedEdit*>(m_ano)->setPromptChar(u' ');
        m_ano->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
        // The year stands alone: the unit and the period stay hidden.
        for (int linha = 0; linha < 3; ++linha)
            for (int col = 0; col < g->columnCount(); ++col)
                if (QLayoutItem* it = g->itemAtPosition(linha, col); it && it->widget()) it->widget()->hide();
    }
    // Hides rows 1 and 2, the period's label and its two dates, and leaves the unit in row 0
    // visible. A widget spanning several columns is met more than once, which is harmless.
    if (m_cfg.semPeriodo)
        for (int linha = 1; linha < 3; ++linha)
            for (int col = 0; col < g->columnCount(); ++col)
                if (QLayoutItem* it = g->itemAtPosition(linha, col); it && it->widget()) it->widget()->hide();
    m_arquivo = novoCampo(new QLineEdit(this), u"txtArqLog"_s, u"Nome do Arquivo"_s, 3, 0);
    // novoCampo gave the field a single cell; it is taken out of the layout and put back across
    // columns 1 to 3 to leave room for a path. Removing it from the layout does not delete it.
    g->removeWidget(m_arquivo);
    g->addWidget(m_arquivo, 3, 1, 1, 3);
    m_arquivo->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 50);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    m_gerar = addButton(botoes, u"cmdIncluir"_s, u"&Gera Arquivo"_s);
    m_limpar = addButton(botoes, u"cmdLimpar"_s, u"&Limpar"_s);
    m_fim = addButton(botoes, u"cmdFim"_s, u"&Fim"_s);
    connect(m_gerar, &QPushButton::clicked, this, [this] { gera(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, [this] { close(); });

    m_hint = addHintLine(outer);

    // Only a file chosen enables the run; the unit and the period stay open until a type of
    // file that needs neither is chosen.
    m_gerar->setEnabled(false);
}

// Answers the zero-based option, or -1 both when the window has no options and when none is
// checked. Callers that must separate the two cases look at m_cfg.opcoes.
int JanelaGeradorIN86::tipo() const {
    for (int i = 0; i < m_opcoes.size(); ++i)
        if (m_opcoes.at(i)->isChecked()) return i;
    return -1;
}

// Answers null when no child has that name, as with "txtAno" in a window without a calendar year.
QLineEdit* JanelaGeradorIN86::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }
QPushButton* JanelaGeradorIN86::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

// The move made after a successful check. While m_validacao is set it does nothing, so the same
// checks serve both Enter on a field and the full check before a run.
void JanelaGeradorIN86::foca(QWidget* w) {
    if (!m_validacao) giveFocus(w);
}

void JanelaGeradorIN86::showEvent(QShowEvent* event) {
    In86Window::showEvent(event);
    // A window can be shown again after being hidden; the first field is given the focus only the
    // first time.
    if (m_aberta) return;
    m_aberta = true;
    // The window opens on its first field: the type to choose, else the first parameter.
    QWidget* primeiro = m_opcoes.isEmpty() ? primeiroCampo() : m_opcoes.value(qMax(tipo(), 0));
    // A type chosen before the window was shown may have disabled the first field, and then the
    // file field takes the focus instead.
    giveFocus(primeiro->isEnabled() ? primeiro : m_arquivo);
}

void JanelaGeradorIN86::escolheTipo(int t, bool moveOn) {
    if (t < 0 || t >= m_opcoes.size()) return;
    // setChecked does not emit clicked, so this does not come back in through the option's own
    // connection.
    m_opcoes.at(t)->setChecked(true);
    const OpcaoArquivo& o = m_cfg.opcoes.at(t);
    m_unidade->setEnabled(o.unidade);
    m_inicial->setEnabled(o.datas);
    m_final->setEnabled(o.datas);
    if (o.limpaDesabilitados) {
        if (!o.unidade) m_unidade->clear();
        if (!o.datas) {
            setTypedDigits(m_inicial, {});
            setTypedDigits(m_final, {});
        }
    }
    // The first field the type needs, in screen order. A type with datas but no unidade goes to
    // the first date; one with neither goes straight to the file.
    if (moveOn) foca(o.unidade ? static_cast<QWidget*>(m_unidade) : o.datas ? m_inicial : m_arquivo);
}

bool JanelaGeradorIN86::validaUnidade() {
    // Cleared before the check, so a refused code does not keep the name of the unit accepted
    // earlier.
    m_descUnidade->clear();
    const std::optional<QString> nome = typedUnitName(this, m_unidade, kFileRunErrorsGoOn);
    if (!nome) return false;
    if (m_cfg.mostraNomeUnidade) m_descUnidade->setText(*nome);
    // The test for tipoSemPeriodo >= 0 matters in a window without options: tipo() is -1 there and
    // so is the default tipoSemPeriodo, and the two would match and skip the period.
    if (m_cfg.semPeriodo || (tipo() == m_cfg.tipoSemPeriodo && m_cfg.tipoSemPeriodo >= 0))
        foca(m_gerar->isEnabled() ? static_cast<QWidget*>(m_gerar) : m_arquivo);
    else foca(m_inicial);
    return true;
}

bool JanelaGeradorIN86::validaData(QLineEdit* campo, const QString& vazia) {
    // Uses setFocus directly instead of foca, so a refusal brings the user to the faulty field
    // even during the check before a run, when foca is silent.
    auto falha = [this, campo](const QString& msg) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        campo->setFocus();
        return false;
    };
    const QString t = typedDigits(campo);
    if (t.isEmpty()) return falha(vazia);
    if (m_cfg.periodoMensal) {
        const QString m = AnoComSeculo(t);
        if (m.left(2) < u"01"_s || m.left(2) > u"12"_s) return falha(u"Mês inválido, formato incorreto."_s);
        // A month is judged by its first day, so the current one is accepted: on 15/03/2024,
        // "032024" becomes 01/03/2024, which is not in the future, while "042024" is refused.
        const QDate primeiro = QDate::fromString(u"01"_s + m, u"ddMMyyyy"_s);
        if (m.size() != 6 || !primeiro.isValid()) return falha(u"Data inválida. Verifique e corrija."_s);
        setTypedDigits(campo, m);
        if (primeiro > DataServidor().date()) return falha(u"Data não pode ser a futuro. Verifique e corrija."_s);
        return true;
    }
    const QString d = DataComSeculo(t);
    const QDate data = QDate::fromString(d, u"ddMMyyyy"_s);
    if (d.size() != 8 || !data.isValid()) return falha(u"Data inválida. Verifique e corrija."_s);
    // Written back before the test for a future date, so the user sees the completed date that the
    // message is about.
    setTypedDigits(campo, d);
    if (data > DataServidor().date()) return falha(u"Data não pode ser a futuro. Verifique e corrija."_s);
    return true;
}

bool JanelaGeradorIN86::validaInicial() {
    if (!validaData(m_inicial, m_cfg.msgInicialVazia)) return false;
    foca(m_final);
    return true;
}

// Checks the last day, then the first again, because the order of the two can be judged only when
// both are valid.
bool JanelaGeradorIN86::validaFinal() {
    if (!validaData(m_final, m_cfg.msgFinalVazia)) return false;
    // The flag is saved and restored, not simply lowered, because this method also runs inside
    // validaParametros, where it must stay raised. Raising it here keeps validaInicial from moving
    // the focus to the last day, the field just accepted.
    const bool validacao = m_validacao;
    m_validacao = true;
    const bool inicialOk = validaInicial();
    m_validacao = validacao;
    if (!inicialOk) return false;
    // Months are compared through their first day: "032024" is read as "01032024". Equal dates or
    // months pass, since only ini > fim is refused.
    const QString prefixo = m_cfg.periodoMensal ? u"01"_s : QString();
    const QDate ini = QDate::fromString(prefixo + typedDigits(m_inicial), u"ddMMyyyy"_s);
    const QDate fim = QDate::fromString(prefixo + typedDigits(m_final), u"ddMMyyyy"_s);
    if (ini > fim) {
        DialogService::instance().message(this, u"Data inicial não pode ser maior a final. Verifique e corrija."_s,
                                          MsgIcon::Warning);
        m_final->setFocus();
        return false;
    }
    // Runs last, so the rule receives a period that is complete, not in the future and in order.
    // Its non-empty answer is both the refusal and the text shown.
    if (m_cfg.regraPeriodo) {
        const QString recusa = m_cfg.regraPeriodo(typedDigits(m_inicial), typedDigits(m_final));
        if (!recusa.isEmpty()) {
            DialogService::instance().message(this, recusa, MsgIcon::Warning);
            m_final->setFocus();
            return false;
        }
    }
    foca(m_arquivo);
    return true;
}

void JanelaGeradorIN86::escolheArquivo() {
    const QString escolhido = DialogService::instance().saveFile(
        this, windowTitle(), m_arquivo->text(), u"Arquivos Texto (*.txt);;Todos os Arquivos (*.*)"_s);
    if (escolhido.isNull()) return;  // cancelled: nothing changes
    m_arquivo->setText(escolhido);
    // A file chosen is what opens the run. The path must hold more than blanks; otherwise the
    // button stays off and the focus remains on the file.
    m_gerar->setEnabled(!escolhido.trimmed().isEmpty());
    foca(m_gerar->isEnabled() ? static_cast<QWidget*>(m_gerar) : m_arquivo);
}

bool JanelaGeradorIN86::validaAno() {
    // The check works on a copy, and the field is rewritten with the four-digit year only after it
    // passes.
    QString a = typedDigits(m_ano);
    const QString msg = ValidaAnoCalendario(a, DataServidor().date().year());
    if (!msg.isEmpty()) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        activateWindow();
        m_ano->setFocus();
        return false;
    }
    setTypedDigits(m_ano, a);
    foca(m_arquivo);
    return true;
}

// Checks just the fields the configuration and the chosen type call for, stopping at the first
// refusal so that one message is shown. m_validacao is raised around the checks and lowered on
// both ways out of them.
bool JanelaGeradorIN86::validaParametros() {
    if (m_cfg.ano) {
        m_validacao = true;
        const bool ok = validaAno();
        m_validacao = false;
        return ok;
    }
    int t = -1;
    if (!m_cfg.opcoes.isEmpty()) {
        t = tipo();
        if (t < 0) {
            DialogService::instance().message(this, u"Uma opção de Arquivo deverá ser selecionada"_s, MsgIcon::None);
            m_opcoes.first()->setFocus();
            return false;
        }
    }
    // Without options t stays -1, and the unit and the period are then both required unless the
    // configuration drops them.
    const bool unidade = !m_cfg.semUnidade && (t < 0 || m_cfg.opcoes.at(t).unidade);
    const bool datas = !m_cfg.semPeriodo && (t < 0 || m_cfg.opcoes.at(t).datas);
    m_validacao = true;
    // validaFinal checks the first day again, but calling validaInicial first makes the messages
    // follow the screen: with both dates blank, the first day's message appears.
    const bool ok = (!unidade || validaUnidade()) && (!datas || (validaInicial() && validaFinal()));
    m_validacao = false;
    return ok;
}

QString JanelaGeradorIN86::periodo() const {
    if (m_cfg.ano) return typedDigits(m_ano);
    if (m_cfg.semPeriodo) return u" "_s;
    if (m_cfg.periodoMensal) {
        // "032024" gives "03/2024". The fields hold the full year by now, because validaParametros
        // has run before the listing is built.
        auto mes = [](const QString& d) { return d.left(2) + u'/' + d.mid(2); };
        return mes(typedDigits(m_inicial)) + u" até "_s + mes(typedDigits(m_final));
    }
    return PeriodoListagem(typedDigits(m_inicial), typedDigits(m_final));
}

void JanelaGeradorIN86::gera() {
    // The last result is forgotten before the checks, so after a refused run ultimosRegistros()
    // gives 0 and ultimoErro() is empty.
    m_registros = 0;
    m_erro.clear();
    m_limpar->setEnabled(false);
    m_fim->setEnabled(false);
    if (!validaParametros()) {
        m_limpar->setEnabled(true);
        m_fim->setEnabled(true);
        return;
    }
    // Turned off only once the parameters pass; after a refusal it keeps its state and the user
    // can correct the field and press it again. After a run it comes back only when r.emUso is
    // set, and that is applied after the focus move because the year field turns the button off on
    // taking the focus.
    m_gerar->setEnabled(false);
    const int t = tipo();
    // The same conditions as in validaParametros, plus the year mode, where unit and dates were
    // not checked. A value the type does not use reaches the writer as an empty string.
    const bool comUnidade = !m_cfg.ano && !m_cfg.semUnidade && (t < 0 || m_cfg.opcoes.at(t).unidade);
    const bool comDatas = !m_cfg.ano && !m_cfg.semPeriodo && (t < 0 || m_cfg.opcoes.at(t).datas);
    // Exactly eight characters: "AB" gets six blanks, and a longer text would be cut.
    const QString unidade = comUnidade ? m_unidade->text().leftJustified(8, u' ', true) : QString();
    // Reorders DDMMYYYY to YYYYMMDD: "31122024" becomes "20241231".
    auto gravada = [](const QString& d) { return d.mid(4, 4) + d.mid(2, 2) + d.left(2); };
    QString ini = comDatas ? gravada(typedDigits(m_inicial)) : QString();
    QString fim = comDatas ? gravada(typedDigits(m_final)) : QString();
    // The conversion above expects eight digits, so months are rebuilt here. "022024" gives
    // "20240201" and "20240231"; the latter is no calendar date, but as text it sorts after every
    // day of that February.
    if (comDatas && m_cfg.periodoMensal) {
        ini = typedDigits(m_inicial).mid(2, 4) + typedDigits(m_inicial).left(2) + u"01"_s;
        fim = typedDigits(m_final).mid(2, 4) + typedDigits(m_final).left(2) + u"31"_s;
    }
    if (m_cfg.ano) {
        ini = typedDigits(m_ano) + u"0101"_s;
        fim = typedDigits(m_ano) + u"1231"_s;
    }
    const QString caminho = m_arquivo->text();
    ResultadoGeracao r;
    {
        WaitCursor espera;
        m_hint->setText(u"Gerando arquivo "_s + caminho + u" ..."_s);
        // The desk repaints while the file is written; the window, its controls off, cannot close.
        LongRun corrida(this);
        LongRun::pulse();
        // Comes after the period is settled, since the layout tag is derived from the last day.
        // The same tag goes to the listing and to the record builder, which keeps them in step.
        const QString variante = m_cfg.variante ? m_cfg.variante(fim) : QString();
        const Listagem listagem{caminho, 0, m_cfg.tabela, periodo(), t < 0 ? m_cfg.tipoListagem : QString::number(t),
                                m_cfg.unidadeNaListagem && m_cfg.unidadeNaListagem(t) ? m_unidade->text() : QString(),
                                variante};
        // The writer must use the destino it is handed, not caminho. A configured geraArquivo
        // takes precedence, and then selecao and the builders are not called.
        r = GeraArquivoComListagem(caminho, [&](const QString& destino) {
            if (m_cfg.geraArquivo) return m_cfg.geraArquivo(destino, t, unidade, ini, fim);
            const SelecaoIN86 s = m_cfg.selecao(t, unidade, ini, fim);
            return GeraArquivoIN86(destino, m_cfg.montadorDaVariante ? m_cfg.montadorDaVariante(variante) : m_cfg.montador(),
                                   s.sql, s.params);
        }, listagem);
    }
    m_registros = r.registros;
    // Past the block the wait cursor and the LongRun have ended, so the focus move and the
    // messages below happen in the window's normal state.
    m_erro = r.erro;
    // The focus moves first: the field's own hint would otherwise replace the run's outcome.
    giveFocus(primeiroCampo());
    if (!r.ok()) {
        m_hint->setText(u"Arquivo não gerado."_s);
        DialogService::instance().message(this, r.perdida ? kMsgConexaoPerdidaArquivo : u"Arquivo não gerado: "_s + r.erro,
                                          MsgIcon::Warning);
    } else if (r.registros == 0) {
        m_hint->clear();
        // In year windows msgVazioAno is shown. Otherwise type 0, or an empty msgVazio, takes
        // msgVazioTipo0; a window without options has t = -1 and so shows msgVazio when it is set.
        DialogService::instance().message(
            this,
            m_cfg.ano ? m_cfg.msgVazioAno : t == 0 || m_cfg.msgVazio.isEmpty() ? m_cfg.msgVazioTipo0 : m_cfg.msgVazio,
            MsgIcon::None);
    } else {
        m_hint->setText(u"Arquivo "_s + caminho + u" gerado com "_s + QString::number(r.registros) + u" registros."_s);
    }
    // Told to try again shortly, the user may: the file accepted still stands.
    m_gerar->setEnabled(r.emUso);
    m_limpar->setEnabled(true);
    m_fim->setEnabled(true);
}

// The year comes before everything else, then the type options unless mantemTipo keeps the chosen
// one. With the type kept, or with no unit, entry starts at the first day.
QWidget* JanelaGeradorIN86::primeiroCampo() const {
    if (m_ano) return m_ano;
    if (!m_opcoes.isEmpty() && !m_cfg.mantemTipo) return m_opcoes.first();
    if (m_cfg.semUnidade || m_cfg.mantemTipo) return m_inicial;
    return m_unidade;
}

void JanelaGeradorIN86::limpar() {
    // The path is cleared below, and a run needs a file chosen again.
    m_gerar->setEnabled(false);
    if (!m_opcoes.isEmpty() && !m_cfg.mantemTipo) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for each button while it is cleared and then restored.
        for (QRadioButton* r : m_opcoes) r->setAutoExclusive(false), r->setChecked(false), r->setAutoExclusive(true);
    }
    m_unidade->clear();
    setTypedDigits(m_inicial, {});
    setTypedDigits(m_final, {});
    m_arquivo->clear();
    m_descUnidade->clear();
    if (m_ano) setTypedDigits(m_ano, {});
    giveFocus(primeiroCampo());
}

// Serves the fields, the type options and the buttons. Focus events are passed on after being
// handled, so the widgets still do their own focus work; F2, Enter and the double click on the
// file are consumed.
bool JanelaGeradorIN86::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QWidget::eventFilter(watched, event);
    const QString nome = w->objectName();
    if (event->type() == QEvent::FocusIn) {
        QString hint;
        if (nome == u"OptOrdenação"_s) hint = m_cfg.hintOpcao;
        else if (w == m_unidade) {
            // The unit proposed is taken whole by what the user types over it.
            proposeFirstUnit(m_unidade);
            hint = m_cfg.hintUnidade;
        } else if (m_ano && w == m_ano) {
            hint = m_cfg.hintAno;
            // A run needs a file chosen after the year was last entered.
            m_gerar->setEnabled(false);
        } else if (w == m_inicial) hint = m_cfg.hintInicial;
        else if (w == m_final) hint = m_cfg.hintFinal;
        else if (w == m_arquivo)
            hint = u"Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."_s;
        else if (w == m_gerar) hint = m_cfg.hintGerar;
        else if (w == m_fim) hint = u"Terminar a execução do programa"_s;
        // A field shows its focus colour, its hint, and its text selected; a button its hint.
        if (qobject_cast<QLineEdit*>(w)) RecebeFoco(w, hint);
        else if (!hint.isEmpty() || w == m_limpar) m_hint->setText(hint);
    } else if (event->type() == QEvent::FocusOut) {
        if (qobject_cast<QLineEdit*>(w)) PerdeFoco(w);
        // Leaving a date only completes its century, six digits for a day and four for a month.
        // Nothing is refused here; the checks wait for Enter or for the run, so the user can leave
        // a field half filled.
        if (w == m_inicial || w == m_final) {
            const QString d = typedDigits(static_cast<QLineEdit*>(w));
            if (m_cfg.periodoMensal) {
                if (d.size() == 4) setTypedDigits(static_cast<QLineEdit*>(w), AnoComSeculo(d));
            } else if (d.size() == 6) setTypedDigits(static_cast<QLineEdit*>(w), DataComSeculo(d));
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && w == m_arquivo) {
        escolheArquivo();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (ke->key() == Qt::Key_F2) {
            if (w == m_unidade)
                consultaCodigo(this, m_unidade, u"Selecione uma Unidade"_s,
                                    u"SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"_s,
                                    {gSessao().gCodigoEmp});
            else if ((w == m_inicial || w == m_final) && !m_cfg.periodoMensal) {
                consultaCalendario(static_cast<QLineEdit*>(w));
                // The calendar has had the focus, so it is given back explicitly, to the unit when
                // the configuration enters the first day before it.
                giveFocus(w == m_inicial && m_cfg.calendarioInicialParaUnidade ? m_unidade : w);
            }
            // F2 is consumed on each watched widget, including those with no lookup, such as the
            // buttons or a date typed as a month.
            return true;
        }
        if (enter) {
            // escolheTipo is called with its default moveOn, so Enter moves to the next field
            // whatever clickMovesFocus says.
            if (nome == u"OptOrdenação"_s) escolheTipo(w->property("Index").toInt());
            else if (m_ano && w == m_ano) validaAno();
            else if (w == m_unidade) validaUnidade();
            else if (w == m_inicial) validaInicial();
            else if (w == m_final) validaFinal();
            else if (w == m_arquivo) escolheArquivo();
            else if (auto* b = qobject_cast<QPushButton*>(w)) b->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vexqz::in86
