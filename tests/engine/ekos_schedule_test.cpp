#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "catalogue/catalog.h"
#include "exports/ekos_schedule.h"
#include "planning/altitude_curves.h"
#include "support/catalogue_rows.h"

using namespace zelvaro;
using namespace std::chrono;

using zelvaro::testing::scheduled_row;

namespace {

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The text between the first `open` after `from` and the next `close`.
std::string between(const std::string& text, const std::string& open, const std::string& close, size_t from = 0) {
    size_t start = text.find(open, from) + open.size();
    return text.substr(start, text.find(close, start) - start);
}

}  // namespace

TEST(EkosSchedule, NumbersHaveAPointAndSixDigitsWhateverTheLocale) {
    // A German C locale writes "0,7" with printf; KStars would read that as 0 or 7.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case { double value; const char* text; };
    const Case cases[] = {{10.684708 / 15, "0.712314"}, {41.26875, "41.2687"}, {-0.013294, "-0.013294"},
                          {24.0, "24"},                 {-15.0, "-15"},       {89.9, "89.9"},
                          {23.6, "23.6"},               {0.0, "0"},           {359.99 / 15, "23.9993"}};
    for (const Case& c : cases) EXPECT_EQ(ekos_number(c.value), c.text) << c.value;
    std::setlocale(LC_ALL, "C");
}

