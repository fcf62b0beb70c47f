#pragma once
// Looking a place name up with the search of a Nominatim service.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

#include "base/result.h"
#include "online/http_client.h"

namespace zelvaro {

// Nominatim asks every client to name itself.
inline constexpr const char* PLACE_SEARCH_USER_AGENT = "Zelvaro/1.0 (lokale Beobachtungsplanung)";
inline constexpr std::chrono::milliseconds PLACE_SEARCH_TIMEOUT = std::chrono::seconds(12);
// One hit of jsonv2 is well under a kilobyte; more than this is no answer to our question.
// Small enough that the client reaches it within the time-out even in chunks of one byte
// each, which it reads at about 100 000 a second.
inline constexpr qint64 PLACE_SEARCH_BODY_LIMIT = MEBIBYTE / 4;

// The first hit of a search: degrees, north and east positive, latitude within −90…90 and
// longitude within −180…180.
struct PlaceHit {
    double lat = 0;
    double lon = 0;
    QString display_name;
    QString country_code;  // ISO 3166 code of address.country_code ("au"), empty when the answer has none
};

struct PlaceSearch {
    QString base_url;  // the service without a trailing "/", e.g. NOMINATIM_BASE_URL
    QString query;     // the place name, already trimmed
    // Per connection set-up and per wait for data, and for the whole search as well.
    std::chrono::milliseconds timeout = PLACE_SEARCH_TIMEOUT;
};

// base + "/search?q=…&format=jsonv2&limit=1&addressdetails=1", the query form-encoded.
QUrl place_search_url(const QString& base, const QString& query);

// The first hit of a JSON answer, or a German description of what is wrong with it:
// "Kein passender Ort gefunden." for an empty array. `lat` and `lon` may be decimal texts
// (as Nominatim sends them) or numbers; the hit needs both, on the globe, and a text
// `display_name`. The country code is optional: the sea and some territories have none.
Result<PlaceHit> read_place_answer(const QByteArray& body);

// Sends the search with `client` and returns at once; `done` gets the hit or the German
// description of the failure later, on the client's event loop, unless `context` is gone by then.
// A service that kept silent too long fails as ErrorKind::timed_out, one that answered more
// than any hit as ErrorKind::too_long.
void search_place(HttpClient& client, const PlaceSearch& search, const QObject* context,
                  std::function<void(Result<PlaceHit>)> done);

}  // namespace zelvaro
