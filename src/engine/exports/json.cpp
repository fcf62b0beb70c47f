/*
 * Serialises a JsonValue tree depth first into one string. write_json sets up a Writer over its
 * output buffer; value dispatches on the type held, and the array and object overloads call value
 * again one level deeper, so nesting depth is also recursion depth.
 */
#include "exports/json.h"

#include <cstdio>

#include "base/number_text.h"

namespace zelvaro {

namespace {

void write_string(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, count as below 0x20 and be escaped instead of copied.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Holds a reference and a view, so it must not outlive the buffer and the newline text it was
// built with.
struct Writer {
    std::string& out;
    std::string_view newline;

    void indent(int level) { out.append(size_t(level) * 2, ' '); }

    void value(const JsonValue& v, int level) {
        std::visit([&](const auto& x) { write(x, level); }, v.variant());
    }
    void write(std::nullptr_t, int) { out += "null"; }
    void write(bool b, int) { out += b ? "true" : "false"; }
    void write(std::int64_t i, int) { out += std::to_string(i); }
    void write(double d, int) { out += shortest_text(d); }
    void write(const std::string& s, int) { write_string(out, s); }
    void write(const JsonArray& array, int level) {
        // The path below would put a line break between the brackets of an empty array.
        if (array.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (size_t i = 0; i < array.size(); ++i) {
            out += i ? "," : "";
            out += newline;
            indent(level + 1);
            value(array[i], level + 1);
        }
        out += newline;
        indent(level);
        out += ']';
    }
    void write(const JsonObject& object, int level) {
        if (object.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (size_t i = 0; i < object.size(); ++i) {
            out += i ? "," : "";
            out += newline;
            indent(level + 1);
            // Keys are escaped like string values; repeated keys are written as often as they
            // occur.
            write_string(out, object[i].first);
            out += ": ";
            value(object[i].second, level + 1);
        }
        out += newline;
        indent(level);
        out += '}';
    }
};

}  // namespace

std::string write_json(const JsonValue& value, std::string_view newline) {
    std::string out;
    Writer{out, newline}.value(value, 0);
    return out;
}

}  // namespace zelvaro
