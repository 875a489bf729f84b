#pragma once
// How many times a connection has made writes lasting: transactions committed and statements
// run outside one. Another connection's writes (another station's) never count: a window
// compares two counts to learn whether this station wrote in between.
#include <QtGlobal>

namespace vexqz {

class Database;

quint64 writesCommitted(const Database& db);

}  // namespace vexqz
