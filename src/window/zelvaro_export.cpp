// "Tabelle exportieren" and Ctrl+C on the table: what the table shows, cell by cell, or the
// records behind it as JSON.
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>

#include "session/export_bytes.h"
#include "files/atomic_save.h"
#include "window/plan_table_model.h"
#include "window/zelvaro.h"

namespace zelvaro {
namespace {

// Copies the cells in the order of `picked`; every index in it must be a valid row of `items`, as
// there is no range check.
std::vector<CellTexts> cells_of(const std::vector<TableItem>& items, const std::vector<int>& picked) {
    std::vector<CellTexts> cells;
    cells.reserve(picked.size());
    for (int row : picked) cells.push_back(items[size_t(row)].cells);
    return cells;
}

// Row numbers in table order: three items give 0, 1, 2.
std::vector<int> all_of(const std::vector<TableItem>& items) {
    std::vector<int> rows(items.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    return rows;
}

}  // namespace

// Works from the session's records, not from the cells. The bytes are complete before the disk is
// touched, so a failing conversion leaves an existing file of that name as it was.
void Zelvaro::export_table() {
    if (session_.rows().empty()) return;
    SaveDialog dialog;
    dialog.default_suffix = "csv";
    dialog.filters = {{"CSV", "*.csv"}, {"JSON", "*.json"}, {"Text", "*.txt"}};
    std::optional<QString> path = setup_.desktop->save_file_name(root_, dialog);
    if (!path) return;
    std::string bytes;
    try {
        // The format follows from the chosen path alone; the filter picked in the dialog is not
        // passed on. It stands inside the try so that a failure here is reported like one of the
        // conversion.
        bytes = export_bytes(session_.rows(), export_format(path->toStdString()));
    } catch (const std::exception& failure) {
        return error("Export fehlgeschlagen:\n" + QString::fromUtf8(failure.what()));
    }
    // A write failure comes back as a text, and an empty optional means success.
    if (auto failure = save_atomically(*path, QByteArray::fromStdString(bytes)))
        return error("Export fehlgeschlagen:\n" + *failure);
    set_status("Export gespeichert: " + *path);
}

// Row numbers refer to the model's items, so they match what is on screen after any sorting.
void Zelvaro::copy_rows() {
    const std::vector<TableItem>& items = model_->items();
    std::vector<int> picked;
    for (const QModelIndex& index : tree_->selectionModel()->selectedRows()) picked.push_back(index.row());
    std::sort(picked.begin(), picked.end());  // table order, whatever the order of selecting
    // Without a selection the whole table is copied, and the status then counts all its rows.
    if (picked.empty()) picked = all_of(items);
    setup_.desktop->set_clipboard_text(qt_text(clipboard_text(cells_of(items, picked))));
    set_status(QString("%1 Zeile(n) in die Zwischenablage kopiert.").arg(picked.size()));
}

}  // namespace zelvaro
