/*
 * Tests the night planner against known results for fixed nights and against a plain reference
 * implementation. A catalogue, a date and a set of limits go into night_plan, and the returned
 * rows are checked; the comparison tests give reference::night_plan the same input and expect
 * equal numbers without tolerance. Minutes count from local noon, so 720 is midnight, and samples
 * stand 20 minutes apart. The shared catalogue is handed out const, so a test that edits entries
 * works on a copy. The last test also runs the scheduler, which fills blocks into the planner's
 * rows.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "catalogue/enrichment.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "reference_night_plan.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// Berlin with the form's defaults.
const PlanCase BERLIN{};
const year_month_day BERLIN_NIGHT = year(2026) / 8 / 2;

const Catalog& catalog() {
    // Enriched on the first call and kept for the rest of the run, so the tests read one catalogue
    // at one address.
    static const Catalog c = enrich_catalog(raw_catalog(), std::nullopt);
    return c;
}

std::vector<std::string> ids(const std::vector<ObjectRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.entry.id);
    return out;
}

// Throws when the id is missing, so a lost object fails the test by name. The reference points
// into rows, which must outlive it.
const ObjectRow& row_of(const std::vector<ObjectRow>& rows, const std::string& id) {
    for (const auto& r : rows)
        if (r.entry.id == id) return r;
    throw std::runtime_error("no row " + id);
}

}  // namespace

TEST(NightPlan, BerlinSummerNight) {
    auto rows = night_plan(catalog(), BERLIN_NIGHT, BERLIN);
    // Stops here on a wrong count, because the lines below take rows by position.
    ASSERT_EQ(rows.size(), 33u);
    std::vector<std::string> all = ids(rows);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5), (std::vector<std::string>{"M11", "M13", "M14", "M26", "M40"}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[size_t(i)].visibility->best_minute, 720);

    const Visibility& m13 = *row_of(rows, "M13").visibility;
    EXPECT_NEAR(m13.best_altitude, 55.157, 5e-4);
    EXPECT_NEAR(m13.moon_distance, 103.531, 5e-4);
    EXPECT_EQ(m13.window_start_minute, 720);
    // The end lies one step past the last good sample: 860 + 20 = 880.
    EXPECT_EQ(m13.window_end_minute, 880);  // "00:00–02:40"
    EXPECT_EQ(rows.back().entry.id, "M110");
    EXPECT_EQ(rows.back().visibility->best_minute, 860);  // "02:20"

    const auto& samples = *rows.front().visibility->scale_samples;
    // One sample per 20 minutes from noon to noon: 1440 / 20 = 72.
    ASSERT_EQ(samples.size(), 72u);
    std::vector<int> dark;
    for (const auto& s : samples)
        if (s.sun_altitude <= -18.0) dark.push_back(s.minute);
    EXPECT_EQ(dark, (std::vector<int>{720, 740, 760, 780, 800, 820, 840, 860}));
    // Compares addresses: the rows of one night point at a single table of samples, not at equal
    // copies.
    for (const auto& r : rows) EXPECT_EQ(r.visibility->scale_samples.get(), &samples) << r.entry.id;
}

TEST(NightPlan, HighLatitudes) {
    // At 78° north in June the Sun stays up around the clock, so no sample is dark and no row can
    // come out.
    EXPECT_TRUE(night_plan(catalog(), year(2026) / 6 / 21, {78, 15, 2, 25, 35, -18}).empty());

    // Near the pole in December the Sun stays about 23° below the horizon. All 72 samples are
    // dark, so a window can span the whole day, from 0 to 1440.
    auto polar = night_plan(catalog(), year(2026) / 12 / 21, {89, 0, 0, 25, 35, -18});
    EXPECT_EQ(polar.size(), 26u);
    int whole_night = 0;
    for (const auto& r : polar)
        whole_night += r.visibility->window_start_minute == 0 && r.visibility->window_end_minute == 1440;
    EXPECT_EQ(whole_night, 24);
}

TEST(NightPlan, EqualBestTimesComeInNumericOrder) {
    auto rows = night_plan(catalog(), BERLIN_NIGHT, BERLIN);
    std::vector<std::string> at_midnight;
    for (const auto& r : rows)
        if (r.visibility->best_minute == 720 && messier_number(r.entry.id) >= 92 && messier_number(r.entry.id) <= 102)
            at_midnight.push_back(r.entry.id);
    // Text order would put M101 and M102 before M92.
    EXPECT_EQ(at_midnight, (std::vector<std::string>{"M92", "M94", "M97", "M101", "M102"}));
}

TEST(NightPlan, LimitsAreInclusive) {
    // Take the exact altitude and Moon distance of a real sample as the limits.
    auto plan = reference::night_plan(catalog(), BERLIN_NIGHT, BERLIN);
    const auto& m13 = *std::find_if(plan.rows.begin(), plan.rows.end(), [](auto& r) { return r.id == "M13"; });
    PlanCase at_altitude = BERLIN;
    // Works because planner and reference agree to the last bit; a rounded limit could fall on
    // either side of the sample.
    at_altitude.min_altitude = m13.best_altitude;
    auto rows = night_plan(catalog(), BERLIN_NIGHT, at_altitude);
    ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& r) { return r.entry.id == "M13"; }));
    EXPECT_EQ(row_of(rows, "M13").visibility->best_altitude, m13.best_altitude);
    // The next double above the limit that just passed. No sample of M13 reaches it, so the whole
    // row goes.
    at_altitude.min_altitude = std::nextafter(m13.best_altitude, 90.0);
    rows = night_plan(catalog(), BERLIN_NIGHT, at_altitude);
    EXPECT_FALSE(std::any_of(rows.begin(), rows.end(), [](auto& r) { return r.entry.id == "M13"; }));

    // A Sun exactly at the limit counts as dark.
    PlanCase at_sun = BERLIN;
    // Sample 36 × 20 is minute 720. The Sun is still higher at 700, so 720 comes first, and a
    // strict comparison would lose it.
    at_sun.sun_limit = plan.samples[36].sun_alt;  // minute 720, the first dark sample
    auto first = night_plan(catalog(), BERLIN_NIGHT, at_sun);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().visibility->best_minute, 720);
}

TEST(NightPlan, OutOfRangeDatesAreGermanErrors) {
    // A night runs from local noon to the next noon, so this one ends in the year 10000.
    EXPECT_THROW(night_plan(catalog(), year(9999) / 12 / 31, BERLIN), Failure);
    // Noon at an offset of +14 hours is 22:00 UTC of the day before, which is earlier than
    // 01.01.0001.
    EXPECT_THROW(night_plan(catalog(), year(1) / 1 / 1, {52, 13, 14, 25, 35, -18}), Failure);
    EXPECT_THROW(night_plan(catalog(), BERLIN_NIGHT, {52, 13, 1e300, 25, 35, -18}), Failure);
    // NaN compares false with both ends of a range, so the range check has to turn it away as
    // well.
    EXPECT_THROW(night_plan(catalog(), BERLIN_NIGHT, {52, 13, std::nan(""), 25, 35, -18}), Failure);
    // The throw itself is proved above; this block reads the message, which names the night.
    try {
        night_plan(catalog(), year(9999) / 12 / 31, BERLIN);
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(),
                     "Die Nacht vom 31.12.9999 liegt außerhalb des berechenbaren Zeitraums: Alle Zeitpunkte der "
                     "Nacht müssen zwischen dem 01.01.0001 und dem 31.12.9999 (UTC) liegen.");
    }
    // The last night that fits: it ends at noon on 31 December 9999.
    EXPECT_NO_THROW(night_plan(catalog(), year(9999) / 12 / 30, BERLIN));
}

TEST(NightPlan, LeavesTheCatalogueUnchanged) {
    const Catalog before = catalog();
    for (int i = 0; i < 3; ++i) night_plan(catalog(), BERLIN_NIGHT, BERLIN);
    ASSERT_EQ(catalog().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(catalog()[i].id, before[i].id);
        EXPECT_EQ(catalog()[i].ra, before[i].ra);
        EXPECT_EQ(catalog()[i].details->brightness_text, before[i].details->brightness_text);
    }
}

// Planners share their prepared objects while the catalogue reads the same. One changed in
// place, at the same address, is planned from its new entries, as a copy of it elsewhere is.
TEST(NightPlan, ACatalogueChangedInPlaceIsPlannedFromItsNewEntries) {
    Catalog changing = catalog();
    const auto before = night_plan(changing, BERLIN_NIGHT, BERLIN);
    const CatalogEntry* const address = changing.data();
    CatalogEntry& m13 = changing[12];
    ASSERT_EQ(m13.id, "M13");
    // Moves M13 20° south, which changes its altitude; a plan from remembered positions would
    // repeat the old value.
    m13.dec -= 20;
    CatalogEntry& m92 = changing[91];
    ASSERT_EQ(m92.id, "M92");
    m92.id = "M120";  // its Messier number ordered it among the rows of midnight
    // The edits moved nothing in memory, so a planner that knew the catalogue by its address alone
    // would take it for the old one.
    ASSERT_EQ(changing.data(), address);

    const auto after = night_plan(changing, BERLIN_NIGHT, BERLIN);
    const Catalog elsewhere = changing;
    const auto fresh = night_plan(elsewhere, BERLIN_NIGHT, BERLIN);
    EXPECT_NE(row_of(after, "M13").visibility->best_altitude, row_of(before, "M13").visibility->best_altitude);
    // The ids must agree first, since the loop pairs the rows by index.
    ASSERT_EQ(ids(after), ids(fresh));
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].visibility->best_altitude, fresh[i].visibility->best_altitude) << after[i].entry.id;
        EXPECT_EQ(after[i].visibility->usable, fresh[i].visibility->usable) << after[i].entry.id;
    }
    std::vector<std::string> midnight;
    for (const auto& r : after)
        if (r.visibility->best_minute == 720 && messier_number(r.entry.id) >= 92) midnight.push_back(r.entry.id);
    // M92 has left the front and stands last as M120, so the sort key was read anew too.
    EXPECT_EQ(midnight, (std::vector<std::string>{"M94", "M97", "M101", "M102", "M106", "M108", "M109", "M120"}));
}

// Limits at and beyond their ends, and a latitude that is no number: the bounds of the fast
// test must not decide what the plain comparisons would not.
TEST(NightPlan, MatchesThePlainFormulasAtTheEdgesOfTheCriteria) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<PlanCase> cases = limits_at_their_edges();
    // Without a latitude the Sun stands at 90°, and every sine is NaN.
    for (double moon : {0.0, 35.0}) cases.push_back({.latitude = nan, .min_moon_distance = moon, .sun_limit = 90.0});
    // With altitude, Moon and Sun limits wide open, it is the NaN that decides.
    cases.push_back({.latitude = nan, .min_altitude = -90.0, .min_moon_distance = 0.0, .sun_limit = 90.0});
    for (year_month_day day : {year(2026) / 8 / 2, year(2026) / 12 / 21})
        for (const PlanCase& c : cases) {
            auto fast = night_plan(catalog(), day, c);
            auto plain = reference::night_plan(catalog(), day, c);
            ASSERT_EQ(fast.size(), plain.rows.size()) << c.latitude << " " << c.min_altitude << " " << c.min_moon_distance << " " << c.sun_limit;
            for (size_t i = 0; i < fast.size(); ++i) {
                // Altitude and Moon distance are left out here: NaN equals nothing, itself
                // included, so comparing them could fail on equal plans.
                EXPECT_EQ(fast[i].entry.id, plain.rows[i].id);
                EXPECT_EQ(fast[i].visibility->window_start_minute, plain.rows[i].first) << plain.rows[i].id;
                EXPECT_EQ(fast[i].visibility->window_end_minute, plain.rows[i].last_plus_20) << plain.rows[i].id;
                EXPECT_EQ(std::pair(fast[i].visibility->usable.start, fast[i].visibility->usable.end),
                          std::pair(plain.rows[i].usable_start, plain.rows[i].usable_end))
                    << plain.rows[i].id;
            }
        }
}

// The fast visibility test must give exactly what the plain formulas give.
TEST(NightPlan, MatchesThePlainFormulasEverywhere) {
    // A fixed seed repeats the trials with the same standard library, so a reported trial number
    // can be replayed.
    std::mt19937_64 random(20260802);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), offset(-12, 14), alt(-10, 80),
        moon(0, 120), sun(-25, 5);
    // 0 to 14600 days after 1 January 2000, which reaches into December 2039.
    std::uniform_int_distribution<int> day_of(0, 365 * 40);
    for (int trial = 0; trial < 400; ++trial) {
        year_month_day day{sys_days(year(2000) / 1 / 1) + days(day_of(random))};
        PlanCase c{lat(random), lon(random), offset(random), alt(random), moon(random), sun(random)};
        // Every fourth trial, 100 of 400, swaps in whole degrees and round limits. Its random
        // numbers are drawn before that, so later trials don't shift.
        if (trial % 4 == 0) c = {std::round(c.latitude), std::round(c.longitude), 2.0, 25, 35, -18};
        auto fast = night_plan(catalog(), day, c);
        auto plain = reference::night_plan(catalog(), day, c);
        ASSERT_EQ(fast.size(), plain.rows.size()) << trial;
        for (size_t i = 0; i < fast.size(); ++i) {
            const Visibility& v = *fast[i].visibility;
            const auto& p = plain.rows[i];
            ASSERT_EQ(fast[i].entry.id, p.id) << trial;
            // No tolerance: a fast path that reorders the arithmetic and changes the last bit
            // fails here.
            EXPECT_EQ(v.best_altitude, p.best_altitude) << trial << " " << p.id;
            EXPECT_EQ(v.moon_distance, p.moon_distance) << trial << " " << p.id;
            EXPECT_EQ(v.best_minute, p.best_minute) << trial << " " << p.id;
            EXPECT_EQ(v.window_start_minute, p.first) << trial << " " << p.id;
            EXPECT_EQ(v.window_end_minute, p.last_plus_20) << trial << " " << p.id;
            EXPECT_EQ(std::pair(v.usable.start, v.usable.end), std::pair(p.usable_start, p.usable_end)) << trial << " " << p.id;
        }
        if (!fast.empty()) {
            // The samples hang on the rows, so a night without rows has none to compare.
            const auto& samples = *fast.front().visibility->scale_samples;
            for (size_t s = 0; s < samples.size(); ++s) {
                EXPECT_EQ(samples[s].sun_altitude, plain.samples[s].sun_alt);
                EXPECT_EQ(samples[s].moon_altitude, plain.samples[s].moon_alt);
            }
        }
    }
}

// Sydney's coordinates on Berlin's summer clock: the dark time lies at both ends of the span
// from noon to noon. No window and no block may reach across the day between them.
TEST(NightPlan, WindowsStayInTheDarkRunOfTheirBestSample) {
    // 151.21° east is about 10 hours ahead of UTC and so 8 ahead of this clock. Sydney's midnight
    // falls near 16:00, minute 240, and the next evening's darkness begins before the span ends.
    const Site sydney_on_berlin_clock{-33.87, 151.21, 2.0};
    std::vector<ObjectRow> rows = night_plan(catalog(), year(2026) / 6 / 21, sydney_on_berlin_clock, Limits{});
    ASSERT_EQ(rows.size(), 43u);
    const std::vector<ScaleSample>& samples = *rows.front().visibility->scale_samples;
    // Whole division finds the sample: 1420 / 20 = 71, the last one. 1440 would run past the
    // table, so a window's end must not be passed.
    auto dark = [&](int minute) { return samples[size_t(minute / SAMPLE_STEP)].sun_altitude <= Limits{}.sun_limit; };
    ASSERT_TRUE(dark(0) && dark(1420) && !dark(720));  // two runs of dark samples
    schedule_observations(rows, 1, 60);
    int in_morning_run = 0;
    for (const ObjectRow& row : rows) {
        const Visibility& v = *row.visibility;
        EXPECT_LE(v.window_start_minute, v.best_minute) << row.entry.id;
        EXPECT_LT(v.best_minute, v.window_end_minute) << row.entry.id;
        // The end is exclusive, as it lies one step past the last sample.
        for (int m = v.window_start_minute; m < v.window_end_minute; m += SAMPLE_STEP)
            EXPECT_TRUE(dark(m)) << row.entry.id << " at minute " << m;
        // Minute 720 is light, so a window that starts after it belongs to the later run.
        in_morning_run += v.window_start_minute > 720;
        if (is_scheduled(row)) {
            EXPECT_GE(block_start_minute(row), v.window_start_minute) << row.entry.id;
            EXPECT_LE(block_end_minute(row), v.window_end_minute) << row.entry.id;
        }
    }
    // Objects whose best time is in the morning run keep their window there.
    EXPECT_GT(in_morning_run, 0);
}
