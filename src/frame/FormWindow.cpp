#include "frame/FormWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "common/ActiveWindow.h"
#include "frame/ButtonBar.h"
#include <QSqlRecord>
#include <QVBoxLayout>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FieldControls.h"
#include "frame/Fields.h"
#include "common/WaitCursor.h"
#include "frame/Table.h"
#include "frame/WrappingLineEdit.h"
#include "frame/document/DocumentTable.h"
#include "platform/ChildSignals.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

namespace {
// DDMMYYYY digits as a date (invalid when they are not one).
QDate dataDigitada(const QString& ddmmyyyy) { return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy")); }
}  // namespace

void marcaRotulo(QLabel* rotulo, bool vermelho) {
    if (!rotulo) return;
    QPalette p = rotulo->palette();
    // Back from red, each state takes its own colour: a disabled window greys it with the rest.
    const QPalette app = QApplication::palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, vermelho ? QColor(Qt::red) : app.color(g, QPalette::ButtonText));
    rotulo->setPalette(p);
}

bool FormWindow::relataGravacao(const DatabaseError& e) {
    return reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
}

RowAsRead::Where FormWindow::ondeEsta(const LinhaGravada& linha) { return {linha.tabela, linha.condicao, linha.valores}; }

RowAsRead::Where FormWindow::ondeLida() const {
    const RowAsRead::Where onde = ondeEsta(linhaGravada());
    return !onde.isNull() && m_lida.isRowRead(onde) ? onde : RowAsRead::Where{};
}

bool FormWindow::relataLeitura(RowAsRead::Outcome resultado, const QString& semLinha, const QString& outraChave) {
    if (resultado == RowAsRead::Outcome::Written) return true;
    // The row changed is shown again and kept as read together (recarregaLinha shows it
    // through lembraLeitura), before the box that says so; a row gone is no row read any more.
    if (resultado == RowAsRead::Outcome::Stale) {
        mostraRecarregada();
        m_recarregada = true;
    } else if (resultado == RowAsRead::Outcome::Missing) {
        m_lida.clear();
    }
    WaitCursor::Pause p;
    DialogService::instance().message(this, RowAsRead::message(resultado, semLinha, outraChave), MsgIcon::Warning);
    return false;
}

void FormWindow::mostraRecarregada() {
    recarregaLinha();
    // Ready to be corrected: the focus on the first field after the key, never on a button
    // that Enter would press. A row gone leaves nothing to correct.
    if (QWidget* campo = fieldAfterKey(); campo && campo->isEnabled() && m_lida.has()) campo->setFocus();
}

bool FormWindow::gravaRegistro(const LinhaGravada& linha, bool inclusao, const std::function<void()>& insere,
                               const std::function<int()>& altera, const std::function<void()>& recarrega) {
    m_recarregada = false;
    m_gravada = false;
    try {
        if (inclusao) {
            gBancoDados().transaction([&] {
                insere();
                // What was added is the row as read: a change or delete of it right after is its own.
                if (!linha.tabela.isEmpty()) m_lida.store(gBancoDados(), ondeEsta(linha));
                else m_lida.clear();
            });
            m_gravada = true;
        } else {
            Q_ASSERT(!linha.tabela.isEmpty());
            m_gravada = relataLeitura(m_lida.change(gBancoDados(), ondeEsta(linha), altera), m_semLinha, m_chaveNaoLida);
        }
        recarrega();
    } catch (const DatabaseError& e) {
        WaitCursor::Pause p;
        return relataGravacao(e);
    }
    return true;
}

FormWindow::Exclusao FormWindow::excluiRegistro(const LinhaGravada& linha, const std::function<int()>& apaga,
                                               const ErrorMessages& mensagens) {
    Q_ASSERT(!linha.tabela.isEmpty());
    m_recarregada = false;
    RowAsRead::Outcome resultado = RowAsRead::Outcome::Written;
    try {
        // Only a row the user saw is deleted: a key named on screen without its row shown (a
        // look-up before a write found it) is no row read. Ctrl+K takes one on purpose.
        resultado = m_lida.remove(gBancoDados(), ondeEsta(linha), apaga);
    } catch (const DatabaseError& e) {
        WaitCursor::Pause p;
        return reportDatabaseError(this, e, mensagens) ? Exclusao::Recusada : Exclusao::Fatal;
    }
    return relataLeitura(resultado, m_semLinha, m_chaveNaoLida) ? Exclusao::Feita : Exclusao::Recusada;
}

void FormWindow::botoesDaChave(bool existe, const LinhaGravada& linha, QPushButton* incluir,
                               std::initializer_list<QPushButton*> sobreALinha) {
    m_chaveGravada = existe;
    const bool lida = existe && m_lida.isRowRead(ondeEsta(linha));
    if (incluir) incluir->setEnabled(!existe);
    for (QPushButton* b : sobreALinha)
        if (b) b->setEnabled(lida);
}

