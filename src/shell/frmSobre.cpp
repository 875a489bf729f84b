/*
 * Shows the program's name and version with the company, user and database of the session, and
 * offers a button that writes the menu to the function table. The button calls
 * registraFuncoesDoMenu, which walks menuTree() and saves entry by entry, and the window then
 * tells the number written.
 */
#include "shell/frmSobre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/MenuFunctionGateway.h"
#include "shell/MenuTree.h"

namespace vexqz {

// VEXQZ_VERSION has to be defined as a string literal, since QStringLiteral accepts nothing else.
QString versaoPrograma() { return QStringLiteral(VEXQZ_VERSION); }

// Each entry has its own transaction. If one fails, the exception ends the loop and no count is
// returned, but the entries before it stay saved; running it again goes through the whole menu
// from the start.
int registraFuncoesDoMenu(Database& db) {
    int n = 0;
    for (const MenuEntry& e : menuTree()) {
        const QString funcao = padTexto(e.functionCode(), 8);
        const QString descricao = padTexto(e.caption.trimmed(), 80);
        const QString nome = padTexto(e.control, 80);
        const QString modulo = padTexto(kTituloAplicacao, 80);
        db.transaction([&] { MenuFunctionGateway::save(db, funcao, descricao, nome, modulo); });
        ++n;
    }
    return n;
}

frmSobre::frmSobre(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre - ") + kTituloAplicacao);
    const Session& s = gSessao();
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(kTituloAplicacao));
    title->setObjectName(QStringLiteral("lblTitulo"));
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Módulo fiscal: SPED EFD-Contribuições, EFD-Reinf, IN86 e MANAD")));
    auto* versao = new QLabel(QStringLiteral("Versão %1").arg(versaoPrograma()));
    versao->setObjectName(QStringLiteral("lblVersao"));
    layout->addWidget(versao);
    // Both texts go in through one arg call: chained calls would take a %2 inside the company code
    // for a place to fill.
    layout->addWidget(new QLabel(QStringLiteral("Empresa: %1 - %2").arg(s.gCodigoEmp, s.gNomeEmpresa.trimmed())));
    layout->addWidget(new QLabel(QStringLiteral("Usuário: %1").arg(s.gMatricula.trimmed())));
    layout->addWidget(new QLabel(QStringLiteral("Banco de dados: %1").arg(s.gDialetoSQL)));
    auto* buttons = new QHBoxLayout;
    auto* funcoes = new QPushButton(QStringLiteral("Incluir/Atualizar &Funções"));
    funcoes->setObjectName(QStringLiteral("cmdFuncoes"));
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    buttons->addWidget(funcoes);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // A database error is reported here and the window stays open, so the button can be pressed
    // again.
    connect(funcoes, &QPushButton::clicked, this, [this] {
        try {
            const int n = registraFuncoesDoMenu(gBancoDados());
            informa(QStringLiteral("%1 funções incluídas/atualizadas.").arg(n), this);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
}

}  // namespace vexqz
