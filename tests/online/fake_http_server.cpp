/*
 * Plays an HTTP server for tests, driven by Qt signals, so nothing is answered unless an event
 * loop runs. A connection's bytes gather in pending_ until a request head is complete; the request
 * is then recorded and its path selects a FakeAnswer, which goes out at once, after a delay, byte
 * by byte or endlessly. A socket's disconnection removes it from both pending_ and asked_, while
 * the byte counter runs on over all sockets.
 */
#include "fake_http_server.h"

#include <QTcpSocket>
#include <QTimer>

namespace zelvaro::testing {
namespace {

QByteArray reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

ReceivedRequest parse_request(const QByteArray& head) {
    ReceivedRequest request;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) request.headers.emplace_back(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return request;
}

}  // namespace

std::vector<QByteArray> ReceivedRequest::values(const QByteArray& name) const {
    std::vector<QByteArray> found;
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) found.push_back(value);
    return found;
}

FakeHttpServer::FakeHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read_from(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                asked_.erase(socket);
                pending_.erase(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeHttpServer::~FakeHttpServer() {
    // The sockets are children of server_, which is declared first and so destroyed last, after
    // the containers their disconnected handler erases from.
    server_.close();
    // Before the members go: a dying socket would still report its disconnection.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>()) {
        socket->disconnect();
        delete socket;
    }
}

QUrl FakeHttpServer::url(const QByteArray& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()) + QString::fromLatin1(path));
}

void FakeHttpServer::read_from(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    ReceivedRequest request = parse_request(buffer.left(end));
    // "GET /a HTTP/1.1" ends at 15, so 19 bytes go, blank line included; whatever follows stays
    // for the next call.
    buffer.remove(0, end + 4);
    requests_.push_back(request);
    asked_.insert(socket);
    auto it = answers_.find(request.path);
    respond(socket, it != answers_.end() ? it->second : every_path_.value_or(FakeAnswer::failing(404)));
}

void FakeHttpServer::respond(QTcpSocket* socket, const FakeAnswer& answer) {
    if (answer.silent) return;
    if (answer.delay.count() > 0) {
        // The copy outlives the caller's temporary, and its zero delay makes the second call
        // answer instead of waiting again.
        FakeAnswer now = answer;
        now.delay = std::chrono::milliseconds(0);
        QTimer::singleShot(answer.delay, socket, [this, socket, now] { respond(socket, now); });
        return;
    }
    if (!answer.wire.isEmpty()) {
        socket->write(answer.wire);
        body_bytes_sent_ += answer.wire.size();
        if (!answer.hold_open) socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason(answer.status) + "\r\n";
    head += "Content-Type: text/csv\r\nConnection: close\r\n";
    const qint64 size = answer.body.size();
    // A 10-byte body announces 20 when doubled; chunked and endless answers announce no length at
    // all.
    if (answer.chunked) head += "Transfer-Encoding: chunked\r\n";
    else if (!answer.endless && answer.length != FakeAnswer::Length::none)
        head += "Content-Length: " + QByteArray::number(answer.length == FakeAnswer::Length::doubled ? 2 * size : size) + "\r\n";
    if (!answer.location.isEmpty()) head += "Location: " + answer.location + "\r\n";
    socket->write(head + "\r\n");
    // An empty chunk would never fill the queue, and the loop in pour would not end; hence the
    // default.
    if (answer.endless) return pour(socket, answer.body.isEmpty() ? QByteArray(65536, 'x') : answer.body);
    if (answer.pause.count() > 0) return trickle(socket, answer);
    socket->write(answer.body);
    body_bytes_sent_ += size;
    socket->disconnectFromHost();
}

// One byte after each pause; the timer goes with the socket.
void FakeHttpServer::trickle(QTcpSocket* socket, const FakeAnswer& answer) {
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, body = answer.body, sent = qsizetype(0)]() mutable {
        // The close takes a tick of its own: three bytes at 40 ms leave at 40, 80 and 120, and the
        // connection closes at 160.
        if (sent == body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(sent++, 1));
        ++body_bytes_sent_;
    });
    timer->start(answer.pause);
}

// Keeps about a mebibyte queued in the socket until the client leaves or ENDLESS_STOP.
void FakeHttpServer::pour(QTcpSocket* socket, const QByteArray& chunk) {
    auto top_up = [this, socket, chunk] {
        // Whole chunks are written, so the queue may pass the mark by less than one chunk;
        // bytesWritten resumes the filling.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < (qint64(1) << 20)) {
            // Bytes of earlier answers count towards this stop too.
            if (body_bytes_sent_ >= ENDLESS_STOP) return socket->disconnectFromHost();
            socket->write(chunk);
            body_bytes_sent_ += chunk.size();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, top_up);
    top_up();
}

QUrl refusing_url() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before closing, since a server that no longer listens reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/NGC.csv").arg(port));
}

}  // namespace zelvaro::testing
