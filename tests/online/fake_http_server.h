#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the network tests, on the test's own event loop.
// Besides plain answers it plays the faults of a hostile service: silence, trickling bytes,
// a transfer cut off early, a body without end.
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace zelvaro::testing {

struct FakeAnswer {
    // The Content-Length header: the body's size, none (the body ends with the connection),
    // or twice the body's size (the connection closes half-way through the announced body).
    enum class Length { body, none, doubled };

    int status = 200;
    QByteArray body;
    QByteArray location;  // Location header of a redirect
    bool silent = false;  // read the request, then never answer
    std::chrono::milliseconds pause{0};  // before each byte of the body; 0: all at once
    bool endless = false;  // the body over and over, without a length, until the client leaves
    bool chunked = false;  // announced as chunked; the body is already framed as such
    Length length = Length::body;
    std::chrono::milliseconds delay{0};  // between the request and the answer, as a busy service
    QByteArray wire;  // when not empty: the whole answer, head and body, sent as it is
    bool hold_open = false;  // after a wire answer, as a server that keeps its connections

    static FakeAnswer ok(QByteArray body) { return {200, std::move(body), {}, false}; }
    static FakeAnswer redirect(int status, QByteArray to) { return {status, {}, std::move(to), false}; }
    static FakeAnswer failing(int status) { return {status, "Fehler", {}, false}; }
    static FakeAnswer never() { return {0, {}, {}, true}; }
    static FakeAnswer trickling(QByteArray body, std::chrono::milliseconds pause) {
        FakeAnswer a = ok(std::move(body));
        a.pause = pause;
        return a;
    }
    static FakeAnswer without_end(QByteArray chunk) {
        FakeAnswer a = ok(std::move(chunk));
        a.endless = true;
        return a;
    }
    static FakeAnswer without_length(QByteArray body) {
        FakeAnswer a = ok(std::move(body));
        a.length = Length::none;
        return a;
    }
    static FakeAnswer late(QByteArray body, std::chrono::milliseconds delay) {
        FakeAnswer a = ok(std::move(body));
        a.delay = delay;
        return a;
    }
    // "1\r\nx\r\n" as fast as the client takes it: a million body bytes are six million on the wire.
    static FakeAnswer one_byte_chunks() {
        FakeAnswer a = without_end(QByteArray("1\r\nx\r\n").repeated(10000));
        a.chunked = true;
        return a;
    }
    // Bytes as a raw socket would send them, for answers no well-behaved server gives.
    static FakeAnswer raw(QByteArray wire, bool hold_open = false) {
        FakeAnswer a;
        a.wire = std::move(wire);
        a.hold_open = hold_open;
        return a;
    }
    static FakeAnswer cut_off(QByteArray body) {
        FakeAnswer a = ok(std::move(body));
        a.length = Length::doubled;
        return a;
    }
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // as sent, in order

    std::vector<QByteArray> values(const QByteArray& name) const;  // name without case
};

// Listens on a free port from construction to destruction. Unknown paths get the answer
// for every path when one is set, else 404.
class FakeHttpServer {
public:
    // An endless body stops here all the same, so that a client without a limit fails a
    // test instead of hanging it.
    static constexpr qint64 ENDLESS_STOP = qint64(512) << 20;

    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    void answer(const QByteArray& path, FakeAnswer answer) { answers_[path] = std::move(answer); }
    void answer_every_path(FakeAnswer answer) { every_path_ = std::move(answer); }
    QUrl url(const QByteArray& path) const;
    const std::vector<ReceivedRequest>& requests() const { return requests_; }
    // Body bytes handed to the sockets so far, over all answers.
    qint64 body_bytes_sent() const { return body_bytes_sent_; }
    // Connections that carried a request and are not yet closed by either side. (A client
    // may also hold one open without a request, for its next one.)
    int open_connections() const { return int(asked_.size()); }

private:
    void read_from(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const FakeAnswer& answer);
    void trickle(QTcpSocket* socket, const FakeAnswer& answer);
    void pour(QTcpSocket* socket, const QByteArray& chunk);

    QTcpServer server_;
    std::map<QByteArray, FakeAnswer> answers_;
    std::optional<FakeAnswer> every_path_;
    std::map<QTcpSocket*, QByteArray> pending_;
    std::vector<ReceivedRequest> requests_;
    qint64 body_bytes_sent_ = 0;
    std::set<QTcpSocket*> asked_;
};

// A URL of 127.0.0.1 at a port where nobody listens.
QUrl refusing_url();

}  // namespace zelvaro::testing
