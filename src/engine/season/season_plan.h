#pragma once
// A project planned night by night over its range: each night's blocks, and per target the
// night its goal is reached or what is still missing at the end.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "planning/site_and_limits.h"
#include "season/night_allocation.h"
#include "season/project.h"

namespace zelvaro {

// Where and with which limits the nights are planned.
struct SeasonRequest {
    Site site;
    Limits limits;
    int setup_minutes = 1;
    // The UTC offset of each night from the first on, one per night of the range (a zone's
    // clock); empty: site.utc_offset for every night.
    std::vector<double> night_offsets;
    // The sky of the narrowband filters; each filter is planned under its own sky's limits.
    NarrowbandLimits narrowband = {};
};

struct SeasonNight {
    std::chrono::year_month_day night;  // the evening
    double utc_offset = 0;              // of the night's clock texts
    double moon_illumination = 0;       // 0 … 1 at local midnight
    std::vector<FilterBlock> blocks;    // by start
};

struct TargetOutlook {
    std::string id;
    double goal_hours = 0;      // of all filters
    double captured_hours = 0;  // read from the frames (towards the goals' filters)
    double planned_hours = 0;   // the frames of the blocks of the range
    double missing_hours = 0;   // of the goals after the captured and the expected planned light
    // The night whose blocks reach the goal; none when the range does not, or when the goal
    // was reached before it (then missing_hours is 0).
    std::optional<std::chrono::year_month_day> done_on;
    int season_nights = 0;      // nights of the range with usable time for it
};

struct SeasonPlan {
    std::vector<TargetOutlook> targets;  // in the project's order
    std::vector<SeasonNight> nights;     // every night of the range
};

// The season of `project` from its first to its last night. Each night's visibility is the
// night plan's, sky by sky (sky_limits of the request's limits and narrowband sky for each
// sky of a target's filters); its blocks go as allocate_night says to the targets still
// missing light, each sky of a target as a target of its own with that sky's filters, whose
// missing seconds then shrink by the expected light of their frames (project.clear_percent). Reads only its arguments; throws Failure
// (outside_computable_period) for a night beyond the ephemeris, std::invalid_argument for
// night_offsets of the wrong length or an id not in `catalog`.
SeasonPlan plan_season(const Catalog& catalog, const Project& project, const SeasonRequest& request);

// The nights of the range in order, first and last included; empty when the last lies before the first.
std::vector<std::chrono::year_month_day> project_nights(const Project& project);

}  // namespace zelvaro
