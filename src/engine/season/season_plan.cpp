#include "season/season_plan.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#include "planning/moon_phase.h"
#include "planning/night_plan.h"
#include "season/usable_span.h"

namespace zelvaro {
namespace {

using namespace std::chrono;

constexpr double SECONDS_PER_HOUR = 3600;

// The catalogue entries of the project's targets, in its order.
Catalog target_entries(const Catalog& catalog, const Project& project) {
    Catalog entries;
    for (const ProjectTarget& target : project.targets) {
        auto it = std::find_if(catalog.begin(), catalog.end(), [&](const CatalogEntry& e) { return e.id == target.id; });
        if (it == catalog.end()) throw std::invalid_argument("plan_season: no catalogue entry for " + target.id);
        entries.push_back(*it);
    }
    return entries;
}

double illumination_of(year_month_day day, double utc_offset) {
    const Instant midnight = night_start(day, utc_offset) + minutes(PHASE_MINUTE);
    return illumination_at_elongation(moon_elongation(julian_day(midnight)));
}

// Per night (outer) and target (inner, the project's order) where it may be imaged.
struct Visibilities {
    std::vector<std::vector<MinuteSpan>> usable;
    std::vector<std::vector<int>> best;
};

Visibilities visibilities(const Catalog& entries, const Project& project, const SeasonRequest& request,
                          const std::vector<year_month_day>& nights) {
    Visibilities v;
    std::map<double, std::unique_ptr<NightPlanner>> planners;  // one per offset of the zone's clock
    for (std::size_t i = 0; i < nights.size(); ++i) {
        Site site = request.site;
        if (!request.night_offsets.empty()) site.utc_offset = request.night_offsets[i];
        std::unique_ptr<NightPlanner>& planner = planners[site.utc_offset];
        if (!planner) planner = std::make_unique<NightPlanner>(entries, site);
        const std::vector<ObjectRow> rows = planner->plan(nights[i], request.limits);
        std::vector<MinuteSpan> usable(project.targets.size());
        std::vector<int> best(project.targets.size(), 0);
        for (const ObjectRow& row : rows)
            for (std::size_t t = 0; t < project.targets.size(); ++t)
                if (row.entry.id == project.targets[t].id && row.visibility) {
                    usable[t] = usable_span(row);
                    best[t] = row.visibility->best_minute;
                }
        v.usable.push_back(std::move(usable));
        v.best.push_back(std::move(best));
    }
    return v;
}

}  // namespace

std::vector<year_month_day> project_nights(const Project& project) {
    std::vector<year_month_day> nights;
    if (!project.first_night.ok() || !project.last_night.ok()) return nights;
    for (sys_days d = project.first_night; d <= sys_days(project.last_night); d += days{1}) nights.push_back(d);
    return nights;
}

SeasonPlan plan_season(const Catalog& catalog, const Project& project, const SeasonRequest& request) {
    const std::vector<year_month_day> nights = project_nights(project);
    if (!request.night_offsets.empty() && request.night_offsets.size() != nights.size())
        throw std::invalid_argument("plan_season: one offset per night of the range");
    const Catalog entries = target_entries(catalog, project);
    const Visibilities sky = visibilities(entries, project, request, nights);
    const std::size_t n = project.targets.size();

    // Nights with usable time from each night to the end, and the last of them.
    std::vector<std::vector<int>> nights_left(nights.size() + 1, std::vector<int>(n, 0));
    std::vector<int> season_end(n, -1);
    for (std::size_t i = nights.size(); i-- > 0;)
        for (std::size_t t = 0; t < n; ++t) {
            const bool usable = sky.usable[i][t].end > sky.usable[i][t].start;
            nights_left[i][t] = nights_left[i + 1][t] + (usable ? 1 : 0);
            if (usable && season_end[t] < 0) season_end[t] = int(i);
        }

    std::vector<TargetNight> targets(n);
    SeasonPlan plan;
    for (std::size_t t = 0; t < n; ++t) {
        const ProjectTarget& target = project.targets[t];
        targets[t].id = target.id;
        targets[t].priority = target.priority;
        targets[t].order = int(t);
        targets[t].season_end = season_end[t];
        TargetOutlook outlook;
        outlook.id = target.id;
        outlook.season_nights = nights_left[0][t];
        for (const ProjectFilter& filter : target.filters) {
            const double goal = filter.goal_hours * SECONDS_PER_HOUR;
            const double captured = captured_seconds(project, target, filter);
            targets[t].filters.push_back({filter.name, filter.frame_seconds, goal, std::max(0.0, goal - captured)});
            outlook.goal_hours += filter.goal_hours;
            outlook.captured_hours += captured / SECONDS_PER_HOUR;
        }
        plan.targets.push_back(outlook);
    }

    for (std::size_t i = 0; i < nights.size(); ++i) {
        SeasonNight night;
        night.night = nights[i];
        night.utc_offset = request.night_offsets.empty() ? request.site.utc_offset : request.night_offsets[i];
        night.moon_illumination = illumination_of(nights[i], night.utc_offset);
        for (std::size_t t = 0; t < n; ++t) {
            targets[t].usable = sky.usable[i][t];
            targets[t].best_minute = sky.best[i][t];
            targets[t].nights_left = nights_left[i][t];
        }
        night.blocks = allocate_night(targets, request.setup_minutes, project.clear_percent);
        for (const FilterBlock& block : night.blocks)
            for (std::size_t t = 0; t < n; ++t) {
                if (targets[t].id != block.id) continue;
                plan.targets[t].planned_hours += double(block.frames) * block.frame_seconds / SECONDS_PER_HOUR;
                for (FilterNeed& need : targets[t].filters)
                    if (need.name == block.filter)
                        need.missing_seconds -= expected_seconds(block.frames, block.frame_seconds, project.clear_percent);
            }
        for (std::size_t t = 0; t < n; ++t) {
            TargetOutlook& outlook = plan.targets[t];
            if (outlook.done_on || outlook.planned_hours == 0) continue;
            bool done = true;
            for (const FilterNeed& need : targets[t].filters)
                if (need.goal_seconds > 0 && need.missing_seconds > 1e-6) done = false;
            if (done) outlook.done_on = nights[i];
        }
        plan.nights.push_back(std::move(night));
    }
    for (std::size_t t = 0; t < n; ++t) {
        double missing = 0;
        for (const FilterNeed& need : targets[t].filters) missing += std::max(0.0, need.missing_seconds);
        plan.targets[t].missing_hours = missing / SECONDS_PER_HOUR;
    }
    return plan;
}

}  // namespace zelvaro
