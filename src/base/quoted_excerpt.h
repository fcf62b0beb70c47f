#pragma once
// A value the user gave, quoted in a message: „…“ around at most QUOTED_EXCERPT_LENGTH
// characters, so that a value of a hundred thousand characters gives a message of one line.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelvaro {

inline constexpr std::size_t QUOTED_EXCERPT_LENGTH = 60;

// "„52,52x“"; a longer text is cut after QUOTED_EXCERPT_LENGTH characters (code points, not
// bytes) and ends in "…": "„1234…“".
std::string quoted_excerpt(std::string_view text);

}  // namespace zelvaro
