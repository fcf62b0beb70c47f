/*
 * Turns a pointer position over the table into the heading or cell below it, and reports the mouse
 * events that change it. TablePointerWatch filters the events of the two viewports, the header's
 * and the table's, and converts their positions to the tree's coordinates. Those are what
 * hover_target_at() and picture_local_x() expect, and each maps them back to the part it examines.
 */
#include "window/header_hover.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeView>

namespace zelvaro {
namespace {

// Where the header offers to drag a column edge, as the header itself decides it: within the
// grip margin of a section's edge whose column the user may resize.
bool on_column_edge(const QHeaderView& header, int x) {
    const int visual = header.visualIndexAt(x);
    if (visual < 0) return false;
    // Neighbours are found by visual position, while sizes, resize modes and Column values go by
    // logical index; the two differ once columns have been moved.
    const int section = header.logicalIndex(visual);
    const int left = header.sectionViewportPosition(section);
    const int grip = header.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &header);
    int edge_of = -1;
    // Near its left side a section offers the edge of the column before it, near its right side
    // its own. With left 100, width 80 and grip 4, x = 103 belongs to the previous column, x = 177
    // to this one and x = 140 to neither. The first column has no edge on its left.
    if (x < left + grip) edge_of = visual > 0 ? header.logicalIndex(visual - 1) : -1;
    else if (x > left + header.sectionSize(section) - grip) edge_of = section;
    return edge_of >= 0 && header.sectionResizeMode(edge_of) == QHeaderView::Interactive;
}

std::optional<HoverTarget> heading_at(const QHeaderView& header, int x) {
    const int section = header.logicalIndexAt(x);
    if (section < 0 || on_column_edge(header, x)) return std::nullopt;
    // The cast relies on Column values matching the logical column numbers of the table; the same
    // holds for the cells below.
    return HoverTarget{HoverArea::heading, {}, static_cast<Column>(section)};
}

}  // namespace

std::optional<HoverTarget> hover_target_at(const QTreeView& tree, QPoint tree_pos) {
    const QWidget* heading = tree.header()->viewport();
    const QPoint in_header = heading->mapFrom(&tree, tree_pos);
    // A position inside the visible header is decided there, even when the answer is none, and is
    // not looked up among the rows.
    if (tree.header()->isVisible() && heading->rect().contains(in_header)) return heading_at(*tree.header(), in_header.x());
    const QWidget* viewport = tree.viewport();
    const QPoint in_viewport = viewport->mapFrom(&tree, tree_pos);
    if (!viewport->rect().contains(in_viewport)) return std::nullopt;
    const QModelIndex index = tree.indexAt(in_viewport);
    if (!index.isValid()) return std::nullopt;
    const auto column = static_cast<Column>(index.column());
    // The item is taken from column 0 whichever cell was hit, so cells of one row share it and
    // differ only in `column`. A persistent index follows its row when others are inserted or
    // sorted and turns invalid when the row is removed.
    return HoverTarget{column == Column::picture ? HoverArea::picture_cell : HoverArea::data_cell,
                       QPersistentModelIndex(index.siblingAtColumn(0)), column};
}

int picture_local_x(const QTreeView& tree, const HoverTarget& target, QPoint tree_pos) {
    const QRect cell = tree.visualRect(target.item);
    if (!cell.isValid()) return 0;
    // The cell's corner is in viewport coordinates and has to be mapped to the tree first: a cell
    // at 10 in a viewport that starts at 1 has its left side at 11, so a pointer at 31 gives 20.
    return tree_pos.x() - tree.viewport()->mapTo(&tree, cell.topLeft()).x();
}

// The handlers are called without a check, so all four must be set; an empty std::function would
// throw on the first such event.
TablePointerWatch::TablePointerWatch(QTreeView* tree, Handlers handlers)
    : QObject(tree), tree_(tree), handlers_(std::move(handlers)) {
    // Without tracking, move events arrive only while a button is held down.
    tree_->setMouseTracking(true);
    tree_->header()->setMouseTracking(true);
    tree_->viewport()->installEventFilter(this);
    tree_->header()->viewport()->installEventFilter(this);
}

bool TablePointerWatch::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event's own screen position: the cursor may not have followed it yet.
        handlers_.moved(widget->mapTo(tree_, mouse->position().toPoint()), mouse->globalPosition().toPoint());
        break;
    }
    // Each viewport sends its own Leave, so this also runs when the pointer crosses from the rows
    // to the header.
    case QEvent::Leave: handlers_.left(); break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) handlers_.left_pressed(widget->mapTo(tree_, mouse->position().toPoint()));
        break;
    }
    case QEvent::ContextMenu: handlers_.context_menu(); break;
    default: break;
    }
    return false;
}

}  // namespace zelvaro
