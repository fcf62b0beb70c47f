#pragma once
// Walking UTF-8 texts by code point: the table counts and compares characters, not bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

struct CodePoint {
    char32_t value = 0;    // U+FFFD for a byte that starts no valid sequence
    std::size_t offset = 0;  // first byte in the text
    std::size_t size = 0;    // bytes, 1 … 4
};

// The code points of `text` in order. A malformed byte stands for itself as one code point,
// so the pieces always cover the text and cutting at them never loses a byte.
std::vector<CodePoint> code_points(std::string_view text);

std::size_t code_point_count(std::string_view text);

// Whether `text` is shortest-form UTF-8 throughout.
bool is_valid_utf8(std::string_view text);
// `text` with every malformed byte replaced by U+FFFD, for echoing outside text in a message.
std::string valid_utf8(std::string_view text);

// White space around a typed name: ASCII controls 9–13 and 28–31, the blank and the Unicode
// spaces and separators.
bool is_white_space(char32_t c);
// `text` without the white space at its ends.
std::string_view trim_white_space(std::string_view text);

// Appends the UTF-8 bytes of code point `c` (up to U+10FFFF).
void append_utf8(std::string& out, char32_t c);

}  // namespace zelvaro
