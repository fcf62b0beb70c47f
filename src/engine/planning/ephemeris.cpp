/*
 * Computes Sun and Moon positions, sidereal time, altitudes and distances from closed formulas,
 * without any shared state. An instant becomes a Julian day, which feeds the position formulas and
 * lst_degrees; altitude_from then joins a position, a latitude and the sidereal angle. The shorter
 * overloads pass through to the ones that take prepared sines and cosines, so both routes do the
 * same arithmetic. Angles that grow with time are folded into one turn by floor_mod.
 */
#include "planning/ephemeris.h"

#include <cmath>
#include <numbers>

namespace zelvaro {

// fmin and fmax skip a NaN operand, so a NaN value comes back as hi.
double clamp(double value, double lo, double hi) { return std::fmax(lo, std::fmin(hi, value)); }

namespace {
// fmod's exact remainder, computed with one division where that is provably exact: for
// |x| < 2^52 and a whole m below 2^20, q·m and x − q·m are exact in double arithmetic.
double exact_fmod(double x, double m) {
    // Written as a negation so that a NaN x also takes the fmod route.
    if (!(std::fabs(x) < 4503599627370496.0) || m != std::trunc(m) || !(m > 0 && m < 1048576.0))
        return std::fmod(x, m);
    double q = std::trunc(x / m);
    double r = x - q * m;
    // The division may round up to the next whole number, which leaves a remainder of the wrong
    // sign; fmod then decides.
    if (x >= 0 ? (r < 0 || r >= m) : (r > 0 || r <= -m)) return std::fmod(x, m);  // quotient rounded
    return r == 0 ? std::copysign(0.0, x) : r;
}
}  // namespace

// For -20 and 360 the remainder -20 has the wrong sign and becomes 340. A tiny negative x can
// round up to m itself. A zero result takes the sign of m, so -360 gives +0.
double floor_mod(double x, double m) {
    double r = exact_fmod(x, m);
    if (r != 0) {
        if ((r < 0) != (m < 0)) r += m;
    } else {
        r = std::copysign(0.0, m);
    }
    return r;
}

long long floor_mod(long long x, long long m) {
    long long r = x % m;
    return (r != 0 && ((r < 0) != (m < 0))) ? r + m : r;
}

double radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
double degrees(double radians) { return radians * (180.0 / std::numbers::pi); }

SinCos sin_cos_degrees(double degrees) {
    double r = radians(degrees);
    return {std::sin(r), std::cos(r)};
}

double julian_day(Instant when) {
    long long us = when.time_since_epoch().count();
    // Whole seconds are exact; otherwise divide in extended precision before rounding once.
    double seconds = us % 1000000 == 0 ? static_cast<double>(us / 1000000)
                                       : static_cast<double>(static_cast<long double>(us) / 1e6L);
    return seconds / 86400.0 + 2440587.5;
}

namespace {
double atan2_degrees(double y, double x) { return degrees(std::atan2(y, x)); }
}  // namespace

// Finds the Sun's ecliptic longitude lambda, then turns it by the obliquity epsilon into
// equatorial coordinates, with the ecliptic latitude taken as zero. atan2 yields -180 to 180,
// hence the final fold.
Equatorial sun_position(double jd) {
    double n = jd - 2451545.0;
    double l = floor_mod(280.46 + 0.9856474 * n, 360.0);
    double g = floor_mod(357.528 + 0.9856003 * n, 360.0);
    double lambda = l + 1.915 * std::sin(radians(g)) + 0.02 * std::sin(radians(2 * g));
    double epsilon = 23.439 - 0.0000004 * n;
    double ra = floor_mod(atan2_degrees(std::cos(radians(epsilon)) * std::sin(radians(lambda)),
                                        std::cos(radians(lambda))),
                          360.0);
    double dec = degrees(std::asin(std::sin(radians(epsilon)) * std::sin(radians(lambda))));
    return {ra, dec};
}

Equatorial moon_position(double jd) { return moon_position(jd, nullptr); }

Equatorial moon_position(double jd, double direction[3]) {
    // Counted from a different day than in sun_position and lst_degrees. The constants below
    // belong to this start; the other one would shift the mean anomaly by 1.5 × 13.065, about
    // 19.6°.
    double d = jd - 2451543.5;
    double node = 125.1228 - 0.0529538083 * d;
    double inclination = 5.1454;
    double perigee = 318.0634 + 0.1643573223 * d;
    double a = 60.2666;
    double e = 0.0549;
    double mean_anomaly = floor_mod(115.3654 + 13.0649929509 * d, 360.0);
    double m = radians(mean_anomaly);
    // One correction step towards the solution of Kepler's equation, without iteration. The factor
    // 180/π is needed because the mean anomaly is in degrees here.
    double ecc = mean_anomaly + (180.0 / std::numbers::pi) * e * std::sin(m) * (1 + e * std::cos(m));
    double x = a * (std::cos(radians(ecc)) - e);
    double y = a * std::sqrt(1 - e * e) * std::sin(radians(ecc));
    double r = std::sqrt(x * x + y * y);
    double v = atan2_degrees(y, x);
    double u = floor_mod(v + perigee, 360.0);
    double n_rad = radians(node), u_rad = radians(u), i_rad = radians(inclination);
    // Turns the position in the orbital plane through node and inclination into ecliptic
    // coordinates; the rotation by eps below makes them equatorial.
    double xe = r * (std::cos(n_rad) * std::cos(u_rad) - std::sin(n_rad) * std::sin(u_rad) * std::cos(i_rad));
    double ye = r * (std::sin(n_rad) * std::cos(u_rad) + std::cos(n_rad) * std::sin(u_rad) * std::cos(i_rad));
    double ze = r * std::sin(u_rad) * std::sin(i_rad);
    double eps = radians(23.4393);
    double yq = ye * std::cos(eps) - ze * std::sin(eps);
    double zq = ye * std::sin(eps) + ze * std::cos(eps);
    double ra = floor_mod(atan2_degrees(yq, xe), 360.0);
    // The second argument is not negative, which keeps the declination within -90 to 90.
    double dec = atan2_degrees(zq, std::sqrt(xe * xe + yq * yq));
    if (direction) {
        double length = std::sqrt(xe * xe + yq * yq + zq * zq);
        direction[0] = xe / length, direction[1] = yq / length, direction[2] = zq / length;
    }
    return {ra, dec};
}

double lst_degrees(double jd, double longitude) {
    double d = jd - 2451545.0;
    double t = d / 36525;
    double theta = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000;
    return floor_mod(theta + longitude, 360.0);
}

// h is the hour angle. At h = 0, latitude 52.52 and declination 20 give 90 − 32.52 = 57.48°.
// Rounding can push the sum just past 1, where asin would return NaN without the clamp.
double altitude_from(SinCos lat, double ra, SinCos dec, double lst) {
    double h = floor_mod(lst - ra, 360.0);
    double s = lat.sin * dec.sin + lat.cos * dec.cos * std::cos(radians(h));
    return degrees(std::asin(clamp(s, -1.0, 1.0)));
}

double altitude_at_lst(Equatorial position, double latitude, double lst) {
    return altitude_from(sin_cos_degrees(latitude), position.ra, sin_cos_degrees(position.dec), lst);
}

double altitude(Equatorial position, Site site, double jd) {
    return altitude_at_lst(position, site.latitude, lst_degrees(jd, site.longitude));
}

// The difference in right ascension needs no folding, since the cosine repeats every turn. The
// clamp matters for nearly equal or opposite directions.
double angular_distance_from(double ra1, SinCos d1, double ra2, SinCos d2) {
    double c = d1.sin * d2.sin + d1.cos * d2.cos * std::cos(radians(ra1 - ra2));
    return degrees(std::acos(clamp(c, -1.0, 1.0)));
}

double angular_distance(Equatorial a, Equatorial b) {
    return angular_distance_from(a.ra, sin_cos_degrees(a.dec), b.ra, sin_cos_degrees(b.dec));
}

}  // namespace zelvaro
