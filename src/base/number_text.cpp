/*
 * Turns doubles into text and decimal text into doubles, with std::to_chars and std::from_chars
 * where precision matters, so the user's locale has no influence. Reading trims the text and tries
 * small_decimal first; what that declines must pass is_decimal, which keeps out words such as
 * "nan" that from_chars would take. When from_chars reports a value out of range,
 * decimal_magnitude tells one too small from one too large. The functions share no changing state
 * and can be called in any order.
 */
#include "base/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zelvaro {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// Power of ten of the leading digit ("123.4" → 2, "0.05" → −2, "5e-400" → −400) of a text
// that is_decimal accepts.
long long decimal_magnitude(std::string_view t) {
    size_t e = t.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = t.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        // The cap keeps a long run of exponent digits from overflowing, and is_digit passes over
        // the sign.
        for (char c : digits)
            if (is_digit(c)) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    std::string_view mantissa = t.substr(0, e);
    if (!mantissa.empty() && (mantissa.front() == '-' || mantissa.front() == '+')) mantissa.remove_prefix(1);
    size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string_view integer = mantissa.substr(0, point);
    std::string_view fraction = point < mantissa.size() ? mantissa.substr(point + 1) : std::string_view();
    size_t lead = integer.find_first_not_of('0');
    // Leading zeros do not count: "00123" has 5 characters with the first other digit at 2, so 5 -
    // 2 - 1 = 2.
    if (lead != std::string_view::npos) return static_cast<long long>(integer.size() - lead) - 1 + exponent;
    size_t first = fraction.find_first_not_of('0');
    if (first != std::string_view::npos) return -static_cast<long long>(first) - 1 + exponent;
    // The caller asks only whether the magnitude is below zero, so a zero counts as tiny.
    return -1;  // zero
}

// A plain decimal of at most 19 significant digits and a power of ten within ±22, the common
// case: its digits as an integer times or over an exact power of ten, one operation on two
// exact values and so rounded as correctly as from_chars rounds. None for anything else.
std::optional<double> small_decimal(std::string_view t) {
    // 1e22 is the last power of ten that a double holds exactly, so the table must not grow.
    static constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t at = 0;
    const bool negative = at < t.size() && t[at] == '-';
    if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
    std::uint64_t digits = 0;
    int significant = 0, scale = 0;
    bool any = false, fraction = false;
    for (; at < t.size(); ++at) {
        const char c = t[at];
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (!is_digit(c)) break;
        any = true;
        if (fraction) --scale;
        // A leading zero is not significant, but after the point it has already lowered the scale:
        // "0.05" ends with digits 5 and scale -2.
        if (digits == 0 && c == '0') continue;
        // Nineteen digits always fit into 64 bits; twenty might not.
        if (++significant > 19) return std::nullopt;
        digits = digits * 10 + std::uint64_t(c - '0');
    }
    if (!any) return std::nullopt;
    if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
        ++at;
        const bool down = at < t.size() && t[at] == '-';
        if (at < t.size() && (t[at] == '-' || t[at] == '+')) ++at;
        const std::size_t start = at;
        int exponent = 0;
        // Four exponent digits at most are read, so the int cannot overflow; a fifth stays unread
        // and makes the end test below decline the text.
        for (; at < t.size() && is_digit(t[at]) && at - start < 4; ++at) exponent = exponent * 10 + (t[at] - '0');
        if (at == start) return std::nullopt;
        scale += down ? -exponent : exponent;
    }
    // Up to 2^53 every integer is exact in a double. A text declined here can still be a valid
    // number, such as "1e23", and is left to from_chars.
    if (at != t.size() || digits > (std::uint64_t(1) << 53) || scale < -22 || scale > 22) return std::nullopt;
    // Negative powers of ten are not exact in a double, hence the division: "9.7" is 97 / 10, not
    // 97 * 0.1.
    const double value = scale < 0 ? double(digits) / POWERS_OF_TEN[-scale] : double(digits) * POWERS_OF_TEN[scale];
    return negative ? -value : value;
}

}  // namespace

std::string fixed_text(double value, int decimals) {
    // Wide enough for the largest double written out in full.
    std::string text(330 + std::max(decimals, 0), '\0');
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

std::string signed_fixed_text(double value, int decimals) {
    std::string text = fixed_text(value, decimals);
    // The sign is taken from the text, not from the value, so a negative value that rounds to zero
    // does not get a plus before its minus.
    return text.starts_with('-') ? text : "+" + text;
}

std::string shortest_text(double value) {
    if (!std::isfinite(value)) return "null";  // never produced by the engine; keeps a JSON file valid
    // The longest result has 17 digits, a sign, a point and an exponent such as "e-308", 24
    // characters in all, so the conversion cannot run out of room.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, result.ptr - buf);  // e.g. "-1.2345e+02", shortest digits
    size_t e = sci.find('e');
    bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    std::string_view exponent_text = sci.substr(e + 1);  // "+02", "-300"
    // from_chars would refuse "+02" and leave the exponent at 0.
    if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

    std::string out = negative ? "-" : "";
    // Values from 0.0001 to below 1e16 are written without an exponent, zero included.
    if (exponent < -4 || exponent >= 16) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        out += exponent < 0 ? "e-" : "e+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        return out.append(std::to_string(magnitude));
    }
    // 0.055 has digits "55" and exponent -2, so one zero goes between the point and the digits.
    if (exponent < 0) return out.append("0.").append(size_t(-exponent - 1), '0').append(digits);
    size_t integer_digits = size_t(exponent) + 1;
    // 60 has digits "6" and exponent 1: two integer digits, so one zero is filled in before ".0".
    if (digits.size() <= integer_digits) return out.append(digits).append(integer_digits - digits.size(), '0').append(".0");
    return out.append(digits, 0, integer_digits).append(".").append(digits, integer_digits);
}

bool is_decimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t integer_end = skip_digits(text, at);
    bool digits = integer_end > at;
    at = integer_end;
    if (at < text.size() && text[at] == '.') {
        std::size_t fraction_end = skip_digits(text, at + 1);
        // Digits on one side of the point are enough, but a lone "." has none and is refused.
        digits = digits || fraction_end > at + 1;
        at = fraction_end;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent_end = skip_digits(text, at);
        // An "e" without digits after it makes the whole text invalid.
        if (exponent_end == at) return false;
        at = exponent_end;
    }
    return at == text.size();
}

std::string_view trim_ascii_space(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (text.empty() || (!is_space(text.front()) && !is_space(text.back()))) return text;  // most texts, without a search
    std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::optional<double> read_decimal(std::string_view text) {
    text = trim_ascii_space(text);
    if (std::optional<double> value = small_decimal(text)) return value;
    if (!is_decimal(text)) return std::nullopt;
    if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes no plus
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On this error from_chars leaves the value unset, so the magnitude decides: "1e-400" gives
    // -400 and becomes zero, while "1e400" gives 400 and falls through to the refusal below.
    if (error == std::errc::result_out_of_range && decimal_magnitude(text) < 0)
        return text.front() == '-' ? -0.0 : 0.0;  // underflow to a tiny value is harmless
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> read_brightness(std::string_view text) {
    std::string pointed(text);
    // A thousands separator is not recognised: "1,234.5" becomes "1.234.5" and is refused for its
    // second point.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return read_decimal(pointed);
}

}  // namespace zelvaro
