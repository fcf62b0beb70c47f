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

// Positions of `records` earliest usable end first; rows with equal intervals keep their order.
std::vector<size_t> deadline_order(const std::vector<ObjectRow>& records) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const MinuteSpan x = usable_of(records[a]);
        const MinuteSpan y = usable_of(records[b]);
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

std::vector<Slot> slots_in_deadline_order(const std::vector<ObjectRow>& records,
                                          const std::vector<int>& frame_counts) {
    std::vector<Slot> slots;
    slots.reserve(records.size());
    for (size_t row : deadline_order(records)) {
        const MinuteSpan u = usable_of(records[row]);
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
std::vector<LeftOut> place_leaving_out(std::vector<Slot>& slots, const std::vector<ObjectRow>& records,
                                       long long setup, BlockTiming timing) {
    std::vector<LeftOut> left_out;
    if (slots.empty()) return left_out;
    long long cursor = earliest_start(slots) - setup;
    std::erase_if(slots, [&](Slot& s) {
        s.start_minute = std::max(s.usable_start, cursor + setup);
        s.end_minute = s.start_minute + timing.minutes(s.frames);
        if (s.end_minute > s.usable_end) {
            left_out.push_back({records[s.row].entry.id, s.end_minute - s.usable_end});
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
        : slots_(std::move(slots)), setup_(setup), timing_(timing) {}

    const std::vector<Slot>& slots() const { return slots_; }

    // Adds a frame to the slot at `position` if the whole pass still fits.
    bool try_grow(size_t position) {
        Slot& grown = slots_[position];
        const long long longer = timing_.minutes(grown.frames + 1LL) - timing_.minutes(grown.frames);
        if (grown.end_minute + longer > grown.usable_end) return false;
        long long push = longer;
        size_t moved_end = position + 1;
        for (; moved_end < slots_.size(); ++moved_end) {
            push -= wait_before(moved_end);
            if (push <= 0) break;
            if (slots_[moved_end].end_minute + push > slots_[moved_end].usable_end) return false;
        }
        ++grown.frames;
        grown.end_minute += longer;
        for (size_t j = position + 1; j < moved_end; ++j) {
            long long late = -wait_before(j);  // against the predecessor already moved
            slots_[j].start_minute += late;
            slots_[j].end_minute += late;
        }
        return true;
    }

private:
    // Minutes a block waits for its usable start after the setup time has passed.
    long long wait_before(size_t position) const {
        return slots_[position].start_minute - (slots_[position - 1].end_minute + setup_);
    }

    std::vector<Slot> slots_;
    long long setup_;
    BlockTiming timing_;
};

// Weights per row of `records`, the average taken over the rows of `slots` alone.
std::vector<double> weights(const std::vector<ObjectRow>& records, const std::vector<Slot>& slots) {
    std::vector<double> values(records.size(), 0.0);
    double sum = 0;
    for (const Slot& s : slots) {
        values[s.row] = weighting_magnitude(records[s.row]);
        sum += values[s.row];
    }
    double average = sum / double(slots.size());
    for (const Slot& s : slots)
        values[s.row] = clamp(std::pow(10.0, 0.4 * (values[s.row] - average)), MIN_WEIGHT, MAX_WEIGHT);
    return values;
}

// Hands out frames one by one, each to the row with the fewest frames per weight (then the
// earlier usable end, then the caller's order) whose extra frame still fits. A row whose
// extra frame does not fit never will: more frames elsewhere only push blocks later.
void distribute_frames(Timeline& timeline, const std::vector<ObjectRow>& records,
                       const std::vector<double>& weight) {
    std::vector<size_t> position_of(records.size());
    std::vector<size_t> candidates;
    candidates.reserve(timeline.slots().size());
    for (size_t p = 0; p < timeline.slots().size(); ++p) {
        position_of[timeline.slots()[p].row] = p;
        candidates.push_back(timeline.slots()[p].row);
    }
    auto before = [&](size_t a, size_t b) {
        double ra = double(timeline.slots()[position_of[a]].frames) / weight[a];
        double rb = double(timeline.slots()[position_of[b]].frames) / weight[b];
        if (ra != rb) return ra < rb;
        int ea = usable_of(records[a]).end;
        int eb = usable_of(records[b]).end;
        if (ea != eb) return ea < eb;
        return a < b;
    };
    std::sort(candidates.begin(), candidates.end(), before);

    auto live = candidates.begin();
    while (live != candidates.end()) {
        size_t row = *live;
        if (!timeline.try_grow(position_of[row])) {
            ++live;
            continue;
        }
        auto place = std::lower_bound(live + 1, candidates.end(), row, before);
        std::rotate(live, live + 1, place);
    }
}

void write_blocks(std::vector<ObjectRow>& records, const std::vector<Slot>& slots, int length) {
    for (const Slot& s : slots)
        records[s.row].schedule = ScheduleFields{
            .block = Block{.start_minute = static_cast<int>(s.start_minute), .end_minute = static_cast<int>(s.end_minute),
                           .frames = s.frames, .frame_seconds = length}};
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
    std::vector<Slot> slots = slots_in_deadline_order(records, frame_counts);
    if (!place(slots, setup_minutes, BlockTiming{frame_minutes})) return std::nullopt;
    std::vector<MinuteSpan> spans(records.size());
    for (const Slot& s : slots) spans[s.row] = {static_cast<int>(s.start_minute), static_cast<int>(s.end_minute)};
    return spans;
}

std::vector<LeftOut> rows_left_out(const std::vector<ObjectRow>& records, const ScheduleOptions& options) {
    std::vector<Slot> slots =
        slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, options.least_frames)));
    return place_leaving_out(slots, records, options.setup_minutes, options.block_timing());
}

std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, const ScheduleOptions& options) {
    if (records.empty()) return {};
    const BlockTiming timing = options.block_timing();
    std::vector<Slot> slots =
        slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, options.least_frames)));
    std::vector<LeftOut> left_out = place_leaving_out(slots, records, options.setup_minutes, timing);
    for (ObjectRow& row : records) row.schedule = ScheduleFields{};
    if (!slots.empty()) {
        const std::vector<double> weight = weights(records, slots);
        Timeline timeline(std::move(slots), options.setup_minutes, timing);
        distribute_frames(timeline, records, weight);
        write_blocks(records, timeline.slots(), options.length());
    }
    sort_in_planned_order(records);
    return left_out;
}

std::vector<LeftOut> schedule_observations(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds,
                                           int least) {
    return schedule_observations(records, ScheduleOptions{setup_minutes, frame_seconds, least});
}

}  // namespace zelvaro
