// The HTTP exchange as the client sees it: a local server answers each connection with the
// next piece of the input (status line, headers, body, chunked or not, redirects included)
// and closes it. Whatever the bytes, the GET ends, and a body only comes whole and in limit.
#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "fuzz_application.h"
#include "fuzz_check.h"
#include "online/http_client.h"

using namespace zelvaro;
using namespace std::chrono_literals;
using zelvaro::fuzzing::require;

namespace {

// Between the answers to successive connections.
const QByteArray NEXT_ANSWER = "<<NEXT>>";
constexpr qint64 LIMIT = 2048;

struct Exchange {
    QTcpServer server;
    QList<QByteArray> answers;
    qsizetype next = 0;
    int requests = 0;

    Exchange() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head = QByteArray()]() mutable {
                    head += socket->readAll();
                    if (!head.contains("\r\n\r\n")) return;
                    ++requests;
                    if (next < answers.size()) socket->write(answers[next++]);
                    socket->disconnectFromHost();
                });
            }
        });
    }
};

Exchange* exchange = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zelvaro::fuzzing::fuzz_application<QCoreApplication>("fuzz_http_exchange");
    static Exchange server;
    exchange = &server;
    // A redirect may name any host: through this proxy every request still ends up here.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", server.server.serverPort()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    exchange->answers.clear();
    for (qsizetype from = 0;;) {
        const qsizetype at = input.indexOf(NEXT_ANSWER, from);
        exchange->answers.push_back(input.mid(from, at < 0 ? -1 : at - from));
        if (at < 0) break;
        from = at + NEXT_ANSWER.size();
    }
    exchange->next = 0;
    exchange->requests = 0;

    HttpClient client;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/NGC.csv").arg(exchange->server.serverPort()));
    const HttpResponse response = client.get_and_wait({url, USER_AGENT, 500ms, LIMIT, 2000ms});
    // No outer event loop runs here to delete the finished reply and the server's sockets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    require(!response.body || response.body->size() <= LIMIT, "der Inhalt in der Grenze");
    require(response.body || !response.body.message().empty(), "ein Fehler mit Beschreibung");
    require(!response.body || !response.status || (*response.status >= 200 && *response.status <= 299),
            "ein Inhalt nur mit Status 2xx");
    // A client may send a request again on a fresh connection, but never follow for ever.
    require(exchange->requests <= 3 * (HttpClient::MAX_REDIRECTS + 1), "Umleitungen begrenzt");
    return 0;
}
