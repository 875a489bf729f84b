/*
 * Searches the IBGE municipality library by code or by name and carries the chosen result back to
 * the municipality register. inicia prepares the library and has to succeed before a search can
 * answer. Enter in a field runs its check, which empties the old answer and may enable the search
 * button; consultar then appends the library's text to m_respostas. retornaDados cuts the section
 * of the chosen number out of that text, writes its values into the register's fields and closes
 * the window. Library errors raised along the way end in erroBiblioteca.
 */
#include "codes/ibge/frmVerMIBGE.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "common/ActiveWindow.h"
#include "frame/ButtonBar.h"
#include "frame/RegisterWindow.h"
#include "codes/CodigosComum.h"
#include "codes/ibge/ACBrIBGE.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

namespace {
// These texts appear in the hint line while the matching control has the focus.
const QString kHintCodigo = QStringLiteral("Informe o Código do Município a consultar. ");
const QString kHintCidade = QStringLiteral("Informe a Cidade a consultar");
const QString kHintUF = QStringLiteral("Informe a UF a consultar (Opcional)");
const QString kHintRetorna = QStringLiteral("Retornar dados ao cadastro");

// A section of the answer that lacks a key in the expected order.
struct SecaoIncompleta {};

// Qt reports the main Return key and the keypad Enter as different keys; both count here.
bool ehEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
}  // namespace

QString frmVerMIBGE::arquivoConfiguracao() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("ACBrZelvo/ACBrLib.ini"));
}

// The slash is added by hand because filePath gives the folder without one at its end.
QString frmVerMIBGE::pastaLog() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
               .filePath(QStringLiteral("ACBrZelvo/Logs")) +
           QLatin1Char('/');
}

// municipio is the register that receives the result. It may be null, and retornaDados tests it
// before each write.
frmVerMIBGE::frmVerMIBGE(RegisterWindow* municipio) : m_municipio(municipio) {
    setObjectName(QStringLiteral("frmVerMIBGE"));
    setWindowTitle(CaptionJanela(QStringLiteral("Verifica Município")));

    auto* outer = new QVBoxLayout(this);
    auto* cabeca = new QLabel(QStringLiteral("Opções de Consulta "), this);
    cabeca->setObjectName(QStringLiteral("lblDadosdoPlanodeContas"));
    outer->addWidget(cabeca);

    // A largura of 0 would leave the length unlimited. The event filter installed here is what
    // brings Enter, F1, F2 and focus changes of the three search fields to eventFilter.
    auto novoCampo = [this](const char* name, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        if (largura > 0) e->setMaxLength(largura);
        e->installEventFilter(this);
        return e;
    };
    auto* linha = new QHBoxLayout;
    auto* porCodigo = new QGroupBox(QStringLiteral("Por Código"), this);
    porCodigo->setObjectName(QStringLiteral("FraPorCodigo"));
    auto* gc = new QGridLayout(porCodigo);
    // Created as a child of the window, the field moves under the group box when its layout takes
    // it. Lookups by name still find it, since findChild searches all levels.
    m_codigo = novoCampo("txtCodMunicipio", 10);
    auto* lc = new QLabel(QStringLiteral("Cod. Município"), porCodigo);
    lc->setObjectName(QStringLiteral("lblCodMunicipio"));
    gc->addWidget(lc, 0, 0);
    gc->addWidget(m_codigo, 0, 1);
    linha->addWidget(porCodigo);

    auto* porNome = new QGroupBox(QStringLiteral("Por Nome"), this);
    porNome->setObjectName(QStringLiteral("FraPorNome"));
    auto* gn = new QGridLayout(porNome);
    m_cidade = novoCampo("txtCidade", 80);
    m_cidade->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 32);
    m_uf = novoCampo("txtUF", 2);
    auto* lcid = new QLabel(QStringLiteral("Cidade"), porNome);
    lcid->setObjectName(QStringLiteral("lblCidade"));
    auto* luf = new QLabel(QStringLiteral("UF"), porNome);
    luf->setObjectName(QStringLiteral("lblUF"));
    gn->addWidget(lcid, 0, 0);
    gn->addWidget(m_cidade, 0, 1);
    gn->addWidget(luf, 0, 2);
    gn->addWidget(m_uf, 0, 3);
    linha->addWidget(porNome, 1);
    outer->addLayout(linha);

    auto novoBotao = [this](const char* name, const QString& caption) {
        return botaoDaBarra(this, nullptr, QString::fromUtf8(name), caption);
    };
    QPushButton* consulta = novoBotao("cmdConsultarMuni", QStringLiteral("&Consultar"));
    // Starts disabled; enterCodigo or enterCidade enables it once there is something to search
    // for.
    consulta->setEnabled(false);
    outer->addWidget(consulta, 0, Qt::AlignLeft);

    m_caixa = new QPlainTextEdit(this);
    m_caixa->setObjectName(QStringLiteral("rtbRespostas"));
    m_caixa->setReadOnly(true);
    m_caixa->setMinimumSize(480, 200);
    outer->addWidget(m_caixa, 1);

    auto* baixo = new QHBoxLayout;
    auto* ln = new QLabel(QStringLiteral("Número da Cidade a Retornar"), this);
    ln->setObjectName(QStringLiteral("Label1"));
    m_numero = new MaskedEdit(QStringLiteral("##"), this);
    m_numero->setObjectName(QStringLiteral("txtNumCidade"));
    m_numero->setPromptChar(QLatin1Char(' '));
    m_numero->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 12);
    baixo->addWidget(ln);
    baixo->addWidget(m_numero);
    QPushButton* retorna = novoBotao("cmdAlterar", QStringLiteral("&Retorna Dados"));
    retorna->setEnabled(false);
    QPushButton* limpa = novoBotao("cmdLimpar", QStringLiteral("&Limpar"));
    QPushButton* volta = novoBotao("cmdFim", QStringLiteral("&Voltar"));
    baixo->addWidget(retorna);
    baixo->addWidget(limpa);
    baixo->addWidget(volta);
    baixo->addStretch(1);
    outer->addLayout(baixo);

    m_textoAlt = new QLineEdit(this);
    m_textoAlt->setObjectName(QStringLiteral("txtTextoAlt"));
    // A QLineEdit cuts its text at 32767 characters by default. The limit is raised to 1048576 so
    // that a long answer fits on the one line.
    m_textoAlt->setMaxLength(1 << 20);
    m_textoAlt->hide();

    m_comentario = linhaDeDica(this, outer);

    connect(consulta, &QPushButton::clicked, this, [this] { consultar(); });
    connect(retorna, &QPushButton::clicked, this, [this] { retornaDados(); });
    connect(limpa, &QPushButton::clicked, this, [this] { limpar(); });
    connect(volta, &QPushButton::clicked, this, [this] { voltar(); });
}

