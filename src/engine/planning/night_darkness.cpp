#include "planning/night_darkness.h"

#include <algorithm>
#include <limits>

#include "planning/night_plan.h"
#include "planning/sky_samples.h"

namespace zelvaro {

NightDarkness night_darkness(std::chrono::year_month_day day, const Site& site, const Limits& limits) {
    const Instant start = night_start(day, site.utc_offset);
    const SinCos latitude = sin_cos_degrees(site.latitude);
    NightDarkness night{std::numeric_limits<double>::infinity(), 0};
    for (int m = 0; m < SAMPLE_COUNT * SAMPLE_STEP; m += SAMPLE_STEP) {
        SkySample sample = sidereal_sample(start + std::chrono::minutes(m), m, site.longitude);
        add_sun(sample, latitude);
        night.lowest_sun = std::min(night.lowest_sun, sample.sun_alt);
        if (sample.sun_alt <= limits.sun_limit) night.dark_minutes += SAMPLE_STEP;
    }
    return night;
}

}  // namespace zelvaro
