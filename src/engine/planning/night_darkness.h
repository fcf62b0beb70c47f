#pragma once
// How dark one night gets: what an empty plan is explained by.
#include <chrono>

#include "planning/criteria.h"

namespace zelvaro {

struct NightDarkness {
    double lowest_sun = 0;  // degrees, the lowest Sun altitude among the night's 72 samples
    int dark_minutes = 0;   // SAMPLE_STEP for each sample at or below the Sun limit
};

// The Sun of the night of `day` on the night plan's sample grid, with the same values the plan
// uses. Throws Failure as night_start does.
NightDarkness night_darkness(std::chrono::year_month_day day, const Site& site, const Limits& limits);

}  // namespace zelvaro
