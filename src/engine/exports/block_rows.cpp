/*
 * Prepares scheduled rows for sequence exports, which work block by block. rows_per_block copies a
 * target once for each of its sky blocks, and block_filters then lists what such a block exposes,
 * in the same form for one filter or several.
 */
#include "exports/block_rows.h"

#include <algorithm>

namespace zelvaro {

std::vector<ObjectRow> rows_per_block(const std::vector<const ObjectRow*>& targets) {
    std::vector<ObjectRow> rows;
    bool several_skies = false;
    for (const ObjectRow* target : targets) {
        const std::vector<Block>& blocks = target->schedule.value().sky_blocks;
        if (blocks.empty()) {
            rows.push_back(*target);
            continue;
        }
        several_skies = true;
        for (const Block& block : blocks) {
            ObjectRow row = *target;
            // The sky list is emptied so that blocks_of and has_filters read the copy by this one
            // block.
            row.schedule = ScheduleFields{block, {}};
            rows.push_back(std::move(row));
        }
    }
    if (several_skies)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ObjectRow& a, const ObjectRow& b) { return block_start_minute(a) < block_start_minute(b); });
    return rows;
}

std::vector<FilterFrames> block_filters(const Block& block, const std::string& filter_name) {
    if (!block.filters.empty()) return block.filters;
    return {FilterFrames{.name = filter_name, .frames = block.frames, .frame_seconds = block.frame_seconds}};
}

}  // namespace zelvaro
