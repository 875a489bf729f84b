#pragma once
// A file's failure told in the program's words: what a user reads in a list or a box never
// carries the system's text (in the machine's language, or none) nor the library's English.
#include <QString>

class QFileDevice;

namespace vexqz {

// Why an operation on a file failed, from the system's error number (errno).
QString fileErrorText(int errnum);
// The same for the entry path: a link standing there that leads nowhere is told as such.
QString fileErrorText(int errnum, const QString& path);
// Why a new file could not be made at path (an open that creates it): a folder not there is
// told as such.
QString createErrorText(int errnum, const QString& path);
// Why the last operation on f failed, as its device tells it; an open that failed is told by
// what stands at its name (no file, a folder, no permission, ...).
QString fileErrorText(const QFileDevice& f);

}  // namespace vexqz
