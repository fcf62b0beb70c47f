// The strict number reader (a decimal comma read as the point) and the whole-number cut, against the C library's strtod.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "session/form_input.h"

using namespace zelvaro;
using zelvaro::fuzzing::require;

namespace {

std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// A single decimal comma, with no point beside it, stands for the point.
std::string with_point(std::string text) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos && text.find('.') == std::string::npos)
        text[comma] = '.';
    return text;
}

bool ends_with(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::as_text(data, size);
    const Result<double> number = read_number(text);

    // The accepted texts are a subset of strtod's (the process keeps the "C" locale).
    const std::string plain = with_point(std::string(trimmed(text)));
    char* end = nullptr;
    errno = 0;
    const double reference = std::strtod(plain.c_str(), &end);
    const bool whole_text = end == plain.c_str() + plain.size() && !plain.empty();
    if (number) {
        require(std::isfinite(*number), "nur endliche Zahlen");
        require(whole_text, "strtod liest denselben Text ganz");
        require(*number == reference && std::signbit(*number) == std::signbit(reference), "derselbe Wert wie strtod");
    } else if (ends_with(number.message(), "ist als Zahl zu groß.")) {
        require(whole_text && std::isinf(reference), "zu groß heißt: jenseits von double");
    } else {
        require(!number.message().empty(), "eine Meldung");
    }

    const Result<int> whole = read_truncated_int(text);
    const bool fits = number && std::trunc(*number) >= INT_MIN && std::trunc(*number) <= INT_MAX;
    require(bool(whole) == fits, "ganze Zahl genau im int-Bereich");
    if (whole) require(*whole == static_cast<int>(std::trunc(*number)), "zur Null hin abgeschnitten");
    return 0;
}
