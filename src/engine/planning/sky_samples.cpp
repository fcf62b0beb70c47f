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
        SkyObject o{&entry, sin_lat * dec.sin, cos_lat * dec.cos * ra.cos, cos_lat * dec.cos * ra.sin,
                    dec.cos * ra.cos, dec.cos * ra.sin, dec.sin, dec};
        o.swing = std::sqrt(o.b * o.b + o.c * o.c);
        // The sidereal angle advances 5.0137° = 0.087506 rad per sample; the rest covers the
        // rounding of the fast sine, also for a swing of 0.
        o.sine_step = o.swing * 0.0876 + 1e-15;
        objects.push_back(o);
    }
    return objects;
}

SkySample sidereal_sample(Instant when, int minute, double longitude) {
    SkySample s;
    s.minute = minute;
    s.jd = julian_day(when);
    s.lst = lst_degrees(s.jd, longitude);
    SinCos lst = sin_cos_degrees(s.lst);
    s.cos_lst = lst.cos;
    s.sin_lst = lst.sin;
    return s;
}

void add_sun(SkySample& s, SinCos latitude) {
    Equatorial sun = sun_position(s.jd);
    s.sun_alt = altitude_from(latitude, sun.ra, sin_cos_degrees(sun.dec), s.lst);
}

void add_moon(SkySample& s, SinCos latitude) {
    double direction[3];
    s.moon = moon_position(s.jd, direction);
    s.moon_dec = sin_cos_degrees(s.moon.dec);
    s.moon_alt = altitude_from(latitude, s.moon.ra, s.moon_dec, s.lst);
    s.moon_x = direction[0], s.moon_y = direction[1], s.moon_z = direction[2];
}

SkySample sky_sample(Instant when, int minute, double longitude, SinCos latitude) {
    SkySample s = sidereal_sample(when, minute, longitude);
    add_sun(s, latitude);
    add_moon(s, latitude);
    return s;
}

}  // namespace zelvaro
