#pragma once
// The per-sample and per-object values the visibility pass works on. Built once per night
// (samples) and once per catalogue and latitude (objects); both are plain values.
#include <vector>

#include "catalogue/catalog.h"
#include "planning/ephemeris.h"
#include "planning/night_plan.h"

namespace zelvaro {

struct SkySample {
    int minute = 0;
    double lst = 0;  // local sidereal angle, degrees
    double cos_lst = 0, sin_lst = 0;
    double sun_alt = 0;
    double moon_alt = 0;
    Equatorial moon{};
    double moon_x = 0, moon_y = 0, moon_z = 0;  // unit vector of the Moon
};

// One catalogue object prepared for a latitude: sin(alt) = a + b·cos(lst) + c·sin(lst), and
// its unit vector for the Moon distance. The exact formulas stay the judge near every limit.
struct SkyObject {
    const CatalogEntry* entry = nullptr;
    double a = 0, b = 0, c = 0;
    double x = 0, y = 0, z = 0;
};

std::vector<SkyObject> prepare_objects(const Catalog& catalog, double latitude);

// Sun, Moon and sidereal angle at one sample instant; with `with_moon` false the Moon
// fields stay zero (for samples that are not dark and need no Moon).
SkySample sky_sample(Instant when, int minute, double longitude, double latitude, bool with_moon);

// Thresholds of the visibility test in the sine/cosine domain, with a band around each
// limit inside which the exact formulas decide.
struct VisibilityTest {
    explicit VisibilityTest(const Criteria& criteria);
    const Criteria& criteria;
    bool altitude_never = false, altitude_always = false;
    double sin_min_alt = 0;
    bool moon_always_far = false, moon_never_far = false;
    double cos_moon_distance = 0;

    // sin(altitude) by the fast form; exact enough to decide away from the limits.
    static double sin_altitude(const SkyObject& o, const SkySample& s) {
        return o.a + o.b * s.cos_lst + o.c * s.sin_lst;
    }
    bool altitude_ok(const SkyObject& o, const SkySample& s, double sin_alt) const;
    bool moon_ok(const SkyObject& o, const SkySample& s) const;
};

inline constexpr double DECISION_BAND = 1e-9;

}  // namespace zelvaro
