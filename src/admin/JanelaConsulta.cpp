/*
 * Gives query windows their fields, buttons, hint line and grid, and leaves the query and the
 * printing to the subclass. The subclass passes its Faixa list to monta, which must run before the
 * window is used, since the focus and key handling looks up the buttons and the grid made there.
 * Every field is then reached by its name through m_campos. The enabled state of cmdConsultar
 * doubles as the sign that nothing is running: while it is off, the event filter turns the focus
 * away from the fields.
 */
#include "admin/JanelaConsulta.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ActiveWindow.h"
#include "frame/ButtonBar.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

JanelaConsulta::JanelaConsulta(QWidget* parent) : QWidget(parent) {}

void JanelaConsulta::monta(const QString& nome, const QString& caption, const QVector<Faixa>& faixas, bool geraArquivo,
                           const QString& dicaGrade) {
    setObjectName(nome);
    setWindowTitle(caption);
    m_faixas = faixas;
    m_dicaGrade = dicaGrade;
    auto* outer = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(12);
    outer->addLayout(campos);
    // Two fields share a column, the initial one on row 1 and the final one on row 2, under a
    // label on row 0. Index 2, for example, lands in column 1, row 1, so an unpaired entry in the
    // list would shift all that follow.
    for (int i = 0; i < m_faixas.size(); ++i) {
        const Faixa& f = m_faixas.at(i);
        auto* e = new QLineEdit(f.padrao, this);
        e->setObjectName(f.nome);
        e->setMaxLength(f.largura);
        // Room for one wide letter more than the limit: a field of 15 gets the width of 16 W's
        // plus 8 pixels.
        e->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * (f.largura + 1) + 8);
        e->installEventFilter(this);
        m_campos.insert(f.nome, e);
        const int coluna = i / 2;
        if (!f.rotulo.isEmpty()) {
            auto* l = new QLabel(f.rotulo, this);
            // The label takes the field's name with its three-letter prefix replaced:
            // "txtMatriculaInicial" gives "lblMatriculaInicial". Subclasses can find it by that
            // name.
            l->setObjectName(QStringLiteral("lbl") + f.nome.mid(3));
            campos->addWidget(l, 0, coluna);
        }
        campos->addWidget(e, 1 + i % 2, coluna, Qt::AlignLeft);
    }
    // The first column after the fields takes the spare width, which keeps the pairs together on
    // the left. Four fields fill columns 0 and 1, so column 2 stretches.
    campos->setColumnStretch(int(m_faixas.size() + 1) / 2, 1);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto novo = [&](const char* n, const char* c, const char* dica) {
        QPushButton* b = botaoDaBarra(this, botoes, QString::fromUtf8(n), QString::fromUtf8(c), QString::fromUtf8(dica));
        m_botoes.insert(b->objectName(), b);
        return b;
    };
    auto* consultar = novo("cmdConsultar", "&Consultar", "Inicia a consulta com os parâmetros solicitados");
    auto* limpar = novo("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    auto* fim = novo("cmdFim", "&Fim", "Termina o programa");
    auto* imprimir = novo("cmdImprimir", "&Imprimir", "");
    imprimir->setEnabled(false);
    // Starts disabled and is not connected here; the subclass that asks for this button connects
    // it itself.
    if (geraArquivo) novo("cmdGeraArq", "&Gera Arq.", "")->setEnabled(false);
    botoes->addStretch(1);
    m_totais = new QHBoxLayout;
    botoes->addLayout(m_totais);
    // The explicit this-> is needed because the local button pointers have the same names as the
    // methods. The calls are virtual, so a subclass's limpar runs too.
    connect(consultar, &QPushButton::clicked, this, [this] { this->consultar(); });
    connect(limpar, &QPushButton::clicked, this, [this] { this->limpar(); });
    connect(fim, &QPushButton::clicked, this, &QWidget::close);
    connect(imprimir, &QPushButton::clicked, this, [this] { this->imprimir(); });

    m_grade = new FlexGrid(this);
    m_grade->setObjectName(QStringLiteral("grdconsulta"));
    m_grade->installEventFilter(this);
    // As wide as its columns; as high as some rows where the work area has room, two at least.
    m_grade->setMinimumWidth(900);
    m_grade->setPreferredHeight(260);
    outer->addWidget(m_grade, 1);
    m_comentario = linhaDeDica(this, outer);
    // The window takes the focus only when told to (a refused run), never by Tab or as it
    // opens: it is no stop of its chain.
    setFocusPolicy(Qt::NoFocus);
}

// A name that is not in the list gives null; valor then answers an empty text, and setValor and
// focaCampo do nothing.
QLineEdit* JanelaConsulta::campo(const QString& nome) const { return m_campos.value(nome); }
QString JanelaConsulta::valor(const QString& nome) const {
    QLineEdit* e = campo(nome);
    return e ? e->text() : QString();
}
void JanelaConsulta::setValor(const QString& nome, const QString& v) {
    if (QLineEdit* e = campo(nome)) e->setText(v);
}
QPushButton* JanelaConsulta::botao(const QString& nome) const { return m_botoes.value(nome); }

