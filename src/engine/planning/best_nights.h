#pragma once
// The ten best nights of a year: by default each pick prefers the night that adds the most
// objects not yet covered by the nights picked before it.
#include <algorithm>
#include <thread>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/records.h"
#include "planning/night_plan.h"
#include "planning/year_candidates.h"

namespace zelvaro {

inline constexpr int BEST_NIGHT_COUNT = 10;

struct BestNightsOptions {
    // "Abdeckung priorisieren": rank by new objects first, then by all objects of the night.
    // Off: rank by all objects only.
    bool coverage_first = true;
    // The nights are shared among up to `threads` threads of `pool`; without one the caller's
    // thread computes them alone.
    WorkerPool* pool = nullptr;
    unsigned threads = WorkerPool::default_workers() + 1;  // the pool's workers and the caller
};

struct BestNights {
    std::vector<NightRow> rows;  // in pick order
    int coverage = 0;            // distinct objects over all picked nights (each row's `coverage`)
    int year_objects = 0;        // distinct objects visible in any night of the candidates
    int nights_covering_year = 0;  // picks after which all year_objects were covered; 0: never
};

// Ten picks (fewer only when there are fewer candidates) from `candidates` in calendar order;
// at equal keys the earlier candidate wins. Reads only options.coverage_first.
BestNights pick_best_nights(const std::vector<NightCandidate>& candidates, const BestNightsOptions& options);

// The year analysis: every night of `year` at `site` with `limits`, then the ten picks. Runs on
// options.threads threads of options.pool; the result does not depend on their number. `night_offsets` as for
// year_candidates. Throws Failure as year_candidates does.
BestNights select_best_nights(const Catalog& catalog, int year, const Site& site, const Limits& limits,
                              const BestNightsOptions& options = {}, std::span<const double> night_offsets = {});
// The same for the skies of an exposure plan (year_candidates).
BestNights select_best_nights(const Catalog& catalog, int year, const Site& site, const std::vector<Limits>& skies,
                              const BestNightsOptions& options = {}, std::span<const double> night_offsets = {});

}  // namespace zelvaro
