#pragma once
// Qt's own texts (standard buttons, file and print dialogs) in Portuguese, from Qt's
// translations (Debian package qt6-translations-l10n).

namespace vexqz {

// Installs Qt's pt_BR translation in the running application; false when it is not
// installed (Qt's own texts then stay in English).
bool carregaTraducaoQt();

}  // namespace vexqz
