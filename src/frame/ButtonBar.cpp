#include "frame/ButtonBar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vexqz {

QPushButton* botaoDaBarra(QWidget* window, QBoxLayout* row, const QString& name, const QString& caption,
                          const QString& hint) {
    auto* b = new QPushButton(caption, window);
    b->setObjectName(name);
    b->setProperty("dica", hint);
    b->installEventFilter(window);
    if (row) row->addWidget(b);
    return b;
}

QLabel* linhaDeDica(QWidget* window, QBoxLayout* layout) {
    auto* l = new QLabel(window);
    l->setObjectName(QStringLiteral("lblComentário"));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(l->fontMetrics().height() + 8);
    layout->addWidget(l);
    return l;
}

}  // namespace vexqz
