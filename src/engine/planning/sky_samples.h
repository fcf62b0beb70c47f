#pragma once
// The per-sample and per-object values the visibility pass works on. Built once per night
// (samples) and once per catalogue and latitude (objects); both are plain values.
#include <vector>

#include "catalogue/catalog.h"
#include "planning/ephemeris.h"
#include "planning/criteria.h"

namespace zelvaro {

struct SkySample {
    int minute = 0;
    double jd = 0;   // Julian day of the sample instant
    double lst = 0;  // local sidereal angle, degrees
    double cos_lst = 0, sin_lst = 0;
    double sun_alt = 0;
    double moon_alt = 0;
    Equatorial moon{};
    SinCos moon_dec{};
    double moon_x = 0, moon_y = 0, moon_z = 0;  // unit vector of the Moon
};

// One catalogue object prepared for a latitude: sin(alt) = a + b·cos(lst) + c·sin(lst), and
// its unit vector for the Moon distance. The exact formulas stay the judge near every limit.
struct SkyObject {
    const CatalogEntry* entry = nullptr;
    double a = 0, b = 0, c = 0;
    double x = 0, y = 0, z = 0;
    SinCos dec{};
    double swing = 0;       // sqrt(b² + c²): the fast sine stays within a ± swing
    double sine_step = 0;   // most the fast sine can change from one sample to the next
};

std::vector<SkyObject> prepare_objects(const Catalog& catalog, double latitude);
SkyObject prepare_object(const CatalogEntry& entry, SinCos latitude);

// Azimuth in degrees 0 … 360 (0 = north, 90 = east) of an object at a sidereal angle given by
// its cosine and sine; one atan2.
double azimuth_of(const SkyObject& o, double cos_lst, double sin_lst, SinCos latitude);

// Sun, Moon and sidereal angle at one sample instant.
SkySample sky_sample(Instant when, int minute, double longitude, SinCos latitude);
// The same in parts, for a pass that needs the Sun or the Moon only at some samples: the
// sidereal angle alone (Sun and Moon fields zero), then each body added with the same values.
SkySample sidereal_sample(Instant when, int minute, double longitude);
void add_sun(SkySample& sample, SinCos latitude);
void add_moon(SkySample& sample, SinCos latitude);

// Thresholds of the visibility test in the sine/cosine domain, with a band around each
// limit inside which the exact formulas decide.
inline constexpr double DECISION_BAND = 1e-9;

// The horizon as a rule: its azimuth is needed only where the fast sine lies below the sine
// of the profile's highest point or, under a roof, above that of the roof's lowest point.
struct HorizonRule {
    std::shared_ptr<const Horizon> horizon;
    double sin_check_below = -2;  // sin(highest) + band
    double sin_check_above = 2;   // sin(lowest roof) − band
    bool needs_azimuth(double sin_alt) const { return sin_alt < sin_check_below || sin_alt > sin_check_above; }
    // At least the horizon there and, under a roof, at most the roof.
    bool allows(double altitude, double azimuth) const {
        if (!(altitude >= horizon->altitude_at(azimuth))) return false;
        return !horizon->has_upper() || altitude <= horizon->upper_at(azimuth);
    }
};

struct VisibilityTest {
    explicit VisibilityTest(const Criteria& criteria);
    // With a horizon, the altitude limit is the larger of the minimum altitude and the
    // horizon's lowest point; the horizon rule judges the rest.
    double min_altitude;
    double min_moon_distance;
    SinCos latitude;
    bool altitude_never = false, altitude_always = false;
    double sin_min_altitude = 0;
    bool moon_always_far = false, moon_never_far = false;
    double cos_moon_distance = 0;
    HorizonRule horizon;

    // The Moon rule with another distance (the night's, when it follows the phase).
    void set_moon_distance(double distance);

    // sin(altitude) by the fast form; exact enough to decide away from the limits.
    static double sin_altitude(const SkyObject& o, const SkySample& s) {
        return o.a + o.b * s.cos_lst + o.c * s.sin_lst;
    }
    bool altitude_ok(const SkyObject& o, const SkySample& s, double sin_alt) const {
        if (altitude_never) return false;
        if (altitude_always) return true;
        if (sin_alt > sin_min_altitude + DECISION_BAND) return true;
        if (sin_alt < sin_min_altitude - DECISION_BAND) return false;
        return exact_altitude(o, s) >= min_altitude;
    }
    bool moon_ok(const SkyObject& o, const SkySample& s) const {
        if (s.moon_alt < 0 || moon_always_far) return true;
        if (moon_never_far) return false;
        double c = o.x * s.moon_x + o.y * s.moon_y + o.z * s.moon_z;
        if (c < cos_moon_distance - DECISION_BAND) return true;
        if (c > cos_moon_distance + DECISION_BAND) return false;
        return exact_moon_distance(o, s) >= min_moon_distance;
    }

    bool horizon_ok(const SkyObject& o, const SkySample& s, double sin_alt) const {
        if (!horizon.horizon || !horizon.needs_azimuth(sin_alt)) return true;
        return horizon.allows(exact_altitude(o, s), azimuth_of(o, s.cos_lst, s.sin_lst, latitude));
    }

    // The exact values, as the plain formulas give them.
    double exact_altitude(const SkyObject& o, const SkySample& s) const {
        return altitude_from(latitude, o.entry->ra, o.dec, s.lst);
    }
    static double exact_moon_distance(const SkyObject& o, const SkySample& s) {
        return angular_distance_from(o.entry->ra, o.dec, s.moon.ra, s.moon_dec);
    }
};

}  // namespace zelvaro
