#pragma once
// Fuzz bytes read as an ordered JSON value, and back: the seeds are real values written so.
#include <string>
#include <string_view>

#include "exports/json.h"

namespace zelvaro::fuzzing {

// One tag byte per value (its value modulo 8: null, false, true, int64, double, string,
// array, object); eight little-endian bytes for a number; a 7-bit varint before the bytes of
// a string and before the items of an array or the members of an object. Strings are made
// valid UTF-8 (a malformed byte becomes U+FFFD); deep or long containers are cut; missing
// bytes read as zero. The rest of the input after the value is ignored.
JsonValue json_value_from_bytes(std::string_view bytes);

// The bytes json_value_from_bytes reads back as `value` (for UTF-8 strings and containers
// within the limits).
std::string bytes_from_json_value(const JsonValue& value);

}  // namespace zelvaro::fuzzing
