/*
 * Formats doubles as fixed-point text and parses them back with std::to_chars and std::from_chars,
 * so the program's locale has no say in either direction. Reading runs in stages: white space is
 * trimmed, is_decimal checks the whole shape, and only then is the value converted. The shape
 * check comes first because from_chars by itself would take "nan", "inf" or a number followed by
 * other text.
 */
#include "table/number_text.h"

#include <algorithm>
#include <charconv>

namespace zelvaro {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_ascii_space(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::size_t skip_digits(std::string_view text, std::size_t at) {
    while (at < text.size() && is_digit(text[at])) ++at;
    return at;
}

// Whether `text` is exactly [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?.
bool is_decimal(std::string_view text) {
    // `at` moves past each accepted part in turn and must land on the end: "5.8x" stops at 3 of 4
    // and fails.
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t integer_end = skip_digits(text, at);
    bool digits = integer_end > at;
    at = integer_end;
    if (at < text.size() && text[at] == '.') {
        std::size_t fraction_end = skip_digits(text, at + 1);
        // "5." and ".5" both pass; a lone "." has no digit on either side and fails below.
        digits = digits || fraction_end > at + 1;
        at = fraction_end;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent_end = skip_digits(text, at);
        if (exponent_end == at) return false;
        at = exponent_end;
    }
    return at == text.size();
}

}  // namespace

std::string fixed_text(double value, int decimals) {
    // Wide enough for the largest double written out in full.
    std::string text(330 + std::max(decimals, 0), '\0');
    auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    // to_chars writes no terminator, so the text is cut at `end`; a failed conversion gives an
    // empty text.
    text.resize(error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

std::string signed_fixed_text(double value, int decimals) {
    std::string text = fixed_text(value, decimals);
    return text.starts_with('-') ? text : "+" + text;
}

std::optional<double> read_decimal(std::string_view text) {
    text = trim_ascii_space(text);
    if (!is_decimal(text)) return std::nullopt;
    if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes no plus
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed text can still fail here: "1e999" is out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> read_brightness(std::string_view text) {
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return read_decimal(pointed);
}

}  // namespace zelvaro
