/*
 * Decodes, checks, repairs, trims and writes UTF-8. The reading functions all step through the
 * text with decode_at, which reports a malformed byte as a replacement of size 1. That size always
 * advances the loops and also tells a bad byte from a genuine U+FFFD, which takes three bytes.
 */
#include "table/utf8.h"

namespace zelvaro {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that starts at `at`, or a one-byte replacement when the bytes are no
// shortest-form UTF-8 sequence.
CodePoint decode_at(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    // Size 0 marks bytes that cannot start a sequence: continuation bytes, 0xC0 and 0xC1, which
    // could only begin overlong forms, and everything from 0xF5 up.
    std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5                  ? 4
                                                                   : 0;
    if (size == 1) return {lead, at, 1};
    // Only one byte is consumed on failure, so decoding resumes at the very next byte. A
    // three-byte sequence cut after two bytes therefore yields two replacements.
    if (size == 0 || at + size > text.size()) return {REPLACEMENT, at, 1};
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for sizes 2, 3 and 4.
    // For "ü", the bytes C3 BC, this gives 3, and the loop makes it 3 × 64 + 60 = 252, or U+00FC.
    char32_t value = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        auto byte = static_cast<unsigned char>(text[at + i]);
        if (!is_continuation(byte)) return {REPLACEMENT, at, 1};
        value = (value << 6) | (byte & 0x3F);
    }
    // Size 2 needs no test here, because its lead bytes start at 0xC2.
    bool overlong = (size == 3 && value < 0x800) || (size == 4 && value < 0x10000);
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return {REPLACEMENT, at, 1};
    return {value, at, size};
}

}  // namespace

std::vector<CodePoint> code_points(std::string_view text) {
    std::vector<CodePoint> points;
    // An upper bound, as every code point takes at least one byte.
    points.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        points.push_back(decode_at(text, at));
        at += points.back().size;
    }
    return points;
}

std::size_t code_point_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) at += decode_at(text, at).size;
    return count;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = decode_at(text, at);
        // Both conditions are needed: a U+FFFD properly written in the text has size 3 and is
        // valid.
        if (point.value == REPLACEMENT && point.size == 1) return false;
        at += point.size;
    }
    return true;
}

std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const CodePoint& point : code_points(text)) {
        // A bad byte grows from one byte to three, so the result can be longer than the input.
        // Well-formed sequences are copied unchanged.
        if (point.value == REPLACEMENT && point.size == 1) append_utf8(out, REPLACEMENT);
        else out.append(text.substr(point.offset, point.size));
    }
    return out;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x20) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
    // Trimming works on code points because some blanks take several bytes, such as U+00A0 with C2
    // A0. A malformed byte is not white space and stops the trimming.
    std::vector<CodePoint> points = code_points(text);
    size_t first = 0, last = points.size();
    while (first < last && is_white_space(points[first].value)) ++first;
    while (last > first && is_white_space(points[last - 1].value)) --last;
    // Blank or empty text ends here, before points[last - 1] could be read with last at 0.
    if (first == last) return {};
    const size_t begin = points[first].offset, end = points[last - 1].offset + points[last - 1].size;
    return text.substr(begin, end - begin);
}

// Expects a valid code point, since the bits are split without a check. U+FFFD takes the
// three-byte branch and becomes EF BF BD.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace zelvaro
