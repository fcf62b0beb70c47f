/*
 * Pins the exact text the JSON writer produces, since callers may compare files byte by byte.
 * Numbers go through shortest_text alone, while layout, escapes and line endings are checked on
 * the whole output of write_json.
 */
#include <gtest/gtest.h>

#include "base/number_text.h"
#include "exports/json.h"

using namespace zelvaro;

TEST(JsonWriter, FloatsInShortestRoundTripForm) {
    struct Case { double value; const char* text; };
    // The form changes with the size of the number: 0.0001 is written plainly and 0.00001 as
    // 1e-05, 9999999999999998.0 plainly and 1e16 as 1e+16. A whole double keeps ".0", so that it
    // does not read back as an integer.
    const Case cases[] = {
        {60.0, "60.0"},        {6.0, "6.0"},         {0.0, "0.0"},          {-0.0, "-0.0"},
        {55.157, "55.157"},    {-18.0, "-18.0"},     {0.1, "0.1"},          {0.0001, "0.0001"},
        {0.00001, "1e-05"},    {1.5e-5, "1.5e-05"},  {1e16, "1e+16"},       {1.2345e17, "1.2345e+17"},
        {9999999999999998.0, "9999999999999998.0"},  {123456.789, "123456.789"},
        {1e-100, "1e-100"},    {2.5e300, "2.5e+300"}, {-0.00012, "-0.00012"}, {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortest_text(c.value), c.text) << c.text;
}

TEST(JsonWriter, LayoutOfNestedAndEmptyContainers) {
    JsonValue value = JsonArray{
        JsonObject{{"a", 1}, {"b", JsonArray{}}, {"c", JsonObject{}}, {"d", JsonArray{true, nullptr}}},
        JsonArray{2.0},
    };
    EXPECT_EQ(write_json(value, "\n"),
              "[\n"
              "  {\n"
              "    \"a\": 1,\n"
              "    \"b\": [],\n"
              "    \"c\": {},\n"
              "    \"d\": [\n"
              "      true,\n"
              "      null\n"
              "    ]\n"
              "  },\n"
              "  [\n"
              "    2.0\n"
              "  ]\n"
              "]");
    EXPECT_EQ(write_json(JsonArray{}, "\n"), "[]");
}

TEST(JsonWriter, EscapesOnlyWhatItMust) {
    std::string text = "Größe \"×\" \\ / \n\r\t\b\f";
    text += '\x01';
    text += '\x1f';
    text += "\x7f–";
    // Control characters below 0x20 are escaped, by a short form where there is one; 0x7f, the
    // slash and the UTF-8 letters go through as they are.
    EXPECT_EQ(write_json(JsonValue(text), "\n"),
              "\"Größe \\\"×\\\" \\\\ / \\n\\r\\t\\b\\f\\u0001\\u001f\x7f–\"");
}

TEST(JsonWriter, LineEndingIsAParameter) {
    EXPECT_EQ(write_json(JsonObject{{"x", "a\nb"}, {"y", 1}}, "\r\n"), "{\r\n  \"x\": \"a\\nb\",\r\n  \"y\": 1\r\n}");
}
