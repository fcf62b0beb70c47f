#pragma once
// Numbers as the program writes them (table cells, JSON, service addresses, form fields) and
// as it reads decimal texts.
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

// The shortest digits that read back as `value`, always with a point or an exponent:
// "60.0", "55.157", "1e-05", "1e+16"; "null" for NaN and the infinities.
std::string shortest_text(double value);

// Whether `text` is exactly a decimal number with a point: an optional sign, digits with an
// optional point (or a point and digits), an optional exponent ("5.8", "-1e1", ".5", "5.").
bool is_decimal(std::string_view text);

// `text` without ASCII white space around it.
std::string_view trim_ascii_space(std::string_view text);

// A decimal number with a point (see is_decimal), ASCII white space around it allowed. A value
// too small for a double reads as zero of its sign ("1e-400" → 0); none for anything else,
// including "—", commas, "nan", "inf" and values too large for a double.
std::optional<double> read_decimal(std::string_view text);

// A brightness text read as a number: every "," taken as a decimal point first ("9,7" → 9.7).
// Each caller chooses what a missing or unreadable brightness counts as.
std::optional<double> read_brightness(std::string_view text);

}  // namespace zelvaro
