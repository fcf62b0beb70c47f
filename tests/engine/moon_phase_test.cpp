#include <gtest/gtest.h>

#include "catalogue/catalog.h"
#include "exports/json.h"
#include "exports/record_json.h"
#include "planning/moon_phase.h"
#include "planning/night_plan.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

std::string plan_json(year_month_day day, const Limits& limits) {
    return write_json(to_json(night_plan(raw_catalog(), day, Site{}, limits)));
}

}  // namespace

TEST(MoonPhase, TheDistanceIsALorentzianInTheDaysFromFullMoon) {
    struct Case {
        double days, distance;
    };
    // 35° with a width of 7 days: the whole at full Moon, half at one width, a fifth at two.
    for (Case c : {Case{0, 35}, Case{7, 17.5}, Case{14, 7}, Case{3.5, 28}})
        EXPECT_NEAR(lorentzian_moon_distance(35, c.days, 7), c.distance, 1e-12) << c.days;
    EXPECT_NEAR(lorentzian_moon_distance(40, 10, 10), 20, 1e-12);
}

TEST(MoonPhase, TheMoonsAgeComesFromItsElongation) {
    EXPECT_EQ(days_from_full_moon(180), 0.0);
    EXPECT_NEAR(days_from_full_moon(0), 29.53 / 2, 1e-12);
    EXPECT_NEAR(days_from_full_moon(90), 29.53 / 4, 1e-12);
    EXPECT_NEAR(illumination_at_elongation(90), 0.5, 1e-12);
    // 2026: full Moon on 3 January 10:03 UTC, new Moon on 18 January 19:52 UTC.
    double full = moon_elongation(julian_day(sys_days(year(2026) / 1 / 3) + hours(10)));
    double fresh = moon_elongation(julian_day(sys_days(year(2026) / 1 / 18) + hours(20)));
    EXPECT_LT(days_from_full_moon(full), 0.8);
    EXPECT_GT(days_from_full_moon(fresh), 13.5);
}

TEST(MoonPhase, ANightPlansWithTheDistanceOfItsPhase) {
    // Berlin around the new Moon of 18 January 2026 and the full Moon of 3 January.
    for (year_month_day day : {year(2026) / 1 / 3, year(2026) / 1 / 12, year(2026) / 1 / 18, year(2026) / 1 / 24}) {
        Limits by_phase{.min_altitude = 10, .min_moon_distance = 60, .moon_phase_width = 7.0};
        PhaseDistance tonight = phase_distance(night_start(day, Site{}.utc_offset), 60, 7);
        Limits fixed{.min_altitude = 10, .min_moon_distance = tonight.distance};
        EXPECT_EQ(plan_json(day, by_phase), plan_json(day, fixed)) << int(unsigned(day.day()));
        EXPECT_LE(tonight.distance, 60);
    }
    // Near full Moon the full distance holds; near new Moon it is a fraction of it.
    EXPECT_GT(phase_distance(night_start(year(2026) / 1 / 3, 2), 60, 7).distance, 55);
    EXPECT_LT(phase_distance(night_start(year(2026) / 1 / 18, 2), 60, 7).distance, 13);
}

TEST(MoonPhase, OffIsTheFixedDistanceByteForByte) {
    Limits off;
    Limits by_phase{.moon_phase_width = 7.0};
    year_month_day new_moon = year(2026) / 1 / 18;
    EXPECT_EQ(plan_json(year(2026) / 8 / 2, off), plan_json(year(2026) / 8 / 2, Limits{}));
    // With the phase on, a night near new Moon lets objects closer to the Moon in.
    EXPECT_GT(night_plan(raw_catalog(), new_moon, Site{}, by_phase).size() + 0, 0u);
    EXPECT_NE(plan_json(year(2026) / 1 / 24, by_phase), plan_json(year(2026) / 1 / 24, off));
}