TEST(EkosSchedule, StartTimesAreTheZonesWallClockWithTheirDate) {
    const year_month_day autumn = 2026y / October / 24, spring = 2026y / March / 28;
    const WallClock back{2.0, {{900, 1.0}}}, forward{1.0, {{840, 2.0}}};
    struct Case { year_month_day day; WallClock clock; int index; const char* text; };
    const Case cases[] = {
        {autumn, back, 580, "2026-10-24T21:40:00"},   {autumn, back, 720, "2026-10-25T00:00:00"},
        {autumn, back, 899, "2026-10-25T02:59:00"},   {autumn, back, 900, "2026-10-25T02:00:00"},
        {autumn, back, 1440, "2026-10-25T11:00:00"},  {spring, forward, 839, "2026-03-29T01:59:00"},
        // Never a time in the gap of the spring change: 02:00 to 03:00 does not exist there.
        {spring, forward, 840, "2026-03-29T03:00:00"}, {spring, forward, 860, "2026-03-29T03:20:00"},
        {2026y / December / 31, WallClock{1.0, {}}, 760, "2027-01-01T00:40:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ekos_local_time(c.day, c.clock, c.index), c.text) << c.index;
}

TEST(EkosSchedule, EveryJobCarriesEveryElementAndOneSequencePerFrameCount) {
    std::vector<ObjectRow> rows = {scheduled_row("M31", {580, 680, 42, 60}), scheduled_row("M45", {690, 840, 10, 60}),
                                   scheduled_row("M33", {850, 900, 42, 60})};
    std::vector<const ObjectRow*> targets;
    for (const ObjectRow& row : rows) targets.push_back(&row);
    EkosOptions options;
    options.day = 2026y / October / 24;
    options.clock = {2.0, {}};
    options.site.utc_offset = 2.0;
    options.filter_name = " H<a> ";
    options.folder = "/home/beobachter/Nacht & Tag";
    options.stem = "plan";
    {
        EkosSchedule schedule = ekos_schedule(targets, options);
        EXPECT_EQ(schedule.list.name, "plan.esl");
        const std::string& list = schedule.list.bytes;
        for (const char* element : {"<Job>", "<Name>", "<Priority>", "<J2000RA>", "<J2000DE>", "<PositionAngle>",
                                    "<Sequence>", "<StartupCondition>", "'>MinimumAltitude</Constraint>",
                                    "'>MoonSeparation</Constraint>", "<CompletionCondition>", "<Step>Track</Step>"})
            EXPECT_EQ(count(list, element), 3u) << element;
        // The plan's Sun limit chose the darkness; KStars' twilight constraint would cut the
        // night's last half hour.
        EXPECT_EQ(count(list, "EnforceTwilight"), 0u);
        // Fixed starts, and ends after the frames: KStars 3.6.2 plans nothing for fixed ends.
        EXPECT_EQ(count(list, "<Condition>Sequence</Condition>"), 3u);
        EXPECT_EQ(count(list, "'>At</Condition>"), 3u);
        EXPECT_NE(list.find("<Sequence>/home/beobachter/Nacht &amp; Tag/plan_42x60s.esq</Sequence>"), std::string::npos);
        EXPECT_NE(list.find("<Sequence>/home/beobachter/Nacht &amp; Tag/plan_10x60s.esq</Sequence>"), std::string::npos);
        EXPECT_NE(list.find("<Condition value='2026-10-25T02:10:00'>At</Condition>"), std::string::npos);
        // Latest block first, so that KStars' greedy scheduler takes the earliest one to come.
        EXPECT_LT(list.find("<Name>M33</Name>"), list.find("<Name>M45</Name>"));
        EXPECT_LT(list.find("<Name>M45</Name>"), list.find("<Name>M31</Name>"));
        // In whatever order the table shows them.
        std::vector<const ObjectRow*> shuffled = {targets[1], targets[2], targets[0]};
        EXPECT_EQ(ekos_schedule(shuffled, options).list.bytes, list);

        ASSERT_EQ(schedule.sequences.size(), 2u);
        EXPECT_EQ(schedule.sequences[0].name, "plan_10x60s.esq");
        EXPECT_EQ(schedule.sequences[1].name, "plan_42x60s.esq");
        const std::string& sequence = schedule.sequences[1].bytes;
        EXPECT_EQ(between(sequence, "<Count>", "</Count>"), "42");
        EXPECT_EQ(between(sequence, "<Exposure>", "</Exposure>"), "60");
        EXPECT_EQ(between(sequence, "<Type>", "</Type>"), "Light");
        EXPECT_EQ(between(sequence, "<Filter>", "</Filter>"), "H&lt;a&gt;");
    }
}

TEST(EkosSchedule, ConstraintsLeaveKStarsTheMarginAndStayInItsRanges) {
    // M31 high in an autumn night; the criteria at their ends: KStars would clamp them silently.
    ObjectRow m31 = scheduled_row("M31", {580, 680, 42, 60});
    std::vector<const ObjectRow*> targets{&m31};
    struct Case { double min_altitude, moon, clock; const char* altitude_text; const char* moon_text; };
    // The block itself comes within 32.4° of the Moon, and within 31.9° of where KStars puts the
    // Moon, two hours on (the clock's reading taken as UTC): the lowest less the margin.
    const Case cases[] = {{25.0, 35.0, 2.0, "24", "30.9"}, {25.0, 35.0, 0.0, "24", "31.4"},
                          {25.0, 20.0, 2.0, "24", "19"},   {-20.0, 0.5, 2.0, "-15", "0"},
                          {89.95, 200.0, 2.0, nullptr, nullptr}};
    for (const Case& c : cases) {
        EkosOptions options;
        options.day = 2026y / October / 24;
        options.site.utc_offset = 2.0;
        options.limits.min_altitude = c.min_altitude;
        options.limits.min_moon_distance = c.moon;
        options.clock = {c.clock, {}};
        const std::string list = ekos_schedule(targets, options).list.bytes;
        double altitude = std::stod(between(list, "<Constraint value='", "'>MinimumAltitude"));
        double moon = std::stod(between(list, "<Constraint value='", "'>MoonSeparation",
                                        list.find("MinimumAltitude")));
        EXPECT_GE(altitude, EKOS_LOWEST_ALTITUDE);
        EXPECT_LE(altitude, std::max(EKOS_LOWEST_ALTITUDE, std::min(c.min_altitude, 89.9) - EKOS_CONSTRAINT_MARGIN));
        EXPECT_GE(moon, 0.0);
        EXPECT_LE(moon, std::max(0.0, c.moon - EKOS_CONSTRAINT_MARGIN));
        if (c.altitude_text) { EXPECT_EQ(between(list, "<Constraint value='", "'>MinimumAltitude"), c.altitude_text); }
        if (c.moon_text) {
            EXPECT_EQ(between(list, "<Constraint value='", "'>MoonSeparation", list.find("MinimumAltitude")), c.moon_text);
        }
    }
}

TEST(EkosSchedule, AStartAtMidnightIsWrittenHalfAMinuteLaterSoKStarsKeepsItsDate) {
    // KStars 3.6.2 moves a start of exactly 00:00:00 to the day before, so it never runs.
    std::vector<ObjectRow> rows = {scheduled_row("M34", {720, 735, 14, 60}), scheduled_row("M40", {736, 750, 14, 60})};
    std::vector<const ObjectRow*> targets{&rows[0], &rows[1]};
    EkosOptions options;
    options.day = 2026y / October / 24;
    options.clock = {2.0, {}};
    options.site.utc_offset = 2.0;
    const std::string list = ekos_schedule(targets, options).list.bytes;
    EXPECT_NE(list.find("<Condition value='2026-10-25T00:00:30'>At</Condition>"), std::string::npos);
    EXPECT_NE(list.find("<Condition value='2026-10-25T00:16:00'>At</Condition>"), std::string::npos);
    EXPECT_EQ(list.find("T00:00:00"), std::string::npos);
}

TEST(EkosSchedule, ASettingTargetsMinimumAltitudeLeavesKStarsRoomToStartIt) {
    // KStars starts a job on a target past the meridian only 3° above its minimum altitude, up to
    // eight minutes after its fixed start. M13 sets in the west on an October evening, M31 rises
    // in the east; a high limit shows the rule.
    struct Case { const char* id; Block block; bool setting; };
    const Case cases[] = {{"M13", {480, 495, 15, 60}, true}, {"M31", {580, 680, 42, 60}, false}};
    for (const Case& c : cases) {
        ObjectRow row = scheduled_row(c.id, c.block);
        std::vector<const ObjectRow*> targets{&row};
        EkosOptions options;
        options.day = 2026y / October / 24;
        options.site.utc_offset = 2.0;
        options.clock = {2.0, {}};
        options.limits.min_altitude = 80.0;
        const std::string list = ekos_schedule(targets, options).list.bytes;
        const double written = std::stod(between(list, "<Constraint value='", "'>MinimumAltitude"));
        const double start = altitude_at_minute(options.day, options.site, row.entry, c.block.start_minute);
        const double late =
            altitude_at_minute(options.day, options.site, row.entry, c.block.start_minute + EKOS_LATE_START_MINUTES);
        const double end = altitude_at_minute(options.day, options.site, row.entry, c.block.end_minute);
        EXPECT_EQ(end < start, c.setting) << c.id;
        const double lowest = std::min(start, end);
        if (c.setting) {
            // Room for KStars' cutoff even for a start as late as KStars still makes it.
            EXPECT_LE(written, late - EKOS_SETTING_CUTOFF - EKOS_CONSTRAINT_MARGIN) << c.id;
            EXPECT_GT(written, late - EKOS_SETTING_CUTOFF - EKOS_CONSTRAINT_MARGIN - 0.2) << c.id;
        } else {
            EXPECT_LE(written, lowest - EKOS_CONSTRAINT_MARGIN) << c.id;
            EXPECT_GT(written, lowest - EKOS_CONSTRAINT_MARGIN - 0.2) << c.id;
        }
    }
}

// A job whose wait spans a clock change is named (KStars computes the wait before the change),
// and so are the jobs starting in the second pass of a repeated hour (KStars reads their start
// as due in the first).
TEST(EkosClockRisks, TheJobsWaitingAcrossAChangeOrInTheRepeatedHourAreNamed) {
    const char* const waits = "KStars wartet auf M2 über die Umstellung hinweg; der Auftrag kann eine Stunde versetzt "
                              "oder gar nicht starten.";
    struct Case {
        const char* what;
        double plan_offset;
        ClockChange change;         // none at minute -1
        std::vector<Block> blocks;  // M1, M2, M3
        std::vector<const char*> risks;
    };
    const std::vector<Case> cases = {
        {"back, M2 waits across, M3 in the repeated hour",
         2.0, {900, 1.0},
         {{880, 899, 19, 60}, {905, 920, 15, 60}, {921, 930, 9, 60}},
         {waits, "KStars liest die Startzeit von M3 aus der wiederholten Stunde schon in der ersten; der Auftrag "
                 "kann eine Stunde zu früh oder gar nicht starten."}},
        {"back inside M1's block, M2 and M3 in the repeated hour",
         2.0, {900, 1.0},
         {{880, 910, 30, 60}, {911, 920, 9, 60}, {921, 930, 9, 60}},
         {"KStars liest die Startzeiten von M2 und M3 aus der wiederholten Stunde schon in der ersten; die "
          "Aufträge können eine Stunde zu früh oder gar nicht starten."}},
        {"back, the blocks after the repeated hour",
         2.0, {900, 1.0},
         {{880, 910, 30, 60}, {960, 970, 10, 60}, {971, 980, 9, 60}},
         {}},
        {"forward: no hour repeats", 1.0, {900, 2.0}, {{880, 899, 19, 60}, {905, 920, 15, 60}, {921, 930, 9, 60}},
         {waits}},
        {"no change", 2.0, {-1, 2.0}, {{880, 899, 19, 60}, {905, 920, 15, 60}, {921, 930, 9, 60}}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows = {scheduled_row("M1", c.blocks[0]), scheduled_row("M2", c.blocks[1]),
                                       scheduled_row("M3", c.blocks[2])};
        std::vector<const ObjectRow*> targets = {&rows[2], &rows[0], &rows[1]};  // in any order
        WallClock clock{c.plan_offset, {}};
        if (c.change.minute_index >= 0) clock.changes.push_back(c.change);
        EXPECT_EQ(ekos_clock_risks(targets, clock), std::vector<std::string>(c.risks.begin(), c.risks.end())) << c.what;
    }
}
