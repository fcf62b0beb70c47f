#pragma once
// Where the pointer is over the plan table: a column heading, a data cell or a picture cell,
// with the row's item and the column; and the events that report it.
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <functional>
#include <optional>

#include "table/columns.h"

class QTreeView;

namespace zelvaro {

enum class HoverArea { heading, data_cell, picture_cell };

// What a hover tip belongs to. Equal targets keep the open tip; a refill of the table makes
// new items, so the same place then is a new target.
struct HoverTarget {
    HoverArea area = HoverArea::heading;
    QPersistentModelIndex item;  // the row's picture cell; invalid for a heading
    Column column = Column::picture;
    bool operator==(const HoverTarget&) const = default;
};

// The target at `tree_pos` (the view's own coordinates); none for the gap between two
// headings where a column edge can be dragged, the space below the last row or right of the
// last column, and everything outside the header and the viewport.
std::optional<HoverTarget> hover_target_at(const QTreeView& tree, QPoint tree_pos);

// x of `tree_pos` inside the row picture of the target's row; 0 when the row has no cell box.
int picture_local_x(const QTreeView& tree, const HoverTarget& target, QPoint tree_pos);

// Reports pointer motion, leaving, left presses and context menu requests over the view's
// viewport and header in the view's coordinates, before the view handles them; never
// swallows an event.
class TablePointerWatch : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(QPoint tree_pos, QPoint screen_pos)> moved;
        std::function<void()> left;
        std::function<void(QPoint tree_pos)> left_pressed;
        std::function<void()> context_menu;
    };
    TablePointerWatch(QTreeView* tree, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* tree_;
    Handlers handlers_;
};

}  // namespace zelvaro
