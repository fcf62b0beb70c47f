// What the altitude chart writes beside its curves: the Sun's moments, the present moment,
// the air mass scale, the note on curves left out and the picture's title.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/enrichment.h"
#include "planning/altitude_chart.h"
#include "planning/night_plan.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// The chart of the first `count` rows of the night's plan.
AltitudeChart chart_of(year_month_day day, const Site& site, size_t count = 3, const Limits& limits = {}) {
    static const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    static std::vector<ObjectRow> rows;
    rows = night_plan(catalog, day, site, limits);
    std::vector<const ObjectRow*> chosen;
    for (size_t i = 0; i < rows.size() && i < count; ++i) chosen.push_back(&rows[i]);
    return altitude_chart(chosen, day, site, limits);
}

Site winter_berlin() {
    Site site;
    site.utc_offset = 1;
    return site;
}

int minutes_of(const std::string& clock) { return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2)); }

}  // namespace

// Berlin on 15 December 2026: the Sun sets about 15:53 and rises about 08:13 (UTC+1), and the
// sky is dark from about two hours after sunset to two hours before sunrise.
TEST(ChartLabels, TheSunsMomentsOfAWinterNight) {
    const std::vector<ChartMark> marks = sun_marks(chart_of(2026y / 12 / 15, winter_berlin()));
    ASSERT_EQ(marks.size(), 4u);
    struct Expected { const char* name; int local_minutes; };
    const Expected expected[] = {{"Sonnenuntergang ", 15 * 60 + 53}, {"Ende der Dämmerung ", 17 * 60 + 57},
                                 {"Beginn der Dämmerung ", 6 * 60 + 9}, {"Sonnenaufgang ", 8 * 60 + 13}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_EQ(marks[i].label.rfind(expected[i].name, 0), 0u) << marks[i].label;
        const std::string clock = marks[i].label.substr(marks[i].label.size() - 5);
        EXPECT_NEAR(minutes_of(clock), expected[i].local_minutes, 8);
        EXPECT_NEAR(std::fmod(marks[i].minute + 720, 1440), expected[i].local_minutes, 8);
    }
    // Planning from sunset on: no twilight to end.
    Limits from_sunset;
    from_sunset.sun_limit = 0;
    EXPECT_EQ(sun_marks(chart_of(2026y / 12 / 15, winter_berlin(), 3, from_sunset)).size(), 2u);
}

TEST(ChartLabels, NowIsMarkedOnlyDuringTheNight) {
    Site summer;  // UTC+2
    const AltitudeChart chart = chart_of(2026y / 8 / 2, summer);
    // 20:00 UTC is 22:00 on the plan's clock: minute index 600.
    const auto evening = sys_days(2026y / 8 / 2) + hours(20);
    ASSERT_TRUE(now_minute(chart, evening));
    EXPECT_DOUBLE_EQ(*now_minute(chart, evening), 600);
    EXPECT_EQ(now_minute(chart, sys_days(2026y / 8 / 2) + hours(10)), std::nullopt);  // before the night
    EXPECT_EQ(now_minute(chart, sys_days(2026y / 8 / 5) + hours(20)), std::nullopt);  // another night
}

TEST(ChartLabels, AirMassesAtTheirAltitudes) {
    EXPECT_NEAR(airmass_altitude(1.0), 90, 1e-9);
    EXPECT_NEAR(airmass_altitude(1.5), 41.81, 0.01);
    EXPECT_NEAR(airmass_altitude(2.0), 30, 1e-9);
    EXPECT_NEAR(airmass_altitude(3.0), 19.47, 0.01);
}

TEST(ChartLabels, TheNoteCountsTheRowsLeftOut) {
    const AltitudeChart many = chart_of(2026y / 8 / 2, Site{}, 33);
    EXPECT_EQ(many.curves.size(), 8u);
    EXPECT_EQ(shown_note(many), "8 von 33 gewählten Objekten gezeigt");
    EXPECT_EQ(shown_note(chart_of(2026y / 8 / 2, Site{}, 8)), std::nullopt);
}

TEST(ChartLabels, ThePictureNamesNightPlaceAndClock) {
    EXPECT_EQ(picture_title(chart_of(2026y / 8 / 2, Site{})), "Höhenverlauf – 02.08.2026 – 52.52° N, 13.405° O – UTC+2.0");
    Site chile;
    chile.latitude = -30.25, chile.longitude = -70.75, chile.utc_offset = -4;
    AltitudeChart south = chart_of(2026y / 8 / 2, chile);
    EXPECT_EQ(picture_title(south), "Höhenverlauf – 02.08.2026 – 30.25° S, 70.75° W – UTC−4.0");
    south.place = "La Silla";
    EXPECT_EQ(picture_title(south), "Höhenverlauf – 02.08.2026 – La Silla – UTC−4.0");
    EXPECT_EQ(time_axis_title(2), "Ortszeit UTC+2.0");
}
