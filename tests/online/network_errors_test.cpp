// Why a request failed, in German: the client's descriptions for the common faults, against
// real sockets and the fake server; Qt's English text only for faults without a sentence.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "fake_http_server.h"
#include "online/http_client.h"
#include "online/network_errors.h"

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono_literals;

TEST(NetworkErrors, TheClientDescribesCommonFaultsInGerman) {
    FakeHttpServer server;
    server.answer("/im-kreis", FakeAnswer::redirect(302, "/im-kreis"));
    server.answer("/fehlt", FakeAnswer::failing(404));
    server.answer("/kaputt", FakeAnswer::failing(500));
    server.answer("/haengt", FakeAnswer::never());
    QTemporaryDir dir;
    // A server that answers a TLS greeting in plain text.
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    QObject::connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
        QTcpSocket* socket = plain.nextPendingConnection();
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
    });
    QUrl tls(QStringLiteral("https://127.0.0.1:%1/NGC.csv").arg(plain.serverPort()));
    struct Case { const char* what; QUrl url; QString error; ErrorKind kind = ErrorKind::other; };
    const Case cases[] = {
        {"connection refused", refusing_url(), "Die Verbindung wurde abgelehnt."},
        {"host not found", QUrl("http://zelvaro-test.invalid/NGC.csv"), "Der Server wurde nicht gefunden."},
        {"redirect loop", server.url("/im-kreis"), "Zu viele Weiterleitungen."},
        {"404", server.url("/fehlt"), "Der Server antwortete mit HTTP-Status 404 (nicht gefunden)."},
        {"500", server.url("/kaputt"), "Der Server antwortete mit HTTP-Status 500 (interner Serverfehler)."},
        {"time-out", server.url("/haengt"), "Zeitüberschreitung: Der Server hat nicht rechtzeitig geantwortet.",
         ErrorKind::timed_out},
#ifndef _WIN32  // Wine's Schannel waits for an answer to its handshake and times out instead
        {"TLS", tls, "Die sichere Verbindung (TLS) kam nicht zustande."},
#endif
        {"missing file", QUrl::fromLocalFile(dir.filePath("NGC.csv")), "Die Datei wurde nicht gefunden."},
    };
    HttpClient client;
    for (const Case& c : cases) {
        HttpResponse response = client.get_and_wait({c.url, USER_AGENT, 500ms});
        EXPECT_FALSE(response.body) << c.what;
        EXPECT_EQ(response.body.message(), c.error.toStdString()) << c.what;
        EXPECT_EQ(response.body.kind(), c.kind) << c.what;
    }
}

TEST(NetworkErrors, StatusesAndTheLastResort) {
    EXPECT_EQ(http_status_text(503), "Der Server antwortete mit HTTP-Status 503 (Dienst nicht verfügbar).");
    EXPECT_EQ(http_status_text(418), "Der Server antwortete mit HTTP-Status 418.");
    // An error that came with a status names the status rather than Qt's text.
    EXPECT_EQ(network_error_text(QNetworkReply::ContentAccessDenied, 403, "Forbidden"),
              "Der Server antwortete mit HTTP-Status 403 (Zugriff verweigert).");
    EXPECT_EQ(network_error_text(QNetworkReply::UnknownNetworkError, 0, "Something odd"),
              "Die Anfrage ist fehlgeschlagen (Something odd).");
    EXPECT_EQ(network_error_text(QNetworkReply::UnknownNetworkError, 0, ""), "Die Anfrage ist fehlgeschlagen.");
}
