/*
 * Covers the way from the zone table's text to the zone chosen for a place. Small hand-written
 * texts pin the parser, which drops a bad row and keeps reading. The choice is then tried on the
 * shipped table, where the country code narrows the candidates before distance decides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "session/zone_table.h"
#include "support/shipped_zones.h"

using namespace zelvaro;

namespace {

std::vector<ZoneLocation> shipped_table() { return zelvaro::testing::shipped_zone_table(); }

}  // namespace

TEST(ZoneTable, ReadsBothCoordinateFormsAndSkipsWhatDoesNotParse) {
    // The last row has no line end and must still count. Of the bad rows, one has a latitude
    // without minutes, one lacks the longitude and one has a letter among its digits.
    const auto rows = read_zone_table(
        "# comment\n"
        "\n"
        "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\r\n"
        "JP,AU\t+353916+1394441\tAsia/Tokyo\tEyre Bird Observatory\n"
        "XX\t+99-00000\tBad/Latitude\n"
        "XX\t+5230\tBad/NoLongitude\n"
        "XX\t+52a0+01322\tBad/Digit\n"
        "DE\t+5230+01322\tEurope/Berlin");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].zone, "Australia/Sydney");
    // The sign covers the minutes too: -3352 is -33.87, not -33 + 0.87.
    EXPECT_DOUBLE_EQ(rows[0].latitude, -(33 + 52 / 60.0));
    EXPECT_DOUBLE_EQ(rows[0].longitude, 151 + 13 / 60.0);
    EXPECT_EQ(rows[1].countries, (std::vector<std::string>{"JP", "AU"}));
    EXPECT_DOUBLE_EQ(rows[1].latitude, 35 + 39 / 60.0 + 16 / 3600.0);
    EXPECT_DOUBLE_EQ(rows[1].longitude, 139 + 44 / 60.0 + 41 / 3600.0);
    EXPECT_EQ(rows[2].zone, "Europe/Berlin");
}

// Were a lone "\r" not a line end, the whole text would be one comment line and give no rows. The
// doubled end puts an empty line between the two zones.
TEST(ZoneTable, EveryLineEnd) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string text = std::string("# comment") + end + "AU\t-3352+15113\tAustralia/Sydney" + end + end +
                                 "DE\t+5230+01322\tEurope/Berlin" + end;
        const auto rows = read_zone_table(text);
        ASSERT_EQ(rows.size(), 2u) << text;
        EXPECT_EQ(rows[0].zone, "Australia/Sydney");
        EXPECT_EQ(rows[1].zone, "Europe/Berlin");
    }
}

TEST(ZoneTable, TheNearestZoneOfTheCountryOtherwiseOfAll) {
    const auto table = shipped_table();
    ASSERT_GT(table.size(), 300u);
    struct Case { double latitude, longitude; const char* country; const char* zone; };
    // Codes match in either case, and an empty code leaves the choice to distance alone, as the
    // paired Badajoz and Munich rows show.
    const Case cases[] = {
        {-33.8688, 151.2093, "au", "Australia/Sydney"},
        {-31.95, 115.86, "AU", "Australia/Perth"},
        // Badajoz lies nearer to Lisbon than to Madrid, but in Spain.
        {38.8794, -6.9707, "es", "Europe/Madrid"},
        {38.8794, -6.9707, "", "Europe/Lisbon"},
        {52.52, 13.405, "de", "Europe/Berlin"},
        // Munich lies nearer to Zurich, a zone DE only shares (Büsingen), than to Berlin.
        {48.137, 11.575, "de", "Europe/Berlin"},
        {48.137, 11.575, "", "Europe/Zurich"},
        // Liechtenstein has no zone of its own: the shared one.
        {47.14, 9.52, "li", "Europe/Zurich"},
        {22.57, 88.36, "in", "Asia/Kolkata"},
        // A code the table does not list: the nearest of all.
        {52.52, 13.405, "zz", "Europe/Berlin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest_zone(table, c.latitude, c.longitude, c.country), c.zone)
            << c.latitude << ", " << c.longitude << " " << c.country;
    // With no rows there is nothing to fall back on, so the result is empty.
    EXPECT_EQ(nearest_zone({}, 0, 0, "de"), std::nullopt);
}
