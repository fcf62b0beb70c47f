#pragma once
// An imaging project: targets, what each is to be shot through and for how long, the nights
// it runs over, and what the frames already hold. Kept between runs as one JSON file
// (season/project_json.h).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "planning/exposure_plan.h"

namespace zelvaro {

inline constexpr int PROJECT_FORMAT_VERSION = 1;
inline constexpr int DEFAULT_PROJECT_NIGHTS = 90;
inline constexpr int HIGHEST_PRIORITY = 1;
inline constexpr int DEFAULT_PRIORITY = 2;
inline constexpr int LOWEST_PRIORITY = 3;
inline constexpr double DEFAULT_CLEAR_PERCENT = 100;  // "Klare Nächte %"; 40 is a German average

// One filter of a target's exposure plan with its goal; the season planner plans it under the
// limits of its sky.
struct ProjectFilter : FilterExposure {
    double goal_hours = 0;  // light wanted through this filter, hours, 0 … 1000
};

struct ProjectTarget {
    std::string id;                       // "M31"
    int priority = DEFAULT_PRIORITY;      // HIGHEST_PRIORITY … LOWEST_PRIORITY
    std::vector<ProjectFilter> filters;   // at least one, names distinct
    // The filters as the night plan's exposure plan.
    ExposurePlan exposure_plan() const {
        ExposurePlan plan;
        for (const ProjectFilter& f : filters) plan.filters.push_back(f);
        return plan;
    }
};

// Light already captured of one target through one filter, from the frames' headers.
struct CapturedLight {
    std::string id;      // "M31"
    std::string filter;  // as the header wrote it; "" without a filter wheel
    double seconds = 0;
    int frames = 0;
};

// A frame file counted once: the same path, size and start never count again.
struct CountedFrame {
    std::string path;  // absolute, with "/" separators
    std::int64_t size = 0;
    std::string date_obs;
};

struct Project {
    std::string name;
    std::chrono::year_month_day first_night;  // the evening of the first night
    std::chrono::year_month_day last_night;   // the evening of the last night, not before the first
    double clear_percent = DEFAULT_CLEAR_PERCENT;  // 1 … 100
    std::vector<ProjectTarget> targets;             // distinct ids, in the user's order
    std::vector<CapturedLight> captured;
    std::vector<CountedFrame> counted;
};

// The seconds already captured of `target` through `filter`: the light of that filter name,
// and for a target with one filter also the light without a filter name.
double captured_seconds(const Project& project, const ProjectTarget& target, const ProjectFilter& filter);

// The skies of the project's filters in the order they first appear, each once.
std::vector<FilterSky> project_skies(const Project& project);


}  // namespace zelvaro
