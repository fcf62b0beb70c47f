#include "planning/sky_schedule.h"

#include <algorithm>
#include <map>
#include <string>

namespace zelvaro {

int schedule_frame_seconds(const ExposurePlan& plan) {
    int longest = 0;
    for (const FilterExposure& filter : plan.filters) longest = std::max(longest, filter.frame_seconds);
    return longest;
}

std::vector<FilterFrames> share_out_frames(long long minutes, const std::vector<FilterExposure>& filters,
                                           int extra_seconds) {
    std::vector<FilterFrames> frames;
    std::vector<long long> lengths;  // seconds a frame takes in the block
    double weight_sum = 0;
    for (const FilterExposure& filter : filters) {
        const int length = frame_length(filter.frame_seconds);
        frames.push_back({filter.name, 0, length});
        lengths.push_back(extra_seconds > 0 ? length + extra_seconds : 60 * frame_minutes(length));
        weight_sum += filter.share * double(lengths.back());
    }
    long long left = 60 * minutes;
    // Frame counts in proportion to the shares: each filter's part of the time is its share
    // times its frame's minutes.
    for (size_t i = 0; i < filters.size(); ++i) {
        const double part = double(60 * minutes) * filters[i].share * double(lengths[i]) / weight_sum;
        // A share so large that the products overflow gets no more than the block holds; NaN none.
        const double count = std::min(part / double(lengths[i]) + 1e-9, double(60 * minutes / lengths[i]));
        frames[i].frames = count > 0 ? int(count) : 0;
        left -= frames[i].frames * lengths[i];
    }
    for (;;) {
        size_t behind = filters.size();
        for (size_t i = 0; i < filters.size(); ++i) {
            if (lengths[i] > left) continue;
            if (behind == filters.size() ||
                double(frames[i].frames) / filters[i].share < double(frames[behind].frames) / filters[behind].share)
                behind = i;
        }
        if (behind == filters.size()) break;
        ++frames[behind].frames;
        left -= lengths[behind];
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
    // Every pair of target and sky is a row of its own for the scheduler. A sky's rows share
    // their night's list of Sun and Moon samples, which tells the pairs' skies apart after the
    // scheduler has reordered them.
    std::vector<ObjectRow> pairs;
    std::map<const void*, int> sky_of_samples;
    for (size_t s = 0; s < skies.size(); ++s)
        for (const ObjectRow& row : skies[s].rows) {
            sky_of_samples[row.visibility->scale_samples.get()] = int(s);
            pairs.push_back(row);
        }
    left_out = schedule_observations(pairs, options);

    std::vector<ObjectRow> targets;
    std::map<std::string, size_t> position;  // id → its place in `targets`
    for (const SkyRows& sky : skies)
        for (const ObjectRow& row : sky.rows)
            if (position.try_emplace(row.entry.id, targets.size()).second) {
                targets.push_back(row);
                targets.back().schedule = ScheduleFields{};
            }
    for (const ObjectRow& pair : pairs) {
        if (!pair.schedule || !pair.schedule->block) continue;
        Block block = *pair.schedule->block;
        block.sky = sky_of_samples.at(pair.visibility->scale_samples.get());
        block.filters =
            share_out_frames(block.end_minute - block.start_minute, skies[size_t(block.sky)].filters, options.extra_seconds);
        targets[position.at(pair.entry.id)].schedule->sky_blocks.push_back(std::move(block));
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
