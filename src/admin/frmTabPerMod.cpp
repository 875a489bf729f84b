/*
 * Builds a small window that replaces a user's rights to one of four menu branches. The
 * constructor takes the user from the opener's fields and keeps the code for later; concede()
 * turns the checked option into a branch code through ramoEscolhido(), asks for confirmation and
 * hands over to the static concedeModulo(), which does the database work in one transaction. The
 * Limpar and Fim buttons are locked when concede() starts and released on each of its ways out.
 * eventFilter() feeds the hint line from the button that has the focus.
 */
#include "admin/frmTabPerMod.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "admin/CompanySubWindow.h"
#include "admin/AuthorizationGateway.h"
#include "frame/ButtonBar.h"
#include "common/ErrorReport.h"
#include "frame/RegisterWindow.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

namespace {
// Paired with kRamos by index: option 3 is "Conferência (1.6)" and grants "16", not "14". The two
// arrays, m_opcoes and the loops that run to four have to change together.
const char* const kOpcoes[4] = {"Parâmetros (1.1)", "Auxiliares (1.2)", "Registros (1.3)", "Conferência (1.6)"};
const char* const kRamos[4] = {"11", "12", "13", "16"};
}  // namespace

frmTabPerMod::frmTabPerMod(QWidget* opener) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmTabPerMod"));
    setWindowTitle(QStringLiteral("Autorizações por Módulo"));
    // Read once, here: a later change in the opener's field does not change whom this window
    // grants to.
    m_usuario = brancos(textoDoAbridor(opener, QStringLiteral("txtMatricula")), 15);
    // Stays empty when there is no opener or it has no such label; the name is only shown, never
    // used for the grant.
    QString nome;
    if (opener)
        if (auto* l = opener->findChild<QLabel*>(QStringLiteral("lblNomeUsuario"))) nome = l->text();

    auto* outer = new QVBoxLayout(this);
    auto* notas = new QGroupBox(this);
    notas->setObjectName(QStringLiteral("Frame1"));
    auto* nl = new QVBoxLayout(notas);
    auto* l3 = new QLabel(QStringLiteral("A manutenção de funções automática é efetuada por módulo na opção ?/Sobre - "
                                         "Incluir/Atualizar Funções"),
                          notas);
    l3->setObjectName(QStringLiteral("Label3"));
    auto* l4 = new QLabel(QStringLiteral("Antes de criar as permissões por Módulo verifique se a tabela de funções esta "
                                         "atualizada. "),
                          notas);
    l4->setObjectName(QStringLiteral("Label4"));
    for (QLabel* l : {l3, l4}) {
        l->setWordWrap(true);
        nl->addWidget(l);
    }
    outer->addWidget(notas);

    auto* user = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Matrícula"), this);
    lbl->setObjectName(QStringLiteral("lblCódigo"));
    auto* codigo = new QLineEdit(m_usuario, this);
    codigo->setObjectName(QStringLiteral("txtCódigo"));
    codigo->setReadOnly(true);
    auto* txtNome = new QLineEdit(nome.trimmed(), this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setReadOnly(true);
    txtNome->setMinimumWidth(300);
    user->addWidget(lbl);
    user->addWidget(codigo);
    user->addWidget(txtNome, 1);
    outer->addLayout(user);

    auto* sinal = new QGroupBox(QStringLiteral("Selecione o Módulo para criação de permissões"), this);
    sinal->setObjectName(QStringLiteral("fraSinal"));
    auto* sl = new QGridLayout(sinal);
    for (int i = 0; i < 4; ++i) {
        m_opcoes[i] = new QRadioButton(QString::fromUtf8(kOpcoes[i]), sinal);
        // Object names count from one and the array from zero, so m_opcoes[2] is "OptCopia(3)"; it
        // lands in row 2 / 2 = 1, column 2 % 2 = 0.
        m_opcoes[i]->setObjectName(QStringLiteral("OptCopia(%1)").arg(i + 1));
        sl->addWidget(m_opcoes[i], i / 2, i % 2);
    }
    m_opcoes[0]->setChecked(true);
    outer->addWidget(sinal);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto botao = [&](const char* name, const char* caption, const char* hint) {
        return botaoDaBarra(this, botoes, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint));
    };
    m_incluir = botao("cmdIncluir", "&Incluir", "Criar permissões de acesso a funções do sistema por módulo.");
    m_limpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    m_fim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    botoes->addStretch(1);
    m_comentario = linhaDeDica(this, outer);
    // The window filters its own events as well, so an F2 that reaches the window itself also ends
    // in eventFilter().
    installEventFilter(this);
    connect(m_incluir, &QPushButton::clicked, this, [this] { concede(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, &QWidget::close);
    resize(620, 300);
}

QString frmTabPerMod::ramoEscolhido() const {
    for (int i = 0; i < 4; ++i)
        if (m_opcoes[i]->isChecked()) return QString::fromLatin1(kRamos[i]);
    return {};
}

void frmTabPerMod::limpar() {
    m_incluir->setEnabled(false);
    // The four options share one parent, so checking the first unchecks whichever was chosen.
    m_opcoes[0]->setChecked(true);
    m_incluir->setEnabled(true);
    m_opcoes[0]->setFocus();
}

// Shows a button's "dica" text while it has the focus and clears it when the focus leaves. F2 is
// swallowed by returning true; other events go on to QWidget, the focus events included, so the
// buttons still react to them.
bool frmTabPerMod::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QPushButton*>(watched);
    if (b && event->type() == QEvent::FocusIn) m_comentario->setText(b->property("dica").toString());
    if (b && event->type() == QEvent::FocusOut) m_comentario->clear();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) return true;
    return QWidget::eventFilter(watched, event);
}

