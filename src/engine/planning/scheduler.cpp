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

const Visibility& window_of(const ObjectRow& row) { return row.visibility.value(); }

// Positions of `records` earliest deadline first; rows with equal windows keep their order.
std::vector<size_t> deadline_order(const std::vector<ObjectRow>& records) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Visibility& x = window_of(records[a]);
        const Visibility& y = window_of(records[b]);
        if (x.window_end_minute != y.window_end_minute) return x.window_end_minute < y.window_end_minute;
        return x.window_start_minute < y.window_start_minute;
    });
    return order;
}

// One row's place in the deadline order. Minutes are 64-bit: setup times and frame lengths
// come straight from the form and may be near the ends of the int range.
struct Slot {
    size_t row = 0;
    long long window_start_minute = 0;
    long long window_end_minute = 0;
    int frames = 1;
    long long start_minute = 0;
    long long end_minute = 0;
};

std::vector<Slot> slots_in_deadline_order(const std::vector<ObjectRow>& records,
                                          const std::vector<int>& frame_counts) {
    std::vector<Slot> slots;
    slots.reserve(records.size());
    for (size_t row : deadline_order(records)) {
        const Visibility& w = window_of(records[row]);
        slots.push_back({row, w.window_start_minute, w.window_end_minute, frame_counts[row], 0, 0});
    }
    return slots;
}

// The feasibility pass over slots already in deadline order; fills start and end.
bool place(std::vector<Slot>& slots, long long setup, long long frame_minutes) {
    if (slots.empty()) return true;
    long long earliest = slots.front().window_start_minute;
    for (const Slot& s : slots) earliest = std::min(earliest, s.window_start_minute);
    long long cursor = earliest - setup;
    for (Slot& s : slots) {
        s.start_minute = std::max(s.window_start_minute, cursor + setup);
        s.end_minute = s.start_minute + s.frames * frame_minutes;
        if (s.end_minute > s.window_end_minute) return false;
        cursor = s.end_minute;
    }
    return true;
}

// A feasible schedule that grows one frame at a time. One more frame for a slot pushes the
// later blocks back, each by what is left of the push after the wait before it; once a wait
// absorbs the whole push nothing further moves, so a trial walks only the blocks that move.
class Timeline {
public:
    Timeline(std::vector<Slot> slots, long long setup, long long frame_minutes)
        : slots_(std::move(slots)), setup_(setup), frame_minutes_(frame_minutes) {}

    const std::vector<Slot>& slots() const { return slots_; }

    // Adds a frame to the slot at `position` if the whole pass still fits.
    bool try_grow(size_t position) {
        if (slots_[position].end_minute + frame_minutes_ > slots_[position].window_end_minute) return false;
        long long push = frame_minutes_;
        size_t moved_end = position + 1;
        for (; moved_end < slots_.size(); ++moved_end) {
            push -= wait_before(moved_end);
            if (push <= 0) break;
            if (slots_[moved_end].end_minute + push > slots_[moved_end].window_end_minute) return false;
        }
        ++slots_[position].frames;
        slots_[position].end_minute += frame_minutes_;
        for (size_t j = position + 1; j < moved_end; ++j) {
            long long late = -wait_before(j);  // against the predecessor already moved
            slots_[j].start_minute += late;
            slots_[j].end_minute += late;
        }
        return true;
    }

private:
    // Minutes a block waits for its window start after the setup time has passed.
    long long wait_before(size_t position) const {
        return slots_[position].start_minute - (slots_[position - 1].end_minute + setup_);
    }

    std::vector<Slot> slots_;
    long long setup_;
    long long frame_minutes_;
};

std::vector<double> weights(const std::vector<ObjectRow>& records) {
    std::vector<double> values;
    values.reserve(records.size());
    double sum = 0;
    for (const ObjectRow& row : records) {
        values.push_back(weighting_magnitude(row));
        sum += values.back();
    }
    double average = sum / double(records.size());
    for (double& v : values) v = clamp(std::pow(10.0, 0.4 * (v - average)), MIN_WEIGHT, MAX_WEIGHT);
    return values;
}

// Hands out frames one by one, each to the row with the fewest frames per weight (then the
// earlier window end, then the caller's order) whose extra frame still fits. A row whose
// extra frame does not fit never will: more frames elsewhere only push blocks later.
void distribute_frames(Timeline& timeline, const std::vector<ObjectRow>& records,
                       const std::vector<double>& weight) {
    std::vector<size_t> position_of(records.size());
    for (size_t p = 0; p < timeline.slots().size(); ++p) position_of[timeline.slots()[p].row] = p;
    auto before = [&](size_t a, size_t b) {
        double ra = double(timeline.slots()[position_of[a]].frames) / weight[a];
        double rb = double(timeline.slots()[position_of[b]].frames) / weight[b];
        if (ra != rb) return ra < rb;
        int ea = window_of(records[a]).window_end_minute;
        int eb = window_of(records[b]).window_end_minute;
        if (ea != eb) return ea < eb;
        return a < b;
    };
    std::vector<size_t> candidates(records.size());
    std::iota(candidates.begin(), candidates.end(), size_t(0));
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
            Block{static_cast<int>(s.start_minute), static_cast<int>(s.end_minute), s.frames, length}};
}

// Scheduled rows first by block start, then by window end; stable.
void sort_by_block(std::vector<ObjectRow>& records) {
    std::vector<size_t> order(records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const ObjectRow& x = records[a];
        const ObjectRow& y = records[b];
        if (is_scheduled(x) != is_scheduled(y)) return is_scheduled(x);
        if (block_start_minute(x) != block_start_minute(y)) return block_start_minute(x) < block_start_minute(y);
        return window_of(x).window_end_minute < window_of(y).window_end_minute;
    });
    std::vector<ObjectRow> sorted;
    sorted.reserve(records.size());
    for (size_t i : order) sorted.push_back(std::move(records[i]));
    records = std::move(sorted);
}

}  // namespace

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

std::optional<std::vector<MinuteSpan>> build_schedule(const std::vector<ObjectRow>& records,
                                                      const std::vector<int>& frame_counts,
                                                      long long setup_minutes, long long frame_minutes) {
    std::vector<Slot> slots = slots_in_deadline_order(records, frame_counts);
    if (!place(slots, setup_minutes, frame_minutes)) return std::nullopt;
    std::vector<MinuteSpan> spans(records.size());
    for (const Slot& s : slots) spans[s.row] = {static_cast<int>(s.start_minute), static_cast<int>(s.end_minute)};
    return spans;
}

bool fits_together(const std::vector<ObjectRow>& records, const std::vector<bool>& keep, int least,
                   long long setup_minutes, long long frame_minutes) {
    std::vector<Slot> slots = slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, least)));
    std::erase_if(slots, [&](const Slot& s) { return !keep[s.row]; });
    return place(slots, setup_minutes, frame_minutes);
}

void schedule_observations(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds, int least) {
    if (records.empty()) return;
    int length = frame_length(frame_seconds);
    long long minutes = frame_minutes(length);
    std::vector<Slot> slots = slots_in_deadline_order(records, std::vector<int>(records.size(), std::max(1, least)));
    if (place(slots, setup_minutes, minutes)) {
        Timeline timeline(std::move(slots), setup_minutes, minutes);
        distribute_frames(timeline, records, weights(records));
        write_blocks(records, timeline.slots(), length);
    } else {
        for (ObjectRow& row : records) row.schedule = ScheduleFields{};
    }
    sort_by_block(records);
}

}  // namespace zelvaro
