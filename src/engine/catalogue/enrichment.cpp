#include "catalogue/enrichment.h"

namespace zelvaro {

Catalog enrich_catalog(const Catalog& catalog, const std::optional<DetailsMap>& details) {
    Catalog enriched = catalog;
    for (CatalogEntry& entry : enriched) {
        CatalogDetails d{"—", "—", "", ""};
        if (details) {
            if (auto it = details->find(entry.id); it != details->end()) {
                d.groesse = it->second.groesse;
                d.helligkeit = it->second.helligkeit;
            }
        }
        Discovery found = discovery(entry.id);
        d.entdecker = found.entdecker;
        d.entdeckungsjahr = found.entdeckungsjahr;
        entry.details = std::move(d);
    }
    return enriched;
}

}  // namespace zelvaro
