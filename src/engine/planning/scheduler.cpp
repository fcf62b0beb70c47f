#include "planning/scheduler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "planning/site_and_limits.h"
#include "planning/ephemeris.h"
#include "base/number_text.h"

namespace zelvaro {
namespace {

constexpr double FALLBACK_MAGNITUDE = 9.0;
constexpr double MIN_WEIGHT = 0.35;
constexpr double MAX_WEIGHT = 3.5;

MinuteSpan usable_of(const ObjectRow& row) { return row.visibility.value().usable; }

using RowList = std::vector<const ObjectRow*>;

RowList pointers_to(const std::vector<ObjectRow>& records) {
    RowList list;
    list.reserve(records.size());
    for (const ObjectRow& row : records) list.push_back(&row);
    return list;
}

// Positions of `records` earliest usable end first; rows with equal intervals keep their order.
std::vector<size_t> deadline_order(const RowList& records) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const MinuteSpan x = usable_of(*records[a]);
        const MinuteSpan y = usable_of(*records[b]);
        if (x.end != y.end) return x.end < y.end;
        return x.start < y.start;
    });
    return order;
}

// One row's place in the deadline order. Minutes are 64-bit: setup times and frame lengths
// come straight from the form and may be near the ends of the int range.
struct Slot {
    size_t row = 0;
    long long usable_start = 0;
    long long usable_end = 0;
    int frames = 1;
    long long start_minute = 0;
    long long end_minute = 0;
};

std::vector<Slot> slots_in_deadline_order(const RowList& records,
                                          const std::vector<int>& frame_counts) {
    std::vector<Slot> slots;
    slots.reserve(records.size());
    for (size_t row : deadline_order(records)) {
        const MinuteSpan u = usable_of(*records[row]);
        slots.push_back({row, u.start, u.end, frame_counts[row], 0, 0});
    }
    return slots;
}

long long earliest_start(const std::vector<Slot>& slots) {
    long long earliest = slots.front().usable_start;
    for (const Slot& s : slots) earliest = std::min(earliest, s.usable_start);
    return earliest;
}

// The feasibility pass over slots already in deadline order; fills start and end.
bool place(std::vector<Slot>& slots, long long setup, BlockTiming timing) {
    if (slots.empty()) return true;
    long long cursor = earliest_start(slots) - setup;
    for (Slot& s : slots) {
        s.start_minute = std::max(s.usable_start, cursor + setup);
        s.end_minute = s.start_minute + timing.minutes(s.frames);
        if (s.end_minute > s.usable_end) return false;
        cursor = s.end_minute;
    }
    return true;
}

// The first pass that leaves out instead of failing: removes the slots whose block would end
// after their usable end (the cursor stays) and places the others.
std::vector<LeftOut> place_leaving_out(std::vector<Slot>& slots, const RowList& records,
                                       long long setup, BlockTiming timing) {
    std::vector<LeftOut> left_out;
    if (slots.empty()) return left_out;
    long long cursor = earliest_start(slots) - setup;
    std::erase_if(slots, [&](Slot& s) {
        s.start_minute = std::max(s.usable_start, cursor + setup);
        s.end_minute = s.start_minute + timing.minutes(s.frames);
        if (s.end_minute > s.usable_end) {
            left_out.push_back({records[s.row]->entry.id, s.end_minute - s.usable_end});
            return true;
        }
        cursor = s.end_minute;
        return false;
    });
    return left_out;
}

// A feasible schedule that grows one frame at a time. One more frame for a slot pushes the
// later blocks back, each by what is left of the push after the wait before it; once a wait
// absorbs the whole push nothing further moves, so a trial walks only the blocks that move.
class Timeline {
public:
    Timeline(std::vector<Slot> slots, long long setup, BlockTiming timing)
        : slots_(std::move(slots)), pushes_(slots_.size()), setup_(setup), timing_(timing) {}

    const std::vector<Slot>& slots() const { return slots_; }

