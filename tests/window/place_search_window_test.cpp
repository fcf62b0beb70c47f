#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "catalogue/enrichment.h"
#include "test_window.h"
#include "fake_http_server.h"
#include "online/http_client.h"
#include "window/loose_spin_box.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::wait_until;
using namespace zelvaro::testing;

namespace {

const QByteArray BAD_TOELZ_PATH = "/search?q=Bad+T%C3%B6lz&format=jsonv2&limit=1&addressdetails=1";
const QString BERLIN_LAT = "52.52", BERLIN_LON = "13.405";

struct SearchService {
    FakeHttpServer server;
    HttpClient client;
};

// The test window searching a local fake service (or `base` instead, when given).
struct SearchWindow : SearchService, TestWindow {
    explicit SearchWindow(std::optional<QString> base = std::nullopt)
        : TestWindow([&](ZelvaroSetup& setup) {
              setup.http = &client;
              setup.nominatim_base_url = base.value_or(server.url("").toString());
          }) {}
    void type_place(const QString& text) { c().place->setText(text); }
    // Presses "Ort suchen" and waits until the search has reported.
    void search() {
        QTest::mouseClick(c().search_place, Qt::LeftButton);
        EXPECT_EQ(app->status(), "Ort wird gesucht …");
        wait_until([&] { return app->status() != "Ort wird gesucht …"; }, 10000);
    }
    // Lets a late request or answer arrive, for a check that none comes.
    void settle() { let_events_run(200); }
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

// Enter in "Ort" is "Ort suchen", Enter in every other field of the form "Nachtplan erstellen";
// the return key and the keypad's enter key alike.
TEST(PlaceSearchWindow, EnterSearchesFromThePlaceFieldAndPlansFromTheOthers) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(R"([{"lat":"47.7607","lon":"11.5589","display_name":"Bad Tölz",)"
                                                       R"("address":{"country_code":"de"}}])"));
        w.type_place("Bad Tölz");
        QTest::keyClick(w.c().place, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(w.app->status(), "Ort wird gesucht …");
        wait_until([&] { return w.app->status() != "Ort wird gesucht …"; }, 10000);
        EXPECT_EQ(w.app->status(), "Ort gefunden: Bad Tölz; Zeitzone: Europe/Berlin (UTC+2.0 am 02.08.2026)");
        EXPECT_EQ(w.server.requests().size(), 1u);

        const Controls& c = w.c();
        for (QWidget* field : std::initializer_list<QWidget*>{c.latitude, c.longitude, c.utc_offset, c.date, c.filter_name,
                                                               c.min_altitude, c.min_moon_distance, c.sun_limit,
                                                               c.setup_minutes, c.frame_seconds}) {
            w.app->populate_catalog();
            QTest::keyClick(field, key);
            EXPECT_TRUE(w.app->status().endsWith("Messier-Objekte für 02.08.2026.")) << w.app->status().toStdString();
        }
        // A button keeps the key to itself.
        w.app->populate_catalog();
        QTest::keyClick(c.search_place, key);
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
        w.settle();
        EXPECT_EQ(w.server.requests().size(), 1u);
        EXPECT_TRUE(w.desktop.messages.empty());
    }
}

// The hit brings its coordinates and, from the country and the tz table, its zone, whose
// offset on the form's evening the UTC field then shows; the place text stays as typed.
TEST(PlaceSearchWindow, AHitFillsTheCoordinatesAndTheZone) {
    struct Case { const char* name; QByteArray answer; QString lat, lon, zone, utc, status; };
    const Case cases[] = {
        {"Potsdam", R"([{"lat":"52.4009","lon":"13.0591","display_name":"Potsdam, Brandenburg, Deutschland",
                        "address":{"country_code":"de"}}])",
         "52.4009", "13.0591", "Europe/Berlin", "2.0",
         "Ort gefunden: Potsdam, Brandenburg, Deutschland; Zeitzone: Europe/Berlin (UTC+2.0 am 02.08.2026)"},
        {"Sydney", R"([{"lat":"-33.8698","lon":"151.2083","display_name":"Sydney, New South Wales, Australia",
                       "address":{"city":"Sydney","country_code":"au"}}])",
         "-33.8698", "151.2083", "Australia/Sydney", "10.0",
         "Ort gefunden: Sydney, New South Wales, Australia; Zeitzone: Australia/Sydney (UTC+10.0 am 02.08.2026)"},
        // Lisbon's principal location lies nearer than Madrid's, but Badajoz is in Spain.
        {"Badajoz", R"([{"lat":"38.8794","lon":"-6.9707","display_name":"Badajoz, Extremadura, España",
                        "address":{"country_code":"es"}}])",
         "38.8794", "-6.9707", "Europe/Madrid", "2.0",
         "Ort gefunden: Badajoz, Extremadura, España; Zeitzone: Europe/Madrid (UTC+2.0 am 02.08.2026)"},
        // No country (the open sea): the nearest principal location of all.
        {"no country", R"([{"lat":"48","lon":"-0.50","display_name":"Irgendwo"}])", "48.0", "-0.5", "Europe/Paris",
         "2.0", "Ort gefunden: Irgendwo; Zeitzone: Europe/Paris (UTC+2.0 am 02.08.2026)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(c.answer));
        w.type_place("  Bad Tölz ");  // blanks around the name are not sent
        w.c().time_zone->setCurrentText(FIXED_OFFSET_ZONE);
        w.c().utc_offset->setText("1.0");
        w.search();
        EXPECT_TRUE(w.desktop.messages.empty());
        EXPECT_EQ(w.c().latitude->text(), c.lat);
        EXPECT_EQ(w.c().longitude->text(), c.lon);
        EXPECT_EQ(w.c().time_zone->currentText(), c.zone);
        EXPECT_EQ(w.c().utc_offset->text(), c.utc);
        EXPECT_TRUE(w.c().utc_offset->isReadOnly());
        EXPECT_EQ(w.app->status(), c.status);
        EXPECT_EQ(w.c().place->text(), "  Bad Tölz ");
        ASSERT_EQ(w.server.requests().size(), 1u);
        EXPECT_EQ(w.server.requests()[0].path, BAD_TOELZ_PATH);
        EXPECT_EQ(w.server.requests()[0].values("User-Agent"),
                  std::vector<QByteArray>{"Zelvaro/1.0 (lokale Beobachtungsplanung)"});
    }
}

