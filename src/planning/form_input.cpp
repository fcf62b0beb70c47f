/*
 * Turns the text of form fields into dates and numbers, or into a failure whose German message
 * tells the user what is wrong. Numbers pass the grammar in is_decimal before std::from_chars sees
 * them, so words the library would take, such as "inf" or "nan", are refused. The reader for whole
 * numbers builds on read_number and adds the cut and the range of int. Dates take their own path:
 * shape first, then year, month and day, with later steps relying on the earlier ones.
 */
#include "planning/form_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "planning/dates.h"

namespace zelvaro {
namespace {

std::string quoted(std::string_view text) { return "„" + std::string(text) + "“"; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view text) {
    for (char c : text)
        if (!is_digit(c)) return false;
    return !text.empty();
}

// Needs at least two characters, both digits; read_date ensures this by testing the shape first.
// "08" gives 0 * 10 + 8 = 8.
int two_digits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

const char* const MONTH_NAMES[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                   "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Decimal grammar: sign? digits ("." digits?)? | "." digits; then (e|E sign? digits)?
bool is_decimal(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and
    // "+" fail.
    size_t digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < t.size() && is_digit(t[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    // Unread characters make the text invalid, as in "52.52x" or "1 000".
    return i == t.size();
}

// Power of ten of the leading digit ("123.4" → 2, "0.05" → −2, "5e-400" → −400).
long long decimal_magnitude(std::string_view t) {
    size_t e = t.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = t.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        // The cap keeps an exponent of many digits from overflowing; its sign is skipped here and
        // applied afterwards.
        for (char c : digits)
            if (is_digit(c)) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    std::string_view mantissa = t.substr(0, e);
    if (!mantissa.empty() && (mantissa.front() == '-' || mantissa.front() == '+')) mantissa.remove_prefix(1);
    // Without a point, find gives npos and the minimum becomes the mantissa's length, so all of it
    // is the integer part.
    size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string_view integer = mantissa.substr(0, point);
    std::string_view fraction = point < mantissa.size() ? mantissa.substr(point + 1) : std::string_view();
    size_t lead = integer.find_first_not_of('0');
    // Leading zeros do not count: "00123.4" has size 5 and lead 2, giving 5 - 2 - 1 = 2.
    if (lead != std::string_view::npos) return static_cast<long long>(integer.size() - lead) - 1 + exponent;
    size_t first = fraction.find_first_not_of('0');
    // For "0.05" the fraction is "05" and its first nonzero digit has index 1, giving -1 - 1 = -2.
    if (first != std::string_view::npos) return -static_cast<long long>(first) - 1 + exponent;
    return -1;  // zero
}

std::string_view trim_blanks(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

}  // namespace

Result<std::chrono::year_month_day> read_date(std::string_view text) {
    using namespace std::chrono;
    // The length is tested first, so the indexing and substr calls after it stay inside the text.
    bool shape = text.size() == 10 && text[4] == '-' && text[7] == '-' && all_digits(text.substr(0, 4)) &&
                 all_digits(text.substr(5, 2)) && all_digits(text.substr(8, 2));
    if (!shape)
        return Result<year_month_day>::failure(quoted(text) +
                                               " ist kein Datum im Format JJJJ-MM-TT (zum Beispiel 2026-08-02).");
    int y = std::stoi(std::string(text.substr(0, 4)));
    int m = two_digits(text.substr(5, 2));
    int d = two_digits(text.substr(8, 2));
    if (y < 1)
        return Result<year_month_day>::failure("Im Datum " + quoted(text) +
                                               " liegt das Jahr nicht zwischen 0001 und 9999.");
    if (m < 1 || m > 12)
        return Result<year_month_day>::failure("Im Datum " + quoted(text) + " liegt der Monat nicht zwischen 1 und 12.");
    // The month is known to be 1 to 12 here, which the name table and the last-day lookup below
    // rely on. For 2026-02-30 the lookup gives 28.
    year_month_day day{year(y), month(unsigned(m)), std::chrono::day(unsigned(d))};
    if (!day.ok()) {
        unsigned days_in_month = unsigned((year(y) / month(unsigned(m)) / std::chrono::last).day());
        return Result<year_month_day>::failure("Das Datum " + quoted(text) + " gibt es nicht: Der " +
                                               MONTH_NAMES[m - 1] + " " + std::to_string(y) + " hat nur " +
                                               std::to_string(days_in_month) + " Tage.");
    }
    return day;
}

Result<double> read_number(std::string_view raw) {
    std::string_view text = trim_blanks(raw);
    if (text.empty()) return Result<double>::failure("Das Feld ist leer; bitte eine Zahl eingeben.");
    if (!is_decimal(text)) {
        if (text.find(',') != std::string_view::npos)
            return Result<double>::failure(quoted(raw) +
                                           " ist keine gültige Zahl: Das Dezimalzeichen ist der Punkt (z. B. 52.52).");
        return Result<double>::failure(quoted(raw) + " ist keine gültige Zahl.");
    }
    // from_chars does not accept a leading plus, though the grammar above does.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports the same error for too large and too small. The power of the leading
    // digit tells them apart: "5e-400" gives -400 and becomes zero with its sign kept, "1e400"
    // gives 400 and falls through to the failure below.
    if (error == std::errc::result_out_of_range && decimal_magnitude(text) < 0)
        return text.front() == '-' ? -0.0 : 0.0;  // underflow to a tiny value is harmless
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return Result<double>::failure(quoted(raw) + " ist als Zahl zu groß.");
    return value;
}

Result<int> read_truncated_int(std::string_view text) {
    Result<double> number = read_number(text);
    if (!number) return Result<int>::failure(number.message());
    // Cutting comes before the range test, so "2147483647.9" still fits and "-0.5" becomes 0. The
    // test has to precede the cast, which is undefined for values outside int.
    double whole = std::trunc(*number);
    if (whole < double(std::numeric_limits<int>::min()) || whole > double(std::numeric_limits<int>::max()))
        return Result<int>::failure(quoted(text) + " liegt außerhalb des erlaubten Bereichs (" +
                                    std::to_string(std::numeric_limits<int>::min()) + " bis " +
                                    std::to_string(std::numeric_limits<int>::max()) + ").");
    return static_cast<int>(whole);
}

}  // namespace zelvaro