    // Adds a frame to the slot at `position` if the whole pass still fits. The blocks move as
    // they are walked and move back when a later one would miss its usable end: a frame that
    // fits, by far the most common case, walks them once.
    bool try_grow(size_t position) {
        Slot& grown = slots_[position];
        const long long longer = timing_.minutes(grown.frames + 1LL) - timing_.minutes(grown.frames);
        if (grown.end_minute + longer > grown.usable_end) return false;
        long long push = longer;
        long long previous_end = grown.end_minute;  // where the predecessor ended before it moved
        size_t moved_end = position + 1;
        for (; moved_end < slots_.size(); ++moved_end) {
            Slot& next = slots_[moved_end];
            push -= next.start_minute - (previous_end + setup_);  // its wait absorbs that much
            if (push <= 0) break;
            if (next.end_minute + push > next.usable_end) {
                for (size_t j = position + 1; j < moved_end; ++j) {
                    slots_[j].start_minute -= pushes_[j];
                    slots_[j].end_minute -= pushes_[j];
                }
                return false;
            }
            previous_end = next.end_minute;
            pushes_[moved_end] = push;
            next.start_minute += push;
            next.end_minute += push;
        }
        ++grown.frames;
        grown.end_minute += longer;
        return true;
    }

private:
    std::vector<Slot> slots_;
    std::vector<long long> pushes_;  // how far try_grow moved each block, to move it back
    long long setup_;
    BlockTiming timing_;
};

// Weights per row of `records`, the average taken over the rows of `slots` alone.
std::vector<double> weights(const RowList& records, const std::vector<Slot>& slots) {
    std::vector<double> values(records.size(), 0.0);
    double sum = 0;
    for (const Slot& s : slots) {
        values[s.row] = weighting_magnitude(*records[s.row]);
        sum += values[s.row];
    }
    double average = sum / double(slots.size());
    for (const Slot& s : slots)
        values[s.row] = clamp(std::pow(10.0, 0.4 * (values[s.row] - average)), MIN_WEIGHT, MAX_WEIGHT);
    return values;
}

// Hands out frames one by one, each to the row with the fewest frames per weight (then the
// earlier usable end, then the caller's order) whose extra frame still fits. A row whose
// extra frame does not fit never will: more frames elsewhere only push blocks later, so it
// leaves the heap for good; a grown row goes back with its new key.
void distribute_frames(Timeline& timeline, const RowList& records,
                       const std::vector<double>& weight) {
    std::vector<size_t> position_of(records.size());
    std::vector<double> per_weight(records.size());  // frames per weight, kept with each frame
    std::vector<int> usable_end(records.size());
    std::vector<size_t> candidates;
    candidates.reserve(timeline.slots().size());
    for (size_t p = 0; p < timeline.slots().size(); ++p) {
        const size_t row = timeline.slots()[p].row;
        position_of[row] = p;
        per_weight[row] = double(timeline.slots()[p].frames) / weight[row];
        usable_end[row] = usable_of(*records[row]).end;
        candidates.push_back(row);
    }
    auto before = [&](size_t a, size_t b) {
        if (per_weight[a] != per_weight[b]) return per_weight[a] < per_weight[b];
        if (usable_end[a] != usable_end[b]) return usable_end[a] < usable_end[b];
        return a < b;
    };
    // The order is strict and total, so the heap's top is the first row of the sorted list.
    auto after = [&](size_t a, size_t b) { return before(b, a); };
    std::make_heap(candidates.begin(), candidates.end(), after);
    while (!candidates.empty()) {
        std::pop_heap(candidates.begin(), candidates.end(), after);
        const size_t row = candidates.back();
        if (!timeline.try_grow(position_of[row])) {
            candidates.pop_back();
            continue;
        }
        per_weight[row] = double(timeline.slots()[position_of[row]].frames) / weight[row];
        std::push_heap(candidates.begin(), candidates.end(), after);
    }
}

}  // namespace

