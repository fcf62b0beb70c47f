#pragma once
// The plan table: one item per row with its record, its picture and its 13 cell texts, as the
// last fill made them. Column 0 is the picture, columns 1 … 13 the data columns.
#include <QAbstractTableModel>
#include <QPixmap>
#include <vector>

#include "catalogue/records.h"
#include "table/cells.h"
#include "table/headings.h"

namespace zelvaro {

struct TableItem {
    const Row* record = nullptr;  // in the rows the table was filled from, which outlive the fill
    QPixmap picture;              // kept alive while the item shows it
    CellTexts cells;
};

class PlanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset_items(std::vector<TableItem> items);
    void set_picture(int row, const QPixmap& picture);
    const std::vector<TableItem>& items() const { return items_; }
    // The object row that view row `row` shows; none for a night row or a row out of range.
    const ObjectRow* object_at(int row) const;
    // The night row that view row `row` shows; none for an object row or a row out of range.
    const NightRow* night_at(int row) const;
    // The heading of `section` carries the sort arrow (none: section -1); the arrow is part
    // of the heading's text, so that the width fitting makes room for it.
    void set_sort_arrow(int section, bool descending);
    // The sections whose headings stand in two lines, for a window too narrow for them in one.
    void set_wrapped_headings(std::vector<bool> wrapped);
    // Nights or objects: the headings and the help follow what the rows are.
    TableKind kind() const { return kind_; }
    // The view rows that show object `id`.
    std::vector<int> rows_showing(const std::string& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TableItem> items_;
    // Kept apart: the old items' records are gone by the time the next rows arrive.
    TableKind kind_ = TableKind::objects;
    int sorted_section_ = -1;
    std::vector<bool> wrapped_;  // per section
    bool descending_ = false;
};

}  // namespace zelvaro
