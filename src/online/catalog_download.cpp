#include "online/catalog_download.h"

#include <string_view>

#include "catalogue/openngc.h"

namespace zelvaro {

std::optional<DetailsMap> fetch_catalog_details(HttpClient& client, const ServiceUrls& urls,
                                                std::chrono::milliseconds timeout, std::chrono::milliseconds deadline) {
    HttpResponse response =
        client.get_and_wait({QUrl(urls.openngc_csv_url), USER_AGENT, timeout, CATALOG_BODY_LIMIT, deadline});
    if (!response.body) return std::nullopt;
    const QByteArray& body = *response.body;
    return parse_openngc(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
}

std::optional<DetailsMap> fetch_catalog_details(const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                                std::chrono::milliseconds deadline) {
    HttpClient client;
    return fetch_catalog_details(client, urls, timeout, deadline);
}

}  // namespace zelvaro
