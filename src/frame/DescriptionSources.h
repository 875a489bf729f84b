#pragma once
// Where the descriptions beside the codes come from: every window names a description of one
// kind the same way (lblDescUnidade is a unit's name wherever it stands), so the columns that
// hold it are told once here, by the label's name. A description label takes from them, from
// the start, the room of the longest text they hold (FieldControls: keepRoomFor).
#include <QStringList>

namespace vexqz {

// The columns ("TABLE.COLUMN") a description label of this name shows; empty where none is known.
QStringList descriptionSources(const QString& labelName);
// Every column ("TABLE.COLUMN") some description label shows.
QStringList allDescriptionSources();

}  // namespace vexqz
