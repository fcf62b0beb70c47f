/*
 * Gathers what a night's altitude chart draws and words its labels. altitude_chart picks the
 * planned rows, takes the sky samples of the first one, derives the span from them and has
 * altitude_curves compute the curves, which it then repacks per object. sun_marks, now_minute,
 * shown_note and picture_title read the finished AltitudeChart, so they come after it. Minute
 * indices count from local noon of the plan's day, which keeps a night in one ascending range
 * across midnight.
 */
#include "planning/altitude_chart.h"

#include <cmath>
#include <numbers>

#include "catalogue/catalog.h"
#include "planning/dates.h"
#include "planning/night_plan.h"
#include "base/clock_text.h"
#include "base/number_text.h"

namespace zelvaro {

AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const VisibilityRules& rules, int step) {
    const RuleLimits limits = rules.limits();
    std::vector<const ObjectRow*> planned;
    AltitudeChart chart;
    for (const ObjectRow* row : rows) {
        if (!row->visibility) continue;
        // Counted past the limit of drawn objects too, so that shown_note can tell how many were
        // left out.
        ++chart.chosen;
        if (planned.size() < MAX_CHART_OBJECTS) planned.push_back(row);
    }
    chart.day = day;
    chart.latitude = site.latitude;
    chart.longitude = site.longitude;
    chart.utc_offset = site.utc_offset;
    chart.sun_limit = limits.sun_limit;
    chart.min_altitude = limits.min_altitude;
    chart.has_horizon = limits.horizon != nullptr;
    // Rows of one night share their samples, so the first row's serve for all. Without a planned
    // row or its samples the sky stays empty, and the span and the Moon's minute fall back to
    // their defaults.
    if (!planned.empty() && planned.front()->visibility->scale_samples)
        chart.sky = *planned.front()->visibility->scale_samples;
    chart.span = curve_span(chart.sky);
    std::vector<const CatalogEntry*> entries;
    for (const ObjectRow* row : planned) entries.push_back(&row->entry);
    AltitudeCurves curves =
        altitude_curves(day, site, chart.span, step, entries, illumination_minute(chart.sky, limits.sun_limit),
                        limits.horizon.get());
    chart.illumination = curves.illumination;
    for (size_t i = 0; i < curves.minutes.size(); ++i) {
        chart.sun.push_back({curves.minutes[i], curves.sun[i]});
        chart.moon.push_back({curves.minutes[i], curves.moon[i]});
    }
    for (size_t r = 0; r < planned.size(); ++r) {
        const ObjectRow& row = *planned[r];
        // entries was filled in the order of planned, so the same index names the same object in
        // both.
        const ObjectCurve& object = curves.objects[r];
        ChartCurve curve;
        curve.id = row.entry.id;
        curve.type = std::string(type_name(row.entry.type));
        for (size_t i = 0; i < curves.minutes.size(); ++i) curve.points.push_back({curves.minutes[i], object.altitude[i]});
        curve.moon_distance = object.moon_distance;
        curve.horizon = object.horizon;
        // Taken from the plan, not searched for in the points, so it may lie between two of them.
        curve.best = {double(row.visibility->best_minute), row.visibility->best_altitude};
        if (is_scheduled(row)) {
            const int start = block_start_minute(row), end = block_end_minute(row);
            curve.block = {start, end};
            // The ends need not fall on a sampled minute, so they are computed on their own.
            // Points at 120, 130, 140 and 150 with a block from 125 to 150 give 125, 130, 140,
            // 150.
            curve.block_points.push_back({double(start), altitude_at_minute(day, site, row.entry, start)});
            for (const CurvePoint& p : curve.points)
                if (p.minute > start && p.minute < end) curve.block_points.push_back(p);
            curve.block_points.push_back({double(end), altitude_at_minute(day, site, row.entry, end)});
        }
        chart.curves.push_back(std::move(curve));
    }
    return chart;
}

AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits, int step) {
    // Uses the same night start as altitude_curves, so rules and curves refer to the same night.
    return altitude_chart(rows, day, site, visibility_rules(site, limits, night_start(day, site.utc_offset)), step);
}

