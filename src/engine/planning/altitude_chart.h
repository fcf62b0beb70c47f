#pragma once
// What the altitude chart of a night shows, as plain values: the curves of up to eight planned
// rows with their blocks and best times, the Sun and the Moon, and the texts of the labels.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "planning/altitude_curves.h"
#include "planning/criteria.h"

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
    double min_altitude = 0;
    bool has_horizon = false;
    CurveSpan span;
    std::vector<ScaleSample> sky;  // the plan's 20-minute samples, for the background
    std::vector<CurvePoint> sun;
    std::vector<CurvePoint> moon;
    double illumination = 0;  // 0 … 1
    std::vector<ChartCurve> curves;
};

// The chart of planned `rows` (the first eight with a visibility; all share one night) for the
// night of `day` at `site` under `limits`, sampled every `step` minutes.
AltitudeChart altitude_chart(const std::vector<const ObjectRow*>& rows, std::chrono::year_month_day day,
                             const Site& site, const Limits& limits, int step = DEFAULT_CURVE_STEP);

// "Mond (63 % beleuchtet)", the percentage rounded to a whole number.
std::string moon_label(double illumination);
// "Mindesthöhe 25°", with one decimal when the limit is not whole.
std::string min_alt_label(double min_altitude);
// "Höhenverlauf – 02.08.2026".
std::string chart_title(std::chrono::year_month_day day);

}  // namespace zelvaro
