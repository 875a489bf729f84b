/*
 * Shows a user's two window options as check boxes and stores the choice. The constructor fills
 * the boxes from the session; accepting writes them to the database through gravaParamAmbiente and
 * then copies them into the session, so that the two agree after a save. Both hold S for on and N
 * for off.
 */
#include "shell/frmParamAmbiente.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "shell/UserGateway.h"

namespace vexqz {

// Saves both letters in one transaction and lets a DatabaseError pass to the caller.
void gravaParamAmbiente(Database& db, const QString& usuario, bool cascata, bool ajusta) {
    const QString a = cascata ? QStringLiteral("S") : QStringLiteral("N");
    const QString r = ajusta ? QStringLiteral("S") : QStringLiteral("N");
    db.transaction([&] { UserGateway::saveScreenSettings(db, usuario, a, r); });
}

frmParamAmbiente::frmParamAmbiente(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmParamAmbiente"));
    setWindowTitle(QStringLiteral("Configuração de Tela"));
    auto* layout = new QVBoxLayout(this);
    m_cascata = new QCheckBox(QStringLiteral("Organizar as janelas em &cascata"));
    m_cascata->setObjectName(QStringLiteral("chkAmbTelas"));
    m_ajusta = new QCheckBox(QStringLiteral("&Ajustar as janelas à resolução da tela"));
    m_ajusta->setObjectName(QStringLiteral("chkResAjustada"));
    // Any text but exactly S, an empty one included, leaves the box unticked.
    m_cascata->setChecked(gSessao().gOrganizaTelas == QLatin1String("S"));
    m_ajusta->setChecked(gSessao().gAjustaResolucao == QLatin1String("S"));
    layout->addWidget(m_cascata);
    layout->addWidget(m_ajusta);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Gravar"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        try {
            // The write comes first because it can throw: the session then keeps its old values,
            // accept() is not reached and the dialog stays open with the ticks as the user left
            // them.
            gravaParamAmbiente(gBancoDados(), gSessao().gMatricula, m_cascata->isChecked(), m_ajusta->isChecked());
            gSessao().gOrganizaTelas = m_cascata->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
            gSessao().gAjustaResolucao = m_ajusta->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
            accept();
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    });
}

}  // namespace vexqz
