/*
 * Turns the form's texts into a checked PlanRequest or YearRequest, stopping at the first fault
 * and handing it back as the result. Both paths run read_site_and_limits for the site and the
 * general limits, then check the coordinates and the UTC offset, and then read the filters. The
 * filters decide whether the narrowband fields are read at all. The order of the checks is the
 * order in which the user meets the messages, so moving a step changes what is reported. Captions
 * and bounds of the limits come from the limit table.
 */
#include "session/plan_form.h"

#include <algorithm>
#include <cmath>

#include "base/quoted_excerpt.h"
#include "session/exposure_plan_text.h"
#include "session/form_input.h"

namespace zelvaro {

namespace {

// "Breite: „52,52x“": the field's caption and what it holds.
std::string field_and_text(const char* caption, const std::string& text) {
    return std::string(caption) + ": " + quoted_excerpt(text);
}

// The setup time and frame length, whole; a fault names the field before the reader's text.
Result<int> read_whole(std::string_view caption, const std::string& text) {
    Result<int> value = read_truncated_int(text);
    // Keeps the reader's kind and message, unlike read_limit_number, which replaces the message
    // with the common one.
    if (!value) return Result<int>::failure(value.kind(), std::string(caption) + ": " + value.message());
    return value;
}

// Whether `value` lies in the range the limit table gives for `key`.
bool in_range(LimitKey key, double value) {
    const CheckedRange& range = limit_row(key).range;
    // An excluded bound of 0 refuses 0 itself, an included one accepts it. The comparisons are
    // negated so that a NaN, for which both are false, would be refused too.
    if (range.least && (range.least_excluded ? !(value > *range.least) : !(value >= *range.least))) return false;
    return !range.most || value <= *range.most;
}

// A number of the form; a fault names the field after the common message.
Result<double> read_limit_number(std::string_view caption, const std::string& text) {
    Result<double> value = read_number(text);
    // The reader's own message is dropped; the user sees the common sentence and, on a second
    // line, the field with its text.
    if (!value)
        return Result<double>::failure(ErrorKind::invalid_number, std::string(INVALID_NUMBERS_MESSAGE) + "\n" +
                                                                      field_and_text(std::string(caption).c_str(), text));
    return value;
}

// A width of a Moon distance by phase: a number above 0 days.
Result<double> read_phase_width(LimitKey key, const PlanForm& form) {
    // The row's member pointer selects the text, so one function serves both the general and the
    // narrowband width.
    const LimitRow& row = limit_row(key);
    Result<double> width = read_limit_number(row.caption, form.*row.field);
    if (!width) return width;
    // Dereferences `least` untested, so the row of `key` must set it. With the bound at 0, "0" is
    // refused and "0,5" passes.
    if (!(*width > *row.range.least)) return Result<double>::failure(ErrorKind::invalid_number, PHASE_WIDTH_MESSAGE);
    return width;
}

// The offset a place on Earth can have; anything beyond is a typing error.
bool offset_in_range(const Site& site) { return site.utc_offset >= -14 && site.utc_offset <= 14; }

}  // namespace

Result<NarrowbandLimits> read_narrowband(const PlanForm& form) {
    Result<double> distance = read_limit_number(limit_row(LimitKey::narrowband_moon_distance).caption,
                                                form.narrowband_moon_distance);
    if (!distance) return Result<NarrowbandLimits>::failure(distance.error());
    Result<double> width = read_phase_width(LimitKey::narrowband_phase_days, form);
    if (!width) return Result<NarrowbandLimits>::failure(width.error());
    Result<double> sun = read_limit_number(limit_row(LimitKey::narrowband_sun_limit).caption, form.narrowband_sun_limit);
    if (!sun) return Result<NarrowbandLimits>::failure(sun.error());
    // Filled by position: distance, phase width, Sun limit, the same order in which faults are
    // reported.
    return NarrowbandLimits{*distance, *width, *sun};
}

Result<SiteAndLimits> read_site_and_limits(const PlanForm& form, std::optional<double> zone_offset) {
    SiteAndLimits values;
    struct Field {
        double* target;
        const std::string PlanForm::*text;
        std::string_view caption;
    };
    // Takes text and caption from the limit table, so a renamed caption reaches the message
    // without an edit here.
    auto limit = [&](double* target, LimitKey key) {
        return Field{target, limit_row(key).field, limit_row(key).caption};
    };
    // The order of the entries decides which fault is reported first. The targets point into
    // `values`, and the UTC entry gets none when a zone supplies the offset.
    const Field fields[] = {
        {&values.site.latitude, &PlanForm::latitude, "Breite"},
        {&values.site.longitude, &PlanForm::longitude, "Länge"},
        {zone_offset ? nullptr : &values.site.utc_offset, &PlanForm::utc_offset, "UTC"},
        limit(&values.limits.min_altitude, LimitKey::min_altitude),
        limit(&values.limits.min_moon_distance, LimitKey::min_moon_distance),
        limit(&values.limits.sun_limit, LimitKey::sun_limit),
    };
    for (const Field& field : fields) {
        // Skips the UTC text entirely, so an unreadable entry there is no fault while a zone is in
        // use.
        if (!field.target) continue;
        Result<double> value = read_limit_number(field.caption, form.*field.text);
        if (!value) return Result<SiteAndLimits>::failure(value.error());
        *field.target = *value;
    }
    values.limits.horizon = form.horizon;
    // With the switch off the width is not read: a bad text in that field goes unreported, and
    // moon_phase_width keeps what Limits gives it.
    if (form.moon_by_phase) {
        Result<double> width = read_phase_width(LimitKey::moon_phase_days, form);
        if (!width) return Result<SiteAndLimits>::failure(width.error());
        values.limits.moon_phase_width = *width;
    }
    if (zone_offset) values.site.utc_offset = *zone_offset;
    return values;
}

bool coordinates_in_range(const Site& site) {
    return site.latitude >= -90 && site.latitude <= 90 && site.longitude >= -180 && site.longitude <= 180;
}

Result<PlanRequest> read_plan_request(const PlanForm& form, const ZoneOffset& zone) {
    // The date comes first because the zone's offset depends on the day. An empty `zone` leaves
    // the typed offset in force.
    auto day = read_date(form.date);
    if (!day) return Result<PlanRequest>::failure(day.error());
    auto values = read_site_and_limits(form, zone ? std::optional(zone(*day)) : std::nullopt);
    if (!values) return Result<PlanRequest>::failure(values.error());
    const Site& site = values->site;
    if (!coordinates_in_range(site)) return Result<PlanRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    if (!offset_in_range(site)) return Result<PlanRequest>::failure(ErrorKind::offset_out_of_range, OFFSET_RANGE_MESSAGE);
    // The text is cut to a whole number before the sign is checked: "-0,5" becomes 0 and passes,
    // "-1,5" becomes -1 and is refused.
    auto setup = read_whole(limit_row(LimitKey::setup_minutes).caption, form.setup_minutes);
    if (!setup) return Result<PlanRequest>::failure(setup.error());
    // Blocks closer than zero minutes would overlap, which the schedule promises never to do.
    if (!in_range(LimitKey::setup_minutes, *setup)) return Result<PlanRequest>::failure(ErrorKind::negative_setup_time, NEGATIVE_SETUP_MESSAGE);
    auto frame = read_whole(limit_row(LimitKey::frame_seconds).caption, form.frame_seconds);
    if (!frame) return Result<PlanRequest>::failure(frame.error());
    auto count = read_number(form.target_count);
    // A fraction is refused here, not cut as for the setup time: "10,0" passes, "10,5" does not.
    // The test for a value must stay first, since the others dereference it.
    if (!count || *count != std::trunc(*count) || !in_range(LimitKey::target_count, *count))
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, TARGET_COUNT_MESSAGE);
    auto least = read_number(form.least_minutes);
    // No whole-number test, so "7,5" minutes is accepted.
    if (!least || !in_range(LimitKey::least_minutes, *least))
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, LEAST_MINUTES_MESSAGE);
    auto extra = read_number(form.extra_seconds);
    if (!extra || *extra != std::trunc(*extra) || !in_range(LimitKey::extra_seconds, *extra))
        return Result<PlanRequest>::failure(ErrorKind::invalid_number, EXTRA_SECONDS_MESSAGE);
    auto exposure = read_exposure_plan(form.filters, *frame);
    if (!exposure) return Result<PlanRequest>::failure(exposure.error());
    NarrowbandLimits narrowband;
    const std::vector<FilterSky> skies = distinct_skies(*exposure);
    // Without a narrowband filter its three fields stay unread, so a fault in them cannot block a
    // plan that does not use them.
    if (std::find(skies.begin(), skies.end(), FilterSky::narrowband) != skies.end()) {
        auto read = read_narrowband(form);
        if (!read) return Result<PlanRequest>::failure(read.error());
        narrowband = *read;
    }
    // Filled by position; setup time and frame length are both int, so swapping them would still
    // compile. The cast of the count loses nothing, as it is known to be whole and at most 110.
    PlanRequest request{*day, site, values->limits, *setup, *frame, int(*count), *least};
    // Moves the plan out, so `exposure` must not be read after this; the skies were taken from it
    // above.
    request.exposure = std::move(exposure).value();
    request.narrowband = narrowband;
    request.extra_seconds = int(*extra);
    return request;
}

