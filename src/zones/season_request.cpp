/*
 * Turns the form into a request for one night or for a whole project, whose filters decide whether
 * the narrowband limits are read from the form as well. Both paths let read_zoned_plan_request
 * check the form first and pass its error on; a failure in the narrowband fields ends them too.
 */
#include "zones/season_request.h"

#include <algorithm>

#include "planning/dates.h"
#include "zones/zone_offsets.h"

namespace zelvaro {
namespace {

// One narrowband entry among the project's skies is enough; without skies the answer is false.
bool has_narrowband(const Project& project) {
    const std::vector<FilterSky> skies = project_skies(project);
    return std::find(skies.begin(), skies.end(), FilterSky::narrowband) != skies.end();
}

}  // namespace

Result<PlanRequest> read_project_plan_request(const PlanForm& form, const Project& project) {
    Result<PlanRequest> request = read_zoned_plan_request(form);
    if (!request || !has_narrowband(project)) return request;
    Result<NarrowbandLimits> narrowband = read_narrowband(form);
    if (!narrowband) return Result<PlanRequest>::failure(narrowband.error());
    PlanRequest with_narrowband = *request;
    with_narrowband.narrowband = *narrowband;
    return with_narrowband;
}

Result<SeasonRequest> read_season_request(const PlanForm& form, const Project& project) {
    PlanForm first = form;
    // Only the copy gets the project's first night, so an unreadable date in the form cannot fail
    // the season.
    first.date = iso_date(project.first_night);
    Result<PlanRequest> request = read_zoned_plan_request(first);
    if (!request) return Result<SeasonRequest>::failure(request.error());
    SeasonRequest season{request->site, request->limits, request->setup_minutes, {}};
    // The form's narrowband sky is read when the project, not the form's filters, has one.
    if (has_narrowband(project)) {
        Result<NarrowbandLimits> narrowband = read_narrowband(form);
        if (!narrowband) return Result<SeasonRequest>::failure(narrowband.error());
        season.narrowband = *narrowband;
    }
    // With a fixed offset night_offsets stays empty; otherwise it gets one entry per project
    // night, in that order.
    if (form.zone != FIXED_OFFSET_ZONE)
        for (std::chrono::year_month_day night : project_nights(project))
            season.night_offsets.push_back(evening_offset(form.zone, night).value_or(request->site.utc_offset));
    return season;
}

}  // namespace zelvaro
