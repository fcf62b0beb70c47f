#include "online/place_search.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "online/form_encoding.h"

namespace zelvaro {
namespace {

std::optional<double> degrees(const QJsonValue& value) {
    if (value.isDouble()) return value.toDouble();  // a JSON number is always finite
    if (!value.isString()) return std::nullopt;
    // The service writes numbers with a point; a comma is no number here, unlike in the form.
    std::optional<double> number = read_decimal(value.toString().toStdString());
    return number && std::isfinite(*number) ? number : std::nullopt;
}

Result<PlaceHit> failure(const QString& description, ErrorKind kind = ErrorKind::other) {
    return Result<PlaceHit>::failure(kind, description.toStdString());
}

Result<PlaceHit> outcome_of(const HttpResponse& response) {
    const Result<QByteArray>& body = response.body;
    if (body) return read_place_answer(*body);
    const QString why = QString::fromStdString(body.message());
    // First: a time-out after a redirect still carries the redirect's status.
    if (body.kind() == ErrorKind::timed_out)
        return failure("Zeitüberschreitung: Der Suchdienst hat nicht rechtzeitig geantwortet.", ErrorKind::timed_out);
    // A redirect status is only where a redirect loop stopped; its error says so.
    if (response.status && (*response.status < 200 || *response.status > 399))
        return failure(QString("Der Suchdienst antwortete mit HTTP-Status %1.").arg(*response.status));
    // The service answered, only far more than any real hit: it is reachable all the same.
    if (body.kind() == ErrorKind::too_long) return failure("Die Antwort des Suchdienstes ist zu lang.", ErrorKind::too_long);
    // Likewise for an answer that could not be read (not unpacked, its length unclear).
    if (response.status && *response.status >= 200 && *response.status <= 299) return failure(why);
    return failure("Der Suchdienst ist nicht erreichbar: " + why);
}

}  // namespace

QUrl place_search_url(const QString& base, const QString& query) {
    const QString members = form_query({{"q", query}, {"format", "jsonv2"}, {"limit", "1"}, {"addressdetails", "1"}});
    return QUrl(base + "/search?" + members, QUrl::StrictMode);
}

Result<PlaceHit> read_place_answer(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return failure("Die Antwort des Suchdienstes ist kein gültiges JSON.");
    if (document.isArray() && document.array().isEmpty()) return failure("Kein passender Ort gefunden.");
    if (!document.isArray() || !document.array().first().isObject())
        return failure("Die Antwort des Suchdienstes hat nicht die erwartete Form.");

    const QJsonObject hit = document.array().first().toObject();
    const std::optional<double> lat = degrees(hit.value("lat"));
    const std::optional<double> lon = degrees(hit.value("lon"));
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180)
        return failure("Die Antwort enthält keine gültigen Koordinaten.");
    const QJsonValue name = hit.value("display_name");
    if (!name.isString()) return failure("Die Antwort enthält keinen Ortsnamen.");
    const QJsonValue country = hit.value("address").toObject().value("country_code");
    return PlaceHit{*lat, *lon, name.toString(), country.isString() ? country.toString() : QString()};
}

void search_place(HttpClient& client, const PlaceSearch& search, const QObject* context,
                  std::function<void(Result<PlaceHit>)> done) {
    const HttpGet request{place_search_url(search.base_url, search.query), PLACE_SEARCH_USER_AGENT, search.timeout,
                          PLACE_SEARCH_BODY_LIMIT, search.timeout};
    client.get(request, context, [done = std::move(done)](const HttpResponse& response) { done(outcome_of(response)); });
}

}  // namespace zelvaro
