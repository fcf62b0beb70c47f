#include <gtest/gtest.h>

#include <QFileInfo>

#include "catalogue/openngc.h"
#include "fake_http_server.h"
#include "hostile_services.h"
#include "online/catalog_download.h"
#include "packed_bodies.h"

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono_literals;

namespace {

QByteArray real_file() {
    QFile file(QStringLiteral(ZELVARO_TEST_DATA "/openngc/NGC.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray SMALL_CSV = "Name;M;MajAx;MinAx;B-Mag;V-Mag\n"
                             "NGC1952;001;8.00;4.00;;8.40\n"
                             "NGC0224;031;177.83;69.66;4.29;3.44\n"
                             "NGC6402;014;;;9.55;5.73\n"
                             "NGC0001;;1.0;1.0;12.0;\n";

ServiceUrls catalogue_at(const QUrl& url) {
    ServiceUrls urls;
    urls.openngc_csv_url = url.toString();
    return urls;
}

void expect_small_csv(const Result<DetailsMap>& details) {
    ASSERT_TRUE(details) << details.message();
    EXPECT_EQ(details->at("M1").size_text, "8.00 × 4.00′");
    EXPECT_EQ(details->at("M31").brightness_text, "3.44");
    EXPECT_EQ(details->at("M14").size_text, "— × —′");
    EXPECT_EQ(details->at("M45").brightness_text, "1.6");
}

}  // namespace

TEST(CatalogDownload, ReadsTheServedFile) {
    FakeHttpServer server;
    server.answer("/NGC.csv", FakeAnswer::ok(SMALL_CSV));
    expect_small_csv(fetch_catalog_details(catalogue_at(server.url("/NGC.csv"))));
    ASSERT_FALSE(server.requests().empty());
    for (const ReceivedRequest& request : server.requests())
        EXPECT_EQ(request.values("User-Agent"), std::vector<QByteArray>{"Zelvaro/1.0"});
}

TEST(CatalogDownload, FollowsARedirect) {
    FakeHttpServer server;
    server.answer("/NGC.csv", FakeAnswer::ok(SMALL_CSV));
    server.answer("/master/NGC.csv", FakeAnswer::redirect(301, "/NGC.csv"));
    HttpClient client;
    expect_small_csv(fetch_catalog_details(client, catalogue_at(server.url("/master/NGC.csv"))));
}

TEST(CatalogDownload, AnyFailureGivesNothing) {
    struct Case { const char* name; FakeAnswer answer; };
    const Case cases[] = {
        {"404", FakeAnswer::failing(404)},
        {"500", FakeAnswer::failing(500)},
        {"redirect to 404", FakeAnswer::redirect(302, "/missing")},
        {"invalid UTF-8", FakeAnswer::ok(SMALL_CSV + "NGC2;2;\xff\xfe;1.0;;\n")},
        {"M not an integer", FakeAnswer::ok(SMALL_CSV + "NGC3;M3;1;1;;1\n")},
        {"never answers", FakeAnswer::never()},
    };
    HttpClient client;
    for (const Case& c : cases) {
        FakeHttpServer server;
        server.answer("/NGC.csv", c.answer);
        EXPECT_FALSE(fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv")), 300ms)) << c.name;
    }
}

// Every fault of the list ends in "—" for size and brightness; a body without any record is
// read like a file with only its header.
TEST(CatalogDownload, HostileServicesGiveNothing) {
    const ServiceBody csv{SMALL_CSV, '\n', CATALOG_BODY_LIMIT};
    HttpClient client;
    for (Hostility h : HOSTILITIES) {
        HostileService service(h, csv);
        Result<DetailsMap> details =
            fetch_catalog_details(client, catalogue_at(service.url("/NGC.csv")), HOSTILE_TIMEOUT, HOSTILE_DEADLINE);
        EXPECT_TRUE(!stalls(h) || service.all_closed()) << name_of(h);
        if (h == Hostility::empty_body) {
            ASSERT_TRUE(details) << name_of(h);
            EXPECT_EQ(details->size(), 2u) << name_of(h);  // M40 and M45 alone
        } else {
            EXPECT_FALSE(details) << name_of(h);
        }
    }
    // The limit is what failed the padded file; within it, the same bytes are a catalogue.
    FakeHttpServer server;
    server.answer("/NGC.csv", FakeAnswer::ok(SMALL_CSV + QByteArray(CATALOG_BODY_LIMIT - SMALL_CSV.size(), '\n')));
    expect_small_csv(fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv"))));
}

// The catalogue is asked for uncompressed: Qt does not check where a gzip stream ends, so a
// stream cut in half passed as the whole file, with the last record's values given to
// another object. A server that compresses all the same sends bytes that are no UTF-8.
TEST(CatalogDownload, ACutStreamIsNoCatalogue) {
    const QByteArray file = real_file();
    ASSERT_GT(file.size(), 3'000'000);
    const QByteArray cut_gzip = gzip_of(file).left(gzip_of(file).size() / 2);
    FakeHttpServer server;
    server.answer("/NGC.csv", FakeAnswer::raw(wire_answer({"HTTP/1.1 200 OK", "Content-Encoding: gzip", "Connection: close",
                                                           "Content-Length: " + QByteArray::number(cut_gzip.size())},
                                                          cut_gzip)));
    HttpClient client;
    EXPECT_FALSE(fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv"))));
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().back().values("Accept-Encoding"), std::vector<QByteArray>{"identity"});

    // Cut right after "01" of M10's "010", with a length that matches: the cut record is
    // dropped, M1 keeps its own values.
    const QByteArray cut = file.left(file.indexOf(";010;") + 3);
    server.answer("/NGC.csv", FakeAnswer::ok(cut));
    Result<DetailsMap> details = fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv")));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->at("M1").size_text, "8.00 × 4.00′");
    EXPECT_EQ(details->at("M1").brightness_text, "8.40");
    EXPECT_FALSE(details->count("M10"));
}

// Answers that carry no catalogue: a status other than 200 or conflicting lengths fail; a
// chunk size that is no number Qt reads as the end or as a lost connection, and either way
// nothing of the file counts, which the command line reports like a failure.
TEST(CatalogDownload, AnswersWithoutACatalogue) {
    const QByteArray ok = "HTTP/1.1 200 OK";
    const QByteArray close = "Connection: close";
    const QByteArray chunked = "Transfer-Encoding: chunked";
    enum Outcome { fails, holds_nothing, either };
    struct Case { const char* name; QList<QByteArray> head; QByteArray body; Outcome outcome; };
    const Case cases[] = {
        {"204", {"HTTP/1.1 204 No Content", close}, {}, fails},
        {"206", {"HTTP/1.1 206 Partial Content", close, "Content-Length: 1000"}, SMALL_CSV.leftJustified(1000, '\n'), fails},
        {"two lengths", {ok, "Content-Length: 100", "Content-Length: " + QByteArray::number(SMALL_CSV.size())}, SMALL_CSV, fails},
        {"short length", {ok, close, "Content-Length: 40"}, SMALL_CSV, holds_nothing},
        {"chunk size zz", {ok, close, chunked}, "zz\r\n" + SMALL_CSV + "\r\n0\r\n\r\n", either},
        {"chunk size 2^64+16", {ok, close, chunked}, "10000000000000010\r\n" + SMALL_CSV + "\r\n0\r\n\r\n", either},
        {"chunk size -10", {ok, close, chunked}, "-10\r\n" + SMALL_CSV + "\r\n0\r\n\r\n", either},
    };
    HttpClient client;
    for (const Case& c : cases) {
        FakeHttpServer server;
        server.answer("/NGC.csv", FakeAnswer::raw(wire_answer(c.head, c.body)));
        Result<DetailsMap> details = fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv")), 2000ms);
        if (c.outcome == fails) { EXPECT_FALSE(details) << c.name; }
        if (c.outcome == holds_nothing) { EXPECT_TRUE(details) << c.name; }
        EXPECT_FALSE(details && holds_file_details(*details)) << c.name;
    }
    FakeHttpServer server;
    server.answer("/NGC.csv", FakeAnswer::ok(SMALL_CSV));
    Result<DetailsMap> details = fetch_catalog_details(client, catalogue_at(server.url("/NGC.csv")));
    ASSERT_TRUE(details);
    EXPECT_TRUE(holds_file_details(*details));
}

TEST(CatalogDownload, NoServerGivesNothing) {
    EXPECT_FALSE(fetch_catalog_details(catalogue_at(refusing_url())));
    // Offline, the name cannot be resolved; start-up must not wait for the time-out.
    EXPECT_FALSE(fetch_catalog_details(catalogue_at(QUrl("https://openngc.invalid/NGC.csv"))));
}

TEST(CatalogDownload, ReadsALocalCopyByFileUrl) {
    const QString path = QStringLiteral(ZELVARO_TEST_DATA "/openngc/NGC.csv");
    ASSERT_TRUE(QFileInfo::exists(path));
    Result<DetailsMap> details = fetch_catalog_details(catalogue_at(QUrl::fromLocalFile(path)));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->at("M31").size_text, "177.83 × 69.66′");
    EXPECT_EQ(details->at("M40").size_text, "—");
}
