/*
 * Checks the search for a place by name, from encoding the text typed in to the hit or the German
 * sentence that comes back. The first tests call the encoder, the address builder and the answer
 * reader directly, with no network. The later ones go through the search helper, which sends one
 * request to a fake server on this machine and waits for the callback. A result there has two
 * layers: an empty optional means that no report came, while a failed Result is a report that
 * carries a message. Tests therefore check the outer layer before they touch the inner one.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

#include "fake_http_server.h"
#include "online/form_encoding.h"
#include "online/place_search.h"
#include "packed_bodies.h"
#include "support/event_wait.h"

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono_literals;

namespace {

// Both the key under which the fake server holds its answer and the value that the recorded
// request is compared with. The ö is U+00F6, two bytes in UTF-8, hence %C3%B6. An encoding that
// differs in one character misses the prepared answer.
const QByteArray BAD_TOELZ_PATH = "/search?q=Bad+T%C3%B6lz&format=jsonv2&limit=1&addressdetails=1";

// Runs one search against `base` and waits for its report.
std::optional<Result<PlaceHit>> search(HttpClient& client, const PlaceSearch& request) {
    // Stays empty until the callback runs, so a caller can tell silence from a reported failure.
    std::optional<Result<PlaceHit>> outcome;
    // Declared after the outcome and so destroyed before it: the context is gone before the
    // variable that the callback refers to.
    QObject context;
    search_place(client, request, &context, [&](Result<PlaceHit> found) { outcome = std::move(found); });
    // This wait has to outlast the longest time-out passed in below, 5000 ms. Otherwise a search
    // that ends in its time-out would look like one that never reported.
    zelvaro::testing::wait_until([&] { return outcome.has_value(); }, 10000);
    return outcome;
}

}  // namespace

// Works on UTF-8 bytes, not on QChars: the sign beyond the BMP is two QChars but four escaped
// bytes. A space becomes a plus, so a real plus has to become %2B to stay distinct. Nothing is
// trimmed: two leading spaces give two pluses and the tab at the end gives %09.
TEST(FormEncoding, KeepsUnreservedAndEncodesEveryOtherUtf8Byte) {
    struct Case { QString text; QString encoded; };
    // The first entry names its type because the element type of the list is deduced from it; the
    // others can then be bare braces.
    for (const Case& c : {
             Case{"Bad Tölz", "Bad+T%C3%B6lz"},
             {"aZ09_.-~", "aZ09_.-~"},
             {"", ""},
             {"A&B=C+D%/?#", "A%26B%3DC%2BD%25%2F%3F%23"},
             {"São Paulo, Brasil", "S%C3%A3o+Paulo%2C+Brasil"},
             {"  Ölberg\t", "++%C3%96lberg%09"},
             {QString::fromUtf8("\xF0\x9F\x94\xAD"), "%F0%9F%94%AD"},  // beyond the BMP: four bytes
             {"ÿ", "%C3%BF"},                                            // upper-case hex digits
         }) {
        EXPECT_EQ(form_encode(c.text), c.encoded) << c.text.toStdString();
    }
    // The members keep the order in which they are given. Only their contents are encoded; the
    // separators between them stay raw.
    EXPECT_EQ(form_query({{"q", "Bad Tölz"}, {"format", "jsonv2"}, {"limit", "1"}}),
              "q=Bad+T%C3%B6lz&format=jsonv2&limit=1");
}

TEST(PlaceSearch, AddressHasExactlyTheFourMembers) {
    // Compared in encoded form, since QUrl's default text form would show the ö decoded and hide a
    // wrong escape.
    EXPECT_EQ(place_search_url("https://nominatim.openstreetmap.org", "Bad Tölz").toEncoded(),
              "https://nominatim.openstreetmap.org/search?q=Bad+T%C3%B6lz&format=jsonv2&limit=1&addressdetails=1");
    // Encoded delimiters in the name must stay encoded, or they would split the query.
    EXPECT_EQ(place_search_url("http://127.0.0.1:9", "A&limit=5 #1").toEncoded(),
              "http://127.0.0.1:9/search?q=A%26limit%3D5+%231&format=jsonv2&limit=1&addressdetails=1");
}

// Reads each body without a network. The expected sentences separate a body that is not JSON, JSON
// of another shape, a hit without usable coordinates and a hit without a name. A missing or odd
// country code is no failure and leaves the code empty.
TEST(PlaceSearch, ReadsTheFirstHitOrSaysWhatIsWrong) {
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<PlaceHit> hit;  // none: a failure with `failure`
        std::string failure;
    };
    const std::string no_coordinates = "Die Antwort enthält keine gültigen Koordinaten.";
    const std::string wrong_shape = "Die Antwort des Suchdienstes hat nicht die erwartete Form.";
    const std::string not_json = "Die Antwort des Suchdienstes ist kein gültiges JSON.";
    // The limits belong to the valid range: 90 and 180 are read, 90.000001 and 180.0001 are
    // refused. The text "nan" has a row of its own because NaN compares false with both limits, so
    // a check for too small or too large alone would let it pass.
    const Case cases[] = {
        {"Nominatim's texts", R"([{"lat":"52.5170365","lon":"13.3888599","display_name":"Berlin, Deutschland"}])",
         PlaceHit{52.5170365, 13.3888599, "Berlin, Deutschland", ""}, {}},
        {"umlauts and a southern, western place",
         R"([{"place_id":1,"lat":"-33.45","lon":"-70.6667","display_name":"Región Metropolitana, Chile"}])",
         PlaceHit{-33.45, -70.6667, "Región Metropolitana, Chile", ""}, {}},
        {"numbers instead of texts", R"([{"lat":47.76,"lon":11.56,"display_name":"Bad Tölz"}])",
         PlaceHit{47.76, 11.56, "Bad Tölz", ""}, {}},
        {"only the first hit counts",
         R"([{"lat":"1","lon":"2","display_name":"Erster"},{"lat":"3","lon":"4","display_name":"Zweiter"}])",
         PlaceHit{1, 2, "Erster", ""}, {}},
        {"empty array", "[]", std::nullopt, "Kein passender Ort gefunden."},
        {"not JSON", "<html>Bad Gateway</html>", std::nullopt, not_json},
        {"empty body", "", std::nullopt, not_json},
        {"cut off", R"([{"lat":"1")", std::nullopt, not_json},
        {"an object instead of an array", R"({"error":"Unable to geocode"})", std::nullopt, wrong_shape},
        {"a hit that is no object", R"(["Berlin"])", std::nullopt, wrong_shape},
        {"no lat", R"([{"lon":"13.4","display_name":"Berlin"}])", std::nullopt, no_coordinates},
        {"no lon", R"([{"lat":"52.5","display_name":"Berlin"}])", std::nullopt, no_coordinates},
        {"lat no number", R"([{"lat":"52,5","lon":"13.4","display_name":"Berlin"}])", std::nullopt, no_coordinates},
        {"lat not finite", R"([{"lat":"nan","lon":"13.4","display_name":"Berlin"}])", std::nullopt, no_coordinates},
        {"lon of a wrong type", R"([{"lat":"52.5","lon":[13.4],"display_name":"Berlin"}])", std::nullopt,
         no_coordinates},
        {"lat null", R"([{"lat":null,"lon":"13.4","display_name":"Berlin"}])", std::nullopt, no_coordinates},
        {"far off the globe", R"([{"lat":1e300,"lon":-1e300,"display_name":"Nirgendwo"}])", std::nullopt,
         no_coordinates},
        {"lat beyond a pole", R"([{"lat":"90.000001","lon":"0","display_name":"Nordpol"}])", std::nullopt,
         no_coordinates},
        {"lat beyond the other pole", R"([{"lat":-90.5,"lon":"0","display_name":"Südpol"}])", std::nullopt,
         no_coordinates},
        {"lon beyond the date line", R"([{"lat":"0","lon":"180.0001","display_name":"Fidschi"}])", std::nullopt,
         no_coordinates},
        {"lon beyond it westward", R"([{"lat":"0","lon":"-1e5","display_name":"Samoa"}])", std::nullopt,
         no_coordinates},
        {"the poles and the date line themselves",
         R"([{"lat":"-90","lon":"180","display_name":"Rand"}])", PlaceHit{-90, 180, "Rand", ""}, {}},
        {"the other edges", R"([{"lat":90,"lon":-180,"display_name":"Rand"}])", PlaceHit{90, -180, "Rand", ""}, {}},
        {"no display_name", R"([{"lat":"52.5","lon":"13.4"}])", std::nullopt, "Die Antwort enthält keinen Ortsnamen."},
        {"display_name no text", R"([{"lat":"52.5","lon":"13.4","display_name":7}])", std::nullopt,
         "Die Antwort enthält keinen Ortsnamen."},
        // The country of the address details picks the time zone; without one, any zone may do.
        {"the country of the address",
         R"([{"lat":"-33.8698","lon":"151.2083","display_name":"Sydney","address":{"city":"Sydney","country_code":"au"}}])",
         PlaceHit{-33.8698, 151.2083, "Sydney", "au"}, {}},
        {"an address without a country", R"([{"lat":"0","lon":"-30","display_name":"Atlantik","address":{}}])",
         PlaceHit{0, -30, "Atlantik", ""}, {}},
        {"a country code of a wrong type",
         R"([{"lat":"0","lon":"-30","display_name":"Atlantik","address":{"country_code":49}}])",
         PlaceHit{0, -30, "Atlantik", ""}, {}},
        {"an address that is no object", R"([{"lat":"0","lon":"-30","display_name":"Atlantik","address":"de"}])",
         PlaceHit{0, -30, "Atlantik", ""}, {}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to the failures below, most of which carry no text of their own.
        SCOPED_TRACE(c.name);
        Result<PlaceHit> read = read_place_answer(c.body);
        // The row ends here because it has no hit to compare with.
        if (!c.hit) {
            EXPECT_FALSE(read);
            EXPECT_EQ(read.message(), c.failure);
            continue;
        }
        // Leaves the whole test, not just this row, because the lines below read a value that a
        // failed result does not have.
        ASSERT_TRUE(read) << read.message();
        // Exact equality of doubles is meant: the decimal text and the literal in the table must
        // round to the same nearest double.
        EXPECT_EQ(read->lat, c.hit->lat);
        EXPECT_EQ(read->lon, c.hit->lon);
        EXPECT_EQ(read->display_name, c.hit->display_name);
        EXPECT_EQ(read->country_code, c.hit->country_code);
    }
}

TEST(PlaceSearch, AsksTheServiceAsANamedClientAndReadsTheHit) {
    FakeHttpServer server;
    server.answer(BAD_TOELZ_PATH,
                  FakeAnswer::ok(R"([{"lat":"47.7607","lon":"11.5589","display_name":"Bad Tölz, Bayern"}])"));
    HttpClient client;
    std::optional<Result<PlaceHit>> found = search(client, {server.url("").toString(), "Bad Tölz"});
    ASSERT_TRUE(found);
    ASSERT_TRUE(*found) << found->message();
    EXPECT_EQ((*found)->lat, 47.7607);
    EXPECT_EQ((*found)->lon, 11.5589);
    EXPECT_EQ((*found)->display_name, "Bad Tölz, Bayern");
    // Must hold before the first request is indexed below.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, BAD_TOELZ_PATH);
    // Comparing the whole list also demands that the header was sent exactly once.
    EXPECT_EQ(server.requests()[0].values("User-Agent"),
              std::vector<QByteArray>{"Zelvaro/1.0 (lokale Beobachtungsplanung)"});
}

TEST(PlaceSearch, FollowsRedirects) {
    FakeHttpServer server;
    server.answer(BAD_TOELZ_PATH, FakeAnswer::redirect(302, "/mirror"));
    server.answer("/mirror", FakeAnswer::ok(R"([{"lat":"47.76","lon":"11.56","display_name":"Bad Tölz"}])"));
    HttpClient client;
    std::optional<Result<PlaceHit>> found = search(client, {server.url("").toString(), "Bad Tölz"});
    // The left side guards the right one: an empty optional must not be dereferenced.
    ASSERT_TRUE(found && *found);
    EXPECT_EQ((*found)->display_name, "Bad Tölz");
}

TEST(PlaceSearch, NetworkFailuresBecomeDescriptions) {
    FakeHttpServer server;
    server.answer(BAD_TOELZ_PATH, FakeAnswer::failing(500));
    HttpClient client;

    // The wording is the search's own: for the same status the client's general text says "Der
    // Server" and adds "(interner Serverfehler)".
    std::optional<Result<PlaceHit>> status = search(client, {server.url("").toString(), "Bad Tölz"});
    ASSERT_TRUE(status);
    EXPECT_FALSE(*status);
    EXPECT_EQ(status->message(), "Der Suchdienst antwortete mit HTTP-Status 500.");

    // The search appends its own path to the base address, so any path in this one is cleared
    // first.
    QUrl refusing = refusing_url();
    refusing.setPath("");
    std::optional<Result<PlaceHit>> refused = search(client, {refusing.toString(), "Bad Tölz"});
    ASSERT_TRUE(refused);
    EXPECT_FALSE(*refused);
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the cause behind it open.
    EXPECT_EQ(refused->message().rfind("Der Suchdienst ist nicht erreichbar: ", 0), 0u) << refused->message();
}

TEST(PlaceSearch, ASilentServerEndsInTheTimeOut) {
    FakeHttpServer server;
    server.answer(BAD_TOELZ_PATH, FakeAnswer::never());
    HttpClient client;
    std::optional<Result<PlaceHit>> found = search(client, {server.url("").toString(), "Bad Tölz", 300ms});
    ASSERT_TRUE(found) << "the search never reported";
    EXPECT_FALSE(*found);
    EXPECT_EQ(found->message(), "Zeitüberschreitung: Der Suchdienst hat nicht rechtzeitig geantwortet.");
    EXPECT_EQ(found->kind(), ErrorKind::timed_out);
    // A single request shows that the search does not try again after the time-out.
    EXPECT_EQ(server.requests().size(), 1u);
}

// An answer beyond the limit came from a service that is there; calling it unreachable
// sent the user looking for a network fault. Announced or not, it is too long.
TEST(PlaceSearch, AnOverlongAnswerIsNotCalledUnreachable) {
    const QByteArray hit = R"([{"lat":"47.76","lon":"11.56","display_name":"Bad Tölz"}])";
    // Exactly one byte over the limit. Spaces after the array are still valid JSON, so without the
    // limit this body would be read as a hit; only its length can make it fail.
    const QByteArray padded = hit + QByteArray(PLACE_SEARCH_BODY_LIMIT + 1 - hit.size(), ' ');
    for (const FakeAnswer& answer : {FakeAnswer::ok(padded), FakeAnswer::without_length(padded),
                                     FakeAnswer::without_end(QByteArray(65536, ' '))}) {
        FakeHttpServer server;
        server.answer(BAD_TOELZ_PATH, answer);
        HttpClient client;
        std::optional<Result<PlaceHit>> found = search(client, {server.url("").toString(), "Bad Tölz"});
        ASSERT_TRUE(found);
        EXPECT_FALSE(*found);
        EXPECT_EQ(found->message(), "Die Antwort des Suchdienstes ist zu lang.");
        EXPECT_EQ(found->kind(), ErrorKind::too_long);
    }
}

// A compression bomb ended only at the time-out ("Zeitüberschreitung …"); a body that cannot
// be unpacked is named as such, at once. The service is there: nothing says unreachable.
TEST(PlaceSearch, AnAnswerThatCannotBeUnpackedSaysSo) {
    // About 4 MiB that stand for some 665 million zeros: roughly 2564 blocks of 1636 bytes, each
    // unpacking to 259 548.
    const QByteArray bomb = gzip_bomb(4 * MEBIBYTE);
    // The second body is plain text under a gzip label, so it fails at its first bytes rather than
    // by its size.
    for (const QByteArray& body : {bomb, QByteArray("[{\"lat\": kein gzip")}) {
        FakeHttpServer server;
        server.answer(BAD_TOELZ_PATH,
                      FakeAnswer::raw(wire_answer({"HTTP/1.1 200 OK", "Content-Type: application/json", "Content-Encoding: gzip",
                                                   "Content-Length: " + QByteArray::number(body.size())},
                                                  body),
                                      /*hold_open=*/true));
        HttpClient client;
        // Ending through these 5000 ms would give the time-out's sentence, so the message expected
        // below also shows that the search stopped for the right reason.
        std::optional<Result<PlaceHit>> found = search(client, {server.url("").toString(), "Bad Tölz", 5000ms});
        ASSERT_TRUE(found);
        EXPECT_FALSE(*found);
        EXPECT_EQ(found->message(), "Die Antwort ließ sich nicht entpacken.");
    }
}
