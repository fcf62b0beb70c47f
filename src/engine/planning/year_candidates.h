#pragma once
// Every night of a year with the set of objects visible in it, computed on several threads.
#include <chrono>
#include <span>
#include <vector>

#include "catalogue/catalog.h"
#include "planning/night_plan.h"
#include "planning/object_set.h"
#include "base/worker_pool.h"

namespace zelvaro {

struct NightCandidate {
    std::chrono::year_month_day day;  // the evening's date
    ObjectSet objects;                // catalogue positions of the objects visible that night
    double utc_offset = 0;            // hours, the offset the night was computed with
};

// One candidate per day from 1 January to 31 December of `year` (366 in a leap year), in
// calendar order. The days are shared among up to `threads` threads of `pool` (the caller's
// among them; 0 counts as 1); the result does not depend on their number. Throws the Failure
// of the earliest night that cannot be computed (night_start), for a year outside 1 … 9999,
// or when the pool stops before every night is done. `night_offsets`, when given, holds one UTC offset per day of the year
// (a time zone's evening offsets, both sides of a clock change) and replaces
// site.utc_offset night by night; any other length throws std::invalid_argument.
std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Site& site, const Limits& limits,
                                            WorkerPool& pool, unsigned threads,
                                            std::span<const double> night_offsets = {});
// The same for the skies of an exposure plan (the limits of each, at least one): an object
// counts in a night when any sky shows it. The skies share each night's samples.
std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Site& site,
                                            const std::vector<Limits>& skies, WorkerPool& pool, unsigned threads,
                                            std::span<const double> night_offsets = {});

}  // namespace zelvaro
