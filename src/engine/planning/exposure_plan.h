#pragma once
// What a target is exposed with: one or more filters, each with its frame length, its share of
// the frames and the sky it needs. The plan's default is one filter "L" in the dark sky.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/site_and_limits.h"

namespace zelvaro {

// The sky a filter can be used under.
enum class FilterSky {
    dark,        // "dunkel": the plan's Sun limit and Moon rule
    narrowband,  // "Schmalband": the narrowband Moon distance by phase and Sun limit
    moon_down,   // "Mond unter dem Horizont": the plan's Sun limit, the Moon below the horizon
};

// The German caption of a sky ("dunkel", "Schmalband", "Mond unter dem Horizont").
std::string_view sky_caption(FilterSky sky);
// The word the command line takes for it ("dunkel", "schmalband", "mondunter").
std::string_view sky_word(FilterSky sky);
// The sky of a command-line word, ASCII letters in any case; none for any other text.
std::optional<FilterSky> sky_of_word(std::string_view word);

struct FilterExposure {
    std::string name;        // as the capture program's profile names it ("L", "Ha", "O III")
    int frame_seconds = 60;  // length of one frame, seconds
    double share = 1;        // its part of its sky's frames, > 0 (L 2, R 1, G 1, B 1)
    FilterSky sky = FilterSky::dark;
    bool operator==(const FilterExposure&) const = default;
};

struct ExposurePlan {
    std::vector<FilterExposure> filters;  // in the order they are shot; not empty
    bool operator==(const ExposurePlan&) const = default;
};

// One filter of `frame_seconds` in the dark sky: what a plan has unless told otherwise.
ExposurePlan single_filter_plan(std::string name, int frame_seconds);

// The skies of `plan` in the order they first appear, each once.
std::vector<FilterSky> distinct_skies(const ExposurePlan& plan);

// The limits of `sky`: the plan's `limits` for the dark sky; for narrowband its Moon distance
// by phase and Sun limit from `narrowband`; for "Moon down" the plan's without a Moon distance,
// the Moon below the horizon instead. Altitude and horizon stay the plan's.
Limits sky_limits(const Limits& limits, const NarrowbandLimits& narrowband, FilterSky sky);

}  // namespace zelvaro
