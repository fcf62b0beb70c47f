#include "planning/sky_schedule.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace zelvaro {

int schedule_frame_seconds(const ExposurePlan& plan) {
    int longest = 0;
    for (const FilterExposure& filter : plan.filters) longest = std::max(longest, filter.frame_seconds);
    return longest;
}

std::vector<FilterFrames> share_out_frames(long long minutes, const std::vector<FilterExposure>& filters,
                                           int extra_seconds) {
    std::vector<FilterFrames> frames;
    frames.reserve(filters.size());
    // The seconds a frame of filter i takes in the block.
    auto length_in_block = [&](size_t i) -> long long {
        const int length = frames[i].frame_seconds;
        return extra_seconds > 0 ? length + extra_seconds : 60 * frame_minutes(length);
    };
    double weight_sum = 0;
    for (const FilterExposure& filter : filters) {
        frames.push_back({filter.name, 0, frame_length(filter.frame_seconds), std::string(sky_word(filter.sky))});
        weight_sum += filter.share * double(length_in_block(frames.size() - 1));
    }
    long long left = 60 * minutes;
    // Frame counts in proportion to the shares: each filter's part of the time is its share
    // times its frame's minutes.
    for (size_t i = 0; i < filters.size(); ++i) {
        const long long length = length_in_block(i);
        const double part = double(60 * minutes) * filters[i].share * double(length) / weight_sum;
        // A share so large that the products overflow gets no more than the block holds; NaN none.
        const double count = std::min(part / double(length) + 1e-9, double(60 * minutes / length));
        frames[i].frames = count > 0 ? int(count) : 0;
        left -= frames[i].frames * length;
    }
    for (;;) {
        size_t behind = filters.size();
        for (size_t i = 0; i < filters.size(); ++i) {
            if (length_in_block(i) > left) continue;
            if (behind == filters.size() ||
                double(frames[i].frames) / filters[i].share < double(frames[behind].frames) / filters[behind].share)
                behind = i;
        }
        if (behind == filters.size()) break;
        ++frames[behind].frames;
        left -= length_in_block(behind);
    }
    return frames;
}

void share_out_blocks(std::vector<ObjectRow>& rows, const std::vector<FilterExposure>& filters, int extra_seconds) {
    if (filters.empty()) return;
    for (ObjectRow& row : rows) {
        if (!row.schedule || !row.schedule->block) continue;
        Block& block = *row.schedule->block;
        if (filters.size() == 1 && frame_length(filters[0].frame_seconds) == block.frame_seconds) continue;
        block.filters = share_out_frames(block.end_minute - block.start_minute, filters, extra_seconds);
    }
}

std::vector<ObjectRow> schedule_skies(std::vector<SkyRows> skies, const ScheduleOptions& options,
                                      std::vector<LeftOut>& left_out) {
    left_out.clear();
    // Every pair of target and sky is a row of its own for the scheduler, sky after sky.
    std::vector<const ObjectRow*> pairs;
    std::vector<std::pair<int, ObjectRow*>> sky_and_row;  // of each pair
    for (size_t s = 0; s < skies.size(); ++s)
        for (ObjectRow& row : skies[s].rows) {
            pairs.push_back(&row);
            sky_and_row.emplace_back(int(s), &row);
        }
    PlannedBlocks planned = schedule_blocks(pairs, options);

    // A target is the first sky's view of it: its first pair.
    std::vector<size_t> target_of(pairs.size());
    size_t target_count = 0;
    {
        std::unordered_map<std::string_view, size_t> position;  // id → its place among the targets
        position.reserve(pairs.size());
        for (size_t p = 0; p < pairs.size(); ++p) {
            target_of[p] = position.try_emplace(pairs[p]->entry.id, target_count).first->second;
            if (target_of[p] == target_count) ++target_count;
        }
        // Left out is a target no sky has a block for, named once (as its first sky missed).
        std::vector<bool> named(target_count, false);
        for (size_t p = 0; p < pairs.size(); ++p)
            if (planned.blocks[p]) named[target_of[p]] = true;
        for (LeftOut& out : planned.left_out) {
            const size_t target = position.at(out.id);
            if (named[target]) continue;
            named[target] = true;
            left_out.push_back(std::move(out));
        }
    }
    std::vector<ObjectRow> targets;
    targets.reserve(target_count);
    for (size_t p = 0; p < pairs.size(); ++p) {
        auto [sky, row] = sky_and_row[p];
        if (target_of[p] == targets.size()) {
            targets.push_back(std::move(*row));
            targets.back().schedule = ScheduleFields{};
        }
        if (!planned.blocks[p]) continue;
        Block& block = *planned.blocks[p];
        block.sky = sky;
        block.filters =
            share_out_frames(block.end_minute - block.start_minute, skies[size_t(sky)].filters, options.extra_seconds);
        std::vector<Block>& blocks = targets[target_of[p]].schedule->sky_blocks;
        if (blocks.empty()) blocks.reserve(skies.size());
        blocks.push_back(std::move(block));
    }
    for (ObjectRow& target : targets) {
        std::vector<Block>& blocks = target.schedule->sky_blocks;
        std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.start_minute < b.start_minute; });
        if (!blocks.empty()) target.schedule->block = blocks.front();
    }
    sort_in_planned_order(targets);
    return targets;
}

}  // namespace zelvaro
