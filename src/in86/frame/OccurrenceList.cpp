/*
 * Holds the occurrences of imports compactly and shows them as a Qt model. A Segment stands for
 * one stored text or for consecutive lines under one prefix, and text() rebuilds a row from it.
 * Rows added are counted at once, but views see them only after publish(). beginRun and endRun
 * enclose one import and limit its texts.
 */
#include "in86/frame/OccurrenceList.h"

#include <algorithm>
#include <limits>

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

void OccurrenceList::push(const Segment& s) {
    m_segments.push_back(s);
    m_rows += s.count;
}

void OccurrenceList::add(const QString& text) {
    if (m_inRun && m_runTexts >= kTextLimit) {
        ++m_dropped;
        m_lastDropped = text;
        return;
    }
    if (m_inRun) ++m_runTexts;
    m_texts << text;
    push({m_rows, 0, 1, int(m_texts.size() - 1), -1});
}

void OccurrenceList::addLine(const QString& prefix, qint64 line) {
    if (!m_segments.empty()) {
        Segment& last = m_segments.back();
        if (last.text < 0 && m_prefixes.at(last.prefix) == prefix && last.firstLine + last.count == line) {
            ++last.count;
            ++m_rows;
            return;
        }
    }
    if (m_prefixes.isEmpty() || m_prefixes.last() != prefix) m_prefixes << prefix;
    push({m_rows, line, 1, -1, int(m_prefixes.size() - 1)});
}

void OccurrenceList::beginRun() {
    m_inRun = true;
    m_runTexts = 0;
    m_dropped = 0;
    m_lastDropped.clear();
}

void OccurrenceList::endRun() {
    // The run must end first, or the limit would drop the closing entries too. With 5 held back, 4
    // are counted and the fifth is listed.
    m_inRun = false;
    if (m_dropped == 0) return;
    // The last entry held back closes the run; the others are only counted.
    if (m_dropped > 1)
        add(u"Mais %1 ocorrências não listadas (a lista guarda as %2 primeiras de cada importação)."_s
                .arg(m_dropped - 1)
                .arg(kTextLimit));
    add(m_lastDropped);
    m_dropped = 0;
    m_lastDropped.clear();
}

void OccurrenceList::publish() {
    // Qt counts rows as int.
    const qint64 rows = std::min<qint64>(m_rows, std::numeric_limits<int>::max());
    if (rows <= m_published) return;
    beginInsertRows({}, int(m_published), int(rows - 1));
    m_published = rows;
    endInsertRows();
}

void OccurrenceList::clear() {
    beginResetModel();
    m_segments.clear();
    m_texts.clear();
    m_prefixes.clear();
    m_rows = m_published = 0;
    m_runTexts = m_dropped = 0;
    m_lastDropped.clear();
    endResetModel();
}

QString OccurrenceList::text(qint64 row) const {
    if (row < 0 || row >= m_rows) return {};
    // This finds the first segment starting after row, so the one before it holds the row; the
    // first starts at 0.
    auto it = std::upper_bound(m_segments.begin(), m_segments.end(), row,
                               [](qint64 r, const Segment& s) { return r < s.firstRow; });
    const Segment& s = *std::prev(it);
    if (s.text >= 0) return m_texts.at(s.text);
    return m_prefixes.at(s.prefix) + QString::number(s.firstLine + (row - s.firstRow)) + u'.';
}

int OccurrenceList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_published); }

QVariant OccurrenceList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return text(index.row());
}

}  // namespace vexqz::in86
