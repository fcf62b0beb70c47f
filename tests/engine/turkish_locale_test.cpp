// Under Turkish rules the C library's case change leaves "i" alone (its capital is "İ") and
// the decimal separator is a comma. The window takes the user's locale, so the zone choice
// and every number reader must not depend on it. setup.sh test makes the locale.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "base/number_text.h"
#include "catalogue/integer_text.h"
#include "session/form_input.h"
#include "session/zone_table.h"
#include "support/shipped_zones.h"

using namespace zelvaro;

namespace {

class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "tr_TR.UTF-8"))
            GTEST_SKIP() << "Das Gebietsschema tr_TR.UTF-8 fehlt (setup.sh test erzeugt es mit localedef).";
        // The rules this test is about are in force. (Through volatile: the compiler would
        // answer by the "C" locale's rules, in which no capital is a small letter.)
        volatile int upper = std::toupper(static_cast<unsigned char>(*"i"));
        ASSERT_EQ(int(upper), 'i');
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, before_.c_str()); }

private:
    std::string before_;
};

std::vector<ZoneLocation> shipped_table() { return zelvaro::testing::shipped_zone_table(); }

}  // namespace

// Found places bring lower-case country codes; with "i" unchanged, they matched no row and the
// nearest zone of any country won.
TEST_F(TurkishLocale, TheZoneOfAFoundPlace) {
    const auto table = shipped_table();
    ASSERT_GT(table.size(), 300u);
    struct Case { double latitude, longitude; const char* country; const char* zone; };
    const Case cases[] = {
        // Iceland shares Abidjan's zone in the table (UTC+0), not America/Scoresbysund (UTC−2).
        {64.1466, -21.9426, "is", "Africa/Abidjan"},
        {23.0225, 72.5714, "in", "Asia/Kolkata"},         // not Asia/Karachi
        {32.0853, 34.7818, "il", "Asia/Jerusalem"},       // not Asia/Gaza
        {45.4642, 9.1900, "it", "Europe/Rome"},           // not Europe/Zurich
        {41.0082, 28.9784, "tr", "Europe/Istanbul"},
    };
    for (const Case& c : cases) EXPECT_EQ(nearest_zone(table, c.latitude, c.longitude, c.country), c.zone) << c.country;
}

TEST_F(TurkishLocale, NumbersReadAndWriteAsEverywhere) {
    EXPECT_EQ(read_decimal("52.52"), 52.52);
    EXPECT_EQ(read_decimal(" -1e1 "), -10.0);
    EXPECT_EQ(read_decimal("1e-400"), 0.0);
    EXPECT_EQ(read_brightness("9,7"), 9.7);
    EXPECT_EQ(read_brightness("9.7"), 9.7);
    ASSERT_TRUE(read_number("13.405"));
    EXPECT_EQ(*read_number("13.405"), 13.405);
    ASSERT_TRUE(read_date("2026-08-02"));
    EXPECT_EQ(int(read_date("2026-08-02")->year()), 2026);
    EXPECT_EQ(integer_text(" 031 "), "31");
    EXPECT_EQ(fixed_text(8.25, 1), "8.2");
    EXPECT_EQ(shortest_text(1e-05), "1e-05");
    EXPECT_EQ(shortest_text(1e+16), "1e+16");
    EXPECT_EQ(shortest_text(-0.82325), "-0.82325");
    EXPECT_EQ(signed_fixed_text(36.456, 2), "+36.46");
}
