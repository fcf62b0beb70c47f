#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "fake_http_server.h"
#include "online/http_client.h"
#include "packed_bodies.h"
#include "support/event_wait.h"
#ifndef _WIN32
#include "support/guarded_fifo.h"
#endif

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono_literals;

namespace {

// Long enough for a loaded machine: no test of the time-out uses it.
HttpGet get_of(const QUrl& url) { return {url, "Zelvaro-Test/2.0 (Prüfung)", 10000ms}; }

// Bytes no UTF-8 decoder accepts, with a zero byte inside.
const QByteArray GARBAGE("\xff\xfe\x00\xc0\x80", 5);

}  // namespace

TEST(HttpClient, ReadsTheWholeBodyExactly) {
    FakeHttpServer server;
    const QByteArray body = QByteArray("Name;M\n").repeated(50000) + GARBAGE;
    server.answer("/NGC.csv", FakeAnswer::ok(body));
    HttpClient client;
    HttpResponse response = client.get_and_wait(get_of(server.url("/NGC.csv")));
    ASSERT_TRUE(response.body) << response.body.message();
    EXPECT_EQ(*response.body, body);
    EXPECT_EQ(response.status, 200);
}

TEST(HttpClient, SendsExactlyTheGivenUserAgent) {
    FakeHttpServer server;
    server.answer("/a", FakeAnswer::ok("x"));
    HttpClient client;
    client.get_and_wait(get_of(server.url("/a")));
    ASSERT_FALSE(server.requests().empty());
    for (const ReceivedRequest& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.values("User-Agent"), std::vector<QByteArray>{"Zelvaro-Test/2.0 (Prüfung)"});
    }
}

TEST(HttpClient, UnsuccessfulStatusesFail) {
    FakeHttpServer server;
    server.answer("/404", FakeAnswer::failing(404));
    server.answer("/500", FakeAnswer::failing(500));
    server.answer("/204", {204, {}, {}, false});
    server.answer("/304", {304, {}, {}, false});  // a redirect status without a target
    struct Case { QByteArray path; int status; bool ok; };
    HttpClient client;
    for (const Case& c : {Case{"/404", 404, false}, {"/500", 500, false}, {"/204", 204, true}, {"/304", 304, false},
                          {"/unknown", 404, false}}) {
        HttpResponse response = client.get_and_wait(get_of(server.url(c.path)));
        EXPECT_EQ(response.body.ok(), c.ok) << c.path.toStdString();
        EXPECT_EQ(response.body.message().empty(), c.ok) << c.path.toStdString();
        EXPECT_EQ(response.status, c.status) << c.path.toStdString();
    }
}

TEST(HttpClient, FollowsRedirects) {
    FakeHttpServer server;
    server.answer("/data", FakeAnswer::ok("Inhalt"));
    server.answer("/moved", FakeAnswer::redirect(301, "/found"));
    server.answer("/found", FakeAnswer::redirect(302, "/data"));
    server.answer("/gone", FakeAnswer::redirect(302, "/missing"));
    server.answer("/loop", FakeAnswer::redirect(302, "/loop"));
    HttpClient client;

    HttpResponse moved = client.get_and_wait(get_of(server.url("/moved")));
    ASSERT_TRUE(moved.body) << moved.body.message();
    EXPECT_EQ(*moved.body, "Inhalt");
    EXPECT_EQ(moved.status, 200);
    // A client may send a request again on a fresh connection; the road counts, not repeats.
    std::vector<QByteArray> road;
    for (const ReceivedRequest& request : server.requests())
        if (road.empty() || road.back() != request.path) road.push_back(request.path);
    EXPECT_EQ(road, (std::vector<QByteArray>{"/moved", "/found", "/data"}));
    EXPECT_EQ(server.requests().back().values("User-Agent"), std::vector<QByteArray>{"Zelvaro-Test/2.0 (Prüfung)"});

    HttpResponse gone = client.get_and_wait(get_of(server.url("/gone")));
    EXPECT_FALSE(gone.body);
    EXPECT_EQ(gone.status, 404);

    EXPECT_FALSE(client.get_and_wait(get_of(server.url("/loop"))).body);
}

TEST(HttpClient, ServerThatNeverAnswersTimesOut) {
    FakeHttpServer server;
    server.answer("/hang", FakeAnswer::never());
    HttpClient client;
    HttpResponse response = client.get_and_wait({server.url("/hang"), USER_AGENT, 300ms});
    EXPECT_FALSE(response.body);
    EXPECT_FALSE(response.body.message().empty());
    EXPECT_EQ(response.body.kind(), ErrorKind::timed_out);
    EXPECT_FALSE(server.requests().empty());
}

