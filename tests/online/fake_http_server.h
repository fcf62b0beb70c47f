#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests, on the test's own event loop.
#include <map>
#include <vector>

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace zelvaro::testing {

struct FakeAnswer {
    int status = 200;
    QByteArray body;
    QByteArray location;  // Location header of a redirect
    bool silent = false;  // read the request, then never answer

    static FakeAnswer ok(QByteArray body) { return {200, std::move(body), {}, false}; }
    static FakeAnswer redirect(int status, QByteArray to) { return {status, {}, std::move(to), false}; }
    static FakeAnswer failing(int status) { return {status, "Fehler", {}, false}; }
    static FakeAnswer never() { return {0, {}, {}, true}; }
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // as sent, in order

    std::vector<QByteArray> values(const QByteArray& name) const;  // name without case
};

// Listens on a free port from construction to destruction. Unknown paths get 404.
class FakeHttpServer {
public:
    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    void answer(const QByteArray& path, FakeAnswer answer) { answers_[path] = std::move(answer); }
    QUrl url(const QByteArray& path) const;
    const std::vector<ReceivedRequest>& requests() const { return requests_; }

private:
    void read_from(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const FakeAnswer& answer);

    QTcpServer server_;
    std::map<QByteArray, FakeAnswer> answers_;
    std::map<QTcpSocket*, QByteArray> pending_;
    std::vector<ReceivedRequest> requests_;
};

// A URL of 127.0.0.1 at a port where nobody listens.
QUrl refusing_url();

}  // namespace zelvaro::testing
