// The JSON writer: any ordered value → text that a strict reader reads back to the same
// value (a float that is no finite number is written as null, as documented).
#include <cmath>

#include "fuzz_check.h"
#include "json_value_bytes.h"
#include "support/strict_json.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

JsonValue as_written(const JsonValue& value) {
    const JsonValue::Variant& v = value.variant();
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? value : JsonValue(nullptr);
    if (const auto* a = std::get_if<JsonArray>(&v)) {
        JsonArray out;
        for (const JsonValue& item : *a) out.push_back(as_written(item));
        return out;
    }
    if (const auto* o = std::get_if<JsonObject>(&v)) {
        JsonObject out;
        for (const auto& [key, item] : *o) out.emplace_back(key, as_written(item));
        return out;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const JsonValue value = fuzzing::json_value_from_bytes(fuzzing::as_text(data, size));
    const JsonValue expected = as_written(value);
    for (std::string_view newline : {std::string_view("\n"), std::string_view("\r\n")}) {
        const std::string text = write_json(value, newline);
        const std::optional<JsonValue> read = testing::parse_strict_json(text);
        require(read.has_value(), "strenges JSON");
        require(testing::same_json(*read, expected), "derselbe Wert zurück");
    }
    return 0;
}
