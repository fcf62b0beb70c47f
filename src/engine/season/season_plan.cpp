/*
 * Plans a project's range in two passes. The first works out where each target can be imaged on
 * each night, and from that how many usable nights remain; the second goes through the nights in
 * order, lets allocate_night place blocks and books their light. The unit of planning is a target
 * under one sky, so a target whose filters need two skies competes as two, and results are
 * gathered back per target through the unit's index. The missing seconds in the unit list are the
 * state carried from night to night, which is why the nights must run forwards.
 */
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
        // Stops the whole plan: an id without an entry would otherwise simply never become
        // visible.
        if (it == catalog.end()) throw std::invalid_argument("plan_season: no catalogue entry for " + target.id);
        entries.push_back(*it);
    }
    return entries;
}

double illumination_of(year_month_day day, double utc_offset) {
    // The offset makes this an instant of the site's local night, so the same date can give a
    // slightly different Moon under another offset.
    const Instant midnight = night_start(day, utc_offset) + minutes(PHASE_MINUTE);
    return illumination_at_elongation(moon_elongation(julian_day(midnight)));
}

// A target under one sky: the season's unit of planning, with the filters of that sky.
struct SkyTarget {
    std::size_t target = 0;            // in the project's order
    std::size_t sky = 0;               // among the project's skies
    std::vector<std::size_t> filters;  // of the target, in its order
};

// Each target's skies in the order of its filters.
std::vector<SkyTarget> sky_targets(const Project& project, const std::vector<FilterSky>& skies) {
    std::vector<SkyTarget> units;
    for (std::size_t t = 0; t < project.targets.size(); ++t) {
        const std::vector<ProjectFilter>& filters = project.targets[t].filters;
        // Units from here on belong to the current target. The search below starts at this index,
        // so two targets under the same sky stay apart.
        const std::size_t first = units.size();
        for (std::size_t f = 0; f < filters.size(); ++f) {
            // Always found when the skies come from project_skies, which collects them from these
            // same filters.
            const std::size_t sky = std::size_t(std::find(skies.begin(), skies.end(), filters[f].sky) - skies.begin());
            auto unit = std::find_if(units.begin() + std::ptrdiff_t(first), units.end(),
                                     [&](const SkyTarget& u) { return u.sky == sky; });
            // Inserting may move the vector's storage, so the iterator is taken anew from insert.
            // Filters with skies A, B, A give two units: A with filters 0 and 2, B with filter 1.
            if (unit == units.end()) unit = units.insert(units.end(), SkyTarget{t, sky, {}});
            unit->filters.push_back(f);
        }
    }
    return units;
}

// Per night (outer) and sky target (inner) where it may be imaged.
struct Visibilities {
    std::vector<std::vector<MinuteSpan>> usable;
    std::vector<std::vector<int>> best;
};

