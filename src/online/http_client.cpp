#include "online/http_client.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace zelvaro {
namespace {

QNetworkRequest network_request(const HttpGet& get) {
    QNetworkRequest request(get.url);
    request.setRawHeader("User-Agent", get.user_agent);
    request.setTransferTimeout(static_cast<int>(get.timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(HttpClient::MAX_REDIRECTS);
    return request;
}

HttpResponse response_of(QNetworkReply& reply) {
    HttpResponse response;
    QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) response.status = status.toInt();
    // The client never aborts a reply itself, so a cancelled one ran into its time-out.
    response.timed_out = reply.error() == QNetworkReply::OperationCanceledError;
    if (reply.error() != QNetworkReply::NoError)
        response.error = reply.errorString();
    else if (response.status && (*response.status < 200 || *response.status > 299))
        response.error = QStringLiteral("HTTP status %1").arg(*response.status);
    else
        response.body = reply.readAll();
    return response;
}

}  // namespace

void HttpClient::get(const HttpGet& request, const QObject* context, Done done) {
    QNetworkReply* reply = manager_.get(network_request(request));
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, alive = QPointer<const QObject>(context), done = std::move(done)] {
                         reply->deleteLater();
                         if (alive) done(response_of(*reply));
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
