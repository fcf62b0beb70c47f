#include "session/plan_form.h"

#include "planning/form_input.h"

namespace zelvaro {

Result<Criteria> read_criteria(const PlanForm& form) {
    Criteria c;
    double* targets[] = {&c.latitude, &c.longitude, &c.utc_offset, &c.min_altitude, &c.min_moon_distance, &c.sun_limit};
    const std::string* texts[] = {&form.latitude,     &form.longitude,         &form.utc_offset,
                                  &form.min_altitude, &form.min_moon_distance, &form.sun_limit};
    for (int i = 0; i < 6; ++i) {
        Result<double> value = read_number(*texts[i]);
        if (!value) return Result<Criteria>::failure(ErrorKind::invalid_number, INVALID_NUMBERS_MESSAGE);
        *targets[i] = *value;
    }
    c.horizon = form.horizon;
    if (form.moon_by_phase) {
        Result<double> width = read_number(form.moon_phase_days);
        if (!width) return Result<Criteria>::failure(ErrorKind::invalid_number, INVALID_NUMBERS_MESSAGE);
        if (!(*width > 0)) return Result<Criteria>::failure(ErrorKind::invalid_number, PHASE_WIDTH_MESSAGE);
        c.moon_phase_width = *width;
    }
    return c;
}

bool coordinates_in_range(const Criteria& c) {
    return c.latitude >= -90 && c.latitude <= 90 && c.longitude >= -180 && c.longitude <= 180;
}

Result<PlanRequest> read_plan_request(const PlanForm& form) {
    auto day = read_date(form.date);
    if (!day) return Result<PlanRequest>::failure(day.error());
    auto criteria = read_criteria(form);
    if (!criteria) return Result<PlanRequest>::failure(criteria.error());
    if (!coordinates_in_range(*criteria)) return Result<PlanRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    auto setup = read_truncated_int(form.setup_minutes);
    if (!setup) return Result<PlanRequest>::failure(setup.error());
    // Blocks closer than zero minutes would overlap, which the schedule promises never to do.
    if (*setup < 0) return Result<PlanRequest>::failure(ErrorKind::negative_setup_time, NEGATIVE_SETUP_MESSAGE);
    auto frame = read_truncated_int(form.frame_seconds);
    if (!frame) return Result<PlanRequest>::failure(frame.error());
    return PlanRequest{*day, *criteria, *setup, *frame};
}

Result<YearRequest> read_year_request(const PlanForm& form) {
    auto criteria = read_criteria(form);
    if (!criteria) return Result<YearRequest>::failure(criteria.error());
    if (!coordinates_in_range(*criteria)) return Result<YearRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    auto day = read_date(form.date);
    if (!day) return Result<YearRequest>::failure(day.error());
    return YearRequest{int(day->year()), *criteria, {}};
}

}  // namespace zelvaro