void frmTabPerMod::concede() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    const QString ramo = ramoEscolhido();
    // Stops an empty branch here, before it could reach the delete in concedeModulo().
    if (ramo.isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Pelo menos uma opção deverá ser selecionada."));
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        m_fim->setFocus();
        return;
    }
    // The question comes before any write. Yes is the default answer, so Enter goes ahead.
    const MsgAnswer r = DialogService::instance().message(
        this,
        QStringLiteral("A criação de permissões por módulo substituira as \n\r previamente cadastradas para o "
                       "módulo.\n\rDeseja prosseguir? "),
        MsgIcon::Warning, MsgButtons::YesNo, MsgAnswer::Yes, QStringLiteral("ATENÇÃO!!!"));
    if (r != MsgAnswer::Yes) {
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        return;
    }
    m_incluir->setEnabled(false);
    // The result is not needed here: a failure has already been reported inside, and the buttons
    // are released the same way after either outcome.
    concedeModulo(this, m_usuario, ramo);
    m_incluir->setEnabled(true);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    m_fim->setFocus();
}

// Static and free of window state: the user and branch come as arguments and parent serves only
// for the error message, so it can be called without this window being open.
bool frmTabPerMod::concedeModulo(QWidget* parent, const QString& usuario, const QString& ramo) {
    Database& db = gBancoDados();
    const Session& s = gSessao();
    const QString user = brancos(usuario, 15);
    // An SQL expression for the first two characters of Funcao, compared below with the two-digit
    // branch. It is joined into the statement as text, while the branch itself is bound as a
    // parameter.
    const QString prefixo = Substring(QStringLiteral("Funcao"), 1, 2);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The database server's date at midnight, taken once so that the rows of one grant carry
        // the same date whatever the station's clock says.
        const QDateTime hoje(DataServidor().date(), QTime(0, 0));
        // Delete and insert in one transaction: a failed insert leaves the branch as it was.
        db.transaction([&] {
            AuthorizationGateway::revokeBranch(db, s.gCodigoEmp, user, ramo);
            // The codes are read into a list in their own block, so the query is closed before the
            // inserts start on the same database. With no function registered for the branch the
            // loop below does nothing and only the revocation remains, hence the window's notice
            // to update the function table first.
            QStringList funcoes;
            {
                QSqlQuery q = db.select(QStringLiteral("SELECT Funcao FROM VexQZMenuSel WHERE ") + prefixo +
                                            QStringLiteral(" = ? ORDER BY Funcao"),
                                        {ramo});
                while (q.next()) funcoes << q.value(0).toString();
            }
            for (const QString& f : std::as_const(funcoes))
                AuthorizationGateway::grant(db, s.gCodigoEmp, user, f, kObservacao, hoje, s.gMatricula);
        });
    } catch (const DatabaseError& e) {
        // Restored before the message, which would otherwise appear under the wait cursor. Each
        // way out needs one restore for the one override above.
        QApplication::restoreOverrideCursor();
        reportDatabaseError(parent, e);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

}  // namespace vexqz
