#pragma once
// A row of controls that wraps onto further rows when the width runs out, so that a narrow
// window never cuts a caption.
#include <QLayout>
#include <QList>

namespace zelvaro {

class FlowLayout : public QLayout {
public:
    FlowLayout(QWidget* parent, int horizontal_gap, int vertical_gap);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    // The width the row asks for at most; by default all its items in one row.
    void set_hint_width(int width) { hint_width_ = width; }

private:
    // Lays the items out in `rect` (only measures when `apply` is false); the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontal_gap_;
    int vertical_gap_;
    int hint_width_ = 0;  // none when 0
};

}  // namespace zelvaro
