/*
 * Pairs menu entry names with small functions that each create one check window, and hands the
 * pairs to the shared WindowRegistry. No window is built while registering: a lambda runs only
 * when it is called, and every call makes a fresh object with no arguments. The lambda returns a
 * bare pointer and keeps no copy, so the object belongs to whoever called it. An entry can be
 * found only after register_checks_windows has run.
 */
#include "checks/communication/frmConQZSNfCm.h"
#include "checks/energy/frmConQZSNfEn.h"
#include "checks/goodsnotes/frmConQZSNfP.h"
#include "checks/other/frmConQZSOuAt.h"
#include "checks/other/frmConQZSOuDc.h"
#include "checks/other/frmConQZSOuRe.h"
#include "checks/services/frmConQZSNfS.h"
#include "checks/summary/frmConQZSRStrib.h"
#include "checks/in86/NotasIN86.h"
#include "checks/in86/OutrosIN86.h"
#include "checks/transport/frmConQZSNfCh.h"
#include "shell/WindowRegistry.h"

namespace vexqz {

// Registers the check windows under their menu entries.
void register_checks_windows() {
    // The lambdas capture nothing, so they stay valid after this function returns. The compiler
    // cannot notice two classes swapped between entries, because add accepts either one; check the
    // name and the class together when editing a line.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfP"), [] { return new checks::frmConQZSNfP; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfCh"), [] { return new checks::frmConQZSNfCh; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfS"), [] { return new checks::frmConQZSNfS; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfEn"), [] { return new checks::frmConQZSNfEn; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSNfCm"), [] { return new checks::frmConQZSNfCm; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuDc"), [] { return new checks::frmConQZSOuDc; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuAt"), [] { return new checks::frmConQZSOuAt; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSOuRe"), [] { return new checks::frmConQZSOuRe; });
    // The entry name ends in STrib and the class in Strib. The spellings differ in case, so
    // neither can be derived from the other by adding or removing a prefix.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZSRSTrib"), [] { return new checks::frmConQZSRStrib; });
    // IN86 goods-note checks.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaPJm"), [] { return new checks::frmConQZNfPM; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaPJi"), [] { return new checks::frmConQZNfPI; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaPJiC"), [] { return new checks::frmConQZNfPiC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaPJmC"), [] { return new checks::frmConQZNfPmC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaTrm"), [] { return new checks::frmConQZNfTM; });
    // These entry names differ from the NotaSTr ones below by a single S, and the classes by a
    // single lowercase s: NotaTri creates frmConQZNfTI, while NotaSTrI creates frmConQZNfsTI.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaTri"), [] { return new checks::frmConQZNfTI; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaTriC"), [] { return new checks::frmConQZNfTiC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaTrmC"), [] { return new checks::frmConQZNfTmC; });
    // IN86 service-note checks.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSrm"), [] { return new checks::frmConQZNfSM; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSri"), [] { return new checks::frmConQZNfSI; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSriC"), [] { return new checks::frmConQZNfSiC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSrmC"), [] { return new checks::frmConQZNfSmC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSTrm"), [] { return new checks::frmConQZNfsTM; });
    // This name ends in a capital I, whereas NotaSri and NotaTri end in a lowercase one. The text
    // has to equal the menu entry's name exactly wherever the two are compared by case.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSTrI"), [] { return new checks::frmConQZNfsTI; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSTriC"), [] { return new checks::frmConQZNfsTiC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFISNotaSTrmC"), [] { return new checks::frmConQZNfsTmC; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZCTBLanc"), [] { return new checks::frmConQZCTBLanc; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZCTBSald"), [] { return new checks::frmConQZCTBSald; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZESTEst"), [] { return new checks::frmConQZEst; });
    // Here the entry name gives no hint of the class, so a search for one does not find the other
    // except through this line.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZCP"), [] { return new checks::frmConQZPATBens; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZCEXExp"), [] { return new checks::frmConQZExp; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZCEXImp"), [] { return new checks::frmConQZImp; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZESTPro"), [] { return new checks::frmConQZPro; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZESTInv"), [] { return new checks::frmConQZInv; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZTEmp"), [] { return new checks::frmConQZTEmp; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZTituCP"), [] { return new checks::frmConQZTituCP; });
    WindowRegistry::instance().add(QStringLiteral("mnuConQZTituCR"), [] { return new checks::frmConQZTituCR; });
    // The class name has an F before Pag that the entry name lacks.
    WindowRegistry::instance().add(QStringLiteral("mnuConQZFolPag"), [] { return new checks::frmConQZFolFPag; });
}

}  // namespace vexqz
