#pragma once
// ASCII character tests and case changes that are the same in every locale. <cctype> follows
// the C locale, which the window sets from the user's: under Turkish rules std::toupper
// leaves 'i' as it is, as its capital is 'İ'.
#include <string_view>

namespace zelvaro {

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// "de" and "DE" alike; only ASCII letters change case.
constexpr bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

}  // namespace zelvaro
