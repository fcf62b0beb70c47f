#pragma once
// The catalogue's enrichment after the window has opened: the OpenNGC file downloads while
// the user already sees the catalogue; a file that arrives whole is kept for the next start
// without network, and such a start takes the kept one.
#include <QString>
#include <chrono>

#include "online/catalog_download.h"
#include "online/http_client.h"
#include "online/service_urls.h"

namespace zelvaro {

class Zelvaro;

struct CatalogueLoad {
    HttpClient* client = nullptr;
    ServiceUrls urls;
    QString cache_path;  // the kept file (catalogue_cache_path() in the program)
    std::chrono::milliseconds timeout = CATALOG_TIMEOUT;
    std::chrono::milliseconds deadline = CATALOG_DEADLINE;
};

// Starts the download and returns at once; when it ends, `app` gets the enriched catalogue
// (from the download, else from the kept file with its date in the status, else none).
void load_catalogue(Zelvaro& app, const CatalogueLoad& load);

}  // namespace zelvaro
