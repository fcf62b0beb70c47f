/*
 * Reads arbitrary bytes as a JSON value and writes a value in the same layout. Reading moves one
 * shared cursor over the input and recurses into containers; writing visits the value's variant
 * and appends to one shared string. Both directions depend on the same tag order, little-endian
 * words and varint lengths, so a change to one needs its counterpart. Only the reader applies the
 * limits, so a larger value is written whole but read back cut.
 */
#include "json_value_bytes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "table/utf8.h"

namespace zelvaro::fuzzing {
namespace {

// Containers open at depths 0 to 23; one met at depth 24 becomes null, which bounds the recursion.
constexpr int MAX_DEPTH = 24;
constexpr std::uint64_t MAX_ITEMS = 64;
// Counted in raw bytes, before malformed ones grow into the three bytes of U+FFFD.
constexpr std::uint64_t MAX_STRING = 1024;

// The order is the byte format: existing seeds change meaning if it changes. A ninth tag would
// also need another modulus in value().
enum Tag : unsigned char { NUL, FALSE, TRUE, INT, DOUBLE, STRING, ARRAY, OBJECT };

class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    JsonValue value(int depth) {
        switch (byte() % 8) {
            case FALSE: return false;
            case TRUE: return true;
            case INT: return static_cast<std::int64_t>(word());
            case DOUBLE: return std::bit_cast<double>(word());
            case STRING: return string();
            case ARRAY: {
                // The count is consumed even when the depth limit then yields null; the items'
                // bytes stay and are read as whatever follows.
                std::uint64_t count = std::min(varint(), MAX_ITEMS);
                if (depth >= MAX_DEPTH) return nullptr;
                JsonArray items;
                for (std::uint64_t i = 0; i < count && more(); ++i) items.push_back(value(depth + 1));
                return items;
            }
            case OBJECT: {
                std::uint64_t count = std::min(varint(), MAX_ITEMS);
                if (depth >= MAX_DEPTH) return nullptr;
                JsonObject members;
                for (std::uint64_t i = 0; i < count && more(); ++i) {
                    // A statement of its own, because the order in which call arguments are
                    // evaluated is unspecified and the key's bytes come first.
                    std::string key = string();
                    members.emplace_back(std::move(key), value(depth + 1));
                }
                return members;
            }
            default: return nullptr;
        }
    }

private:
    bool more() const { return at_ < bytes_.size(); }
    // The cursor stops at the end, so the subtraction in string() cannot wrap.
    unsigned char byte() { return more() ? static_cast<unsigned char>(bytes_[at_++]) : 0; }
    std::uint64_t word() {
        std::uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w |= std::uint64_t(byte()) << (8 * i);
        return w;
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Nine groups of seven bits at most, so the shift stays below 64. AC 02 gives 44 + (2 <<
        // 7) = 300.
        for (int shift = 0; shift < 63; shift += 7) {
            unsigned char b = byte();
            v |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        return v;
    }
    std::string string() {
        // A braced list is evaluated from left to right, so varint() has moved at_ before the
        // remaining length is taken.
        std::uint64_t size = std::min({varint(), MAX_STRING, std::uint64_t(bytes_.size() - at_)});
        std::string_view raw = bytes_.substr(at_, size);
        at_ += size;
        std::string text;
        for (const CodePoint& p : code_points(raw)) append_utf8(text, p.value);
        return text;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

void put_varint(std::string& out, std::uint64_t v) {
    // The body runs once even for 0, which needs its one byte.
    do {
        unsigned char b = v & 0x7F;
        v >>= 7;
        out += char(v ? b | 0x80 : b);
    } while (v);
}

void put_word(std::string& out, std::uint64_t w) {
    for (int i = 0; i < 8; ++i) out += char((w >> (8 * i)) & 0xFF);
}

void put_string(std::string& out, const std::string& s) {
    put_varint(out, s.size());
    out += s;
}

struct Writer {
    std::string& out;
    void operator()(std::nullptr_t) { out += char(NUL); }
    void operator()(bool b) { out += char(b ? TRUE : FALSE); }
    void operator()(std::int64_t i) {
        out += char(INT);
        put_word(out, static_cast<std::uint64_t>(i));
    }
    void operator()(double d) {
        out += char(DOUBLE);
        // The bits are copied unchanged, so -0.0 and NaN keep theirs.
        put_word(out, std::bit_cast<std::uint64_t>(d));
    }
    void operator()(const std::string& s) {
        out += char(STRING);
        put_string(out, s);
    }
    void operator()(const JsonArray& a) {
        out += char(ARRAY);
        put_varint(out, a.size());
        for (const JsonValue& v : a) std::visit(*this, v.variant());
    }
    void operator()(const JsonObject& o) {
        out += char(OBJECT);
        put_varint(out, o.size());
        for (const auto& [key, v] : o) {
            put_string(out, key);
            std::visit(*this, v.variant());
        }
    }
};

}  // namespace

JsonValue json_value_from_bytes(std::string_view bytes) { return Bytes(bytes).value(0); }

std::string bytes_from_json_value(const JsonValue& value) {
    std::string out;
    std::visit(Writer{out}, value.variant());
    return out;
}

}  // namespace zelvaro::fuzzing
