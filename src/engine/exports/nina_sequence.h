#pragma once
// The scheduled plan as a sequence for the Advanced Sequencer of N.I.N.A. 3.2, in the
// program's own JSON form: type names, member order and the $id/$ref links it reads back.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "exports/json.h"
#include "planning/wall_clock.h"

namespace zelvaro {

// The list types of the document: ObservableCollection of items, conditions or triggers.
inline constexpr std::string_view ITEM_LIST =
    "System.Collections.ObjectModel.ObservableCollection`1[[NINA.Sequencer.SequenceItem.ISequenceItem, "
    "NINA.Sequencer]], System.ObjectModel";
inline constexpr std::string_view CONDITION_LIST =
    "System.Collections.ObjectModel.ObservableCollection`1[[NINA.Sequencer.Conditions.ISequenceCondition, "
    "NINA.Sequencer]], System.ObjectModel";
inline constexpr std::string_view TRIGGER_LIST =
    "System.Collections.ObjectModel.ObservableCollection`1[[NINA.Sequencer.Trigger.ISequenceTrigger, "
    "NINA.Sequencer]], System.ObjectModel";

// What the form says about every target alike.
struct NinaOptions {
    std::string filter_name = "L";  // as typed; blanks around it are dropped
    bool autofocus = false;         // a focus run after slewing (and centring)
    bool verify_position = false;   // plate-solve and centre after slewing
    bool wait_for_start = false;    // wait for the planned start time before slewing
    bool end_with_block = false;    // end each exposure series at the block's end at the latest
    bool meridian_flip = false;     // N.I.N.A.'s meridian flip trigger over the target area
    // The clock N.I.N.A. waits on: the zone's, whose times differ from the plan's after a
    // clock change. The default is the plan's own clock.
    WallClock clock = {};
    // The plan's set-up minutes before each block: with the waits, the target is slewed to,
    // centred and focused in them, and its frames begin at the block's start.
    int setup_minutes = 0;
};

// The hour and minute the computer's clock shows at minute index `minute_index`.
struct ClockTime {
    int hours = 0;
    int minutes = 0;
};
ClockTime nina_clock_time(const WallClock& clock, int minute_index);
// The same instant as the clock in force at `read_minute` shows it.
ClockTime nina_clock_time(const WallClock& clock, int minute_index, int read_minute);

// When N.I.N.A. reads a target's times. A wait is computed once, as the target before it ends
// (the first: just before its own start, when the sequence is started for the night).
int wait_reading(const Block& block, const Block* previous);
// The minute whose clock a block's end is written on. N.I.N.A. reads it before every frame and
// every second while one runs, from the block's start to its end. Across a change forward the
// later clock is right for every reading: the readings before it only find more time left, for
// frames that would end past the block anyway. Across a change back it is right too, unless the
// block ends less than the change plus one frame after it: then the earlier clock, with which
// N.I.N.A. after the change checks the end that much too late (nina_clock_risks).
int block_end_reading(const WallClock& clock, const Block& block);

// What on this night N.I.N.A. cannot be made to read right, one German sentence per risk
// ("Nach der Umstellung prüft N.I.N.A. das Blockende von M42 um 60 Minuten zu spät."); empty on
// a night without a change in the sequence's times.
std::vector<std::string> nina_clock_risks(const std::vector<const ObjectRow*>& targets, const NinaOptions& options);

// The filter name written: the typed text without white space around it, "L" when nothing is left.
std::string nina_filter_name(std::string_view typed);

// Right ascension and declination in sexagesimal parts, seconds rounded to 3 decimals with
// ties to even. `dec_degrees` carries the sign (truncated toward zero, so 0 just below the
// equator); minutes and seconds are those of the absolute declination; `negative_dec` says
// whether it lies south of the equator, also when the degrees are 0.
struct SkyCoordinates {
    int ra_hours = 0;
    int ra_minutes = 0;
    double ra_seconds = 0;
    bool negative_dec = false;
    int dec_degrees = 0;
    int dec_minutes = 0;
    double dec_seconds = 0;
};
// `ra` in degrees, 0 ≤ ra < 360; `dec` in degrees.
SkyCoordinates sky_coordinates(double ra, double dec);

// The InputCoordinates object of a row's position.
JsonValue coordinates(const ObjectRow& row);

// A typed list: {"$type": list_type, "$values": elements}.
JsonValue collection(std::string_view list_type, JsonArray elements);

// The rows that become targets: those with a block, in the order given.
std::vector<const ObjectRow*> nina_targets(const std::vector<Row>& rows);

// The whole sequence document: a root holding the start, target and end areas, one
// deep-sky-object container per target (scheduled rows, in running order) in the target area.
JsonValue nina_sequence_data(const std::vector<const ObjectRow*>& targets, const NinaOptions& options);

}  // namespace zelvaro
