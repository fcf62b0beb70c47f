#pragma once
// The season request of a form: its place, horizon and limits, and the offset of every night
// of a project's range on the form's time zone.
#include "base/result.h"
#include "season/project.h"
#include "season/season_plan.h"
#include "session/plan_form.h"

namespace zelvaro {

// The form read as "Nachtplan erstellen" reads it (its date aside: the project's first night
// stands for it), with the zone's evening offset for each night of the project.
Result<SeasonRequest> read_season_request(const PlanForm& form, const Project& project);

// The form's night read for a project's plan: as read_zoned_plan_request, and the narrowband
// sky's numbers when the project, not only the form's filters, has a narrowband filter.
Result<PlanRequest> read_project_plan_request(const PlanForm& form, const Project& project);

}  // namespace zelvaro