Visibilities visibilities(const Catalog& entries, const Project& project, const SeasonRequest& request,
                          const std::vector<year_month_day>& nights, const std::vector<FilterSky>& skies,
                          const std::vector<SkyTarget>& units) {
    Visibilities v;
    std::vector<Limits> limits;
    // Same order as the skies, so a unit's sky index also picks its rows from plan_skies.
    for (FilterSky sky : skies) limits.push_back(sky_limits(request.limits, request.narrowband, sky));
    // Without any filter there are no skies and no units; the planner still gets one set of
    // limits, and its rows go unread.
    if (limits.empty()) limits.push_back(request.limits);
    std::map<double, std::unique_ptr<NightPlanner>> planners;  // one per offset of the zone's clock
    for (std::size_t i = 0; i < nights.size(); ++i) {
        Site site = request.site;
        if (!request.night_offsets.empty()) site.utc_offset = request.night_offsets[i];
        // A range that crosses a clock change needs two planners, not one per night. The reference
        // is to the map's own slot, so filling it below stores the planner for later nights.
        std::unique_ptr<NightPlanner>& planner = planners[site.utc_offset];
        if (!planner) planner = std::make_unique<NightPlanner>(entries, site);
        const std::vector<std::vector<ObjectRow>> rows = planner->plan_skies(nights[i], limits);
        // Starts out empty: a target without a visible row that night keeps an empty span, which
        // allocate_night skips.
        std::vector<MinuteSpan> usable(units.size());
        std::vector<int> best(units.size(), 0);
        for (std::size_t u = 0; u < units.size(); ++u)
            for (const ObjectRow& row : rows[units[u].sky])
                if (row.entry.id == project.targets[units[u].target].id && row.visibility) {
                    usable[u] = usable_span(row);
                    best[u] = row.visibility->best_minute;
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
    // Counting in sys_days carries the step over month and year ends; an invalid date has already
    // returned an empty list.
    for (sys_days d = project.first_night; d <= sys_days(project.last_night); d += days{1}) nights.push_back(d);
    return nights;
}

SeasonPlan plan_season(const Catalog& catalog, const Project& project, const SeasonRequest& request) {
    const std::vector<year_month_day> nights = project_nights(project);
    // Checked before any planning, since the offsets are read by night index further on.
    if (!request.night_offsets.empty() && request.night_offsets.size() != nights.size())
        throw std::invalid_argument("plan_season: one offset per night of the range");
    const Catalog entries = target_entries(catalog, project);
    const std::vector<FilterSky> skies = project_skies(project);
    const std::vector<SkyTarget> units = sky_targets(project, skies);
    const Visibilities sky = visibilities(entries, project, request, nights, skies, units);
    const std::size_t n = project.targets.size();
    const std::size_t m = units.size();

    // Nights with usable time from each night to the end, and the last of them: per sky target,
    // and per target in any of its skies.
    std::vector<std::vector<int>> nights_left(nights.size() + 1, std::vector<int>(m, 0));
    std::vector<int> season_end(m, -1);
    std::vector<int> season_nights(n, 0);
    // Runs backwards so that each night adds itself to the count of the next; the extra last row
    // of zeros starts it off. Usable on nights 0 and 2 of four gives 2, 1, 1, 0 nights left and a
    // season end of 2.
    for (std::size_t i = nights.size(); i-- > 0;) {
        std::vector<bool> seen(n, false);
        for (std::size_t u = 0; u < m; ++u) {
            const bool usable = sky.usable[i][u].end > sky.usable[i][u].start;
            nights_left[i][u] = nights_left[i + 1][u] + (usable ? 1 : 0);
            // Going backwards, the first usable night met is the last of the season; -1 stays when
            // there is none.
            if (usable && season_end[u] < 0) season_end[u] = int(i);
            if (usable) seen[units[u].target] = true;
        }
        // Counted through seen, so a night usable under two skies counts once for the target.
        for (std::size_t t = 0; t < n; ++t) season_nights[t] += seen[t] ? 1 : 0;
    }

    std::vector<TargetNight> targets(m);
    for (std::size_t u = 0; u < m; ++u) {
        const ProjectTarget& target = project.targets[units[u].target];
        targets[u].id = target.id;
        targets[u].priority = target.priority;
        // The unit's index keeps the project's target order and, within a target, the order in
        // which its skies appear.
        targets[u].order = int(u);
        targets[u].season_end = season_end[u];
        for (std::size_t f : units[u].filters) {
            const ProjectFilter& filter = target.filters[f];
            const double goal = filter.goal_hours * SECONDS_PER_HOUR;
            const double captured = captured_seconds(project, target, filter);
            // Light beyond the goal leaves nothing missing: a goal of 10 h is 36000 s, and 40000 s
            // captured give 0, not -4000.
            targets[u].filters.push_back({filter.name, filter.frame_seconds, goal, std::max(0.0, goal - captured)});
        }
    }
    SeasonPlan plan;
    for (std::size_t t = 0; t < n; ++t) {
        const ProjectTarget& target = project.targets[t];
        TargetOutlook outlook;
        outlook.id = target.id;
        outlook.season_nights = season_nights[t];
        for (const ProjectFilter& filter : target.filters) {
            outlook.goal_hours += filter.goal_hours;
            // Not capped at the goal, so captured hours may exceed goal hours.
            outlook.captured_hours += captured_seconds(project, target, filter) / SECONDS_PER_HOUR;
        }
        plan.targets.push_back(outlook);
    }
    // Whether every goal of target `t` is reached.
    auto reached = [&](std::size_t t) {
        for (std::size_t u = 0; u < m; ++u) {
            if (units[u].target != t) continue;
            // Filters without a goal do not hold a target back. The tolerance has the same value
            // as NOTHING_MISSING in the allocation; were it smaller, a remainder too small to get
            // frames could keep a target from ever being reached.
            for (const FilterNeed& need : targets[u].filters)
                if (need.goal_seconds > 0 && need.missing_seconds > 1e-6) return false;
        }
        return true;
    };

    for (std::size_t i = 0; i < nights.size(); ++i) {
        SeasonNight night;
        night.night = nights[i];
        night.utc_offset = request.night_offsets.empty() ? request.site.utc_offset : request.night_offsets[i];
        night.moon_illumination = illumination_of(nights[i], night.utc_offset);
        for (std::size_t u = 0; u < m; ++u) {
            // Only these three fields change from night to night; the filters keep what earlier
            // nights left missing.
            targets[u].usable = sky.usable[i][u];
            targets[u].best_minute = sky.best[i][u];
            targets[u].nights_left = nights_left[i][u];
        }
        night.blocks = allocate_night(targets, request.setup_minutes, project.clear_percent);
        for (const FilterBlock& block : night.blocks)
            for (std::size_t u = 0; u < m; ++u) {
                // Several units can share the id, one per sky. The filter name, distinct within a
                // target, picks the one that is meant.
                if (targets[u].id != block.id) continue;
                for (FilterNeed& need : targets[u].filters)
                    if (need.name == block.filter) {
                        // May fall below zero, as whole frames overshoot: 200 s missing at 40
                        // percent take two 300 s frames worth 120 s each, leaving -40. Readers of
                        // the value clamp it.
                        need.missing_seconds -= expected_seconds(block.frames, block.frame_seconds, project.clear_percent);
                        // Full exposure, not expected light: 12 frames of 300 s add 1 h here but
                        // lower the missing light by only 0.4 h at 40 percent.
                        plan.targets[units[u].target].planned_hours +=
                            double(block.frames) * block.frame_seconds / SECONDS_PER_HOUR;
                    }
            }
        for (std::size_t t = 0; t < n; ++t) {
            TargetOutlook& outlook = plan.targets[t];
            // Keeps the first date found, and gives none to a target that got no frames, such as
            // one whose captured light already met its goals.
            if (outlook.done_on || outlook.planned_hours == 0) continue;
            if (reached(t)) outlook.done_on = nights[i];
        }
        plan.nights.push_back(std::move(night));
    }
    for (std::size_t u = 0; u < m; ++u) {
        double missing = 0;
        // Clamped per filter, so the overshoot of one does not offset another; the units of a
        // target then add up in its outlook.
        for (const FilterNeed& need : targets[u].filters) missing += std::max(0.0, need.missing_seconds);
        plan.targets[units[u].target].missing_hours += missing / SECONDS_PER_HOUR;
    }
    return plan;
}

}  // namespace zelvaro
