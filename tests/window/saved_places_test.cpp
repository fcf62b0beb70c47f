// Saved observing places with their horizon: the store in the settings, the form's controls,
// a restart, a damaged settings file and the command line's --ort.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "catalogue/enrichment.h"
#include "exports/json.h"
#include "exports/record_json.h"
#include "places/horizon_file.h"
#include "places/saved_places.h"
#include "session/plan_night.h"
#include "base/number_text.h"
#include "test_window.h"
#include "window/tooltip.h"
#include "planning/night_plan.h"
#include "window/altitude_chart_window.h"
#include "window/header_tips.h"
#include "window/place_choice.h"
#include "window/qt_text.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// The macro must expand to a quoted string, because the compiler joins it with the literal that
// follows. Several tests spell out the file name garden.txt and its 360 points, so replacing this
// file means changing those expectations too.
const QString GARDEN = ZELVARO_TEST_DATA "/horizon/garden.txt";

// Creates the parent directory first, so a path in a folder that does not exist yet works. A
// failed ASSERT_TRUE leaves this helper but not the calling test, which then runs on without the
// file. QFile closes in its destructor, so the bytes are written out when the function returns.
void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Reads the file again on every call, so two calls give two separate Horizon objects. Tests
// therefore compare points() and not the pointers.
std::shared_ptr<const Horizon> garden() {
    return std::make_shared<const Horizon>(load_horizon_file(GARDEN).value().horizon);
}

// Fills SavedPlace by position: name, latitude, longitude, zone, UTC offset, horizon, horizon file
// name. The numbers are text, just as the form's fields hold them. The file name is set only
// together with a horizon, so a place without one has both empty.
SavedPlace place(std::string name, std::shared_ptr<const Horizon> horizon = nullptr) {
    return {std::move(name), "48.1", "11.6", "Europe/Berlin", "2.0", horizon, horizon ? "garden.txt" : ""};
}

// The window on the settings file `settings`.
TestWindow::Adjust on(const QString& settings) {
    // Captures the path by value, since the lambda is called after the reference parameter may
    // have gone.
    return [settings](ZelvaroSetup& setup) { setup.settings_file = settings; };
}

// The plan the session gives for the window's form, as JSON.
std::string plan_json(const Catalog& catalog, const PlanForm& form) {
    // Plans from the form without going through the window's own buttons, which gives a second
    // result to hold against the rows the window shows. The check below is an EXPECT because the
    // fatal ASSERT macros do not compile in a function that returns a value.
    Result<PlanRequest> request = read_plan_request(form);
    EXPECT_TRUE(request.ok()) << request.message();
    return write_json(to_json(plan_night(catalog, *request, ObjectScope::all_visible)->rows));
}

const Catalog& plain_catalog() {
    // Built on the first call and then shared by later callers in the same process. It is const,
    // so one test cannot change it for another.
    static const Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
    return catalog;
}

// Uses the same to_json and write_json as plan_json, so the two strings can be compared directly.
std::string rows_json(const std::vector<Row>& rows) { return write_json(to_json(rows)); }

}  // namespace

