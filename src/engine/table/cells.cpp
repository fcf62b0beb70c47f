/*
 * Turns one table row into its list of cell texts, with the small formatters for numbers and units
 * underneath. An object row goes through object_cells, while a night row has two forms:
 * night_cells with worded counts, reached through row_cells, and night_view_cells with plain
 * counts, reached through view_cells. export_lines builds on the same functions and may turn one
 * object row into several lines. Each list is indexed by cell_index, so a text's position alone
 * tells its column.
 */
#include "table/cells.h"

#include <algorithm>

#include "planning/dates.h"
#include "base/number_text.h"
#include "table/row_fields.h"
#include "table/short_text.h"
#include "table/underlined_link.h"
#include "framing/frame_fit.h"

namespace zelvaro {

std::string ra_text(double ra_degrees) { return fixed_text(ra_degrees / 15.0, 2) + " h"; }

std::string dec_text(double dec_degrees) { return signed_fixed_text(dec_degrees, 2) + "°"; }

std::string whole_degrees_text(std::optional<double> degrees) {
    return degrees ? fixed_text(*degrees, 0) + "°" : "";
}

std::string brightness_text(std::optional<double> magnitude) {
    return magnitude ? fixed_text(*magnitude, 1) + "ᵐ" : "—";
}

namespace {

std::string filter_frames_text(const FilterFrames& filter) {
    return filter.name + " " + std::to_string(filter.frames) + "×" + std::to_string(filter.frame_seconds) + " s";
}

}  // namespace

std::string exposure_text(const ObjectRow& row) {
    // This test also guards the dereference at the end: a total other than 0 means that both the
    // schedule and its block exist.
    if (total_exposure_seconds(row) == 0) return "—";
    if (has_filters(row)) {
        std::string text;
        // Blocks are not merged, so a filter used in two blocks is named twice, as in "L 8×60 s, L
        // 4×60 s". The comma goes in only once a text is there, so a skipped filter leaves no
        // stray separator.
        for (const Block& block : blocks_of(row))
            for (const FilterFrames& filter : block.filters)
                if (filter.frames > 0) text += (text.empty() ? "" : ", ") + filter_frames_text(filter);
        return text;
    }
    const Block& block = *row.schedule->block;
    return std::to_string(block.frames) + "×" + std::to_string(block.frame_seconds) + " s";
}

CellTexts object_cells(const ObjectRow& row) {
    const std::optional<Visibility>& seen = row.visibility;
    // The list must have its final length here, because set writes by index without growing it.
    // Bildfeld has index 13 and so needs the 14th place, which is why the condition is the same as
    // the one on the last set.
    CellTexts cells(row.framing ? DATA_COLUMN_COUNT + 1 : DATA_COLUMN_COUNT);
    auto set = [&](Column column, std::string text) { cells[cell_index(column)] = std::move(text); };
    set(Column::object, row.entry.id);
    set(Column::type, underlined_link(class_name(row)));
    set(Column::short_text,
        wrapped_text(short_text_sentence(class_name(row), discoverer(row), discovery_year(row)),
                     SHORT_TEXT_WIDTH));
    set(Column::ra, ra_text(row.entry.ra));
    set(Column::dec, dec_text(row.entry.dec));
    set(Column::size, std::string(size_text(row).value_or("—")));
    set(Column::brightness, brightness_text(magnitude(row.entry)));
    set(Column::exposure, exposure_text(row));
    set(Column::start, start_text(row));
    set(Column::best_time, best_time_text(row));
    set(Column::end, end_text(row));
    set(Column::altitude, whole_degrees_text(seen ? std::optional(seen->best_altitude) : std::nullopt));
    set(Column::moon_distance, whole_degrees_text(seen ? std::optional(seen->moon_distance) : std::nullopt));
    if (row.framing) set(Column::framing, frame_fit_text(*row.framing));
    return cells;
}

CellTexts night_cells(const NightRow& row) {
    CellTexts cells(DATA_COLUMN_COUNT);
    // A night borrows object columns: here the counts land at index 1 and, for the coverage, index
    // 9. The view form below puts its coverage at index 3 instead, so the two lists are not
    // interchangeable.
    cells[cell_index(NIGHT_DATE_COLUMN)] = german_date(row.night);
    cells[cell_index(VISIBLE_COUNT_COLUMN)] = std::to_string(row.visible_count) + " sichtbare Objekte";
    cells[cell_index(COVERAGE_COLUMN)] = std::to_string(row.coverage) + " verschiedene";
    return cells;
}

bool has_framing_cells(const std::vector<CellTexts>& items) {
    // Length is the only mark of a framed row: 14 texts against 13.
    return std::any_of(items.begin(), items.end(), [](const CellTexts& cells) { return cells.size() > DATA_COLUMN_COUNT; });
}

CellTexts night_view_cells(const NightRow& row) {
    CellTexts cells(DATA_COLUMN_COUNT);
    cells[cell_index(NIGHT_DATE_COLUMN)] = german_date(row.night);
    cells[cell_index(VISIBLE_COUNT_COLUMN)] = std::to_string(row.visible_count);
    cells[cell_index(NEW_OBJECTS_VIEW_COLUMN)] = std::to_string(row.new_objects);
    cells[cell_index(COVERAGE_VIEW_COLUMN)] = std::to_string(row.coverage_so_far);
    return cells;
}

CellTexts view_cells(const Row& row) {
    if (const auto* night = std::get_if<NightRow>(&row)) return night_view_cells(*night);
    return object_cells(std::get<ObjectRow>(row));
}

std::vector<CellTexts> export_lines(const Row& row) {
    const ObjectRow* object = std::get_if<ObjectRow>(&row);
    // Nights and rows without filters take the ordinary single line.
    if (!object || !has_filters(*object)) return {row_cells(row)};
    std::vector<CellTexts> lines;
    for (const Block& block : blocks_of(*object)) {
        ObjectRow one = *object;
        // Start, end and exposure are read from the schedule, so a copy of the row that holds just
        // this block gives the lines this block's times.
        one.schedule = ScheduleFields{block, {}};
        for (const FilterFrames& filter : block.filters) {
            // Two blocks of three filters give six lines, or five when one of those filters has 0
            // frames.
            if (filter.frames <= 0) continue;
            CellTexts cells = object_cells(one);
            // object_cells lists all filters of the block here, so the cell is replaced by this
            // one filter's frames.
            cells[cell_index(Column::exposure)] = filter_frames_text(filter);
            lines.push_back(std::move(cells));
        }
    }
    return lines;
}

CellTexts row_cells(const Row& row) {
    if (const auto* night = std::get_if<NightRow>(&row)) return night_cells(*night);
    return object_cells(std::get<ObjectRow>(row));
}

}  // namespace zelvaro
