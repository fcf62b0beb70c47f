#pragma once
// Fetching the OpenNGC file at start-up and reading the Messier details from it.
#include <chrono>
#include <functional>
#include <optional>

#include "base/result.h"
#include "catalogue/enrichment.h"
#include "online/http_client.h"
#include "online/service_urls.h"

namespace zelvaro {

inline constexpr std::chrono::milliseconds CATALOG_TIMEOUT = std::chrono::seconds(15);
// Start-up waits for the file; a server that trickles it ends the wait here all the same.
inline constexpr std::chrono::milliseconds CATALOG_DEADLINE = std::chrono::seconds(60);
// The file is about 4 MB; a body beyond this is no catalogue and fails like any other fault.
inline constexpr qint64 CATALOG_BODY_LIMIT = 64 * MEBIBYTE;

// The details map of the file at `urls.openngc_csv_url`, fetched with `client` and the
// User-Agent "Zelvaro/1.0" (`timeout` per connection set-up and per wait for data, `deadline`
// for the whole download), waiting for it in a local event loop. A failure for any fault,
// network or content, with its German description; an answer other than status 200 is one.
Result<DetailsMap> fetch_catalog_details(HttpClient& client, const ServiceUrls& urls,
                                         std::chrono::milliseconds timeout = CATALOG_TIMEOUT,
                                         std::chrono::milliseconds deadline = CATALOG_DEADLINE);
// The file itself (its bytes, whatever they hold), or why the download failed; an answer
// other than status 200 is a failure.
Result<QByteArray> fetch_catalog_file(HttpClient& client, const ServiceUrls& urls,
                                      std::chrono::milliseconds timeout = CATALOG_TIMEOUT,
                                      std::chrono::milliseconds deadline = CATALOG_DEADLINE);
// The same without waiting: `done` runs from the event loop once the download has ended,
// unless `context` is gone by then.
void fetch_catalog_file(HttpClient& client, const ServiceUrls& urls, const QObject* context,
                        std::function<void(Result<QByteArray>)> done,
                        std::chrono::milliseconds timeout = CATALOG_TIMEOUT,
                        std::chrono::milliseconds deadline = CATALOG_DEADLINE);
// The Messier details of a catalogue file; none when it is no catalogue file.
std::optional<DetailsMap> catalog_details(const QByteArray& file);

// The same with a client of its own, for start-up before the program's client exists.
// Needs a QCoreApplication.
Result<DetailsMap> fetch_catalog_details(const ServiceUrls& urls, std::chrono::milliseconds timeout = CATALOG_TIMEOUT,
                                         std::chrono::milliseconds deadline = CATALOG_DEADLINE);

}  // namespace zelvaro
