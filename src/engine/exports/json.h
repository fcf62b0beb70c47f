#pragma once
// An ordered JSON value and the one writer every JSON file of the program goes through.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zelvaro {

class JsonValue;
using JsonArray = std::vector<JsonValue>;
using JsonMember = std::pair<std::string, JsonValue>;
using JsonObject = std::vector<JsonMember>;  // members in insertion order

class JsonValue {
public:
    using Variant = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, JsonArray, JsonObject>;

    JsonValue() : value_(nullptr) {}
    JsonValue(std::nullptr_t) : value_(nullptr) {}
    JsonValue(bool b) : value_(b) {}
    JsonValue(int i) : value_(std::int64_t(i)) {}
    JsonValue(std::int64_t i) : value_(i) {}
    JsonValue(double d) : value_(d) {}
    JsonValue(const char* s) : value_(std::string(s)) {}
    JsonValue(std::string s) : value_(std::move(s)) {}
    JsonValue(std::string_view s) : value_(std::string(s)) {}
    JsonValue(JsonArray a) : value_(std::move(a)) {}
    JsonValue(JsonObject o) : value_(std::move(o)) {}

    const Variant& variant() const { return value_; }
    bool operator==(const JsonValue&) const = default;

private:
    Variant value_;
};

// The line ending of JSON, text and clipboard output on this platform.
#ifdef _WIN32
inline constexpr std::string_view PLATFORM_NEWLINE = "\r\n";
#else
inline constexpr std::string_view PLATFORM_NEWLINE = "\n";
#endif

// Two-blank indentation, ": " and "," as separators, non-ASCII as itself, lower-case \u00xx
// escapes, floats in their shortest round-trip form (shortest_text), no final line break.
std::string write_json(const JsonValue& value, std::string_view newline = PLATFORM_NEWLINE);

}  // namespace zelvaro