frmVerMIBGE::~frmVerMIBGE() = default;

// The object names given in the constructor are the keys of this lookup. A name that matches no
// button gives null, and callers here use the result untested, so a renamed button must be renamed
// in those calls too.
QPushButton* frmVerMIBGE::botao(const QString& name) const { return findChild<QPushButton*>(name); }
QWidget* frmVerMIBGE::foco(const QString& name) const { return findChild<QWidget*>(name); }

// m_modo is filled only while validaTela runs the field checks; the focus then stays where it is
// instead of moving on to the next control.
void frmVerMIBGE::focaSeNaoValidacao(const QString& name) {
    if (m_modo.isEmpty())
        if (QWidget* w = foco(name)) w->setFocus();
}

// The answer comes from m_respostas, not from the text box, because the box turns "\r\n" into its
// own line ends. An unknown name gives an empty string.
QString frmVerMIBGE::valor(const QString& name) const {
    if (name == QLatin1String("txtNumCidade")) return m_numero->typedText();
    if (name == QLatin1String("rtbRespostas")) return m_respostas;
    if (auto* e = findChild<QLineEdit*>(name)) return e->text();
    return {};
}

// The answer box is no QLineEdit, so a value sent to it is ignored, as is one for an unknown name.
void frmVerMIBGE::setValor(const QString& name, const QString& value) {
    if (name == QLatin1String("txtNumCidade")) m_numero->setTypedText(value);
    else if (auto* e = findChild<QLineEdit*>(name)) e->setText(value);
}

// The wait cursor set by inicia is removed before the message shows; where none is set, the call
// does nothing. An ErroIBGE keeps its number and source, while other exceptions are shown by the
// general overload.
void frmVerMIBGE::erroBiblioteca(const std::exception& e) {
    QApplication::restoreOverrideCursor();
    if (auto* ibge = dynamic_cast<const ErroIBGE*>(&e)) MostraErro(ibge->erroExecucao());
    else MostraErro(e);
}

