#pragma once
// A file's failure told in the program's words: what a user reads in a list or a box never
// carries the system's text (in the machine's language, or none) nor the library's English.
#include <QString>

class QFileDevice;

namespace vexqz {

// Why an operation on a file failed, from the system's error number (errno).
QString fileErrorText(int errnum);
// Why the last operation on f failed, as its device tells it.
QString fileErrorText(const QFileDevice& f);

}  // namespace vexqz
