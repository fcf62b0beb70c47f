/*
 * Runs the scheduler on hand-made rows, random plans and real nights, and compares frames, block
 * minutes and the texts made from them. Rows come from planned or night_plan;
 * schedule_observations changes and reorders the vector it is given, so tests that need the input
 * again work on copies. outcomes reduces the rows to tuples that are compared as a list, order
 * included, and shown reads the texts out of the JSON. In the SchedulerAgainstLiteral tests a
 * second scheduler gets the same rows and must agree, so they need no expected numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/enrichment.h"
#include "exports/record_json.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "support/json_reader.h"
#include "support/literal_scheduler.h"
#include "support/plan_case.h"

using namespace zelvaro;
using zelvaro::testing::member;

namespace {

// A planned row with just what the scheduler reads; no brightness means never enriched.
ObjectRow planned(std::string id, std::optional<std::string> brightness_text, int from, int to) {
    ObjectRow row;
    row.entry.id = std::move(id);
    // No text leaves the details unset, whereas „—“ sets details with an unreadable brightness.
    // Both end up as magnitude 9, but by different ways.
    if (brightness_text) row.entry.details = CatalogDetails{"—", *brightness_text, "Unbekannt", "—"};
    Visibility v;
    v.window_start_minute = from;
    v.window_end_minute = to;
    v.usable = {from, to};  // where nothing is hidden, the usable interval is the window
    row.visibility = v;
    return row;
}

// id, frames, block start, block end, frame length; unscheduled rows give 0, -1, -1, 0.
using Outcome = std::tuple<std::string, int, int, int, int>;

std::vector<Outcome> outcomes(const std::vector<ObjectRow>& rows) {
    std::vector<Outcome> out;
    for (const ObjectRow& r : rows) {
        // A row without any schedule gets a label in its id, so it cannot equal a row that was
        // left out, which has a schedule but no block.
        if (!r.schedule) {
            out.emplace_back(r.entry.id + " (nicht geplant)", 0, 0, 0, 0);
        } else if (const auto& b = r.schedule->block) {
            out.emplace_back(r.entry.id, b->frames, b->start_minute, b->end_minute,
                             b->frame_seconds);
        } else {
            out.emplace_back(r.entry.id, 0, -1, -1, 0);
        }
    }
    return out;
}

// The texts and totals a user sees for a row.
struct Shown {
    std::string start;
    std::string end;
    std::int64_t total_exposure_seconds;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.start << "–" << s.end << " " << s.total_exposure_seconds << " s";
}
Shown shown(const ObjectRow& row) {
    // std::get throws when a JSON value holds another type, so a changed type fails the test as
    // well as a changed text.
    JsonValue json = to_json(row);
    return {std::get<std::string>(member(json, "start").variant()),
            std::get<std::string>(member(json, "ende").variant()),
            std::get<std::int64_t>(member(json, "belichtung_gesamt_s").variant())};
}

// A and B share the window 720 to 740 and C follows directly. A is the bright one with 6.0; B and
// C both count as 9, one read from a decimal comma, one from the fallback.
std::vector<ObjectRow> worked_example() {
    return {planned("A", "6.0", 720, 740), planned("B", "9,0", 720, 740), planned("C", "—", 740, 760)};
}

}  // namespace

// The text must be a finite decimal number as a whole, after trimming and with a single comma read
// as a point. Trailing words as in „9.7 mag“, a second comma, hexadecimal and an overflow as in
// 1e400 give 9.0 rather than a partial value such as 9.7 or 1.2.
TEST(Magnitude, ReadsDecimalCommasAndFallsBackToNine) {
    struct Case { std::optional<std::string> text; double value; };
    const Case cases[] = {
        {std::nullopt, 9.0}, {"9.7", 9.7},  {"9,7", 9.7},   {" 6.5 ", 6.5}, {"-1,5", -1.5}, {"7", 7.0},
        {"1e1", 10.0},       {"—", 9.0},    {"", 9.0},      {"1,2,3", 9.0}, {"9.7 mag", 9.0},
        {"nan", 9.0},        {"inf", 9.0},  {"1e400", 9.0}, {"0x1A", 9.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(weighting_magnitude(planned("M1", c.text, 0, 20)), c.value) << (c.text ? *c.text : "(nicht ergänzt)");
}

TEST(BuildSchedule, PlacesRowsByDeadlineAndFailsAsAWhole) {
    // Caller order P, Q, R; deadline order R, Q, P. P's window would allow 0, but the cursor
    // never moves back.
    std::vector<ObjectRow> rows = {planned("P", "9", 0, 200), planned("Q", "9", 50, 120), planned("R", "9", 40, 100)};
    // Setup 5 and 10 minutes per frame: R takes 40 to 70, Q runs from 75 to 95, P from 100 to 110.
    // The spans come back in caller order although they are placed by deadline, hence P first
    // below.
    auto spans = build_schedule(rows, {1, 2, 3}, 5, 10);
    ASSERT_TRUE(spans);
    auto as_pairs = [](const std::vector<MinuteSpan>& s) {
        std::vector<std::pair<int, int>> out;
        for (const MinuteSpan& m : s) out.emplace_back(m.start, m.end);
        return out;
    };
    EXPECT_EQ(as_pairs(*spans), (std::vector<std::pair<int, int>>{{100, 110}, {75, 95}, {40, 70}}));
    // Q ending exactly at its window end fits; one minute more does not.
    EXPECT_TRUE(build_schedule(rows, {1, 2, 3}, 30, 10));
    // With setup 30, Q runs from 100 to 120, its window end. With 31 it would end at 121, and then
    // no spans are returned, not even for R, which fits.
    EXPECT_FALSE(build_schedule(rows, {1, 2, 3}, 31, 10));
}

TEST(Scheduler, WorkedExampleGivesFaintObjectsMoreFrames) {
    struct Case { int frame_seconds; std::vector<Outcome> rows; std::vector<Shown> texts; };
    // At 60 s the blocks and gaps fill the time exactly: A 720 to 723, two minutes of setup, B 725
    // to 740, again two, C 742 to 760. At 90 s each frame takes two whole minutes, so the 8 frames
    // of B last 16 minutes while their total exposure is 8 × 90 = 720 s. Minute 720 is shown as
    // 00:00.
    const Case cases[] = {
        {60,
         {{"A", 3, 720, 723, 60}, {"B", 15, 725, 740, 60}, {"C", 18, 742, 760, 60}},
         {{"00:00", "00:03", 180}, {"00:05", "00:20", 900}, {"00:22", "00:40", 1080}}},
        {90,
         {{"A", 1, 720, 722, 90}, {"B", 8, 724, 740, 90}, {"C", 9, 742, 760, 90}},
         {{"00:00", "00:02", 90}, {"00:04", "00:20", 720}, {"00:22", "00:40", 810}}},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows = worked_example();
        schedule_observations(rows, 2, c.frame_seconds);
        EXPECT_EQ(outcomes(rows), c.rows) << c.frame_seconds << " s";
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(shown(rows[i]), c.texts[i]) << c.frame_seconds << " s";
    }
}

TEST(Scheduler, SmallCases) {
    struct Case {
        const char* name;
        std::vector<ObjectRow> rows;
        int setup;
        int frame_seconds;
        std::vector<Outcome> expected;
    };
    // The expected rows stand in the final order, not the caller's: X with the deadline 820 runs
    // from 800 to 804 and Y, after one minute of setup, from 805 to 840. In the three-row case
    // single frames would start at 720, 731 and 742, the last ending past 740. The cases with the
    // highest int need care with sums, since 1440 plus that value no longer fits an int.
    const std::vector<Case> cases = {
        {"earlier deadline first, time before it stays empty",
         {planned("Y", "9,0", 700, 840), planned("X", "6.0", 800, 820)}, 1, 60,
         {{"X", 4, 800, 804, 60}, {"Y", 35, 805, 840, 60}}},
        {"61 s frames take two minutes each",
         {planned("M1", "—", 720, 740)}, 0, 61, {{"M1", 10, 720, 740, 61}}},
        {"frame length 0 is written as 1 s",
         {planned("M1", "—", 720, 721)}, 0, 0, {{"M1", 1, 720, 721, 1}}},
        {"negative frame length is written as 1 s",
         {planned("M1", "—", 720, 721)}, 0, -30, {{"M1", 1, 720, 721, 1}}},
        {"negative setup lets blocks overlap",
         {planned("A", "9", 720, 740), planned("B", "9", 720, 760)}, -5, 60,
         {{"A", 20, 720, 740, 60}, {"B", 25, 735, 760, 60}}},
        {"three rows, setup 10: the third block would end at 743 and is left out, the others share the time",
         {planned("R1", "9", 720, 740), planned("R2", "9", 720, 740), planned("R3", "9", 720, 740)}, 10, 60,
         {{"R1", 5, 720, 725, 60}, {"R2", 5, 735, 740, 60}, {"R3", 0, -1, -1, 0}}},
        {"a 25-minute frame longer than two windows leaves those two out; the third is planned",
         {planned("U", "9", 0, 60), planned("V", "9", 0, 20), planned("W", "9", 0, 20)}, 0, 1500,
         {{"U", 2, 0, 50, 1500}, {"V", 0, -1, -1, 0}, {"W", 0, -1, -1, 0}}},
        {"lowest setup time: every block starts at its window start",
         {planned("B", "9", 720, 760), planned("A", "9", 720, 740)}, std::numeric_limits<int>::min(), 60,
         {{"A", 20, 720, 740, 60}, {"B", 40, 720, 760, 60}}},
        {"highest setup time: a single row does not wait for it",
         {planned("M1", "9", 0, 1440)}, std::numeric_limits<int>::max(), 60, {{"M1", 1440, 0, 1440, 60}}},
        {"highest setup time: a second block never fits and is left out",
         {planned("M1", "9", 0, 1440), planned("M2", "9", 0, 1440)}, std::numeric_limits<int>::max(), 60,
         {{"M1", 1440, 0, 1440, 60}, {"M2", 0, -1, -1, 0}}},
        {"longest frame fits no night",
         {planned("M1", "9", 0, 1440)}, 0, std::numeric_limits<int>::max(), {{"M1", 0, -1, -1, 0}}},
        {"final order: block start, then window end, then caller order",
         {planned("P", "9", 0, 300), planned("Q", "9", 0, 200), planned("R", "9", 100, 250), planned("S", "9", 0, 200)},
         -1000, 60,
         {{"Q", 200, 0, 200, 60}, {"S", 200, 0, 200, 60}, {"P", 300, 0, 300, 60}, {"R", 150, 100, 250, 60}}},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows = c.rows;
        schedule_observations(rows, c.setup, c.frame_seconds);
        EXPECT_EQ(outcomes(rows), c.expected) << c.name;
    }
}

// "Zusatzzeit je Bild s": a block of n frames lasts ceil(n × (exposure + extra) ÷ 60) minutes,
// so every planned frame with its download fits; with 0 the blocks are as before.
TEST(Scheduler, ExtraSecondsPerFrameLengthenTheBlocks) {
    struct Case {
        const char* name;
        std::vector<ObjectRow> rows;
        int frame_seconds;
        int extra_seconds;
        std::vector<Outcome> expected;
    };
    // The seconds are summed over the block and rounded up once. 18 × 65 = 1170 s make 20 minutes,
    // and a 19th frame would need 1235 s, or 21. 23 × 305 = 7015 s make 117 minutes; a 24th would
    // reach 122. In the last case 61 s need two minutes, too many for M1, while M2 gets 9 frames
    // in 549 s. The frame length in the outcome excludes the extra seconds.
    const std::vector<Case> cases = {
        {"none", {planned("M1", "—", 720, 740)}, 60, 0, {{"M1", 20, 720, 740, 60}}},
        {"5 s each: 18 frames of 65 s fill 19.5 minutes", {planned("M1", "—", 720, 740)}, 60, 5,
         {{"M1", 18, 720, 740, 60}}},
        {"120 s each: one frame of 3 minutes", {planned("M1", "—", 720, 723)}, 60, 120, {{"M1", 1, 720, 723, 60}}},
        {"300 s frames with 5 s: 23 in two hours, 117 minutes", {planned("M1", "—", 0, 120)}, 300, 5,
         {{"M1", 23, 0, 117, 300}}},
        {"a frame that no longer fits its window is left out", {planned("M1", "—", 720, 721), planned("M2", "—", 720, 730)},
         60, 1, {{"M2", 9, 720, 730, 60}, {"M1", 0, -1, -1, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<ObjectRow> rows = c.rows;
        ScheduleOptions options{0, c.frame_seconds, 1};
        options.extra_seconds = c.extra_seconds;
        schedule_observations(rows, options);
        EXPECT_EQ(outcomes(rows), c.expected) << c.name;
    }
}

TEST(Scheduler, UnscheduledRowsShowDashesAndZeros) {
    std::vector<ObjectRow> rows = {planned("M1", "9", 720, 740), planned("M2", "9", 720, 740)};
    // A frame of 1500 s takes 25 minutes and both windows have 20, so no block is possible. The
    // JSON then shows frame length 0 rather than the 1500 asked for.
    schedule_observations(rows, 0, 1500);
    for (const ObjectRow& row : rows) {
        JsonValue json = to_json(row);
        EXPECT_EQ(shown(row), (Shown{"—", "—", 0}));
        EXPECT_EQ(member(json, "beob_start_index"), JsonValue(-1));
        EXPECT_EQ(member(json, "beob_ende_index"), JsonValue(-1));
        EXPECT_EQ(member(json, "belichtungszeit_s"), JsonValue(0));
        EXPECT_EQ(member(json, "belichtungen"), JsonValue(0));
    }
}

TEST(Scheduler, EmptyListStaysEmpty) {
    std::vector<ObjectRow> rows;
    schedule_observations(rows, 1, 60);
    EXPECT_TRUE(rows.empty());
}

TEST(Scheduler, BerlinSummerNightWithoutBrightness) {
    std::vector<ObjectRow> rows = night_plan(enrich_catalog(raw_catalog(), std::nullopt),
                                             std::chrono::year(2026) / 8 / 2, PlanCase{});
    ASSERT_EQ(rows.size(), 33u);
    // Blocks in the whole windows, as if nothing were hidden in them: the plan as it always was.
    for (ObjectRow& row : rows)
        row.visibility->usable = {row.visibility->window_start_minute, row.visibility->window_end_minute};
    schedule_observations(rows, 1, 60);
    ASSERT_TRUE(std::all_of(rows.begin(), rows.end(), is_scheduled));
    EXPECT_EQ(rows.front().entry.id, "M94");
    EXPECT_EQ(shown(rows.front()), (Shown{"00:00", "00:04", 240}));
    EXPECT_EQ(rows.back().entry.id, "M34");
    EXPECT_EQ(shown(rows.back()), (Shown{"02:36", "02:40", 240}));
    // 29 objects with 4 minutes and these four with 3 make 128 minutes; 32 setup minutes between
    // 33 blocks bring it to 160, exactly the time from 00:00 to 02:40.
    const std::set<std::string> three = {"M52", "M76", "M103", "M110"};
    for (const ObjectRow& row : rows)
        EXPECT_EQ(row.schedule->block->frames, three.count(row.entry.id) ? 3 : 4) << row.entry.id;
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(block_start_minute(rows[i]), block_end_minute(rows[i - 1]) + 1) << rows[i].entry.id;
}

namespace {

// Random plans on the 20-minute grid, with brightness texts in every form a file may hold.
struct RandomPlan {
    std::vector<ObjectRow> rows;
    int setup;
    int frame_seconds;
};

RandomPlan random_plan(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    RandomPlan plan;
    int count = pick(1, 40);
    for (int i = 0; i < count; ++i) {
        // Windows start at 0 to 1420 and end at least 20 minutes later, at most at 1440.
        int first = pick(0, 71);
        int from = first * 20, to = pick(first + 1, 72) * 20;
        std::optional<std::string> text;
        int whole = pick(1, 14), tenth = pick(0, 9);
        switch (pick(0, 5)) {
            case 0: text = "—"; break;
            case 1: break;  // never enriched
            case 2: text = std::to_string(whole) + "," + std::to_string(tenth); break;
            case 3: text = std::to_string(whole); break;
            default: text = std::to_string(whole) + "." + std::to_string(tenth); break;
        }
        // Named before the shuffle, so the number of a row says nothing about its place in the
        // caller's order.
        plan.rows.push_back(planned("M" + std::to_string(i + 1), text, from, to));
        // Half the rows are hidden in parts of their window: a run of samples inside it, cut
        // off at some minute of its last 20.
        if (pick(0, 1)) {
            // For a window from 100 to 200, start is a multiple of 20 from 100 to 180. With start
            // 140, last is 140, 160 or 180, and with last 180 the end lies in 181 to 200. So the
            // interval has at least one minute and stays inside the window.
            const int start = from + 20 * pick(0, (to - from) / 20 - 1);
            const int last = start + 20 * pick(0, (to - start) / 20 - 1);
            plan.rows.back().visibility->usable = {start, pick(last + 1, last + 20)};
        }
    }
    std::shuffle(plan.rows.begin(), plan.rows.end(), rng);
    plan.setup = pick(-5, 30);
    // Short frames give long distributions; keep them frequent.
    plan.frame_seconds = pick(0, 1) ? pick(0, 120) : pick(0, 1800);
    return plan;
}

}  // namespace

class SchedulerAgainstLiteral : public ::testing::TestWithParam<unsigned> {};

TEST_P(SchedulerAgainstLiteral, RandomPlansGiveTheSameRowsInTheSameOrder) {
    // A fixed seed repeats the same plans on one standard library; the distributions and the
    // shuffle may give others elsewhere.
    std::mt19937 rng(GetParam());
    int scheduled_plans = 0;
    for (int i = 0; i < 1000; ++i) {
        RandomPlan plan = random_plan(rng);
        std::vector<ObjectRow> fast = plan.rows, literal = plan.rows;
        schedule_observations(fast, plan.setup, plan.frame_seconds);
        literal::schedule_observations(literal, plan.setup, plan.frame_seconds);
        ASSERT_EQ(outcomes(fast), outcomes(literal))
            << "plan " << i << ", setup " << plan.setup << ", " << plan.frame_seconds << " s";
        // Rows that were left out sort behind the planned ones, so the first row tells whether the
        // plan has any block.
        scheduled_plans += is_scheduled(fast.front());
    }
    // Guards against a generator whose plans never fit and so compare nothing of interest.
    EXPECT_GT(scheduled_plans, 300);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SchedulerAgainstLiteral, ::testing::Values(1u, 2u, 3u));

TEST(SchedulerAgainstLiteral, RealNights) {
    // Without enrichment each object counts as magnitude 9, so these nights test the windows and
    // the order, not the weighting.
    const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    PlanCase winter;
    winter.min_altitude = 10;
    winter.min_moon_distance = 0;
    winter.sun_limit = -12;
    struct Case { std::chrono::year_month_day day; PlanCase criteria; int setup; int frame_seconds; };
    for (const Case& c : {Case{std::chrono::year(2026) / 8 / 2, PlanCase{}, 1, 60},
                          Case{std::chrono::year(2026) / 12 / 21, winter, 0, 60},
                          Case{std::chrono::year(2026) / 12 / 21, winter, 0, 300}}) {
        // literal is copied before either scheduler runs. The usable intervals stay as the night
        // plan found them, unlike in the Berlin test, so one that is shorter than its window has
        // its effect here.
        std::vector<ObjectRow> fast = night_plan(catalog, c.day, c.criteria), literal = fast;
        schedule_observations(fast, c.setup, c.frame_seconds);
        literal::schedule_observations(literal, c.setup, c.frame_seconds);
        EXPECT_EQ(outcomes(fast), outcomes(literal)) << c.frame_seconds << " s";
    }
}
