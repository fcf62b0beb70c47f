#include "planning/night_darkness.h"

#include <algorithm>
#include <limits>

#include "planning/night_plan.h"
#include "planning/visibility_rules.h"

namespace zelvaro {

NightDarkness night_darkness(std::chrono::year_month_day day, const Site& site, const Limits& limits) {
    const Instant start = night_start(day, site.utc_offset);
    // The sample rules of the plan itself decide which samples are planning time.
    const VisibilityRules rules = visibility_rules(site, limits, start);
    NightDarkness night{std::numeric_limits<double>::infinity(), 0};
    for (int index = 0; index < SAMPLE_COUNT; ++index) {
        const int m = index * SAMPLE_STEP;
        SkySample sample = sidereal_sample(start + std::chrono::minutes(m), m, site.longitude);
        SampleView view(sample, index, rules.latitude, false, false);
        night.lowest_sun = std::min(night.lowest_sun, view.with_sun().sun_alt);
        if (std::all_of(rules.sample_rules.begin(), rules.sample_rules.end(),
                        [&](const auto& rule) { return rule->judge(view).usable; }))
            night.dark_minutes += SAMPLE_STEP;
    }
    return night;
}

}  // namespace zelvaro
