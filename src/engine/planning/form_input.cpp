/*
 * Turns typed text into a date or a number, or into an error with a German sentence for the user.
 * The checks run from the shape of the text to its range and, for dates, to the calendar, so the
 * message names the first thing that is wrong. Later steps rely on the earlier ones having passed.
 * read_truncated_int builds on read_number and hands its error on unchanged.
 */
#include "planning/form_input.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/number_text.h"
#include "planning/dates.h"

namespace zelvaro {
namespace {

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Empty text counts as no digits.
bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(c)) return false;
    return !text.empty();
}

// Expects two characters already known to be digits; it checks nothing itself.
int two_digits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

const char* const MONTH_NAMES[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

}  // namespace

Result<std::chrono::year_month_day> read_date(std::string_view text) {
    using namespace std::chrono;
    // The length comes first: it makes the fixed positions and the substr calls after it valid.
    bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-' && all_digits(text.substr(0, 4)) &&
                 all_digits(text.substr(5, 2)) && all_digits(text.substr(8, 2));
    if (!shape)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, quoted(text) +
                                               " ist kein Datum im Format JJJJ-MM-TT (zum Beispiel 2026-08-02).");
    // Four digits are at most 9999, so stoi cannot throw here.
    int y = std::stoi(std::string(text.substr(0, 4)));
    int m = two_digits(text.substr(5, 2));
    int d = two_digits(text.substr(8, 2));
    // Of the four-digit years this refuses 0000 alone.
    if (y < 1)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Im Datum " + quoted(text) +
                                               " liegt das Jahr nicht zwischen 0001 und 9999.");
    // Has to come before the calendar check, whose message uses the month as an index into
    // MONTH_NAMES.
    if (m < 1 || m > 12)
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Im Datum " + quoted(text) + " liegt der Monat nicht zwischen 1 und 12.");
    year_month_day day{year(y), month(unsigned(m)), std::chrono::day(unsigned(d))};
    // 2026-02-30 gets this far; the last day of February 2026 then gives the 28 in the message.
    if (!day.ok()) {
        unsigned days_in_month = unsigned((year(y) / month(unsigned(m)) / std::chrono::last).day());
        return Result<year_month_day>::failure(ErrorKind::invalid_date, "Das Datum " + quoted(text) + " gibt es nicht: Der " +
                                               MONTH_NAMES[m - 1] + " " + std::to_string(y) + " hat nur " +
                                               std::to_string(days_in_month) + " Tage.");
    }
    return day;
}

Result<double> read_number(std::string_view raw) {
    // The checks use the trimmed text, the messages quote `raw` as it was typed.
    std::string_view text = trim_ascii_space(raw);
    if (text.empty()) return Result<double>::failure(ErrorKind::invalid_number, "Das Feld ist leer; bitte eine Zahl eingeben.");
    if (!is_decimal(text)) {
        // A comma anywhere in the refused text brings the hint about the decimal point.
        if (text.find(',') != std::string_view::npos)
            return Result<double>::failure(ErrorKind::invalid_number,
                                           quoted(raw) + " ist keine gültige Zahl: Das Dezimalzeichen ist der Punkt (z. B. 52.52).");
        return Result<double>::failure(ErrorKind::invalid_number, quoted(raw) + " ist keine gültige Zahl.");
    }
    // The form is already accepted, so a missing value here is reported as a number too large.
    std::optional<double> value = read_decimal(text);
    if (!value) return Result<double>::failure(ErrorKind::invalid_number, quoted(raw) + " ist als Zahl zu groß.");
    return *value;
}

Result<int> read_truncated_int(std::string_view text) {
    Result<double> number = read_number(text);
    if (!number) return Result<int>::failure(number.error());
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The range is tested on the cut value, so
    // 2147483647.9 still passes.
    double whole = std::trunc(*number);
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return Result<int>::failure(ErrorKind::invalid_number, quoted(text) + " liegt außerhalb des erlaubten Bereichs (" +
                                    std::to_string(std::numeric_limits<int>::min()) + " bis " +
                                    std::to_string(std::numeric_limits<int>::max()) + ").");
    // Converting a double outside int's range is undefined, so the test above must stay ahead of
    // this cast.
    return static_cast<int>(whole);
}

}  // namespace zelvaro
