/*
 * Rewrites a spelled integer as canonical ASCII digits without computing its value, so no integer
 * type can overflow. integer_text() decodes the bytes with code_points(), trims with is_space(),
 * takes a sign and maps each remaining character through digit_value().
 */
#include "catalogue/integer_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zelvaro {
namespace {

// Longer digit strings are refused rather than converted (a guard against costly input).
constexpr std::size_t MAX_DIGITS = 4300;

// First code point of every run of ten decimal digits 0 … 9 (Unicode 14).
constexpr std::array<char32_t, 66> DIGIT_ZEROS = {
    0x30,    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,
    0xC66,   0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E950, 0x1FBF0,
};

// The last run starting at or below c is the only one that can hold it, which relies on
// DIGIT_ZEROS being sorted. For U+0665 the search stops at 0x6F0, the entry before is 0x660, and
// the result is 5; "A" lies 17 above 0x30 and is refused.
std::optional<int> digit_value(char32_t c) {
    auto it = std::upper_bound(DIGIT_ZEROS.begin(), DIGIT_ZEROS.end(), c);
    if (it == DIGIT_ZEROS.begin()) return std::nullopt;
    char32_t zero = *(it - 1);
    if (c - zero >= 10) return std::nullopt;
    return static_cast<int>(c - zero);
}

// ASCII \x1c … \x1f are not white space here, unlike in some Unicode tables.
bool is_space(char32_t c) {
    switch (c) {
        case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F:
        case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

// Code points of a text that is known to be valid UTF-8.
std::u32string code_points(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. D9 A5 gives 0x19, shifted to 0x640, plus 0x25, so U+0665.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

}  // namespace

std::optional<std::string> integer_text(std::string_view utf8) {
    std::u32string text = code_points(utf8);
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_space(text[begin])) ++begin;
    while (end > begin && is_space(text[end - 1])) --end;

    bool negative = false;
    if (begin < end && (text[begin] == U'+' || text[begin] == U'-')) {
        negative = text[begin] == U'-';
        ++begin;
    }
    std::string digits;
    bool after_digit = false;
    for (std::size_t i = begin; i < end; ++i) {
        // An underscore needs a digit directly before it and may not come last: "1_000" passes,
        // while "_1", "1__0" and "1_" are refused.
        if (text[i] == U'_') {
            if (!after_digit || i + 1 == end) return std::nullopt;
            after_digit = false;
            continue;
        }
        std::optional<int> value = digit_value(text[i]);
        if (!value) return std::nullopt;
        digits.push_back(static_cast<char>('0' + *value));
        after_digit = true;
    }
    // No digits are left for an empty text or a lone sign. Leading zeros count towards the limit,
    // since they are removed only afterwards.
    if (digits.empty() || digits.size() > MAX_DIGITS) return std::nullopt;

    std::size_t first = digits.find_first_not_of('0');
    // Returning before the sign is written keeps a negative zero from becoming "-0".
    if (first == std::string::npos) return "0";
    std::string canonical = negative ? "-" : "";
    // Copies from the first non-zero digit to the end: "-0050" has digits "0050", first is 2, and
    // the result is "-50".
    canonical.append(digits, first);
    return canonical;
}

}  // namespace zelvaro
