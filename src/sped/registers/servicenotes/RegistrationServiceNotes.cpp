#include "shell/WindowRegistry.h"
#include "sped/registers/Registration.h"
#include "sped/registers/servicenotes/frmMovQZSNfs.h"

namespace vexqz {

// The service-note register under its menu entry.
void register_sped_service_note_windows() {
    WindowRegistry::instance().add(QStringLiteral("mnuMovQZSNfs"), [] { return new frmMovQZSNfs; });
}

}  // namespace vexqz
