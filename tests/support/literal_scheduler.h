#pragma once
// The scheduler written out step by step, with no shortcut at all: every trial copies the
// frame counts, sorts all rows and walks them. Slow, but plain enough to check by reading;
// the tests and benchmarks hold the fast scheduler against it. Per-row values are kept by
// the row's place in `records`, which stands for its id (ids are unique within a plan).
// Blocks lie in each row's usable interval; a first pass with the least frames leaves out
// the rows whose block would end after it, and the rest is scheduled as if it were all.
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

inline MinuteSpan usable(const ObjectRow& row) { return row.visibility.value().usable; }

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
        return std::pair(usable(records[a]).end, usable(records[a]).start) <
               std::pair(usable(records[b]).end, usable(records[b]).start);
    });
    long long earliest = usable(records.front()).start;
    for (const ObjectRow& row : records) earliest = std::min<long long>(earliest, usable(row).start);
    long long cursor = earliest - setup_minutes;
    Schedule schedule(records.size());
    for (size_t i : order) {
        long long start = std::max<long long>(usable(records[i]).start, cursor + setup_minutes);
        long long end = start + frame_counts[i] * frame_minutes;
        if (end > usable(records[i]).end) return std::nullopt;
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

// The ids of the rows the first pass leaves out: in deadline order, each block of `least`
// frames placed after the cursor, which stays where a block misses its usable end.
inline std::vector<std::string> left_out(const std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds,
                                         int least) {
    long long frame_minutes = std::max<long long>(1, (std::max(1, frame_seconds) + 59LL) / 60);
    std::vector<size_t> order;
    for (size_t i = 0; i < records.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::pair(usable(records[a]).end, usable(records[a]).start) <
               std::pair(usable(records[b]).end, usable(records[b]).start);
    });
    std::vector<std::string> out;
    if (records.empty()) return out;
    long long earliest = usable(records.front()).start;
    for (const ObjectRow& row : records) earliest = std::min<long long>(earliest, usable(row).start);
    long long cursor = earliest - setup_minutes;
    for (size_t i : order) {
        long long start = std::max<long long>(usable(records[i]).start, cursor + setup_minutes);
        long long end = start + std::max(1, least) * frame_minutes;
        if (end > usable(records[i]).end) {
            out.push_back(records[i].entry.id);
            continue;
        }
        cursor = end;
    }
    return out;
}

// The final order: scheduled rows by block start, then all by usable end; stable.
inline void sort_in_planned_order(std::vector<ObjectRow>& records) {
    std::vector<size_t> order;
    for (size_t i = 0; i < records.size(); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const ObjectRow& x = records[a];
        const ObjectRow& y = records[b];
        return std::tuple(!is_scheduled(x), block_start_minute(x), usable(x).end) <
               std::tuple(!is_scheduled(y), block_start_minute(y), usable(y).end);
    });
    std::vector<ObjectRow> sorted;
    for (size_t i : order) sorted.push_back(records[i]);
    records = sorted;
}

// The frame distribution over rows that all fit with `least` frames each; nothing when they do not.
inline void distribute(std::vector<ObjectRow>& records, int setup_minutes, int frame_seconds, int least) {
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
            return std::pair(double(frame_counts[a]) / weights[a], usable(records[a]).end) <
                   std::pair(double(frame_counts[b]) / weights[b], usable(records[b]).end);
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
}

// Leaves out what does not fit, schedules the rest, sorts all; returns the ids left out.
inline std::vector<std::string> schedule_observations(std::vector<ObjectRow>& records, int setup_minutes,
                                                      int frame_seconds = 60, int least = 1) {
    if (records.empty()) return {};
    const std::vector<std::string> out = literal::left_out(records, setup_minutes, frame_seconds, least);
    auto is_out = [&](const ObjectRow& row) { return std::find(out.begin(), out.end(), row.entry.id) != out.end(); };
    std::vector<ObjectRow> fitting, rest;
    for (const ObjectRow& row : records) (is_out(row) ? rest : fitting).push_back(row);
    if (!fitting.empty()) literal::distribute(fitting, setup_minutes, frame_seconds, least);
    for (ObjectRow& row : rest) row.schedule = ScheduleFields{};
    // Back into the caller's order before the final sort, which is stable.
    std::vector<ObjectRow> all;
    for (const ObjectRow& row : records)
        for (const std::vector<ObjectRow>* part : {&fitting, &rest})
            for (const ObjectRow& r : *part)
                if (r.entry.id == row.entry.id) all.push_back(r);
    literal::sort_in_planned_order(all);
    records = all;
    return out;
}

// The best-objects score: höhe − 4 × brightness, an absent or unreadable brightness counting as 12.
inline double score(const ObjectRow& row) {
    std::string text = row.entry.details ? row.entry.details->brightness_text : std::string("12");
    std::replace(text.begin(), text.end(), ',', '.');
    Result<double> value = read_number(text);
    return row.visibility.value().best_altitude - 4.0 * (value ? *value : 12.0);
}

// "Nur beste Objekte": the `limit` best by `ranking` (ids, best first), scheduled in best time
// order (ties by rank); every row left out stays out and gives its place to the next of the
// ranking, until none is left out or the ranking is used up. Returns every row ever chosen,
// in planned order.
// The ids of `records` by score, highest first; stable.
inline std::vector<std::string> score_ranking(std::vector<ObjectRow> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const ObjectRow& a, const ObjectRow& b) { return literal::score(a) > literal::score(b); });
    std::vector<std::string> ids;
    for (const ObjectRow& row : records) ids.push_back(row.entry.id);
    return ids;
}

inline std::vector<ObjectRow> schedule_best(const std::vector<ObjectRow>& records, const std::vector<std::string>& ranking,
                                            int limit, int setup_minutes, int frame_seconds, int least) {
    auto row_of = [&](const std::string& id) {
        for (const ObjectRow& row : records)
            if (row.entry.id == id) return row;
        return ObjectRow{};
    };
    auto best_order = [&](const std::vector<std::string>& ids) {
        std::vector<ObjectRow> rows;
        for (const std::string& id : ranking)
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) rows.push_back(row_of(id));
        std::stable_sort(rows.begin(), rows.end(), [](const ObjectRow& a, const ObjectRow& b) {
            return a.visibility->best_minute < b.visibility->best_minute;
        });
        return rows;
    };
    size_t chosen = std::min(ranking.size(), size_t(std::max(limit, 0)));
    std::vector<std::string> out;
    auto kept = [&] {
        std::vector<std::string> ids;
        for (size_t i = 0; i < chosen; ++i)
            if (std::find(out.begin(), out.end(), ranking[i]) == out.end()) ids.push_back(ranking[i]);
        return ids;
    };
    while (true) {
        std::vector<std::string> left = literal::left_out(best_order(kept()), setup_minutes, frame_seconds, least);
        if (left.empty()) break;
        out.insert(out.end(), left.begin(), left.end());
        size_t more = std::min(left.size(), ranking.size() - chosen);
        chosen += more;
        if (more == 0) break;
    }
    std::vector<ObjectRow> rows = best_order(kept());
    literal::schedule_observations(rows, setup_minutes, frame_seconds, least);
    std::vector<ObjectRow> rest = best_order(out);
    for (ObjectRow& row : rest) row.schedule = ScheduleFields{};
    rows.insert(rows.end(), rest.begin(), rest.end());
    literal::sort_in_planned_order(rows);
    return rows;
}

}  // namespace zelvaro::literal
