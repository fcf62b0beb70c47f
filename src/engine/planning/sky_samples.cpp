#include "planning/sky_samples.h"

#include <cmath>

namespace zelvaro {

std::vector<SkyObject> prepare_objects(const Catalog& catalog, double latitude) {
    double sin_lat = std::sin(radians(latitude)), cos_lat = std::cos(radians(latitude));
    std::vector<SkyObject> objects;
    objects.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) {
        SinCos dec = sin_cos_degrees(entry.dec);
        SinCos ra = sin_cos_degrees(entry.ra);
        objects.push_back({&entry, sin_lat * dec.sin, cos_lat * dec.cos * ra.cos, cos_lat * dec.cos * ra.sin,
                           dec.cos * ra.cos, dec.cos * ra.sin, dec.sin, dec});
    }
    return objects;
}

SkySample sky_sample(Instant when, int minute, double longitude, double latitude, bool with_moon) {
    return sky_sample(when, minute, longitude, sin_cos_degrees(latitude), with_moon);
}

SkySample sky_sample(Instant when, int minute, double longitude, SinCos latitude, bool with_moon) {
    SkySample s;
    s.minute = minute;
    double jd = julian_day(when);
    s.lst = lst_degrees(jd, longitude);
    SinCos lst = sin_cos_degrees(s.lst);
    s.cos_lst = lst.cos;
    s.sin_lst = lst.sin;
    Equatorial sun = sun_position(jd);
    s.sun_alt = altitude_from(latitude, sun.ra, sin_cos_degrees(sun.dec), s.lst);
    if (with_moon) {
        double direction[3];
        s.moon = moon_position(jd, direction);
        s.moon_dec = sin_cos_degrees(s.moon.dec);
        s.moon_alt = altitude_from(latitude, s.moon.ra, s.moon_dec, s.lst);
        s.moon_x = direction[0], s.moon_y = direction[1], s.moon_z = direction[2];
    }
    return s;
}

VisibilityTest::VisibilityTest(const Criteria& c) : criteria(c), latitude(sin_cos_degrees(c.latitude)) {
    // Written so that NaN limits behave like the plain comparisons: never satisfied.
    altitude_never = !(c.min_alt <= 90.0);
    altitude_always = c.min_alt <= -90.0;
    sin_min_alt = std::sin(radians(c.min_alt));
    moon_always_far = c.moon_distance <= 0.0;
    moon_never_far = !(c.moon_distance <= 180.0);
    cos_moon_distance = std::cos(radians(c.moon_distance));
}

}  // namespace zelvaro
