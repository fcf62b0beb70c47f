#pragma once
// Every night of a year with the set of objects visible in it, computed on several threads.
#include <chrono>
#include <vector>

#include "catalogue/catalog.h"
#include "planning/night_plan.h"
#include "planning/object_set.h"

namespace zelvaro {

struct NightCandidate {
    std::chrono::year_month_day day;  // the evening's date
    ObjectSet objects;                // catalogue positions of the objects visible that night
};

// One candidate per day from 1 January to 31 December of `year` (366 in a leap year), in
// calendar order. The days are shared among up to `threads` threads of the program's worker
// pool (the caller's among them; 0 counts as 1); the result does not depend on their number.
// Throws the Failure of the earliest night that cannot be computed (night_start), or for a
// year outside 1 … 9999.
std::vector<NightCandidate> year_candidates(const Catalog& catalog, int year, const Criteria& criteria,
                                            unsigned threads);

}  // namespace zelvaro
