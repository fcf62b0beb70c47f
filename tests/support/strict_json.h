#pragma once
// A strict JSON reader for checking what the writer produces: it refuses whatever a lenient
// reader would let pass, so that a round trip through it proves the text is valid JSON.
#include <optional>
#include <string_view>

#include "exports/json.h"

namespace zelvaro::testing {

// The one value of `text` (RFC 8259: only blank, tab, LF and CR between tokens, no trailing
// commas, no leading zeros, escaped control characters, strict UTF-8 with paired surrogate
// escapes, nothing after the value). Integers that fit are int64, other numbers double;
// a number the double range cannot hold
// (too large or too small) is refused. nullopt for anything else.
std::optional<JsonValue> parse_strict_json(std::string_view text);

// Equality that also tells 0.0 from -0.0: the writer must keep the sign.
bool same_json(const JsonValue& a, const JsonValue& b);

}  // namespace zelvaro::testing
