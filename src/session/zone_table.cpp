#include "session/zone_table.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/ascii.h"

namespace zelvaro {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// ±DD[D]MM[SS] with `degree_digits` digits of degrees; nullopt for anything else.
std::optional<double> read_iso6709_angle(std::string_view text, std::size_t degree_digits) {
    if (text.size() != 1 + degree_digits + 2 && text.size() != 1 + degree_digits + 4) return std::nullopt;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    double parts[3] = {0, 0, 0};
    std::size_t at = 1;
    for (std::size_t part = 0; at < text.size(); ++part) {
        const std::size_t width = part == 0 ? degree_digits : 2;
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const char c = text[at + i];
            if (!is_ascii_digit(c)) return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts[part] = value;
        at += width;
    }
    const double angle = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    return text[0] == '-' ? -angle : angle;
}

std::optional<ZoneLocation> read_row(std::string_view line) {
    const auto fields = split(line, '\t');
    if (fields.size() < 3 || fields[0].empty() || fields[2].empty()) return std::nullopt;
    // Latitude and longitude are joined: the second sign starts the longitude.
    const std::string_view position = fields[1];
    const auto second_sign = position.find_first_of("+-", 1);
    if (second_sign == std::string_view::npos) return std::nullopt;
    const auto latitude = read_iso6709_angle(position.substr(0, second_sign), 2);
    const auto longitude = read_iso6709_angle(position.substr(second_sign), 3);
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
    ZoneLocation row;
    for (std::string_view code : split(fields[0], ',')) row.countries.emplace_back(code);
    row.latitude = *latitude;
    row.longitude = *longitude;
    row.zone = fields[2];
    return row;
}

// Central angle between two places (haversine: exact enough for ranking, stable near zero).
double angular_distance(double lat1, double lon1, double lat2, double lon2) {
    constexpr double rad = std::numbers::pi / 180.0;
    const double dlat = (lat2 - lat1) * rad;
    const double dlon = (lon2 - lon1) * rad;
    const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

// How a row names a country: first (its own zone, placed at its most populous city), further
// on (a zone it shares, such as Büsingen's Europe/Zurich for DE), or not at all.
enum class Listing { first, further, none };

Listing listing(const ZoneLocation& row, std::string_view country_code) {
    for (std::size_t i = 0; i < row.countries.size(); ++i)
        if (equal_ignoring_ascii_case(row.countries[i], country_code)) return i == 0 ? Listing::first : Listing::further;
    return Listing::none;
}

}  // namespace

std::vector<ZoneLocation> read_zone_table(std::string_view text) {
    std::vector<ZoneLocation> rows;
    // Lines end at LF, CR LF or a lone CR (a copy saved by an old editor); the empty line
    // between CR and LF is skipped like any other.
    for (;;) {
        const auto end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!line.empty() && line.front() != '#')
            if (auto row = read_row(line)) rows.push_back(std::move(*row));
        if (end == std::string_view::npos) return rows;
        text.remove_prefix(end + 1);
    }
}

std::optional<std::string> nearest_zone(const std::vector<ZoneLocation>& table, double latitude,
                                        double longitude, std::string_view country_code) {
    // Among the rows that name the country with at least `wanted`; any row with `Listing::none`.
    const auto nearest = [&](Listing wanted) -> const ZoneLocation* {
        const ZoneLocation* best = nullptr;
        double best_distance = std::numeric_limits<double>::infinity();
        for (const ZoneLocation& row : table) {
            if (wanted != Listing::none && listing(row, country_code) > wanted) continue;
            const double distance = angular_distance(latitude, longitude, row.latitude, row.longitude);
            if (distance < best_distance) {
                best = &row;
                best_distance = distance;
            }
        }
        return best;
    };
    const ZoneLocation* found = nullptr;
    if (!country_code.empty()) found = nearest(Listing::first);
    if (!found && !country_code.empty()) found = nearest(Listing::further);
    if (!found) found = nearest(Listing::none);
    if (!found) return std::nullopt;
    return found->zone;
}

}  // namespace zelvaro
