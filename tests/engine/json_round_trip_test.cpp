/*
 * Proves a strict JSON reader first and then uses it to judge the JSON writer. The reader has to
 * refuse malformed texts and give exact values for sound ones, and same_json has to tell 0.0 from
 * -0.0. On that footing a planned and scheduled night becomes one JsonValue, goes through
 * write_json with each line ending and has to read back equal.
 */
#include <gtest/gtest.h>

#include "catalogue/enrichment.h"
#include "exports/record_json.h"
#include "planning/night_plan.h"
#include "planning/scheduler.h"
#include "support/strict_json.h"
#include "support/plan_case.h"

using namespace zelvaro;
using zelvaro::testing::parse_strict_json;
using zelvaro::testing::same_json;

// The reader the JSON writer is fuzzed against must refuse what lenient readers let pass.
TEST(StrictJson, RefusesWhatLenientReadersAccept) {
    for (const char* text : {"[1,]", "{\"a\":1,}", "01", "-", "1.", ".5", "1e", "+1", "NaN", "Infinity", "1e400",
                             "\"\x01\"", "\"\\x41\"", "\"\\ud800\"", "\"\\udc00\\ud800\"", "\"\xc0\x80\"",
                             "\"\xed\xa0\x80\"", "\"\xff\"", "[1] [2]", "[1]\v", "{'a': 1}", "{\"a\" 1}", "tru", "",
                             "\"offen", "[\"a\"\n"}) {
        EXPECT_FALSE(parse_strict_json(text)) << text;
    }
    // Whole numbers keep their kind: the lowest 64-bit integer is read as an integer, while
    // 9223372036854775808, one above the highest, no longer fits and has to arrive as a double.
    struct Case { const char* text; JsonValue value; };
    const Case accepted[] = {
        {" [1, -0.0, 2.5e-3, \"\\u00e4\\ud834\\udd1e\\/\"]\r\n",
         JsonArray{1, -0.0, 0.0025, "ä𝄞/"}},
        {"{\"a\": {\"a\": null}, \"a\": true}", JsonObject{{"a", JsonObject{{"a", nullptr}}}, {"a", true}}},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 9223372036854775808.0},
    };
    for (const Case& c : accepted) {
        std::optional<JsonValue> read = parse_strict_json(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_TRUE(same_json(*read, c.value)) << c.text;
    }
    EXPECT_FALSE(same_json(JsonValue(0.0), JsonValue(-0.0)));
}

TEST(JsonWriter, ARealPlanReadsBackStrictly) {
    const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    std::vector<ObjectRow> rows = night_plan(catalog, std::chrono::year(2026) / 8 / 2, PlanCase{});
    schedule_observations(rows, 1, 60);
    const JsonValue value = to_json(rows);
    for (std::string_view newline : {"\n", "\r\n"}) {
        std::optional<JsonValue> read = parse_strict_json(write_json(value, newline));
        ASSERT_TRUE(read);
        EXPECT_TRUE(same_json(*read, value));
    }
}
