#pragma once
// Files of one run that replace an earlier run's files all together or not at all (the
// event files of a Reinf run, an IN86 file and its listing).
//
//   OutputFileGroup grupo;
//   ArquivoSaida a(grupo.aside(destinoA));   // any writer, at the path given
//   ...
//   grupo.removeOnCommit(arquivoAntigo);      // an earlier run's file this run does not replace
//   grupo.commit();                           // now every target holds this run's file
//
// - Each file is written aside, as a hidden file in the target's folder, so the move into
//   place is a rename. Every target of a group lies in one folder.
// - Until the commit point nothing under the targets changes: a run that fails, or an
//   object destroyed without commit(), removes its aside files and leaves the targets as
//   they were. A target with no file written aside is left as it was.
// - The commit point is a journal, beside the targets, naming every move and removal. Once
//   it is there the commit is done even when the process dies in the middle of the moves:
//   the next group that writes into the folder finishes it first. Its room is kept from the
//   group's start (a hidden file, grown as files join), so that a disk the group's files
//   filled still takes it: a file written whole is not refused at the commit point.
// - A run killed before its commit point leaves only hidden aside files, named with its
//   process id; the next group in the folder removes those of processes no longer alive.
// - Until it is done a group names its folder in the user's data folder; the program's
//   start (recoverPending) finishes or removes there what runs that died left, so no window
//   lists a folder mixing two runs.
// - No target may be one of the open database's files (DatabaseFiles.h).
// - Only the group's own files are opened: the folder is read by name alone.
#include <QList>
#include <QString>

namespace vexqz {

class OutputFileGroup {
public:
    OutputFileGroup() = default;
    // Cancels a group not committed; finishes one whose commit point was passed.
    ~OutputFileGroup();
    OutputFileGroup(const OutputFileGroup&) = delete;
    OutputFileGroup& operator=(const OutputFileGroup&) = delete;

    // The path where the file that is to take target's name is written. The first call in a
    // folder finishes what earlier runs left there. Throws ErroArquivo.
    QString aside(const QString& target);
    // A file the commit removes along with the moves.
    void removeOnCommit(const QString& target);

    // The commit point: writes the journal. From here on the files take their names even
    // if the process dies. Throws ErroArquivo (nothing changed then).
    void prepare();
    // prepare(), then every file written aside takes its target's name and the files to
    // remove go. Throws ErroArquivo; when the moves themselves fail the journal stays and
    // the next group in the folder completes them.
    void commit();
    // Removes the files written aside; the targets are left as they were.
    void cancel();

    // A message about a file of the group, naming targets instead of aside paths.
    QString describe(QString text) const;

    // Finishes the interrupted commits in folder and removes the aside files of runs that
    // died before their commit point. False when a commit is still unfinished there.
    static bool recover(const QString& folder);
    // What recover does, in every folder where a group of a run no longer alive was not done:
    // the program's start calls it before any window opens.
    static void recoverPending();

private:
    struct Entry {
        QString aside;   // empty: the target is removed
        QString target;  // file names within m_folder
    };
    void useFolder(const QString& folder);
    void settled();
    // Keeps room for bytes more of the journal; a disk without it is passed over.
    void reserva(qint64 bytes);
    void liberaReserva();

    QString m_folder;
    QList<Entry> m_entries;
    QString m_journal;
    QString m_pending;  // the file naming the folder among the groups not done
    QString m_reserve;  // the room kept for the journal
    qint64 m_reserved = 0, m_journalSize = 0;
    bool m_reserveFailed = false;
    bool m_prepared = false;
    bool m_done = false;
};

}  // namespace vexqz
