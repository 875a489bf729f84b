/*
 * Copies one user's function rights to a range of other users, with a small form on top of a
 * static routine that does the database work. The origin is taken from the opener once, at
 * construction; the range and the replace option come from the fields. copia() normalises and
 * checks the range, locks the buttons and calls copiaAutorizacoes(), which reads the targets and
 * the origin's rows first and then writes target by target. eventFilter() supplies hints, the F2
 * lookup and the Enter key's path through the form.
 */
#include "admin/frmTabPerCop.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "admin/CompanySubWindow.h"
#include "admin/AuthorizationGateway.h"
#include "frame/ButtonBar.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "frame/RegisterWindow.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

namespace {
// Default end of the range, as long as the field allows, so an untouched window aims at a wide
// span of users instead of a single one.
const QString kZs = QString(15, QLatin1Char('Z'));
// Lists active users only, the same condition the copy applies to its targets, so a user offered
// here is not dropped later for being inactive.
const QString kSqlConsulta = QStringLiteral(
    "SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' ORDER BY 1 ");
}  // namespace

// The window gets no Qt parent, so closing or deleting the opener does not delete it. The opener
// is read only during construction; a user chosen there afterwards does not change the origin of
// this copy.
frmTabPerCop::frmTabPerCop(QWidget* opener) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmTabPerCop"));
    setWindowTitle(QStringLiteral("Copiar Autorizações"));
    m_origem = textoDoAbridor(opener, QStringLiteral("txtMatricula"));
    QString nome;
    if (opener)
        if (auto* l = opener->findChild<QLabel*>(QStringLiteral("lblNomeUsuario"))) nome = l->text();

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto* lblOrigem = new QLabel(QStringLiteral("Matrícula Origem"), this);
    lblOrigem->setObjectName(QStringLiteral("lblCódigo"));
    // Display only: the copy works from m_origem, so the length limit set below can shorten what
    // is shown but not the code that is used.
    auto* codigo = new QLineEdit(m_origem, this);
    codigo->setObjectName(QStringLiteral("txtCódigo"));
    codigo->setReadOnly(true);
    codigo->setMaxLength(15);
    auto* txtNome = new QLineEdit(nome.trimmed(), this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setReadOnly(true);
    txtNome->setMinimumWidth(320);
    grid->addWidget(lblOrigem, 0, 0);
    grid->addWidget(codigo, 0, 1);
    grid->addWidget(txtNome, 0, 2, 1, 2);

    auto* lblDestino = new QLabel(QStringLiteral("Matrícula(s) Destino"), this);
    lblDestino->setObjectName(QStringLiteral("lblNumReg"));
    auto* lbl1 = new QLabel(QStringLiteral("Inicial"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    auto* lbl2 = new QLabel(QStringLiteral("Final"), this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    m_inicial = new QLineEdit(this);
    m_inicial->setObjectName(QStringLiteral("txtMatriculaInicial"));
    m_inicial->setMaxLength(15);
    m_final = new QLineEdit(kZs, this);
    m_final->setObjectName(QStringLiteral("txtMatriculaFinal"));
    m_final->setMaxLength(15);
    grid->addWidget(lblDestino, 1, 0, 1, 4);
    grid->addWidget(lbl1, 2, 0);
    grid->addWidget(m_inicial, 2, 1);
    grid->addWidget(lbl2, 2, 2, Qt::AlignRight);
    grid->addWidget(m_final, 2, 3);
    m_substituir = new QCheckBox(QStringLiteral("Substitui as permissões na(s) Matrícula(s) destino"), this);
    m_substituir->setObjectName(QStringLiteral("chkSubstituir"));
    grid->addWidget(m_substituir, 3, 0, 1, 4);

    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto botao = [&](const char* name, const char* caption, const char* hint) {
        return botaoDaBarra(this, botoes, QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(hint));
    };
    m_incluir = botao("cmdIncluir", "&Incluir", "Copiar permissões de acesso a funções do sistema.");
    m_limpar = botao("cmdLimpar", "&Limpar", "Cancelar a operação em andamento");
    m_fim = botao("cmdFim", "&Fim", "Terminar a execução do programa");
    botoes->addStretch(1);
    m_comentario = linhaDeDica(this, outer);
    // Both fields need the filter for their hints, the F2 lookup, the Enter key and the clean-up
    // on leaving.
    for (QLineEdit* e : {m_inicial, m_final}) e->installEventFilter(this);
    connect(m_incluir, &QPushButton::clicked, this, [this] { copia(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(m_inicial, m_final);
    m_inicial->setFocus();
    resize(600, 220);
}

// Returns to the opening state, which includes unticking the replace option, so the next copy adds
// rights unless the user asks again for a replacement.
void frmTabPerCop::limpar() {
    m_incluir->setEnabled(false);
    m_inicial->clear();
    m_final->setText(kZs);
    m_substituir->setChecked(false);
    m_incluir->setEnabled(true);
    m_inicial->setFocus();
}

bool frmTabPerCop::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (w == m_inicial) RecebeFoco(w, QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"));
        else if (w == m_final) RecebeFoco(w, QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"));
        else if (w) m_comentario->setText(w->property("dica").toString());
        // Focus events are not consumed: they fall through to the end of the function, and the
        // widget still handles them itself.
        break;
    case QEvent::FocusOut:
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // copia() repeats this step, because it can run without the field having lost the
            // focus, for instance when called directly.
            e->setText(tiraApostrofo(e->text()));
            PerdeFoco(e);
        } else {
            m_comentario->clear();
        }
        break;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                consultaCodigo(this, e, QStringLiteral("Selecione uma Matrícula"), kSqlConsulta);
            // F2 is consumed on any watched widget, but only a line edit opens the lookup.
            return true;
        }
        // Enter walks the form: from the first field to the last, then to cmdIncluir, or to cmdFim
        // while cmdIncluir is disabled. It moves the focus and does not start the copy.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (w == m_inicial || w == m_final)) {
            if (w == m_inicial) m_final->setFocus();
            else if (m_incluir->isEnabled()) m_incluir->setFocus();
            else m_fim->setFocus();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmTabPerCop::copia() {
    // Must be paired with HabilitaBotoesLimparFim() on every way out, as the refused range and the
    // finished copy both do; otherwise the buttons would stay locked.
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    const QString ini = brancos(tiraApostrofo(m_inicial->text()), 15);
    const QString fim = brancos(tiraApostrofo(m_final->text()), 15);
    // Written back so that the fields show exactly the values that are compared and copied.
    m_inicial->setText(ini);
    m_final->setText(fim);
    // Compares character codes, not numbers or alphabetical order. 'Z' is 90 and 'a' is 97, so a
    // start beginning with a lower-case letter counts as greater than the default end and is
    // refused. Equal ends pass and select at most one user.
    if (QString::compare(ini, fim, Qt::CaseSensitive) > 0) {
        DialogService::instance().message(
            this, QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija."));
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        m_fim->setFocus();
        return;
    }
    // Stays disabled until the copy returns, messages included, so a second run cannot be started
    // from the button meanwhile. The result is not examined here because copiaAutorizacoes()
    // reports its own failures.
    m_incluir->setEnabled(false);
    copiaAutorizacoes(this, m_origem, ini, fim, m_substituir->isChecked());
    m_incluir->setEnabled(true);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    m_fim->setFocus();
}

// Uses nothing of the window, so it can be called without one. An origin without rows is copied as
// such: when replacing, the targets also end without rows, and in adding mode nothing changes.
int frmTabPerCop::copiaAutorizacoes(QWidget* parent, const QString& origem, const QString& inicial,
                                    const QString& final, bool substituir) {
    Database& db = gBancoDados();
    const Session& s = gSessao();
    // Override cursors stack in Qt, so each exit below restores exactly once, and does so before a
    // message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int feitos = 0;
    try {
        // Taken once for the run, with the time set to midnight, so every row granted carries the
        // same date.
        const QDateTime hoje(DataServidor().date(), QTime(0, 0));
        QStringList alvos;
        {
            // The origin is left out even when it lies inside the range; otherwise a replacement
            // would revoke and rewrite its own rows.
            QSqlQuery q = db.select(QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO FROM GRLAMATR WHERE "
                                                   "AMATR_STS_ATIVA = 'S' AND AMATR_MATRICULA >= ? AND "
                                                   "AMATR_MATRICULA <= ? AND AMATR_MATRICULA <> ? ORDER BY 1 "),
                                    {inicial, final, origem});
            while (q.next()) alvos << q.value(0).toString();
        }
        if (alvos.isEmpty()) {
            QApplication::restoreOverrideCursor();
            DialogService::instance().message(
                parent,
                QStringLiteral("Não existem usuários com permissão de acesso ao sistema no intervalo informado."));
            return -1;
        }
        QList<QPair<QString, QString>> linhas;
        {
            // Read once, before the first write, and limited to the signed-in company; rights in
            // other companies are neither read nor changed.
            QSqlQuery q = db.select(QStringLiteral("SELECT FUNCAO, DESCRICAO FROM AutorizaMatrQZ WHERE CODIGOEMP = ? "
                                                   "AND MATRICULA = ? ORDER BY FUNCAO"),
                                    {s.gCodigoEmp, origem});
            while (q.next()) linhas << qMakePair(q.value(0).toString(), q.value(1).toString());
        }
        for (const QString& alvo : std::as_const(alvos)) {
            // One target, one transaction: the replace never leaves a user without rows
            // (which would mean the whole menu) when its insert fails.
            db.transaction([&] {
                if (substituir)
                    AuthorizationGateway::revokeAll(db, s.gCodigoEmp, alvo);
                // With origin rows A, B, C and a target holding B and D, adding grants A and C and
                // leaves B and D as they were; replacing leaves A, B, C.
                for (const auto& [funcao, descricao] : std::as_const(linhas)) {
                    if (!substituir &&
                        db.exists(QStringLiteral("SELECT FUNCAO FROM AutorizaMatrQZ WHERE CODIGOEMP = ? AND "
                                                 "MATRICULA = ? AND FUNCAO = ?"),
                                  {s.gCodigoEmp, alvo, funcao}))
                        continue;
                    AuthorizationGateway::grant(db, s.gCodigoEmp, alvo, funcao, descricao, hoje, s.gMatricula);
                }
            });
            // Reached only after the transaction has returned. If the third of five targets fails,
            // the first two keep their new rights, the last two are not tried, and the answer is
            // -1 rather than 2.
            ++feitos;
        }
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        reportDatabaseError(parent, e);
        return -1;
    }
    QApplication::restoreOverrideCursor();
    return feitos;
}

}  // namespace vexqz
