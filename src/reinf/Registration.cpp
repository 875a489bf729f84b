/*
 * Fills the shared WindowRegistry with one factory per menu entry, so a window is built only when
 * its factory is called.
 */
#include "reinf/frmMovQZRNfs.h"
#include "reinf/frmMovQZRPr.h"
#include "reinf/cprb/frmMovQZRCPDet.h"
#include "reinf/cprb/frmMovQZRCPRegApur.h"
#include "reinf/frmTabQZRServ.h"
#include "reinf/events/frmMovQZRen.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the EFD-Reinf register windows under their menu entries.
void register_reinf_windows() {
    WindowRegistry& r = WindowRegistry::instance();
    // The factory returns a new window without a parent, and each call makes another one; the text
    // must equal the menu entry's name.
    r.add(QStringLiteral("mnuMovQZRPr"), [] { return new frmMovQZRPr; });
    r.add(QStringLiteral("mnuMovQZRNfs"), [] { return new frmMovQZRNfs; });
    r.add(QStringLiteral("mnuTabQZRServ"), [] { return new frmTabQZRServ; });
    r.add(QStringLiteral("mnuMovQZRen"), [] { return new frmMovQZRen; });
    r.add(QStringLiteral("mnuMovQZRCPRegApur"), [] { return new frmMovQZRCPRegApur; });
    r.add(QStringLiteral("mnuMovQZRCPDet"), [] { return new frmMovQZRCPDet; });
}

}  // namespace vexqz
