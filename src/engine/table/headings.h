#pragma once
// What a column heading says: its title (the night view has titles of its own), the sort
// arrow of the column the rows are sorted by, and the plain name the status line gives it.
#include <string>

#include "table/columns.h"

namespace zelvaro {

enum class SortArrow { none, ascending, descending };
enum class TableKind { objects, nights };

// The object table's title of `column`; for nights "Nacht", "Sichtbare Objekte", "Neue Objekte",
// "Abdeckung" over the columns that hold them, "Dunkelheit und Mond" over the picture, else empty.
std::string heading_title(Column column, TableKind kind = TableKind::objects);

// The title with " ▲" (ascending) or " ▼" (descending) after it, or alone.
std::string heading_text(Column column, SortArrow arrow, TableKind kind = TableKind::objects);

// The heading in two lines where a narrow window needs the room ("Beste\nZeit",
// "Mond-\nabstand"); the others as heading_text gives them.
std::string wrapped_heading_text(Column column, SortArrow arrow, TableKind kind = TableKind::objects);

}  // namespace zelvaro
