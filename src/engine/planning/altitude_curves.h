#pragma once
// Altitude over the night in steps finer than the plan's, for drawing and for the command
// line; and the Moon's illuminated fraction. Same formulas as the plan, so at the plan's
// 20-minute samples the values are the plan's to the last bit. Changes no plan.
#include <chrono>
#include <vector>

#include "catalogue/records.h"
#include "planning/site_and_limits.h"
#include "planning/ephemeris.h"

namespace zelvaro {

inline constexpr int DEFAULT_CURVE_STEP = 5;  // minutes

// The Moon's illuminated fraction 0 … 1: (1 − cos ψ) / 2 with ψ its elongation from the Sun.
double moon_illumination(double jd);

// The part of the day the chart covers, in minute indices: that of the night bar (first to
// last sample with the Sun at or below the horizon), or the whole day when the Sun never sets.
struct CurveSpan {
    int first_minute = 0;
    int last_minute = (SAMPLE_COUNT - 1) * SAMPLE_STEP;
};
CurveSpan curve_span(const std::vector<ScaleSample>& samples);

// The minute at whose instant the Moon label is read: the middle of the dark samples (Sun at
// or below the limit), else of the night bar, else of the day.
double illumination_minute(const std::vector<ScaleSample>& samples, double sun_limit);

struct ObjectCurve {
    const CatalogEntry* entry = nullptr;
    std::vector<double> altitude;       // degrees, one per minute of the curves
    std::vector<double> moon_distance;  // degrees
    std::vector<double> horizon;        // `horizon` at the object's azimuth; empty without one
};

struct AltitudeCurves {
    std::vector<double> minutes;  // minute indices: first, first + step, …, and last
    std::vector<double> sun;
    std::vector<double> moon;
    std::vector<ObjectCurve> objects;
    double illumination = 0;  // at illumination_minute
};

// Curves every `step` minutes (≥ 1) over `span`, for `entries` (which must outlive the
// result), at the place and offset of `site`. Throws Failure as night_start does.
AltitudeCurves altitude_curves(std::chrono::year_month_day day, const Site& site, CurveSpan span, int step,
                               const std::vector<const CatalogEntry*>& entries, double illumination_at,
                               const Horizon* horizon = nullptr);

// One object's altitude at a minute index of the night (any fraction of a minute).
double altitude_at_minute(std::chrono::year_month_day day, const Site& site, const CatalogEntry& entry,
                          double minute);

// The Sun and Moon samples of the night on the plan's 20-minute grid, as the plan has them,
// also for a night in which no object is visible.
std::vector<ScaleSample> scale_samples(std::chrono::year_month_day day, const Site& site);

}  // namespace zelvaro
