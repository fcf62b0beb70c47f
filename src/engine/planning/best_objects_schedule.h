#pragma once
// "Nur beste Objekte" as a plan schedules them: the places of the targets that do not fit go to
// the next candidates of the choice, until every target fits or no candidate is left.
#include <cstddef>
#include <vector>

#include "catalogue/records.h"
#include "planning/scheduler.h"

namespace zelvaro {

struct BestSchedule {
    // Every row ever chosen: the scheduled ones in planned order, then those left out.
    std::vector<ObjectRow> rows;
    std::vector<LeftOut> left_out;  // in the order they were left out
};

// Chooses the first `limit` rows of `ranking` (positions in `records`, best first) and schedules
// them in best-objects order (best time, then ranking). Each row left out gives its place to
// the next row of the ranking and stays out; the pass runs again over the chosen rows until
// none is left out or the ranking is used up. `records` are planned rows; they are not changed.
BestSchedule schedule_best_objects(const std::vector<ObjectRow>& records, const std::vector<std::size_t>& ranking,
                                   int limit, const ScheduleOptions& options);

}  // namespace zelvaro
