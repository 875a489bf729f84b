/*
 * Ties the code-table menu entries to the functions that create their windows. Five tables have a
 * window class of their own; the other twelve share novaTabelaSped, which is told by name which
 * table to build.
 */
#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/codetables/CodeTables.h"
#include "sped/registers/codetables/frmTabQZSCcp.h"
#include "sped/registers/codetables/frmTabQZSPrc.h"
#include "sped/registers/codetables/frmTabQZSPrf.h"
#include "sped/registers/codetables/frmTabQZSRFAtv.h"
#include "sped/registers/codetables/frmTabRef.h"

namespace vexqz {

// Registers the windows of the SPED code tables.
void register_sped_code_windows() {
    // Menu and window names are paired by hand because neither follows from the other:
    // mnuTabQZSBCCred opens frmTabQZSRFBCCred, but mnuTabQZSCFOP opens frmTabQZSCFOP, without the
    // RF.
    static const std::pair<const char*, const char*> tabelas[] = {
        {"mnuTabQZSBCCred", "frmTabQZSRFBCCred"},   {"mnuTabQZSSTPis", "frmTabQZSRFSTPis"},
        {"mnuTabQZSSTCof", "frmTabQZSRFSTCof"},     {"mnuTabQZSSTIcms", "frmTabQZSRFSTIcms"},
        {"mnuTabQZSSTIpi", "frmTabQZSRFSTIpi"},     {"mnuTabQZSEnqIPI", "frmTabQZSRFEnqIPI"},
        {"mnuTabQZSSitDoc", "frmTabQZSRFSitDoc"},   {"mnuTabQZSCFOP", "frmTabQZSCFOP"},
        {"mnuTabQZSTipoCred", "frmTabQZSRFTipoCred"}, {"mnuTabQZSAjCred", "frmTabQZSRFAjCred"},
        {"mnuTabQZSTipoCFrete", "frmTabQZSRFTipoCFrete"}, {"mnuTabQZSDetCP", "frmTabQZSRFDetCP"},
    };
    WindowRegistry& r = WindowRegistry::instance();
    r.add(QStringLiteral("mnuTabQZSCcp"), [] { return new frmTabQZSCcp; });
    r.add(QStringLiteral("mnuTabQZSPrf"), [] { return new frmTabQZSPrf; });
    r.add(QStringLiteral("mnuTabQZSPrc"), [] { return new frmTabQZSPrc; });
    r.add(QStringLiteral("mnuTabRef"), [] { return new frmTabRef; });
    r.add(QStringLiteral("mnuTabQZSAtv"), [] { return new frmTabQZSRFAtv; });
    for (const auto& [menu, janela] : tabelas) {
        const QString nome = QString::fromLatin1(janela);
        // The name is captured by value, since the function runs when the window is wanted, long
        // after this loop's variable is gone.
        r.add(QString::fromLatin1(menu), [nome] { return novaTabelaSped(nome); });
    }
}

}  // namespace vexqz
