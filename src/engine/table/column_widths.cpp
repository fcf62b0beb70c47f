/*
 * Finds the pixel width a column needs by measuring its heading and every line of its cells with
 * the caller's text_width, then applying the column's minimum.
 */
#include "table/column_widths.h"

#include <algorithm>

namespace zelvaro {

int fitted_width(Column column, const std::vector<CellTexts>& items, const TextWidth& text_width) {
    return fitted_width(column, column_info(column).title, items, text_width);
}

int fitted_width(Column column, std::string_view heading, const std::vector<CellTexts>& items,
                 const TextWidth& text_width) {
    const ColumnInfo& info = column_info(column);
    // The picture column has no cell text to measure.
    if (column == Column::picture) return info.fitted_min;
    int required = text_width(heading) + 14;
    for (const CellTexts& item : items) {
        std::string_view text = cell(item, column);
        for (std::size_t from = 0;;) {
            std::size_t end = text.find('\n', from);
            // For the last line end is npos, and substr cuts the oversized count at the end of the
            // text. "Beste\nZeit" is measured as 0 to 5, then from 6 on.
            required = std::max(required, text_width(text.substr(from, end - from)) + 12);
            if (end == std::string_view::npos) break;
            from = end + 1;
        }
    }
    // The maximum was meant for the narrow default font; a wider font's text is never cut.
    return std::max(required, info.fitted_min);
}

}  // namespace zelvaro
