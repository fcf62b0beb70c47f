/*
 * Downloads the catalogue file and turns it into the details map. The waiting and the callback
 * fetch share catalog_request and file_of, so both send the same request and judge the answer
 * alike. fetch_catalog_details adds the parsing step, and either step can end it with a failure.
 */
#include "online/catalog_download.h"

#include <string_view>

#include "catalogue/openngc.h"
#include "online/network_errors.h"

namespace zelvaro {
namespace {

// Uncompressed: Qt does not check where a gzip stream ends, so a cut stream would pass as the
// whole file; a plain body shorter than its announced length fails.
HttpGet catalog_request(const ServiceUrls& urls, std::chrono::milliseconds timeout, std::chrono::milliseconds deadline) {
    // Filled by position, so the order must follow HttpGet's members; timeout and deadline have
    // the same type, and swapping them would still compile.
    HttpGet request{QUrl(urls.openngc_csv_url), USER_AGENT, timeout, CATALOG_BODY_LIMIT, deadline};
    request.accept_encoding = "identity";
    return request;
}

// 204 carries no file, 206 a part of one; file:// has no status.
Result<QByteArray> file_of(const HttpResponse& response) {
    // A response that already failed skips this and keeps its own error. A missing status counts
    // as 200, so the status read below is present whenever this branch is taken.
    if (response.body && response.status.value_or(200) != 200)
        return Result<QByteArray>::failure(http_status_text(*response.status).toStdString());
    return response.body;
}

}  // namespace

Result<QByteArray> fetch_catalog_file(HttpClient& client, const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                      std::chrono::milliseconds deadline) {
    return file_of(client.get_and_wait(catalog_request(urls, timeout, deadline)));
}

void fetch_catalog_file(HttpClient& client, const ServiceUrls& urls, const QObject* context,
                        std::function<void(Result<QByteArray>)> done, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds deadline) {
    // The handler owns `done`, because this call returns before the download ends.
    client.get(catalog_request(urls, timeout, deadline), context,
               [done = std::move(done)](const HttpResponse& response) { done(file_of(response)); });
}

std::optional<DetailsMap> catalog_details(const QByteArray& file) {
    // The parser reads the bytes in place through a view, without a second copy of the file.
    return parse_openngc(std::string_view(file.constData(), static_cast<std::size_t>(file.size())));
}

Result<DetailsMap> fetch_catalog_details(HttpClient& client, const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                         std::chrono::milliseconds deadline) {
    Result<QByteArray> file = fetch_catalog_file(client, urls, timeout, deadline);
    // The download's own error is passed on, so its description reaches the caller.
    if (!file) return Result<DetailsMap>::failure(file.error());
    if (std::optional<DetailsMap> details = catalog_details(*file)) return std::move(*details);
    return Result<DetailsMap>::failure("Die Datei ist kein lesbarer OpenNGC-Katalog.");
}

Result<DetailsMap> fetch_catalog_details(const ServiceUrls& urls, std::chrono::milliseconds timeout,
                                         std::chrono::milliseconds deadline) {
    // A local client is enough, since the call returns only after the answer is in.
    HttpClient client;
    return fetch_catalog_details(client, urls, timeout, deadline);
}

}  // namespace zelvaro
