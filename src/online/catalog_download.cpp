#include "online/catalog_download.h"

#include <string_view>

#include "catalogue/openngc.h"

namespace zelvaro {

std::optional<DetailsMap> fetch_catalog_details(HttpClient& client, const ServiceUrls& urls,
                                                std::chrono::milliseconds timeout, std::chrono::milliseconds deadline) {
    // Uncompressed: Qt does not check where a gzip stream ends, so a cut stream would pass as
    // the whole file; a plain body shorter than its announced length fails.
    HttpGet request{QUrl(urls.openngc_csv_url), USER_AGENT, timeout, CATALOG_BODY_LIMIT, deadline};
    request.accept_encoding = "identity";
    HttpResponse response = client.get_and_wait(request);
    // 204 carries no file, 206 a part of one; file:// has no status.
    if (!response.body || response.status.value_or(200) != 200) return std::nullopt;
    const QByteArray& body = *response.body;
    return parse_openngc(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

std::optional<DetailsMap> fetch_catalog_details(const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                                std::chrono::milliseconds deadline) {
    HttpClient client;
    return fetch_catalog_details(client, urls, timeout, deadline);
}

}  // namespace zelvaro
