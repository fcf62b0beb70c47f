#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "planning/best_objects.h"
#include "planning/night_plan.h"

using namespace zelvaro;

namespace {

// A planned row with just what the best-objects cut reads.
ObjectRow planned(std::string id, double hoehe, std::optional<std::string> helligkeit, int zeit_index) {
    ObjectRow row;
    row.entry.id = std::move(id);
    if (helligkeit) row.entry.details = CatalogDetails{"—", *helligkeit, "Unbekannt", "—"};
    row.visibility = Visibility{hoehe, 90.0, zeit_index, zeit_index, zeit_index + SAMPLE_STEP, nullptr};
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

}  // namespace

TEST(BestObjectsScore, ReadsTheBrightnessTextWithItsFallback) {
    struct Case {
        std::optional<std::string> helligkeit;
        double magnitude;
    };
    for (const Case& c : {Case{"—", 12.0}, Case{std::nullopt, 12.0}, Case{"9,7", 9.7}, Case{"9.7", 9.7},
                          Case{"-1,5", -1.5}, Case{"", 12.0}, Case{"9,7,1", 12.0}, Case{"mag 5", 12.0}})
        EXPECT_DOUBLE_EQ(score(planned("M1", 50.0, c.helligkeit, 0)), 50.0 - 4 * c.magnitude)
            << (c.helligkeit ? *c.helligkeit : "absent");
}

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
    for (int i = 0; i < 7; ++i) plan.push_back(planned(messier_id(30 + i), 80, "—", 0));
    plan.push_back(planned("M20", 40, "5", 20));
    for (int i = 0; i < 7; ++i) plan.push_back(planned(messier_id(40 + i), 80, "—", 40));
    plan.push_back(planned("M8", 28, "2", 60));
    std::vector<std::string> kept = ids(choose_best_objects(plan));
    EXPECT_NE(std::find(kept.begin(), kept.end(), "M20"), kept.end());
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "M8"), kept.end());
}

TEST(ChooseBestObjects, EqualBestTimesKeepTheHigherScoreFirst) {
    std::vector<ObjectRow> plan = {planned("M92", 40, "6,4", 200), planned("M94", 60, "8,2", 200),
                                   planned("M2", 50, "6,5", 20)};
    EXPECT_EQ(ids(choose_best_objects(plan)), (std::vector<std::string>{"M2", "M94", "M92"}));
}
