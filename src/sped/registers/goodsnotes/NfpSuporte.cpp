#include "sped/registers/goodsnotes/NfpSuporte.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/ErrorReport.h"
#include "frame/document/DocumentTable.h"
#include "frame/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "common/TextoArquivo.h"
#include "common/Regras.h"

namespace vexqz::nfp {

// ---- numbers ------------------------------------------------------------------------

namespace {
constexpr __int128 kEscala5 = 100000;
__int128 potencia10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
QString digitos(__int128 v) {
    if (v == 0) return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}
}  // namespace

std::optional<Numero> Numero::le(const QString& entrada) {
    QString t = entrada.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-'))) { neg = true; t = t.mid(1).trimmed(); }
    else if (t.startsWith(QLatin1Char('+'))) t = t.mid(1).trimmed();
    if (t.isEmpty()) return std::nullopt;
    // As the fixed-point type reads: with both marks the last one is the decimal mark; one
    // mark alone is decimal when it appears once.
    const int ponto = t.lastIndexOf(QLatin1Char('.'));
    const int virgula = t.lastIndexOf(QLatin1Char(','));
    QChar decimal;
    if (ponto >= 0 && virgula >= 0) decimal = ponto > virgula ? QLatin1Char('.') : QLatin1Char(',');
    else if (virgula >= 0) decimal = t.count(QLatin1Char(',')) == 1 ? QLatin1Char(',') : QChar();
    else if (ponto >= 0) decimal = t.count(QLatin1Char('.')) == 1 ? QLatin1Char('.') : QChar();
    QString inteiro = t, fracao;
    if (!decimal.isNull()) {
        const int at = t.lastIndexOf(decimal);
        inteiro = t.left(at);
        fracao = t.mid(at + 1);
    }
    inteiro.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    if (inteiro.isEmpty() && fracao.isEmpty()) return std::nullopt;
    for (QChar c : inteiro) if (!c.isDigit()) return std::nullopt;
    for (QChar c : fracao) if (!c.isDigit()) return std::nullopt;
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0'))) inteiro.remove(0, 1);
    if (inteiro.size() > 20) return std::nullopt;  // far beyond every bound
    __int128 v = 0;
    for (QChar c : inteiro) v = v * 10 + c.digitValue();
    v *= kEscala5;
    const QString f5 = fracao.left(5).leftJustified(5, QLatin1Char('0'));
    for (int i = 0; i < 5; ++i) v += __int128(f5.at(i).digitValue()) * potencia10(4 - i);
    if (fracao.size() > 5 && fracao.at(5).digitValue() >= 5) v += 1;
    Numero n;
    n.m_e5 = neg ? -v : v;
    return n;
}

Numero Numero::de(const Valor& v) {
    Numero n;
    n.m_e5 = __int128(v.raw()) * 10;
    return n;
}

bool Numero::acimaDoLimite() const { return m_e5 > __int128(922337203685477LL) * kEscala5; }
bool Numero::acimaDe(int inteiro) const { return m_e5 > __int128(inteiro) * kEscala5; }

Valor Numero::valor() const {
    __int128 a = m_e5 < 0 ? -m_e5 : m_e5;
    a = (a + 5) / 10;
    const auto raw = static_cast<std::int64_t>(a);
    return Valor::fromRaw(m_e5 < 0 ? -raw : raw);
}

namespace {
// Rounded to decimais (half away from zero): integer part and fraction digits.
std::pair<QString, QString> partes(__int128 e5, int decimais) {
    __int128 a = e5 < 0 ? -e5 : e5;
    const __int128 passo = potencia10(5 - decimais);
    a = (a + passo / 2) / passo;
    const __int128 esc = potencia10(decimais);
    QString frac = decimais > 0 ? digitos(a % esc).rightJustified(decimais, QLatin1Char('0')) : QString();
    return {digitos(a / esc), frac};
}
}  // namespace

QString Numero::plano(int decimais) const {
    const auto [i, f] = partes(m_e5, decimais);
    QString s = f.isEmpty() ? i : i + QLatin1Char('.') + f;
    if (m_e5 < 0 && s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) != s.size()) s.prepend(QLatin1Char('-'));
    return s;
}

QString Numero::mostra(int decimais) const {
    auto [i, f] = partes(m_e5, decimais);
    QString agrupado;
    for (int k = 0; k < i.size(); ++k) {
        if (k > 0 && (i.size() - k) % 3 == 0) agrupado += QLatin1Char('.');
        agrupado += i.at(k);
    }
    QString s = f.isEmpty() ? agrupado : agrupado + QLatin1Char(',') + f;
    if (m_e5 < 0 && plano(decimais).startsWith(QLatin1Char('-'))) s.prepend(QLatin1Char('-'));
    return s;
}

std::optional<QString> reformata(const QString& texto, int decimais) {
    const auto n = Numero::le(texto);
    if (!n) return std::nullopt;
    return n->mostra(decimais);
}

