#pragma once
// The short text of an object: one sentence wrapped into lines of at most 20 characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

inline constexpr std::size_t SHORT_TEXT_WIDTH = 20;  // code points per line

// "<class name>; visuelles Deep-Sky-Objekt. Entdeckt: <discoverer>, <year>."
std::string short_text_sentence(std::string_view class_name, std::string_view discoverer,
                                std::string_view discovery_year);

// The pieces a line break may fall between: each run of ASCII white space, and the text
// between runs cut after a hyphen that has two letters (or letter, hyphen, letter) before it
// and a letter, at most one more hyphen, and a letter after it ("Deep-", "Sky-", "Objekt.").
// Letters are those of the Latin, Greek and Cyrillic alphabets. The views point into `text`.
std::vector<std::string_view> wrap_chunks(std::string_view text);

// Greedy lines of at most `width` code points. White space is dropped at the end of every
// line and at the start of every line after the first. A chunk longer than `width` is never
// broken: it ends up alone on a line of its own.
std::vector<std::string> wrap_lines(std::string_view text, std::size_t width);

// wrap_lines joined with line feeds.
std::string wrapped_text(std::string_view text, std::size_t width);

}  // namespace zelvaro
