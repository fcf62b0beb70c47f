#pragma once
// The tz database's zone1970.tab: each zone with the countries it covers and its principal
// location, and the choice of a zone for a found place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

struct ZoneLocation {
    std::vector<std::string> countries;  // ISO 3166 codes in upper case, as the table writes them
    double latitude = 0.0;               // degrees, north positive
    double longitude = 0.0;              // degrees, east positive
    std::string zone;                    // IANA id, e.g. "Europe/Berlin"
};

// The table's rows in file order, its lines ending at LF, CR LF or CR. Comments, blank lines
// and rows that do not parse are skipped: the file comes from the system or a shipped copy
// and a bad row must not cost the rest.
std::vector<ZoneLocation> read_zone_table(std::string_view text);

// Among the zones listed for `country_code` (either case), the one whose principal location
// lies nearest to the place; the country's own zones (where it is named first) before zones it
// only shares, so that Munich gets Europe/Berlin rather than Büsingen's Europe/Zurich. With no
// such zone (or no code), the nearest of all. Empty only for an empty table.
std::optional<std::string> nearest_zone(const std::vector<ZoneLocation>& table, double latitude,
                                        double longitude, std::string_view country_code);

}  // namespace zelvaro
