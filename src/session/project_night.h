#pragma once
// The season plan and tonight's plan of a project, as both front-ends run them.
#include <string>

#include "base/result.h"
#include "catalogue/catalog.h"
#include "season/project.h"
#include "season/season_plan.h"
#include "session/plan_form.h"
#include "session/plan_night.h"

namespace zelvaro {

// plan_season with the planner's failures as a result (outside_computable_period).
Result<SeasonPlan> plan_project_season(const Catalog& catalog, const Project& project, const SeasonRequest& request);

// The night of `request` planned for the project: its targets that any sky of their filters
// shows, with the blocks the season plan gives them that night, one row per filter block in
// running order (its block's `filters` naming that one filter, for the sequences), then the
// visible targets without a block. The narrowband sky is request.narrowband. Without `season` the season is counted from
// request.day to the project's last night (what the frames still miss, tonight first); with
// it, the blocks are those of the project's whole season (`season` covering the project's
// range) as its calendar shows them, when request.day lies in the range. The night's figures
// and notices are those of plan_night.
Result<PlannedNight> plan_project_night(const Catalog& catalog, const Project& project, const PlanRequest& request,
                                        const SeasonRequest* season = nullptr);

// "Projekt „Herbst“: 3 Blöcke für 2 von 4 Objekten am 02.08.2026." and, when the rows hold
// filter blocks of several filters, which.
std::string project_night_summary(const Project& project, const PlannedNight& night);

}  // namespace zelvaro