TEST(PlaceStore, KeepsPlacesAcrossARestart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    {
        // The file does not exist yet. That counts as an empty store and not as a problem.
        auto store = PlaceStore::ini_file(path);
        EXPECT_FALSE(store->problem());
        EXPECT_TRUE(store->places().empty());
        EXPECT_TRUE(store->save(place("Garten", garden())));
        EXPECT_TRUE(store->save(place("Feld")));
        SavedPlace moved = place("Feld");
        moved.latitude = "47.0", moved.zone = FIXED_OFFSET_ZONE, moved.utc_offset = "1.5";
        EXPECT_TRUE(store->save(moved));  // the same name replaces
        EXPECT_TRUE(store->set_last_chosen("Garten"));
    }
    // The first store was destroyed at the end of the block above, so what this one knows can only
    // come from the file.
    auto store = PlaceStore::ini_file(path);
    EXPECT_FALSE(store->problem());
    // Three saves leave two places, because the second "Feld" replaced the first. This is an
    // ASSERT because places()[0] is read next.
    ASSERT_EQ(store->places().size(), 2u);
    EXPECT_EQ(store->places()[0].name, "Garten");
    EXPECT_EQ(store->last_chosen(), "Garten");
    const SavedPlace* field = store->find("Feld");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->latitude, "47.0");
    EXPECT_EQ(field->zone, FIXED_OFFSET_ZONE);
    EXPECT_EQ(field->utc_offset, "1.5");
    // A place saved without a horizon comes back with a null pointer, not with an empty Horizon.
    EXPECT_EQ(field->horizon, nullptr);
    // The horizon comes back point for point, the file it came from named.
    const SavedPlace* garden_place = store->find("Garten");
    ASSERT_NE(garden_place->horizon, nullptr);
    EXPECT_EQ(garden_place->horizon->points(), garden()->points());
    EXPECT_EQ(garden_place->horizon_file, "garden.txt");

    // "Garten" is also the last chosen place, so removing it must clear that choice as well.
    // Otherwise the settings would name a place that is gone.
    EXPECT_TRUE(store->remove("Garten"));
    EXPECT_EQ(store->last_chosen(), std::nullopt);
    // A third store reads the file while `store` is still open, which shows that the removal was
    // written at once and not only on destruction.
    EXPECT_EQ(PlaceStore::ini_file(path)->places().size(), 1u);
}

// Settings below a file (a place no one may write to, even root) fail as a file fault, each
// change alike, and say where.
TEST(PlaceStore, SettingsThatCannotBeWrittenSaySo) {
    QTemporaryDir dir;
    write_file(dir.filePath("datei"), "");
    const QString path = dir.filePath("datei/Zelvaro.conf");
    auto store = PlaceStore::ini_file(path);
    const std::string failure =
        "Die Beobachtungsorte konnten nicht gespeichert werden: kein Schreibzugriff auf „" + path.toStdString() + "“.";
    const Result<PlaceSaved> saved = store->save(place("Garten"));
    for (const Error& changed : {saved.error(), store->set_last_chosen("Garten").error(), store->remove("Garten").error()}) {
        ASSERT_FALSE(saved);
        EXPECT_EQ(changed.kind, ErrorKind::io);
        EXPECT_EQ(changed.message, failure);
    }
}

