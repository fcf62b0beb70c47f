#pragma once
// How dark one night gets: what an empty plan is explained by.
#include <vector>

#include "planning/sky_samples.h"
#include "planning/visibility_rules.h"

namespace zelvaro {

struct NightDarkness {
    double lowest_sun = 0;  // degrees, the lowest Sun altitude among the night's 72 samples
    int dark_minutes = 0;   // SAMPLE_STEP for each sample the plan's sample rules let it use
};

// The night of `sky`, its samples with the Sun as the night plan computes them, under the
// sample rules of `rules`: the plan's own values and darkness rule, without a second ephemeris.
NightDarkness night_darkness(const std::vector<SkySample>& sky, const VisibilityRules& rules);

}  // namespace zelvaro
