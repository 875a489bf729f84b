/*
 * Ties six menu entries to functions that each create a new window when called, so registering
 * builds no window. The menu name is the key of the entry: it has to match the menu's own name
 * exactly, and a misspelt one is not caught by the compiler.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/participants/frmTabQZSEmp.h"
#include "sped/registers/participants/frmTabQZSGit.h"
#include "sped/registers/participants/frmTabQZSItm.h"
#include "sped/registers/participants/frmTabQZSServ.h"
#include "sped/registers/participants/frmTabQZSUnM.h"

namespace vexqz {

// Registers the windows of the SPED participants, items, units and services.
void register_sped_participant_windows() {
    WindowRegistry& r = WindowRegistry::instance();
    r.add(QStringLiteral("mnuTabQZSEmp"), [] { return new frmTabQZSEmp; });
    r.add(QStringLiteral("mnuTabQZSUnM"), [] { return new frmTabQZSUnM; });
    r.add(QStringLiteral("mnuTabQZSGit"), [] { return new frmTabQZSGit; });
    r.add(QStringLiteral("mnuTabQZSServGrp"), [] { return new frmTabQZSServGrp; });
    r.add(QStringLiteral("mnuTabQZSServFed"), [] { return new frmTabQZSServFed; });
    r.add(QStringLiteral("mnuTabQZSItm"), [] { return new frmTabQZSItm; });
}

}  // namespace vexqz