TEST(PlaceStore, ADamagedFileIsReportedAndCountsAsEmpty) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* problem;  // the start of the report
    };
    // The doubled backslash puts a single one in the file, as in 1\name, which is how QSettings
    // writes array entries: counted from 1, with the count under size. In the third case entry 1
    // has the latitude "nord" and is unusable while entry 2 is complete, so the report begins with
    // "Einige" instead of "Die".
    const Case cases[] = {
        {"a file cut off in a section name", "[beobachtungsorte]\n1\\name=Garten\n[letz", "Die gespeicherten Beobachtungsorte in „"},
        {"a broken section", "[beobachtungsorte\nsize=1\n", "Die gespeicherten Beobachtungsorte in „"},
        {"an entry without numbers", "[beobachtungsorte]\n1\\name=Garten\n1\\breite=nord\n1\\laenge=11\n"
                                     "1\\zeitzone=Europe/Berlin\n2\\name=Feld\n2\\breite=47\n2\\laenge=11\n"
                                     "2\\zeitzone=Europe/Berlin\nsize=2\n",
         "Einige gespeicherte Beobachtungsorte in „"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvaro.conf");
        write_file(path, c.bytes);
        auto store = PlaceStore::ini_file(path);
        ASSERT_TRUE(store->problem());
        // rfind with start position 0 can match only at the beginning, so a result of 0 means
        // "starts with". The rest of the report contains the temporary path, which differs on each
        // run.
        EXPECT_EQ(store->problem()->rfind(c.problem, 0), 0u) << *store->problem();
        // One bound serves the three cases: the third file still has the sound entry "Feld", but
        // its entry with the latitude "nord" must not be counted.
        EXPECT_LE(store->places().size(), 1u);
        // Saving works, and what could not be read is kept beside it.
        EXPECT_TRUE(store->save(place("Neu")));
        EXPECT_NE(PlaceStore::ini_file(path)->find("Neu"), nullptr);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvaro.conf");
    write_file(path, "[beobachtungsorte\nsize=1\n");
    // The temporary store is destroyed at the end of this statement, before the kept copy is
    // opened below.
    PlaceStore::ini_file(path)->save(place("Neu"));
    QFile kept(path + ".defekt");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The copy must hold the damaged file byte for byte, so that a user can still rescue entries
    // by hand.
    EXPECT_EQ(kept.readAll(), "[beobachtungsorte\nsize=1\n");
}

// The settings keep a horizon as "azimuth altitude [roof]" points between semicolons; what
// was written by hand or by an older version reads as the same lines of a horizon file would,
// a line with a fault refusing the whole text.
TEST(PlaceStore, AStoredHorizonReadsAsItsLinesWouldInAFile) {
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"0.0 10.0;90.0 25.5 60.0;360.0 10.0", true},
        {"0 10;180 5;360 10", true},
        {"-0.0 10.0;0.0 12;90 20;360 10", true},       // 0° twice, as minus zero
        {"90 20;0 10;180 5", true},                    // out of order, no 360°
        {"0 1e-400;1.5e1 2E1;+90 .5;180 5.;360 0", true},
        {"0.0 0.30000000000000004;90.125 -12.5 89.99999999999;360.0 -0.0", true},  // long digits
        {"0.0 10.0;90.0 -.5;180.0 5.;360.0 10.0", true},
        {"0 10;;360 20;", true},                       // empty lines
        {"0  10; 90\t20 ;360 10", true},               // more blanks
        {"0 10;# Baum;360 20", true},                  // a comment line
        {"0 10;90,5 25;360 20", true},                 // a decimal comma line is left out
        {"0 10;400 20;360 5", false},                  // out of range
        {"0 10;90 91;360 5", false},
        {"0 10;90 20 -91;360 5", false},
        {"0 10;90 1e400;360 5", false},
        {"0 10;90 20 30 40;360 5", false},             // four numbers
        {"0 10;90;360 5", false},
        {"0.0 10.0;90.0 1.2.5;360.0 5.0", false},
        {"0.0 10.0;90.0 20.0-;360.0 5.0", false},
        {"0 10;90 nan;360 5", false},
        {"0 10;90 0x10;360 5", false},
        {"0 10", false},                               // one point
        {"0 10;0 20", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string lines = c.text;
        std::replace(lines.begin(), lines.end(), ';', '\n');
        Result<HorizonFile> file = read_horizon(lines, "h.txt");
        const std::optional<Horizon> stored = horizon_from_text(c.text);
        ASSERT_EQ(stored.has_value(), c.read);
        if (!stored) continue;
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(stored->points(), file->horizon.points());
        // And what it reads is written back as the same profile.
        EXPECT_EQ(horizon_from_text(horizon_text(*stored))->points(), stored->points());
    }
}

// A file that opens but cannot be read: the reason in German, not the file engine's English.
TEST(HorizonFile, AnUnreadableFileSaysWhyInGerman) {
#ifndef __linux__
    GTEST_SKIP() << "needs /proc";
#endif
    // Opening a process's own memory file succeeds, but reading from offset 0 fails because
    // nothing is mapped at that address. This reaches the read error and not the error for a file
    // that cannot be opened.
    Result<HorizonFile> file = load_horizon_file("/proc/self/mem");
    EXPECT_EQ(file.kind(), ErrorKind::io);
    EXPECT_EQ(file.message(), "Die Horizontdatei „mem“ kann nicht gelesen werden: Beim Lesen oder Schreiben trat ein "
                              "Ein-/Ausgabefehler auf.");
}

