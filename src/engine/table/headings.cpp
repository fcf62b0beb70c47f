#include "table/headings.h"

namespace zelvaro {

std::string heading_text(Column column, SortArrow arrow) {
    std::string text(column_info(column).title);
    if (arrow == SortArrow::ascending) text += " \u25B2";
    if (arrow == SortArrow::descending) text += " \u25BC";
    return text;
}

std::string heading_name(Column column) {
    std::string name(column_info(column).title);
    for (const std::string_view mark : {"\u0332", " \u2197"})
        for (size_t at; (at = name.find(mark)) != std::string::npos;) name.erase(at, mark.size());
    return name;
}

}  // namespace zelvaro
