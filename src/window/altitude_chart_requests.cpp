/*
 * Turns double-clicks and context menu requests on a table into chart windows. Both paths gather
 * rows with chart_rows, ask the source for a chart and do nothing when it has none; the
 * double-click opens the window at once, the menu only when its action is chosen.
 */
#include "window/altitude_chart_requests.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QTreeView>
#include <algorithm>

#include "table/columns.h"
#include "window/altitude_chart_window.h"

namespace zelvaro {

std::vector<int> chart_rows(const QTreeView& tree, int clicked) {
    std::vector<int> rows;
    for (const QModelIndex& index : tree.selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no order. With 7, 3 and 5 selected, a click on 5 gives 3, 5, 7
    // and a click on 9 gives 9 alone.
    std::sort(rows.begin(), rows.end());
    if (std::find(rows.begin(), rows.end(), clicked) == rows.end()) rows = {clicked};
    return rows;
}

void watch_chart_requests(QTreeView* tree, QWidget* owner, Desktop* desktop, ChartSource source) {
    auto open = [owner, desktop, folder = source.save_folder](AltitudeChart chart) {
        (new AltitudeChartWindow(owner, desktop, std::move(chart), folder))->show();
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
        // popup() returns at once, so the menu lives on the heap and frees itself on closing.
        auto* menu = new QMenu(tree);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(menu->addAction("Höhenverlauf anzeigen"), &QAction::triggered, tree,
                         [open, chart = std::move(*chart)] { open(chart); });
        // `at` is in viewport coordinates, as indexAt expects.
        menu->popup(tree->viewport()->mapToGlobal(at));
    });
}

}  // namespace zelvaro
