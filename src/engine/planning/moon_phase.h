#pragma once
// The Moon distance that follows the phase: the full distance at full Moon, shrinking with the
// days from it as a Lorentzian, distance / (1 + (Δ / width)²), half the distance at Δ = width.
#include "planning/ephemeris.h"

namespace zelvaro {

inline constexpr double SYNODIC_MONTH_DAYS = 29.53;
inline constexpr double DEFAULT_PHASE_WIDTH_DAYS = 7.0;  // "Breite Tage"
// The night's phase is read at local midnight, minute index 720 of the night grid.
inline constexpr int PHASE_MINUTE = 720;

// The Moon's elongation from the Sun, degrees 0 … 180, with the program's own Sun and Moon.
double moon_elongation(double jd);
// The Moon's illuminated fraction 0 … 1 at that elongation: (1 − cos ψ) / 2.
double illumination_at_elongation(double elongation);
// Days between the Moon and full Moon, 0 … half a synodic month: the Moon's age taken from
// its elongation, (180° − ψ) / 360° × 29.53 days, the same before and after full Moon.
double days_from_full_moon(double elongation);
// distance / (1 + (days / width)²); `width` in days, greater than 0.
double lorentzian_moon_distance(double distance, double days_from_full, double width);

// What the night requires when the distance follows the phase.
struct PhaseDistance {
    double distance = 0;      // degrees
    double illumination = 0;  // 0 … 1
};
PhaseDistance phase_distance(Instant night_start, double distance, double width);

}  // namespace zelvaro