TEST(HttpClient, UnreachableServersFail) {
    HttpClient client;
    for (const QUrl& url : {refusing_url(), QUrl("http://zelvaro-test.invalid/NGC.csv"), QUrl("kein Ort")}) {
        HttpResponse response = client.get_and_wait(get_of(url));
        EXPECT_FALSE(response.body) << url.toString().toStdString();
        EXPECT_FALSE(response.status) << url.toString().toStdString();
        EXPECT_FALSE(response.body.message().empty()) << url.toString().toStdString();
        EXPECT_EQ(response.body.kind(), ErrorKind::other) << url.toString().toStdString();
    }
}

TEST(HttpClient, ReadsFileUrlsWithoutStatus) {
    QTemporaryDir dir;
    QFile file(dir.filePath("NGC.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GARBAGE);
    file.close();
    HttpClient client;

    HttpResponse response = client.get_and_wait(get_of(QUrl::fromLocalFile(file.fileName())));
    ASSERT_TRUE(response.body) << response.body.message();
    EXPECT_EQ(*response.body, GARBAGE);
    EXPECT_FALSE(response.status);

    EXPECT_FALSE(client.get_and_wait(get_of(QUrl::fromLocalFile(dir.filePath("fehlt.csv")))).body);
}

#ifndef _WIN32
// A pipe without a writer would block the open for ever, /dev/zero would never end and a
// folder is no file: each fails at once, without being opened.
TEST(HttpClient, FileUrlsOfAnythingButARegularFileFail) {
    QTemporaryDir dir;
    GuardedFifo fifo(dir.filePath("katalog.fifo").toStdString(), "Name;M;MajAx;MinAx;B-Mag;V-Mag\n");
    ASSERT_TRUE(fifo.made());
    const QString link = dir.filePath("verweis.csv");
    ASSERT_TRUE(QFile::link(QString::fromStdString(fifo.path().string()), link));
    HttpClient client;
    for (const QString& path : {QString::fromStdString(fifo.path().string()), link, QString("/dev/zero"), dir.path()}) {
        HttpResponse response = client.get_and_wait(get_of(QUrl::fromLocalFile(path)));
        EXPECT_FALSE(response.body) << path.toStdString();
        EXPECT_EQ(response.body.message(), "Die Adresse nennt keine gewöhnliche Datei.") << path.toStdString();
    }
    EXPECT_FALSE(fifo.was_opened());
}
#endif

TEST(HttpClient, AnswersArriveLaterOnTheEventLoop) {
    FakeHttpServer server;
    server.answer("/a", FakeAnswer::ok("eins"));
    server.answer("/b", FakeAnswer::ok("zwei"));
    HttpClient client;
    QEventLoop loop;
    std::vector<QByteArray> bodies;
    auto collect = [&](const HttpResponse& response) {
        bodies.push_back(response.body ? *response.body : QByteArray("—"));
        if (bodies.size() == 2) loop.quit();
    };
    client.get(get_of(server.url("/a")), &loop, collect);
    client.get(get_of(server.url("/b")), &loop, collect);
    EXPECT_TRUE(bodies.empty());
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<QByteArray>{"eins", "zwei"}));
}

TEST(HttpClient, NoAnswerForAContextThatIsGone) {
    FakeHttpServer server;
    server.answer("/a", FakeAnswer::ok("eins"));
    HttpClient client;
    bool called = false;
    {
        QObject context;
        client.get(get_of(server.url("/a")), &context, [&](const HttpResponse&) { called = true; });
    }
    // A second answer from the same server, then a little time for the first one as well.
    EXPECT_TRUE(client.get_and_wait(get_of(server.url("/a"))).body);
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(server.requests().size(), 2u);
    EXPECT_FALSE(called);
}

