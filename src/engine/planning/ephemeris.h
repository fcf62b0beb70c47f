#pragma once
// Low-precision positions of the Sun and the Moon, sidereal time and altitudes.
// All angles are degrees; radians never leave a function. Against an independent ephemeris
// (1990–2060) the Sun is good to 0.013°, the Moon to 2.4° and sidereal time to 1″, well inside
// the 5° the sky turns between two samples of the 20-minute grid.
#include <chrono>
#include <string>

#include "planning/site_and_limits.h"

namespace zelvaro {

// A UTC instant; microseconds so that fractional UTC offsets stay exact.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

struct Equatorial {
    double ra;   // right ascension, degrees in 0 … 360
    double dec;  // declination, degrees
};


// The larger of lo and (the smaller of hi and value).
double clamp(double value, double lo, double hi);
// Floored remainder: lies in 0 … m for m > 0, also for negative x ((-20) mod 360 = 340).
double floor_mod(double x, double m);
long long floor_mod(long long x, long long m);

double radians(double degrees);
double degrees(double radians);

// Sine and cosine of an angle given in degrees, as the formulas below compute them.
struct SinCos {
    double sin;
    double cos;
};
SinCos sin_cos_degrees(double degrees);

// Julian day of a UTC instant (no distinction between UT and TT).
double julian_day(Instant when);
Equatorial sun_position(double jd);
Equatorial moon_position(double jd);
// The same, also giving the Moon's direction as a unit vector (x, y, z) in equatorial
// coordinates; close to, but not bit-identical with, the vector built from ra and dec.
Equatorial moon_position(double jd, double direction[3]);
// Local mean sidereal angle, degrees in 0 … 360; longitude east positive.
double lst_degrees(double jd, double longitude);
// Altitude above the horizon in degrees; the arcsine argument is limited to ±1.
double altitude(Equatorial position, Site site, double jd);
// The same for a given local sidereal angle (what `altitude` computes after lst_degrees).
double altitude_at_lst(Equatorial position, double latitude, double lst);
// The same with the sines and cosines of latitude and declination already at hand.
double altitude_from(SinCos latitude, double ra, SinCos dec, double lst);
// Great-circle distance, degrees in 0 … 180.
double angular_distance(Equatorial a, Equatorial b);
double angular_distance_from(double ra1, SinCos dec1, double ra2, SinCos dec2);

}  // namespace zelvaro