Result<YearRequest> read_year_request(const PlanForm& form, const ZoneOffset& zone) {
    // The date is read once, but a fault in it is reported after those of the numbers.
    auto day = read_date(form.date);
    // If the date is unreadable the zone cannot be asked, and the typed UTC offset is read and
    // checked in its place.
    auto values = read_site_and_limits(form, zone && day ? std::optional(zone(*day)) : std::nullopt);
    if (!values) return Result<YearRequest>::failure(values.error());
    if (!coordinates_in_range(values->site)) return Result<YearRequest>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    if (!offset_in_range(values->site)) return Result<YearRequest>::failure(ErrorKind::offset_out_of_range, OFFSET_RANGE_MESSAGE);
    // From here on `day` holds a value, which the request's year relies on.
    if (!day) return Result<YearRequest>::failure(day.error());
    YearRequest request{int(day->year()), values->site, values->limits, {}};
    // The filters' skies; their frame lengths play no part in which nights are best.
    auto exposure = read_exposure_plan(form.filters, DEFAULT_FRAME_SECONDS);
    if (!exposure) return Result<YearRequest>::failure(exposure.error());
    const std::vector<FilterSky> skies = distinct_skies(*exposure);
    // Returns with `skies` empty, which stands for `limits` alone.
    if (skies.size() == 1 && skies.front() == FilterSky::dark) return request;
    NarrowbandLimits narrowband;
    if (std::find(skies.begin(), skies.end(), FilterSky::narrowband) != skies.end()) {
        auto read = read_narrowband(form);
        if (!read) return Result<YearRequest>::failure(read.error());
        narrowband = *read;
    }
    // Adds one set of limits per sky, in the order of distinct_skies. A dark sky beside others
    // gets its own entry, because a filled list is used in place of `limits` alone.
    for (FilterSky sky : skies) request.skies.push_back(sky_limits(request.limits, narrowband, sky));
    return request;
}

}  // namespace zelvaro
