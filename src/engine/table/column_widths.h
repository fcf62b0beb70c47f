#pragma once
// Fitting a column's width to its heading and its cell texts.
#include <functional>
#include <string_view>
#include <vector>

#include "table/cells.h"
#include "table/columns.h"

namespace zelvaro {

// Pixel width of one line of text in the table's font.
using TextWidth = std::function<int(std::string_view line)>;

// The heading's width plus 14, or the widest line of any of the column's cells plus 12 when
// that is more, and at least the column's fitted minimum: a heading or a cell line is never
// cut, whatever its font. The picture column always gets 420.
int fitted_width(Column column, const std::vector<CellTexts>& items, const TextWidth& text_width);
// The same under another heading (the night view's, or one with its sort arrow).
int fitted_width(Column column, std::string_view heading, const std::vector<CellTexts>& items,
                 const TextWidth& text_width);

}  // namespace zelvaro
