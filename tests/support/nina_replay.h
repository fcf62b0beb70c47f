#pragma once
// A written N.I.N.A. sequence run through a night by N.I.N.A. 3.2's own timing rules, read in
// its public source (tag Version-3.2), on a computer clock that follows the zone:
// - `DateTime.Now` is the wall clock without an offset; N.I.N.A. subtracts and compares two
//   readings as if no clock change lay between them.
// - WaitForTime computes its wait once, when it starts: today's H:M:S minus Now, moved a day
//   where Now and the time lie on different sides of the pivot, no wait when negative.
// - A container checks its conditions (and its parents') before each of its items, with the
//   item's estimated duration (an exposure: its exposure time, not the download):
//   LoopCondition while its completed passes are fewer than its iterations; TimeCondition while
//   Now + duration ≤ its moment (today's H:M:S with the same pivot). Without conditions a
//   container runs its items once.
// - A TimeCondition's watchdog looks every second while its container runs; once Now is past
//   its moment it interrupts the target: the frame under way is lost and the target ends.
// - A slew, a centring, a focus run and a filter change take the durations given; a frame its
//   exposure time plus the download.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exports/json.h"

namespace zelvaro::testing {

struct ReplayTimes {
    int slew_s = 30;
    int centre_s = 60;
    int autofocus_s = 120;
    int filter_s = 0;
    int download_s = 5;
    // The pivot of WaitForTime and TimeCondition, seconds after midnight. N.I.N.A. takes the
    // day's dawn; any time between a night's last reading and the next evening gives the same.
    int pivot_s = 12 * 3600;
};

// One deep-sky-object container, as it ran.
struct TargetRun {
    std::string name;                          // the container's name ("M13  22:05–22:40")
    std::string target;                        // its target's name ("M13")
    int planned_frames = 0;                    // the iterations of its loop conditions together
    int frames = 0;                            // frames taken whole
    std::optional<std::int64_t> first_frame;   // UTC seconds the first frame began
    std::int64_t started = 0;                  // UTC seconds the container began
    std::int64_t ended = 0;                    // and ended
    bool interrupted = false;                  // ended by a time condition's watchdog
};

// The zone's offset from UTC in seconds at a UTC instant (seconds since 1970).
using ClockOffset = std::function<int(std::int64_t utc)>;

// Runs `sequence` (the document N.I.N.A. loads) from `start_utc` on; the targets in their order.
std::vector<TargetRun> replay_nina(const JsonValue& sequence, std::int64_t start_utc, const ClockOffset& offset,
                                   const ReplayTimes& times = {});

// The planned start of a container named "M13  22:05–22:40" on the plan's clock, as UTC
// seconds, for a plan whose noon is `plan_noon_utc`; none for another name.
std::optional<std::int64_t> planned_start(const std::string& name, std::int64_t plan_noon_utc);

// A night's run in figures: frames taken of those planned, targets whose first frame began
// within `tolerance_s` after their planned start (not before it), targets without any frame.
struct ReplayFigures {
    int frames = 0;
    int planned_frames = 0;
    int targets = 0;
    int on_time = 0;
    int without_frame = 0;
    int latest_s = 0;   // the latest first frame after its plan
    int earliest_s = 0; // the earliest before it (negative)
};
ReplayFigures replay_figures(const std::vector<TargetRun>& runs, std::int64_t plan_noon_utc, int tolerance_s = 120);
// "500/516 Bilder, 30/33 Ziele pünktlich, 0 ohne Bild, erstes Bild −0:12 … +3:40"
std::string figures_text(const ReplayFigures& figures);

}  // namespace zelvaro::testing
