/*
 * Maps each filter's sky to its names and to the limits that hold under it. One table serves both
 * directions, from sky to text and from command-line word to sky. sky_limits derives a sky's
 * limits from the plan's own by replacing the Sun and Moon rules.
 */
#include "planning/exposure_plan.h"

#include <algorithm>

#include "base/ascii.h"

namespace zelvaro {
namespace {

struct SkyNames {
    FilterSky sky;
    std::string_view caption;
    std::string_view word;
};

// Needs a row for every FilterSky, because names_of dereferences its search result without a check
// for the end.
constexpr SkyNames SKY_NAMES[] = {
    {FilterSky::dark, "dunkel", "dunkel"},
    {FilterSky::narrowband, "Schmalband", "schmalband"},
    {FilterSky::moon_down, "Mond unter dem Horizont", "mondunter"},
};

const SkyNames& names_of(FilterSky sky) {
    return *std::find_if(std::begin(SKY_NAMES), std::end(SKY_NAMES), [&](const SkyNames& n) { return n.sky == sky; });
}

}  // namespace

std::string_view sky_caption(FilterSky sky) { return names_of(sky).caption; }
std::string_view sky_word(FilterSky sky) { return names_of(sky).word; }

std::optional<FilterSky> sky_of_word(std::string_view word) {
    for (const SkyNames& names : SKY_NAMES)
        if (equal_ignoring_ascii_case(word, names.word)) return names.sky;
    return std::nullopt;
}

ExposurePlan single_filter_plan(std::string name, int frame_seconds) {
    return ExposurePlan{{FilterExposure{std::move(name), frame_seconds, 1, FilterSky::dark}}};
}

std::vector<FilterSky> distinct_skies(const ExposurePlan& plan) {
    std::vector<FilterSky> skies;
    // The linear search keeps the order of first use, which a sorted set would lose.
    for (const FilterExposure& filter : plan.filters)
        if (std::find(skies.begin(), skies.end(), filter.sky) == skies.end()) skies.push_back(filter.sky);
    return skies;
}

Limits sky_limits(const Limits& limits, const NarrowbandLimits& narrowband, FilterSky sky) {
    // Starts from a full copy, so whatever a case does not set, such as altitude and horizon,
    // stays the plan's.
    Limits out = limits;
    switch (sky) {
        case FilterSky::dark: break;
        case FilterSky::narrowband:
            out.min_moon_distance = narrowband.moon_distance;
            out.moon_phase_width = narrowband.phase_width;
            out.sun_limit = narrowband.sun_limit;
            break;
        case FilterSky::moon_down:
            // Distance 0 without a phase width lifts the distance rule; moon_down takes its place.
            out.min_moon_distance = 0;
            out.moon_phase_width = std::nullopt;
            out.moon_down = true;
            break;
    }
    return out;
}

}  // namespace zelvaro
