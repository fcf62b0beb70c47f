/*
 * Reads single fields out of an object row and supplies the fallback when an optional part is
 * absent. The cell texts and the sort keys both draw on these functions, so a changed fallback can
 * affect display and order alike. The string views may point into the row and should not outlive
 * it.
 */
#include "table/row_fields.h"

#include "catalogue/catalog.h"
#include "base/clock_text.h"

namespace zelvaro {
namespace {

// The member pointer chooses start or end, so both share the same three outcomes.
std::string block_clock(const ObjectRow& row, int Block::*minute) {
    if (!row.schedule) return "";
    if (!row.schedule->block) return "—";
    return clock_text((*row.schedule->block).*minute);
}

}  // namespace


std::string_view class_name(const ObjectRow& row) { return type_name(row.entry.type); }

std::optional<std::string_view> size_text(const ObjectRow& row) {
    if (!row.entry.details) return std::nullopt;
    return row.entry.details->size_text;
}

std::optional<std::string_view> brightness_text(const ObjectRow& row) {
    if (!row.entry.details) return std::nullopt;
    return row.entry.details->brightness_text;
}

std::string_view discoverer(const ObjectRow& row) {
    return row.entry.details ? std::string_view(row.entry.details->discoverer) : "Unbekannt";
}

std::string_view discovery_year(const ObjectRow& row) {
    return row.entry.details ? std::string_view(row.entry.details->discovery_year) : "—";
}

std::string best_time_text(const ObjectRow& row) {
    return row.visibility ? clock_text(row.visibility->best_minute) : "";
}

std::string start_text(const ObjectRow& row) { return block_clock(row, &Block::start_minute); }
std::string end_text(const ObjectRow& row) { return block_clock(row, &Block::end_minute); }

long long total_exposure_seconds(const ObjectRow& row) {
    // Without a main block the total is 0, even if sky_blocks had entries.
    if (!row.schedule || !row.schedule->block) return 0;
    auto light = [](const Block& block) {
        // Filters, when present, replace the block's own frames: L 8×60 and R 4×60 give 480 + 240
        // = 720 seconds. The cast comes before the multiplication so that the product is formed in
        // long long.
        if (block.filters.empty()) return static_cast<long long>(block.frames) * block.frame_seconds;
        long long seconds = 0;
        for (const FilterFrames& filter : block.filters) seconds += static_cast<long long>(filter.frames) * filter.frame_seconds;
        return seconds;
    };
    // The main block counts only when sky_blocks is empty; otherwise the sum is taken from
    // sky_blocks alone.
    if (row.schedule->sky_blocks.empty()) return light(*row.schedule->block);
    long long seconds = 0;
    for (const Block& block : row.schedule->sky_blocks) seconds += light(block);
    return seconds;
}

}  // namespace zelvaro
