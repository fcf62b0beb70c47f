// An imaging choice by time and by type: "Auswahl" ("Höhe und Helligkeit" or "Längste
// Sichtbarkeit") and the four object types, for the plan, the best objects and the year.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "catalogue/object_kinds.h"
#include "planning/best_objects.h"
#include "session/plan_night.h"
#include "support/real_catalog.h"

using namespace zelvaro;
using std::chrono::year;

namespace {

const Catalog& catalog() { return zelvaro::testing::real_catalog(); }

PlanRequest sydney_april() {
    PlanRequest r;
    r.day = year(2026) / 4 / 4;
    r.site = Site{-33.87, 151.21, 11.0};
    return r;
}

// Gives the ids in the order of the rows. std::get throws for a row that holds something other
// than an ObjectRow, so this is for plans of objects alone.
std::vector<std::string> ids(const PlannedNight& night) {
    std::vector<std::string> out;
    for (const Row& row : night.rows) out.push_back(std::get<ObjectRow>(row).entry.id);
    return out;
}

}  // namespace

TEST(ObjectKinds, EveryTypeCodeHasItsKind) {
    struct Case { const char* code; ObjectKind kind; };
    const Case cases[] = {
        {"AGN", ObjectKind::galaxy}, {"GiG", ObjectKind::galaxy}, {"GiC", ObjectKind::galaxy}, {"GiP", ObjectKind::galaxy},
        {"Sy2", ObjectKind::galaxy}, {"SyG", ObjectKind::galaxy}, {"LIN", ObjectKind::galaxy}, {"SBG", ObjectKind::galaxy},
        {"H2G", ObjectKind::galaxy}, {"G", ObjectKind::galaxy},     {"HII", ObjectKind::nebula}, {"RNe", ObjectKind::nebula},
        {"PN", ObjectKind::nebula},  {"SNR", ObjectKind::nebula},   {"OpC", ObjectKind::cluster}, {"GlC", ObjectKind::cluster},
        {"As*", ObjectKind::other},  {"?", ObjectKind::other},      {"err", ObjectKind::other},
    };
    for (const Case& c : cases) EXPECT_EQ(object_kind(c.code), c.kind) << c.code;
    // The catalogue in numbers: 40 galaxies, 8 nebulae, 59 clusters, 3 others.
    int counts[4] = {};
    // The kind's integer value is the index, so the expected list below depends on the order of
    // the enumerators: galaxy, nebula, cluster, other.
    for (const CatalogEntry& e : catalog()) ++counts[int(object_kind(e.type))];
    EXPECT_EQ((std::vector<int>(counts, counts + 4)), (std::vector<int>{40, 8, 59, 3}));
}

// "Längste Sichtbarkeit" takes the objects visible longest at a stretch; "Höhe und Helligkeit"
// the bright clusters. Sydney, 4 April 2026, three targets.
TEST(BestChoice, TheLongestVisibleAreChosenByTheirUsableInterval) {
    // Both requests are built alike with three targets, so the plans differ in nothing but the
    // choice.
    Result<PlannedNight> by_score = plan_night(catalog(), [] { auto r = sydney_april(); r.target_count = 3; return r; }(),
                                               {ObjectScope::best_only});
    Result<PlannedNight> by_time = plan_night(catalog(), [] { auto r = sydney_april(); r.target_count = 3; return r; }(),
                                              {ObjectScope::best_only, BestChoice::longest_visible});
    ASSERT_TRUE(by_score && by_time);
    ASSERT_EQ(by_time->rows.size(), 3u);
    // If both choices gave the same three objects, the comparison below would say little about the
    // choice by time.
    EXPECT_NE(ids(*by_time), ids(*by_score));
    // No object of the whole night is visible longer at a stretch than the three chosen.
    Result<PlannedNight> all = plan_night(catalog(), sydney_april(), {});
    // A full day in minutes is a start value that no interval of one night exceeds, so the first
    // row replaces it or equals it.
    int shortest_chosen = 1440;
    for (const Row& row : by_time->rows)
        shortest_chosen = std::min(shortest_chosen, std::get<ObjectRow>(row).visibility->usable.minutes());
    const std::vector<std::string> chosen = ids(*by_time);
    for (const Row& row : all->rows) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        if (std::find(chosen.begin(), chosen.end(), object.entry.id) == chosen.end()) {
            // Equal length is allowed, because a tie at the last place leaves out an object just
            // as long visible as the shortest one chosen.
            EXPECT_LE(object.visibility->usable.minutes(), shortest_chosen) << object.entry.id;
        }
    }
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "M61"), chosen.end());
}

