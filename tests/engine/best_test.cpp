/*
 * Checks how objects are chosen within a night and nights within a year. Rows and candidates built
 * by hand pin the ranking and its ties with numbers small enough to work out, while results on the
 * real catalogue are compared with night_plan as the reference. The path under test runs from
 * visible_object_set for one night over year_candidates for a year to pick_best_nights;
 * select_best_nights gives the final result in one call. Tests that spread a year over threads
 * share one worker pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/result.h"
#include "planning/best_nights.h"
#include "planning/best_objects.h"
#include "planning/dates.h"
#include "planning/exposure_plan.h"
#include "planning/night_plan.h"
#include "planning/visible_objects.h"
#include "support/plan_case.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

const Catalog& catalog() { return raw_catalog(); }

// The nights are shared on it, as on the program's pool.
WorkerPool& pool() {
    // Created on first use and kept until the program ends, so the tests do not start new threads
    // each time. Some tests ask for seven threads, one more than it has.
    static WorkerPool workers(6);
    return workers;
}

// A planned row with just what the best-objects cut reads.
ObjectRow planned(std::string id, double best_altitude, std::optional<std::string> brightness_text, int best_minute) {
    // Without a brightness text the details stay unset, which is a different case from details
    // holding "—". The pointer at the end of the visibility is null, so these rows suit only code
    // that does not follow it.
    ObjectRow row;
    row.entry.id = std::move(id);
    if (brightness_text) row.entry.details = CatalogDetails{"—", *brightness_text, "Unbekannt", "—"};
    row.visibility = Visibility{best_altitude, 90.0, best_minute, best_minute, best_minute + SAMPLE_STEP, nullptr};
    return row;
}

std::string messier_id(int number) {
    std::string id = std::to_string(number);
    id.insert(id.begin(), 'M');
    return id;
}

std::vector<std::string> ids(const std::vector<ObjectRow>& rows) {
    std::vector<std::string> result;
    for (const ObjectRow& row : rows) result.push_back(row.entry.id);
    return result;
}

// Ids of a set of catalogue positions, in catalogue order.
std::vector<std::string> ids(const ObjectSet& set) {
    std::vector<std::string> result;
    // Position 0 is M1, so a position is the Messier number less one.
    for (std::size_t i : set.positions()) result.push_back(catalog().at(i).id);
    return result;
}

// The objects of the full night plan, in catalogue order.
std::vector<std::string> plan_ids(year_month_day day, const PlanCase& criteria) {
    std::vector<std::string> result = ids(night_plan(catalog(), day, criteria));
    // The night plan comes in another order than the catalogue, so it is sorted before the
    // comparison. Sorting by number rather than by text puts M2 before M10.
    std::sort(result.begin(), result.end(),
              [](const std::string& a, const std::string& b) { return messier_number(a) < messier_number(b); });
    return result;
}

std::string describe(year_month_day day, const PlanCase& c) {
    char text[200];
    // Seventeen significant digits identify a double exactly, so a failing random case can be
    // rebuilt from its message. snprintf cuts the text at the buffer's size instead of writing
    // past it.
    std::snprintf(text, sizeof text, "%s lat %.17g lon %.17g utc %.17g min_altitude %.17g moon %.17g sun %.17g",
                  iso_date(day).c_str(), c.latitude, c.longitude, c.utc_offset, c.min_altitude, c.min_moon_distance,
                  c.sun_limit);
    return text;
}

// The objects are prepared for one latitude, so they must come from the same criteria that the
// visibility check then gets. Both sides are compared as lists of ids in catalogue order, which
// shows the missing or surplus object by name.
void expect_same_objects(year_month_day day, const PlanCase& criteria) {
    std::vector<SkyObject> objects = prepare_objects(catalog(), criteria.latitude);
    EXPECT_EQ(ids(visible_object_set(objects, day, criteria)), plan_ids(day, criteria)) << describe(day, criteria);
}

struct Span {
    int first, count;  // catalogue positions first … first + count − 1
};
// Builds a candidate without any astronomy. The spans {0, 35} and {94, 5} give the positions 0 to
// 34 and 94 to 98; an empty list gives a night without objects.
NightCandidate night(int day_of_january, std::initializer_list<Span> spans) {
    NightCandidate c{year(2026) / January / day_of_january, {}};
    for (Span s : spans)
        for (int i = s.first; i < s.first + s.count; ++i) c.objects.insert(static_cast<std::size_t>(i));
    return c;
}

std::vector<int> days_of_january(const BestNights& result) {
    std::vector<int> days;
    for (const NightRow& row : result.rows) days.push_back(static_cast<int>(unsigned(row.night.day())));
    return days;
}

BestNightsOptions coverage(bool first) {
    BestNightsOptions options;
    options.coverage_first = first;
    return options;
}

}  // namespace

// The score is the best altitude less four times the magnitude. At altitude 50 the text "9,7"
// gives 50 − 38.8 = 11.2, and "-1,5" raises it to 56. Text that is not one whole number, and a
// missing text, count as magnitude 12 and give 2.
TEST(BestObjectsScore, ReadsTheBrightnessTextWithItsFallback) {
    struct Case {
        std::optional<std::string> brightness_text;
        double magnitude;
    };
    for (const Case& c : {Case{"—", 12.0}, Case{std::nullopt, 12.0}, Case{"9,7", 9.7}, Case{"9.7", 9.7},
                          Case{"-1,5", -1.5}, Case{"", 12.0}, Case{"9,7,1", 12.0}, Case{"mag 5", 12.0}})
        EXPECT_DOUBLE_EQ(score(planned("M1", 50.0, c.brightness_text, 0)), 50.0 - 4 * c.magnitude)
            << (c.brightness_text ? *c.brightness_text : "absent");
}

// Four rows are below the limit of fifteen, so even M5 with 20 − 48 = −28 stays. M13 and M5 share
// minute 40, and M13 keeps its place in front with the higher score of 46.8.
TEST(ChooseBestObjects, FewerRowsThanTheLimitAllStayInBestTimeOrder) {
    std::vector<ObjectRow> plan = {planned("M3", 30, "6", 0), planned("M13", 70, "5,8", 40),
                                   planned("M5", 20, "—", 40), planned("M1", 60, std::nullopt, 100)};
    EXPECT_EQ(ids(choose_best_objects(plan)), (std::vector<std::string>{"M3", "M13", "M5", "M1"}));
}

TEST(ChooseBestObjects, KeepsExactlyTheFifteenBestScores) {
    // Twenty rows in time order; the five weakest (heights 21 … 25) are dropped wherever they stand.
    const double heights[20] = {40, 21, 55, 60, 22, 33, 70, 80, 23, 35, 36, 37, 24, 50, 51, 52, 25, 53, 54, 56};
    std::vector<ObjectRow> plan;
    std::vector<std::string> expected;
    // All rows lack a brightness, so each score is the height less 48 and the heights alone
    // decide. The expected list is collected in time order, which makes the comparison below check
    // the order as well as the choice.
    for (int i = 0; i < 20; ++i) {
        plan.push_back(planned(messier_id(i + 1), heights[i], "—", i * SAMPLE_STEP));
        if (heights[i] > 25) expected.push_back(plan.back().entry.id);
    }
    std::vector<ObjectRow> best = choose_best_objects(plan);
    EXPECT_EQ(ids(best), expected);
    EXPECT_EQ(best.size(), 15u);
}

TEST(ChooseBestObjects, AtEqualScoresTheEarlierRowMakesTheCut) {
    // M20 (40 − 4 × 5) and M8 (28 − 4 × 2) both score 20; only one fits after the fourteen strong rows.
    std::vector<ObjectRow> plan;
    // The fourteen strong rows score 80 − 48 = 32 each and fill all places but one. M20 stands
    // between them and M8 at the end, so the tie falls to the position in the plan; a tie broken
    // by Messier number would keep M8 instead.
    for (int i = 0; i < 7; ++i) plan.push_back(planned(messier_id(30 + i), 80, "—", 0));
    plan.push_back(planned("M20", 40, "5", 20));
    for (int i = 0; i < 7; ++i) plan.push_back(planned(messier_id(40 + i), 80, "—", 40));
    plan.push_back(planned("M8", 28, "2", 60));
    std::vector<std::string> kept = ids(choose_best_objects(plan));
    EXPECT_NE(std::find(kept.begin(), kept.end(), "M20"), kept.end());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "M8"), kept.end());
}

// M94 scores 60 − 32.8 = 27.2 and M92 scores 40 − 25.6 = 14.4, so they swap places at their common
// minute 200. M2 scores only 24 but comes first, because time orders the result before the score
// does.
TEST(ChooseBestObjects, EqualBestTimesKeepTheHigherScoreFirst) {
    std::vector<ObjectRow> plan = {planned("M92", 40, "6,4", 200), planned("M94", 60, "8,2", 200),
                                   planned("M2", 50, "6,5", 20)};
    EXPECT_EQ(ids(choose_best_objects(plan)), (std::vector<std::string>{"M2", "M94", "M92"}));
}

TEST(VisibleObjectSet, MatchesTheNightPlanOnRandomNights) {
    // The fixed seed gives the same sequence of random numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(20260802);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const double special_latitudes[] = {90.0, -90.0, 0.0, 89.9, -66.5};
    for (int n = 0; n < 400; ++n) {
        PlanCase c;
        // Every fifth round takes a pole, the equator or a latitude near a pole or polar circle,
        // which uniform numbers would hardly ever hit.
        c.latitude = n % 5 == 0 ? special_latitudes[pick(5)] : uniform(-90, 90);
        c.longitude = uniform(-180, 180);
        // Rounds to quarter hours, the step that real zone offsets use: 5.6 becomes 5.5.
        c.utc_offset = std::round(uniform(-12, 14) * 4) / 4;
        c.min_altitude = uniform(-10, 80);
        c.min_moon_distance = uniform(0, 120);
        c.sun_limit = uniform(-25, 5);
        // The day count runs from 0 to 14639, which spans 1 January 1990 to 30 January 2030.
        year_month_day day = year_month_day(sys_days(year(1990) / 1 / 1) + days(pick(40 * 366)));
        expect_same_objects(day, c);

        // Exact ties: an object at exactly min_altitude, at exactly the Moon distance, a Sun exactly at the limit.
        std::vector<ObjectRow> rows = night_plan(catalog(), day, c);
        // The guard is needed because pick(0) would compute 0 − 1 on an unsigned number and return
        // an index far outside the plan.
        if (!rows.empty()) {
            // The limits below are set to the very doubles the plan computed, without rounding.
            // Whether a comparison includes equality then decides the outcome, so the two analyses
            // must agree on it, and on the last bit of the value.
            const Visibility& v = *rows[pick(rows.size())].visibility;
            PlanCase at_altitude = c;
            at_altitude.min_altitude = v.best_altitude;
            expect_same_objects(day, at_altitude);
            PlanCase at_moon = c;
            at_moon.min_moon_distance = v.moon_distance;
            expect_same_objects(day, at_moon);
            PlanCase at_sun = c;
            at_sun.sun_limit = (*v.scale_samples)[pick(SAMPLE_COUNT)].sun_altitude;
            expect_same_objects(day, at_sun);
        }
    }
}

TEST(VisibleObjectSet, MatchesTheNightPlanAtTheEdgesOfTheCriteria) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<PlanCase> cases = limits_at_their_edges();
    // Objects passing through the zenith, and the pole where an object keeps its altitude all night.
    const CatalogEntry& m13 = catalog().at(12);
    // At a latitude equal to its declination an object culminates at 90°. Asking for exactly 90
    // tests a height that rounding can miss, and 89.99 one that is reached only very briefly.
    cases.push_back({.latitude = m13.dec, .min_altitude = 90.0});
    cases.push_back({.latitude = m13.dec, .min_altitude = 89.99});
    // Seen from the pole, altitude equals declination, so the limit sits on a tie for the whole
    // night and not just at one sample.
    for (const CatalogEntry& e : {catalog().at(0), catalog().at(80), catalog().at(12)})
        cases.push_back({.latitude = 90.0, .utc_offset = 0.0, .min_altitude = e.dec});
    // Comparisons with NaN are false, so a condition written the other way round can flip the
    // outcome. Both analyses must treat such a latitude alike, even with the lowest altitude
    // limit.
    cases.push_back({.latitude = nan, .min_altitude = -90.0});
    cases.push_back({.latitude = nan});
    for (year_month_day day : {year(2026) / 8 / 2, year(2026) / 12 / 21, year(2026) / 6 / 21})
        for (const PlanCase& c : cases) expect_same_objects(day, c);
}

TEST(YearCandidates, OneCandidatePerDayInCalendarOrder) {
    struct Case {
        int year;
        std::size_t days;
    };
    // Covers the century rule: 2000 is divisible by 400 and has a 29 February, 2100 is not and has
    // none.
    for (Case c : {Case{2026, 365}, Case{2028, 366}, Case{2000, 366}, Case{2100, 365}}) {
        std::vector<NightCandidate> candidates = year_candidates(catalog(), c.year, PlanCase{}, pool(), 3);
        // Stops the test on a wrong length, before the entries are compared by index.
        ASSERT_EQ(candidates.size(), c.days) << c.year;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            ASSERT_EQ(sys_days(candidates[i].day), sys_days(year(c.year) / January / 1) + days(i)) << c.year;
    }
    std::vector<NightCandidate> leap = year_candidates(catalog(), 2028, PlanCase{}, pool(), 3);
    // January and the first 28 days of February fill the indices 0 to 58, so 29 February is index
    // 59.
    EXPECT_EQ(leap[59].day, year(2028) / February / 29);
    EXPECT_EQ(ids(leap[59].objects), plan_ids(year(2028) / February / 29, PlanCase{}));
}

TEST(YearCandidates, DoNotDependOnTheThreadCount) {
    // So far north the Sun does not sink to −12° around midsummer, so this case adds nights
    // without objects to those of the default place.
    PlanCase tromso{.latitude = 69.65, .longitude = 18.96, .utc_offset = 1.0, .min_altitude = 10, .sun_limit = -12};
    for (const PlanCase& criteria : {PlanCase{}, tromso}) {
        std::vector<NightCandidate> one = year_candidates(catalog(), 2026, criteria, pool(), 1);
        // Neither 2 nor 7 divides 365, so the days cannot be split evenly among the threads. Seven
        // also exceeds the six workers of the pool.
        for (unsigned threads : {2u, 7u}) {
            std::vector<NightCandidate> many = year_candidates(catalog(), 2026, criteria, pool(), threads);
            ASSERT_EQ(many.size(), one.size());
            for (std::size_t i = 0; i < one.size(); ++i)
                ASSERT_EQ(many[i].objects.positions(), one[i].objects.positions()) << threads << " threads, day " << i;
        }
    }
}

// With several skies a night counts every object one of them shows: the union of the skies'
// own analyses, night by night, though the skies share each night's samples. One sky (the
// dark one, also by phase) is the analysis of its limits.
TEST(YearCandidates, SeveralSkiesCountWhatAnySkyShows) {
    const Site site;
    const Limits dark;
    Limits by_phase;
    by_phase.moon_phase_width = 7.0;
    const Limits narrowband = sky_limits(dark, NarrowbandLimits{}, FilterSky::narrowband);
    const Limits moon_down = sky_limits(dark, NarrowbandLimits{}, FilterSky::moon_down);
    const std::vector<std::vector<Limits>> plans = {{by_phase}, {dark, narrowband}, {moon_down, by_phase, narrowband}};
    for (const std::vector<Limits>& skies : plans) {
        SCOPED_TRACE(skies.size());
        std::vector<std::vector<NightCandidate>> alone;
        // Each sky is first analysed by itself; the union of these results, night by night, is
        // what the joint call must return.
        for (const Limits& sky : skies) alone.push_back(year_candidates(catalog(), 2026, site, sky, pool(), 3));
        const std::vector<NightCandidate> together = year_candidates(catalog(), 2026, site, skies, pool(), 3);
        ASSERT_EQ(together.size(), alone.front().size());
        int wider = 0;  // nights on which the other skies add objects to the first
        for (std::size_t i = 0; i < together.size(); ++i) {
            ObjectSet any;
            for (const std::vector<NightCandidate>& sky : alone) any.insert_all(sky[i].objects);
            ASSERT_EQ(together[i].objects.positions(), any.positions()) << "day " << i;
            // Adds one for each night whose union is larger than the first sky's own set.
            wider += any.size() > alone.front()[i].objects.size();
        }
        // Without this check the test would also pass if the further skies never contributed an
        // object. It does not apply to the plan with a single sky.
        if (skies.size() > 1) EXPECT_GT(wider, 0);
    }
}

TEST(YearCandidates, ReportTheEarliestNightThatCannotBeComputed) {
    struct Case {
        int year;
        double utc_offset;
        const char* night;  // the date the message names
    };
    // In year 9999 the last night runs on into year 10000. In year 1 at offset 14, noon on 1
    // January is 22:00 UTC on the day before, which lies in year 0. Years outside the range are
    // named as a year instead of a date.
    for (Case c : {Case{9999, 2.0, "31.12.9999"}, Case{1, 14.0, "01.01.0001"}, Case{0, 2.0, "Jahr 0"},
                   Case{10000, 2.0, "Jahr 10000"}, Case{-40000, 2.0, "Jahr -40000"}}) {
        // With several threads the nights are not worked through strictly in turn, yet the message
        // must name the same date as with one thread.
        for (unsigned threads : {1u, 7u}) {
            try {
                year_candidates(catalog(), c.year, PlanCase{.utc_offset = c.utc_offset}, pool(), threads);
                // Reached only when the call returns without throwing.
                ADD_FAILURE() << c.year << " gave no failure";
            } catch (const Failure& failure) {
                EXPECT_NE(std::string(failure.what()).find(c.night), std::string::npos)
                    << failure.what() << " (" << threads << " threads)";
            }
        }
    }
}

TEST(PickBestNights, CoverageRanksNewObjectsBeforeThePlanSize) {
    // After the 90 objects of 1 January, 3 January adds 5 new of 40 and 2 January 4 new of 80.
    std::vector<NightCandidate> candidates = {night(1, {{0, 90}}), night(2, {{14, 80}}),
                                              night(3, {{0, 35}, {94, 5}})};
    // Empty nights fill the list up to ten rows. With equal keys they follow by date, so 4 January
    // comes first and 11 to 15 January drop out.
    for (int d = 4; d <= 15; ++d) candidates.push_back(night(d, {}));
    struct Case {
        bool coverage_first;
        std::vector<int> days;
    };
    for (const Case& c : {Case{true, {1, 3, 2, 4, 5, 6, 7, 8, 9, 10}}, Case{false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
        BestNights result = pick_best_nights(candidates, coverage(c.coverage_first));
        EXPECT_EQ(days_of_january(result), c.days) << c.coverage_first;
        // The three nights together reach the positions 0 to 98: 90 from the first, 5 from the
        // third and 4 from the second. Both modes pick all three, so the total is the same, and
        // each row carries this total rather than a running count.
        EXPECT_EQ(result.coverage, 99);
        for (const NightRow& row : result.rows) EXPECT_EQ(row.coverage, 99);
    }
}

TEST(PickBestNights, EqualKeysGoToTheEarlierDay) {
    // Nested plans: once the largest is picked nothing is new, so both modes rank by plan size.
    const int sizes[14] = {3, 7, 7, 1, 9, 0, 7, 5, 9, 2, 4, 6, 8, 5};
    // Every night starts at position 0, so 5 January with 9 objects contains all the others. 9
    // January has the same 9 and follows by date; the sizes 3, 2, 1 and 0 miss the ten places.
    std::vector<NightCandidate> candidates;
    for (int d = 1; d <= 14; ++d) candidates.push_back(night(d, {{0, sizes[d - 1]}}));
    for (bool coverage_first : {true, false}) {
        BestNights result = pick_best_nights(candidates, coverage(coverage_first));
        EXPECT_EQ(days_of_january(result), (std::vector<int>{5, 9, 13, 2, 3, 7, 12, 8, 14, 11})) << coverage_first;
        std::vector<int> counts;
        for (const NightRow& row : result.rows) counts.push_back(row.visible_count);
        EXPECT_EQ(counts, (std::vector<int>{9, 9, 8, 7, 7, 7, 6, 5, 5, 4}));
        EXPECT_EQ(result.coverage, 9);
    }
}

TEST(SelectBestNights, AYearWithoutVisibleObjectsPicksTheFirstTenDays) {
    // No object rises above 90°, and no Sun sinks below −90°, so every night is empty. All keys
    // are then equal in both modes and the calendar alone decides.
    for (PlanCase criteria : {PlanCase{.min_altitude = 95}, PlanCase{.sun_limit = -90}})
        for (bool coverage_first : {true, false}) {
            BestNights result = select_best_nights(catalog(), 2026, criteria, coverage(coverage_first));
            EXPECT_EQ(days_of_january(result), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
            for (const NightRow& row : result.rows) {
                EXPECT_EQ(row.night.month(), January);
                EXPECT_EQ(row.visible_count, 0);
                EXPECT_EQ(row.coverage, 0);
            }
            EXPECT_EQ(result.coverage, 0);
        }
}

TEST(SelectBestNights, BerlinTwentyTwentySixAgreesWithTheNightPlans) {
    PlanCase berlin;
    std::vector<NightCandidate> from_plans;
    for (sys_days d = sys_days(year(2026) / 1 / 1); d < sys_days(year(2027) / 1 / 1); d += days(1)) {
        NightCandidate c{year_month_day(d), {}};
        // Builds the reference from the full night plan of each day, independently of the year's
        // own analysis. M31 goes to position 30.
        for (const ObjectRow& row : night_plan(catalog(), c.day, berlin))
            c.objects.insert(static_cast<std::size_t>(messier_number(row.entry.id) - 1));
        from_plans.push_back(std::move(c));
    }
    struct Case {
        bool coverage_first;
        std::vector<std::string> nights;
        std::vector<int> counts;
        int coverage;
    };
    // In the first list 16 September stands second with only 42 objects, because it adds 4 that
    // the 72 of 16 February lack, and 72 + 4 = 76. The other nights add nothing new and follow by
    // size. Ranked by size alone, that night is absent and the coverage stays at 72.
    const Case cases[] = {
        {true,
         {"16.02.2026", "16.09.2026", "17.02.2026", "18.02.2026", "13.02.2026", "14.02.2026", "15.02.2026",
          "19.02.2026", "12.03.2026", "12.02.2026"},
         {72, 42, 72, 72, 70, 70, 70, 70, 70, 69},
         76},
        {false,
         {"16.02.2026", "17.02.2026", "18.02.2026", "13.02.2026", "14.02.2026", "15.02.2026", "19.02.2026",
          "12.03.2026", "12.02.2026", "11.03.2026"},
         {72, 72, 72, 70, 70, 70, 70, 70, 69, 69},
         72},
    };
    for (const Case& c : cases) {
        // The same picking step runs on both sets of candidates, so a difference points to the
        // analysis of the nights and not to the ranking.
        BestNights expected = pick_best_nights(from_plans, coverage(c.coverage_first));
        BestNights result = select_best_nights(catalog(), 2026, berlin, coverage(c.coverage_first));
        std::vector<std::string> nights;
        std::vector<int> counts;
        for (const NightRow& row : result.rows) {
            nights.push_back(german_date(row.night));
            counts.push_back(row.visible_count);
            EXPECT_EQ(row.coverage, result.coverage);
        }
        std::vector<std::string> expected_nights;
        for (const NightRow& row : expected.rows) expected_nights.push_back(german_date(row.night));
        EXPECT_EQ(nights, expected_nights) << c.coverage_first;
        EXPECT_EQ(result.coverage, expected.coverage);
        // The same result pinned, so that a change in the night plan itself shows up here too.
        EXPECT_EQ(nights, c.nights);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(result.coverage, c.coverage);
    }
}
