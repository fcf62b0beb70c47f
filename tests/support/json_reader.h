#pragma once
// A strict JSON reader for the tests: the grammar and nothing more (no trailing commas, no
// leading zeros, no raw control characters, no duplicate member names, nothing after the
// value). Members keep their order; a number with a point or an exponent reads as a double,
// any other as an integer, so a float written without its point shows up.
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exports/json.h"

namespace zelvaro::testing {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue value = read_value();
        skip_space();
        if (at_ < text_.size()) fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON at byte " + std::to_string(at_) + ": " + what);
    }
    void skip_space() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++at_;
    }
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    JsonValue read_value() {
        skip_space();
        char c = peek();
        if (c == '{') return read_object();
        if (c == '[') return read_array();
        if (c == '"') return read_string();
        if (literal("true")) return true;
        if (literal("false")) return false;
        if (literal("null")) return nullptr;
        if (c == '-' || (c >= '0' && c <= '9')) return read_number();
        fail("no value");
    }

    JsonValue read_object() {
        expect('{');
        JsonObject members;
        skip_space();
        if (peek() == '}') {
            ++at_;
            return members;
        }
        while (true) {
            skip_space();
            std::string name = read_string();
            for (const JsonMember& m : members)
                if (m.first == name) fail("member \"" + name + "\" twice");
            skip_space();
            expect(':');
            JsonValue value = read_value();
            members.emplace_back(std::move(name), std::move(value));
            skip_space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect('}');
            return members;
        }
    }

    JsonValue read_array() {
        expect('[');
        JsonArray elements;
        skip_space();
        if (peek() == ']') {
            ++at_;
            return elements;
        }
        while (true) {
            elements.push_back(read_value());
            skip_space();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect(']');
            return elements;
        }
    }

    unsigned hex4() {
        if (at_ + 4 > text_.size()) fail("short \\u escape");
        unsigned value = 0;
        auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) fail("bad \\u escape");
        at_ += 4;
        return value;
    }

    static void append_utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }

    std::string read_string() {
        expect('"');
        std::string out;
        while (true) {
            if (at_ >= text_.size()) fail("unterminated string");
            char c = text_[at_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("raw control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = peek();
            ++at_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t code = hex4();
                if (code >= 0xd800 && code < 0xdc00) {
                    if (!literal("\\u")) fail("lone surrogate");
                    char32_t low = hex4();
                    if (low < 0xdc00 || low >= 0xe000) fail("bad surrogate pair");
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                } else if (code >= 0xdc00 && code < 0xe000) {
                    fail("lone surrogate");
                }
                append_utf8(out, code);
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    JsonValue read_number() {
        size_t start = at_;
        if (peek() == '-') ++at_;
        auto digits = [&] {
            size_t first = at_;
            while (peek() >= '0' && peek() <= '9') ++at_;
            return at_ - first;
        };
        if (peek() == '0') {
            ++at_;
            if (peek() >= '0' && peek() <= '9') fail("leading zero");
        } else if (digits() == 0) {
            fail("no digits");
        }
        bool floating = false;
        if (peek() == '.') {
            ++at_;
            floating = true;
            if (digits() == 0) fail("no digits after the point");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            floating = true;
            if (peek() == '+' || peek() == '-') ++at_;
            if (digits() == 0) fail("no digits in the exponent");
        }
        std::string_view number = text_.substr(start, at_ - start);
        if (floating) {
            double value = 0;
            auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
            if (error != std::errc() || end != number.data() + number.size()) fail("bad number");
            return value;
        }
        std::int64_t value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size()) fail("integer out of range");
        return value;
    }

    std::string_view text_;
    size_t at_ = 0;
};

inline JsonValue read_json(std::string_view text) { return JsonReader(text).document(); }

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