void JanelaConsulta::focaCampo(const QString& nome) {
    if (QLineEdit* e = campo(nome)) e->setFocus();
}

void JanelaConsulta::limpar() {
    for (const Faixa& f : std::as_const(m_faixas)) setValor(f.nome, f.padrao);
    if (!m_faixas.isEmpty()) focaCampo(m_faixas.first().nome);
}

void JanelaConsulta::normalizaFaixas() {
    // brancos pads to the same width that setMaxLength allows, so the padded text fits the field
    // whole. Run this before comparaFaixa and before reading the values for the query.
    for (const Faixa& f : std::as_const(m_faixas)) setValor(f.nome, brancos(tiraApostrofo(valor(f.nome)), f.largura));
}

bool JanelaConsulta::comparaFaixa(const QString& inicial, const QString& final, const QString& mensagem) {
    // Compares by character code, not by the rules of the language: "B" (66) comes before "a"
    // (97). Equal ends are accepted, which selects a single code.
    if (QString::compare(valor(inicial), valor(final), Qt::CaseSensitive) <= 0) return true;
    DialogService::instance().message(this, mensagem);
    focaCampo(final);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    return false;
}

void JanelaConsulta::avanca(const QString& nome) {
    for (int i = 0; i < m_faixas.size(); ++i) {
        if (m_faixas.at(i).nome != nome) continue;
        // From the last field the focus goes to cmdConsultar, or to cmdFim when that is disabled;
        // with both disabled it stays where it is.
        if (i + 1 < m_faixas.size()) {
            focaCampo(m_faixas.at(i + 1).nome);
        } else if (botao(QStringLiteral("cmdConsultar"))->isEnabled()) {
            botao(QStringLiteral("cmdConsultar"))->setFocus();
        } else if (botao(QStringLiteral("cmdFim"))->isEnabled()) {
            botao(QStringLiteral("cmdFim"))->setFocus();
        }
        return;
    }
}

bool JanelaConsulta::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    // The pointer is compared as well as the name, so a line edit that monta did not create is not
    // taken for a range field.
    const bool ehCampo = e && m_campos.value(e->objectName()) == e;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (ehCampo) {
            // While a query or a report runs the fields refuse the focus.
            if (!botao(QStringLiteral("cmdConsultar"))->isEnabled()) {
                // Handing the focus to the window itself moves it off the field without choosing
                // another control.
                setFocus();
                break;
            }
            for (const Faixa& f : std::as_const(m_faixas))
                if (f.nome == e->objectName()) RecebeFoco(e, f.dica);
        } else if (auto* b = qobject_cast<QPushButton*>(watched)) {
            m_comentario->setText(b->property("dica").toString());
        } else if (watched == m_grade) {
            m_comentario->setText(m_dicaGrade);
        }
        break;
    case QEvent::FocusOut:
        if (ehCampo) {
            for (const Faixa& f : std::as_const(m_faixas))
                if (f.nome == e->objectName() && f.limpaApostrofo) {
                    const QString t = tiraApostrofo(e->text());
                    // The text is set only when it changed, since setText also drops the undo
                    // history and the selection.
                    if (t != e->text()) e->setText(t);
                }
            PerdeFoco(e);
        } else if (qobject_cast<QPushButton*>(watched)) {
            m_comentario->clear();
        }
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        // F1 and F2 are handled before the focused control sees them, and are consumed so that
        // they do not arrive a second time through the parent.
        if (ke->key() == Qt::Key_F1 || ke->key() == Qt::Key_F2) {
            keyPressEvent(ke);
            return true;
        }
        if (ehCampo && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
            avanca(e->objectName());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void JanelaConsulta::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        AbreAjuda(WindowHost::functionCode(this));
        return;
    }
    if (event->key() == Qt::Key_F2) {
        QWidget* fw = focusWidget();
        auto* e = qobject_cast<QLineEdit*>(fw);
        if (e && m_campos.value(e->objectName()) == e) {
            for (const Faixa& f : std::as_const(m_faixas))
                if (f.nome == e->objectName() && !f.consultaSql.isEmpty())
                    consultaCodigo(this, e, f.consultaTitulo, f.consultaSql);
        } else if (fw == m_grade && m_dicaGrade.contains(QStringLiteral("F2"))) {
            // The grid's hint also decides whether the key works: a window whose m_dicaGrade does
            // not mention F2 offers no copy by it.
            m_grade->copySelectionToClipboard();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

bool JanelaConsulta::event(QEvent* event) {
    anotaAtivacao(this, event);
    return QWidget::event(event);
}

}  // namespace vexqz
