#pragma once
// The occurrence list of a text import as a model. The per-line entries ("Processando
// Arquivo <path> linha: <n>.") are kept as runs of line numbers and written only when
// shown; of the other entries a run keeps the first kTextLimit as text and counts the rest,
// listing the count and then the run's last entry (its closing or its stop) at its end.
// So a file of millions of lines, or of millions of refused lines, costs the list next to
// nothing, and the view learns of new rows only when publish() is called.
#include <QAbstractListModel>
#include <QStringList>
#include <vector>

namespace vexqz::in86 {

class OccurrenceList : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr qsizetype kTextLimit = 10000;
    using QAbstractListModel::QAbstractListModel;

    // An entry as shown (the caller adds the final ".").
    void add(const QString& text);
    // The entry prefix + line + ".".
    void addLine(const QString& prefix, qint64 line);
    // The entries between these two are one run, whose texts past kTextLimit are counted.
    void beginRun();
    void endRun();
    // Lets the views know of the entries added since the last call.
    void publish();
    void clear();

    QString text(qint64 row) const;
    qint64 size() const { return m_rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Segment {
        qint64 firstRow;
        qint64 firstLine;  // a run of lines: its first line number
        qint64 count;
        int text;          // >= 0: one text entry, m_texts[text]; < 0: a run of lines
        int prefix;        // the run's m_prefixes entry
    };
    void push(const Segment& s);
    std::vector<Segment> m_segments;
    QStringList m_texts;
    QStringList m_prefixes;
    qint64 m_rows = 0;
    qint64 m_published = 0;
    bool m_inRun = false;
    qsizetype m_runTexts = 0;
    qint64 m_dropped = 0;
    QString m_lastDropped;
};

}  // namespace vexqz::in86
