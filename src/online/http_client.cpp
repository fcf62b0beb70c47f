#include "online/http_client.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>

#include "online/network_errors.h"

namespace zelvaro {
namespace {

QNetworkRequest network_request(const HttpGet& get) {
    QNetworkRequest request(get.url);
    request.setRawHeader("User-Agent", get.user_agent);
    if (!get.accept_encoding.isEmpty()) request.setRawHeader("Accept-Encoding", get.accept_encoding);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(HttpClient::MAX_REDIRECTS);
    return request;
}

// The body as read so far; shared by the handlers of one reply.
struct Body {
    QByteArray bytes;
    bool too_long = false;
    bool timed_out = false;
    bool bad_length = false;
};

// Takes what the reply holds, but never more than one byte beyond the limit: a file:// reply
// would hand over a whole file of any size at once.
void take(QNetworkReply& reply, Body& body, qint64 limit) {
    if (body.too_long) return;
    const qint64 room = limit + 1 - body.bytes.size();
    body.bytes += reply.read(std::min(reply.bytesAvailable(), room));
    if (body.bytes.size() > limit) {
        body.too_long = true;
        if (reply.isRunning()) reply.abort();
    }
}

// Whether the Content-Length headers name one length: Qt joins repeated headers with
// commas and silently takes the first value, so "10" and "20" would cut the body at 10, and
// it ignores a value that is no number.
bool sound_length(const QNetworkReply& reply) {
    if (!reply.hasRawHeader("Content-Length")) return true;
    const QList<QByteArray> values = reply.rawHeader("Content-Length").split(',');
    for (const QByteArray& value : values) {
        const QByteArray digits = value.trimmed();
        if (digits.isEmpty() || digits != values.front().trimmed()) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

// Refuses an announced length beyond the limit before any of it is read, and one that is no
// single number.
void check_length(QNetworkReply& reply, Body& body, qint64 limit) {
    if (body.too_long || body.bad_length) return;
    if (!sound_length(reply)) {
        body.bad_length = true;
        reply.abort();
        return;
    }
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || length.toLongLong() <= limit) return;
    body.too_long = true;
    reply.abort();
}

// Why the reply failed, or none.
std::optional<Error> failure_of(const QNetworkReply& reply, const Body& body, std::optional<int> status, qint64 limit) {
    if (body.too_long) return Error{ErrorKind::too_long, "Antwort länger als " + std::to_string(limit) + " Bytes"};
    const ErrorKind kind = body.timed_out ? ErrorKind::timed_out : ErrorKind::other;
    if (body.bad_length) return Error{kind, "Die Längenangabe der Antwort ist ungültig."};
    if (reply.error() != QNetworkReply::NoError)
        return Error{kind, network_error_text(reply.error(), status.value_or(0), reply.errorString()).toStdString()};
    if (status && (*status < 200 || *status > 299)) return Error{kind, http_status_text(*status).toStdString()};
    return std::nullopt;
}

HttpResponse response_of(QNetworkReply& reply, Body& body, qint64 limit) {
    // A file:// reply makes up a status 200 once it has been read from; it has none.
    std::optional<int> status;
    QVariant code = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (code.isValid() && !reply.url().isLocalFile()) status = code.toInt();
    if (!body.too_long && reply.error() == QNetworkReply::NoError) take(reply, body, limit);
    if (std::optional<Error> failure = failure_of(reply, body, status, limit))
        return {Result<QByteArray>::failure(std::move(*failure)), status};
    return {std::move(body.bytes), status};
}

void time_out(QNetworkReply& reply, Body& body) {
    if (!reply.isRunning() || body.too_long) return;
    body.timed_out = true;
    reply.abort();
}

// Qt's own transfer time-out is not armed again on a redirected request, so the client keeps
// its own: a timer restarted by every sign of life, the next request of a redirect included,
// and one for the whole exchange. Both go with the reply.
void watch(QNetworkReply* reply, const std::shared_ptr<Body>& body, const HttpGet& request) {
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(request.timeout);
    QObject::connect(idle, &QTimer::timeout, reply, [reply, body] { time_out(*reply, *body); });
    auto alive = [idle] { idle->start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, idle, alive);
    QObject::connect(reply, &QNetworkReply::redirected, idle, alive);
    QObject::connect(reply, &QNetworkReply::downloadProgress, idle, alive);
    idle->start();
    QTimer::singleShot(request.deadline, reply, [reply, body] { time_out(*reply, *body); });
}

// A file:// address of a pipe or a device: Qt would open it before any timer runs, and a pipe
// without a writer blocks that open for ever, /dev/zero never ends. Looked at without opening.
bool names_no_regular_file(const QUrl& url) {
    if (!url.isLocalFile()) return false;
    const QFileInfo file(url.toLocalFile());
    return file.exists() && !file.isFile();
}

}  // namespace

void HttpClient::get(const HttpGet& request, const QObject* context, Done done) {
    if (names_no_regular_file(request.url)) {
        const HttpResponse refused{Result<QByteArray>::failure("Die Adresse nennt keine gewöhnliche Datei."), std::nullopt};
        QTimer::singleShot(0, &manager_, [refused, alive = QPointer<const QObject>(context), done = std::move(done)] {
            if (alive) done(refused);
        });
        return;
    }
    QNetworkReply* reply = manager_.get(network_request(request));
    // The transfer pauses while this much waits unread, so the limit is checked in steps.
    reply->setReadBufferSize(std::min<qint64>(request.max_body_bytes + 1, MEBIBYTE));
    const qint64 limit = request.max_body_bytes;
    auto body = std::make_shared<Body>();
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [reply, body, limit] { check_length(*reply, *body, limit); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, limit] { take(*reply, *body, limit); });
    // A body that cannot be unpacked (a compression bomb among others) is reported, but the
    // reply would wait for the idle time-out; ended right after the report, it keeps the error.
    QObject::connect(reply, &QNetworkReply::errorOccurred, reply, [reply] {
        QMetaObject::invokeMethod(reply, [reply] { if (reply->isRunning()) reply->abort(); }, Qt::QueuedConnection);
    });
    watch(reply, body, request);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, body, limit, alive = QPointer<const QObject>(context), done = std::move(done)] {
                         reply->deleteLater();
                         if (alive) done(response_of(*reply, *body, limit));
                     });
}

HttpResponse HttpClient::get_and_wait(const HttpGet& request) {
    std::optional<HttpResponse> response;
    QEventLoop loop;
    get(request, &loop, [&](const HttpResponse& r) {
        response = r;
        loop.quit();
    });
    if (!response) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *response;
}

}  // namespace zelvaro
