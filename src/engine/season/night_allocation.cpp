/*
 * Fills one night greedily: targets are ranked by urgency, then each in turn gets one run of
 * blocks in the longest stretch still free. For each target longest_free finds the stretch,
 * count_frames settles the frames per filter that fit into it, and a clamp sets the start. The
 * blocks placed so far are the only state handed from one target to the next, and their times do
 * not change afterwards, so rank decides who chooses first. Nothing is kept between calls: the
 * caller lowers missing_seconds before it asks for the next night.
 */
#include "season/night_allocation.h"

#include <algorithm>
#include <numeric>

namespace zelvaro {
namespace {

// Light below this counts as none: sums of seconds carry rounding.
constexpr double NOTHING_MISSING = 1e-6;

double missing_total(const TargetNight& target) {
    double total = 0;
    // Clamped per filter, so that one filter's surplus cannot hide what another still lacks.
    for (const FilterNeed& f : target.filters) total += std::max(0.0, f.missing_seconds);
    return total;
}

int whole_minutes(int frames, int frame_seconds) {
    const long long seconds = static_cast<long long>(frames) * frame_seconds;
    // Rounds up to full minutes: 3 frames of 50 s are 150 s, (150 + 59) / 60 = 3 minutes.
    return static_cast<int>((seconds + 59) / 60);
}

// The longest stretch of `usable` that keeps `setup` minutes from every block, the earliest
// of equal ones; an empty span when nothing is free.
MinuteSpan longest_free(MinuteSpan usable, const std::vector<FilterBlock>& taken, int setup) {
    std::vector<MinuteSpan> busy;
    // Widening the blocks by the set-up turns the distance rule into a plain gap search. With
    // usable [0, 300), a block [100, 160) and setup 5, the gaps are [0, 95) and [165, 300), and
    // the second wins.
    for (const FilterBlock& b : taken) busy.push_back({b.start_minute - setup, b.end_minute + setup});
    std::sort(busy.begin(), busy.end(), [](MinuteSpan a, MinuteSpan b) { return a.start < b.start; });
    MinuteSpan best{usable.start, usable.start};
    int from = usable.start;
    auto consider = [&](int to) {
        // A busy span may begin after the usable interval ends.
        to = std::min(to, usable.end);
        if (to - from > best.end - best.start) best = {from, to};
    };
    for (MinuteSpan b : busy) {
        if (b.start > from) consider(b.start);
        // Widened spans can overlap or nest, so the free edge must not move backwards.
        from = std::max(from, b.end);
        if (from >= usable.end) break;
    }
    if (from < usable.end) consider(usable.end);
    return best;
}

struct FrameCounts {
    std::vector<int> frames;  // per filter
    int minutes = 0;
    bool finishes = false;    // nothing is missing after them
};

// Frames one at a time to the filter furthest from its goal that still fits into `room` minutes.
FrameCounts count_frames(const TargetNight& target, int room, double clear_percent) {
    const std::size_t n = target.filters.size();
    FrameCounts counts{std::vector<int>(n, 0), 0, false};
    std::vector<int> minutes(n, 0);
    for (;;) {
        int chosen = -1;
        double furthest = 0;
        for (std::size_t f = 0; f < n; ++f) {
            const FilterNeed& need = target.filters[f];
            const double left = need.missing_seconds - expected_seconds(counts.frames[f], need.frame_seconds, clear_percent);
            if (left <= NOTHING_MISSING || need.goal_seconds <= 0) continue;
            const int grown = whole_minutes(counts.frames[f] + 1, need.frame_seconds);
            // Swaps the filter's old rounded minutes for the new ones. With 90 s frames the first
            // costs 2 minutes, the second only 1 more.
            if (counts.minutes - minutes[f] + grown > room) continue;
            const double fraction = left / need.goal_seconds;
            // The strict comparison leaves ties to the earlier filter.
            if (chosen < 0 || fraction > furthest) chosen = int(f), furthest = fraction;
        }
        if (chosen < 0) break;
        const FilterNeed& need = target.filters[std::size_t(chosen)];
        ++counts.frames[std::size_t(chosen)];
        const int grown = whole_minutes(counts.frames[std::size_t(chosen)], need.frame_seconds);
        counts.minutes += grown - minutes[std::size_t(chosen)];
        minutes[std::size_t(chosen)] = grown;
    }
    // Checked afresh, because the loop also ends when frames are missing but no longer fit.
    counts.finishes = true;
    for (std::size_t f = 0; f < n; ++f) {
        const FilterNeed& need = target.filters[f];
        if (need.goal_seconds > 0 &&
            need.missing_seconds - expected_seconds(counts.frames[f], need.frame_seconds, clear_percent) > NOTHING_MISSING)
            counts.finishes = false;
    }
    return counts;
}

}  // namespace

double expected_seconds(int frames, int frame_seconds, double clear_percent) {
    // Ten frames of 300 s at 40 percent count as 1200 s.
    return static_cast<double>(frames) * frame_seconds * clear_percent / 100.0;
}

std::vector<FilterBlock> allocate_night(const std::vector<TargetNight>& targets, int setup_minutes, double clear_percent) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].usable.end > targets[i].usable.start && missing_total(targets[i]) > NOTHING_MISSING) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TargetNight& x = targets[a];
        const TargetNight& y = targets[b];
        // 36000 s over 10 nights (3600 each) goes before 60000 s over 20 (3000 each).
        const double ux = missing_total(x) / std::max(1, x.nights_left);
        const double uy = missing_total(y) / std::max(1, y.nights_left);
        if (ux != uy) return ux > uy;
        if (x.season_end != y.season_end) return x.season_end < y.season_end;
        if (x.priority != y.priority) return x.priority < y.priority;
        return x.order < y.order;
    });
    std::vector<FilterBlock> blocks;
    for (std::size_t i : order) {
        const TargetNight& target = targets[i];
        const MinuteSpan free = longest_free(target.usable, blocks, setup_minutes);
        const FrameCounts counts = count_frames(target, free.end - free.start, clear_percent);
        // A target passed over here adds no block, so its stretch stays free for those ranked
        // after it.
        if (counts.minutes == 0 || (counts.minutes < MIN_BLOCK_MINUTES && !counts.finishes)) continue;
        // count_frames stays within the stretch, so the upper bound is not below the lower one, as
        // std::clamp requires. Best minute 200 with 90 minutes wants 155; in [180, 400) it becomes
        // 180.
        const int start = std::clamp(target.best_minute - counts.minutes / 2, free.start, free.end - counts.minutes);
        int at = start;
        for (std::size_t f = 0; f < target.filters.size(); ++f) {
            if (counts.frames[f] == 0) continue;
            const FilterNeed& need = target.filters[f];
            // Same rounding per filter as in count_frames, so the lengths add up to counts.minutes
            // and the run ends inside the stretch.
            const int length = whole_minutes(counts.frames[f], need.frame_seconds);
            blocks.push_back({target.id, need.name, at, at + length, counts.frames[f], need.frame_seconds});
            at += length;
        }
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const FilterBlock& a, const FilterBlock& b) { return a.start_minute < b.start_minute; });
    return blocks;
}

}  // namespace zelvaro
