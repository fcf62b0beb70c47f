#pragma once
// One CSV field and one record as every CSV file of the program writes them.
#include <string>
#include <string_view>

namespace zelvaro {

// The field bare, or in double quotes (inner quotes doubled) when it holds ";", a double
// quote, CR or LF; its line feeds stay as they are. A field that begins with "=", "+", "-",
// "@", a tab or CR and is no plain number ("-20,72", "+30.66°") gets a leading apostrophe,
// so that no spreadsheet takes it for a formula.
void append_csv_field(std::string& out, std::string_view field);

// The fields separated by ";", then CR LF.
template <typename Fields>
void append_csv_record(std::string& out, const Fields& fields) {
    bool first = true;
    for (const auto& field : fields) {
        if (!first) out += ';';
        first = false;
        append_csv_field(out, field);
    }
    out += "\r\n";
}

}  // namespace zelvaro
