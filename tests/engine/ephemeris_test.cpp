/*
 * Checks the astronomical formulas on three levels: fixed values at the J2000 epoch, the wrapping
 * and clamping helpers at their edges, and a table of independent reference positions. Angles are
 * in degrees throughout, and instants enter the formulas as Julian days.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "base/clock_text.h"
#include "planning/ephemeris.h"

using namespace zelvaro;

namespace {
const double J2000 = 2451545.0;
}

TEST(Ephemeris, JulianDayOfJ2000) {
    using namespace std::chrono;
    // Julian days begin at noon, so this instant gives a whole number and can be compared exactly.
    Instant noon = sys_days(year(2000) / 1 / 1) + hours(12);
    EXPECT_EQ(julian_day(noon), J2000);
}

TEST(Ephemeris, SunMoonAndSiderealAngleAtJ2000) {
    Equatorial sun = sun_position(J2000);
    EXPECT_NEAR(sun.ra, 281.28584, 5e-6);
    EXPECT_NEAR(sun.dec, -23.03343, 5e-6);
    Equatorial moon = moon_position(J2000);
    EXPECT_NEAR(moon.ra, 221.71627, 5e-6);
    EXPECT_NEAR(moon.dec, -10.75038, 5e-6);
    EXPECT_NEAR(lst_degrees(J2000, 0), 280.46061837, 1e-9);
    // East longitude is added to the sidereal angle: 280.46061837 + 13.405 = 293.86561837.
    EXPECT_NEAR(lst_degrees(J2000, 13.405), 293.86561837, 1e-9);
}

TEST(Ephemeris, FlooredRemainders) {
    // The result takes the divisor's sign, where fmod and % would leave -20 negative.
    EXPECT_EQ(floor_mod(-20.0, 360.0), 340.0);
    EXPECT_EQ(floor_mod(725.0, 360.0), 5.0);
    EXPECT_EQ(floor_mod(-20LL, 1440LL), 1420);
    EXPECT_EQ(floor_mod(2880LL, 1440LL), 0);
}

TEST(Ephemeris, MinuteToTime) {
    struct Case { long long minutes; const char* text; };
    // Here minutes count from midnight and wrap by whole days: 1460 - 1440 = 20 gives 00:20, and
    // -20 becomes 1420, so 23:40.
    for (Case c : {Case{720, "12:00"}, {1460, "00:20"}, {-20, "23:40"}, {2160, "12:00"}, {0, "00:00"}, {1439, "23:59"}})
        EXPECT_EQ(minute_to_time(c.minutes), c.text) << c.minutes;
}

TEST(Ephemeris, AltitudeAndDistanceStayInRange) {
    // An object at the pole seen from the pole stands at the zenith, even when rounding
    // pushes the arcsine argument a hair beyond 1.
    EXPECT_EQ(altitude({0, 90}, {90, 0}, J2000), 90.0);
    EXPECT_EQ(angular_distance({10, 20}, {10, 20}), 0.0);
    EXPECT_NEAR(angular_distance({0, 0}, {180, 0}), 180.0, 1e-12);
    EXPECT_EQ(clamp(5, 0, 1), 1);
    EXPECT_EQ(clamp(-5, 0, 1), 0);
}

// The error budget against astropy at 240 instants 1990–2060 (tests/data/ephemeris/README.md):
// far above the measured errors, far below what a wrong term, sign or unit would give.
TEST(Ephemeris, WithinItsErrorBudgetOfAnIndependentEphemeris) {
    std::ifstream in(ZELVARO_TEST_DATA "/ephemeris/astropy_reference.tsv");
    ASSERT_TRUE(in) << "astropy_reference.tsv not found";
    int instants = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        double jd = 0;
        Equatorial sun{}, moon{};
        double gmst = 0;
        ASSERT_TRUE(fields >> jd >> sun.ra >> sun.dec >> moon.ra >> moon.dec >> gmst) << line;
        EXPECT_LE(angular_distance(sun_position(jd), sun), 0.02) << line;
        EXPECT_LE(angular_distance(moon_position(jd), moon), 3.0) << line;
        // The remainder takes the short way round the circle: 0.0001 against 359.9999 differs by
        // 0.0002°, or 0.72 arcseconds, not by almost 360°.
        double sidereal_error = std::remainder(lst_degrees(jd, 0) - gmst, 360.0) * 3600.0;
        EXPECT_LE(std::fabs(sidereal_error), 2.0) << line;
        ++instants;
    }
    // Without this count, an empty or shortened table would pass.
    EXPECT_EQ(instants, 240);
}
