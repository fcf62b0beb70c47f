/*
 * Reads a JSON text by recursive descent and compares two parsed values strictly. One Reader walks
 * the text once, from front to back: document() asks element() for the single value, value() picks
 * a method by the first character, and arrays and objects call element() again for what they hold.
 * The methods share one position, which moves only forward, so nothing is ever read twice. Failure
 * is an empty optional that each caller passes up at once, leaving the position wherever it
 * stopped.
 */
#include "strict_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "table/utf8.h"

namespace zelvaro::testing {
namespace {

// The outermost value has depth 0, so 257 arrays may be nested when the innermost is empty; a
// number inside that one would be at depth 257 and is refused. The limit bounds the recursion.
constexpr int MAX_DEPTH = 256;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // element() has already skipped the blanks after the value, so anything left is a second
    // token: for "1 2" the position stops at 2 while the size is 3. Call it once per Reader, since
    // the position is not reset.
    std::optional<JsonValue> document() {
        std::optional<JsonValue> value = element(0);
        if (value && at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    bool more() const { return at_ < text_.size(); }
    // At the end this gives the same '\0' as a NUL in the text, which is why take() also asks
    // more().
    char peek() const { return more() ? text_[at_] : '\0'; }
    bool take(char c) {
        if (peek() != c || !more()) return false;
        ++at_;
        return true;
    }
    // Moves on only when the whole word matches; a text that ends inside the word gives a shorter
    // substring and fails the comparison.
    bool take(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    void blanks() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }

    std::optional<JsonValue> element(int depth) {
        blanks();
        std::optional<JsonValue> v = value(depth);
        blanks();
        return v;
    }

    // Expects the blanks before the value to be gone. Whatever starts no other kind of value goes
    // to number(), which refuses it unless it is a minus sign or a digit.
    std::optional<JsonValue> value(int depth) {
        if (depth > MAX_DEPTH || !more()) return std::nullopt;
        switch (peek()) {
            case '{': return object(depth);
            case '[': return array(depth);
            case '"': {
                std::optional<std::string> s = string();
                if (!s) return std::nullopt;
                return JsonValue(std::move(*s));
            }
            case 't': return take("true") ? std::optional<JsonValue>(true) : std::nullopt;
            case 'f': return take("false") ? std::optional<JsonValue>(false) : std::nullopt;
            case 'n': return take("null") ? std::optional<JsonValue>(nullptr) : std::nullopt;
            default: return number();
        }
    }

    // The caller has seen the '['. An empty array is settled before the loop, so after a comma an
    // element must follow: in "[1,]" the ']' reaches number(), which finds no digits.
    std::optional<JsonValue> array(int depth) {
        ++at_;
        JsonArray items;
        blanks();
        if (take(']')) return JsonValue(std::move(items));
        for (;;) {
            std::optional<JsonValue> item = element(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
            if (take(']')) return JsonValue(std::move(items));
            if (!take(',')) return std::nullopt;
        }
    }

    // Works like array(), with a quoted key and a colon before each element. Members are appended
    // in the order of the text, and a repeated key is kept as another member.
    std::optional<JsonValue> object(int depth) {
        ++at_;
        JsonObject members;
        blanks();
        if (take('}')) return JsonValue(std::move(members));
        for (;;) {
            blanks();
            if (peek() != '"') return std::nullopt;
            std::optional<std::string> key = string();
            if (!key) return std::nullopt;
            blanks();
            if (!take(':')) return std::nullopt;
            std::optional<JsonValue> item = element(depth + 1);
            if (!item) return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*item));
            if (take('}')) return JsonValue(std::move(members));
            if (!take(',')) return std::nullopt;
        }
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
    std::size_t digits() {
        std::size_t start = at_;
        while (more() && is_digit(peek())) ++at_;
        return at_ - start;
    }

    // Checks the grammar by hand first, because from_chars alone would also take "01" or "1.".
    // Only then is the checked stretch, minus sign included, converted.
    std::optional<JsonValue> number() {
        const std::size_t start = at_;
        take('-');
        if (take('0')) {
            if (is_digit(peek())) return std::nullopt;  // no leading zeros
        } else if (digits() == 0) {
            return std::nullopt;
        }
        bool integer = true;
        if (take('.')) {
            integer = false;
            if (digits() == 0) return std::nullopt;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            integer = false;
            // At most one sign: in "1e+-5" the minus is left standing and the digit count is zero.
            if (!take('+')) take('-');
            if (digits() == 0) return std::nullopt;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        // An integer beyond int64 falls through to double: 9223372036854775807 stays an integer,
        // 9223372036854775808 becomes a double.
        if (integer) {
            std::int64_t i = 0;
            auto [end, error] = std::from_chars(first, last, i);
            if (error == std::errc() && end == last) return JsonValue(i);
        }
        double d = 0;
        auto [end, error] = std::from_chars(first, last, d);
        if (error != std::errc() || end != last) return std::nullopt;
        return JsonValue(d);
    }

    // Reads exactly four hex digits of either case; "00e9" gives 14 * 16 + 9 = 233. The
    // subtraction cannot wrap, as the position never passes the end.
    std::optional<unsigned> hex4() {
        if (text_.size() - at_ < 4) return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[at_++];
            unsigned digit = is_digit(c) ? unsigned(c - '0')
                           : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                           : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                  : 16u;
            if (digit == 16) return std::nullopt;
            value = value * 16 + digit;
        }
        return value;
    }

    // Starts just after the backslash and returns one whole code point, so a surrogate pair is
    // read here as a unit.
    std::optional<char32_t> escape() {
        if (!more()) return std::nullopt;
        switch (text_[at_++]) {
            case '"': return U'"';
            case '\\': return U'\\';
            case '/': return U'/';
            case 'b': return U'\b';
            case 'f': return U'\f';
            case 'n': return U'\n';
            case 'r': return U'\r';
            case 't': return U'\t';
            case 'u': break;
            default: return std::nullopt;
        }
        std::optional<unsigned> unit = hex4();
        // A low surrogate may not come first.
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF)) return std::nullopt;
        if (*unit < 0xD800 || *unit > 0xDBFF) return char32_t(*unit);
        if (!take("\\u")) return std::nullopt;
        std::optional<unsigned> low = hex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return char32_t(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    }

    // One UTF-8 sequence copied as it is, checked strictly.
    bool utf8_sequence(std::string& out) {
        // Zero past the end is no continuation byte, so a sequence cut short fails the range
        // checks below.
        auto byte = [&](std::size_t k) { return at_ + k < text_.size() ? static_cast<unsigned char>(text_[at_ + k]) : 0; };
        const unsigned char lead = byte(0);
        std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (size == 0) return false;
        // The second byte has a narrower range after four leads: E0 and F0 would otherwise allow
        // overlong forms, ED the surrogates, and F4 code points above 10FFFF.
        unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (byte(1) < low || byte(1) > high) return false;
        for (std::size_t k = 2; k < size; ++k)
            if (byte(k) < 0x80 || byte(k) > 0xBF) return false;
        out.append(text_.substr(at_, size));
        at_ += size;
        return true;
    }

    // Starts on the opening quote and ends after the closing one; a text that ends earlier is
    // refused.
    std::optional<std::string> string() {
        ++at_;
        std::string out;
        for (;;) {
            if (!more()) return std::nullopt;
            auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c < 0x20) return std::nullopt;
            if (c == '\\') {
                ++at_;
                std::optional<char32_t> code = escape();
                if (!code) return std::nullopt;
                append_utf8(out, *code);
            } else if (c < 0x80) {
                out += char(c);
                ++at_;
            } else if (!utf8_sequence(out)) {
                return std::nullopt;
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> parse_strict_json(std::string_view text) { return Reader(text).document(); }

// Kinds must match first, so the integer 1 differs from 1.0, and the std::get calls below cannot
// throw. Object members are compared by position: the same members in another order are not equal.
bool same_json(const JsonValue& a, const JsonValue& b) {
    if (a.variant().index() != b.variant().index()) return false;
    if (const auto* x = std::get_if<double>(&a.variant())) {
        double y = std::get<double>(b.variant());
        // NaN equals NaN here, unlike with ==.
        return (*x == y && std::signbit(*x) == std::signbit(y)) || (std::isnan(*x) && std::isnan(y));
    }
    if (const auto* x = std::get_if<JsonArray>(&a.variant())) {
        const JsonArray& y = std::get<JsonArray>(b.variant());
        if (x->size() != y.size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if (!same_json((*x)[i], y[i])) return false;
        return true;
    }
    if (const auto* x = std::get_if<JsonObject>(&a.variant())) {
        const JsonObject& y = std::get<JsonObject>(b.variant());
        if (x->size() != y.size()) return false;
        for (std::size_t i = 0; i < x->size(); ++i)
            if ((*x)[i].first != y[i].first || !same_json((*x)[i].second, y[i].second)) return false;
        return true;
    }
    return a == b;
}

}  // namespace zelvaro::testing
