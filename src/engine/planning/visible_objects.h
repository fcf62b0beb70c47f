#pragma once
// Which objects a night plan would list, without building its rows: the year analysis
// needs only that set for each of its 365 or 366 nights.
#include <chrono>
#include <vector>

#include "planning/night_plan.h"
#include "planning/object_set.h"
#include "planning/sky_samples.h"

namespace zelvaro {

// The positions in `objects` of the objects visible at least once in the dark part of the
// night of `day`: exactly the objects of night_plan(catalog, day, site, limits) when `objects`
// is prepare_objects(catalog, site.latitude). Throws Failure as night_start does.
ObjectSet visible_object_set(const std::vector<SkyObject>& objects, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits);

}  // namespace zelvaro
