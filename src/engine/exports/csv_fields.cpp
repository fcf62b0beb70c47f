#include "exports/csv_fields.h"

#include <algorithm>
#include <array>

namespace zelvaro {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number as the program writes one into a cell: a sign, digits with at most one point or
// comma, and perhaps an angle's unit ("-20,72", "+30.66°", "-5′"). A spreadsheet reads it as
// a number or as text, never as a formula.
bool is_plain_number(std::string_view field) {
    for (std::string_view unit : {"°", "′", "″"})
        if (field.ends_with(unit)) {
            field.remove_suffix(unit.size());
            break;
        }
    std::size_t i = field.starts_with('+') || field.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    bool separator = false;
    for (; i < field.size(); ++i) {
        if (is_digit(field[i])) ++digits;
        else if ((field[i] == '.' || field[i] == ',') && !separator) separator = true;
        else return false;
    }
    return digits > 0;
}

// What a spreadsheet would take for the start of a formula (or, after a tab or CR, one it
// finds behind them).
bool starts_like_a_formula(std::string_view field) {
    static constexpr std::array<char, 6> leads = {'=', '+', '-', '@', '\t', '\r'};
    return !field.empty() && std::find(leads.begin(), leads.end(), field.front()) != leads.end() &&
           !is_plain_number(field);
}

}  // namespace

void append_csv_field(std::string& out, std::string_view field) {
    // Text from outside (the catalogue file, a place search, the user) is data: the leading
    // apostrophe is how spreadsheets take a cell as text.
    const std::string_view guard = starts_like_a_formula(field) ? "'" : "";
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out += guard;
        out += field;
        return;
    }
    out += '"';
    out += guard;
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace zelvaro
