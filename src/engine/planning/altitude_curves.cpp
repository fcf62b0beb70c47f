/*
 * Samples the altitudes of the Sun, the Moon and given objects over a night. The caller first gets
 * the dark span from curve_span and the Moon's reference minute from illumination_minute, both out
 * of coarse samples, and hands them to altitude_curves; scale_samples makes such coarse samples
 * with the same function over the default span. Minutes count from night_start and become a Julian
 * day and a sidereal angle, from which the altitudes follow. The lists in the result run parallel
 * to its minutes.
 */
#include "planning/altitude_curves.h"

#include <cmath>

#include "planning/moon_phase.h"
#include "planning/night_plan.h"
#include "planning/sky_samples.h"

namespace zelvaro {
namespace {

Instant at_minute(Instant start, double minute) {
    // A minute is 60e6 microseconds; rounding to them keeps fractional minutes, so 0.5 becomes 30
    // seconds.
    return start + std::chrono::microseconds(std::llround(minute * 60e6));
}

// Halfway between the first and last sample at or below the limit, whatever lies between: 560 and
// 880 give 720. When found comes back false the returned number means nothing.
double middle(const std::vector<ScaleSample>& samples, double limit, bool& found) {
    int first = -1, last = -1;
    for (const ScaleSample& s : samples)
        if (s.sun_altitude <= limit) {
            if (first < 0) first = s.minute;
            last = s.minute;
        }
    found = first >= 0;
    return (first + last) / 2.0;
}

}  // namespace

double moon_illumination(double jd) { return illumination_at_elongation(moon_elongation(jd)); }

// Keeps the default span when the Sun is never at or below the horizon in the samples, so a chart
// of a bright night still has an axis.
CurveSpan curve_span(const std::vector<ScaleSample>& samples) {
    CurveSpan span;
    bool any = false;
    for (const ScaleSample& s : samples)
        if (s.sun_altitude <= 0) {
            if (!any) span.first_minute = s.minute;
            span.last_minute = s.minute;
            any = true;
        }
    return span;
}

// Falls back step by step: the middle of the time below the Sun limit, then of the time below the
// horizon, then of the default span. The last two serve nights that never get dark enough and
// empty samples.
double illumination_minute(const std::vector<ScaleSample>& samples, double sun_limit) {
    bool found = false;
    double m = middle(samples, sun_limit, found);
    if (found) return m;
    m = middle(samples, 0, found);
    if (found) return m;
    CurveSpan day;
    return (day.first_minute + day.last_minute) / 2.0;
}

AltitudeCurves altitude_curves(std::chrono::year_month_day day, const Site& site, CurveSpan span, int step,
                               const std::vector<const CatalogEntry*>& entries, double illumination_at,
                               const Horizon* horizon) {
    const Instant start = night_start(day, site.utc_offset);
    const SinCos latitude = sin_cos_degrees(site.latitude);
    AltitudeCurves curves;
    // step must be positive, or this loop does not end.
    for (int m = span.first_minute; m <= span.last_minute; m += step) curves.minutes.push_back(m);
    // Adds the span's end when the step misses it: 0 to 50 in steps of 20 gives 0, 20, 40, 50.
    if (curves.minutes.empty() || curves.minutes.back() < span.last_minute) curves.minutes.push_back(span.last_minute);

    std::vector<SinCos> decs;
    std::vector<SkyObject> prepared;
    for (const CatalogEntry* entry : entries) {
        curves.objects.push_back({entry, {}, {}, {}});
        // Filled under the same condition that guards its use below; with a horizon its indices
        // match those of entries.
        if (horizon) prepared.push_back(prepare_object(*entry, latitude));
        curves.objects.back().altitude.reserve(curves.minutes.size());
        curves.objects.back().moon_distance.reserve(curves.minutes.size());
        // Declinations of the entries are fixed, so their sines and cosines are computed once,
        // while those of the Sun and Moon are taken anew per minute because they move.
        decs.push_back(sin_cos_degrees(entry->dec));
    }
    // Term by term what the plan computes for its samples and its best time.
    for (double m : curves.minutes) {
        const double jd = julian_day(at_minute(start, m));
        const double lst = lst_degrees(jd, site.longitude);
        const Equatorial sun = sun_position(jd);
        const Equatorial moon = moon_position(jd);
        const SinCos moon_dec = sin_cos_degrees(moon.dec);
        curves.sun.push_back(altitude_from(latitude, sun.ra, sin_cos_degrees(sun.dec), lst));
        curves.moon.push_back(altitude_from(latitude, moon.ra, moon_dec, lst));
        for (size_t i = 0; i < entries.size(); ++i) {
            ObjectCurve& curve = curves.objects[i];
            curve.altitude.push_back(altitude_from(latitude, entries[i]->ra, decs[i], lst));
            curve.moon_distance.push_back(angular_distance_from(entries[i]->ra, decs[i], moon.ra, moon_dec));
            if (horizon) {
                // The sidereal angle's sine and cosine as the plan's samples have them.
                const SinCos turn = sin_cos_degrees(lst);
                // The horizon's height depends on direction, so it is read at the object's azimuth
                // at this minute and gives a curve of its own for each object.
                curve.horizon.push_back(horizon->altitude_at(azimuth_of(prepared[i], turn.cos, turn.sin, latitude)));
            }
        }
    }
    // One value stands for the whole night, taken at the minute the caller chose.
    curves.illumination = moon_illumination(julian_day(at_minute(start, illumination_at)));
    return curves;
}

double altitude_at_minute(std::chrono::year_month_day day, const Site& site, const CatalogEntry& entry,
                          double minute) {
    // Goes through the same steps as the loop in altitude_curves, so a single point computed here
    // lies on the curve sampled there.
    const double jd = julian_day(at_minute(night_start(day, site.utc_offset), minute));
    return altitude_from(sin_cos_degrees(site.latitude), entry.ra, sin_cos_degrees(entry.dec),
                         lst_degrees(jd, site.longitude));
}

std::vector<ScaleSample> scale_samples(std::chrono::year_month_day day, const Site& site) {
    // Without entries just the Sun and Moon are computed, and the illumination is not used, so its
    // minute can be 0.
    AltitudeCurves day_curves = altitude_curves(day, site, CurveSpan{}, SAMPLE_STEP, {}, 0);
    std::vector<ScaleSample> samples;
    for (size_t i = 0; i < day_curves.minutes.size(); ++i)
        samples.push_back({int(day_curves.minutes[i]), day_curves.sun[i], day_curves.moon[i]});
    return samples;
}

}  // namespace zelvaro
