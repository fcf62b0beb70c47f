#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "catalogue/enrichment.h"
#include "fake_desktop.h"
#include "event_wait.h"
#include "window_setup.h"
#include "fake_http_server.h"
#include "online/http_client.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::wait_until;
using namespace zelvaro::testing;

namespace {

const QByteArray BAD_TOELZ_PATH = "/search?q=Bad+T%C3%B6lz&format=jsonv2&limit=1&addressdetails=1";
const QString BERLIN_LAT = "52.52", BERLIN_LON = "13.405";

// The real window searching a local fake service (or `base` instead, when given).
struct SearchWindow {
    explicit SearchWindow(std::optional<QString> base = std::nullopt) {
        ZelvaroSetup setup = zelvaro::testing::plain_setup(desktop);
        setup.http = &client;
        setup.nominatim_base_url = base.value_or(server.url("").toString());
        app = std::make_unique<Zelvaro>(&root, setup);
    }
    const Controls& c() const { return app->controls(); }
    void type_place(const QString& text) { c().place->setText(text); }
    // Presses "Ort suchen" and waits until the search has reported.
    void search() {
        QTest::mouseClick(c().search_place, Qt::LeftButton);
        EXPECT_EQ(app->status(), "Ort wird gesucht …");
        wait_until([&] { return app->status() != "Ort wird gesucht …"; }, 10000);
    }
    // Lets late answers arrive.
    void settle() { wait_until([] { return false; }, 200); }

    FakeHttpServer server;
    HttpClient client;
    FakeDesktop desktop;
    QWidget root;
    std::unique_ptr<Zelvaro> app;
};

}  // namespace

TEST(PlaceSearchWindow, ABlankPlaceWarnsAndSendsNothing) {
    for (const QString& place : {QString(""), QString("   "), QString("\t ")}) {
        SearchWindow w;
        const QString status = w.app->status();
        w.type_place(place);
        QTest::mouseClick(w.c().search_place, Qt::LeftButton);
        w.settle();
        ASSERT_EQ(w.desktop.messages.size(), 1u);
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(w.desktop.messages[0].text, "Bitte einen Ortsnamen eingeben.");
        EXPECT_EQ(w.app->status(), status);
        EXPECT_TRUE(w.server.requests().empty());
    }
}

TEST(PlaceSearchWindow, EnterInThePlaceFieldDoesNotSearch) {
    SearchWindow w;
    const QString status = w.app->status();
    QTest::keyClick(w.c().place, Qt::Key_Return);
    QTest::keyClick(w.c().place, Qt::Key_Enter);
    w.settle();
    EXPECT_EQ(w.app->status(), status);
    EXPECT_TRUE(w.server.requests().empty());
    EXPECT_TRUE(w.desktop.messages.empty());
}

TEST(PlaceSearchWindow, AHitFillsTheCoordinatesOnly) {
    struct Case { QByteArray answer; QString lat, lon, status; };
    for (const Case& c : {
             Case{R"([{"lat":"47.7607","lon":"11.5589","display_name":"Bad Tölz, Bayern, Deutschland"}])", "47.7607",
                  "11.5589", "Ort gefunden: Bad Tölz, Bayern, Deutschland"},
             {R"([{"lat":"48","lon":"-0.50","display_name":"Irgendwo"}])", "48.0", "-0.5", "Ort gefunden: Irgendwo"},
         }) {
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(c.answer));
        w.type_place("  Bad Tölz ");  // blanks around the name are not sent
        w.c().utc_offset->setText("1.0");
        w.search();
        EXPECT_TRUE(w.desktop.messages.empty());
        EXPECT_EQ(w.c().latitude->text(), c.lat);
        EXPECT_EQ(w.c().longitude->text(), c.lon);
        EXPECT_EQ(w.app->status(), c.status);
        EXPECT_EQ(w.c().place->text(), "  Bad Tölz ");
        EXPECT_EQ(w.c().utc_offset->text(), "1.0");
        ASSERT_EQ(w.server.requests().size(), 1u);
        EXPECT_EQ(w.server.requests()[0].path, BAD_TOELZ_PATH);
        EXPECT_EQ(w.server.requests()[0].values("User-Agent"),
                  std::vector<QByteArray>{"Zelvaro/1.0 (lokale Beobachtungsplanung)"});
    }
}