namespace {

// Where the curve crosses `altitude` going down (or up), linearly between two points.
std::optional<double> crossing(const std::vector<CurvePoint>& curve, double altitude, bool falling) {
    // Returns the first crossing in time order, so the points must ascend. One side of each test
    // is strict, so a point exactly on the altitude counts once and the two altitudes differ,
    // which keeps the divisor from zero.
    for (size_t i = 1; i < curve.size(); ++i) {
        const CurvePoint& a = curve[i - 1];
        const CurvePoint& b = curve[i];
        const bool crosses = falling ? (a.altitude > altitude && b.altitude <= altitude)
                                     : (a.altitude <= altitude && b.altitude > altitude);
        // From 1.2° at minute 600 to −2.8° at 620, −0.833° is crossed at 600 + 2.033 / 4 × 20,
        // about minute 610.2.
        if (crosses) return a.minute + (altitude - a.altitude) / (b.altitude - a.altitude) * (b.minute - a.minute);
    }
    return std::nullopt;
}

std::string coordinate_text(double value, const char* positive, const char* negative) {
    // The letter carries the sign: −70.4 becomes 70.4° with the negative letter, and zero takes
    // the positive one.
    return shortest_text(std::fabs(value)).append("° ").append(value < 0 ? negative : positive);
}

}  // namespace

std::vector<ChartMark> sun_marks(const AltitudeChart& chart) {
    // The day's samples reach beyond the chart's span, which begins with the first sample
    // after sunset; the chart's own Sun curve is finer inside it.
    std::vector<CurvePoint> sun;
    // Coarse samples before the chart's curve, the curve itself, then coarse samples after it: the
    // joined list stays ascending and has no minute twice. With an empty curve this loop takes all
    // samples and the last one none.
    for (const ScaleSample& s : chart.sky)
        if (chart.sun.empty() || s.minute < chart.sun.front().minute) sun.push_back({double(s.minute), s.sun_altitude});
    sun.insert(sun.end(), chart.sun.begin(), chart.sun.end());
    for (const ScaleSample& s : chart.sky)
        if (!chart.sun.empty() && s.minute > chart.sun.back().minute) sun.push_back({double(s.minute), s.sun_altitude});
    std::vector<ChartMark> marks;
    auto add = [&](std::optional<double> minute, const char* name) {
        // A crossing that does not occur, as for a Sun that stays up, simply yields no mark.
        if (minute) marks.push_back({*minute, std::string(name) + " " + clock_text(int(std::lround(*minute)))});
    };
    // Sunset and sunrise as calendars give them: the upper limb at the horizon, refraction
    // included, puts the Sun's centre 0.833° below it.
    constexpr double RISE_AND_SET = -0.833;
    add(crossing(sun, RISE_AND_SET, true), "Sonnenuntergang");
    // Falling finds the evening crossing and rising the morning one, because the day's samples run
    // from noon to noon.
    if (chart.sun_limit < 0) add(crossing(sun, chart.sun_limit, true), "Ende der Dämmerung");
    if (chart.sun_limit < 0) add(crossing(sun, chart.sun_limit, false), "Beginn der Dämmerung");
    add(crossing(sun, RISE_AND_SET, false), "Sonnenaufgang");
    return marks;
}

std::optional<double> now_minute(const AltitudeChart& chart, std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // 12:00 on the local clock of the plan's day, as an instant.
    const auto noon = sys_days(chart.day) + hours(12) - duration_cast<seconds>(duration<double, std::ratio<3600>>(chart.utc_offset));
    const double minute = duration<double, std::ratio<60>>(now - noon).count();
    // Both ends of the span still count as inside.
    if (minute < chart.span.first_minute || minute > chart.span.last_minute) return std::nullopt;
    return minute;
}

// The air mass must be at least 1; below that asin has no real value and gives NaN. An air mass of
// 2 gives asin(0.5) = 30°.
double airmass_altitude(double airmass) { return std::asin(1 / airmass) * 180 / std::numbers::pi; }

std::optional<std::string> shown_note(const AltitudeChart& chart) {
    if (chart.chosen <= chart.curves.size()) return std::nullopt;
    return std::to_string(chart.curves.size()) + " von " + std::to_string(chart.chosen) + " gewählten Objekten gezeigt";
}

std::string time_axis_title(double utc_offset) { return "Ortszeit " + utc_offset_label(utc_offset); }

std::string picture_title(const AltitudeChart& chart) {
    const std::string where = chart.place.empty() ? coordinate_text(chart.latitude, "N", "S") + ", " +
                                                        coordinate_text(chart.longitude, "O", "W")
                                                  : chart.place;
    return chart_title(chart.day) + " – " + where + " – " + utc_offset_label(chart.utc_offset);
}

std::string moon_label(double illumination) {
    // Expects a fraction, not a percentage: 0.63 is shown as 63.
    return "Mond (" + fixed_text(100 * illumination, 0) + " % beleuchtet)";
}

std::string min_alt_label(double min_altitude) {
    // A whole value equals its truncation and gets no decimals; 27.5 does not and gets one.
    return "Mindesthöhe " + fixed_text(min_altitude, min_altitude == std::trunc(min_altitude) ? 0 : 1) + "°";
}

std::string chart_title(std::chrono::year_month_day day) { return "Höhenverlauf – " + german_date(day); }

}  // namespace zelvaro
