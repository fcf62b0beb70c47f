/*
 * Handles a click on a heading: sort_by works out the new column and direction, sort_keys computes
 * one key per row, and reorder arranges the rows by those keys. Two kinds of absence must be kept
 * apart. A key holding NO_VALUE sends its row to the end, whereas a missing key (nullopt) cancels
 * the sort and leaves all rows in place.
 */
#include "table/sort_rows.h"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "catalogue/catalog.h"
#include "base/number_text.h"
#include "table/headings.h"
#include "table/row_fields.h"

namespace zelvaro {
namespace {

// Converts to a SortKey that is present but empty, which is not the same as returning nullopt.
constexpr std::monostate NO_VALUE;

// Times sort by their place in the night; a row never planned or left out has none.
SortKey block_key(const ObjectRow& row, int Block::*minute) {
    if (!row.schedule || !row.schedule->block) return NO_VALUE;
    return static_cast<long long>((*row.schedule->block).*minute);
}

std::optional<SortKey> brightness_key(const ObjectRow& row) {
    std::optional<std::string_view> text = brightness_text(row);
    // These texts stand for an unknown brightness, so the row merely sorts last. Any other text
    // must yield a number below, or the whole sort is called off.
    if (!text || *text == "—" || *text == "?") return NO_VALUE;
    std::optional<double> value = magnitude(row.entry);
    if (!value) return std::nullopt;
    return *value;
}

// A size sorts by its major axis as a number ("9.00 × 4.00′" before "10.00 × 8.00′"); a
// text without a leading number ("— × —′", none) has no value.
SortKey size_key(const ObjectRow& row) {
    const std::string_view text = size_text(row).value_or("");
    const size_t end = text.find_first_not_of("0123456789.");
    // For "9.00 × 4.00′" the search stops at index 4 and "9.00" is read as 9. For "— × —′" it
    // stops at 0, which means no leading number.
    if (std::optional<double> major = read_decimal(text.substr(0, end)); major && end != 0) return *major;
    return NO_VALUE;
}

bool has_no_value(const SortKey& key) { return std::holds_alternative<std::monostate>(key); }

// Needs at least one row; sort_by returns early on an empty table.
bool is_night_table(const std::vector<Row>& rows) { return std::holds_alternative<NightRow>(rows.front()); }

// Keys of every row, or none as soon as one row has none.
std::optional<std::vector<SortKey>> sort_keys(const std::vector<Row>& rows, Column column) {
    const bool night_table = is_night_table(rows);
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows) {
        // The first row fixes the kind of the table, and a mixed table is not sorted.
        if (night_table != std::holds_alternative<NightRow>(row)) return std::nullopt;
        if (night_table) {
            keys.push_back(night_sort_key(std::get<NightRow>(row), column));
        } else if (auto key = object_sort_key(std::get<ObjectRow>(row), column)) {
            keys.push_back(std::move(*key));
        } else {
            return std::nullopt;
        }
    }
    return keys;
}

void reorder(std::vector<Row>& rows, const std::vector<SortKey>& keys, bool reverse) {
    // Sorts positions instead of rows, so that keys and rows keep matching indices until the order
    // is final.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal keys keep their order also when descending, so descending is no plain reversal.
    // Rows without a value stay last whichever the direction.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // This has to come before the comparison of values, since a variant ranks monostate below
        // its other alternatives and would put such rows first when ascending. Two rows without a
        // value count as equal.
        if (has_no_value(keys[a]) || has_no_value(keys[b])) return !has_no_value(keys[a]) && has_no_value(keys[b]);
        // Swapping the operands, rather than negating the result, keeps equal keys equal. Keys 5,
        // none, 7, 5 give the positions 2, 0, 3, 1 when descending and 0, 3, 2, 1 when ascending.
        return reverse ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // Each position occurs once in order, so every row is moved from exactly once.
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

}  // namespace

std::optional<SortKey> object_sort_key(const ObjectRow& row, Column column) {
    const std::optional<Visibility>& seen = row.visibility;
    switch (column) {
        // A number is used because as text a 10 would come before a 2.
        case Column::object: return static_cast<long long>(messier_number(row.entry.id));
        case Column::type:
        // The short text column sorts by class name too, not by the sentence it shows.
        case Column::short_text: return std::string(class_name(row));
        case Column::ra: return row.entry.ra;
        case Column::dec: return row.entry.dec;
        case Column::size: return size_key(row);
        case Column::brightness: return brightness_key(row);
        case Column::exposure: {
            const auto seconds = total_exposure_seconds(row);
            if (seconds == 0) return NO_VALUE;  // the "—" of the table
            return seconds;
        }
        case Column::start: return block_key(row, &Block::start_minute);
        case Column::best_time: return seen ? SortKey(static_cast<long long>(seen->best_minute)) : NO_VALUE;
        case Column::end: return block_key(row, &Block::end_minute);
        case Column::altitude: return seen ? SortKey(seen->best_altitude) : NO_VALUE;
        case Column::moon_distance: return seen ? SortKey(seen->moon_distance) : NO_VALUE;
        case Column::framing:
            return row.framing && row.framing->fill_percent ? SortKey(*row.framing->fill_percent) : NO_VALUE;
        // Falls through to nullopt, as the picture offers nothing to compare.
        case Column::picture: break;
    }
    return std::nullopt;
}

SortKey night_sort_key(const NightRow& row, Column column) {
    if (column == VISIBLE_COUNT_COLUMN) return static_cast<long long>(row.visible_count);
    if (column == NEW_OBJECTS_VIEW_COLUMN) return static_cast<long long>(row.new_objects);
    if (column == COVERAGE_VIEW_COLUMN) return static_cast<long long>(row.coverage_so_far);
    // Days since the epoch, so earlier nights come first when ascending.
    return static_cast<long long>(std::chrono::sys_days(row.night).time_since_epoch().count());
}

std::string sort_status(Column column, bool reverse) {
    std::string status = "Sortiert nach ";
    status.append(column_info(column).key).append(": ").append(reverse ? "absteigend" : "aufsteigend").append(".");
    return status;
}

SortOutcome sort_by(std::vector<Row>& rows, const SortState& state, Column column) {
    SortOutcome outcome;
    outcome.state = state;
    if (rows.empty()) return outcome;
    // From no column, a click on RA gives RA ascending, a second click RA descending, and a click
    // on another column starts ascending again. The outcome holds this state before any key is
    // computed, so the exits below return it as well.
    if (state.column == column) {
        outcome.state.reverse = !state.reverse;
    } else {
        outcome.state = SortState{column, false};
    }
    // Needed for nights above all: night_sort_key would answer the picture column with the date
    // and sort by it.
    if (column == Column::picture) return outcome;
    std::optional<std::vector<SortKey>> keys = sort_keys(rows, column);
    if (!keys) return outcome;
    reorder(rows, *keys, outcome.state.reverse);
    outcome.sorted = true;
    // Asking after the reorder is fine, because sort_keys has let through rows of one kind only.
    if (!is_night_table(rows)) outcome.status = sort_status(column, outcome.state.reverse);
    return outcome;
}

}  // namespace zelvaro