TEST(BestChoice, EqualLengthsGoByScore) {
    // The rows differ in altitude and interval alone; the brightness is left at its default in all
    // three, so the score follows the altitude.
    auto row = [](const char* id, double altitude, MinuteSpan usable) {
        ObjectRow r;
        r.entry.id = id;
        r.visibility = Visibility{altitude, 90, usable.start, usable.start, usable.end, nullptr, usable};
        return r;
    };
    const std::vector<ObjectRow> rows = {row("A", 30, {0, 100}), row("B", 60, {200, 300}), row("C", 50, {0, 120})};
    // C is visible for 120 minutes and comes first. A and B have 100 each, so the score decides: B
    // at 60° goes before A at 30°, which gives the positions 2, 1, 0.
    EXPECT_EQ(duration_ranking(rows), (std::vector<size_t>{2, 1, 0}));
    // By height the lengths do not count: 60°, 50° and 30° give B, C, A.
    EXPECT_EQ(best_ranking(rows, BestChoice::height_and_brightness), (std::vector<size_t>{1, 2, 0}));
}

// The types a plan takes: only their objects, in the plan and in the year analysis; all of
// them plan as before.
TEST(ObjectKinds, ThePlanAndTheYearTakeOnlyTheChosenTypes) {
    PlanRequest r;
    r.day = year(2026) / 8 / 2;
    Result<PlannedNight> every = plan_night(catalog(), r, {});
    // Naming all four types must give the same objects in the same order as leaving the types at
    // their default.
    Result<PlannedNight> all_kinds = plan_night(catalog(), r, {ObjectScope::all_visible, BestChoice::height_and_brightness,
                                                               ObjectKinds{true, true, true, true}});
    ASSERT_TRUE(every && all_kinds);
    EXPECT_EQ(ids(*all_kinds), ids(*every));
    const ObjectKinds galaxies{true, false, false, false};
    Result<PlannedNight> only = plan_night(catalog(), r, {ObjectScope::all_visible, BestChoice::height_and_brightness, galaxies});
    ASSERT_TRUE(only);
    // An empty plan would pass the loop over the types below without checking a row.
    ASSERT_FALSE(only->rows.empty());
    int galaxies_in_every = 0;
    // Counting the galaxies in the full plan shows that none is lost; the loop below shows that
    // nothing else got in.
    for (const Row& row : every->rows) galaxies_in_every += object_kind(std::get<ObjectRow>(row).entry.type) == ObjectKind::galaxy;
    EXPECT_EQ(int(only->rows.size()), galaxies_in_every);
    for (const Row& row : only->rows) EXPECT_EQ(object_kind(std::get<ObjectRow>(row).entry.type), ObjectKind::galaxy);

    YearRequest year_request{2026, Site{}, Limits{}, {}};
    BestNightsOptions options;
    options.threads = 1;
    Result<BestNights> every_year = analyse_year(catalog(), year_request, options);
    // The same request is used again with the types alone changed, so a difference between the two
    // years comes from them.
    year_request.kinds = galaxies;
    Result<BestNights> galaxy_year = analyse_year(catalog(), year_request, options);
    ASSERT_TRUE(every_year && galaxy_year);
    // The catalogue has 40 galaxies, as counted in the first test, so a year of galaxies cannot
    // hold more objects.
    EXPECT_LE(galaxy_year->year_objects, 40);
    // The drop must be strict: equal coverage would mean that the year analysis had ignored the
    // types.
    EXPECT_LT(galaxy_year->coverage, every_year->coverage);
}
