#pragma once
// One German sentence on why a plan is empty or cut, from the figures the plan measured.
#include <optional>
#include <string>

namespace zelvaro {

struct PlanFigures {
    double lowest_sun = 0;      // degrees, the Sun's lowest altitude of the night
    int dark_minutes = 0;       // the night's planning time
    double sun_limit = 0;       // the criteria of the plan, degrees
    double min_altitude = 0;
    double min_moon_distance = 0;
    int visible = 0;            // objects the night plan found
    int targets = 0;            // of them handed to the scheduler
    int scheduled = 0;
    int least_frames = 1;       // frames each target starts with
    long long frame_minutes = 1;
    int setup_minutes = 0;
    bool best_only = false;     // "Nur beste Objekte" chose the targets
    bool fit_to_night = false;  // "Passende einplanen"
    int left_out = 0;           // targets "Passende einplanen" left out
};

// Nothing when the plan holds every target; otherwise, in this order: no dark time, nothing
// visible, nothing fits (without "Passende einplanen"), targets left out.
std::optional<std::string> plan_reason(const PlanFigures& figures);

// Minutes the targets need at the least, one after the other: frames and setup times.
long long needed_minutes(const PlanFigures& figures);

}  // namespace zelvaro
