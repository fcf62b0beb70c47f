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

namespace {

// atan(x) for |x| ≤ 1 in radians, Abramowitz and Stegun 4.4.49: off by at most 2e-8.
double atan_unit(double x) {
    const double x2 = x * x;
    return x * (0.9999993329 + x2 * (-0.3332985605 + x2 * (0.1994653599 + x2 * (-0.1390853351 +
           x2 * (0.0964200441 + x2 * (-0.0559098861 + x2 * (0.0218612288 + x2 * -0.0040540580)))))));
}

// atan2(y, x) in degrees −180 … 180 from atan_unit.
double atan2_estimate(double y, double x) {
    constexpr double PI = 3.14159265358979323846;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0 && ay == 0) return 0;
    double a = ax >= ay ? atan_unit(ay / ax) : PI / 2 - atan_unit(ax / ay);
    if (x < 0) a = PI - a;
    return degrees(y < 0 ? -a : a);
}

}  // namespace

double azimuth_estimate(const SkyObject& o, double cos_lst, double sin_lst, SinCos latitude) {
    const double sin_h = sin_lst * o.x - cos_lst * o.y;
    const double cos_h = cos_lst * o.x + sin_lst * o.y;
    const double azimuth = atan2_estimate(-sin_h, o.z * latitude.cos - cos_h * latitude.sin);
    return azimuth < 0 ? azimuth + 360 : azimuth;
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
