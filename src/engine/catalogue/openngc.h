#pragma once
// Sizes and brightness of the Messier objects from the OpenNGC catalogue file NGC.csv.
#include <optional>
#include <string_view>

#include "catalogue/enrichment.h"

namespace zelvaro {

// The details map of the file's Messier records ("M31" → {"177.83 × 69.66′", "3.44"}), a
// later record replacing an earlier one of the same number, with the fixed values of M40
// and M45 put over whatever the file says. Only the catalogue's numbers M1 … M110 are kept,
// and of each record only the six columns read, so that the memory needed stays small
// whatever the file holds. nullopt when the file cannot be used as a whole: bytes that are
// not UTF-8, a malformed record, a Messier number that is not an integer, or a column that
// the header lacks at the first record that needs it.
std::optional<DetailsMap> parse_openngc(std::string_view bytes);

// Whether `details` holds anything from the file besides the fixed values of M40 and M45: a
// file without any Messier record (an empty answer, some other text) is read, but useless.
bool holds_file_details(const DetailsMap& details);

}  // namespace zelvaro