QString mostraBanco(const QVariant& v, int decimais) {
    if (v.isNull()) return Numero::de(Valor{}).mostra(decimais);
    const auto n = Numero::le(v.toString());
    return n ? n->mostra(decimais) : Numero::de(Valor::fromVariant(v)).mostra(decimais);
}

QDate dataDe(const QString& ddmmyyyy) {
    if (ddmmyyyy.size() != 8) return {};
    return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy"));
}

QString zerosEsquerda(const QString& texto, int n) { return ZerosEsquerda(texto, n); }

QString semBrancosFinais(const QString& texto) { return rightTrimmed(texto); }

void encerraPrograma() {
    if (QWidget* w = WindowHost::mainWindow()) w->close();
}

void relataErroGravacao(const DatabaseError& e) {
    if (e.kind() == DbErrorKind::Locked) {
        DialogService::instance().message(nullptr, kMsgRegistroBloqueado, MsgIcon::Warning);
        return;
    }
    MostraErroBanco(e);
    // A key another station stored meanwhile is no reason to end the program.
    if (e.kind() == DbErrorKind::Other) encerraPrograma();
}

// ---- window plumbing ------------------------------------------------------------------

void marcaRotulo(QLabel* rotulo, bool vermelho) {
    if (!rotulo) return;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, vermelho ? QColor(Qt::red) : QApplication::palette().color(QPalette::ButtonText));
    rotulo->setPalette(p);
}

bool JanelaNfp::relataGravacao(const DatabaseError& e) {
    // Locked, refused or duplicate: the user is told and the window goes on.
    relataErroGravacao(e);
    return e.kind() != DbErrorKind::Other;
}

bool JanelaNfp::gravaRegistro(bool inclusao, const std::function<void()>& insere, const std::function<int()>& altera,
                              const std::function<void()>& recarrega) {
    enum class Fim { Gravado, SemLinha, Alterada } fim = Fim::Gravado;
    const LinhaGravada linha = inclusao ? LinhaGravada{} : linhaGravada();
    m_recarregada = false;
    try {
        if (inclusao) {
            insere();
        } else {
            gBancoDados().transaction([&] {
                const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(linha.tabela, linha.condicao);
                if (!linha.tabela.isEmpty()) {
                    // Held until the commit, so nobody changes it between this look and the write.
                    const QString trava =
                        gBancoDados().backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
                    const std::optional<QSqlRecord> agora = gBancoDados().first(sql + trava, linha.valores);
                    if (!agora) {
                        fim = Fim::SemLinha;
                        return;
                    }
                    // The whole row, key included: a key typed over the one read names a row never read.
                    if (!m_lida || !mesmaLinha(*m_lida, *agora)) {
                        fim = Fim::Alterada;
                        return;
                    }
                }
                if (altera() == 0) fim = Fim::SemLinha;
                else if (!linha.tabela.isEmpty()) m_lida = gBancoDados().first(sql, linha.valores);
            });
        }
        if (fim != Fim::Gravado) {
            WaitCursor::Pause p;
            DialogService::instance().message(this, fim == Fim::SemLinha ? kMsgChaveNaoEncontrada : kMsgRegistroAlterado,
                                              MsgIcon::Warning);
        }
        if (fim == Fim::Alterada) {
            recarregaLinha();
            m_recarregada = true;
        }
        recarrega();
    } catch (const DatabaseError& e) {
        WaitCursor::Pause p;
        return relataGravacao(e);
    }
    return true;
}

bool mesmaLinha(const QSqlRecord& lida, const QSqlRecord& agora) {
    if (lida.count() != agora.count()) return false;
    for (int i = 0; i < agora.count(); ++i) {
        const int j = lida.indexOf(agora.fieldName(i));
        if (j < 0 || !DocumentTable::sameStored(lida.value(j), agora.value(i))) return false;
    }
    return true;
}

JanelaNfp::JanelaNfp(QWidget* parent) : QWidget(parent) {
    // The hint line follows the focus however it moves, also when it arrives while the window
    // is inactive (after an F2 pick the answer's Enter moves it before this window is active again).
    m_segueFoco = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && lblComentario && m_dicas.contains(agora)) lblComentario->setText(m_dicas.value(agora));
    });
}

// The children go after this destructor, moving the focus: the hints must not be read then.
JanelaNfp::~JanelaNfp() { disconnect(m_segueFoco); }

bool JanelaNfp::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        gSessao().gNomeForm = objectName();
        gSessao().gTituloForm = windowTitle();
    }
    return QWidget::event(e);
}

void JanelaNfp::barraBotoes(QVBoxLayout* raiz, std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    for (QPushButton* b : botoes) linha->addWidget(b);
    raiz->addLayout(linha);
    novoComentario(raiz);
}

void JanelaNfp::novoComentario(QVBoxLayout* raiz, bool umaLinha) {
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    lblComentario->setFrameShape(QFrame::Panel);
    lblComentario->setFrameShadow(QFrame::Sunken);
    lblComentario->setWordWrap(!umaLinha);
    lblComentario->setMinimumHeight(lblComentario->fontMetrics().height() * (umaLinha ? 1 : 2) + 6);
    raiz->addWidget(lblComentario);
}

