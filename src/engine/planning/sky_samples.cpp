#include "planning/sky_samples.h"

#include <cmath>

namespace zelvaro {

SkyObject prepare_object(const CatalogEntry& entry, SinCos latitude) {
    SinCos dec = sin_cos_degrees(entry.dec);
    SinCos ra = sin_cos_degrees(entry.ra);
    SkyObject o{&entry, latitude.sin * dec.sin, latitude.cos * dec.cos * ra.cos, latitude.cos * dec.cos * ra.sin,
                dec.cos * ra.cos, dec.cos * ra.sin, dec.sin, dec};
    o.swing = std::sqrt(o.b * o.b + o.c * o.c);
    // The sidereal angle advances 5.0137° = 0.087506 rad per sample; the rest covers the
    // rounding of the fast sine, also for a swing of 0.
    o.sine_step = o.swing * 0.0876 + 1e-15;
    return o;
}

std::vector<SkyObject> prepare_objects(const Catalog& catalog, double latitude) {
    SinCos lat{std::sin(radians(latitude)), std::cos(radians(latitude))};
    std::vector<SkyObject> objects;
    objects.reserve(catalog.size());
    for (const CatalogEntry& entry : catalog) objects.push_back(prepare_object(entry, lat));
    return objects;
}

double azimuth_of(const SkyObject& o, double cos_lst, double sin_lst, SinCos latitude) {
    // cos δ · sin H and cos δ · cos H, with the hour angle H = lst − ra.
    double sin_h = sin_lst * o.x - cos_lst * o.y;
    double cos_h = cos_lst * o.x + sin_lst * o.y;
    // atan2 gives −180 … 180: one addition is the floored remainder.
    const double azimuth = degrees(std::atan2(-sin_h, o.z * latitude.cos - cos_h * latitude.sin));
    return azimuth < 0 ? azimuth + 360 : azimuth;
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
