#include "zones/season_request.h"

#include "planning/dates.h"
#include "zones/zone_offsets.h"

namespace zelvaro {

Result<SeasonRequest> read_season_request(const PlanForm& form, const Project& project) {
    PlanForm first = form;
    first.date = iso_date(project.first_night);
    Result<PlanRequest> request = read_zoned_plan_request(first);
    if (!request) return Result<SeasonRequest>::failure(request.error());
    SeasonRequest season{request->site, request->limits, request->setup_minutes, {}};
    if (form.zone != FIXED_OFFSET_ZONE)
        for (std::chrono::year_month_day night : project_nights(project))
            season.night_offsets.push_back(evening_offset(form.zone, night).value_or(request->site.utc_offset));
    return season;
}

}  // namespace zelvaro
