/*
 * Turns typed text into dates and numbers, or into a Result that carries a German message for the
 * user. A date takes two steps: date_shape settles by length, separators and digits where year,
 * month and day stand, then read_date picks the digits out and checks them against the calendar.
 * Numbers share one chain: read_truncated_int builds on read_number, which trims the text, turns a
 * decimal comma into a point and then converts. Nothing is kept between calls.
 */
#include "session/form_input.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "base/number_text.h"
#include "base/quoted_excerpt.h"
#include "planning/dates.h"

namespace zelvaro {
namespace {

std::string quoted(std::string_view text) { return quoted_excerpt(text); }

// Compares characters directly: std::isdigit is undefined for a negative char, which a byte of a
// UTF-8 letter can be.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(c)) return false;
    // An empty text passes the loop untouched, so it has to be refused here.
    return !text.empty();
}

// Needs two characters already known to be digits, which date_shape ensures; "08" gives 0 × 10 + 8
// = 8.
int two_digits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// A German decimal comma stands for the point ("52,52"); it never separates thousands, so a
// text with a second comma or with a point besides stays no number.
std::string with_decimal_point(std::string_view text) {
    std::string out(text);
    const size_t comma = out.find(',');
    // "1,000,000" and "1,000.5" stay as they are and fail as numbers later. A single comma is
    // decimal even before three digits: "1,000" becomes "1.000", which is one.
    if (comma != std::string::npos && out.find(',', comma + 1) == std::string::npos && out.find('.') == std::string::npos)
        out[comma] = '.';
    return out;
}

const char* const MONTH_NAMES[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Where the year, month and day stand in one of the two forms of a date.
struct DateShape {
    // Offsets into the text; the year is four characters wide, month and day two each.
    size_t year, month, day;
};

// "2026-08-02", or "02.08.2026" as German dates are written (and the best-nights table shows).
std::optional<DateShape> date_shape(std::string_view text) {
    // Must come first: the fixed positions read below exist only in a text of ten characters.
    // "2026-8-2" has eight and is refused.
    if (text.size() != 10) return std::nullopt;
    if (text[4] == '-' && text[7] == '-' && all_digits(text.substr(0, 4)) && all_digits(text.substr(5, 2)) &&
        all_digits(text.substr(8, 2)))
        return DateShape{0, 5, 8};
    if (text[2] == '.' && text[5] == '.' && all_digits(text.substr(0, 2)) && all_digits(text.substr(3, 2)) &&
        all_digits(text.substr(6, 4)))
        return DateShape{6, 3, 0};
    return std::nullopt;
}

}  // namespace

Result<std::chrono::year_month_day> read_date(std::string_view text) {
    using namespace std::chrono;
    std::optional<DateShape> shape = date_shape(text);
    if (!shape)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, quoted(text) +
                                               " ist kein Datum im Format JJJJ-MM-TT oder TT.MM.JJJJ (zum Beispiel 2026-08-02).");
    int y = two_digits(text.substr(shape->year, 2)) * 100 + two_digits(text.substr(shape->year + 2, 2));
    int m = two_digits(text.substr(shape->month, 2));
    int d = two_digits(text.substr(shape->day, 2));
    // std::chrono counts year 0 as valid, so day.ok() below would let "0000" through.
    if (y < 1)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Im Datum " + quoted(text) +
                                               " liegt das Jahr nicht zwischen 0001 und 9999.");
    // Also guards MONTH_NAMES[m - 1] below, which a month of 00 or 13 would index outside the
    // table.
    if (m < 1 || m > 12)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Im Datum " + quoted(text) + " liegt der Monat nicht zwischen 1 und 12.");
    year_month_day day{year(y), month(unsigned(m)), std::chrono::day(unsigned(d))};
    // Catches days the month lacks: 30.02.2026 fails because that February has 28 days.
    if (!day.ok()) {
        unsigned days_in_month = unsigned((year(y) / month(unsigned(m)) / std::chrono::last).day());
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Das Datum " + quoted(text) + " gibt es nicht: Der " +
                                               MONTH_NAMES[m - 1] + " " + std::to_string(y) + " hat nur " +
                                               std::to_string(days_in_month) + " Tage.");
    }
    return day;
}

Result<double> read_number(std::string_view raw) {
    std::string_view trimmed = trim_ascii_space(raw);
    if (trimmed.empty()) return Result<double>::failure(ErrorKind::invalid_number, "Das Feld ist leer; bitte eine Zahl eingeben.");
    const std::string text = with_decimal_point(trimmed);
    // The form is checked before the conversion, so a missing value from read_decimal can be
    // reported as too large instead of malformed.
    if (!is_decimal(text)) return Result<double>::failure(ErrorKind::invalid_number, quoted(raw) + " ist keine gültige Zahl.");
    std::optional<double> value = read_decimal(text);
    if (!value) return Result<double>::failure(ErrorKind::invalid_number, quoted(raw) + " ist als Zahl zu groß.");
    return *value;
}

Result<int> read_truncated_int(std::string_view text) {
    Result<double> number = read_number(text);
    if (!number) return Result<int>::failure(number.error());
    // Cutting comes before the range check, so 2147483647.9 still fits. A double holds the int
    // limits exactly, and the cast below would be undefined for a value beyond them.
    double whole = std::trunc(*number);
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return Result<int>::failure(ErrorKind::invalid_number, quoted(text) + " liegt außerhalb des erlaubten Bereichs (" +
                                    std::to_string(std::numeric_limits<int>::min()) + " bis " +
                                    std::to_string(std::numeric_limits<int>::max()) + ").");
    return static_cast<int>(whole);
}

}  // namespace zelvaro
