#pragma once
// Records of a ";"-separated UTF-8 text, read in one pass.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

// Fields are separated by ";" and may be enclosed in double quotes, "" standing for one quote.
// Lines end at LF, CR, CR LF, VT, FF, U+001C … U+001E, U+0085, U+2028 and U+2029; blank lines
// yield no record. The reading is lenient where lenient readers are: text after a closing
// quote joins the field, a quote inside an unquoted field is an ordinary character, and a
// quoted field left open runs on over the following lines (joined without a separator) up to
// its closing quote or the end of the text. Faults: bytes that are not UTF-8, and a field of
// more than FIELD_LIMIT characters.
class CsvRecords {
public:
    static constexpr std::size_t FIELD_LIMIT = 131072;

    enum class Step { record, end, fault };

    explicit CsvRecords(std::string_view text) : text_(text) {}

    // Reads the next record; after Step::end or Step::fault every further call repeats it.
    Step next();
    // The fields of the last record read, valid until the next call of next().
    std::span<const std::string> fields() const { return {fields_.data(), count_}; }

private:
    enum class Kind : unsigned char { plain, delimiter, quote, line_end, end, invalid };
    struct Char {
        Kind kind;
        std::size_t size;
    };

    Char peek() const;
    Char peek_multibyte() const;
    void begin_field();
    bool append(std::size_t begin, std::size_t size, std::size_t characters);
    std::size_t plain_run(std::size_t from, Kind also_plain) const;
    Step read_fields();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<std::string> fields_;
    std::size_t count_ = 0;
    std::size_t field_characters_ = 0;
    bool finished_ = false;
    Step last_ = Step::end;
};

}  // namespace zelvaro
