#pragma once
// Records of a ";"-separated UTF-8 text, read in one pass.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zelvaro {

// Fields are separated by ";" and may be enclosed in double quotes, "" standing for one quote.
// Lines end at LF, CR, CR LF, VT, FF, U+001C … U+001E, U+0085, U+2028 and U+2029; blank lines
// yield no record. The reading is lenient where lenient readers are: text after a closing
// quote joins the field, a quote inside an unquoted field is an ordinary character, and a
// quoted field left open runs on over the following lines (joined without a separator) up to
// its closing quote or the end of the text. A last record that the text's end cuts off
// before its line end (also inside an open quote) is taken as cut and yields no record: a
// download that stopped early would otherwise end in a wrong value ("01" of "010").
// Faults: bytes that are not UTF-8, and a field of more than FIELD_LIMIT characters.
//
// Fields are handed over one at a time and none is kept, so that a record of millions of
// empty fields costs no more memory than one field.
class CsvRecords {
public:
    static constexpr std::size_t FIELD_LIMIT = 131072;

    enum class Step { record, end, fault };
    // Position of the field in its record (0 for the first) and its text, valid during the call.
    using FieldHandler = std::function<void(std::size_t, std::string_view)>;

    explicit CsvRecords(std::string_view text) : text_(text) {}

    // Reads the next record, handing each of its fields to `field` as soon as it is complete.
    // The fields of a cut last record or of a record with a fault may have been handed over
    // already. After Step::end or Step::fault every further call repeats it.
    Step next(const FieldHandler& field);

private:
    enum class Kind : unsigned char { plain, delimiter, quote, line_end, end, invalid };
    struct Char {
        Kind kind;
        std::size_t size;
    };

    Char peek() const;
    Char peek_multibyte() const;
    void begin_field();
    void end_field(const FieldHandler& field);
    bool append(std::size_t begin, std::size_t size, std::size_t characters);
    std::size_t plain_run(std::size_t from, Kind also_plain) const;
    Step read_fields(const FieldHandler& field);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string field_;           // the field being read
    std::size_t position_ = 0;    // its position in the record
    std::size_t field_characters_ = 0;
    bool finished_ = false;
    Step last_ = Step::end;
};

}  // namespace zelvaro
