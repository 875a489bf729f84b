#pragma once
// F1 help: the HELP folder beside the program holds one file per function code
// ("<code>.pdf", "<code>.chm", ...). Linux file names keep their case, so the folder and
// the files are matched without regard to it; the desktop opens the file it finds.
#include <QString>
#include <QStringList>

namespace vexqz {

// The extensions looked for, in order of preference (those a Linux desktop opens first).
QStringList helpExtensions();
// The HELP folder beside the program (any case), or an empty text when there is none.
QString helpFolder();
// The help file of a function code in folder (the HELP folder when empty); empty when none.
QString helpFileFor(const QString& code, const QString& folder = {});
// Opens a file with the desktop's viewer; false when the desktop could not.
bool openHelpFile(const QString& path);
// Finds and opens the help of a code; false when the code is blank, there is no file or
// it could not be opened.
bool abreAjuda(const QString& code);

}  // namespace vexqz
