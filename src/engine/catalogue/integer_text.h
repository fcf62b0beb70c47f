#pragma once
// Reading a whole number from text, as lenient integer readers do.
#include <optional>
#include <string>
#include <string_view>

namespace zelvaro {

// The base-10 integer that `utf8` spells, written canonically: no leading zeros, "-" only
// for a negative value ("031" → "31", " -007 " → "-7", "-0" → "0"). Accepted: surrounding
// white space, one leading sign, decimal digits of any script, single "_" between digits, at
// most 4300 digits. nullopt for anything else, including the empty text. `utf8` must be valid.
std::optional<std::string> integer_text(std::string_view utf8);

}  // namespace zelvaro
