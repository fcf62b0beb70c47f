#pragma once
// One German sentence on why a plan is empty or cut, from the figures the plan measured.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "planning/scheduler.h"

namespace zelvaro {

// A row's usable interval, by its id.
struct UsableStretch {
    std::string id;
    MinuteSpan span;
};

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
    // The blocks' lengths; with no extra seconds per frame, frames × frame_minutes.
    std::optional<BlockTiming> timing;
    int setup_minutes = 0;
    bool best_only = false;     // "Nur beste Objekte" chose the targets
    std::vector<LeftOut> left_out;  // targets that did not fit, in the order they were left out
    // The longest usable interval of the visible objects; none when nothing is visible.
    std::optional<UsableStretch> longest_usable;
    // With a horizon and nothing visible: how many objects would be without it.
    int hidden_by_horizon = 0;
};

// Nothing when the plan holds every target; otherwise, in this order: no dark time, nothing
// visible (the horizon named when it hides everything), nothing fits, targets left out.
std::optional<std::string> plan_reason(const PlanFigures& figures);

}  // namespace zelvaro
