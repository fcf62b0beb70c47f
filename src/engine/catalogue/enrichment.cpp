/*
 * Merges the optional details map and the fixed discovery table into a copy of the catalogue,
 * leaving the input untouched and the entries in their order.
 */
#include "catalogue/enrichment.h"

namespace zelvaro {

Catalog enrich_catalog(const Catalog& catalog, const std::optional<DetailsMap>& details) {
    Catalog enriched = catalog;
    for (CatalogEntry& entry : enriched) {
        // Set anew for each entry, so an object the map lacks shows dashes and not its
        // predecessor's values.
        std::string size_text = "—", brightness_text = "—";
        std::optional<double> position_angle;
        if (details) {
            if (auto it = details->find(entry.id); it != details->end()) {
                size_text = it->second.size_text;
                brightness_text = it->second.brightness_text;
                position_angle = it->second.position_angle;
            }
        }
        Discovery found = discovery(entry.id);
        entry.details = CatalogDetails(std::move(size_text), std::move(brightness_text), std::string(found.discoverer),
                                       std::string(found.discovery_year));
        entry.details->position_angle = position_angle;
    }
    return enriched;
}

}  // namespace zelvaro
