#pragma once
// Dates of the server and the dialect SQL around them.
#include <QDateTime>
#include <QString>

namespace vexqz {

// The database server's date and time (the local clock only when the database cannot answer).
QDateTime DataServidor();

// Caption of registers, imports and generators:
// title + " - " + user + " (" + short name + ") - " + the server's date and time.
QString CaptionJanela(const QString& titulo);

}  // namespace vexqz
