#pragma once
// The size and date columns of a file dialog's list in Portuguese, as the rest of the program
// writes sizes and dates: Qt's file model writes them in the machine's own language, which is
// English more often than not ("5 Mar 2026").
class QAbstractFileIconProvider;
class QFileDialog;
class QModelIndex;
class QString;

namespace vexqz {

// What the list shows in a cell of Qt's file model: the size and the date of change in
// Portuguese; a null text for the other columns (Qt's own text stays).
QString fileListText(const QModelIndex& index);

// The dialog's detail list shows its sizes and dates so.
void showsPortugueseColumns(QFileDialog& dialog);

// The dialog as wide as its detail list needs to show each file's name, size, type and date
// whole (within the screen); columns narrower than that are widened. Never narrows it. The
// dialogs set up as above do it when shown.
void opensWideEnough(QFileDialog& dialog);

// Every file dialog shown from now on does, those the program does not build itself too
// (the print dialog's "..." opens Qt's own), and takes its icons and type names from icons.
// Once per application.
void setsUpEveryFileDialog(QAbstractFileIconProvider* icons);

}  // namespace vexqz
