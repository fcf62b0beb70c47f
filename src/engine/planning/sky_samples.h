#pragma once
// The per-sample and per-object values the visibility pass works on. Built once per night
// (samples) and once per catalogue and latitude (objects); both are plain values.
#include <vector>

#include "catalogue/catalog.h"
#include "planning/ephemeris.h"
#include "planning/site_and_limits.h"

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
// The same without atan2, within AZIMUTH_ESTIMATE_ERROR degrees of azimuth_of: for bounds only.
double azimuth_estimate(const SkyObject& o, double cos_lst, double sin_lst, SinCos latitude);
inline constexpr double AZIMUTH_ESTIMATE_ERROR = 1e-5;  // degrees; the polynomial is good to 1.2e-6

// Sun, Moon and sidereal angle at one sample instant.
SkySample sky_sample(Instant when, int minute, double longitude, SinCos latitude);
// The same in parts, for a pass that needs the Sun or the Moon only at some samples: the
// sidereal angle alone (Sun and Moon fields zero), then each body added with the same values.
SkySample sidereal_sample(Instant when, int minute, double longitude);
void add_sun(SkySample& sample, SinCos latitude);
void add_moon(SkySample& sample, SinCos latitude);

// Around every limit lies a band in the sine/cosine domain inside which the exact formulas
// decide; outside it the fast forms are exact enough.
inline constexpr double DECISION_BAND = 1e-9;

// sin(altitude) by the fast form; exact enough to decide away from the limits.
inline double fast_sin_altitude(const SkyObject& o, double cos_lst, double sin_lst) {
    return o.a + o.b * cos_lst + o.c * sin_lst;
}
inline double fast_sin_altitude(const SkyObject& o, const SkySample& s) {
    return fast_sin_altitude(o, s.cos_lst, s.sin_lst);
}
// The highest sin(altitude) the fast form can give for the object at this latitude.
inline double highest_sin_altitude(const SkyObject& o) { return o.a + o.swing; }

// The exact values, as the plain formulas give them.
inline double exact_altitude(const SkyObject& o, const SkySample& s, SinCos latitude) {
    return altitude_from(latitude, o.entry->ra, o.dec, s.lst);
}
// Needs the sample's Moon.
inline double exact_moon_distance(const SkyObject& o, const SkySample& s) {
    return angular_distance_from(o.entry->ra, o.dec, s.moon.ra, s.moon_dec);
}

}  // namespace zelvaro
