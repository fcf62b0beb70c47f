/*
 * Derives the required Moon distance and the illumination from a single elongation, taken once per
 * night in phase_distance, so the two values agree.
 */
#include "planning/moon_phase.h"

#include <chrono>
#include <cmath>

namespace zelvaro {

double moon_elongation(double jd) { return angular_distance(sun_position(jd), moon_position(jd)); }

double illumination_at_elongation(double elongation) { return (1 - std::cos(radians(elongation))) / 2; }

// An elongation of 90° gives a quarter of the month, about 7.38 days.
double days_from_full_moon(double elongation) { return (180.0 - elongation) / 360.0 * SYNODIC_MONTH_DAYS; }

double lorentzian_moon_distance(double distance, double days_from_full, double width) {
    // Width 7 and 14 days give ratio 2: a distance of 60 shrinks to 60 / 5 = 12.
    double ratio = days_from_full / width;
    return distance / (1 + ratio * ratio);
}

PhaseDistance phase_distance(Instant night_start, double distance, double width) {
    double elongation = moon_elongation(julian_day(night_start + std::chrono::minutes(PHASE_MINUTE)));
    return {lorentzian_moon_distance(distance, days_from_full_moon(elongation), width),
            illumination_at_elongation(elongation)};
}

}  // namespace zelvaro
