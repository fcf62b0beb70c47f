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
        return Result<SeasonPlan>::failure(failure.error());
    }
}

Result<PlannedNight> plan_project_night(const Catalog& catalog, const Project& project, const PlanRequest& request) {
    Result<PlannedNight> planned = plan_night(catalog, request, TargetChoice{});
    if (!planned) return planned;
    PlannedNight night = *planned;
    Project tonight = project;
    tonight.first_night = request.day;
    tonight.last_night = sys_days(project.last_night) > sys_days(request.day) ? project.last_night : request.day;
    const SeasonRequest season{request.site, request.limits, request.setup_minutes, {}};
    Result<SeasonPlan> plan = plan_project_season(catalog, tonight, season);
    if (!plan) return Result<PlannedNight>::failure(plan.error());
    const std::vector<FilterBlock>& blocks = plan->nights.front().blocks;

    std::vector<Row> scheduled, waiting;
    for (const Row& row : night.rows) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        if (std::none_of(project.targets.begin(), project.targets.end(),
                         [&](const ProjectTarget& t) { return t.id == object.entry.id; }))
            continue;
        bool any = false;
        for (const FilterBlock& b : blocks) {
            if (b.id != object.entry.id) continue;
            ObjectRow with_block = object;
            with_block.schedule = ScheduleFields{Block{b.start_minute, b.end_minute, b.frames, b.frame_seconds}};
            scheduled.push_back(with_block);
            any = true;
        }
        if (!any) {
            ObjectRow without = object;
            without.schedule = ScheduleFields{};
            waiting.push_back(without);
        }
    }
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const Row& a, const Row& b) {
        return block_start_minute(std::get<ObjectRow>(a)) < block_start_minute(std::get<ObjectRow>(b));
    });
    night.rows = scheduled;
    night.rows.insert(night.rows.end(), waiting.begin(), waiting.end());
    night.scheduled = int(scheduled.size());
    night.others = int(waiting.size());
    // The season decides what tonight holds: no target counts as left out of it.
    night.figures.targets = night.figures.scheduled = night.scheduled;
    night.figures.left_out.clear();
    return night;
}

std::string project_night_summary(const Project& project, const PlannedNight& night) {
    std::set<std::string> ids;
    for (const Row& row : night.rows)
        if (const ObjectRow& o = std::get<ObjectRow>(row); is_scheduled(o)) ids.insert(o.entry.id);
    return "Projekt „" + project.name + "“: " + std::to_string(night.scheduled) +
           (night.scheduled == 1 ? " Block für " : " Blöcke für ") + std::to_string(ids.size()) + " von " +
           std::to_string(project.targets.size()) + " Objekten am " + german_date(night.day) + ".";
}

}  // namespace zelvaro
