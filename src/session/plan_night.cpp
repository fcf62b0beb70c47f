#include "session/plan_night.h"

#include <algorithm>

#include "base/clock_text.h"
#include "planning/best_objects.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"

namespace zelvaro {

Result<PlannedNight> plan_night(const Catalog& catalog, const PlanRequest& request, ObjectScope scope) {
    std::vector<ObjectRow> planned;
    try {
        planned = night_plan(catalog, request.day, request.criteria);
    } catch (const Failure& failure) {
        return Result<PlannedNight>::failure(failure.error());
    }
    if (scope == ObjectScope::best_only) planned = choose_best_objects(planned);
    schedule_observations(planned, request.setup_minutes, request.frame_seconds);
    // The clock texts are local times of this offset; the records say which.
    for (ObjectRow& row : planned) row.utc_versatz = request.criteria.utc_offset;
    PlannedNight night{request.day, {}, 0, 0, request.criteria, wall_clock(request), clock_change_notice(request)};
    night.scheduled = int(std::count_if(planned.begin(), planned.end(), is_scheduled));
    night.others = int(planned.size()) - night.scheduled;
    night.rows.assign(std::make_move_iterator(planned.begin()), std::make_move_iterator(planned.end()));
    return night;
}

std::optional<std::string> clock_change_notice(const PlanRequest& request) {
    std::optional<ClockTurn> turn = first_turn(wall_clock(request));
    if (!turn) return std::nullopt;
    const Criteria& c = request.criteria;
    Instant when = night_start(request.day, c.utc_offset) + std::chrono::minutes(turn->minute_index);
    double jd = julian_day(when);
    if (altitude(sun_position(jd), Site{c.latitude, c.longitude}, jd) >= 0) return std::nullopt;
    return "In dieser Nacht wird um " + minute_to_time(turn->before_minutes) + " auf " +
           minute_to_time(turn->after_minutes) + (turn->back ? " zurückgestellt" : " vorgestellt") +
           "; die Zeiten des Plans gelten in " + utc_offset_label(c.utc_offset) +
           ", die Startzeiten der N.I.N.A.-Sequenz in Ortszeit.";
}

std::string plan_summary(const PlannedNight& night) {
    return std::to_string(night.scheduled) + " konfliktfrei eingeplante, " + std::to_string(night.others) +
           " sichtbare weitere Messier-Objekte für " + german_date(night.day) + ".";
}

Result<BestNights> analyse_year(const Catalog& catalog, const YearRequest& request, const BestNightsOptions& options) {
    try {
        return select_best_nights(catalog, request.year, request.criteria, options, request.night_offsets);
    } catch (const Failure& failure) {
        return Result<BestNights>::failure(failure.error());
    }
}

std::string year_summary(int year, int coverage) {
    return "Top 10 für " + std::to_string(year) + ": " + std::to_string(coverage) +
           " verschiedene Messier-Objekte abgedeckt.";
}

}  // namespace zelvaro
