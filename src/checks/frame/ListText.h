#pragma once
// The text of a stored value as the check lists and reports show it.
#include <QString>
#include <QVariant>

namespace vexqz::checks {

// Without its trailing blanks: codes and descriptions come padded to their column's width.
QString rightTrimmed(const QString& texto);
QString rightTrimmed(const QVariant& valor);

}  // namespace vexqz::checks