// False means the error has already been shown and the cursor restored. The order matters: the log
// folder must exist before its path is stored, and the values are set before they are written out
// and read back.
bool frmVerMIBGE::inicia() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The library's files live in the user's folders: the program folder may not be writable.
        const QString log = pastaLog();
        if (!ACBrComum::ExistePasta(log)) QDir().mkpath(log);
        // Assigned only when CriarIBGE succeeds. If it fails on the first attempt, m_ibge stays
        // null, which consultar and limpar test for.
        m_ibge = CriarIBGE(arquivoConfiguracao(), QString());
        m_ibge->ConfigGravarValor(QStringLiteral("Principal"), QStringLiteral("LogNivel"), QStringLiteral("4"));
        m_ibge->ConfigGravarValor(QStringLiteral("Principal"), QStringLiteral("LogPath"), log);
        m_ibge->ConfigGravarValor(QStringLiteral("IBGE"), QStringLiteral("IgnorarCaixaEAcentos"), QStringLiteral("1"));
        m_ibge->ConfigGravar(QString());
        m_ibge->ConfigLer(QString());
    } catch (const std::exception& e) {
        erroBiblioteca(e);
        return false;
    }
    m_numero->setTypedText(QStringLiteral("1"));
    QApplication::restoreOverrideCursor();
    return true;
}

// Keeps the raw text beside the displayed one; searches, retornaDados and valor work on the raw
// text.
void frmVerMIBGE::mostraRespostas(const QString& texto) {
    m_respostas = texto;
    m_caixa->setPlainText(texto);
}

// Three outcomes: a number enables the search and moves to its button, an empty field moves on to
// the city, and other text is refused with the focus put back. Whatever the outcome, the previous
// answer is emptied first.
void frmVerMIBGE::enterCodigo() {
    m_codigoInvalido = false;
    mostraRespostas(QString());
    const QString t = m_codigo->text().trimmed();
    if (!t.isEmpty() && codigos::ehNumero(t)) {
        try {
            m_ibge->ConfigGravarValor(QStringLiteral("IBGE"), QStringLiteral("IgnorarCaixaEAcentos"), QStringLiteral("1"));
            m_ibge->ConfigGravar(QString());
        } catch (const std::exception& e) {
            // A failure to store the setting is shown, but the search is still enabled afterwards.
            erroBiblioteca(e);
        }
        botao(QStringLiteral("cmdConsultarMuni"))->setEnabled(true);
        focaSeNaoValidacao(QStringLiteral("cmdConsultarMuni"));
        return;
    }
    if (t.isEmpty()) {
        focaSeNaoValidacao(QStringLiteral("txtCidade"));
        return;
    }
    DialogService::instance().message(this, QStringLiteral("Código inválido, tem que ser numérico"), MsgIcon::Warning);
    // validaTela reads this flag, since the check itself returns nothing; it is cleared at the
    // start of the next check.
    m_codigoInvalido = true;
    activateWindow();
    m_codigo->setFocus();
}

// A city alone is enough, and so is a code alone, so an empty city is refused only when the code
// is empty too. After a city the focus goes to the UF, which is optional; with just a code it goes
// straight to the search button.
void frmVerMIBGE::enterCidade() {
    m_nomeInvalido = false;
    mostraRespostas(QString());
    if (!m_cidade->text().trimmed().isEmpty()) {
        botao(QStringLiteral("cmdConsultarMuni"))->setEnabled(true);
        focaSeNaoValidacao(QStringLiteral("txtUF"));
        return;
    }
    if (!m_codigo->text().trimmed().isEmpty()) {
        botao(QStringLiteral("cmdConsultarMuni"))->setEnabled(true);
        focaSeNaoValidacao(QStringLiteral("cmdConsultarMuni"));
        return;
    }
    DialogService::instance().message(this, QStringLiteral("Uma das opções de consulta deverá ser preenchida"),
                                      MsgIcon::Warning);
    m_nomeInvalido = true;
    activateWindow();
    m_cidade->setFocus();
}

// The UF is not checked, as it may stay empty. The state of the search button tells whether a code
// or city was accepted before; if not, the focus returns to the city.
void frmVerMIBGE::enterUF() {
    mostraRespostas(QString());
    if (!m_modo.isEmpty()) return;
    if (botao(QStringLiteral("cmdConsultarMuni"))->isEnabled()) botao(QStringLiteral("cmdConsultarMuni"))->setFocus();
    else m_cidade->setFocus();
}

