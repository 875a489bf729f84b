#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/credits/CreditWindow.h"

namespace vexqz {

// The PIS/Pasep and Cofins credits of the period: one window class, two descriptions.
void register_sped_credit_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSApurPIS"), [] { return new CreditWindow(CreditTax::pis()); });
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSApurCOF"),
                                   [] { return new CreditWindow(CreditTax::cofins()); });
}

}  // namespace vexqz