// What is no regular file is named with its whole path, whatever it is; nothing waits on a
// pipe or reads a device without end.
TEST(HorizonFile, WhatIsNoRegularFileIsNamedWithItsPath) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "needs pipes and links";
#else
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt"), device = dir.filePath("null.txt"), folder = dir.filePath("ordner.hpts"),
                  loop = dir.filePath("schleife.txt");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(loop, loop));
    for (const QString& path : {pipe, device, QString("/dev/zero"), folder, loop}) {
        Result<HorizonFile> file = load_horizon_file(path);
        EXPECT_EQ(file.kind(), ErrorKind::io) << path.toStdString();
        EXPECT_EQ(file.message(), "Die Horizontdatei „" + path.toStdString() + "“ ist keine gewöhnliche Datei.");
    }
#endif
}

TEST(SavedPlaces, WithoutSavedPlacesTheWindowStartsAsAlways) {
    TestWindow w;
    EXPECT_EQ(w.c().saved_place->count(), 0);
    EXPECT_EQ(w.c().saved_place->currentText(), "");
    EXPECT_EQ(w.c().latitude->text(), "52.52");
    EXPECT_EQ(w.c().horizon->text(), "Horizont: flach");
    EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
    EXPECT_EQ(w.app->form().horizon, nullptr);
    EXPECT_FALSE(w.c().moon_by_phase->isChecked());
    // The width in days can be edited only while the box for the distance by phase is ticked.
    EXPECT_FALSE(w.c().phase_days->isEnabled());
}

TEST(SavedPlaces, APlaceSavedWithItsHorizonIsChosenAgainAfterARestart) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    // Declared outside the block so that the plan outlives the first window and can be compared
    // with the one made after the restart.
    std::string planned_behind_the_garden;
    {
        TestWindow w(on(settings));
        w.c().latitude->setText("48.1");
        w.c().longitude->setText("11.6");
        // The answer has to be queued before the click, because the click handler asks for the
        // file while it runs.
        w.desktop.open_answers.push_back(GARDEN);
        w.c().choose_horizon->click();
        EXPECT_EQ(w.app->status(), "Horizont „garden.txt“ mit 360 Punkten geladen.");
        EXPECT_EQ(w.c().horizon->text(), "Horizont: garden.txt");
        ASSERT_EQ(w.desktop.open_dialogs.size(), 1u);
        w.desktop.text_answers.push_back("Garten");
        w.c().save_place->click();
        // The streamed text is evaluated only if the assertion fails, so messages[0] is not
        // touched while the list is empty.
        ASSERT_TRUE(w.desktop.messages.empty()) << w.desktop.messages[0].text.toStdString();
        EXPECT_EQ(w.desktop.text_questions.at(0).first, "Name des Beobachtungsorts:");
        EXPECT_EQ(w.desktop.text_questions.at(0).second, "Berlin");  // the place field proposes
        EXPECT_EQ(w.app->status(), "Beobachtungsort „Garten“ gespeichert.");
        EXPECT_EQ(w.c().saved_place->count(), 1);
        w.plan();
        planned_behind_the_garden = rows_json(w.app->rows());
        // Checks the window's rows against a plan made directly from the same form, so the value
        // kept for after the restart is known to be right in itself.
        EXPECT_EQ(planned_behind_the_garden, plan_json(plain_catalog(), w.app->form()));
    }
    // A moved or deleted horizon file does not matter: the points are in the settings.
    TestWindow w(on(settings));
    // Nothing was picked from the list in the first window. Saving there was enough to make
    // "Garten" the last chosen place, which the new window selects on starting.
    EXPECT_EQ(w.c().saved_place->currentText(), "Garten");
    EXPECT_EQ(w.c().latitude->text(), "48.1");
    EXPECT_EQ(w.c().longitude->text(), "11.6");
    EXPECT_EQ(w.c().time_zone->currentText(), "Europe/Berlin");
    EXPECT_EQ(w.c().horizon->text(), "Horizont: garden.txt");
    ASSERT_NE(w.app->form().horizon, nullptr);
    EXPECT_EQ(w.app->form().horizon->points(), garden()->points());
    w.plan();
    EXPECT_EQ(rows_json(w.app->rows()), planned_behind_the_garden);
    // "Kein Horizont" plans flat again: more objects.
    w.c().clear_horizon->click();
    EXPECT_EQ(w.app->form().horizon, nullptr);
    w.plan();
    EXPECT_NE(rows_json(w.app->rows()), planned_behind_the_garden);
}