TEST(PlaceSearchWindow, AFailedSearchShowsItsBoxAndKeepsTheFields) {
    struct Case { const char* name; FakeAnswer answer; QString description; };
    const Case cases[] = {
        {"nothing found", FakeAnswer::ok("[]"), "Kein passender Ort gefunden."},
        {"a 500", FakeAnswer::failing(500), "Der Suchdienst antwortete mit HTTP-Status 500."},
        {"not JSON", FakeAnswer::ok("<html>Bad Gateway</html>"), "Die Antwort des Suchdienstes ist kein gültiges JSON."},
        {"a hit without lat", FakeAnswer::ok(R"([{"lon":"11.56","display_name":"Bad Tölz"}])"),
         "Die Antwort enthält keine gültigen Koordinaten."},
        // A good latitude must not reach its field when the longitude is unusable.
        {"a hit with a bad lon", FakeAnswer::ok(R"([{"lat":"47.76","lon":"elf","display_name":"Bad Tölz"}])"),
         "Die Antwort enthält keine gültigen Koordinaten."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, c.answer);
        w.type_place("Bad Tölz");
        w.search();
        ASSERT_EQ(w.desktop.messages.size(), 1u);
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(w.desktop.messages[0].text, "Ortssuche fehlgeschlagen:\n" + c.description);
        EXPECT_EQ(w.app->status(), "Ortssuche fehlgeschlagen.");
        EXPECT_EQ(w.c().latitude->text(), BERLIN_LAT);
        EXPECT_EQ(w.c().longitude->text(), BERLIN_LON);
    }
}

TEST(PlaceSearchWindow, WithoutTheServiceTheSearchFails) {
    QUrl refusing = refusing_url();
    refusing.setPath("");
    SearchWindow w(refusing.toString());
    w.search();
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Ortssuche fehlgeschlagen:\nDer Suchdienst ist nicht erreichbar: "))
        << w.desktop.messages[0].text.toStdString();
    EXPECT_EQ(w.app->status(), "Ortssuche fehlgeschlagen.");
    EXPECT_EQ(w.c().latitude->text(), BERLIN_LAT);
    EXPECT_EQ(w.c().longitude->text(), BERLIN_LON);
}

TEST(PlaceSearchWindow, OverlappingSearchesBothRunAndOneDecidesEverything) {
    SearchWindow w;
    w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(R"([{"lat":"47.76","lon":"11.56","display_name":"Bad Tölz"}])"));
    w.server.answer("/search?q=Nebel&format=jsonv2&limit=1&addressdetails=1",
                    FakeAnswer::ok(R"([{"lat":"54.65","lon":"8.35","display_name":"Nebel, Amrum"}])"));
    w.type_place("Bad Tölz");
    QTest::mouseClick(w.c().search_place, Qt::LeftButton);
    w.type_place("Nebel");
    QTest::mouseClick(w.c().search_place, Qt::LeftButton);
    wait_until([&] { return w.server.requests().size() >= 2; }, 10000);
    w.settle();
    EXPECT_EQ(w.server.requests().size(), 2u);
    EXPECT_TRUE(w.desktop.messages.empty());
    // Whichever came last, the fields and the status tell of the same place.
    if (w.app->status() == "Ort gefunden: Nebel, Amrum") {
        EXPECT_EQ(w.c().latitude->text(), "54.65");
        EXPECT_EQ(w.c().longitude->text(), "8.35");
    } else {
        EXPECT_EQ(w.app->status(), "Ort gefunden: Bad Tölz");
        EXPECT_EQ(w.c().latitude->text(), "47.76");
        EXPECT_EQ(w.c().longitude->text(), "11.56");
    }
}
