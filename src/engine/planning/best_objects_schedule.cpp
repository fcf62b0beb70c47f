/*
 * Fills a limited number of places with the best-ranked rows that can be scheduled together. Each
 * pass asks rows_left_out about the kept rows, marks the ones it names as out and lets as many
 * further ranks move up. Once nothing is left out, or the ranking is used up, the kept rows are
 * scheduled and the others appended. Apart from `records`, the code works in ranks, that is
 * positions in `ranking`.
 */
#include "planning/best_objects_schedule.h"

#include <algorithm>

namespace zelvaro {
namespace {

// The rows of `records` at `positions` (ranks into `ranking`), by best time, ties by rank.
std::vector<ObjectRow> in_best_order(const std::vector<ObjectRow>& records, const std::vector<std::size_t>& ranking,
                                     std::vector<std::size_t> ranks) {
    // The ranks arrive in ascending order, so the stable sort leaves equal best times with the
    // better rank first.
    std::stable_sort(ranks.begin(), ranks.end(), [&](std::size_t a, std::size_t b) {
        return records[ranking[a]].visibility->best_minute < records[ranking[b]].visibility->best_minute;
    });
    std::vector<ObjectRow> rows;
    rows.reserve(ranks.size());
    for (std::size_t rank : ranks) rows.push_back(records[ranking[rank]]);
    return rows;
}

}  // namespace

BestSchedule schedule_best_objects(const std::vector<ObjectRow>& records, const std::vector<std::size_t>& ranking,
                                   int limit, const ScheduleOptions& options) {
    std::size_t chosen = std::min(ranking.size(), static_cast<std::size_t>(std::max(limit, 0)));
    std::vector<bool> out(ranking.size(), false);
    BestSchedule result;
    auto kept_ranks = [&] {
        std::vector<std::size_t> ranks;
        for (std::size_t rank = 0; rank < chosen; ++rank)
            if (!out[rank]) ranks.push_back(rank);
        return ranks;
    };
    // With limit 3 and five ranked rows, one row left out raises `chosen` to 4, so the next pass
    // again tries three. Every further pass takes at least one new rank, which bounds the loop.
    while (true) {
        const std::vector<std::size_t> ranks = kept_ranks();
        std::vector<LeftOut> left = rows_left_out(in_best_order(records, ranking, ranks), options);
        if (left.empty()) break;
        for (const LeftOut& l : left)
            for (std::size_t rank : ranks)
                if (records[ranking[rank]].entry.id == l.id) out[rank] = true;
        result.left_out.insert(result.left_out.end(), left.begin(), left.end());
        // May be less than the places freed when the ranking runs short; at 0 the kept rows are
        // final.
        const std::size_t more = std::min(left.size(), ranking.size() - chosen);
        chosen += more;
        if (more == 0) break;
    }
    // The rows that stay fit together (leaving some out moves none of the others).
    result.rows = in_best_order(records, ranking, kept_ranks());
    schedule_observations(result.rows, options);
    std::vector<std::size_t> left_ranks;
    for (std::size_t rank = 0; rank < chosen; ++rank)
        if (out[rank]) left_ranks.push_back(rank);
    for (ObjectRow& row : in_best_order(records, ranking, left_ranks)) {
        // Clears any schedule the copy brought from `records`, as this row does not go through
        // schedule_observations.
        row.schedule = ScheduleFields{};
        result.rows.push_back(std::move(row));
    }
    sort_in_planned_order(result.rows);
    return result;
}

}  // namespace zelvaro
