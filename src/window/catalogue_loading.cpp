#include "window/catalogue_loading.h"

#include <memory>
#include <optional>

#include "catalogue/enrichment.h"
#include "catalogue/openngc.h"
#include "files/catalogue_cache.h"
#include "window/zelvaro.h"

namespace zelvaro {

namespace {

// A file that names no Messier object beyond the two whose values are fixed anyway (an error
// page served as 200, say) is no catalogue: it neither replaces the kept one nor is used.
std::optional<DetailsMap> messier_details(const QByteArray& file) {
    std::optional<DetailsMap> details = catalog_details(file);
    if (details && !holds_file_details(*details)) return std::nullopt;
    return details;
}

}  // namespace

void load_catalogue(Zelvaro& app, const CatalogueLoad& load) {
    fetch_catalog_file(
        *load.client, load.urls, &app,
        [&app, cache = load.cache_path](Result<QByteArray> file) {
            auto enriched = [](std::optional<DetailsMap> details) {
                return std::make_shared<const Catalog>(enrich_catalog(raw_catalog(), std::move(details)));
            };
            if (std::optional<DetailsMap> details = file ? messier_details(*file) : std::nullopt) {
                keep_catalogue_file(cache, *file);
                return app.use_catalogue(enriched(std::move(details)));
            }
            if (std::optional<KeptCatalogue> kept = kept_catalogue_file(cache))
                if (std::optional<DetailsMap> details = messier_details(kept->bytes))
                    return app.use_catalogue(enriched(std::move(details)), kept_catalogue_note(kept->saved));
            app.use_catalogue(enriched(std::nullopt));
        },
        load.timeout, load.deadline);
}

}  // namespace zelvaro
