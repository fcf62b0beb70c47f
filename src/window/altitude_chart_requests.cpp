/*
 * Turns double-clicks, keys and the context menu of the table into altitude chart windows. RowKeys
 * translates key presses into the tree's own signals, so mouse and keyboard share the two handlers
 * that watch_chart_requests connects. Each handler collects the rows with chart_rows, asks the
 * source for a chart and does nothing when there is none.
 */
#include "window/altitude_chart_requests.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>
#include <algorithm>

#include "table/columns.h"
#include "window/altitude_chart_window.h"

namespace zelvaro {

std::vector<int> chart_rows(const QTreeView& tree, int clicked) {
    std::vector<int> rows;
    // The selection model gives its rows in no promised order, hence the sort. With rows 5 and 2
    // selected, a click on 5 yields 2, 5 and a click on 7 yields 7 alone.
    for (const QModelIndex& index : tree.selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (std::find(rows.begin(), rows.end(), clicked) == rows.end()) rows = {clicked};
    return rows;
}

namespace {

// Enter acts on the current row as a double-click on it would; the Menu key and Shift+F10
// open the row's menu below the current row, where the keyboard user is looking.
class RowKeys : public QObject {
public:
    // The tree is also the parent, so the filter lives no longer than the tree it points to.
    explicit RowKeys(QTreeView* tree) : QObject(tree), tree_(tree) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = tree_->currentIndex();
        if (!current.isValid()) return false;
        // Moves to the object column because the double-click handler ignores the type column;
        // Enter would otherwise do nothing while a type cell is current.
        const QModelIndex row = current.siblingAtColumn(int(Column::object));
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool menu = key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
        if (enter && key->modifiers() == Qt::NoModifier) {
            emit tree_->doubleClicked(row);
            return true;
        }
        if (menu) {
            // Scrolling comes first: the rectangle must lie in the visible part, as the handler
            // finds the row again from this point with indexAt.
            tree_->scrollTo(row);
            const QRect cell = tree_->visualRect(row);
            emit tree_->customContextMenuRequested(QPoint(cell.left() + 4, cell.center().y()));
            return true;
        }
        return false;
    }

private:
    QTreeView* tree_;
};

}  // namespace

void watch_chart_requests(QTreeView* tree, QWidget* owner, Desktop* desktop, ChartSource source) {
    tree->installEventFilter(new RowKeys(tree));
    // Copies the folder and the callback, because the handlers run long after this function has
    // returned. The desktop is kept as a plain pointer and must outlive the tree.
    auto open = [owner, desktop, folder = source.save_folder, saved = source.saved](AltitudeChart chart) {
        auto* window = new AltitudeChartWindow(owner, desktop, std::move(chart), folder);
        window->set_saved_report(saved);
        window->show();
    };
    QObject::connect(tree, &QTreeView::doubleClicked, tree, [tree, source, open](const QModelIndex& index) {
        // The type cell is a link; its click has opened the article already.
        if (!index.isValid() || index.column() == int(Column::type)) return;
        if (auto chart = source.chart(chart_rows(*tree, index.row()))) open(std::move(*chart));
    });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [tree, source, open](QPoint at) {
        const QModelIndex index = tree->indexAt(at);
        if (!index.isValid()) return;
        std::optional<AltitudeChart> chart = source.chart(chart_rows(*tree, index.row()));
        if (!chart) return;  // night and catalogue rows have no chart
        auto* menu = new QMenu(tree);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The action keeps the chart computed when the menu opened, so a later change of selection
        // does not alter what it shows.
        QObject::connect(menu->addAction("Höhenverlauf anzeigen"), &QAction::triggered, tree,
                         [open, chart = std::move(*chart)] { open(chart); });
        // popup returns at once, so the menu lives on the heap and deletes itself on closing. The
        // position is in viewport coordinates, as indexAt above expects.
        menu->popup(tree->viewport()->mapToGlobal(at));
    });
}

}  // namespace zelvaro
