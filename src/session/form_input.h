#pragma once
// Strict readers for what the user types: the command line and the window share them.
#include <chrono>
#include <string_view>

#include "base/result.h"

namespace zelvaro {

// A calendar date written YYYY-MM-DD or DD.MM.YYYY and nothing else (no blanks); years 0001
// to 9999.
Result<std::chrono::year_month_day> read_date(std::string_view text);

// A finite decimal number with a point or one decimal comma as separator ("52.52", "52,52",
// "-18", "1e3"); blanks around it are allowed. Refuses thousands separators ("1,000.5",
// "1,000,000"), hexadecimal forms, "nan", "inf" and overflow. No locale plays a part.
Result<double> read_number(std::string_view text);

// A number cut toward zero to a whole number (2.9 → 2, −1.7 → −1); refused when the
// result does not fit into an int.
Result<int> read_truncated_int(std::string_view text);

}  // namespace zelvaro
