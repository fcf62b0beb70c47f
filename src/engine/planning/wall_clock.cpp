/*
 * Turns minute indices, counted from noon of the plan's date, into what the zone's clock shows.
 * Plan times keep plan_offset all night, so a reading is the plan time plus the rounded difference
 * between the offset in force and plan_offset. The lookups rely on changes being in time order.
 */
#include "planning/wall_clock.h"

#include <cmath>

#include "planning/ephemeris.h"  // floor_mod

namespace zelvaro {
namespace {

int shift_minutes(double from, double to) { return int(std::lround((to - from) * 60.0)); }

}  // namespace

double offset_at(const WallClock& clock, int minute_index) {
    double offset = clock.plan_offset;
    for (const ClockChange& change : clock.changes)
        if (change.minute_index <= minute_index) offset = change.offset;
    return offset;
}

int wall_minutes(const WallClock& clock, int minute_index) {
    return 720 + minute_index + shift_minutes(clock.plan_offset, offset_at(clock, minute_index));
}

int wall_minutes_read_at(const WallClock& clock, int minute_index, int read_minute) {
    return 720 + minute_index + shift_minutes(clock.plan_offset, offset_at(clock, read_minute));
}

std::optional<ClockChange> change_between(const WallClock& clock, int from, int to) {
    for (const ClockChange& change : clock.changes)
        if (change.minute_index > from && change.minute_index <= to) return change;
    return std::nullopt;
}

std::optional<ClockTurn> first_turn(const WallClock& clock) {
    if (clock.changes.empty()) return std::nullopt;
    const ClockChange& change = clock.changes.front();
    ClockTurn turn;
    turn.minute_index = change.minute_index;
    const int plan_time = 720 + change.minute_index;
    turn.before_minutes = int(floor_mod(plan_time, 1440LL));
    // With plan_offset 2 and a change to 1 at index 900, plan_time is 1620: before is 180 (03:00),
    // after is (1620 − 60) mod 1440 = 120 (02:00).
    turn.after_minutes = int(floor_mod(plan_time + shift_minutes(clock.plan_offset, change.offset), 1440LL));
    turn.back = change.offset < clock.plan_offset;
    return turn;
}

}  // namespace zelvaro
