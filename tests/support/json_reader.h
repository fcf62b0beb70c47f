#pragma once
// Reading written JSON back in a test, through the strict reader, and finding one's way in it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "exports/json.h"
#include "support/strict_json.h"

namespace zelvaro::testing {

// The value of `text`; a text that the strict reader refuses fails the test loudly.
inline JsonValue read_json(std::string_view text) {
    std::optional<JsonValue> value = parse_strict_json(text);
    if (!value) throw std::runtime_error("no valid JSON");
    return *value;
}

// Navigation that fails loudly in a test.
inline const JsonObject& as_object(const JsonValue& v) {
    if (const auto* o = std::get_if<JsonObject>(&v.variant())) return *o;
    throw std::runtime_error("not an object");
}
inline const JsonArray& as_array(const JsonValue& v) {
    if (const auto* a = std::get_if<JsonArray>(&v.variant())) return *a;
    throw std::runtime_error("not an array");
}
inline const std::string& as_string(const JsonValue& v) {
    if (const auto* s = std::get_if<std::string>(&v.variant())) return *s;
    throw std::runtime_error("not a text");
}
inline const JsonValue* find_member(const JsonValue& v, std::string_view name) {
    for (const JsonMember& m : as_object(v))
        if (m.first == name) return &m.second;
    return nullptr;
}
inline const JsonValue& member(const JsonValue& v, std::string_view name) {
    if (const JsonValue* found = find_member(v, name)) return *found;
    throw std::runtime_error("no member \"" + std::string(name) + "\"");
}
inline std::vector<std::string> member_names(const JsonValue& v) {
    std::vector<std::string> names;
    for (const JsonMember& m : as_object(v)) names.push_back(m.first);
    return names;
}

}  // namespace zelvaro::testing
