#pragma once
// The clock of the place's time zone over one plan. A plan keeps the evening's offset all
// night; a zone may change its clock during that night, and a program that waits on the
// computer's clock (N.I.N.A., Ekos) needs the time that clock will show.
#include <optional>
#include <vector>

namespace zelvaro {

// From minute index `minute_index` on, the zone's clock runs at `offset` hours from UTC.
struct ClockChange {
    int minute_index = 0;
    double offset = 0;
};

struct WallClock {
    double plan_offset = 0;            // hours, the offset of the plan's own times
    std::vector<ClockChange> changes;  // in time order; empty for a fixed offset
};

// The zone's offset in hours at minute index `minute_index` of the plan.
double offset_at(const WallClock& clock, int minute_index);

// What the zone's clock shows at minute index `minute_index`, as minutes after midnight of
// the plan's date: 720 + minute_index without a change; 1440 and more after midnight.
int wall_minutes(const WallClock& clock, int minute_index);

// What the clock in force at `read_minute` shows for the instant `minute_index`, as minutes
// after midnight of the plan's date: a program that computes a wait once, at `read_minute`,
// reaches the instant only when it is written so.
int wall_minutes_read_at(const WallClock& clock, int minute_index, int read_minute);

// The first change after `from` up to and including `to`, if any.
std::optional<ClockChange> change_between(const WallClock& clock, int from, int to);

// The first change of the night, with the clock times around it: "03:00" turned back to "02:00".
struct ClockTurn {
    int minute_index = 0;
    int before_minutes = 0;  // minutes after midnight the clock shows just before (0 … 1439)
    int after_minutes = 0;   // and from then on
    bool back = false;       // turned back (autumn) rather than forward
};
std::optional<ClockTurn> first_turn(const WallClock& clock);

}  // namespace zelvaro
