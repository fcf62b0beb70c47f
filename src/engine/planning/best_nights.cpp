/*
 * Greedy cover of a year's objects by a few nights. The two select functions get the candidates
 * from year_candidates and hand them to pick_best_nights, which chooses night after night and
 * rates the remaining ones against what the earlier picks already cover. The overload for a single
 * Limits wraps it in a one-element vector, so both take the same path.
 */
#include "planning/best_nights.h"

#include <utility>

namespace zelvaro {

BestNights pick_best_nights(const std::vector<NightCandidate>& candidates, const BestNightsOptions& options) {
    BestNights result;
    ObjectSet year_objects;
    for (const NightCandidate& candidate : candidates) year_objects.insert_all(candidate.objects);
    result.year_objects = year_objects.size();
    std::vector<bool> picked(candidates.size(), false);
    std::vector<std::size_t> order;
    std::vector<std::pair<int, int>> added;  // per pick: new objects, coverage so far
    ObjectSet covered;
    for (int round = 0; round < BEST_NIGHT_COUNT && order.size() < candidates.size(); ++round) {
        std::size_t best = candidates.size();
        // Below every real key, so even a night without objects, key (0, 0), can be picked and
        // `best` is a valid index after the loop.
        std::pair<int, int> best_key{-1, -1};
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (picked[i]) continue;
            const ObjectSet& objects = candidates[i].objects;
            // With coverage off the first number is always 0, so the key is the plan size alone.
            std::pair<int, int> key{options.coverage_first ? objects.count_not_in(covered) : 0, objects.size()};
            if (key > best_key) best = i, best_key = key;  // strictly greater: the earlier day keeps a tie
        }
        picked[best] = true;
        order.push_back(best);
        // Counted before the insert, which would bring it to 0, and also with coverage off, when
        // the key does not hold it.
        const int new_objects = candidates[best].objects.count_not_in(covered);
        covered.insert_all(candidates[best].objects);
        added.emplace_back(new_objects, covered.size());
        // The first test keeps the earliest such pick; the second keeps 0 for a year without
        // objects, where 0 == 0 would match at the first pick.
        if (result.nights_covering_year == 0 && result.year_objects > 0 && covered.size() == result.year_objects)
            result.nights_covering_year = int(order.size());
    }

    result.coverage = covered.size();
    // The rows wait until all picks are made because each one carries the final coverage.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const NightCandidate& night = candidates[order[k]];
        result.rows.push_back(
            {night.day, night.objects.size(), result.coverage, night.utc_offset, added[k].first, added[k].second});
    }
    return result;
}

BestNights select_best_nights(const Catalog& catalog, int year, const Site& site, const Limits& limits,
                              const BestNightsOptions& options, std::span<const double> night_offsets) {
    return select_best_nights(catalog, year, site, std::vector<Limits>{limits}, options, night_offsets);
}

BestNights select_best_nights(const Catalog& catalog, int year, const Site& site, const std::vector<Limits>& skies,
                              const BestNightsOptions& options, std::span<const double> night_offsets) {
    WorkerPool none(0);
    WorkerPool& pool = options.pool ? *options.pool : none;
    return pick_best_nights(year_candidates(catalog, year, site, skies, pool, options.threads, night_offsets), options);
}

}  // namespace zelvaro
