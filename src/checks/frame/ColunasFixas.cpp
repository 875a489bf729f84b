/*
 * Keeps the leading columns of a grid in view by laying a second table over its left edge, showing
 * the same model and selection. The caller gives the column count to fixa, which copies widths and
 * heights from the grid. From then on signals and the event filter keep scrolling, widths and
 * geometry in step through ajusta.
 */
#include "checks/frame/ColunasFixas.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include "platform/FlexGrid.h"

namespace vexqz::checks {

ColunasFixas::ColunasFixas(FlexGrid* grade) : QObject(grade), m_grade(grade), m_vista(new QTableView(grade)) {
    m_vista->setObjectName(grade->objectName() + QStringLiteral("Fixas"));
    m_vista->setFocusPolicy(Qt::NoFocus);
    m_vista->verticalHeader()->hide();
    m_vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vista->setVerticalScrollMode(grade->verticalScrollMode());
    m_vista->setFrameShape(QFrame::NoFrame);
    m_vista->horizontalHeader()->setHighlightSections(false);
    m_vista->setFont(grade->font());
    m_vista->setPalette(grade->palette());
    m_vista->setStyleSheet(grade->styleSheet());
    m_vista->setShowGrid(grade->showGrid());
    m_vista->hide();
    // Both are children of the grid, so the stacking order keeps the fixed columns painted above
    // its cells.
    grade->viewport()->stackUnder(m_vista);
    grade->installEventFilter(this);
    connect(grade->verticalScrollBar(), &QAbstractSlider::valueChanged, m_vista->verticalScrollBar(), &QAbstractSlider::setValue);
    // The two links do not loop, since setValue emits nothing when the value is unchanged.
    connect(m_vista->verticalScrollBar(), &QAbstractSlider::valueChanged, grade->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int largura) {
        if (c < m_n) m_vista->setColumnWidth(c, largura);
        ajusta();
    });
    connect(m_vista->horizontalHeader(), &QHeaderView::sectionClicked, m_grade, &FlexGrid::headingClicked);
}

void ColunasFixas::fixa(int n) {
    m_n = n;
    if (n <= 0 || !m_grade->model()) {
        m_vista->hide();
        return;
    }
    if (m_vista->model() != m_grade->model()) {
        m_vista->setModel(m_grade->model());
        // setModel gives the view a selection model of its own, so the shared one must be set
        // after it.
        m_vista->setSelectionModel(m_grade->selectionModel());
    }
    const int colunas = m_grade->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        // With n = 2 and five columns, 0 and 1 show and 2 to 4 are hidden.
        m_vista->setColumnHidden(c, c >= n);
        if (c < n) m_vista->setColumnWidth(c, m_grade->columnWidth(c));
    }
    m_vista->verticalHeader()->setDefaultSectionSize(m_grade->verticalHeader()->defaultSectionSize());
    m_vista->horizontalHeader()->setFixedHeight(m_grade->horizontalHeader()->height());
    m_vista->show();
    ajusta();
}

void ColunasFixas::ajusta() {
    if (m_n <= 0) return;
    int largura = 0;
    for (int c = 0; c < m_n; ++c) largura += m_grade->columnWidth(c);
    // Widths of 80 and 120 give a view 200 wide, which starts right of the row header and also
    // covers the headings.
    m_vista->setGeometry(m_grade->verticalHeader()->width() + m_grade->frameWidth(), m_grade->frameWidth(), largura,
                         m_grade->viewport()->height() + m_grade->horizontalHeader()->height());
    m_vista->verticalScrollBar()->setValue(m_grade->verticalScrollBar()->value());
}

bool ColunasFixas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grade && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ajusta();
    return QObject::eventFilter(watched, event);
}

}  // namespace vexqz::checks
