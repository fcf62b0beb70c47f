#include "session/plan_form.h"

#include <cmath>

#include "base/quoted_excerpt.h"
#include "session/form_input.h"

namespace zelvaro {

namespace {

// "Breite: „52,52x“": the field's caption and what it holds.
std::string field_and_text(const char* caption, const std::string& text) {
    return std::string(caption) + ": " + quoted_excerpt(text);
}

// The setup time and frame length, whole; a fault names the field before the reader's text.
Result<int> read_whole(const char* caption, const std::string& text) {
    Result<int> value = read_truncated_int(text);
    if (!value) return Result<int>::failure(value.kind(), std::string(caption) + ": " + value.message());
    return value;
}

// The offset a place on Earth can have; anything beyond is a typing error.
bool offset_in_range(const Site& site) { return site.utc_offset >= -14 && site.utc_offset <= 14; }

}  // namespace

Result<SiteAndLimits> read_site_and_limits(const PlanForm& form, std::optional<double> zone_offset) {
    SiteAndLimits values;
    struct Field {
        double* target;
        const std::string PlanForm::*text;
        const char* caption;
    };
    const Field fields[] = {
        {&values.site.latitude, &PlanForm::latitude, "Breite"},
        {&values.site.longitude, &PlanForm::longitude, "Länge"},
        {zone_offset ? nullptr : &values.site.utc_offset, &PlanForm::utc_offset, "UTC"},
        {&values.limits.min_altitude, &PlanForm::min_altitude, "Mindesthöhe °"},
        {&values.limits.min_moon_distance, &PlanForm::min_moon_distance, "Mondabstand °"},
        {&values.limits.sun_limit, &PlanForm::sun_limit, "Sonne unter °"},
    };
    for (const Field& field : fields) {
        if (!field.target) continue;
        Result<double> value = read_number(form.*field.text);
        if (!value)
            return Result<SiteAndLimits>::failure(ErrorKind::invalid_number, std::string(INVALID_NUMBERS_MESSAGE) + "\n" +
                                                                                 field_and_text(field.caption, form.*field.text));
        *field.target = *value;
    }
    values.limits.horizon = form.horizon;
    if (form.moon_by_phase) {
        Result<double> width = read_number(form.moon_phase_days);
        if (!width)
            return Result<SiteAndLimits>::failure(ErrorKind::invalid_number, std::string(INVALID_NUMBERS_MESSAGE) + "\n" +
                                                                            field_and_text("Breite Tage", form.moon_phase_days));
        if (!(*width > 0)) return Result<SiteAndLimits>::failure(ErrorKind::invalid_number, PHASE_WIDTH_MESSAGE);
        values.limits.moon_phase_width = *width;
    }
    if (zone_offset) values.site.utc_offset = *zone_offset;
    return values;
}

bool coordinates_in_range(const Site& site) {
    return site.latitude >= -90 && site.latitude <= 90 && site.longitude >= -180 && site.longitude <= 180;
}

Result<PlanRequest> read_plan_request(const PlanForm& form, const ZoneOffset& zone) {
    auto day = read_date(form.date);
    if (!day) return Result<PlanRequest>::failure(day.error());
    auto values = read_site_and_limits(form, zone ? std::optional(zone(*day)) : std::nullopt);
    if (!values) return Result<PlanRequest>::failure(values.error());
    const Site& site = values->site;
    if (!coordinates_in_range(site)) return Result<PlanRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    if (!offset_in_range(site)) return Result<PlanRequest>::failure(ErrorKind::offset_out_of_range, OFFSET_RANGE_MESSAGE);
    auto setup = read_whole("Einstellzeit min", form.setup_minutes);
    if (!setup) return Result<PlanRequest>::failure(setup.error());
    // Blocks closer than zero minutes would overlap, which the schedule promises never to do.
    if (*setup < 0) return Result<PlanRequest>::failure(ErrorKind::negative_setup_time, NEGATIVE_SETUP_MESSAGE);
    auto frame = read_whole("Einzelbel. s", form.frame_seconds);
    if (!frame) return Result<PlanRequest>::failure(frame.error());
    auto count = read_number(form.target_count);
    if (!count || *count != std::trunc(*count) || *count < 1 || *count > MAX_TARGET_COUNT)
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, TARGET_COUNT_MESSAGE);
    auto least = read_number(form.least_minutes);
    if (!least || *least < 0 || *least > MAX_LEAST_MINUTES)
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, LEAST_MINUTES_MESSAGE);
    auto extra = read_number(form.extra_seconds);
    if (!extra || *extra != std::trunc(*extra) || *extra < 0 || *extra > MAX_EXTRA_SECONDS)
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, EXTRA_SECONDS_MESSAGE);
    return PlanRequest{*day, site, values->limits, *setup, *frame, int(*count), *least, int(*extra)};
}

Result<YearRequest> read_year_request(const PlanForm& form, const ZoneOffset& zone) {
    // The date is read once, but a fault in it is reported after those of the numbers.
    auto day = read_date(form.date);
    auto values = read_site_and_limits(form, zone && day ? std::optional(zone(*day)) : std::nullopt);
    if (!values) return Result<YearRequest>::failure(values.error());
    if (!coordinates_in_range(values->site)) return Result<YearRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    if (!offset_in_range(values->site)) return Result<YearRequest>::failure(ErrorKind::offset_out_of_range, OFFSET_RANGE_MESSAGE);
    if (!day) return Result<YearRequest>::failure(day.error());
    return YearRequest{int(day->year()), values->site, values->limits, {}};
}

}  // namespace zelvaro
