#pragma once
// How dark one night gets: what an empty plan is explained by.
#include <chrono>

#include "planning/criteria.h"

namespace zelvaro {

struct NightDarkness {
    double lowest_sun = 0;  // degrees, the lowest Sun altitude among the night's 72 samples
    int dark_minutes = 0;   // SAMPLE_STEP for each sample the plan's sample rules let it use
};

// The Sun of the night of `day` on the night plan's sample grid, with the same values and the
// same darkness rule as the plan. Throws Failure as night_start does.
NightDarkness night_darkness(std::chrono::year_month_day day, const Site& site, const Limits& limits);

}  // namespace zelvaro
