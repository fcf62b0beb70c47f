#include "exports/nina_sequence.h"

#include <cmath>

#include "base/number_text.h"
#include "exports/block_rows.h"
#include "planning/ephemeris.h"
#include "table/row_fields.h"
#include "table/utf8.h"

namespace zelvaro {
namespace {

// These are .NET type names, each followed by its assembly. They are plain data here, so the
// compiler does not notice a misspelt one.
constexpr std::string_view ROOT_CONTAINER = "NINA.Sequencer.Container.SequenceRootContainer, NINA.Sequencer";
constexpr std::string_view START_AREA = "NINA.Sequencer.Container.StartAreaContainer, NINA.Sequencer";
constexpr std::string_view TARGET_AREA = "NINA.Sequencer.Container.TargetAreaContainer, NINA.Sequencer";
constexpr std::string_view END_AREA = "NINA.Sequencer.Container.EndAreaContainer, NINA.Sequencer";
constexpr std::string_view TARGET_CONTAINER = "NINA.Sequencer.Container.DeepSkyObjectContainer, NINA.Sequencer";
constexpr std::string_view SEQUENTIAL_STRATEGY =
    "NINA.Sequencer.Container.ExecutionStrategy.SequentialStrategy, NINA.Sequencer";
constexpr std::string_view INPUT_TARGET = "NINA.Astrometry.InputTarget, NINA.Astrometry";
constexpr std::string_view INPUT_COORDINATES = "NINA.Astrometry.InputCoordinates, NINA.Astrometry";
constexpr std::string_view WAIT_FOR_TIME = "NINA.Sequencer.SequenceItem.Utility.WaitForTime, NINA.Sequencer";
constexpr std::string_view TIME_PROVIDER = "NINA.Sequencer.Utility.DateTimeProvider.TimeProvider, NINA.Sequencer";
constexpr std::string_view SLEW = "NINA.Sequencer.SequenceItem.Telescope.SlewScopeToRaDec, NINA.Sequencer";
constexpr std::string_view CENTER = "NINA.Sequencer.SequenceItem.Platesolving.Center, NINA.Sequencer";
constexpr std::string_view AUTOFOCUS = "NINA.Sequencer.SequenceItem.Autofocus.RunAutofocus, NINA.Sequencer";
constexpr std::string_view SWITCH_FILTER = "NINA.Sequencer.SequenceItem.FilterWheel.SwitchFilter, NINA.Sequencer";
constexpr std::string_view FILTER_INFO = "NINA.Core.Model.Equipment.FilterInfo, NINA.Core";
constexpr std::string_view EXPOSURE_SERIES = "NINA.Sequencer.SequenceItem.Imaging.TakeManyExposures, NINA.Sequencer";
constexpr std::string_view LOOP_CONDITION = "NINA.Sequencer.Conditions.LoopCondition, NINA.Sequencer";
constexpr std::string_view TIME_CONDITION = "NINA.Sequencer.Conditions.TimeCondition, NINA.Sequencer";
constexpr std::string_view MERIDIAN_FLIP = "NINA.Sequencer.Trigger.MeridianFlip.MeridianFlipTrigger, NINA.Sequencer";
constexpr std::string_view SEQUENTIAL_CONTAINER = "NINA.Sequencer.Container.SequentialContainer, NINA.Sequencer";
constexpr std::string_view SINGLE_EXPOSURE = "NINA.Sequencer.SequenceItem.Imaging.TakeExposure, NINA.Sequencer";
constexpr std::string_view BINNING_MODE = "NINA.Core.Model.Equipment.BinningMode, NINA.Core";

constexpr std::string_view ROOT_NAME = "Zelvaro – N.I.N.A.-Nachtplan";

// To the nearest multiple of 0.001 of the double's exact value, ties to even.
double round_to_thousandths(double value) { return read_decimal(fixed_text(value, 3)).value_or(value); }

// Hands out the running "$id" numbers in the order the containers are written.
class IdCounter {
public:
    // Counts up before it returns, so the first id is "1".
    std::string next() { return std::to_string(++last_); }

private:
    int last_ = 0;
};

JsonValue strategy() { return JsonObject{{"$type", SEQUENTIAL_STRATEGY}}; }

// Without these links N.I.N.A. leaves every parent empty after loading: frames would get no
// target name or coordinates, and steps could not be moved or deleted.
JsonValue parent(const std::string& id) { return JsonObject{{"$ref", id}}; }

// Every step and container but the exposure series ends with these three members.
void close_step(JsonObject& object, const std::string& parent_id) {
    // emplace_back does not look for an existing key: an object must be closed only once and must
    // not list these members itself.
    object.emplace_back("Parent", parent(parent_id));
    object.emplace_back("ErrorBehavior", 0);
    object.emplace_back("Attempts", 1);
}

// N.I.N.A. waits on its own clock for the block's local start time; a time before dawn counts
// as the coming night, and one already past is not waited for. It computes the wait once, from
// the clock's reading then, so the time is written on the clock in force at `read_minute`.
JsonValue wait_step(int minute_index, int read_minute, const WallClock& clock, const std::string& parent_id) {
    ClockTime start = nina_clock_time(clock, minute_index, read_minute);
    JsonObject step{
        {"$type", WAIT_FOR_TIME},
        {"Hours", start.hours},
        {"Minutes", start.minutes},
        {"MinutesOffset", 0},
        {"Seconds", 0},
        {"SelectedProvider", JsonObject{{"$type", TIME_PROVIDER}}},
    };
    close_step(step, parent_id);
    return step;
}

// Where the clock is put forward between the wait's reading and the start, a first wait for the
// change itself bridges it: read before the change it ends there, read after it it is past; the
// second wait is then read on the later clock. (Put back, a wait for the change read after it
// would wait the repeated hour again: there the target before must end in time.)
void add_waits(JsonArray& steps, int until, int read, const WallClock& clock, const std::string& parent_id) {
    const std::optional<ClockChange> change = change_between(clock, read, until);
    if (change && change->offset > offset_at(clock, change->minute_index - 1)) {
        steps.push_back(wait_step(change->minute_index, change->minute_index - 1, clock, parent_id));
        steps.push_back(wait_step(until, change->minute_index, clock, parent_id));
        return;
    }
    steps.push_back(wait_step(until, read, clock, parent_id));
}

// When the set-up of a target may begin: its block's start less the set-up minutes, never
// before the block before it ends.
int setup_start(const Block& block, const Block* previous, int setup_minutes) {
    const int start = block.start_minute - std::max(0, setup_minutes);
    return previous ? std::max(start, previous->end_minute) : start;
}

JsonValue slew_step(const JsonValue& where, const std::string& parent_id) {
    JsonObject step{{"$type", SLEW}, {"Coordinates", where}};
    close_step(step, parent_id);
    return step;
}

JsonValue centre_step(const JsonValue& where, const std::string& parent_id) {
    JsonObject step{{"$type", CENTER}, {"Inherited", true}, {"Coordinates", where}};
    close_step(step, parent_id);
    return step;
}

JsonValue autofocus_step(const std::string& parent_id) {
    JsonObject step{{"$type", AUTOFOCUS}};
    close_step(step, parent_id);
    return step;
}

// N.I.N.A. 3.2 selects by "Filter" alone, matching the name exactly against the profile;
// position -1 keeps it from falling back to slot 0 when no name matches.
JsonValue filter_step(const std::string& filter, const std::string& parent_id) {
    // The exact match needs a trimmed name, and target_container passes it through
    // nina_filter_name first. ComboBoxText repeats the same name.
    JsonObject step{
        {"$type", SWITCH_FILTER},
        {"Filter", JsonObject{{"$type", FILTER_INFO}, {"_name", filter}, {"_position", -1}}},
        {"ComboBoxText", filter},
    };
    close_step(step, parent_id);
    return step;
}

// Ends the series at the block's end on the computer's clock, frames missing or not: N.I.N.A.
// stops a loop as soon as one of its conditions says so, and starts no frame that would end later.
JsonValue time_condition(const Block& block, const WallClock& clock, const std::string& series_id) {
    ClockTime end = nina_clock_time(clock, block.end_minute, block_end_reading(clock, block));
    return JsonObject{
        {"$type", TIME_CONDITION},
        {"Hours", end.hours},
        {"Minutes", end.minutes},
        {"MinutesOffset", 0},
        {"Seconds", 0},
        {"SelectedProvider", JsonObject{{"$type", TIME_PROVIDER}}},
        {"Parent", parent(series_id)},
    };
}

JsonValue exposure_series(IdCounter& ids, const ObjectRow& row, const Block& block, const FilterFrames& filter,
                          const NinaOptions& options, const std::string& parent_id) {
    std::string id = ids.next();
    JsonArray conditions{JsonObject{
        {"$type", LOOP_CONDITION},
        {"CompletedIterations", 0},
        {"Iterations", filter.frames},
        {"Parent", parent(id)},
    }};
    if (options.end_with_block) conditions.push_back(time_condition(block, options.clock, id));
    JsonObject exposure{
        {"$type", SINGLE_EXPOSURE},
        {"ExposureTime", double(filter.frame_seconds)},
        {"Gain", -1},
        {"Offset", -1},
        {"Binning", JsonObject{{"$type", BINNING_MODE}, {"X", 1}, {"Y", 1}}},
        {"ImageType", "LIGHT"},
        {"ExposureCount", 0},
    };
    close_step(exposure, id);
    std::string name = row.entry.id + ": " + std::to_string(filter.frames) + " × " +
                       std::to_string(filter.frame_seconds) + " s";
    return JsonObject{
        {"$id", id},
        {"$type", EXPOSURE_SERIES},
        {"ErrorBehavior", 0},
        {"Attempts", 1},
        {"Strategy", strategy()},
        {"Name", name},
        {"Conditions", collection(CONDITION_LIST, std::move(conditions))},
        {"IsExpanded", true},
        {"Items", collection(ITEM_LIST, {std::move(exposure)})},
        {"Triggers", collection(TRIGGER_LIST, {})},
        {"Parent", parent(parent_id)},
    };
}

JsonValue target_container(IdCounter& ids, const ObjectRow& row, const Block* previous, const NinaOptions& options,
                           const std::string& parent_id) {
    const Block& block = row.schedule.value().block.value();
    std::string id = ids.next();
    JsonValue where = coordinates(row);
    JsonArray steps;
    // With a set-up gap the target is readied in it, and a second wait lets its frames begin
    // at the block's start.
    const int readied = setup_start(block, previous, options.setup_minutes);
    const bool gap = options.wait_for_start && readied < block.start_minute;
    const int first_until = gap ? readied : block.start_minute;
    if (options.wait_for_start)
        add_waits(steps, first_until, previous ? wait_reading(block, previous) : first_until - 1, options.clock, id);
    steps.push_back(slew_step(where, id));
    if (options.verify_position) steps.push_back(centre_step(where, id));
    if (options.autofocus) steps.push_back(autofocus_step(id));
    // Each filter of the block in plan order: its filter change, then its series; the wait for
    // the block's start after the first change.
    bool first = true;
    for (const FilterFrames& filter : block_filters(block, options.filter_name)) {
        if (filter.frames <= 0) continue;
        steps.push_back(filter_step(nina_filter_name(filter.name), id));
        if (first && gap) add_waits(steps, block.start_minute, readied, options.clock, id);
        first = false;
        steps.push_back(exposure_series(ids, row, block, filter, options, id));
    }
    JsonObject target{
        {"$type", INPUT_TARGET},
        {"Expanded", true},
        {"TargetName", row.entry.id},
        {"PositionAngle", 0.0},
        {"InputCoordinates", where},
    };
    JsonObject container{
        {"$id", id},
        {"$type", TARGET_CONTAINER},
        {"Target", std::move(target)},
        {"ExposureInfoListExpanded", false},
        {"Strategy", strategy()},
        {"Name", row.entry.id + "  " + start_text(row) + "–" + end_text(row)},
        {"Conditions", collection(CONDITION_LIST, {})},
        {"IsExpanded", true},
        {"Items", collection(ITEM_LIST, std::move(steps))},
        {"Triggers", collection(TRIGGER_LIST, {})},
    };
    close_step(container, parent_id);
    return container;
}

// N.I.N.A.'s meridian flip, which watches every target of the area; its runner is the empty
// container N.I.N.A. fills with the flip's own steps when it fires.
JsonValue meridian_flip_trigger(IdCounter& ids, const std::string& area_id) {
    // Parent and Name are null here, and close_step would write a reference instead, so the
    // members are listed by hand. The link to the area sits on the trigger around the runner.
    JsonObject runner{
        {"$id", ids.next()},
        {"$type", SEQUENTIAL_CONTAINER},
        {"Strategy", strategy()},
        {"Name", nullptr},
        {"Conditions", collection(CONDITION_LIST, {})},
        {"IsExpanded", true},
        {"Items", collection(ITEM_LIST, {})},
        {"Triggers", collection(TRIGGER_LIST, {})},
        {"Parent", nullptr},
        {"ErrorBehavior", 0},
        {"Attempts", 1},
    };
    return JsonObject{{"$type", MERIDIAN_FLIP}, {"Parent", parent(area_id)}, {"TriggerRunner", std::move(runner)}};
}

// N.I.N.A. runs the root's first three items as its start, target and end areas.
JsonValue area(std::string_view type, std::string_view name, const std::string& id, JsonArray items,
               const std::string& parent_id, JsonArray triggers = {}) {
    // The caller draws the id, because the items and triggers handed in were built earlier and
    // already refer to it. Giving another id here would cut them off from their area.
    JsonObject container{
        {"$id", id},
        {"$type", type},
        {"Strategy", strategy()},
        {"Name", name},
        {"Conditions", collection(CONDITION_LIST, {})},
        {"IsExpanded", true},
        {"Items", collection(ITEM_LIST, std::move(items))},
        {"Triggers", collection(TRIGGER_LIST, std::move(triggers))},
    };
    close_step(container, parent_id);
    return container;
}

}  // namespace

ClockTime nina_clock_time(const WallClock& clock, int minute_index) {
    return nina_clock_time(clock, minute_index, minute_index);
}

ClockTime nina_clock_time(const WallClock& clock, int minute_index, int read_minute) {
    int minutes = int(floor_mod(wall_minutes_read_at(clock, minute_index, read_minute) + 0LL, 1440LL));
    return {minutes / 60, minutes % 60};
}

int wait_reading(const Block& block, const Block* previous) {
    return previous ? previous->end_minute : block.start_minute - 1;
}

namespace {

// How much later than the block's end the earlier clock lets N.I.N.A. go on after a change
// back, in minutes; 0 where every reading is right.
int late_end_check(const WallClock& clock, const Block& block) {
    const std::optional<ClockChange> change = change_between(clock, block.start_minute, block.end_minute);
    if (!change) return 0;
    const double before = offset_at(clock, change->minute_index - 1);
    if (change->offset >= before) return 0;
    const int back = int(std::lround((before - change->offset) * 60.0));
    const bool room = (block.end_minute - change->minute_index) * 60 >= back * 60 + block.frame_seconds;
    return room ? 0 : back;
}

}  // namespace

int block_end_reading(const WallClock& clock, const Block& block) {
    if (late_end_check(clock, block) > 0)
        return change_between(clock, block.start_minute, block.end_minute)->minute_index - 1;
    return block.end_minute;
}

std::vector<std::string> nina_clock_risks(const std::vector<const ObjectRow*>& targets, const NinaOptions& options) {
    std::vector<std::string> risks;
    const Block* previous = nullptr;
    for (const ObjectRow* row : targets) {
        const Block& block = row->schedule.value().block.value();
        if (options.end_with_block)
            if (int late = late_end_check(options.clock, block); late > 0)
                risks.push_back("Nach der Umstellung prüft N.I.N.A. das Blockende von " + row->entry.id + " um " +
                                std::to_string(late) + " Minuten zu spät.");
        // Without a block end the target before may still run when the clock is put back.
        const std::optional<ClockChange> change =
            previous ? change_between(options.clock, previous->end_minute, block.start_minute) : std::nullopt;
        if (options.wait_for_start && !options.end_with_block && change &&
            change->offset < offset_at(options.clock, change->minute_index - 1))
            risks.push_back("Die Wartezeit von " + row->entry.id +
                            " stimmt nur, wenn das Ziel davor vor der Umstellung endet (sonst „Blockende einhalten“ "
                            "wählen).");
        previous = &block;
    }
    return risks;
}

std::string nina_filter_name(std::string_view typed) {
    std::string_view name = trim_white_space(typed);
    return name.empty() ? "L" : std::string(name);
}

SkyCoordinates sky_coordinates(double ra, double dec) {
    SkyCoordinates c;
    // Each int() cuts off the whole part and the rest goes on times 60. For ra 83.822 the hours
    // are 5.58813, so 5; the minutes are 35.288, so 35; the seconds are 17.28.
    double hours = ra / 15.0;
    c.ra_hours = int(hours);
    double minutes = (hours - c.ra_hours) * 60.0;
    c.ra_minutes = int(minutes);
    c.ra_seconds = round_to_thousandths((minutes - c.ra_minutes) * 60.0);
    // The flag is needed because whole degrees can lose the sign: -0.5 gives 0 degrees and 30
    // minutes, and only this member still says south.
    c.negative_dec = dec < 0;
    // Splitting the absolute value keeps minutes and seconds positive: -5.391 gives -5 degrees, 23
    // minutes and 27.6 seconds.
    double degrees = std::fabs(dec);
    int whole_degrees = int(degrees);
    // N.I.N.A. reads the degrees with their sign and subtracts minutes and seconds from a
    // negative value; unsigned degrees would land up to 2° too far north.
    c.dec_degrees = c.negative_dec ? -whole_degrees : whole_degrees;
    double arcminutes = (degrees - whole_degrees) * 60.0;
    c.dec_minutes = int(arcminutes);
    c.dec_seconds = round_to_thousandths((arcminutes - c.dec_minutes) * 60.0);
    return c;
}

JsonValue coordinates(const ObjectRow& row) {
    SkyCoordinates c = sky_coordinates(row.entry.ra, row.entry.dec);
    return JsonObject{
        {"$type", INPUT_COORDINATES},   {"RAHours", c.ra_hours},       {"RAMinutes", c.ra_minutes},
        {"RASeconds", c.ra_seconds},    {"NegativeDec", c.negative_dec}, {"DecDegrees", c.dec_degrees},
        {"DecMinutes", c.dec_minutes},  {"DecSeconds", c.dec_seconds},
    };
}

JsonValue collection(std::string_view list_type, JsonArray elements) {
    // Lists are written as an object that names the list type and holds the elements in "$values",
    // not as a bare array. An empty list still yields this object.
    return JsonObject{{"$type", list_type}, {"$values", std::move(elements)}};
}

std::vector<const ObjectRow*> nina_targets(const std::vector<Row>& rows) {
    // The pointers lead into rows, which must stay alive and unchanged while they are used. Night
    // rows and unscheduled objects are left out; the rest keep the table's order.
    std::vector<const ObjectRow*> targets;
    for (const Row& row : rows)
        if (const auto* object = std::get_if<ObjectRow>(&row); object && is_scheduled(*object))
            targets.push_back(object);
    return targets;
}

JsonValue nina_sequence_data(const std::vector<const ObjectRow*>& targets, const NinaOptions& options) {
    IdCounter ids;
    std::string root_id = ids.next();
    std::string start_id = ids.next();
    JsonValue start = area(START_AREA, "Start", start_id, {}, root_id);
    std::string targets_id = ids.next();
    JsonArray containers;
    const std::vector<ObjectRow> blocks = rows_per_block(targets);
    containers.reserve(blocks.size());
    const Block* previous = nullptr;
    for (const ObjectRow& row : blocks) {
        containers.push_back(target_container(ids, row, previous, options, targets_id));
        previous = &row.schedule.value().block.value();
    }
    JsonArray triggers;
    if (options.meridian_flip) triggers.push_back(meridian_flip_trigger(ids, targets_id));
    JsonValue target_area = area(TARGET_AREA, "Ziele", targets_id, std::move(containers), root_id, std::move(triggers));
    std::string end_id = ids.next();
    JsonValue end = area(END_AREA, "Ende", end_id, {}, root_id);
    return JsonObject{
        {"$id", root_id},
        {"$type", ROOT_CONTAINER},
        {"Strategy", strategy()},
        {"Name", ROOT_NAME},
        {"Conditions", collection(CONDITION_LIST, {})},
        {"IsExpanded", true},
        {"Items", collection(ITEM_LIST, {std::move(start), std::move(target_area), std::move(end)})},
        {"Triggers", collection(TRIGGER_LIST, {})},
        {"ErrorBehavior", 0},
        {"Attempts", 1},
    };
}

}  // namespace zelvaro
