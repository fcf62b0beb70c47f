#pragma once
// The hover help of the plan table's columns: a heading shows its column's text, a data
// cell the same text with the cell's content below it.
#include <array>
#include <string>
#include <string_view>

#include "table/columns.h"
#include "table/headings.h"

namespace zelvaro {

// One help text per column, in column order (the picture column first).
extern const std::array<std::string_view, DATA_COLUMN_COUNT + 2> HEADER_TIPS;

// The help under the night view's headings; empty for the columns it leaves empty.
extern const std::array<std::string_view, DATA_COLUMN_COUNT + 2> NIGHT_TIPS;

inline std::string_view column_tip(Column column, TableKind kind = TableKind::objects) {
    return (kind == TableKind::nights ? NIGHT_TIPS : HEADER_TIPS)[static_cast<int>(column)];
}

// The tip of a data cell: the column's help, an empty line, "Dieser Eintrag: " and the cell
// text with its own line breaks (also when it is empty).
std::string cell_tip(Column column, std::string_view cell_text);
// The same below another help text.
std::string cell_tip(std::string_view help, std::string_view cell_text);

}  // namespace zelvaro