void sort_in_planned_order(std::vector<ObjectRow>& records) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const ObjectRow& x = records[a];
        const ObjectRow& y = records[b];
        if (is_scheduled(x) != is_scheduled(y)) return is_scheduled(x);
        if (block_start_minute(x) != block_start_minute(y)) return block_start_minute(x) < block_start_minute(y);
        return usable_of(x).end < usable_of(y).end;
    });
    std::vector<ObjectRow> sorted;
    sorted.reserve(records.size());
    for (size_t i : order) sorted.push_back(std::move(records[i]));
    records = std::move(sorted);
}

double weighting_magnitude(const ObjectRow& row) {
    return zelvaro::magnitude(row.entry).value_or(FALLBACK_MAGNITUDE);
}

int frame_length(int frame_seconds) { return std::max(1, frame_seconds); }

long long frame_minutes(int frame_length) { return std::max(1LL, (frame_length + 59LL) / 60); }

int least_frames(double least_minutes, int frame_length) {
    double frames = std::ceil(least_minutes * 60.0 / double(std::max(1, frame_length)));
    // Beyond a whole night of one-second frames nothing fits anyway; the cap keeps the int.
    return int(clamp(frames, 1.0, double(NIGHT_MINUTES) * 60.0 + 1.0));
}

int ScheduleOptions::length() const { return frame_length(frame_seconds); }

BlockTiming ScheduleOptions::block_timing() const {
    return timing.value_or(BlockTiming{frame_minutes(length()), length(), std::clamp(extra_seconds, 0, 120)});
}

std::optional<std::vector<MinuteSpan>> build_schedule(const std::vector<ObjectRow>& records,
                                                      const std::vector<int>& frame_counts,
                                                      long long setup_minutes, long long frame_minutes) {
    std::vector<Slot> slots = slots_in_deadline_order(pointers_to(records), frame_counts);
    if (!place(slots, setup_minutes, BlockTiming{frame_minutes})) return std::nullopt;
    std::vector<MinuteSpan> spans(records.size());
    for (const Slot& s : slots) spans[s.row] = {static_cast<int>(s.start_minute), static_cast<int>(s.end_minute)};
    return spans;
}

std::vector<LeftOut> rows_left_out(const std::vector<ObjectRow>& rows, const ScheduleOptions& options) {
    const RowList records = pointers_to(rows);
    std::vector<Slot> slots =
        slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, options.least_frames)));
    return place_leaving_out(slots, records, options.setup_minutes, options.block_timing());
}

PlannedBlocks schedule_blocks(const std::vector<const ObjectRow*>& records, const ScheduleOptions& options) {
    PlannedBlocks planned;
    planned.blocks.resize(records.size());
    if (records.empty()) return planned;
    const BlockTiming timing = options.block_timing();
    std::vector<Slot> slots =
        slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, options.least_frames)));
    planned.left_out = place_leaving_out(slots, records, options.setup_minutes, timing);
    if (slots.empty()) return planned;
    const std::vector<double> weight = weights(records, slots);
    Timeline timeline(std::move(slots), options.setup_minutes, timing);
    distribute_frames(timeline, records, weight);
    for (const Slot& s : timeline.slots())
        planned.blocks[s.row] = Block{.start_minute = static_cast<int>(s.start_minute),
                                      .end_minute = static_cast<int>(s.end_minute),
                                      .frames = s.frames,
                                      .frame_seconds = options.length()};
    return planned;
}

std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, const ScheduleOptions& options) {
    PlannedBlocks planned = schedule_blocks(pointers_to(records), options);
    for (size_t i = 0; i < records.size(); ++i) records[i].schedule = ScheduleFields{std::move(planned.blocks[i])};
    sort_in_planned_order(records);
    return std::move(planned.left_out);
}

std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds,
                                           int least) {
    return schedule_observations(records, ScheduleOptions{setup_minutes, frame_seconds, least});
}

}  // namespace zelvaro
