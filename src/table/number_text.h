#pragma once
// Numbers as the table shows them and brightness texts as the table reads them.
#include <optional>
#include <string>
#include <string_view>

namespace zelvaro {

// `value` with exactly `decimals` (0 … 20) decimals, correctly rounded from the double with
// ties to even (8.25 → "8.2", 45.5 → "46", 44.5 → "44"); a negative value keeps its minus
// also when it shows as zero (-0.001 → "-0.00").
std::string fixed_text(double value, int decimals);

// The same with an explicit sign: "+36.46", "-5.39", "-0.00", "+0.00".
std::string signed_fixed_text(double value, int decimals);

// A decimal number with a point: optional sign, digits with an optional point, optional
// exponent, ASCII white space around it allowed ("5.8", " -1e1 ", ".5"). None for anything
// else, including "—", commas, "nan", "inf" and values beyond the range of a double.
std::optional<double> read_decimal(std::string_view text);

// A brightness text read as a number: every "," taken as a decimal point first ("9,7" → 9.7).
std::optional<double> read_brightness(std::string_view text);

}  // namespace zelvaro