TEST(HttpClient, BodiesBeyondTheLimitFail) {
    FakeHttpServer server;
    const qint64 limit = 100000;
    server.answer("/exact", FakeAnswer::ok(QByteArray(limit, 'a')));
    server.answer("/over", FakeAnswer::ok(QByteArray(limit + 1, 'a')));
    server.answer("/exact-unannounced", FakeAnswer::without_length(QByteArray(limit, 'a')));
    server.answer("/over-unannounced", FakeAnswer::without_length(QByteArray(limit + 1, 'a')));
    struct Case { QByteArray path; bool ok; };
    HttpClient client;
    for (Case c : {Case{"/exact", true}, {"/over", false}, {"/exact-unannounced", true}, {"/over-unannounced", false}}) {
        HttpResponse response = client.get_and_wait({server.url(c.path), USER_AGENT, 2000ms, limit});
        EXPECT_EQ(response.body.ok(), c.ok) << c.path.toStdString();
        if (response.body) {
            EXPECT_EQ(response.body->size(), limit);
        } else {
            EXPECT_EQ(response.body.message(), "Antwort länger als 100000 Bytes") << c.path.toStdString();
            EXPECT_EQ(response.body.kind(), ErrorKind::too_long) << c.path.toStdString();
        }
    }

    QTemporaryDir dir;
    QFile file(dir.filePath("gross.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(limit + 1, 'a'));
    file.close();
    HttpResponse local = client.get_and_wait({QUrl::fromLocalFile(file.fileName()), USER_AGENT, 2000ms, limit});
    EXPECT_FALSE(local.body);
    EXPECT_EQ(local.body.kind(), ErrorKind::too_long);
}

// Answers whose end is unclear fail; Qt would take the first of two lengths, or read a
// length that is no number as none at all.
TEST(HttpClient, LengthsThatDisagreeFail) {
    const QByteArray ok = "HTTP/1.1 200 OK";
    struct Case { const char* name; QList<QByteArray> head; QByteArray body; bool read; };
    const Case cases[] = {
        {"two lengths", {ok, "Content-Length: 10", "Content-Length: 20"}, QByteArray(20, 'x'), false},
        {"two lengths in one line", {ok, "Content-Length: 20, 10"}, QByteArray(20, 'x'), false},
        {"no number", {ok, "Content-Length: zehn", "Connection: close"}, QByteArray(10, 'x'), false},
        {"a negative length", {ok, "Content-Length: -10", "Connection: close"}, QByteArray(10, 'x'), false},
        {"the same length twice", {ok, "Content-Length: 10", "Content-Length: 10"}, QByteArray(10, 'x'), true},
    };
    HttpClient client;
    for (const Case& c : cases) {
        FakeHttpServer server;
        server.answer("/NGC.csv", FakeAnswer::raw(wire_answer(c.head, c.body)));
        HttpResponse response = client.get_and_wait(get_of(server.url("/NGC.csv")));
        EXPECT_EQ(response.body.ok(), c.read) << c.name;
        if (!c.read) { EXPECT_EQ(response.body.message(), "Die Längenangabe der Antwort ist ungültig.") << c.name; }
    }
}

// Qt refuses a bomb (and any stream it cannot unpack) as soon as it sees it, but a reply of
// more than the read buffer would then wait for the time-out, and the error would read
// "HTTP-Status 200". The server keeps the connection open, as a real one would.
TEST(HttpClient, ABodyThatCannotBeUnpackedFailsAtOnceAndSaysSo) {
    const QByteArray zeros(64 * MEBIBYTE, '\0');
    struct Case { const char* coding; QByteArray body; };
    const Case cases[] = {
        {"gzip", gzip_bomb(4 * MEBIBYTE)},  // stands for 650 MB
        {"gzip", gzip_of(zeros)},
        {"deflate", deflate_of(zeros)},
#if QT_CONFIG(zstd)  // a Qt without zstd passes such a body on as it came
        {"zstd", zstd_zeros(qint64(1) << 37)},  // 4 MiB for 128 GiB
#endif
        {"gzip", "kein gzip"},
        {"gzip", gzip_of(QByteArray(4096, 'x')).left(200) + QByteArray(100, '\xff')},
    };
    HttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coding) + ", " + std::to_string(c.body.size()) + " bytes");
        FakeHttpServer server;
        server.answer("/bombe", FakeAnswer::raw(wire_answer({"HTTP/1.1 200 OK", "Content-Encoding: " + QByteArray(c.coding),
                                                             "Content-Length: " + QByteArray::number(c.body.size())},
                                                            c.body),
                                                /*hold_open=*/true));
        HttpResponse response = client.get_and_wait({server.url("/bombe"), USER_AGENT, 5000ms, 256 * MEBIBYTE, 10000ms});
        EXPECT_FALSE(response.body);
        EXPECT_EQ(response.body.message(), "Die Antwort ließ sich nicht entpacken.");
        EXPECT_EQ(response.body.kind(), ErrorKind::other);
    }
    // What Qt unpacks is the whole body.
    FakeHttpServer server;
    const QByteArray text = QByteArray("Name;M\n").repeated(1000);
    server.answer("/gzip", FakeAnswer::raw(wire_answer({"HTTP/1.1 200 OK", "Content-Encoding: gzip", "Connection: close",
                                                        "Content-Length: " + QByteArray::number(gzip_of(text).size())},
                                                       gzip_of(text))));
    HttpResponse response = client.get_and_wait(get_of(server.url("/gzip")));
    ASSERT_TRUE(response.body) << response.body.message();
    EXPECT_EQ(*response.body, text);
}

