/*
 * Lays items out from left to right at their size hints and starts a new row when the next one
 * does not fit. One walk, arrange(), serves both measuring for heightForWidth() and placing for
 * setGeometry(), so the height reported and the rows drawn agree. The layout owns its items until
 * takeAt() hands them out.
 */
#include "window/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace zelvaro {

FlowLayout::FlowLayout(QWidget* parent, int horizontal_gap, int vertical_gap)
    : QLayout(parent), horizontal_gap_(horizontal_gap), vertical_gap_(vertical_gap) {}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

// Null for an index out of range is what ends the destructor's loop and other loops that empty a
// layout.
QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const {
    // The widest control decides how narrow the row may get.
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
    // All in one row.
    int width = 0, height = 0;
    for (const QLayoutItem* item : items_) {
        // A gap goes only between items: three of width 50 with a gap of 6 give 162.
        if (width) width += horizontal_gap_;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    // Only the width is capped; the height stays that of a single row, and the height after
    // wrapping comes from heightForWidth().
    if (hint_width_ > 0) width = std::min(width, hint_width_);
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), row_height = 0;
    // The items of the line being filled, placed once it is full: each centred on the line's
    // height, so that a caption stands level with the field beside it.
    QList<QPair<QLayoutItem*, QPoint>> line;
    auto place_line = [&] {
        if (apply)
            for (const auto& [item, at] : line) {
                const QSize size = item->sizeHint();
                // In a row 30 high, an item 20 high moves down by 5.
                item->setGeometry(QRect(QPoint(at.x(), at.y() + (row_height - size.height()) / 2), size));
            }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        // The first item of a row is never wrapped, however wide. QRect::right() is one less than
        // the edge, hence the 1: in an area from 0 of width 100, an item of width 40 at x 60
        // stays, one of 41 wraps.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            // Has to run before row_height is reset, since it centres the finished row by that
            // value.
            place_line();
            x = area.x();
            y += row_height + vertical_gap_;
            row_height = 0;
        }
        line.append({item, QPoint(x, y)});
        x += size.width() + horizontal_gap_;
        row_height = std::max(row_height, size.height());
    }
    // The loop places a row only when the next begins, so the last one is still waiting.
    place_line();
    const QMargins m = contentsMargins();
    return y + row_height - rect.y() + m.bottom();
}

}  // namespace zelvaro
