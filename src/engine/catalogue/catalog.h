#pragma once
// The 110 Messier objects and the lookup tables that go with them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/records.h"

namespace zelvaro {

using Catalog = std::vector<CatalogEntry>;

// The embedded catalogue, M1 … M110 in numeric order, with the five catalogue keys only.
const Catalog& raw_catalog();

// German class name of a type code ("GlC" → "Kugelsternhaufen"); unknown codes map to themselves.
std::string_view type_name(std::string_view code);
// German Wikipedia article title of a type code; unknown codes give "Astronomisches_Objekt".
std::string_view wikipedia_topic(std::string_view code);

struct Discovery {
    std::string_view discoverer;
    std::string_view discovery_year;
};
// Who first recorded the object and when; ("Unbekannt", "—") for an id not in the table.
Discovery discovery(std::string_view id);

// Number of a Messier id ("M101" → 101); 0 for a text that is no Messier id.
int messier_number(std::string_view id);

// The type tables and the discovery table as lists, in their documented order.
struct TypeInfo {
    std::string_view code;
    std::string_view name;
    std::string_view topic;
};
const std::vector<TypeInfo>& TYPE_TABLE();
struct DiscoveryEntry {
    std::string_view id;
    Discovery discovery;
};
const std::vector<DiscoveryEntry>& DISCOVERY_HISTORY();

}  // namespace zelvaro
