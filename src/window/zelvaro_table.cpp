// Filling, sorting and fitting the plan table.
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include "table/column_widths.h"
#include "table/columns.h"
#include "window/plan_table_model.h"
#include "window/row_picture.h"
#include "window/zelvaro.h"

namespace zelvaro {
namespace {
// The key under which rows without an object id keep their picture.
const std::string NIGHT_ROW_KEY = "#nacht";
// Counts rows from the top, not requests: rows whose thumbnail is stored or pending use up places
// too. The remaining rows get theirs on hover or selection.
constexpr size_t THUMBNAILS_PER_FILL = 12;
}  // namespace

// Draws a row with its stored thumbnail or, failing that, the placeholder, so a row can be shown
// before its download ends. apply_thumbnail calls this again once the image is there.
QPixmap Zelvaro::render_row_image(const Row& row) {
    const ObjectRow* object = std::get_if<ObjectRow>(&row);
    std::string key = object && !object->entry.id.empty() ? object->entry.id : NIGHT_ROW_KEY;
    auto stored = object ? thumbnail_images_.find(key) : thumbnail_images_.end();
    QPixmap picture = QPixmap::fromImage(render_row_picture(
        row, stored == thumbnail_images_.end() ? &placeholder_raw_ : &stored->second, tree_->devicePixelRatioF()));
    // All rows without an id share one key, so the map keeps just the last of their pictures; each
    // table item holds its own through the return value.
    row_images_[key] = picture;
    return picture;
}

void Zelvaro::populate_catalog() {
    session_.show_catalogue(*setup_.catalog);
    fill_tree(session_.rows());
    set_status("Messier-Katalog: 110 Objekte.");
}

// Rebuilds the table and the map from object id to item numbers, which apply_thumbnail needs to
// find its cells. Thumbnails are requested last, when map and model already agree.
void Zelvaro::fill_tree(const std::vector<Row>& rows) {
    tree_items_.clear();
    std::vector<TableItem> items;
    items.reserve(rows.size());
    for (const Row& row : rows) {
        items.push_back({render_row_image(row), row_cells(row)});
        // The item was just appended, so its number is the size minus one: 0 for the first row. An
        // id may own several items.
        if (const auto* object = std::get_if<ObjectRow>(&row))
            tree_items_[object->entry.id].push_back(int(items.size()) - 1);
    }
    model_->reset_items(std::move(items));
    // Must follow the reset, since the widths are measured from the model's items.
    optimal_columns();
    for (size_t i = 0; i < rows.size() && i < THUMBNAILS_PER_FILL; ++i)
        if (const auto* object = std::get_if<ObjectRow>(&rows[i])) fetch_thumbnail(*object);
}

void Zelvaro::optimal_columns() {
    QHeaderView* header = tree_->header();
    QFontMetrics metrics(tree_->font());
    TextWidth width = [&](std::string_view line) { return metrics.horizontalAdvance(qt_text(line)); };
    std::vector<CellTexts> cells;
    cells.reserve(model_->items().size());
    // The enum value of a column serves as its section number in the header, so both orders must
    // stay the same.
    for (const TableItem& item : model_->items()) cells.push_back(item.cells);
    // Headings are measured in the same font as the cells.
    for (const ColumnInfo& info : COLUMNS)
        header->resizeSection(static_cast<int>(info.column), fitted_width(info.column, cells, width));
}

// Sorting and status are independent outcomes: without a sort the table stays untouched, yet a
// message may still be shown.
void Zelvaro::sort_by(const std::string& key) {
    SortOutcome outcome = session_.sort_by(key);
    if (outcome.sorted) fill_tree(session_.rows());
    if (outcome.status) set_status(qt_text(*outcome.status));
}

}  // namespace zelvaro
