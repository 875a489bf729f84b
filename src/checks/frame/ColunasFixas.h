#pragma once
// Frozen leading columns of a model-backed grid: a second view over the same rows that
// stands over the grid's left edge, scrolls with it vertically and stays put when the grid
// scrolls sideways. Its titles sort like the grid's.
#include <QObject>

class QTableView;

namespace vexqz {
class FlexGrid;
}

namespace vexqz::checks {

class ColunasFixas : public QObject {
    Q_OBJECT
public:
    explicit ColunasFixas(FlexGrid* grade);
    // Freezes the first n columns (0: none).
    void fixa(int n);
    int quantas() const { return m_n; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ajusta();

    FlexGrid* m_grade;
    QTableView* m_vista;
    int m_n = 0;
};

}  // namespace vexqz::checks
