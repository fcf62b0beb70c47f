#pragma once
// The columns of the plan table: the picture column, the 13 data columns of every table, and
// "Bildfeld", which only a table of framed rows has (while equipment is chosen).
#include <array>
#include <optional>
#include <string_view>

namespace zelvaro {

// In display order; the data columns are numbered 1 … 13 by their value.
enum class Column {
    picture,
    object,
    type,
    short_text,
    ra,
    dec,
    size,
    brightness,
    exposure,
    start,
    best_time,
    end,
    altitude,
    moon_distance,
    framing,
};

inline constexpr int DATA_COLUMN_COUNT = 13;  // without "Bildfeld"

struct ColumnInfo {
    Column column;
    std::string_view key;    // what sorting and the status line name; empty for the picture
    std::string_view title;  // heading text
    int initial_width;       // pixels, until the first fill fits the widths
    int fitted_min;          // pixels; also the least a user can drag the column to
};

// The type heading looks like a link: each letter of "Typ" carries a combining low line,
// and a north east arrow follows.
inline constexpr std::array<ColumnInfo, DATA_COLUMN_COUNT + 2> COLUMNS = {{
    {Column::picture, "", "Bild / Nacht", 420, 420},
    {Column::object, "objekt", "Objekt", 52, 45},
    {Column::type, "typ", "T\u0332y\u0332p\u0332 \u2197", 125, 85},
    {Column::short_text, "kurztext", "Kurztext", 70, 120},
    {Column::ra, "ra", "RA", 70, 48},
    {Column::dec, "dec", "Dekl.", 70, 52},
    {Column::size, "größe", "Größe", 70, 70},
    {Column::brightness, "helligkeit", "Helligkeit", 70, 60},
    {Column::exposure, "belichtung", "Belichtung", 70, 70},
    {Column::start, "start", "Start", 70, 45},
    {Column::best_time, "beste zeit", "Beste Zeit", 70, 54},
    {Column::end, "ende", "Ende", 70, 45},
    {Column::altitude, "höhe", "Höhe", 70, 45},
    {Column::moon_distance, "mond", "Mondabstand", 70, 70},
    {Column::framing, "bildfeld", "Bildfeld", 70, 64},
}};

// A best-nights row holds its night, its count of visible objects and its coverage in these
// columns of an object row.
inline constexpr Column NIGHT_DATE_COLUMN = Column::object;
inline constexpr Column VISIBLE_COUNT_COLUMN = Column::type;
inline constexpr Column COVERAGE_COLUMN = Column::best_time;
// The table shows a best-nights row under headings of its own: its night, its visible objects,
// the objects it adds to the nights above it and the coverage up to it.
inline constexpr Column NEW_OBJECTS_VIEW_COLUMN = Column::short_text;
inline constexpr Column COVERAGE_VIEW_COLUMN = Column::ra;

constexpr const ColumnInfo& column_info(Column column) { return COLUMNS[static_cast<int>(column)]; }

// Position of a data column among the cell texts of a row (0 … 13).
constexpr int cell_index(Column column) { return static_cast<int>(column) - 1; }

// The data column with this key; none for any other text (the picture column has no key).
std::optional<Column> column_by_key(std::string_view key);

}  // namespace zelvaro