// In December Sydney keeps summer time; a date that does not read names the zone alone.
TEST(PlaceSearchWindow, TheZoneStatusTellsTheOffsetOfTheFormsEvening) {
    const QByteArray sydney = R"([{"lat":"-33.87","lon":"151.21","display_name":"Sydney","address":{"country_code":"au"}}])";
    struct Case { QString date, status, utc; };
    for (const Case& c : {Case{"2026-12-20", "Ort gefunden: Sydney; Zeitzone: Australia/Sydney (UTC+11.0 am 20.12.2026)", "11.0"},
                          Case{"2026-13-01", "Ort gefunden: Sydney; Zeitzone: Australia/Sydney", "2.0"}}) {
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(sydney));
        w.type_place("Bad Tölz");
        w.c().date->setText(c.date);
        w.search();
        EXPECT_EQ(w.app->status(), c.status);
        EXPECT_EQ(w.c().utc_offset->text(), c.utc);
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
    if (w.app->status().startsWith("Ort gefunden: Nebel, Amrum;")) {
        EXPECT_EQ(w.c().latitude->text(), "54.65");
        EXPECT_EQ(w.c().longitude->text(), "8.35");
    } else {
        EXPECT_TRUE(w.app->status().startsWith("Ort gefunden: Bad Tölz;")) << w.app->status().toStdString();
        EXPECT_EQ(w.c().latitude->text(), "47.76");
        EXPECT_EQ(w.c().longitude->text(), "11.56");
    }
}

// A place name is outside text: the status line shows its markup as it is and loads nothing.
TEST(PlaceSearchWindow, MarkupInAPlaceNameIsShownAsText) {
    for (const QString& name : {QString("<b>Bad</b> <font color=red>Tölz</font>"), QString(R"(<img src="/dev/zero">)")}) {
        SearchWindow w;
        QByteArray escaped = name.toUtf8().replace('"', "\\\"");
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(R"([{"lat":"47.7607","lon":"11.5589","display_name":")" +
                                                         escaped + R"(","address":{"country_code":"de"}}])"));
        w.type_place("Bad Tölz");
        w.search();
        QLabel* status = w.c().status;
        EXPECT_EQ(status->textFormat(), Qt::PlainText);
        EXPECT_EQ(status->text(), "Ort gefunden: " + name + "; Zeitzone: Europe/Berlin (UTC+2.0 am 02.08.2026)");
        w.root.show();
        status->grab();  // drawn as characters: nothing is read from /dev/zero
    }
}

// A name of 225 KB filled the status line and shrank the table to one row: at most 300
// characters of it are shown, the whole line is the status line's tooltip.
TEST(PlaceSearchWindow, ALongPlaceNameIsCutInTheStatusLine) {
    const QString zone = "; Zeitzone: Europe/Berlin (UTC+2.0 am 02.08.2026)";
    const QString exact = QString("Ö").repeated(299) + QString::fromUcs4(U"\U0001F52D");  // 300 characters
    const QString flood = QString("Bad Tölz, ").repeated(22500);
    struct Case { QString name, shown; };
    for (const Case& c : {Case{exact, exact}, {flood, flood.left(299) + "…"}, {exact + "x", exact.left(299) + "…"}}) {
        SearchWindow w;
        w.server.answer(BAD_TOELZ_PATH, FakeAnswer::ok(R"([{"lat":"47.7607","lon":"11.5589","display_name":")" +
                                                         c.name.toUtf8() + R"(","address":{"country_code":"de"}}])"));
        w.type_place("Bad Tölz");
        w.search();
        EXPECT_EQ(w.app->status(), "Ort gefunden: " + c.shown + zone) << c.name.size();
        EXPECT_EQ(w.c().status->toolTip(), c.shown == c.name ? QString() : "Ort gefunden: " + c.name + zone);
        // A change of zone writes the line anew, cut as well.
        w.c().time_zone->setCurrentText("Europe/Lisbon");
        EXPECT_TRUE(w.app->status().startsWith("Ort gefunden: " + c.shown + "; Zeitzone: Europe/Lisbon"));
    }
}
