/*
 * Turns a project's season plan into the table rows of one night. plan_project_night lets
 * plan_night work out the rows and their visibility, then replaces its schedule with the filter
 * blocks that blocks_of takes from a season plan. Failures of the season planner travel as results
 * through plan_project_season, so callers test a result and need not catch. The summary is built
 * from the finished night and relies on its rows and counts agreeing.
 */
#include "session/project_night.h"

#include <algorithm>
#include <set>

#include "planning/dates.h"

namespace zelvaro {

using namespace std::chrono;

Result<SeasonPlan> plan_project_season(const Catalog& catalog, const Project& project, const SeasonRequest& request) {
    try {
        return plan_season(catalog, project, request);
    } catch (const Failure& failure) {
        // A Failure becomes a failed result with the same error; exceptions of other types still
        // pass through to the caller.
        return Result<SeasonPlan>::failure(failure.error());
    }
}

namespace {

// The blocks of `day`: of the whole season when `season` is given and the day lies in the
// project's range, else of a season that begins that night.
Result<std::vector<FilterBlock>> blocks_of(const Catalog& catalog, const Project& project, const PlanRequest& request,
                                           const SeasonRequest* season) {
    const sys_days day = request.day;
    // Both ends of the range count as inside it. A day outside falls through to the plan that
    // begins tonight, even when a season was given.
    if (season && day >= sys_days(project.first_night) && day <= sys_days(project.last_night)) {
        Result<SeasonPlan> plan = plan_project_season(catalog, project, *season);
        if (!plan) return Result<std::vector<FilterBlock>>::failure(plan.error());
        // The offset in days is the index, so the plan must hold one night per calendar day from
        // first_night on: for a first night of 1 August, 3 August is nights[2].
        return plan->nights[std::size_t((day - sys_days(project.first_night)).count())].blocks;
    }
    Project tonight = project;
    tonight.first_night = request.day;
    // The end never lies before the new beginning: a project that ended yesterday is planned for a
    // season of just this one night.
    tonight.last_night = sys_days(project.last_night) > day ? project.last_night : request.day;
    SeasonRequest from_tonight{request.site, request.limits, request.setup_minutes, {}};
    from_tonight.narrowband = request.narrowband;
    Result<SeasonPlan> plan = plan_project_season(catalog, tonight, from_tonight);
    if (!plan) return Result<std::vector<FilterBlock>>::failure(plan.error());
    // The copied project starts on request.day, so the front night is the requested one.
    return plan->nights.front().blocks;
}

// The night of `request` seen through one filter per sky of the project: a target any of its
// skies shows has its row.
PlanRequest with_project_skies(PlanRequest request, const Project& project) {
    const std::vector<FilterSky> skies = project_skies(project);
    if (skies.empty()) return request;
    request.exposure.filters.clear();
    for (FilterSky sky : skies) request.exposure.filters.push_back({std::string(sky_word(sky)), request.frame_seconds, 1, sky});
    return request;
}

}  // namespace

Result<PlannedNight> plan_project_night(const Catalog& catalog, const Project& project, const PlanRequest& request,
                                        const SeasonRequest* season) {
    Result<PlannedNight> planned = plan_night(catalog, with_project_skies(request, project), TargetChoice{});
    if (!planned) return planned;
    PlannedNight night = *planned;
    // The night was planned with one filter per sky; the caller's own exposure replaces those
    // here.
    night.exposure = exposure_of(request);
    Result<std::vector<FilterBlock>> night_blocks = blocks_of(catalog, project, request, season);
    if (!night_blocks) return Result<PlannedNight>::failure(night_blocks.error());
    const std::vector<FilterBlock>& blocks = *night_blocks;

    std::vector<Row> scheduled, waiting;
    for (const Row& row : night.rows) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        if (std::none_of(project.targets.begin(), project.targets.end(),
                         [&](const ProjectTarget& t) { return t.id == object.entry.id; }))
            continue;
        bool any = false;
        // One copy of the row per block: a target with an L and an Ha block tonight appears twice,
        // each row naming its own filter.
        for (const FilterBlock& b : blocks) {
            if (b.id != object.entry.id) continue;
            ObjectRow with_block = object;
            with_block.schedule = ScheduleFields{.block = Block{.start_minute = b.start_minute,
                                                                .end_minute = b.end_minute,
                                                                .frames = b.frames,
                                                                .frame_seconds = b.frame_seconds,
                                                                .filters = {{b.filter, b.frames, b.frame_seconds}}}};
            scheduled.push_back(with_block);
            any = true;
        }
        if (!any) {
            ObjectRow without = object;
            // Drops whatever schedule plan_night gave the row, since the season plan alone hands
            // out the blocks.
            without.schedule = ScheduleFields{};
            waiting.push_back(without);
        }
    }
    // Stable, so blocks that start in the same minute keep the order in which they were added.
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const Row& a, const Row& b) {
        return block_start_minute(std::get<ObjectRow>(a)) < block_start_minute(std::get<ObjectRow>(b));
    });
    night.rows = scheduled;
    night.rows.insert(night.rows.end(), waiting.begin(), waiting.end());
    // Counts rows, not objects: two blocks of one target count as two.
    night.scheduled = int(scheduled.size());
    night.others = int(waiting.size());
    // The season decides what tonight holds: no target counts as left out of it.
    night.figures.targets = night.figures.scheduled = night.scheduled;
    night.figures.left_out.clear();
    return night;
}

std::string project_night_summary(const Project& project, const PlannedNight& night) {
    // A set, because a target with several blocks has several rows but is one object in the
    // sentence.
    std::set<std::string> ids;
    for (const Row& row : night.rows)
        if (const ObjectRow& o = std::get<ObjectRow>(row); is_scheduled(o)) ids.insert(o.entry.id);
    return "Projekt „" + project.name + "“: " + std::to_string(night.scheduled) +
           (night.scheduled == 1 ? " Block für " : " Blöcke für ") + std::to_string(ids.size()) + " von " +
           std::to_string(project.targets.size()) + " Objekten am " + german_date(night.day) + ".";
}

}  // namespace zelvaro