FormWindow::LinhaGravada FormWindow::linhaDe(const DocumentTable& tabela, const QVariantList& chave) {
    LinhaGravada linha{tabela.config().table, {}, {}};
    linha.condicao = Table::condition(tabela.key(chave), linha.valores);
    return linha;
}

bool FormWindow::gravaDocumento(const DocumentTable& tabela, bool inclusao, const QVariantList& chave,
                                const QVariantList& valores, const std::function<void()>& recarrega) {
    return gravaRegistro(
        linhaDe(tabela, chave), inclusao, [&] { tabela.insert(gBancoDados(), chave, valores); },
        [&] { return tabela.update(gBancoDados(), chave, valores); }, recarrega);
}

FormWindow::Exclusao FormWindow::excluiDocumento(const DocumentTable& tabela, const QVariantList& chave) {
    return excluiRegistro(linhaDe(tabela, chave), [&] { return tabela.removeWithDetails(gBancoDados(), chave); });
}

bool FormWindow::mostraDocumento(const DocumentTable& tabela, const QVariantList& chave,
                                 const std::function<void(const QSqlRecord&)>& mostra) {
    return mostraLinha([&] { return tabela.read(gBancoDados(), chave); }, mostra);
}

bool FormWindow::mostraLinha(const std::function<std::optional<QSqlRecord>()>& le,
                             const std::function<void(const QSqlRecord&)>& mostra) {
    std::optional<QSqlRecord> r;
    try {
        r = le();
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kKeyErrorsGoOn);
        return false;
    }
    if (r) mostra(*r);
    lembraLeitura(r);
    return r.has_value();
}

void FormWindow::lembraLeitura(const std::optional<QSqlRecord>& linha) {
    if (linha) m_lida.shown(*linha);
    else m_lida.clear();
}

void FormWindow::tomaLeitura(const LinhaGravada& linha) {
    try {
        m_lida.take(gBancoDados(), ondeEsta(linha));
    } catch (const DatabaseError& e) {
        reportFatalError(e);
    }
}

FormWindow::FormWindow(QWidget* parent) : QWidget(parent) {
    // The hint line follows the focus however it moves, also when it arrives while the window
    // is inactive (after an F2 pick the answer's Enter moves it before this window is active again).
    m_segueFoco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && lblComentario && m_dicas.contains(agora)) lblComentario->setText(m_dicas.value(agora));
    });
}

// The children go after this destructor, moving the focus: the hints must not be read then,
// nor any handler of the window run.
FormWindow::~FormWindow() {
    disconnect(m_segueFoco);
    cutChildSignals(this);
}

bool FormWindow::event(QEvent* e) {
    anotaAtivacao(this, e);
    if (e->type() == QEvent::EnabledChange) {
        m_vigia.enabledChanged({
            .widget = this,
            .read = &m_lida,
            // Only while the key on screen still names the row read.
            .where = [this] { return ondeLida(); },
            .showAgain = [this](const std::optional<QSqlRecord>&) { mostraRecarregada(); },
            .failed = [](const DatabaseError& erro) { reportDatabaseError(nullptr, erro, kKeyErrorsGoOn); },
        });
    }
    return QWidget::event(e);
}

void FormWindow::barraBotoes(QVBoxLayout* raiz, std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : botoes) linha->addWidget(b);
    raiz->addLayout(linha);
    // Tab walks the row as it is seen, whatever order the buttons were made in.
    encadeiaTab(QList<QWidget*>(botoes.begin(), botoes.end()));
    novoComentario(raiz);
}

void FormWindow::novoComentario(QVBoxLayout* raiz, bool umaLinha) {
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->setFrameShape(QFrame::Panel);
    lblComentario->setFrameShadow(QFrame::Sunken);
    lblComentario->setWordWrap(!umaLinha);
    lblComentario->setMinimumHeight(lblComentario->fontMetrics().height() * (umaLinha ? 1 : 2) + 6);
    raiz->addWidget(lblComentario);
}

bool FormWindow::validaUnidadeEm(QLineEdit* campo, QLabel* descricao, QWidget* proximo) {
    descricao->clear();
    if (campo->text().trimmed().isEmpty())
        return recusa(campo, QStringLiteral("Unidade inválida. Não pode estar em branco"), MsgIcon::Warning);
    campo->setText(padTexto(TiraApostrofo(campo->text()), 8));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                {gSessao().gCodigoEmp, campo->text()});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (!r) return recusa(campo, QStringLiteral("Unidade não cadastrada. Verifique e corrija"), MsgIcon::Warning);
    descricao->setText(r->value(0).toString().trimmed());
    avanca(proximo);
    return true;
}

