/*
 * Checks the sequence document written for N.I.N.A.: its tree of containers, the steps of a
 * target, coordinates, clock times and the exact bytes of two stored files. Rows pass through
 * nina_targets, which picks the scheduled ones, and nina_sequence_data, which builds the JSON
 * tree; the helper sequence then writes it out and reads it back, so the checks judge the text.
 * Other helpers return references into the parsed document, which must outlive them. Minutes count
 * from noon. Coordinates also go through a small model of N.I.N.A.'s loader, and the last tests
 * change the clock during the night.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "catalogue/catalog.h"
#include "exports/nina_sequence.h"
#include "support/catalogue_rows.h"
#include "support/json_reader.h"

using namespace zelvaro;
using zelvaro::testing::as_array;
using zelvaro::testing::as_object;
using zelvaro::testing::as_string;
using zelvaro::testing::find_member;
using zelvaro::testing::member;
using zelvaro::testing::member_names;
using zelvaro::testing::read_json;

using zelvaro::testing::scheduled_row;

namespace {

const CatalogEntry& entry(std::string_view id) { return zelvaro::testing::catalogue_entry(id); }

ObjectRow unscheduled_row(std::string_view id) {
    // The schedule fields are present but empty, which is a different case from a row that has no
    // schedule at all.
    return ObjectRow{entry(id), Visibility{40, 80, 600, 580, 700, nullptr}, ScheduleFields{}};
}

// The small plan of the fixture: M31, a row the scheduler left out, M45 across midnight.
std::vector<Row> small_plan() {
    // A block gives start, end, number of frames and seconds per frame: {580, 680, 42, 60} runs
    // from 21:40 to 23:20 with 42 frames of 60 s. The last one begins before midnight, minute 720,
    // and ends at 02:00.
    return {scheduled_row("M31", {580, 680, 42, 60}), unscheduled_row("M13"), scheduled_row("M45", {690, 840, 10, 300})};
}

// Goes through the text, so a whole number and a float are told apart by how the file spells them.
// The targets are pointers to rows, which the caller keeps alive during the call.
JsonValue sequence(const std::vector<Row>& rows, const NinaOptions& options) {
    return read_json(write_json(nina_sequence_data(nina_targets(rows), options), "\n"));
}

// A typed list is an object with $type and $values; this unwraps it. The result is a reference
// into the object passed in, so don't keep it beyond the life of a temporary document.
const JsonArray& values(const JsonValue& object, std::string_view list) { return as_array(member(member(object, list), "$values")); }

// Keeps the order of the list, since the tests compare the sequence of the steps and not just
// their presence.
std::vector<std::string> step_types(const JsonValue& target) {
    std::vector<std::string> types;
    for (const JsonValue& step : values(target, "Items")) types.push_back(as_string(member(step, "$type")));
    return types;
}

// Finds the area by position: start is 0, targets 1, end 2.
// RootHoldsStartTargetAndEndAreasInThisOrder pins that order down.
const JsonValue& target_area(const JsonValue& document) { return values(document, "Items")[1]; }

std::string slurp(const std::filesystem::path& path) {
    // Binary mode keeps \r\n as it stands in the file; text mode on Windows would turn it into \n
    // and spoil the comparison of bytes.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops a \r that stands directly before \n, so "a\r\nb" becomes "a\nb". A lone \r stays and would
// show up as a difference.
std::string with_lf(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

// Walks the tree: every element of a typed list names the container around it as its parent,
// nothing else has a parent, and "$id" comes first where it stands. Collects the ids in order.
void check_links(const JsonValue& value, const std::string& enclosing, bool list_element, std::vector<std::string>& ids) {
    if (const auto* array = std::get_if<JsonArray>(&value.variant())) {
        // Elements of a plain array are not children of a container, so they must not name a
        // parent.
        for (const JsonValue& element : *array) check_links(element, enclosing, false, ids);
        return;
    }
    const auto* object = std::get_if<JsonObject>(&value.variant());
    if (!object) return;
    // An object without an $id, such as a step, hands on the id around it. One with an $id becomes
    // the enclosing container for what lies below it.
    std::string own = enclosing;
    if (const JsonValue* id = find_member(value, "$id")) {
        own = as_string(*id);
        // Recorded before the children are visited, so the ids come out in writing order.
        ids.push_back(own);
        EXPECT_EQ(object->at(0).first, "$id");
        EXPECT_EQ(object->at(1).first, "$type") << own;
    }
    const JsonValue* parent = find_member(value, "Parent");
    if (list_element) {
        // ASSERT leaves this call on failure, which it must, since the next line reads through the
        // pointer.
        ASSERT_NE(parent, nullptr) << as_string(member(value, "$type"));
        EXPECT_EQ(member_names(*parent), std::vector<std::string>{"$ref"});
        EXPECT_EQ(as_string(member(*parent, "$ref")), enclosing) << as_string(member(value, "$type"));
    } else {
        // Only a trigger's runner names one, as N.I.N.A. writes it: null.
        EXPECT_TRUE(parent == nullptr || *parent == JsonValue(nullptr))
            << (find_member(value, "$type") ? as_string(member(value, "$type")) : "?");
    }
    for (const JsonMember& m : *object) {
        // Already checked above, and its $ref is a link rather than a part of the tree.
        if (m.first == "Parent") continue;
        // A member that holds $values is a typed list, and its elements need own as their parent.
        // Other members are walked as plain values.
        const bool list = std::get_if<JsonObject>(&m.second.variant()) && find_member(m.second, "$values");
        if (list) {
            EXPECT_EQ(member_names(m.second), (std::vector<std::string>{"$type", "$values"})) << m.first;
            for (const JsonValue& element : as_array(member(m.second, "$values"))) check_links(element, own, true, ids);
        } else {
            check_links(m.second, own, false, ids);
        }
    }
}

double number(const JsonValue& value) {
    // The reader keeps whole numbers and floats apart, and a record holds both, as in RAHours 0
    // and DecSeconds 50.0. A value that is no number throws.
    if (const auto* whole = std::get_if<std::int64_t>(&value.variant())) return double(*whole);
    return std::get<double>(value.variant());
}

// How N.I.N.A. 3.2 loads an InputCoordinates record: the members in file order, each
// declination setter rebuilding dec from the parts it holds (subtracting minutes and seconds
// while NegativeDec is set), and after loading the sign flipped only where dec came out positive.
struct NinaLoadedCoordinates {
    double ra_hours = 0;  // hours, from the three right ascension members
    double dec = 0;       // degrees
};

NinaLoadedCoordinates nina_load(const JsonValue& record) {
    double hours = 0, minutes = 0, seconds = 0;
    bool negative = false;
    double degrees = 0, arcminutes = 0, arcseconds = 0;
    double dec = 0;
    auto rebuild = [&] {
        // M4 gives −26 − 31/60 − 32.7/3600 = −26.52575. For M2 the degrees are 0 and the flag
        // alone makes the result negative: 0 − 49/60 − 23.7/3600 = −0.82325.
        dec = negative ? degrees - arcminutes / 60 - arcseconds / 3600 : degrees + arcminutes / 60 + arcseconds / 3600;
    };
    // The order of the members matters: NegativeDec has to be known before the last declination
    // part arrives, or minutes and seconds would be added to negative degrees and pull the
    // position north.
    for (const JsonMember& m : as_object(record)) {
        if (m.first == "RAHours") hours = number(m.second);
        if (m.first == "RAMinutes") minutes = number(m.second);
        if (m.first == "RASeconds") seconds = number(m.second);
        if (m.first == "NegativeDec") negative = std::get<bool>(m.second.variant());
        // The comma makes rebuild part of the condition's body, so dec is computed anew after each
        // declination part and not after the others.
        if (m.first == "DecDegrees") degrees = number(m.second), rebuild();
        if (m.first == "DecMinutes") arcminutes = number(m.second), rebuild();
        if (m.first == "DecSeconds") arcseconds = number(m.second), rebuild();
    }
    // Reached with a positive value when the degrees have lost their sign: 26 − 31/60 − 32.7/3600
    // = 25.47425 turns into −25.47425. A dec that is already negative, or zero, stays as it is.
    if (negative && dec > 0) dec = -dec;
    return {hours + minutes / 60 + seconds / 3600, dec};
}

// The record as it stands in the file, for a position of its own.
JsonValue written_record(double ra, double dec) {
    // Borrows the M1 entry and replaces its position. The record needs neither visibility nor
    // schedule, so both stay empty below.
    CatalogEntry where = entry("M1");
    where.ra = ra;
    where.dec = dec;
    return read_json(write_json(coordinates(ObjectRow{where, std::nullopt, std::nullopt}), "\n"));
}

// The same record with the degrees unsigned, as earlier versions wrote them.
JsonValue unsigned_degrees(const JsonValue& record) {
    // Edits a copy and leaves the members in place, because nina_load depends on their order.
    // NegativeDec stays set; the unsigned degrees go wrong together with it.
    JsonObject members = as_object(record);
    for (JsonMember& m : members)
        if (m.first == "DecDegrees") m.second = JsonValue(std::int64_t(std::fabs(number(m.second))));
    return members;
}

}  // namespace

TEST(NinaSequence, RootHoldsStartTargetAndEndAreasInThisOrder) {
    JsonValue document = sequence(small_plan(), {});
    EXPECT_EQ(as_string(member(document, "$type")), "NINA.Sequencer.Container.SequenceRootContainer, NINA.Sequencer");
    EXPECT_EQ(as_string(member(document, "Name")), "Zelvaro – N.I.N.A.-Nachtplan");
    // The root stands in no list, so Parent is absent here, not null.
    EXPECT_EQ(find_member(document, "Parent"), nullptr);
    const JsonArray& areas = values(document, "Items");
    // Stops on a wrong count before the loop indexes the areas.
    ASSERT_EQ(areas.size(), 3u);
    struct Area { const char* type; const char* name; size_t items; };
    // Two of the three rows carry a block, so the target area holds 2 items; M13 leaves no trace
    // in it.
    const Area expected[] = {
        {"NINA.Sequencer.Container.StartAreaContainer, NINA.Sequencer", "Start", 0},
        {"NINA.Sequencer.Container.TargetAreaContainer, NINA.Sequencer", "Ziele", 2},
        {"NINA.Sequencer.Container.EndAreaContainer, NINA.Sequencer", "Ende", 0},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(as_string(member(areas[i], "$type")), expected[i].type);
        EXPECT_EQ(as_string(member(areas[i], "Name")), expected[i].name);
        EXPECT_EQ(values(areas[i], "Items").size(), expected[i].items);
        // Order counts as well as names, so a member that is moved, added or dropped fails.
        EXPECT_EQ(member_names(areas[i]),
                  (std::vector<std::string>{"$id", "$type", "Strategy", "Name", "Conditions", "IsExpanded", "Items",
                                            "Triggers", "Parent", "ErrorBehavior", "Attempts"}));
    }
    // Even an empty plan keeps the three areas: N.I.N.A. addresses them by position.
    EXPECT_EQ(values(sequence({}, {}), "Items").size(), 3u);
}

TEST(NinaSequence, EveryParentNamesTheContainerWhoseListHoldsIt) {
    // Once with the defaults and once with autofocus, centring and waiting together. Steps carry
    // no $id, so both documents must number their containers alike.
    for (NinaOptions options : {NinaOptions{}, NinaOptions{"Ha", true, true, true}}) {
        JsonValue document = sequence(small_plan(), options);
        std::vector<std::string> ids;
        check_links(document, "", false, ids);
        // Root, three areas and two containers per target, numbered in writing order: the end
        // area comes last.
        std::vector<std::string> expected;
        // Root 1, start 2, target area 3, M31 and its series 4 and 5, M45 and its series 6 and 7,
        // end 8.
        for (int i = 1; i <= 8; ++i) expected.push_back(std::to_string(i));
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(as_string(member(values(document, "Items")[2], "$id")), "8");
        const JsonValue& m45 = values(target_area(document), "Items")[1];
        EXPECT_EQ(as_string(member(m45, "$id")), "6");
        EXPECT_EQ(as_string(member(values(m45, "Items").back(), "$id")), "7");
    }
}

TEST(NinaSequence, StepsFollowTheTwoOptions) {
    const std::string slew = "NINA.Sequencer.SequenceItem.Telescope.SlewScopeToRaDec, NINA.Sequencer";
    const std::string centre = "NINA.Sequencer.SequenceItem.Platesolving.Center, NINA.Sequencer";
    const std::string focus = "NINA.Sequencer.SequenceItem.Autofocus.RunAutofocus, NINA.Sequencer";
    const std::string filter = "NINA.Sequencer.SequenceItem.FilterWheel.SwitchFilter, NINA.Sequencer";
    const std::string series = "NINA.Sequencer.SequenceItem.Imaging.TakeManyExposures, NINA.Sequencer";
    struct Case { bool autofocus, verify; std::vector<std::string> steps; };
    // All four settings of the two switches. Centring comes straight after the slew, autofocus
    // after that, and both stand ahead of the filter change and the series.
    const Case cases[] = {
        {false, false, {slew, filter, series}},
        {true, false, {slew, focus, filter, series}},
        {false, true, {slew, centre, filter, series}},
        {true, true, {slew, centre, focus, filter, series}},
    };
    for (const Case& c : cases) {
        JsonValue document = sequence(small_plan(), NinaOptions{"L", c.autofocus, c.verify});
        for (const JsonValue& target : values(target_area(document), "Items"))
            EXPECT_EQ(step_types(target), c.steps) << c.autofocus << c.verify;
    }
}

TEST(NinaSequence, WaitingForTheStartComesFirstWithThePlannedTime) {
    // The small plan, then one block that starts 11:50, after dawn, and one at 12:00 exactly.
    std::vector<Row> rows = {scheduled_row("M31", {580, 680, 42, 60}), unscheduled_row("M13"),
                             scheduled_row("M45", {690, 840, 10, 300}), scheduled_row("M2", {1430, 1440, 1, 60}),
                             scheduled_row("M77", {0, 10, 1, 60})};
    struct Expected { int hours, minutes; };
    // Clock time is the plan minute plus 720, wrapped at 1440: 580 gives 1300, which is 21:40;
    // 1430 gives 2150 − 1440 = 710, which is 11:50; 0 gives 720, which is 12:00.
    const Expected starts[] = {{21, 40}, {23, 30}, {11, 50}, {12, 0}};
    for (NinaOptions options : {NinaOptions{"L", false, false, true}, NinaOptions{"L", true, true, true}}) {
        JsonValue document = sequence(rows, options);
        const JsonArray& targets = values(target_area(document), "Items");
        ASSERT_EQ(targets.size(), 4u);
        for (size_t i = 0; i < targets.size(); ++i) {
            const JsonArray& steps = values(targets[i], "Items");
            // Wait, slew, filter and series make 4; centring and autofocus bring it to 6. The two
            // option sets switch those two together, so asking for autofocus is enough.
            ASSERT_EQ(steps.size(), options.autofocus ? 6u : 4u);
            JsonValue wait = JsonObject{
                {"$type", "NINA.Sequencer.SequenceItem.Utility.WaitForTime, NINA.Sequencer"},
                {"Hours", starts[i].hours},
                {"Minutes", starts[i].minutes},
                {"MinutesOffset", 0},
                {"Seconds", 0},
                {"SelectedProvider",
                 JsonObject{{"$type", "NINA.Sequencer.Utility.DateTimeProvider.TimeProvider, NINA.Sequencer"}}},
                {"Parent", JsonObject{{"$ref", as_string(member(targets[i], "$id"))}}},
                {"ErrorBehavior", 0},
                {"Attempts", 1},
            };
            // The whole step is compared, so a missing or extra member fails as surely as a wrong
            // time.
            EXPECT_EQ(steps[0], wait) << i;
            EXPECT_EQ(as_string(member(steps[1], "$type")),
                      "NINA.Sequencer.SequenceItem.Telescope.SlewScopeToRaDec, NINA.Sequencer");
            // The time waited for is the one the container's name shows.
            char start[8];
            std::snprintf(start, sizeof start, "%02d:%02d", starts[i].hours, starts[i].minutes);
            const std::string& name = as_string(member(targets[i], "Name"));
            // The two spaces before and the dash after tie the match to the start time; the end
            // time in the same name cannot satisfy it.
            EXPECT_NE(name.find(std::string("  ") + start + "–"), std::string::npos) << name;
        }
        // Without the option nothing else changes: the same document minus the wait steps.
        NinaOptions off = options;
        off.wait_for_start = false;
        // Searches the whole text, so a wait step is found wherever in the tree it might stand.
        EXPECT_EQ(write_json(nina_sequence_data(nina_targets(rows), off)).find("WaitForTime"), std::string::npos);
        JsonValue without = sequence(rows, off);
        for (size_t i = 0; i < targets.size(); ++i) {
            // Leaves out the first step, the wait. The rest can be equal down to the parent ids,
            // because a wait step has no $id and shifts no number.
            JsonArray rest(values(targets[i], "Items").begin() + 1, values(targets[i], "Items").end());
            EXPECT_EQ(rest, values(values(target_area(without), "Items")[i], "Items")) << i;
        }
    }
}

TEST(NinaSequence, FilterIsSelectedByNameWithNoSlotToFallBackTo) {
    struct Case { const char* typed; const char* written; };
    // Blanks at both ends go and inner ones stay: around "O III" a tab, a no-break space (U+00A0)
    // and an ideographic space (U+3000) fall away. A name with nothing left becomes L.
    const Case cases[] = {{"L", "L"}, {"  Ha ", "Ha"}, {"", "L"}, {"   ", "L"}, {"\tO III\u00a0\u3000", "O III"}, {"Rot", "Rot"}};
    for (const Case& c : cases) {
        JsonValue document = sequence(small_plan(), NinaOptions{c.typed, false, false});
        // Step 0 is the slew; with autofocus and centring off, the filter change follows at 1.
        const JsonValue& step = values(values(target_area(document), "Items")[0], "Items")[1];
        EXPECT_EQ(member_names(step),
                  (std::vector<std::string>{"$type", "Filter", "ComboBoxText", "Parent", "ErrorBehavior", "Attempts"}));
        // The position is −1 whatever the name, so the entry points at no slot and the name has to
        // decide.
        JsonValue filter = JsonObject{
            {"$type", "NINA.Core.Model.Equipment.FilterInfo, NINA.Core"}, {"_name", c.written}, {"_position", -1}};
        EXPECT_EQ(member(step, "Filter"), filter) << c.typed;
        EXPECT_EQ(as_string(member(step, "ComboBoxText")), c.written);
    }
}

TEST(NinaSequence, TargetsAreTheScheduledRowsInTableOrder) {
    // The rows cover a missing visibility, a visibility without a schedule, empty schedule fields
    // (M13 in the small plan) and a real block.
    ObjectRow catalogue_form{entry("M1"), std::nullopt, std::nullopt};
    ObjectRow never_scheduled{entry("M2"), Visibility{}, std::nullopt};
    Row at_minute_zero = scheduled_row("M77", {0, 1, 1, 1});  // a block at minute 0 counts
    std::vector<Row> rows{catalogue_form};
    // The temporary vector lives until the loop ends, so its rows can be moved out.
    for (Row& row : small_plan()) rows.push_back(std::move(row));
    rows.push_back(never_scheduled);
    rows.push_back(at_minute_zero);
    std::vector<std::string> ids;
    for (const ObjectRow* row : nina_targets(rows)) ids.push_back(row->entry.id);
    // M77 starts at minute 0, earlier than the others, yet stands last: the table gives the order,
    // not the time.
    EXPECT_EQ(ids, (std::vector<std::string>{"M31", "M45", "M77"}));
    // A NightRow is another kind of Row and yields no target.
    EXPECT_TRUE(nina_targets({NightRow{}}).empty());
}

TEST(NinaSequence, NamesAndFramesOfOneTarget) {
    JsonValue document = sequence(small_plan(), {});
    const JsonValue& m31 = values(target_area(document), "Items")[0];
    EXPECT_EQ(as_string(member(m31, "Name")), "M31  21:40–23:20");
    // 840 + 720 = 1560 wraps to 120, which is 02:00 on the next morning.
    EXPECT_EQ(as_string(member(values(target_area(document), "Items")[1], "Name")), "M45  23:30–02:00");
    const JsonValue& target = member(m31, "Target");
    EXPECT_EQ(as_string(member(target, "TargetName")), "M31");
    EXPECT_EQ(member(target, "PositionAngle"), JsonValue(0.0));
    const JsonValue& series = values(m31, "Items").back();
    EXPECT_EQ(as_string(member(series, "Name")), "M31: 42 × 60 s");
    const JsonValue& loop = values(series, "Conditions").at(0);
    // The loop repeats a single exposure, so the 42 frames are held by Iterations and the 60 s by
    // the exposure inside it.
    EXPECT_EQ(member(loop, "Iterations"), JsonValue(42));
    EXPECT_EQ(member(loop, "CompletedIterations"), JsonValue(0));
    const JsonValue& exposure = values(series, "Items").at(0);
    EXPECT_EQ(member(exposure, "ExposureTime"), JsonValue(60.0));  // read back as a float
    EXPECT_EQ(member(exposure, "ExposureCount"), JsonValue(0));
    EXPECT_EQ(member(exposure, "Gain"), JsonValue(-1));
    EXPECT_EQ(member(member(exposure, "Binning"), "X"), JsonValue(1));
    // The same coordinates at every place that uses them, written out in full.
    EXPECT_EQ(member(values(m31, "Items")[0], "Coordinates"), member(target, "InputCoordinates"));
}

TEST(NinaCoordinates, WorkedValues) {
    struct Case { const char* id; SkyCoordinates expected; };
    // Right ascension comes first, then the sign flag, then declination. M77 and M2 lie less than
    // a degree south: their degrees are 0, and an integer zero has no sign, so the flag alone says
    // south.
    const Case cases[] = {
        {"M1", {5, 34, 31.776, false, 22, 1, 2.64}},
        {"M31", {0, 42, 44.33, false, 41, 16, 7.5}},
        {"M45", {3, 46, 24.2, false, 24, 6, 50.0}},
        {"M77", {2, 42, 40.709, true, 0, 0, 47.858}},
        {"M2", {21, 33, 27.02, true, 0, 49, 23.7}},
    };
    for (const Case& c : cases) {
        SkyCoordinates got = sky_coordinates(entry(c.id).ra, entry(c.id).dec);
        EXPECT_EQ(got.ra_hours, c.expected.ra_hours) << c.id;
        EXPECT_EQ(got.ra_minutes, c.expected.ra_minutes) << c.id;
        // Compared exactly: the seconds are rounded to thousandths and must come out as the same
        // double as the literal.
        EXPECT_EQ(got.ra_seconds, c.expected.ra_seconds) << c.id;
        EXPECT_EQ(got.negative_dec, c.expected.negative_dec) << c.id;
        EXPECT_EQ(got.dec_degrees, c.expected.dec_degrees) << c.id;
        EXPECT_EQ(got.dec_minutes, c.expected.dec_minutes) << c.id;
        EXPECT_EQ(got.dec_seconds, c.expected.dec_seconds) << c.id;
    }
}

TEST(NinaCoordinates, TheDegreesCarryTheSign) {
    struct Case { const char* id; bool negative; int degrees; int minutes; double seconds; };
    // From one degree south on, the degrees carry the minus as well as the flag, while minutes and
    // seconds stay positive: M42 at −5° 23′ 15.36″ is −5, 23, 15.36.
    const Case cases[] = {
        {"M4", true, -26, 31, 32.7},     {"M7", true, -34, 50, 28.0}, {"M42", true, -5, 23, 15.36},
        {"M83", true, -29, 51, 56.74},   {"M2", true, 0, 49, 23.7},   {"M77", true, 0, 0, 47.858},
        {"M1", false, 22, 1, 2.64},
    };
    for (const Case& c : cases) {
        SkyCoordinates got = sky_coordinates(entry(c.id).ra, entry(c.id).dec);
        EXPECT_EQ(got.negative_dec, c.negative) << c.id;
        EXPECT_EQ(got.dec_degrees, c.degrees) << c.id;
        EXPECT_EQ(got.dec_minutes, c.minutes) << c.id;
        EXPECT_EQ(got.dec_seconds, c.seconds) << c.id;
    }
    // Looks at the text itself: the minus has to reach the file, and as part of a whole number.
    EXPECT_NE(write_json(coordinates(scheduled_row("M4", {0, 1, 1, 1})), "\n").find("\"DecDegrees\": -26,"),
              std::string::npos);
}

TEST(NinaCoordinates, NinaLoadsEveryPositionBack) {
    const double arcsecond = 1.0 / 3600;
    auto check = [&](double ra, double dec, const std::string& what) {
        NinaLoadedCoordinates loaded = nina_load(written_record(ra, dec));
        // Seconds rounded to thousandths are off by at most 0.0005″, so 0.01″ leaves room for
        // floating-point error and still catches a wrong sign or minute.
        EXPECT_NEAR(loaded.dec, dec, 0.01 * arcsecond) << what;
        // One hour is 15°, so 0.01 s of time becomes 0.15″ on this scale.
        EXPECT_NEAR(loaded.ra_hours * 15, ra, 0.01 * arcsecond * 15) << what;  // 0.01 s of time
    };
    for (const CatalogEntry& e : raw_catalog()) check(e.ra, e.dec, e.id);
    std::mt19937_64 random(20260802);
    std::uniform_real_distribution<double> ra(0, 360), dec(-90, 90), near_equator(-1.5, 1.5);
    for (int i = 0; i < 2000; ++i) {
        // When i % 4 is 0, 500 times in 2000, the declination falls within 1.5° of the equator,
        // where degrees of 0 make the sign easiest to lose. r is drawn before d, so the pairs
        // repeat with the seed.
        double r = ra(random), d = i % 4 ? dec(random) : near_equator(random);
        check(r, d, std::to_string(r) + " " + std::to_string(d));
    }
    // Both poles, whole degrees and values close to zero. −1e-9° is 0.0000036″, which rounds to 0
    // seconds and comes back as zero, well within the tolerance.
    for (double d : {-90.0, -45.0, -1.0, -0.999999, -1e-9, 0.0, 1e-9, 1.0, 90.0}) check(0, d, std::to_string(d));

    // Unsigned degrees, as written before: M4 at −26° 31′ 32.7″ came back as −25° 28′ 27.3″.
    const CatalogEntry& m4 = entry("M4");
    // Shows that the model of the loader does notice a lost sign; if it forgave one, the checks
    // above would prove nothing about it.
    double old = nina_load(unsigned_degrees(written_record(m4.ra, m4.dec))).dec;
    EXPECT_NEAR(old, -(25 + 28.0 / 60 + 27.3 / 3600), 0.01 * arcsecond);
    // Minutes and seconds count in the wrong direction, so the error is twice their size: 2 ×
    // 0.52575° = 1.0515°.
    EXPECT_GT(std::fabs(old - m4.dec), 1.0);
}

TEST(NinaCoordinates, WholeSecondsKeepTheirPointAndZeroHoursStayIntegers) {
    std::string m45 = write_json(coordinates(scheduled_row("M45", {0, 1, 1, 1})), "\n");
    // DecSeconds is the last member, so a line end follows it and no comma. Without the .0 a
    // reader would take it for a whole number.
    EXPECT_NE(m45.find("\"DecSeconds\": 50.0\n"), std::string::npos) << m45;
    std::string m31 = write_json(coordinates(scheduled_row("M31", {0, 1, 1, 1})), "\n");
    EXPECT_NE(m31.find("\"RAHours\": 0,"), std::string::npos) << m31;
    EXPECT_EQ(member_names(read_json(m31)),
              (std::vector<std::string>{"$type", "RAHours", "RAMinutes", "RASeconds", "NegativeDec", "DecDegrees",
                                        "DecMinutes", "DecSeconds"}));
}

TEST(NinaCoordinates, SecondsRoundToThousandthsWithTiesToEven) {
    // 15/256° and 45/256° make every step exact: 14.0625 and 42.1875 seconds, true ties.
    SkyCoordinates low = sky_coordinates(15.0 / 256, 1.0 / 256);
    // 14.0625 lies midway between 14.062 and 14.063 and goes to the even 2. Rounding halves up
    // would give 14.063.
    EXPECT_EQ(low.ra_seconds, 14.062);
    EXPECT_EQ(low.dec_seconds, 14.062);
    SkyCoordinates high = sky_coordinates(45.0 / 256, -3.0 / 256);
    // 42.1875 goes up to the even 8, so cutting off the digits, which gives 42.187, fails here.
    EXPECT_EQ(high.ra_seconds, 42.188);
    EXPECT_EQ(high.dec_seconds, 42.188);
    EXPECT_TRUE(high.negative_dec);
    // 3/256 of a degree is less than one minute, so degrees and minutes are both 0 and the flag is
    // left to say south.
    EXPECT_EQ(high.dec_minutes, 0);
    // −0.0 has its sign bit set but is not below zero, so it must not count as south.
    EXPECT_FALSE(sky_coordinates(0, -0.0).negative_dec);
}

TEST(NinaSequence, TheSmallPlanFileByteForByte) {
    // Both options on and a filter typed with blanks: every kind of step appears once per target.
    std::string expected = slurp(ZELVARO_TEST_DATA "/exports/small_plan.sequence.json");
    // The blanks around Ha must not reach the file, so the comparison covers the trimming as well.
    JsonValue document = nina_sequence_data(nina_targets(small_plan()), NinaOptions{" Ha ", true, true});
    EXPECT_EQ(write_json(document, "\r\n"), expected);
    // Nothing but the line end may differ between the two forms.
    EXPECT_EQ(write_json(document, "\n"), with_lf(expected));
    // Checks number types too: a float written without its point would be read back whole and
    // differ from the document.
    EXPECT_EQ(read_json(expected), document);
}

TEST(NinaSequence, TheSouthernWaitingPlanFileByteForByte) {
    // Two targets south of the equator, waiting for their start times.
    std::vector<Row> rows = {scheduled_row("M4", {560, 620, 12, 120}), scheduled_row("M7", {630, 700, 30, 60})};
    std::string expected = slurp(ZELVARO_TEST_DATA "/exports/southern_waiting.sequence.json");
    JsonValue document = nina_sequence_data(nina_targets(rows), NinaOptions{"L", false, false, true});
    EXPECT_EQ(write_json(document, "\r\n"), expected);
    EXPECT_EQ(read_json(expected), document);
}

TEST(NinaSequence, BlockEndAndMeridianFlipAddTheirConditionAndTrigger) {
    NinaOptions options{"L", false, false, false};
    // The four leading options stay off, so what is added to the plain document comes from this
    // and the next setting.
    options.end_with_block = true;
    options.meridian_flip = true;
    JsonValue document = sequence(small_plan(), options);
    std::vector<std::string> ids;
    check_links(document, "", false, ids);
    // The trigger's runner is written after the targets, before the end area.
    std::vector<std::string> expected;
    // Up to 7 the numbers are those of a plan without the trigger; its runner takes 8 and the end
    // area moves to 9.
    for (int i = 1; i <= 9; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(ids, expected);

    struct Expected { int hours, minutes; };
    const Expected ends[] = {{23, 20}, {2, 0}};  // 680 and 840 on the plan's clock
    const JsonArray& targets = values(target_area(document), "Items");
    for (size_t i = 0; i < targets.size(); ++i) {
        const JsonValue& series = values(targets[i], "Items").back();
        const JsonArray& conditions = values(series, "Conditions");
        // The frame count stays and the time joins behind it, so index 0 is the loop and index 1
        // the time.
        ASSERT_EQ(conditions.size(), 2u);
        EXPECT_EQ(as_string(member(conditions[0], "$type")), "NINA.Sequencer.Conditions.LoopCondition, NINA.Sequencer");
        JsonValue until = JsonObject{
            {"$type", "NINA.Sequencer.Conditions.TimeCondition, NINA.Sequencer"},
            {"Hours", ends[i].hours},
            {"Minutes", ends[i].minutes},
            {"MinutesOffset", 0},
            {"Seconds", 0},
            {"SelectedProvider",
             JsonObject{{"$type", "NINA.Sequencer.Utility.DateTimeProvider.TimeProvider, NINA.Sequencer"}}},
            {"Parent", JsonObject{{"$ref", as_string(member(series, "$id"))}}},
        };
        // The parent is the series and not the target, because the condition stands in the list of
        // the inner container.
        EXPECT_EQ(conditions[1], until) << i;
    }

    const JsonValue& area = target_area(document);
    const JsonArray& triggers = values(area, "Triggers");
    // One trigger serves the whole target area, however many targets it holds.
    ASSERT_EQ(triggers.size(), 1u);
    // The trigger has no $id of its own, so it is the runner below it that takes a number.
    EXPECT_EQ(member_names(triggers[0]), (std::vector<std::string>{"$type", "Parent", "TriggerRunner"}));
    EXPECT_EQ(as_string(member(triggers[0], "$type")),
              "NINA.Sequencer.Trigger.MeridianFlip.MeridianFlipTrigger, NINA.Sequencer");
    EXPECT_EQ(member(triggers[0], "Parent"), (JsonValue(JsonObject{{"$ref", as_string(member(area, "$id"))}})));
    const JsonValue& runner = member(triggers[0], "TriggerRunner");
    EXPECT_EQ(member_names(runner),
              (std::vector<std::string>{"$id", "$type", "Strategy", "Name", "Conditions", "IsExpanded", "Items",
                                        "Triggers", "Parent", "ErrorBehavior", "Attempts"}));
    EXPECT_EQ(as_string(member(runner, "$type")), "NINA.Sequencer.Container.SequentialContainer, NINA.Sequencer");
    EXPECT_EQ(as_string(member(runner, "$id")), "8");
    // The runner is a complete container whose lists exist but hold nothing.
    for (const char* list : {"Conditions", "Items", "Triggers"}) EXPECT_TRUE(values(runner, list).empty()) << list;
    // The start and end areas and every target keep no trigger.
    EXPECT_TRUE(values(values(document, "Items")[0], "Triggers").empty());
    EXPECT_TRUE(values(values(document, "Items")[2], "Triggers").empty());
    for (const JsonValue& target : targets) EXPECT_TRUE(values(target, "Triggers").empty());

    // Each alone adds only its own part.
    NinaOptions flip_only{"L", false, false, false};
    flip_only.meridian_flip = true;
    JsonValue flip = sequence(small_plan(), flip_only);
    // Equal down to the ids: the runner is numbered after the targets, so M31's series keeps 5
    // with or without the flip. A time condition would show up here as well.
    EXPECT_EQ(values(values(target_area(flip), "Items")[0], "Items").back(),
              values(values(target_area(sequence(small_plan(), {})), "Items")[0], "Items").back());
}

// Which readings N.I.N.A. cannot be given right, on a clock put back at minute 900 (03:00 to
// 02:00) and one put forward: a block end in the hour after a change back, and a wait that
// holds only if the target before ends in time.
TEST(NinaClockRisks, TheTargetsNamedAreThoseOneClockCannotServe) {
    // An offset from the start, then each change as its minute and the new offset: +2 hours until
    // minute 900, +1 from there.
    const WallClock back{2.0, {{900, 1.0}}};
    // +1 hour until minute 840, then +2: 02:00 becomes 03:00.
    const WallClock forward{1.0, {{840, 2.0}}};
    struct Case {
        const WallClock* clock;
        Block first, second;
        bool end_with_block;
        std::vector<std::string> risks;
        int end_read;  // the minute whose clock the second block's end is written on
    };
    // The 60 minutes are the size of the change, from +2 to +1 hours.
    const std::string late = "Nach der Umstellung prüft N.I.N.A. das Blockende von M2 um 60 Minuten zu spät.";
    // M1 ending at 880 and M2 starting at 905 lie on either side of the change, so the wait
    // depends on M1 ending in time; keeping the block end removes the risk. If M1 runs until 910,
    // the wait is worked out after the change and holds.
    const std::string wait = "Die Wartezeit von M2 stimmt nur, wenn das Ziel davor vor der Umstellung endet (sonst "
                             "„Blockende einhalten“ wählen).";
    // A block that begins before the change back needs an hour plus one frame after it for its end
    // to be read on the new clock. With frames of 300 s that is 900 + 60 + 5 = 965. An end at 965
    // passes, while 964 and 930 are written on the clock of 899, the last minute before the
    // change, and reported.
    const Case cases[] = {
        {&back, {800, 880, 16, 300}, {885, 930, 9, 300}, true, {late}, 899},     // ends 30 min after
        {&back, {800, 880, 16, 300}, {885, 965, 16, 300}, true, {}, 965},        // 65 min: room for a frame
        {&back, {800, 880, 16, 300}, {885, 964, 15, 300}, true, {late}, 899},    // 64 min: none
        {&back, {800, 880, 16, 300}, {905, 930, 5, 300}, true, {}, 930},         // after it
        {&back, {800, 880, 16, 300}, {905, 930, 5, 300}, false, {wait}, 930},    // its wait
        {&back, {800, 910, 22, 300}, {915, 930, 3, 300}, false, {}, 930},        // read after it anyway
        {&forward, {800, 830, 6, 300}, {835, 870, 7, 300}, true, {}, 870},
        {&forward, {800, 830, 6, 300}, {845, 870, 5, 300}, false, {}, 870},      // bridged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.second.start_minute) + "–" + std::to_string(c.second.end_minute));
        const std::vector<Row> rows = {scheduled_row("M1", c.first), scheduled_row("M2", c.second)};
        NinaOptions options;
        options.wait_for_start = true;
        options.end_with_block = c.end_with_block;
        options.clock = *c.clock;
        // Compares the whole list, so a risk reported without cause fails too, as does one that
        // names M1.
        EXPECT_EQ(nina_clock_risks(nina_targets(rows), options), c.risks);
        // The reading follows from the clock and the block; whether the end is kept does not enter
        // into it.
        EXPECT_EQ(block_end_reading(*c.clock, c.second), c.end_read);
    }
}

// A wait computed before a change forward for a start after it: first a wait for the change.
TEST(NinaClockRisks, AChangeForwardBeforeAStartIsBridgedByAWaitForIt) {
    // On the clock before the change 845 would be 02:05, a time that does not occur this night,
    // because at 840 the clock jumps from 02:00 to 03:00.
    const std::vector<Row> rows = {scheduled_row("M1", {800, 830, 6, 300}), scheduled_row("M2", {845, 870, 5, 300})};
    NinaOptions options;
    options.wait_for_start = true;
    options.clock = {1.0, {{840, 2.0}}};
    JsonValue document = read_json(write_json(nina_sequence_data(nina_targets(rows), options), "\n"));
    const JsonValue& targets = member(member(document, "Items"), "$values");
    // Item 1 of the root is the target area, and item 1 of that is M2.
    const JsonValue& second = as_array(member(member(as_array(targets)[1], "Items"), "$values"))[1];
    const JsonArray& steps = as_array(member(member(second, "Items"), "$values"));
    // Counts minutes from midnight as the clock shows them, unlike the plan's minutes from noon.
    auto time = [](const JsonValue& step) {
        return std::get<std::int64_t>(member(step, "Hours").variant()) * 60 +
               std::get<std::int64_t>(member(step, "Minutes").variant());
    };
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(time(steps[0]), 2 * 60);       // the change, 02:00 on the clock before it
    EXPECT_EQ(time(steps[1]), 3 * 60 + 5);   // the start, 03:05 on the clock after it
    // The second step is a wait as well, so the bridge is added in front of the usual wait and
    // does not replace it.
    EXPECT_NE(as_string(member(steps[1], "$type")).find("WaitForTime"), std::string::npos);
}