TEST(SavedPlaces, ChoosingFillsTheFormAndDeletingForgets) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    {
        auto store = PlaceStore::ini_file(settings);
        SavedPlace south{"Süden", "-30.2", "-70.7", FIXED_OFFSET_ZONE, "-4.0", nullptr, ""};
        store->save(south);
        store->save(place("Garten", garden()));
    }
    TestWindow w(on(settings));
    EXPECT_EQ(w.c().saved_place->count(), 2);
    EXPECT_EQ(w.c().latitude->text(), "52.52");  // nothing chosen last: the defaults
    w.c().saved_place->activated(0);
    EXPECT_EQ(w.app->status(), "Beobachtungsort „Süden“ gewählt.");
    EXPECT_EQ(w.c().latitude->text(), "-30.2");
    EXPECT_EQ(w.c().time_zone->currentText(), FIXED_OFFSET_ZONE);
    EXPECT_EQ(w.c().utc_offset->text(), "-4.0");
    EXPECT_FALSE(w.c().utc_offset->isReadOnly());
    w.c().saved_place->activated(1);
    EXPECT_EQ(w.app->status(), "Beobachtungsort „Garten“ gewählt. Horizont „garden.txt“.");
    EXPECT_EQ(w.c().time_zone->currentText(), "Europe/Berlin");
    EXPECT_EQ(w.c().utc_offset->text(), "2.0");  // the zone's offset on 2 August again
    ASSERT_NE(w.app->form().horizon, nullptr);

    w.desktop.ask_answers = {true};
    w.c().delete_place->click();
    EXPECT_EQ(w.desktop.questions.back(), "„Garten“ löschen?");
    EXPECT_EQ(w.app->status(), "Beobachtungsort „Garten“ gelöscht.");
    EXPECT_EQ(w.c().saved_place->count(), 1);
    EXPECT_EQ(PlaceStore::ini_file(settings)->find("Garten"), nullptr);
    w.c().delete_place->click();  // nothing chosen now
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].text, "Bitte zuerst einen gespeicherten Beobachtungsort wählen.");
}

// Two windows on the same settings: what one saves, the other lists when it comes to the
// front, and a place the other deleted meanwhile is not chosen from an old list.
TEST(SavedPlaces, AWindowCatchesUpWithAnotherWhenItComesToTheFront) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    PlaceStore::ini_file(settings)->save(place("Feld"));
    TestWindow older(on(settings)), newer(on(settings));
    newer.c().latitude->setText("47.5");
    newer.desktop.text_answers.push_back("Dach");
    newer.c().save_place->click();
    EXPECT_EQ(newer.app->status(), "Beobachtungsort „Dach“ gespeichert.");
    EXPECT_EQ(older.c().saved_place->count(), 1);
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&older.root, &activated);
    ASSERT_EQ(older.c().saved_place->count(), 2);
    EXPECT_EQ(older.c().saved_place->itemText(1), "Dach");
    // The older window saving "Dach" again replaces the newer one's.
    older.desktop.text_answers.push_back("Dach");
    older.desktop.ask_answers = {true};
    older.c().save_place->click();
    EXPECT_EQ(older.desktop.questions.back(), "„Dach“ ersetzen?") << "the other window's place is asked about too";
    EXPECT_EQ(older.app->status(), "Beobachtungsort „Dach“ ersetzt.");
    EXPECT_EQ(PlaceStore::ini_file(settings)->find("Dach")->latitude, "52.52");
    // Deleted by the newer window, "Feld" is no longer chosen by the older one.
    newer.c().saved_place->activated(0);
    newer.desktop.ask_answers = {true};
    newer.c().delete_place->click();
    EXPECT_EQ(newer.app->status(), "Beobachtungsort „Feld“ gelöscht.");
    older.c().saved_place->activated(0);
    EXPECT_EQ(older.app->status(), "Beobachtungsort „Feld“ ist nicht mehr gespeichert.");
    EXPECT_EQ(older.c().latitude->text(), "52.52");
    EXPECT_EQ(older.c().saved_place->count(), 1);
}

