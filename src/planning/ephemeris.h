#pragma once
// Low-precision positions of the Sun and the Moon, sidereal time and altitudes.
// All angles are degrees; radians never leave a function.
#include <chrono>
#include <string>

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

// Julian day of a UTC instant (no distinction between UT and TT).
double julian_day(Instant when);
Equatorial sun_position(double jd);
Equatorial moon_position(double jd);
// Local mean sidereal angle, degrees in 0 … 360; longitude east positive.
double lst_degrees(double jd, double longitude);
// Altitude above the horizon in degrees; the arcsine argument is limited to ±1.
double altitude(double ra, double dec, double latitude, double jd, double longitude);
// The same for a given local sidereal angle (what `altitude` computes after lst_degrees).
double altitude_at_lst(double ra, double dec, double latitude, double lst);
// Great-circle distance, degrees in 0 … 180.
double angular_distance(double ra1, double dec1, double ra2, double dec2);
// Clock text HH:MM of whole minutes after midnight, floored modulo 1440 (-20 gives "23:40").
std::string minute_to_time(long long value);

}  // namespace zelvaro
