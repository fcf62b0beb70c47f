#pragma once
// The program's one HTTP client: GET requests over a single QNetworkAccessManager.
#include <chrono>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>

#include "base/result.h"

namespace zelvaro {

// Sent by the catalogue download and the sky images.
inline constexpr const char* USER_AGENT = "Zelvaro/1.0";

inline constexpr qint64 MEBIBYTE = qint64(1) << 20;

struct HttpGet {
    QUrl url;               // http(s):// or file://
    QByteArray user_agent;  // the header every request sets
    // Limit for connecting and for each wait for data, on every request of a redirect chain.
    std::chrono::milliseconds timeout{15000};
    // Most bytes the body may have; a longer one fails, and the transfer stops as soon as
    // the length is announced or the first byte beyond it arrives.
    qint64 max_body_bytes = 64 * MEBIBYTE;
    // Limit for the whole exchange, redirects included: a server that sends a byte now and
    // then never trips the time-out above.
    std::chrono::milliseconds deadline{60000};
    // Sent as Accept-Encoding when not empty; the body then arrives as the server sent it.
    // Otherwise Qt asks for compressed bodies and unpacks them.
    QByteArray accept_encoding = {};
};

struct HttpResponse {
    // The whole body, or why the GET failed in a German sentence: ErrorKind::timed_out when a
    // wait outlasted the time-out or the deadline passed, ErrorKind::too_long when the body
    // outgrew the request's limit, ErrorKind::other for any other fault.
    Result<QByteArray> body;
    std::optional<int> status;  // final HTTP status, on failure too; absent for file:// and when none came
};

// Redirects are followed (at most MAX_REDIRECTS, never from https to http); a final status
// outside 2xx is a failure, and so is a body longer than the request allows, an answer whose
// length headers name no single number, and a body that cannot be unpacked, each ending the
// transfer as soon as it shows. A file:// read counts by its own success, and a file://
// address of anything but a regular file (a pipe, a device, a folder) fails at once. A reply
// that runs into its time-out or deadline is aborted, which closes its connection.
class HttpClient {
public:
    static constexpr int MAX_REDIRECTS = 10;

    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    using Done = std::function<void(const HttpResponse&)>;
    // Starts the GET and returns at once; `done` runs later from the event loop of the
    // client's thread, or never when `context` is gone by then (or the client itself).
    void get(const HttpGet& request, const QObject* context, Done done);

    // Runs a local event loop until the reply is complete. For start-up, before any window.
    HttpResponse get_and_wait(const HttpGet& request);

private:
    QNetworkAccessManager manager_;
};

}  // namespace zelvaro
