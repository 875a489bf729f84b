#pragma once
// A line edit that shows a value it cannot edit whole: read-only, a text wider than the box is
// wrapped over as many lines as it takes at the box's width, and the box asks for their height
// (its window's frame follows). Editable, or with a text that fits, it is a plain line edit, of
// the height it always had; the windows reach it as a QLineEdit, by name, as before.
#include <QLineEdit>

namespace vexqz {

class WrappingLineEdit : public QLineEdit {
public:
    explicit WrappingLineEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // Whether the value is shown wrapped now: read-only, and wider than the box.
    bool wraps() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the text has inside the box at width: the frame's and the text's margins off.
    QRect textRoom(const QRect& box) const;
    int wrappedHeight(int width) const;
    void recheck();
    mutable int m_asked = -1;
};

}  // namespace vexqz
