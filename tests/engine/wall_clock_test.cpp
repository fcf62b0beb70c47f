/*
 * Checks the step from a minute index, counted from noon, to the clock on the wall, and the first
 * clock change read from the same data.
 */
#include <gtest/gtest.h>

#include "planning/wall_clock.h"

using namespace zelvaro;

TEST(WallClock, MinutesAfterMidnightAcrossAChange) {
    // Autumn in Berlin (03:00 back to 02:00 at minute index 900) and Kathmandu-like half hours.
    WallClock autumn{2.0, {{900, 1.0}}};
    WallClock spring{1.0, {{840, 2.0}}};
    WallClock half{5.5, {{600, 5.75}}};
    struct Case { const WallClock* clock; int index; int minutes; };
    // The minutes are 720 plus the index plus the offset's change since the start, and run on past
    // 1440: autumn at 900 gives 720 + 900 - 60 = 1560, which is 02:00.
    const Case cases[] = {
        {&autumn, 0, 720},     {&autumn, 899, 1619}, {&autumn, 900, 1560}, {&autumn, 1440, 2100},
        {&spring, 839, 1559},  {&spring, 840, 1620}, {&half, 599, 1319},   {&half, 600, 1335},
    };
    for (const Case& c : cases) EXPECT_EQ(wall_minutes(*c.clock, c.index), c.minutes) << c.index;
    EXPECT_EQ(wall_minutes(WallClock{}, 700), 1420);

    // The turn's minutes do wrap at midnight: 1620 becomes 180.
    std::optional<ClockTurn> back = first_turn(autumn);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->before_minutes, 180);
    EXPECT_EQ(back->after_minutes, 120);
    EXPECT_TRUE(back->back);
    std::optional<ClockTurn> forward = first_turn(spring);
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->before_minutes, 120);
    EXPECT_EQ(forward->after_minutes, 180);
    EXPECT_FALSE(forward->back);
    EXPECT_FALSE(first_turn(WallClock{2.0, {}}));
}
