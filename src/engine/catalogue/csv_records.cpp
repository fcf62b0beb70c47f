/*
 * Splits a UTF-8 text into records with a four-state machine. next() calls read_fields() until
 * that reports the end or a fault; read_fields() skips blank lines, then asks peek() for the kind
 * and byte length of the character at pos_. Peeking never moves pos_; the reading loop does.
 * Characters collect in field_ through append(), and end_field() hands the finished field to the
 * caller before the buffer is reused.
 */
#include "catalogue/csv_records.h"

#include <array>

namespace zelvaro {
namespace {

enum class ByteKind : unsigned char { plain, delimiter, quote, line_end, multibyte };

constexpr std::array<ByteKind, 256> BYTE_KINDS = [] {
    // Value-initialisation makes every byte plain, the enumerator with value 0, so only the
    // exceptions are set below. Control bytes not listed there, such as NUL and TAB, stay ordinary
    // characters.
    std::array<ByteKind, 256> kinds{};
    for (int b = 0x80; b < 0x100; ++b) kinds[b] = ByteKind::multibyte;
    // LF, VT, FF, CR and the file, group and record separators end a line.
    for (int b : {0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E}) kinds[b] = ByteKind::line_end;
    kinds[';'] = ByteKind::delimiter;
    kinds['"'] = ByteKind::quote;
    return kinds;
}();

bool in_range(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

}  // namespace

CsvRecords::Char CsvRecords::peek() const {
    // The end has size 0, so advancing by it is harmless and peeking again gives the same answer.
    if (pos_ == text_.size()) return {Kind::end, 0};
    switch (BYTE_KINDS[static_cast<unsigned char>(text_[pos_])]) {
        case ByteKind::plain: return {Kind::plain, 1};
        case ByteKind::delimiter: return {Kind::delimiter, 1};
        case ByteKind::quote: return {Kind::quote, 1};
        case ByteKind::line_end: return {Kind::line_end, 1};
        case ByteKind::multibyte: break;
    }
    return peek_multibyte();
}

// One UTF-8 sequence of two to four bytes, checked strictly: no overlong forms, no
// surrogates, nothing above U+10FFFF. U+0085, U+2028 and U+2029 end a line.
CsvRecords::Char CsvRecords::peek_multibyte() const {
    // Past the end of the text this gives 0, which is no valid continuation byte, so a sequence
    // cut off by the end is invalid rather than read out of bounds.
    auto at = [&](std::size_t k) {
        return pos_ + k < text_.size() ? static_cast<unsigned char>(text_[pos_ + k]) : 0;
    };
    const unsigned char lead = at(0), second = at(1);
    std::size_t size = 0;
    unsigned char low = 0x80, high = 0xBF;
    // Continuation bytes 0x80 to 0xBF cannot lead, and 0xC0 and 0xC1 could only start overlong
    // forms, so all of these fall through to invalid.
    if (in_range(lead, 0xC2, 0xDF)) size = 2;
    else if (in_range(lead, 0xE0, 0xEF)) size = 3;
    else if (in_range(lead, 0xF0, 0xF4)) size = 4;
    else return {Kind::invalid, 0};
    // For four lead bytes the second byte has a narrower range: E0 A0 starts at U+0800, ED 9F
    // stops at U+D7FF just below the surrogates, F0 90 starts at U+10000 and F4 8F stops at
    // U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (!in_range(second, low, high)) return {Kind::invalid, 0};
    for (std::size_t k = 2; k < size; ++k)
        if (!in_range(at(k), 0x80, 0xBF)) return {Kind::invalid, 0};

    const bool next_line = (lead == 0xC2 && second == 0x85) ||
                           (lead == 0xE2 && second == 0x80 && (at(2) == 0xA8 || at(2) == 0xA9));
    return {next_line ? Kind::line_end : Kind::plain, size};
}

void CsvRecords::begin_field() {
    field_.clear();
    field_characters_ = 0;
}

// The handler gets a view into field_, so the buffer may be cleared only after the call returns.
void CsvRecords::end_field(const FieldHandler& field) {
    field(position_++, field_);
    begin_field();
}

// The limit counts characters, not bytes: "ä" adds two bytes but one character. Exactly
// FIELD_LIMIT characters still pass; one more returns false and leaves field_ as it was.
bool CsvRecords::append(std::size_t begin, std::size_t size, std::size_t characters) {
    field_characters_ += characters;
    if (field_characters_ > FIELD_LIMIT) return false;
    field_.append(text_.substr(begin, size));
    return true;
}

// Length of the run of one-byte ordinary characters from `from`; `also_plain` is the one
// special character that counts as ordinary in the current state.
std::size_t CsvRecords::plain_run(std::size_t from, Kind also_plain) const {
    const ByteKind extra = also_plain == Kind::quote ? ByteKind::quote : ByteKind::delimiter;
    std::size_t end = from;
    while (end < text_.size()) {
        ByteKind kind = BYTE_KINDS[static_cast<unsigned char>(text_[end])];
        if (kind != ByteKind::plain && kind != extra) break;
        ++end;
    }
    return end - from;
}

CsvRecords::Step CsvRecords::next(const FieldHandler& field) {
    // Once the end or a fault is reached, the stored step is returned and the handler is not
    // called again.
    if (!finished_) {
        last_ = read_fields(field);
        finished_ = last_ != Step::record;
    }
    return last_;
}

CsvRecords::Step CsvRecords::read_fields(const FieldHandler& field) {
    position_ = 0;
    // This also absorbs the LF of a CR LF pair: CR has ended the record before, and the LF left
    // over looks like a blank line here.
    for (;;) {  // blank lines
        Char c = peek();
        if (c.kind == Kind::end) return Step::end;
        if (c.kind == Kind::invalid) return Step::fault;
        if (c.kind != Kind::line_end) break;
        pos_ += c.size;
    }

    enum class State { field_start, unquoted, quoted, quote_in_quoted };
    State state = State::field_start;
    begin_field();
    for (;;) {
        const std::size_t at = pos_;
        const Char c = peek();
        if (c.kind == Kind::invalid) return Step::fault;
        pos_ += c.size;
        // The field in progress is not handed over, though earlier fields of the same record
        // already were.
        if (c.kind == Kind::end) return Step::end;  // cut before its line end
        const bool ends_record = c.kind == Kind::line_end;
        switch (state) {
            case State::field_start:
                // Blank lines are gone by now, so a line end here follows a delimiter and closes
                // an empty last field: "a;" gives "a" and "".
                if (ends_record) {
                    end_field(field);
                    return Step::record;
                }
                // A quote opens a quoted field only as its very first character.
                if (c.kind == Kind::quote) {
                    state = State::quoted;
                    break;
                }
                if (c.kind == Kind::delimiter) {
                    end_field(field);
                    break;
                }
                state = State::unquoted;
                [[fallthrough]];
            case State::unquoted:
                if (ends_record) {
                    end_field(field);
                    return Step::record;
                }
                if (c.kind == Kind::delimiter) {
                    end_field(field);
                    state = State::field_start;
                    break;
                }
                // pos_ is already one past the first character, hence the 1 added to the run. All
                // characters of the run are single bytes, so its length serves as both byte and
                // character count.
                if (c.size == 1) {
                    std::size_t run = 1 + plain_run(pos_, Kind::quote);
                    if (!append(at, run, run)) return Step::fault;
                    pos_ = at + run;
                } else if (!append(at, c.size, 1)) {
                    return Step::fault;
                }
                break;
            case State::quoted:
                // The line end is dropped, so a quoted "a", line break, "b" becomes "ab".
                if (c.kind == Kind::line_end) break;
                if (c.kind == Kind::quote) {
                    state = State::quote_in_quoted;
                    break;
                }
                if (c.size == 1) {
                    std::size_t run = 1 + plain_run(pos_, Kind::delimiter);
                    if (!append(at, run, run)) return Step::fault;
                    pos_ = at + run;
                } else if (!append(at, c.size, 1)) {
                    return Step::fault;
                }
                break;
            case State::quote_in_quoted:
                if (ends_record) {
                    end_field(field);
                    return Step::record;
                }
                if (c.kind == Kind::delimiter) {
                    end_field(field);
                    state = State::field_start;
                    break;
                }
                // The quote before this character was held back until now. A second quote makes
                // the pair one literal quote and the field stays quoted; other text joins the
                // field, which goes on unquoted, so "a"b;c gives ab and c.
                if (!append(at, c.size, 1)) return Step::fault;
                state = c.kind == Kind::quote ? State::quoted : State::unquoted;
                break;
        }
    }
}

}  // namespace zelvaro
