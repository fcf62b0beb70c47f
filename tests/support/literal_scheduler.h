#pragma once
// The scheduler written out step by step, with no shortcut at all: every trial copies the
// frame counts, sorts all rows and walks them. Slow, but plain enough to check by reading;
// the tests and benchmarks hold the fast scheduler against it. Per-row values are kept by
// the row's place in `records`, which stands for its id (ids are unique within a plan).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/records.h"
#include "planning/ephemeris.h"
#include "session/form_input.h"

namespace zelvaro::literal {

using FrameCounts = std::vector<long long>;
using Schedule = std::vector<std::pair<long long, long long>>;

inline const Visibility& window(const ObjectRow& row) { return row.visibility.value(); }

inline double weighting_magnitude(const ObjectRow& row) {
    std::string text = row.entry.details ? row.entry.details->brightness_text : std::string("9");
    std::replace(text.begin(), text.end(), ',', '.');
    Result<double> value = read_number(text);
    return value ? *value : 9.0;
}

inline std::optional<Schedule> build_schedule(const std::vector<ObjectRow>& records, const FrameCounts& frame_counts,
                                              long long setup_minutes, long long frame_minutes) {
    std::vector<size_t> order;
    for (size_t i = 0; i < records.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::pair(window(records[a]).window_end_minute, window(records[a]).window_start_minute) <
               std::pair(window(records[b]).window_end_minute, window(records[b]).window_start_minute);
    });
    long long earliest = window(records.front()).window_start_minute;
    for (const ObjectRow& row : records) earliest = std::min<long long>(earliest, window(row).window_start_minute);
    long long cursor = earliest - setup_minutes;
    Schedule schedule(records.size());
    for (size_t i : order) {
        long long start = std::max<long long>(window(records[i]).window_start_minute, cursor + setup_minutes);
        long long end = start + frame_counts[i] * frame_minutes;
        if (end > window(records[i]).window_end_minute) return std::nullopt;
        schedule[i] = {start, end};
        cursor = end;
    }
    return schedule;
}

// Frames a block starts with for at least `least_minutes` of light: ceil(minutes × 60 / frame length), at least 1.
inline int least_frames(double least_minutes, int frame_seconds) {
    int frame_length = std::max(1, frame_seconds);
    return std::max(1, int(std::ceil(least_minutes * 60.0 / frame_length)));
}

inline void schedule_observations(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds = 60,
                                  int least = 1) {
    if (records.empty()) return;
    int frame_length = std::max(1, frame_seconds);
    long long frame_minutes = std::max<long long>(1, (frame_length + 59LL) / 60);
    double sum = 0;
    for (const ObjectRow& row : records) sum += literal::weighting_magnitude(row);
    double average = sum / double(records.size());
    std::vector<double> weights;
    for (const ObjectRow& row : records)
        weights.push_back(clamp(std::pow(10.0, 0.4 * (literal::weighting_magnitude(row) - average)), 0.35, 3.5));

    FrameCounts frame_counts(records.size(), std::max(1, least));
    std::optional<Schedule> schedule = build_schedule(records, frame_counts, setup_minutes, frame_minutes);
    while (schedule) {
        std::vector<size_t> candidates;
        for (size_t i = 0; i < records.size(); ++i) candidates.push_back(i);
        std::stable_sort(candidates.begin(), candidates.end(), [&](size_t a, size_t b) {
            return std::pair(double(frame_counts[a]) / weights[a], window(records[a]).window_end_minute) <
                   std::pair(double(frame_counts[b]) / weights[b], window(records[b]).window_end_minute);
        });
        bool added = false;
        for (size_t candidate : candidates) {
            FrameCounts trial = frame_counts;
            trial[candidate] += 1;
            if (std::optional<Schedule> trial_schedule = build_schedule(records, trial, setup_minutes, frame_minutes)) {
                frame_counts = trial;
                schedule = trial_schedule;
                added = true;
                break;
            }
        }
        if (!added) break;
    }

    for (size_t i = 0; i < records.size(); ++i) {
        if (schedule) {
            auto [start, end] = (*schedule)[i];
            records[i].schedule = ScheduleFields{Block{int(start), int(end), int(frame_counts[i]), frame_length}};
        } else {
            records[i].schedule = ScheduleFields{};
        }
    }
    std::vector<size_t> order;
    for (size_t i = 0; i < records.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const ObjectRow& x = records[a];
        const ObjectRow& y = records[b];
        return std::tuple(!is_scheduled(x), block_start_minute(x), window(x).window_end_minute) <
               std::tuple(!is_scheduled(y), block_start_minute(y), window(y).window_end_minute);
    });
    std::vector<ObjectRow> sorted;
    for (size_t i : order) sorted.push_back(records[i]);
    records = sorted;
}

// The best-objects score: höhe − 4 × brightness, an absent or unreadable brightness counting as 12.
inline double score(const ObjectRow& row) {
    std::string text = row.entry.details ? row.entry.details->brightness_text : std::string("12");
    std::replace(text.begin(), text.end(), ',', '.');
    Result<double> value = read_number(text);
    return window(row).best_altitude - 4.0 * (value ? *value : 12.0);
}

// "Passende einplanen": while the rows do not all fit with `least` frames each, the row with
// the lowest score is left out (among equal scores the last one); the rest is scheduled, the
// left-out rows follow unscheduled by window end. Returns how many were left out.
inline int schedule_what_fits(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds, int least) {
    long long frame_minutes = std::max<long long>(1, (std::max(1, frame_seconds) + 59LL) / 60);
    std::vector<ObjectRow> kept = records, left_out;
    while (!kept.empty() &&
           !literal::build_schedule(kept, FrameCounts(kept.size(), std::max(1, least)), setup_minutes, frame_minutes)) {
        size_t weakest = 0;
        for (size_t i = 1; i < kept.size(); ++i)
            if (literal::score(kept[i]) <= literal::score(kept[weakest])) weakest = i;
        left_out.push_back(kept[weakest]);
        kept.erase(kept.begin() + long(weakest));
    }
    literal::schedule_observations(kept, setup_minutes, frame_seconds, least);
    // Back into the caller's order, then by window end.
    std::vector<ObjectRow> rest;
    for (const ObjectRow& row : records)
        for (const ObjectRow& out : left_out)
            if (out.entry.id == row.entry.id) rest.push_back(out);
    for (ObjectRow& row : rest) row.schedule = ScheduleFields{};
    std::stable_sort(rest.begin(), rest.end(), [](const ObjectRow& a, const ObjectRow& b) {
        return window(a).window_end_minute < window(b).window_end_minute;
    });
    records = kept;
    records.insert(records.end(), rest.begin(), rest.end());
    return int(left_out.size());
}

}  // namespace zelvaro::literal
