#pragma once
// What a column heading says: its title, the sort arrow of the column the rows are sorted by,
// and the plain name the status line gives it.
#include <string>

#include "table/columns.h"

namespace zelvaro {

enum class SortArrow { none, ascending, descending };

// The title with " ▲" (ascending) or " ▼" (descending) after it, or alone.
std::string heading_text(Column column, SortArrow arrow);

// The title as a word, without the link's marks and arrow: "Typ", "Größe", "Beste Zeit".
std::string heading_name(Column column);

}  // namespace zelvaro
