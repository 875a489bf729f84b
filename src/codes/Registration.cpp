/*
 * Ties seven menu entry names to functions that create the matching code-table windows.
 */
#include "codes/frmTabAux.h"
#include "codes/frmTabCodRegTrib.h"
#include "codes/frmTabMunicipio.h"
#include "codes/frmTabQZCep.h"
#include "codes/frmTabQualAssinante.h"
#include "codes/frmTabRegiaoUF.h"
#include "codes/frmtabPai.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers this area's windows under their menu entries.
void register_codes_windows() {
    // Registering creates no window: each function builds a new one, without a parent, when it is
    // called. The texts have to match the menu entries' names exactly for a window to be found.
    WindowRegistry& r = WindowRegistry::instance();
    r.add(QStringLiteral("mnuTabPai"), [] { return new frmtabPai; });
    r.add(QStringLiteral("mnuTabRegiaoUF"), [] { return new frmTabRegiaoUF; });
    r.add(QStringLiteral("mnuTabAux"), [] { return new frmTabAux; });
    r.add(QStringLiteral("mnuTabMunicipio"), [] { return new frmTabMunicipio; });
    r.add(QStringLiteral("mnuTabQZCEP"), [] { return new frmTabQZCep; });
    r.add(QStringLiteral("mnuTabQualAssinante"), [] { return new frmTabQualAssinante; });
    r.add(QStringLiteral("mnuTabCodRegTrib"), [] { return new frmTabCodRegTrib; });
}

}  // namespace vexqz
