#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIeX.h"
#include "sped/registers/goodsnotes/frmMovQZSNfpIer.h"
#include "tools/ImportChooser.h"

namespace vexqz {

// Registers the windows of the goods-note imports with the import chooser, which opens them
// for the goods-note window.
void register_sped_import_windows() {
    registerImportWindow(QStringLiteral("frmMovQZSNfpIer"), [](QWidget*) -> QWidget* { return new frmMovQZSNfpIer; });
    registerImportWindow(QStringLiteral("frmMovQZSNfpIeX"),
                         [](QWidget* opener) -> QWidget* { return new frmMovQZSNfpIeX(opener); });
}

}  // namespace vexqz