bool frmVerMIBGE::validaTela() {
    // Restored on every way out, as the frames' checks restore theirs.
    const QScopedValueRollback<QString> modo(m_modo, QStringLiteral("V"));
    // Runs the same checks as the Enter key, with their messages and side effects: the answer is
    // emptied and the search button may be enabled. The city is not checked after a bad code, so
    // the user gets one message and not two.
    enterCodigo();
    if (!m_codigoInvalido) enterCidade();
    return !m_codigoInvalido && !m_nomeInvalido;
}

void frmVerMIBGE::consultar() {
    if (!m_ibge) return;
    QString resposta;
    // With both fields empty the code search is chosen as well, and BuscarPorCodigo refuses the
    // empty text with error 13. On a failure the earlier answer stays on screen.
    try {
        // The choice looks at the texts as they stand: a code holding only blanks still
        // selects the code search.
        if (!m_codigo->text().isEmpty() || m_cidade->text().isEmpty())
            resposta = m_ibge->BuscarPorCodigo(m_codigo->text());
        else
            resposta = m_ibge->BuscarPorNome(m_cidade->text(), m_uf->text(), false);
    } catch (const std::exception& e) {
        erroBiblioteca(e);
        return;
    }
    // A repeated search adds its answer below the earlier one, separated by a line break; the text
    // starts anew once a field check or limpar has emptied it.
    mostraRespostas(m_respostas.isEmpty() ? resposta : m_respostas + QStringLiteral("\r\n") + resposta);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(!m_respostas.trimmed().isEmpty());
}

