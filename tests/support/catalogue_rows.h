// Rows made from the built-in catalogue for the export tests.
#pragma once

#include <algorithm>
#include <string_view>

#include "catalogue/catalog.h"
#include "catalogue/records.h"

namespace zelvaro::testing {

inline const CatalogEntry& catalogue_entry(std::string_view id) {
    const Catalog& catalog = raw_catalog();
    return *std::find_if(catalog.begin(), catalog.end(), [&](const CatalogEntry& e) { return e.id == id; });
}

// A row scheduled in `block` (minute indices from 12:00: 580 is 21:40), seen just then.
inline ObjectRow scheduled_row(std::string_view id, Block block) {
    Visibility seen{60, 90, block.start_minute, block.start_minute, block.end_minute, nullptr};
    return ObjectRow{catalogue_entry(id), seen, ScheduleFields{block}};
}

}  // namespace zelvaro::testing
