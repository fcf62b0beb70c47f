/*
 * Builds JSON text from a JsonValue tree by recursion. write_json hands its string to a Writer,
 * whose value picks the write overload for the type held; the array and object overloads call
 * value again one level deeper. Every part appends to that same string, so the call order is the
 * output order.
 */
#include "exports/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelvaro {

// Fixed notation for exponents -4 to 15, otherwise scientific with at least two exponent digits.
// Fixed output has a decimal point even for whole numbers, so 0 becomes "0.0" and stays
// recognisable as a float.
std::string format_json_float(double value) {
    if (!std::isfinite(value)) return "null";  // never produced by the engine; keeps the file valid
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, result.ptr - buf);  // e.g. "-1.2345e+02", shortest digits
    size_t e = sci.find('e');
    bool negative = sci.front() == '-';
    std::string digits;
    // Drops sign and point: "-1.2345e+02" leaves "12345", and the exponent 2 alone says where the
    // point goes.
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    // to_chars writes no terminating zero, so atoi gets a copy that has one.
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    // 1e16 becomes "1e+16" and 1.5e-7 becomes "1.5e-07".
    if (exponent < -4 || exponent >= 16) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        out += exponent < 0 ? "e-" : "e+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        return out.append(std::to_string(magnitude));
    }
    // 1.2e-4 has digits "12" and exponent -4: three zeros after the point give "0.00012".
    if (exponent < 0) return out.append("0.").append(size_t(-exponent - 1), '0').append(digits);
    size_t integer_digits = size_t(exponent) + 1;
    // 1200 has digits "12" and four integer places, so two zeros are added: "1200.0".
    if (digits.size() <= integer_digits) return out.append(digits).append(integer_digits - digits.size(), '0').append(".0");
    // "12345" with three integer places splits into "123.45".
    return out.append(digits, 0, integer_digits).append(".").append(digits, integer_digits);
}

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
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be escaped one by one instead of passing unchanged.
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

// Borrows both the output string and the newline text, so both must outlive it.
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
    void write(double d, int) { out += format_json_float(d); }
    void write(const std::string& s, int) { write_string(out, s); }
    void write(const JsonArray& array, int level) {
        if (array.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (size_t i = 0; i < array.size(); ++i) {
            // The comma goes before each element but the first, so none trails the last.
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
        // Members keep their stored order, and a repeated name is written again.
        if (object.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (size_t i = 0; i < object.size(); ++i) {
            out += i ? "," : "";
            out += newline;
            indent(level + 1);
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