bool FormWindow::validaPeriodo(MaskedEdit* inicial, MaskedEdit* final_, const QString& vaziaInicial,
                              const QString& vaziaFinal) {
    if (!validaData(final_, vaziaFinal)) return false;
    if (!emValidacao([&] { return validaData(inicial, vaziaInicial); })) return false;
    if (dataDigitada(inicial->typedText()) > dataDigitada(final_->typedText()))
        return recusa(final_, QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija."),
                      MsgIcon::Warning);
    return true;
}

bool FormWindow::validaData(MaskedEdit* campo, const QString& vazia) {
    QString t = campo->typedText();
    if (t.trimmed().isEmpty()) return recusa(campo, vazia, MsgIcon::Warning);
    t = DataComSeculo(t);
    const QDate d = dataDigitada(t);
    if (!d.isValid()) return recusa(campo, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    campo->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(campo, QStringLiteral("Data não pode ser a futuro. Verifique e corrija."), MsgIcon::Warning);
    return true;
}

void FormWindow::registra(QWidget* campo, const QString& dica, std::function<void()> enter, std::function<void()> f2) {
    campo->installEventFilter(this);
    m_dicas.insert(campo, dica);
    if (enter) m_enter.insert(campo, std::move(enter));
    if (f2) m_f2.insert(campo, std::move(f2));
}

void FormWindow::registraBotao(QPushButton* botao, const QString& dica) {
    botao->installEventFilter(this);
    m_dicas.insert(botao, dica);
}

void FormWindow::comModo(const QString& modo, const std::function<void()>& f) {
    // Restored on every way out: a check whose look-up meets a lost connection leaves the
    // window as it was, its fields checked again at the next Enter.
    const QScopedValueRollback<QString> antes(m_modo, modo);
    f();
}

bool FormWindow::emValidacao(const std::function<bool()>& validacao) {
    bool ok = false;
    comModo(QStringLiteral("V"), [&] { ok = validacao(); });
    return ok;
}

bool FormWindow::recusa(QWidget* campo, const QString& mensagem, MsgIcon icone) {
    DialogService::instance().message(this, mensagem, icone, MsgButtons::Ok);
    activateWindow();
    if (campo) campo->setFocus();
    return false;
}

void FormWindow::avanca(QWidget* proximo) {
    if (m_modo.isEmpty() && proximo) proximo->setFocus();
}

void FormWindow::avancaPrimeiroHabilitado(std::initializer_list<QWidget*> botoes) {
    if (!m_modo.isEmpty()) return;
    for (QWidget* b : botoes)
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
}

QLineEdit* FormWindow::novoCampo(const QString& nome, int largura, bool numerico) {
    // Made read-only, a value longer than the box wraps instead of being cut.
    auto* e = new WrappingLineEdit(this);
    e->setObjectName(nome);
    if (largura > 0) {
        e->setMaxLength(largura);
        e->setMinimumWidth(lineEditWidth(e, qMin(largura, kLongestWholeValue)));
    }
    if (numerico) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLabel* FormWindow::novoRotulo(const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nome);
    return l;
}

QLabel* FormWindow::novaDescricao(const QString& nome) {
    QLabel* l = newDescriptionLabel(this, nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(100);
    // A description filling in must not move the fields beside it: its width is the layout's,
    // never its text's; room for two lines from the start, and more when a long one needs them.
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setLeastHeight(l, l->fontMetrics().lineSpacing() * 2 + 2 * l->frameWidth() + 2);
    return l;
}

QPushButton* FormWindow::novoBotao(const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

bool FormWindow::eventFilter(QObject* obj, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(obj);
    switch (ev->type()) {
    case QEvent::FocusIn: {
        if (!w || !m_dicas.contains(obj)) break;
        focoRecebido(w);
        if (lblComentario) lblComentario->setText(m_dicas.value(obj));
        if (!qobject_cast<QPushButton*>(w)) {
            QPalette p = w->palette();
            // Enabled only: a window disabled while a sub-window is open keeps the greyed look.
            for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
                p.setColor(g, QPalette::Text, QColor(0, 0, 192));
            w->setPalette(p);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly() && e->text() != fields::rightTrimmed(e->text())) e->setText(fields::rightTrimmed(e->text()));
            e->selectAll();
        }
        break;
    }
    case QEvent::FocusOut:
        if (!w || !m_dicas.contains(obj)) break;
        if (qobject_cast<QPushButton*>(w)) {
            if (lblComentario) lblComentario->clear();
        } else {
            w->setPalette(QPalette());
        }
        // A field left shows its start: a value wider than its box would stay scrolled to its end.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setCursorPosition(0);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2) {
            teclaJanela(k->key());
            if (k->key() == Qt::Key_F2 && m_f2.contains(obj)) m_f2.value(obj)();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_enter.contains(obj)) {
            if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible()) break;
            m_enter.value(obj)();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(obj, ev);
}

}  // namespace vexqz
