#pragma once
// What a plan asks for: where the observer stands (Site) and what counts as observable
// (Limits). The defaults are the form's, the command line's and the benchmarks'.
#include <memory>
#include <optional>

#include "planning/horizon.h"

namespace zelvaro {

// The place and the clock of the night's local times.
struct Site {
    double latitude = 52.52;    // degrees, north positive, −90 … 90
    double longitude = 13.405;  // degrees, east positive, −180 … 180
    double utc_offset = 2.0;    // hours; local clock = UTC + offset, one value for the night
};

// The limits of the visibility rules.
struct Limits {
    double min_altitude = 25.0;       // degrees; an object exactly at this altitude is visible
    double min_moon_distance = 35.0;  // degrees; applies while the Moon is at or above the horizon
    double sun_limit = -18.0;         // degrees; a sample is dark while the Sun is not above it
    // The local horizon: an object must also clear it (and stay under its roof). None: flat.
    std::shared_ptr<const Horizon> horizon = nullptr;
    // "Mondabstand nach Phase": the width in days of the Lorentzian by which the Moon distance
    // shrinks away from full Moon. None: the fixed distance.
    std::optional<double> moon_phase_width = std::nullopt;
    // "Mond unter dem Horizont": a sample counts only while the Moon is below the horizon.
    bool moon_down = false;
    bool operator==(const Limits&) const = default;
};

// The sky of the narrowband filters ("Schmalband"): a Moon distance by phase and a Sun limit
// of its own, in place of the plan's.
struct NarrowbandLimits {
    double moon_distance = 15.0;  // degrees at full Moon
    double phase_width = 3.0;     // days, the width of the Moon distance by phase
    double sun_limit = -12.0;     // degrees
    bool operator==(const NarrowbandLimits&) const = default;
};

inline constexpr int SAMPLE_STEP = 20;     // minutes between samples
inline constexpr int SAMPLE_COUNT = 72;    // 12:00 to 11:40 local time
inline constexpr int NIGHT_MINUTES = 1440;

}  // namespace zelvaro