void frmVerMIBGE::retornaDados() {
    // The search for keys below runs on this single-line form; m_respostas keeps its line breaks.
    const QString texto = TiraQuebrasLinha(m_respostas);
    m_textoAlt->setText(texto);
    const QString num = m_numero->typedText().trimmed();
    if (!codigos::ehNumero(num) || QString(num).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() <= 0) {
        DialogService::instance().message(this, QStringLiteral("Número da Cidade a retornar deverá ser informado"),
                                          MsgIcon::None);
        return;
    }
    const int n = int(QString(num).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    // The closing bracket is part of the search, so number 1 finds "[Cidade1]" and not
    // "[Cidade10]".
    const qsizetype inicio = texto.indexOf(QStringLiteral("[Cidade%1]").arg(n));
    if (inicio < 0) {
        DialogService::instance().message(this, QStringLiteral("Número da Cidade a deverá existir no retorno da consulta"),
                                          MsgIcon::None);
        return;
    }
    // The section ends where the next number's header begins; for the last city there is none and
    // it runs to the end of the text.
    qsizetype fim = texto.indexOf(QStringLiteral("[Cidade%1]").arg(n + 1), inicio);
    if (fim < 0) fim = texto.size();
    const QString secao = texto.mid(inicio, fim - inicio);

    // A value runs from just after its key up to the next key, less the character before
    // that key (one of the two blanks of the line break).
    auto ate = [&secao](qsizetype de, const QString& proxima) {
        const qsizetype p = secao.indexOf(proxima, de);
        // Reached when the following key is missing or stands directly after this one, with
        // nothing between them to cut off.
        if (p < 0 || p - de - 1 < 0) throw SecaoIncompleta{};
        // In "CodMunicipio=3550308  CodUF=35" the value starts at 13 and the next key at 22, so 8
        // characters are taken: the seven digits and one blank. The position of the next key goes
        // back too, for the search to continue from there.
        return std::make_pair(secao.mid(de, p - de - 1), p);
    };
    try {
        qsizetype pos = 0;
        const QString chaveCodigo = QStringLiteral("CodMunicipio=");
        // A section without this key skips the field silently; the error is raised only when the
        // key is there and its follower is not.
        if (const qsizetype p = secao.indexOf(chaveCodigo, pos); p >= 0) {
            const auto [v, q] = ate(p + chaveCodigo.size(), QStringLiteral("CodUF="));
            if (m_municipio) m_municipio->setValor(QStringLiteral("txtCodIBGE"), v);
            // 6 is the length of "CodUF=". Moving past it matters for the next search, because
            // "CodMunicipio=" itself contains "Municipio=" and a search from 0 would stop inside
            // it.
            pos = q + 6;
        }
        const QString chaveNome = QStringLiteral("Municipio=");
        if (const qsizetype p = secao.indexOf(chaveNome, pos); p >= 0) {
            const auto [v, q] = ate(p + chaveNome.size(), QStringLiteral("UF="));
            Q_UNUSED(q);
            if (m_municipio) {
                m_municipio->setValor(QStringLiteral("txtDescrição"), v);
                // The abbreviation is simply the first 30 characters of the name; a shorter name
                // is taken whole.
                m_municipio->setValor(QStringLiteral("txtDescriçãoAbrev"), v.left(30));
            }
            // The search for "UF=" starts after the name key, beyond the "CodUF=" that also ends
            // in those letters.
            pos = p + chaveNome.size();
        }
        if (const qsizetype p = secao.indexOf(QStringLiteral("UF="), pos); p >= 0) {
            // Skips the 3 characters of "UF=" and takes the two-letter code that follows.
            if (m_municipio) m_municipio->setValor(QStringLiteral("txtCódigo"), secao.mid(p + 3, 2));
        }
    } catch (const SecaoIncompleta&) {
        // Fields written before the gap was found keep their new values, and the window closes
        // after the message as it does after a complete return.
        DialogService::instance().message(this, QStringLiteral("Impossível retornar dados"), MsgIcon::Warning);
    }
    voltar();
}

// Returns the window to its starting state, with number 1 proposed again and the focus on the
// code. The library's settings are read again as well; if that fails, the error is shown and the
// fields are cleared all the same.
void frmVerMIBGE::limpar() {
    botao(QStringLiteral("cmdConsultarMuni"))->setEnabled(false);
    botao(QStringLiteral("cmdAlterar"))->setEnabled(false);
    try {
        if (m_ibge) m_ibge->ConfigLer(QString());
    } catch (const std::exception& e) {
        erroBiblioteca(e);
    }
    m_codigo->clear();
    m_cidade->clear();
    m_uf->clear();
    mostraRespostas(QString());
    m_numero->setTypedText(QStringLiteral("1"));
    m_codigo->setFocus();
}

// The register that opened this window is enabled again as this window goes (the
// sub-window protocol), however it is closed.
void frmVerMIBGE::voltar() {
    // Shown inside the main window, the frame around this window goes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// Returning true ends the event here. F1 and F2 are swallowed that way, and Enter runs the field's
// check without reaching the field itself.
bool frmVerMIBGE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F1 || k == Qt::Key_F2) return true;
    }
    if (ehEnter(event)) {
        if (watched == m_codigo) {
            enterCodigo();
            return true;
        }
        if (watched == m_cidade) {
            enterCidade();
            return true;
        }
        if (watched == m_uf) {
            enterUF();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        auto* w = static_cast<QWidget*>(watched);
        // Entering the code or the city withdraws both buttons, so a changed text must pass its
        // check again before a search. The UF is left out: it is reached after the city was
        // accepted, and its Enter relies on the search button still being enabled.
        if (watched == m_codigo || watched == m_cidade) {
            botao(QStringLiteral("cmdConsultarMuni"))->setEnabled(false);
            botao(QStringLiteral("cmdAlterar"))->setEnabled(false);
        }
        if (watched == m_codigo || watched == m_cidade || watched == m_uf) {
            const QString dica = watched == m_codigo ? kHintCodigo : watched == m_cidade ? kHintCidade : kHintUF;
            RecebeFoco(w, dica);
            m_comentario->setText(dica);
        } else if (watched == botao(QStringLiteral("cmdAlterar"))) {
            m_comentario->setText(kHintRetorna);
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Undoes RecebeFoco for the same three fields, so a field added to one list belongs in the
        // other.
        if (watched == m_codigo || watched == m_cidade || watched == m_uf) PerdeFoco(static_cast<QWidget*>(watched));
        else if (watched == botao(QStringLiteral("cmdAlterar"))) m_comentario->clear();
    }
    return QWidget::eventFilter(watched, event);
}

// Catches the F1 and F2 that reach the window itself and not a filtered field. Returning without
// the base call leaves the event accepted, so it does not travel on to the parent.
void frmVerMIBGE::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_F2) return;
    QWidget::keyPressEvent(event);
}

bool frmVerMIBGE::event(QEvent* event) {
    // Sees every event of the window before the normal handling, which then goes on unchanged.
    anotaAtivacao(this, event);
    return QWidget::event(event);
}

}  // namespace vexqz
