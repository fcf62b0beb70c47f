/*
 * Checks that evening_of gives a local time the date on which its night began, with noon as the
 * switch to the next one.
 */
#include <gtest/gtest.h>

#include "planning/dates.h"

using namespace zelvaro;
using namespace std::chrono;

// The night in progress: after midnight and all morning it is last evening's.
TEST(Dates, TheEveningOfTheNightInProgress) {
    struct Case { int hour, minute; year_month_day evening; };
    for (const Case& c : {Case{1, 25, 2026y / 8 / 1}, {11, 59, 2026y / 8 / 1}, {12, 0, 2026y / 8 / 2},
                          {23, 30, 2026y / 8 / 2}, {0, 0, 2026y / 8 / 1}}) {
        const local_seconds now = local_days(2026y / 8 / 2) + hours(c.hour) + minutes(c.minute);
        EXPECT_EQ(evening_of(now), c.evening) << c.hour << ":" << c.minute;
    }
    // Stepping back from 1 January has to carry into month and year.
    EXPECT_EQ(evening_of(local_days(2027y / 1 / 1) + hours(3)), 2026y / 12 / 31);
}
