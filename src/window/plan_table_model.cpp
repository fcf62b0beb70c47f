/*
 * Feeds the plan table's view from a list of ready-made items, so that painting a cell looks up a
 * stored picture or text. reset_items swaps the whole list and works out from its first row
 * whether the table is about nights or objects; set_picture exchanges a single picture afterwards.
 * Heading texts are built on request from the row kind, the sort arrow and the wrapped flags, and
 * a change to one of these is announced with headerDataChanged so that the view asks again.
 */
#include "window/plan_table_model.h"

#include "table/columns.h"
#include "table/headings.h"
#include "window/qt_text.h"

namespace zelvaro {

void PlanTableModel::reset_items(std::vector<TableItem> items) {
    beginResetModel();
    const TableKind before = kind_;
    items_ = std::move(items);
    // night_at reads items_, so the new items must be in place first. Row 0 decides for the whole
    // table, and an empty list counts as objects.
    kind_ = !items_.empty() && night_at(0) ? TableKind::nights : TableKind::objects;
    endResetModel();
    // Announced after the reset, when headerData already answers with the new kind.
    if (kind_ != before) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void PlanTableModel::set_picture(int row, const QPixmap& picture) {
    if (row < 0 || row >= rowCount()) return;
    items_[size_t(row)].picture = picture;
    QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::DecorationRole});
}

const ObjectRow* PlanTableModel::object_at(int row) const {
    if (row < 0 || row >= rowCount() || !items_[size_t(row)].record) return nullptr;
    // get_if gives null for a record of the other kind, so a null result also tells the caller
    // that this is not an object row.
    return std::get_if<ObjectRow>(items_[size_t(row)].record);
}

const NightRow* PlanTableModel::night_at(int row) const {
    if (row < 0 || row >= rowCount() || !items_[size_t(row)].record) return nullptr;
    return std::get_if<NightRow>(items_[size_t(row)].record);
}

void PlanTableModel::set_wrapped_headings(std::vector<bool> wrapped) {
    if (wrapped == wrapped_) return;
    wrapped_ = wrapped;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void PlanTableModel::set_sort_arrow(int section, bool descending) {
    if (section == sorted_section_ && descending == descending_) return;
    sorted_section_ = section;
    descending_ = descending;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

std::vector<int> PlanTableModel::rows_showing(const std::string& id) const {
    std::vector<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (const ObjectRow* object = object_at(row); object && object->entry.id == id) rows.push_back(row);
    return rows;
}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(COLUMNS.size());
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const TableItem& item = items_[size_t(index.row())];
    if (index.column() == 0) return role == Qt::DecorationRole ? QVariant(item.picture) : QVariant();
    if (role == Qt::DisplayRole) return qt_text(cell(item.cells, COLUMNS[size_t(index.column())].column));
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) {
        // A sorted_section_ of -1 matches no section, since negative ones were turned away above,
        // and then no heading carries an arrow.
        const SortArrow arrow = section != sorted_section_ ? SortArrow::none
                                : descending_              ? SortArrow::descending
                                                           : SortArrow::ascending;
        const Column column = COLUMNS[size_t(section)].column;
        // wrapped_ starts empty and may be shorter than the column list; sections past its end get
        // the one-line heading.
        const bool wrapped = size_t(section) < wrapped_.size() && wrapped_[size_t(section)];
        return qt_text(wrapped ? wrapped_heading_text(column, arrow, kind()) : heading_text(column, arrow, kind()));
    }
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

}  // namespace zelvaro
