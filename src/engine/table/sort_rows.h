#pragma once
// Sorting the table rows by a clicked column heading.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/records.h"
#include "table/columns.h"

namespace zelvaro {

// The remembered sort; it survives every refill of the table.
struct SortState {
    std::optional<Column> column;  // the column last sorted by; none before the first click
    bool reverse = false;          // true for descending
};

struct SortOutcome {
    SortState state;                    // the state to remember from now on
    bool sorted = false;                // rows were sorted and the table is to be refilled
    std::optional<std::string> status;  // the new status line; none leaves it as it is
};

// One row's sort key. Texts compare by code point, which for UTF-8 is the byte order that
// std::string compares by (its char traits compare as unsigned char). A row without a value
// (std::monostate: no time, no brightness, a size without a number) sorts after every value
// in both directions.
using SortKey = std::variant<std::monostate, long long, double, std::string>;

// The key of an object row for a data column. None when the brightness text is needed but
// is neither a number nor "—" or "?".
std::optional<SortKey> object_sort_key(const ObjectRow& row, Column column);
// A night sorts by its counts under the columns that show them and by its date under every other.
SortKey night_sort_key(const NightRow& row, Column column);

// "Sortiert nach beste zeit: absteigend.": the column by its key, which stays when a heading wraps.
std::string sort_status(Column column, bool reverse);

// The heading click on `column`. Empty rows: nothing happens and `state` stays. Otherwise the
// same column flips the direction, another column sorts ascending; then `rows` is reordered in
// place, stably in both directions, by the keys of the table kind that its first row shows.
// An object table reports the sort in the status; a night table leaves the status alone.
// When a row has no key (an unreadable brightness, a row of the other kind, the picture
// column), `rows` stays as it was, while the new state is still returned.
SortOutcome sort_by(std::vector<Row>& rows, const SortState& state, Column column);

}  // namespace zelvaro
