/*
 * Looks a data column up by its exact, case-sensitive key, scanning COLUMNS in order.
 */
#include "table/columns.h"

namespace zelvaro {

std::optional<Column> column_by_key(std::string_view key) {
    for (const ColumnInfo& info : COLUMNS)
        if (info.column != Column::picture && info.key == key) return info.column;
    return std::nullopt;
}

}  // namespace zelvaro