TEST(SavedPlaces, TheChartNamesThePlaceUntilItsCoordinatesAreTypedOver) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    PlaceStore::ini_file(settings)->save({"Süden", "-30.2", "-70.7", FIXED_OFFSET_ZONE, "-4.0", nullptr, ""});
    TestWindow w(on(settings));
    w.show();
    w.c().saved_place->activated(0);
    // Sends a click and then a double click, as a real mouse does, and reads the title of the
    // chart this opens. The charts are deleted before returning, so the next call finds only its
    // own. An empty string means that no chart opened.
    auto chart_title = [&w] {
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::object));
        QTest::mouseDClick(w.tree()->viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::object));
        const QList<AltitudeChartWindow*> charts = w.root.findChildren<AltitudeChartWindow*>();
        const QString title = charts.isEmpty() ? QString() : charts.back()->view()->title();
        qDeleteAll(charts);
        return title.toStdString();
    };
    // Typing the latitude exactly as it was saved keeps the name. The comparison goes by text:
    // "-30.20" below is the same number but drops the name, and the title then gives the rounded
    // coordinates with S and W in place of the signs.
    w.plan("2026-08-02", "-30.2");
    EXPECT_EQ(chart_title(), "Höhenverlauf – 02.08.2026 – Süden – UTC−4.0");
    w.plan("2026-08-02", "-30.20");  // the same place typed anew is no longer the saved one
    EXPECT_EQ(chart_title(), "Höhenverlauf – 02.08.2026 – 30.2° S, 70.7° W – UTC−4.0");
}

TEST(SavedPlaces, RefusesWhatWouldNotPlanAndFilesWithoutAHorizon) {
    TestWindow w;
    w.c().latitude->setText("95");
    w.desktop.text_answers.push_back("Mond");
    w.c().save_place->click();
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].text, "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen.");
    // The refused place must not remain in the store either.
    EXPECT_EQ(w.app->places().store().places().size(), 0u);

    QTemporaryDir dir;
    const QString bad = dir.filePath("kaputt.txt");
    write_file(bad, "# nur ein Kommentar\nNord Süd\n");
    const QString before = w.app->status();
    w.desktop.open_answers.push_back(bad);
    w.c().choose_horizon->click();
    // The list keeps the message from the refused latitude above, so the new one is the second.
    ASSERT_EQ(w.desktop.messages.size(), 2u);
    EXPECT_EQ(w.desktop.messages[1].text, "Die Horizontdatei „kaputt.txt“ hat in Zeile 2 keine zwei Zahlen.");
    EXPECT_EQ(w.app->status(), before);
    EXPECT_EQ(w.app->form().horizon, nullptr);
    w.desktop.open_answers.push_back(dir.filePath("fehlt.hpts"));
    w.c().choose_horizon->click();
    EXPECT_EQ(w.desktop.messages.back().text, "Die Horizontdatei „fehlt.hpts“ wurde nicht gefunden.");
}

TEST(SavedPlaces, ADamagedSettingsFileIsSaidOnceAndStartsEmpty) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    write_file(settings, "[beobachtungsorte\nsize=1\n");
    TestWindow w(on(settings));
    // The damage is reported in the status line, without a message box in the way of the start.
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte. Die gespeicherten Beobachtungsorte in „" + settings +
                                   "“ sind beschädigt oder nicht lesbar und werden nicht verwendet.");
    EXPECT_EQ(w.c().saved_place->count(), 0);
    EXPECT_EQ(w.c().latitude->text(), "52.52");
    w.plan();
    // indexOf gives -1 when the text is absent: planning has replaced the status, so the report
    // does not come back.
    EXPECT_EQ(w.app->status().indexOf("beschädigt"), -1);
}