// Without the limit the client would read until the server gives up at ENDLESS_STOP.
TEST(HttpClient, AnEndlessBodyIsAbandonedAtTheLimit) {
    FakeHttpServer server;
    server.answer("/endlos", FakeAnswer::without_end(QByteArray(65536, 'x')));
    HttpClient client;
    HttpResponse response = client.get_and_wait({server.url("/endlos"), USER_AGENT, 2000ms, 4 * MEBIBYTE});
    EXPECT_FALSE(response.body);
    EXPECT_EQ(response.body.message(), "Antwort länger als 4194304 Bytes");
    EXPECT_EQ(response.body.kind(), ErrorKind::too_long);
    EXPECT_LT(server.body_bytes_sent(), 64 * MEBIBYTE);
}

// The time-out is per wait for data: a slow but steady body arrives whole.
TEST(HttpClient, ASteadyTrickleWithinTheTimeOutArrives) {
    FakeHttpServer server;
    server.answer("/langsam", FakeAnswer::trickling("Zeile für Zeile", 40ms));
    HttpClient client;
    HttpResponse response = client.get_and_wait({server.url("/langsam"), USER_AGENT, 300ms});
    ASSERT_TRUE(response.body) << response.body.message();
    EXPECT_EQ(*response.body, "Zeile für Zeile");
}

// Each request of a redirect chain waits no longer than the time-out, and the client closes
// the connection it gave up on.
TEST(HttpClient, ARedirectToASilentServerTimesOutAndIsClosed) {
    FakeHttpServer silent, server;
    silent.answer_every_path(FakeAnswer::never());
    server.answer("/weg", FakeAnswer::redirect(302, silent.url("/still").toEncoded()));
    HttpClient client;
    HttpResponse response = client.get_and_wait({server.url("/weg"), USER_AGENT, 300ms});
    EXPECT_FALSE(response.body);
    EXPECT_EQ(response.body.kind(), ErrorKind::timed_out);
    ASSERT_EQ(silent.requests().size(), 1u);
    EXPECT_TRUE(zelvaro::testing::wait_until([&] { return silent.open_connections() == 0; }, 2000));
}

// Bytes that come just often enough for the time-out still end at the deadline.
TEST(HttpClient, TheDeadlineEndsADrip) {
    FakeHttpServer server;
    server.answer("/tropfen", FakeAnswer::trickling(QByteArray(200, 'x'), 50ms));
    HttpClient client;
    HttpResponse response = client.get_and_wait({server.url("/tropfen"), USER_AGENT, 300ms, MEBIBYTE, 600ms});
    EXPECT_FALSE(response.body);
    EXPECT_EQ(response.body.kind(), ErrorKind::timed_out);
    EXPECT_LT(server.body_bytes_sent(), 200);
}

// Chunks of one byte each cost the client most per byte; it still reads them fast enough for
// the body limit, not the deadline, to end an endless stream of them.
TEST(HttpClient, OneByteChunksEndAtTheBodyLimit) {
    FakeHttpServer server;
    server.answer("/kruemel", FakeAnswer::one_byte_chunks());
    HttpClient client;
#ifdef _WIN32
    // Under Wine one-byte chunks are read at about 2 KB/s, with pauses: a smaller limit still
    // shows the limit ending the stream, not the throughput of a real Windows.
    const auto per_wait = 10000ms;
    const qint64 limit = 4 * 1024;
#else
    const auto per_wait = 2000ms;
    const qint64 limit = 64 * 1024;
#endif
    HttpResponse response = client.get_and_wait({server.url("/kruemel"), USER_AGENT, per_wait, limit, 30000ms});
    EXPECT_FALSE(response.body);
    EXPECT_EQ(response.body.kind(), ErrorKind::too_long);
}

// A server must not make the client read local files or other schemes by redirecting there.
TEST(HttpClient, RedirectsLeaveNeitherHttpNorHttps) {
    QTemporaryDir dir;
    QFile file(dir.filePath("geheim.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("geheim");
    file.close();
    FakeHttpServer server;
    server.answer("/datei", FakeAnswer::redirect(302, QUrl::fromLocalFile(file.fileName()).toEncoded()));
    server.answer("/daten", FakeAnswer::redirect(302, "data:text/plain,geheim"));
    server.answer("/qrc", FakeAnswer::redirect(302, "qrc:/qt-project.org/qmime/freedesktop.org.xml"));
    HttpClient client;
    for (const QByteArray path : {"/datei", "/daten", "/qrc"}) {
        HttpResponse response = client.get_and_wait(get_of(server.url(path)));
        EXPECT_FALSE(response.body) << path.toStdString() << ": " << (response.body ? *response.body : QByteArray()).left(40).toStdString();
    }
}
