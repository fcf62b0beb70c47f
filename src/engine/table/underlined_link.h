#pragma once
#include <string>
#include <string_view>

namespace zelvaro {

// `text` with U+0332 COMBINING LOW LINE after every code point, blanks included, so that it
// reads as a link: "Galaxie" becomes 14 code points.
std::string underlined_link(std::string_view text);

}  // namespace zelvaro
