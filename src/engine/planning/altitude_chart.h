#pragma once
// What the altitude chart of a night shows, as plain values: the curves of up to eight planned
// rows with their blocks and best times, the Sun and the Moon, and the texts of the labels.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "planning/altitude_curves.h"
#include "planning/site_and_limits.h"
#include "planning/visibility_rules.h"

namespace zelvaro {

inline constexpr size_t MAX_CHART_OBJECTS = 8;

struct CurvePoint {
    double minute = 0;  // minute index
    double altitude = 0;
};

struct ChartCurve {
    std::string id;
    std::string type;  // the German class name of the table
    std::vector<CurvePoint> points;
    std::vector<double> moon_distance;  // one per point
    std::vector<double> horizon;        // the horizon under the curve, one per point; empty without one
    // The planned block as minute indices and the curve over it, both ends computed exactly;
    // none when the row has no block.
    std::optional<std::pair<int, int>> block;
    std::vector<CurvePoint> block_points;
    CurvePoint best;  // the plan's best time and altitude
};

struct AltitudeChart {
    std::chrono::year_month_day day;
    double latitude = 0, longitude = 0;  // degrees, of the place planned for
    std::string place;                   // the saved place's name, if the plan was made there
    double utc_offset = 0;               // hours, the plan's local clock
    double sun_limit = Limits{}.sun_limit;  // degrees: where the twilight ends
    double min_altitude = 0;
    size_t chosen = 0;                   // planned rows asked for; at most eight are drawn
    std::optional<double> now;           // the minute index of the present moment, when in the night
    bool has_horizon = false;
    CurveSpan span;
    std::vector<ScaleSample> sky;  // the plan's 20-minute samples, for the background
    std::vector<CurvePoint> sun;
    std::vector<CurvePoint> moon;
    double illumination = 0;  // 0 … 1
    std::vector<ChartCurve> curves;
};

// The chart of planned `rows` (the first eight with a visibility; all share one night) for the
// night of `day` at `site` under the plan's `rules` (their Sun limit, minimum altitude and
// horizon), sampled every `step` minutes.
AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const VisibilityRules& rules, int step = DEFAULT_CURVE_STEP);
// The same under the rules the plan makes of `limits` for that night (visibility_rules).
AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits, int step = DEFAULT_CURVE_STEP);

// A moment the chart marks on its time axis.
struct ChartMark {
    double minute = 0;  // minute index
    std::string label;
};

// Sunset ("Sonnenuntergang 20:52"), the end of the evening twilight at the plan's Sun limit
// ("Ende der Dämmerung 23:01"), its beginning in the morning ("Beginn der Dämmerung 03:05"; both
// left out when that limit is the horizon or never reached) and sunrise ("Sonnenaufgang
// 05:14"), where the Sun crosses those altitudes during the plan's day, in that order. Sunset and sunrise may lie just outside the chart's span, which begins and ends
// with the dark samples; the chart draws them at its edge.
std::vector<ChartMark> sun_marks(const AltitudeChart& chart);

// The minute index of `now` on the chart's local clock, when it lies within the chart's span.
std::optional<double> now_minute(const AltitudeChart& chart, std::chrono::system_clock::time_point now);

// The altitude at which the air mass (secant of the zenith distance) is `airmass`.
double airmass_altitude(double airmass);

// "8 von 33 gewählten Objekten gezeigt", when fewer curves are drawn than rows were chosen.
std::optional<std::string> shown_note(const AltitudeChart& chart);

// "Ortszeit UTC+2.0".
std::string time_axis_title(double utc_offset);

// The title the saved picture carries: "Höhenverlauf – 02.08.2026 – 52.52° N, 13.405° O –
// UTC+2.0", or with the saved place's name instead of the coordinates.
std::string picture_title(const AltitudeChart& chart);

// "Mond (63 % beleuchtet)", the percentage rounded to a whole number.
std::string moon_label(double illumination);
// "Mindesthöhe 25°", with one decimal when the limit is not whole.
std::string min_alt_label(double min_altitude);
// "Höhenverlauf – 02.08.2026".
std::string chart_title(std::chrono::year_month_day day);

}  // namespace zelvaro
