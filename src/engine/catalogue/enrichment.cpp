#include "catalogue/enrichment.h"

namespace zelvaro {

Catalog enrich_catalog(const Catalog& catalog, const std::optional<DetailsMap>& details) {
    Catalog enriched = catalog;
    for (CatalogEntry& entry : enriched) {
        std::string groesse = "—", helligkeit = "—";
        if (details) {
            if (auto it = details->find(entry.id); it != details->end()) {
                groesse = it->second.groesse;
                helligkeit = it->second.helligkeit;
            }
        }
        Discovery found = discovery(entry.id);
        entry.details = CatalogDetails(std::move(groesse), std::move(helligkeit), std::string(found.entdecker),
                                       std::string(found.entdeckungsjahr));
    }
    return enriched;
}

}  // namespace zelvaro