bool JanelaNfp::validaUnidadeEm(QLineEdit* campo, QLabel* descricao, QWidget* proximo) {
    descricao->clear();
    if (campo->text().trimmed().isEmpty())
        return recusa(campo, QStringLiteral("Unidade inválida. Não pode estar em branco"), MsgIcon::Warning);
    campo->setText(padTexto(TiraApostrofo(campo->text()), 8));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT Nome FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ?"),
                                {gSessao().gCodigoEmp, campo->text()});
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        encerraPrograma();
        return false;
    }
    if (!r) return recusa(campo, QStringLiteral("Unidade não cadastrada. Verifique e corrija"), MsgIcon::Warning);
    descricao->setText(r->value(0).toString().trimmed());
    avanca(proximo);
    return true;
}

bool JanelaNfp::validaPeriodo(MaskedEdit* inicial, MaskedEdit* final_, const QString& vaziaInicial,
                              const QString& vaziaFinal) {
    if (!validaData(final_, vaziaFinal)) return false;
    if (!emValidacao([&] { return validaData(inicial, vaziaInicial); })) return false;
    if (dataDe(inicial->typedText()) > dataDe(final_->typedText()))
        return recusa(final_, QStringLiteral("Data inicial não pode ser maior a final. Verifique e corrija."),
                      MsgIcon::Warning);
    return true;
}

bool JanelaNfp::validaData(MaskedEdit* campo, const QString& vazia) {
    QString t = campo->typedText();
    if (t.trimmed().isEmpty()) return recusa(campo, vazia, MsgIcon::Warning);
    t = DataComSeculo(t);
    const QDate d = dataDe(t);
    if (!d.isValid()) return recusa(campo, QStringLiteral("Data inválida. Verifique e corrija."), MsgIcon::Warning);
    campo->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(campo, QStringLiteral("Data não pode ser a futuro. Verifique e corrija."), MsgIcon::Warning);
    return true;
}

void JanelaNfp::registra(QWidget* campo, const QString& dica, std::function<void()> enter, std::function<void()> f2) {
    campo->installEventFilter(this);
    m_dicas.insert(campo, dica);
    if (enter) m_enter.insert(campo, std::move(enter));
    if (f2) m_f2.insert(campo, std::move(f2));
}

void JanelaNfp::registraBotao(QPushButton* botao, const QString& dica) {
    botao->installEventFilter(this);
    m_dicas.insert(botao, dica);
}

bool JanelaNfp::emValidacao(const std::function<bool()>& validacao) {
    const QString antes = m_modo;
    m_modo = QStringLiteral("V");
    const bool ok = validacao();
    m_modo = antes;
    return ok;
}

bool JanelaNfp::recusa(QWidget* campo, const QString& mensagem, MsgIcon icone) {
    DialogService::instance().message(this, mensagem, icone, MsgButtons::Ok);
    activateWindow();
    if (campo) campo->setFocus();
    return false;
}

void JanelaNfp::avanca(QWidget* proximo) {
    if (m_modo.isEmpty() && proximo) proximo->setFocus();
}

void JanelaNfp::avancaPrimeiroHabilitado(std::initializer_list<QWidget*> botoes) {
    if (!m_modo.isEmpty()) return;
    for (QWidget* b : botoes)
        if (b && b->isEnabled()) {
            b->setFocus();
            return;
        }
}

QLineEdit* JanelaNfp::novoCampo(const QString& nome, int largura, bool numerico) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (largura > 0) e->setMaxLength(largura);
    if (numerico) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLabel* JanelaNfp::novoRotulo(const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setObjectName(nome);
    return l;
}

QLabel* JanelaNfp::novaDescricao(const QString& nome) {
    auto* l = new QLabel(this);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(100);
    // A description filling in must not move the fields around it: its size is the layout's,
    // never its text's; a long one wraps onto a second line instead of being cut.
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setFixedHeight(l->fontMetrics().lineSpacing() * 2 + 2 * l->frameWidth() + 2);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QPushButton* JanelaNfp::novoBotao(const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

bool JanelaNfp::eventFilter(QObject* obj, QEvent* ev) {
    auto* w = qobject_cast<QWidget*>(obj);
    switch (ev->type()) {
    case QEvent::FocusIn: {
        if (!w || !m_dicas.contains(obj)) break;
        focoRecebido(w);
        if (lblComentario) lblComentario->setText(m_dicas.value(obj));
        if (!qobject_cast<QPushButton*>(w)) {
            QPalette p = w->palette();
            p.setColor(QPalette::Text, QColor(0, 0, 192));
            w->setPalette(p);
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly() && e->text() != semBrancosFinais(e->text())) e->setText(semBrancosFinais(e->text()));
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

}  // namespace vexqz::nfp
