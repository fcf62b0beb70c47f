#include "season/messier_names.h"

#include <charconv>

#include "base/ascii.h"

namespace zelvaro {
namespace {

struct Designation {
    std::string_view catalogue;  // "NGC" or "IC"
    int number;
    int messier;
};
struct CommonName {
    std::string_view name;
    int messier;
};
#include "season/messier_names_table.inc"

// ASCII letters in upper case and digits; blanks, underscores, dashes and the like dropped,
// other bytes (umlauts) kept, so that "M 31", "M_31" and "m31" read alike.
std::string letters_and_digits(std::string_view text) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || is_ascii_digit(c)) out += c;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += ascii_upper(c);
    }
    return out;
}

// The number that follows `prefix` at the start of `text`, none without one. What follows the
// number (a panel, a filter) does not matter: the digits end where the number does.
std::optional<int> number_after(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view rest = text.substr(prefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (error != std::errc() || end == rest.data()) return std::nullopt;
    return number;
}

std::string messier_id(int number) {
    std::string id = "M";
    id += std::to_string(number);  // g++ 12 warns (falsely) about "M" + std::to_string
    return id;
}

}  // namespace

std::optional<std::string> messier_id_of(std::string_view object) {
    const std::string text = letters_and_digits(object);
    for (std::string_view prefix : {"MESSIER", "M"})
        if (std::optional<int> number = number_after(text, prefix))
            return *number >= 1 && *number <= 110 ? std::optional(messier_id(*number)) : std::nullopt;
    for (const Designation& d : DESIGNATIONS)
        if (number_after(text, d.catalogue) == d.number) return messier_id(d.messier);
    for (const CommonName& name : COMMON_NAMES)
        if (letters_and_digits(name.name) == text) return messier_id(name.messier);
    return std::nullopt;
}

}  // namespace zelvaro
