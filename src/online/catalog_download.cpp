#include "online/catalog_download.h"

#include <string_view>

#include "catalogue/openngc.h"

namespace zelvaro {

std::optional<QByteArray> fetch_catalog_file(HttpClient& client, const ServiceUrls& urls,
                                             std::chrono::milliseconds timeout, std::chrono::milliseconds deadline) {
    return client.get_and_wait({QUrl(urls.openngc_csv_url), USER_AGENT, timeout, CATALOG_BODY_LIMIT, deadline}).body;
}

void fetch_catalog_file(HttpClient& client, const ServiceUrls& urls, const QObject* context,
                        std::function<void(std::optional<QByteArray>)> done, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds deadline) {
    client.get({QUrl(urls.openngc_csv_url), USER_AGENT, timeout, CATALOG_BODY_LIMIT, deadline}, context,
               [done = std::move(done)](const HttpResponse& response) { done(response.body); });
}

std::optional<DetailsMap> catalog_details(const QByteArray& file) {
    return parse_openngc(std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
}

std::optional<DetailsMap> fetch_catalog_details(HttpClient& client, const ServiceUrls& urls,
                                                std::chrono::milliseconds timeout, std::chrono::milliseconds deadline) {
    std::optional<QByteArray> file = fetch_catalog_file(client, urls, timeout, deadline);
    return file ? catalog_details(*file) : std::nullopt;
}

std::optional<DetailsMap> fetch_catalog_details(const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                                std::chrono::milliseconds deadline) {
    HttpClient client;
    return fetch_catalog_details(client, urls, timeout, deadline);
}

}  // namespace zelvaro
