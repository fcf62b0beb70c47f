#include "planning/night_darkness.h"

#include <algorithm>
#include <limits>

namespace zelvaro {

NightDarkness night_darkness(const std::vector<SkySample>& sky, const VisibilityRules& rules) {
    NightDarkness night{std::numeric_limits<double>::infinity(), 0};
    for (std::size_t index = 0; index < sky.size(); ++index) {
        SkySample sample = sky[index];  // the view's own copy; with the Sun and Moon known it fills in nothing
        SampleView view(sample, static_cast<int>(index), rules.latitude, true, true);
        night.lowest_sun = std::min(night.lowest_sun, sample.sun_alt);
        if (std::all_of(rules.sample_rules.begin(), rules.sample_rules.end(),
                        [&](const auto& rule) { return rule->judge(view).usable; }))
            night.dark_minutes += SAMPLE_STEP;
    }
    return night;
}

}  // namespace zelvaro