TEST(SavedPlaces, TheMoonDistanceByPhaseIsSaidInTheStatusAndTheHoverText) {
    TestWindow w;
    w.plan("2026-01-24");
    const QString fixed = w.app->status();
    w.c().moon_by_phase->setChecked(true);
    EXPECT_TRUE(w.c().phase_days->isEnabled());
    EXPECT_EQ(w.c().phase_days->text_value(), "7");
    w.plan("2026-01-24");
    PlanForm form = w.app->form();
    Result<PlanRequest> request = read_plan_request(form);
    PhaseDistance phase = phase_distance(night_start(request->day, request->site.utc_offset), 35, 7);
    const QString sentence = qt_text(phase_distance_text(phase));
    EXPECT_TRUE(sentence.startsWith("Mondabstand nach Phase: "));
    EXPECT_TRUE(sentence.endsWith(" % beleuchtetem Mond."));
    EXPECT_TRUE(w.app->status().endsWith(" " + sentence)) << w.app->status().toStdString();
    EXPECT_NE(w.app->status(), fixed);
    // The hover help of "Mondabstand" names the night's distance below its own text.
    w.show();
    w.move(w.tree()->header()->viewport(),
           {w.tree()->header()->sectionViewportPosition(int(Column::moon_distance)) + 20, w.tree()->header()->height() / 2});
    auto* tip = qobject_cast<QLabel*>(w.app->popups().header_tip());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), qt_text(std::string(column_tip(Column::moon_distance))) + "\n" + sentence);
    // So does the form's own "Mondabstand °", for the night in the form, while the rule is on.
    Tooltip* form_tip = w.c().min_moon_distance->findChild<Tooltip*>();
    ASSERT_NE(form_tip, nullptr);
    const QString applied = QString("Mondabstand nach Phase am 24.01.2026: %1° bei %2 % beleuchtetem Mond.")
                                .arg(qt_text(fixed_text(phase.distance, 0)), qt_text(fixed_text(100 * phase.illumination, 0)));
    EXPECT_EQ(form_tip->shown_text(), form_tip->text() + "\n" + applied);
    w.c().moon_by_phase->setChecked(false);
    EXPECT_EQ(form_tip->shown_text(), form_tip->text());
    w.c().moon_by_phase->setChecked(true);

    w.c().phase_days->set_text_value("0");
    w.c().make_plan->click();
    EXPECT_EQ(w.desktop.messages.back().text, "Die Breite für „Mondabstand nach Phase“ muss größer als 0 Tage sein.");
}

// zelvaro-cli reads the same settings: --ort, orte, and an unknown name.
TEST(SavedPlaces, TheCommandLineUsesThePlacesOfTheWindow) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the settings in the registry, which a child process cannot be pointed away from";
#endif
    QTemporaryDir config;
    PlaceStore::ini_file(config.filePath("Zelvaro/Zelvaro.conf"))->save(place("Garten", garden()));
    auto run = [&](const QStringList& arguments, int& status, QByteArray* err = nullptr) {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config.path());
        cli.setProcessEnvironment(env);
        cli.start(ZELVARO_CLI_PATH, arguments);
        EXPECT_TRUE(cli.waitForFinished(60000));
        status = cli.exitCode();
        if (err) *err = cli.readAllStandardError();
        return cli.readAllStandardOutput();
    };
    int status = -1;
    EXPECT_EQ(run({"orte"}, status), "Garten: Breite 48.1, Länge 11.6, Europe/Berlin, Horizont „garden.txt“\n");
    EXPECT_EQ(status, 0);
    const QStringList night = {"nachtplan", "--datum", "2026-08-02", "--ohne-katalogdaten"};
    QByteArray by_name = run(QStringList(night) << "--ort" << "Garten", status);
    EXPECT_EQ(status, 0);
    QByteArray spelled_out = run(QStringList(night) << "--breite" << "48.1" << "--laenge" << "11.6" << "--horizont" << GARDEN, status);
    EXPECT_EQ(by_name, spelled_out);
    QByteArray flat = run(QStringList(night) << "--breite" << "48.1" << "--laenge" << "11.6", status);
    EXPECT_NE(by_name, flat);
    // Explicit options go first.
    EXPECT_EQ(run(QStringList(night) << "--ort" << "Garten" << "--breite" << "52.52" << "--laenge" << "13.405", status),
              run(QStringList(night) << "--horizont" << GARDEN, status));
    QByteArray err;
    EXPECT_EQ(run(QStringList(night) << "--ort" << "Balkon", status, &err), "");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "Unbekannter Beobachtungsort: „Balkon“.\n");

    // A name from a file someone else wrote: one line, no escape sequence for the terminal.
    PlaceStore::ini_file(config.filePath("Zelvaro/Zelvaro.conf"))->save(place("Zwei\nZeilen\r\x1b[2J\x07\xc2\x9b"));
    EXPECT_EQ(run({"orte"}, status), "Garten: Breite 48.1, Länge 11.6, Europe/Berlin, Horizont „garden.txt“\n"
                                     "Zwei\\nZeilen\\r\\e[2J\\x07\\u009b: Breite 48.1, Länge 11.6, Europe/Berlin\n");
}

