#pragma once
// Completing the catalogue at start-up with size, brightness and discovery texts.
#include <map>
#include <optional>
#include <string>

#include "catalogue/catalog.h"

namespace zelvaro {

struct SizeAndBrightness {
    std::string size_text;
    std::string brightness_text;
    std::optional<double> position_angle = std::nullopt;  // of the long axis, degrees east of north
};
// Messier id ("M31") to the texts read from the catalogue file.
using DetailsMap = std::map<std::string, SizeAndBrightness, std::less<>>;

// A copy of `catalog` in which every entry carries the four detail texts: size and
// brightness from `details` ("—" where it has none, or everywhere when it is absent because
// the file could not be used), discoverer and year always from the discovery table.
Catalog enrich_catalog(const Catalog& catalog, const std::optional<DetailsMap>& details);

}  // namespace zelvaro