// A search or a typed coordinate is another place: the box lets the saved one go, the horizon
// stays and the status says so; the save proposes the place searched for and asks before it
// replaces a saved one, as the delete asks before it deletes.
TEST(SavedPlaces, AnotherPlaceInTheFieldsDetachesTheSavedOneAndNothingIsReplacedUnasked) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("Zelvaro.conf");
    PlaceStore::ini_file(settings)->save(place("Garten", garden()));
    TestWindow w(on(settings));
    w.c().saved_place->activated(0);
    ASSERT_EQ(w.app->places().place_of_form(), "Garten");

    w.c().place->setText("München");
    w.app->set_place(PlaceHit{48.137, 11.575, "München, Bayern, Deutschland", "de"});
    EXPECT_EQ(w.c().saved_place->currentText(), "—");
    EXPECT_EQ(w.app->places().place_of_form(), "");
    EXPECT_NE(w.app->form().horizon, nullptr) << "the horizon stays loaded";
    EXPECT_EQ(w.c().latitude->text(), "48.137");

    // The place searched for is proposed; the name of a saved place is asked about.
    w.desktop.text_answers = {"Garten"};
    w.desktop.ask_answers = {false};
    w.c().save_place->click();
    ASSERT_EQ(w.desktop.text_questions.size(), 1u);
    EXPECT_EQ(w.desktop.text_questions[0].second, "München");
    ASSERT_EQ(w.desktop.questions.size(), 1u);
    EXPECT_EQ(w.desktop.questions[0], "„Garten“ ersetzen?");
    EXPECT_EQ(PlaceStore::ini_file(settings)->find("Garten")->latitude, "48.1") << "not replaced";

    w.desktop.text_answers = {"Garten"};
    w.desktop.ask_answers = {true};
    w.c().save_place->click();
    EXPECT_EQ(PlaceStore::ini_file(settings)->find("Garten")->latitude, "48.137");
    EXPECT_EQ(w.app->status(), "Beobachtungsort „Garten“ ersetzt.");
    EXPECT_EQ(w.app->places().place_of_form(), "Garten");

    // Another zone detaches it as well; choosing it again attaches it.
    w.c().time_zone->setCurrentText("Europe/Vienna");
    EXPECT_EQ(w.c().saved_place->currentText(), "—");
    w.c().saved_place->activated(0);
    EXPECT_EQ(w.app->places().place_of_form(), "Garten");

    w.desktop.ask_answers = {false};
    w.c().delete_place->click();
    EXPECT_EQ(w.desktop.questions.back(), "„Garten“ löschen?");
    EXPECT_NE(PlaceStore::ini_file(settings)->find("Garten"), nullptr);
    w.desktop.ask_answers = {true};
    w.c().delete_place->click();
    EXPECT_EQ(PlaceStore::ini_file(settings)->find("Garten"), nullptr);
}
