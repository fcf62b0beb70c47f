/*
 * Drives the window through its buttons, fields, header signals and tooltips, and checks what the
 * user would see: table cells, headings, status line, message boxes and open popups. Thumbnail
 * downloads are caught as requests whose callbacks a test fires by hand, so success and failure
 * come when the test wants them. The year analysis runs on a real worker pool, and its result
 * arrives through the event loop, so those tests wait before they look. The tests about closing
 * build the window by hand, because there the order in which root, pool and desktop end is what
 * counts. Texts are compared literally with the German wording shown to the user.
 */
#include <gtest/gtest.h>

#include "planning/altitude_curves.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include "catalogue/enrichment.h"
#include "hostile_services.h"
#include "online/sky_images.h"
#include "test_window.h"
#include "popup_probe.h"
#include "session/form_input.h"
#include "table/columns.h"
#include "window/loose_spin_box.h"
#include "window/plan_table_model.h"
#include "window/row_picture.h"
#include "window/tooltip.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::FakeDesktop;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;

namespace {

// One caught download. The test plays the service by calling `done`, with a picture for success or
// a null `QImage` for failure; until then the id counts as pending.
struct ThumbnailRequest {
    std::string id;
    double ra, dec;
    std::function<void(QImage)> done;
};

// A base of `Window` rather than a member, because bases are built in order: `requests` must exist
// before `TestWindow` builds the window, which asks for its first twelve thumbnails during
// construction. It is also destroyed after the window.
struct RecordedThumbnails {
    std::vector<ThumbnailRequest> requests;
};

// The test window whose thumbnail downloads are recorded and wait for the test.
struct Window : RecordedThumbnails, TestWindow {
    // The outer lambda runs inside `TestWindow`'s constructor, so it may hold `assets` by
    // reference.
    explicit Window(QString assets = ZELVARO_SOURCE_DIR "/assets")
        : TestWindow([&](ZelvaroSetup& setup) {
              setup.assets_folder = assets;
              // This lambda lives on in the window's set-up, so it captures `this` alone and none
              // of the constructor's locals. The pointer stays good because `TestWindow` can't be
              // copied.
              setup.fetch_sky_thumbnail = [this](const std::string& id, double ra, double dec,
                                                 std::function<void(QImage)> done) {
                  // Returns without answering, so nothing arrives unless a test calls the stored
                  // `done`.
                  requests.push_back({id, ra, dec, std::move(done)});
              };
          }) {}
    void type(QLineEdit* edit, const QString& text) {
        // Key clicks insert at the cursor, so without clearing, the new text would join the old
        // one.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Sets the text directly instead of sending keys, so texts that are no number, such as "x",
    // reach the form too.
    void type(LooseSpinBox* box, const QString& text) { box->set_text_value(text); }
    // Leaves out messages of other kinds; a test that wants no box at all must look at
    // `desktop.messages` itself.
    std::vector<QString> errors() const {
        std::vector<QString> out;
        for (const auto& m : desktop.messages)
            if (m.kind == MessageKind::Error) out.push_back(m.text);
        return out;
    }
    // Emits the header's own signal, so a sort needs neither a visible window nor a click
    // position.
    void click_heading(Column column) { emit app->tree()->header()->sectionClicked(static_cast<int>(column)); }
};

}  // namespace

// Pins the form, table and status before any input; other tests rely on these defaults, for
// example when they change the date alone and expect the Berlin plan.
TEST(Window, StartUpState) {
    Window w;
    EXPECT_EQ(w.root.windowTitle(), "Zelvaro 1.0.0");
    EXPECT_EQ(w.root.minimumSize(), QSize(940, 620));
    const Controls& c = w.c();
    EXPECT_EQ(c.place->text(), "Berlin");
    EXPECT_EQ(c.latitude->text(), "52.52");
    EXPECT_EQ(c.longitude->text(), "13.405");
    EXPECT_EQ(c.utc_offset->text(), "2.0");
    EXPECT_EQ(c.min_altitude->text_value(), "25.0");
    EXPECT_EQ(c.min_moon_distance->text_value(), "35.0");
    EXPECT_EQ(c.date->text(), "2026-08-02");
    EXPECT_EQ(c.setup_minutes->text_value(), "1.0");
    EXPECT_EQ(c.sun_limit->text_value(), "-18.0");
    EXPECT_EQ(c.filter_name->text(), "L");
    EXPECT_EQ(c.frame_seconds->text_value(), "60.0");
    EXPECT_TRUE(c.coverage->isChecked());
    EXPECT_TRUE(c.all_objects->isChecked());
    EXPECT_FALSE(c.best_only->isChecked());
    EXPECT_FALSE(c.autofocus->isChecked());
    EXPECT_FALSE(c.verify_position->isChecked());
    EXPECT_FALSE(c.wait_for_start->isChecked());
    EXPECT_EQ(c.wait_for_start->text(), "Startzeiten abwarten");
    // Asserted first because the next line dereferences the same lookup.
    ASSERT_NE(c.wait_for_start->findChild<Tooltip*>(), nullptr);
    EXPECT_EQ(c.wait_for_start->findChild<Tooltip*>()->text(),
              "Vor jedem Ziel bis zu seiner geplanten Startzeit warten (Uhrzeit des N.I.N.A.-Rechners).");
    EXPECT_EQ(c.save_nina->text(), "N.I.N.A.-Sequenz speichern unter …");
    EXPECT_EQ(w.app->model()->rowCount(), 110);
    EXPECT_EQ(w.cell(0, Column::object), "M1");
    EXPECT_EQ(w.cell(109, Column::object), "M110");
    EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
    EXPECT_EQ(w.app->logo_image().size(), QSize(96, 96));
    // The underline is part of the string, as combining characters, so a plain "Typ ↗" would not
    // compare equal.
    EXPECT_EQ(w.app->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "T̲y̲p̲ ↗");
    // Row height and column widths are measured on the shown window, after its waiting layout
    // events have run.
    w.root.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.app->tree()->visualRect(w.app->model()->index(0, 0)).height(), 90);
    // The picture's fitted width, or the picture alone where the fitted widths do not fit the
    // window (wider fonts, as under Windows).
    const QHeaderView* header = w.app->tree()->header();
    if (header->sectionSize(0) != 420) {
        EXPECT_EQ(header->sectionSize(0), ROW_PICTURE_WIDTH);
        // Puts the full 420 pixels back into the total width in place of the picture's own. That
        // sum must exceed the viewport, otherwise the narrow column would have had no reason.
        EXPECT_GT(header->length() + 420 - ROW_PICTURE_WIDTH, w.app->tree()->viewport()->width());
    }
}

// The exception leaves the window's constructor and passes through `TestWindow`'s, so no
// half-built window remains for the caller; the members built before it are destroyed on the way.
TEST(Window, AMissingLogoStopsStartUp) {
    EXPECT_THROW(Window("/nonexistent"), Failure);
}

TEST(Window, ModelKeepsItsContract) {
    Window w;
    // In fatal mode the tester stops the program at the first broken model rule, so the steps
    // below are the real test: a plan, a sort and a night table each replace or reorder the rows
    // while it listens.
    QAbstractItemModelTester tester(w.app->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    w.type(w.c().date, "2026-08-02");
    w.c().make_plan->click();
    w.click_heading(Column::altitude);
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}}, 80, 2026);
    EXPECT_EQ(w.app->model()->rowCount(), 1);
}

TEST(Window, PlansTheBerlinNight) {
    Window w;
    w.type(w.c().date, "2026-08-02");
    QTest::mouseClick(w.c().make_plan, Qt::LeftButton);
    // The streamed text is evaluated only when the assertion fails, so `errors()[0]` is not
    // touched while the list is empty.
    ASSERT_TRUE(w.errors().empty()) << w.errors()[0].toStdString();
    ASSERT_EQ(w.app->model()->rowCount(), 33);
    EXPECT_EQ(w.cell(0, Column::object), "M94");
    EXPECT_EQ(w.cell(0, Column::start), "00:00");
    EXPECT_EQ(w.cell(0, Column::end), "00:02");  // the end of M94's usable interval, not of its window
    EXPECT_EQ(w.cell(32, Column::object), "M34");
    EXPECT_EQ(w.cell(32, Column::end), "02:30");  // dawn, to the minute
    EXPECT_EQ(w.app->status(), "33 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026.");
    // The window's own row list must agree with the 33 rows the model shows.
    EXPECT_EQ(w.app->rows().size(), 33u);
}

TEST(Window, PlanErrorsInTheirOrderLeaveEverythingAsItWas) {
    struct Case {
        const char* date;
        const char* lat;
        const char* setup;
        const char* frame;
        const char* message;
    };
    // Most cases hold several faults, and the message shows which check comes first: date,
    // readable coordinates, their range, set-up time, frame time. With "-5" and "y" the negative
    // set-up time is reported, so that field is read and range-checked before the frame time is
    // read. The last case reads well but fails in planning, since its night runs past the last
    // computable instant.
    const Case cases[] = {
        {"2026-02-30", "52,52x", "1.0", "60.0", "Das Datum „2026-02-30“ gibt es nicht: Der Februar 2026 hat nur 28 Tage."},
        {"2026-08-02", "52,52x", "x", "60.0", "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\nBreite: „52,52x“"},
        {"2026-08-02", "90.5", "x", "60.0", "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen."},
        {"2026-08-02", "52.52", "x", "y", "Einstellzeit min: „x“ ist keine gültige Zahl."},
        {"2026-08-02", "52.52", "1", "y", "Einzelbel. s: „y“ ist keine gültige Zahl."},
        {"2026-08-02", "52.52", "-5", "y", "Die Einstellzeit darf nicht negativ sein."},
        {"2026-08-02", "52.52", "-1.7", "60", "Die Einstellzeit darf nicht negativ sein."},
        {"9999-12-31", "52.52", "1", "60",
         "Die Nacht vom 31.12.9999 liegt außerhalb des berechenbaren Zeitraums: Alle Zeitpunkte der Nacht müssen "
         "zwischen dem 01.01.0001 und dem 31.12.9999 (UTC) liegen."},
    };
    // A new window for each case keeps the error count at exactly one and lets the untouched
    // catalogue of 110 rows be checked each time.
    for (const Case& c : cases) {
        Window w;
        w.type(w.c().date, c.date);
        w.type(w.c().latitude, c.lat);
        w.type(w.c().setup_minutes, c.setup);
        w.type(w.c().frame_seconds, c.frame);
        w.c().make_plan->click();
        ASSERT_EQ(w.errors().size(), 1u) << c.message;
        EXPECT_EQ(w.errors()[0], c.message);
        // `errors()` skips other kinds of message, so this also shows that no other box came
        // before the error.
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
        EXPECT_EQ(w.app->rows().size(), 110u) << c.message;
        EXPECT_EQ(w.app->model()->rowCount(), 110);
    }
}

// Here the coordinates are checked before the date, the reverse of planning: "2026-02-30" with
// "52,52x" gives the latitude's message here and the date's message there.
TEST(Window, BestNightsErrorsInTheirOrder) {
    struct Case { const char* date; const char* lat; const char* message; };
    const Case cases[] = {
        {"2026-02-30", "52,52x", "Bitte gültige Zahlen für Koordinaten und Kriterien eingeben.\nBreite: „52,52x“"},
        {"2026-02-30", "95", "Breite muss zwischen −90 und 90, Länge zwischen −180 und 180 liegen."},
        {"2026-02-30", "52.52", "Das Datum „2026-02-30“ gibt es nicht: Der Februar 2026 hat nur 28 Tage."},
    };
    for (const Case& c : cases) {
        Window w;
        w.type(w.c().date, c.date);
        w.type(w.c().latitude, c.lat);
        w.c().best_nights->click();
        ASSERT_EQ(w.errors().size(), 1u);
        EXPECT_EQ(w.errors()[0], c.message);
        // An unchanged status shows that the analysis was not started, as a start would put "Jahr
        // wird analysiert …" here.
        EXPECT_EQ(w.app->status(), "Messier-Katalog: 110 Objekte.");
    }
}

TEST(Window, TheTenBestNightsArriveFromTheWorker) {
    Window w;
    w.type(w.c().date, "2026-08-02");
    w.c().best_nights->click();
    // Set during the click itself. The worker's result needs the event loop, which has not run
    // since, so it can't have replaced the text yet.
    EXPECT_EQ(w.app->status(), "Jahr wird analysiert …");
    // The window stays usable meanwhile.
    w.c().make_plan->click();
    // Counted after the plan, because the plan's new rows may ask for thumbnails of their own;
    // what is added from here on would come from the night table.
    size_t requests = w.requests.size();
    // The plan has overwritten the status meanwhile, so the wait is for the start of the result's
    // text, not for the end of the "analysing" text.
    ASSERT_TRUE(wait_until([&] { return w.app->status().startsWith("Top 10"); }));
    EXPECT_EQ(w.app->status(), "Top 10 für 2026: 76 verschiedene Messier-Objekte abgedeckt. Schon 2 Nächte zeigen "
                               "alle 76 Objekte, die in diesem Jahr sichtbar sind; die übrigen Nächte haben die "
                               "meisten Objekte.");
    ASSERT_EQ(w.app->model()->rowCount(), 10);
    // Under the night view's headings: each night adds its new objects to those above it.
    auto heading = [&](Column column) {
        // Asks the model at each call, so the same lambda also sees the headings after the table
        // has changed back.
        return w.app->model()->headerData(int(column), Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(heading(Column::object), "Nacht");
    EXPECT_EQ(heading(Column::type), "Sichtbare Objekte");
    EXPECT_EQ(heading(NEW_OBJECTS_VIEW_COLUMN), "Neue Objekte");
    EXPECT_EQ(heading(COVERAGE_VIEW_COLUMN), "Abdeckung");
    EXPECT_EQ(heading(Column::best_time), "");
    EXPECT_EQ(w.cell(0, Column::object), "16.02.2026");
    EXPECT_EQ(w.cell(0, Column::type), "72");
    EXPECT_EQ(w.cell(0, NEW_OBJECTS_VIEW_COLUMN), "72");
    EXPECT_EQ(w.cell(0, COVERAGE_VIEW_COLUMN), "72");
    // Running sum of the new objects, which must equal the coverage column in each row. The first
    // night brings 72, so the other nine together add the 4 that lead to 76.
    int covered = 0;
    for (int row = 0; row < 10; ++row) {
        const int added = w.cell(row, NEW_OBJECTS_VIEW_COLUMN).toInt();
        covered += added;
        // A night can't add more objects than are visible in it.
        EXPECT_LE(added, w.cell(row, Column::type).toInt());
        EXPECT_EQ(w.cell(row, COVERAGE_VIEW_COLUMN).toInt(), covered) << row;
    }
    EXPECT_EQ(covered, 76);
    EXPECT_EQ(w.cell(0, Column::best_time), "");
    EXPECT_EQ(w.requests.size(), requests);  // a night table asks for no thumbnails
    // Each night's bar: its own Sun and Moon, on its own offset (winter time in February).
    const NightRow* first = w.app->model()->night_at(0);
    // Asserted because the samples are dereferenced below.
    ASSERT_NE(first->scale_samples, nullptr);
    ASSERT_EQ(first->utc_offset_hours, 1.0);
    // The default site with the winter offset of 1 hour; the form still shows 2.0 for the summer
    // date, so samples made with the form's offset would differ.
    Site berlin;
    berlin.utc_offset = 1.0;
    // Calculated with the same function and the same inputs, which is why the loop below can
    // compare for exact equality.
    const std::vector<ScaleSample> expected = scale_samples(first->night, berlin);
    // The loop indexes both lists by one counter, so their lengths must agree before it starts.
    ASSERT_EQ(first->scale_samples->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*first->scale_samples)[i].sun_altitude, expected[i].sun_altitude);
        EXPECT_EQ((*first->scale_samples)[i].moon_altitude, expected[i].moon_altitude);
    }
    // A plan brings the object headings back.
    w.app->populate_catalog();
    EXPECT_EQ(heading(Column::object), "Objekt");
}

TEST(Window, AFailingYearAnalysisIsReported) {
    Window w;
    // The start accepts this date, but the analysis covers the whole of 9999, and the night of 31
    // December runs past the last computable instant. The error therefore arises in the worker,
    // after the click has returned.
    w.type(w.c().date, "9999-06-01");
    w.c().best_nights->click();
    // Waits for any other status rather than the expected one, so a wrong text shows up in the
    // next comparison instead of as a timeout.
    ASSERT_TRUE(wait_until([&] { return w.app->status() != "Jahr wird analysiert …"; }));
    EXPECT_EQ(w.app->status(), "Jahresanalyse fehlgeschlagen.");
    ASSERT_EQ(w.errors().size(), 1u);
    EXPECT_TRUE(w.errors()[0].startsWith("Jahresanalyse fehlgeschlagen:\nDie Nacht vom 31.12.9999"));
}

// Switching one box on switches the other off, but switching one off leaves the other alone. Both
// can therefore be off, and that state plans like "all objects".
TEST(Window, ScopeCheckButtonsAreCoupled) {
    Window w;
    QCheckBox* best = w.c().best_only;
    QCheckBox* all = w.c().all_objects;
    best->click();
    EXPECT_TRUE(best->isChecked());
    EXPECT_FALSE(all->isChecked());
    best->click();
    EXPECT_FALSE(best->isChecked());
    EXPECT_FALSE(all->isChecked());
    best->click();
    all->click();
    EXPECT_TRUE(all->isChecked());
    EXPECT_FALSE(best->isChecked());

    best->click();
    w.type(w.c().date, "2026-08-02");
    w.c().make_plan->click();
    // The scope shows in the number of rows: 15 with "best only", against 33 for the same night
    // without it.
    EXPECT_EQ(w.app->model()->rowCount(), 15);
    best->click();  // both off: all objects again
    w.c().make_plan->click();
    EXPECT_EQ(w.app->model()->rowCount(), 33);
}

TEST(Window, SortingByHeadings) {
    Window w;
    w.click_heading(Column::best_time);
    EXPECT_EQ(w.app->status(), "Sortiert nach beste zeit: aufsteigend.");
    w.click_heading(Column::best_time);
    EXPECT_EQ(w.app->status(), "Sortiert nach beste zeit: absteigend.");
    EXPECT_EQ(w.cell(0, Column::object), "M1");  // all keys equal: the order stays

    w.click_heading(Column::object);
    w.click_heading(Column::object);
    // The second click on a heading reverses the order. M110 on top shows that the numbers are
    // compared: as text, "M99" would be the greatest.
    EXPECT_EQ(w.cell(0, Column::object), "M110");
    EXPECT_EQ(w.app->status(), "Sortiert nach objekt: absteigend.");

    // The two nights are chosen so that the keys disagree: by count August (40) comes before
    // January (50), by date January comes first, and by the displayed text "02.08." would come
    // before "03.01.".
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}, NightRow{std::chrono::year(2026) / 1 / 3, 50, 80}},
                     80, 2026);
    QString status = w.app->status();
    w.click_heading(Column::type);  // by the count; a night table keeps its status
    EXPECT_EQ(w.cell(0, Column::object), "02.08.2026");
    w.click_heading(Column::type);
    EXPECT_EQ(w.cell(0, Column::object), "03.01.2026");
    EXPECT_EQ(w.app->status(), status);
    w.click_heading(Column::altitude);
    EXPECT_EQ(w.cell(0, Column::object), "03.01.2026");  // by the date, not the day of the month
}

TEST(Window, AtMostTwelveThumbnailsPerFillAndRetryAfterFailure) {
    Window w;
    // The catalogue has 110 rows, but one fill asks for the first twelve only, here in row order
    // from M1 to M12.
    ASSERT_EQ(w.requests.size(), 12u);
    EXPECT_EQ(w.requests[0].id, "M1");
    EXPECT_EQ(w.requests[0].ra, 83.6324);
    EXPECT_EQ(w.requests[11].id, "M12");
    EXPECT_EQ(w.app->thumbnails().pending().size(), 12u);

    // Taken before the failure, so the comparison below shows that the row's picture did not
    // change at all.
    QPixmap before = w.app->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
    w.requests[0].done(QImage());  // M1 fails: placeholder stays, the id is free again
    EXPECT_EQ(w.app->thumbnails().pending().count("M1"), 0u);
    EXPECT_EQ(w.app->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(), before.toImage());

    QImage sky(100, 100, QImage::Format_RGB32);
    // This picture never passes through JPEG, so the colour can be compared exactly once it is
    // drawn.
    sky.fill(QColor(200, 10, 10));
    w.requests[1].done(sky);  // M2 arrives and is drawn into its row
    EXPECT_EQ(w.app->thumbnails().images().count("M2"), 1u);
    QImage shown = w.app->model()->index(1, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(QColor(shown.pixel(50, 50)), QColor(200, 10, 10));

    w.click_heading(Column::object);  // a refill asks again for M1, not for M2 or pending ones
    // Of the first twelve rows, M2 is stored and M3 to M12 are still pending, which leaves M1 as
    // the single new request. M13 is not asked for in place of the others.
    ASSERT_EQ(w.requests.size(), 13u);
    EXPECT_EQ(w.requests[12].id, "M1");

    // Row 20 lies beyond the first twelve, so its picture, M21, is asked for only because the row
    // is selected.
    w.app->tree()->selectionModel()->select(w.app->model()->index(20, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(w.requests.size(), 14u);
    EXPECT_EQ(w.requests[13].id, "M21");
}

// The range binds the arrows, not the keyboard: three steps from 55 stop at 60, while a typed 75
// stays and reaches the form as it is.
TEST(Window, SpinBoxesStepWithinTheRangeButKeepTypedText) {
    Window w;
    LooseSpinBox* min_altitude = w.c().min_altitude;
    min_altitude->set_text_value("60.0");
    min_altitude->stepBy(1);
    EXPECT_EQ(min_altitude->text_value(), "60.0");
    min_altitude->set_text_value("55");
    min_altitude->stepBy(3);
    EXPECT_EQ(min_altitude->text_value(), "60.0");
    min_altitude->set_text_value("");
    QTest::keyClicks(min_altitude, "75");
    EXPECT_EQ(min_altitude->text_value(), "75");
    EXPECT_EQ(w.app->form().min_altitude, "75");
    // Return ends the editing, which is where a Qt spin box normally corrects its text to the
    // range.
    QTest::keyClick(min_altitude, Qt::Key_Return);
    EXPECT_EQ(min_altitude->text_value(), "75");
}

// Typed text reaches the readers unchanged, "Nachtplan erstellen" answers it with the
// reader's message or a plan, and the arrows leave a text that is no number alone.
TEST(Window, HostileNumbersReachTheReadersAsTyped) {
    // Spellings on which number readers tend to differ: special words, a huge but finite value,
    // hexadecimal, a cut exponent, outer spaces and the Unicode minus. The list does not say which
    // are valid; `read_plan_request` decides that below.
    const QString texts[] = {"NaN", "inf", "1e308", "0x1p3", "1e", " 52", "52 ", "−18"};
    Window w;
    const Controls& c = w.c();
    c.time_zone->setCurrentText(FIXED_OFFSET_ZONE);  // the UTC field takes what is typed
    // Exactly one of `edit` and `box` is set in each entry, and the loop uses that to choose how
    // to clear, type and read back.
    struct Field { const char* name; QLineEdit* edit; LooseSpinBox* box; };
    const Field fields[] = {
        {"datum", c.date, nullptr},    {"breite", c.latitude, nullptr},          {"laenge", c.longitude, nullptr},
        {"utc", c.utc_offset, nullptr},         {"mindesthoehe", nullptr, c.min_altitude}, {"mondabstand", nullptr, c.min_moon_distance},
        {"sonne", nullptr, c.sun_limit},    {"einstellzeit", nullptr, c.setup_minutes},
        {"einzelbelichtung", nullptr, c.frame_seconds}, {"anzahl", nullptr, c.target_count},
        {"mind. je ziel", nullptr, c.least_minutes},  {"zusatzzeit", nullptr, c.extra_seconds},
    };
    for (const Field& field : fields) {
        const QString original = field.edit ? field.edit->text() : field.box->text_value();
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(field.name) + " = " + text.toStdString());
            // Key by key, as keyClicks would, but with room for the Unicode minus.
            QWidget* target = field.edit ? static_cast<QWidget*>(field.edit) : field.box;
            if (field.edit) field.edit->clear();
            else field.box->set_text_value("");
            for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_EQ(field.edit ? field.edit->text() : field.box->text_value(), text);
            // Read from the form just before the click, so the test demands the same answer from
            // the window as from the reader, without a table of its own.
            const Result<PlanRequest> expected = read_plan_request(w.app->form());
            // Messages pile up in the one window over 12 fields with 8 texts each, so each round
            // compares with the count before its click.
            const size_t errors = w.errors().size();
            const QString status = w.app->status();
            c.make_plan->click();
            if (!expected) {
                ASSERT_EQ(w.errors().size(), errors + 1);
                EXPECT_EQ(w.errors().back(), qt_text(expected.message()));
                EXPECT_EQ(w.app->status(), status);
            } else if (field.edit == c.utc_offset && text == "1e308") {
                // As an offset, 1e308 is a finite number that the reader accepts; it then moves
                // the night out of the computable range, so the error comes from the planning
                // step.
                ASSERT_EQ(w.errors().size(), errors + 1);
                EXPECT_TRUE(w.errors().back().startsWith("Die Nacht vom 02.08.2026 liegt außerhalb"));
            } else {
                EXPECT_EQ(w.errors().size(), errors);
                // An empty or cut plan says why after the counts.
                EXPECT_TRUE(w.app->status().contains("Messier-Objekte für 02.08.2026.")) << w.app->status().toStdString();
            }
            if (field.box && !read_number(text.toStdString())) {
                field.box->stepBy(1);
                EXPECT_EQ(field.box->text_value(), text);
            }
        }
        // The next field is tested in the same window, so a hostile text left here would go on
        // deciding the outcome of its plans.
        if (field.edit) w.type(field.edit, original);
        else field.box->set_text_value(original);
    }
}

TEST(Window, TooltipsOpenBesideThePointerAndNeverEmpty) {
    Window w;
    w.root.show();
    // Away from the screen's edges, wherever an earlier program on this display left the pointer.
    QCursor::setPos(w.root.screen()->availableGeometry().center());
    Tooltip* tip = w.app->tooltips().front();
    // Opened directly, without an enter event, so the position depends on the pointer alone.
    tip->show();
    ASSERT_NE(tip->popup(), nullptr);
    EXPECT_EQ(tip->popup()->pos(), QCursor::pos() + QPoint(14, 14));
    EXPECT_EQ(tip->popup()->text(), tip->text());
    // A solid border with the text 8 × 5 pixels inside it.
    zelvaro::testing::PopupLayout layout = zelvaro::testing::popup_layout(tip->popup());
    EXPECT_TRUE(layout.border);
    // The border takes 1 pixel and the padding 8, so the text starts at 9 at the earliest and, by
    // the check below, at 12 at the latest. On the right at least 6 pixels must stay free.
    EXPECT_GE(layout.text_left, 1 + 8);
    EXPECT_GE(layout.text_top, 1 + 5);
    EXPECT_LE(layout.text_left, 1 + 8 + 3);
    EXPECT_GE(layout.width - 1 - layout.text_right, 1 + 8 - 3);
    tip->hide();
    // A closed tip has no popup at all, so a null `popup()` is how these tests recognise "closed".
    EXPECT_EQ(tip->popup(), nullptr);

    // Calling `show()` on a tip without text must do nothing, rather than open an empty frame.
    QLabel target("x");
    Tooltip empty(&target, "");
    empty.show();
    EXPECT_EQ(empty.popup(), nullptr);
}

// The help of "Zeitzone" under the pointer, open.
Tooltip* open_zone_tip(Window& w) {
    QComboBox* zone = w.c().time_zone;
    Tooltip* tip = zone->findChild<Tooltip*>();
    // The real pointer is moved as well as the event sent, because one of the paths below closes
    // the tip by nothing but the pointer's position.
    QCursor::setPos(zone->mapToGlobal(zone->rect().center()));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(zone, &enter);
    return tip;
}

// The paths by which the pointer leaves a control without a leave event: the tip closes on
// each, and two tips never stand side by side.
TEST(Window, TipsCloseByEveryPathThePointerLeaves) {
    Window w;
    w.show();
    ASSERT_TRUE(zelvaro::testing::wait_until([&] { return w.root.isVisible(); }));
    QComboBox* zone = w.c().time_zone;
    struct Path {
        const char* name;
        std::function<void()> leave;
    };
    // Each entry performs one way of leaving and sends no leave event itself. The lambdas hold the
    // test's locals by reference, so they may run only within this test.
    const std::vector<Path> paths = {
        {"the list opens", [&] { zone->showPopup(); }},
        {"the pointer moves away while a list swallows the leave",
         [&] { QCursor::setPos(w.c().setup_minutes->mapToGlobal(QPoint(4, 4))); }},
        {"a click", [&] { QTest::mouseClick(zone, Qt::LeftButton); }},
        {"a key", [&] { QTest::keyClick(w.c().date, Qt::Key_Tab); }},
        {"the window loses focus", [&] {
             QEvent deactivate(QEvent::WindowDeactivate);
             QApplication::sendEvent(&w.root, &deactivate);
         }},
        {"another control's tip opens", [&] {
             QCursor::setPos(w.c().date->mapToGlobal(QPoint(4, 4)));
             w.c().date->findChild<Tooltip*>()->show();
         }},
        {"a table tip opens", [&] {
             // The pointer goes to the cell first, so that its real position agrees with the
             // motion event sent next.
             QCursor::setPos(w.tree()->viewport()->mapToGlobal(w.in_cell(0, Column::object)));
             w.move_to_cell(0, Column::object);
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        Tooltip* tip = open_zone_tip(w);
        ASSERT_NE(tip->popup(), nullptr);
        // Closing the tip may delete its label; the guarded pointer then becomes null, where a
        // plain one would dangle.
        QPointer<QLabel> popup = tip->popup();
        path.leave();
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += window->windowType() == Qt::ToolTip && window->isVisible();
        // Counted straight after the path, before any waiting: a tip that opens must already have
        // replaced the old one. Zero is fine too, as some paths open nothing new.
        EXPECT_LE(open, 1);
        // Some paths give the tip no event to react to, so it gets time to notice that the pointer
        // has gone.
        EXPECT_TRUE(zelvaro::testing::wait_until([&] { return !tip->popup(); }, 2000));
        EXPECT_TRUE(!popup || !popup->isVisible());
        // Clears what the path may have left open, a list or another tip, so that the next round
        // starts with the zone's tip alone.
        zone->hidePopup();
        for (Tooltip* other : w.app->tooltips()) other->hide();
    }
}

// The worker's report reaches no window: no message box, no new window, and (under the
// sanitizers) no use of the window that has gone.
TEST(Window, AYearAnalysisOutlivingItsWindowIsDropped) {
    FakeDesktop desktop;  // outlives the window, so that a late message box would be seen
    WorkerPool pool(3);
    ZelvaroSetup setup = zelvaro::testing::plain_setup(desktop, pool);
    // The worker holds the last copy of the catalogue: when it expires, the worker has ended
    // and its report is queued.
    std::weak_ptr<const Catalog> catalog = setup.catalog;
    // Counted before the window exists, so that any window opened by a late report would show as a
    // difference at the end.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    auto root = std::make_unique<QWidget>();
    // `std::exchange` empties the test's own set-up while passing it on; a copy kept here would
    // hold the catalogue, and `expired()` would never become true. The parent `root` owns the
    // window, so there is no delete.
    new Zelvaro(root.get(), std::exchange(setup, {}));
    Zelvaro* app = root->findChild<Zelvaro*>();
    ASSERT_NE(app, nullptr);
    app->controls().best_nights->click();
    EXPECT_EQ(app->status(), "Jahr wird analysiert …");
    root.reset();  // the window closes while the worker runs
    // The window's copy of the catalogue went with `root`, so what is still waited for is the
    // worker's.
    ASSERT_TRUE(wait_until([&] { return catalog.expired(); }));
    QCoreApplication::processEvents();  // the report runs now
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

// Closing the window at once while the year analysis, the window's thumbnails and 110 more
// sky-image decodes are under way, and the program's pool ending after it, 50 times: the pool
// drops what has not started and waits for what runs, and nothing reaches the window that has
// gone (under the sanitizers: no use of freed memory, no leak).
TEST(Window, ClosingWhileTheYearAndSkyImagesAreWorkedOnEndsCleanly) {
    // Encoded once and shared by the 50 runs, outside the loop and thus longer-lived than each
    // pool that decodes it.
    const QByteArray body = zelvaro::testing::encoded_image(500, QColor(30, 60, 90), "JPG");
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        // Declared outside the inner block, like `decoded`, so both still exist when the queued
        // results are delivered after the window and the pool have ended.
        FakeDesktop desktop;
        int decoded = 0;
        {
            WorkerPool pool(3);
            ZelvaroSetup setup = zelvaro::testing::plain_setup(desktop, pool);
            setup.fetch_sky_thumbnail = [&](const std::string&, double, double, std::function<void(QImage)> done) {
                // Results go to `qApp`, which outlives the window, so the window's own `done` has
                // to cope with being called after the window has gone.
                decode_sky_image_later(pool, body, 80, qApp, std::move(done));
            };
            auto root = std::make_unique<QWidget>();
            auto* app = new Zelvaro(root.get(), setup);
            app->controls().best_nights->click();
            // These name the window as receiver instead, so its end must cancel their delivery; a
            // single increment of `decoded` would show that one got through.
            for (int i = 0; i < 110; ++i) decode_sky_image_later(pool, body, 80, app, [&](QImage) { ++decoded; });
            // The block runs no event loop between queueing the decodes and this line, so no
            // result can have been delivered while the window lived. The pool ends just after, at
            // the closing brace.
            root.reset();
        }
        QCoreApplication::processEvents();  // what the jobs handed on arrives now, for no window
        EXPECT_EQ(decoded, 0);
        EXPECT_TRUE(desktop.messages.empty());
    }
}

TEST(Window, ADraggedWidthSurvivesMovesAndResizesUntilTheColumnsAreFitted) {
    Window w;
    w.root.resize(1200, 700);
    w.root.show();
    QCoreApplication::processEvents();
    QHeaderView* header = w.app->tree()->header();
    const int object_column = static_cast<int>(Column::object), ra = static_cast<int>(Column::ra);
    int fitted = header->sectionSize(object_column);
    int ra_fitted = header->sectionSize(ra);
    header->resizeSection(object_column, fitted + 40);  // as a drag of the heading's edge does
    // The first size changes the width alone, the second the height alone, so each kind of resize
    // is tried by itself.
    for (QSize size : {QSize(1201, 700), QSize(1201, 701)}) {
        w.root.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(header->sectionSize(object_column), fitted + 40) << size.width() << "×" << size.height();
    }
    w.root.move(w.root.pos() + QPoint(1, 0));
    QCoreApplication::processEvents();
    w.click_heading(Column::ra);  // a sort shows the same rows
    EXPECT_EQ(header->sectionSize(object_column), fitted + 40);
    // A neighbour that was not dragged must keep its fitted width as well, so the sort has not
    // fitted the columns again.
    EXPECT_EQ(header->sectionSize(ra), ra_fitted);
    w.c().fit_columns->click();
    EXPECT_EQ(header->sectionSize(object_column), fitted);
    // A user cannot drag a column below its fitted minimum.
    header->resizeSection(static_cast<int>(Column::short_text), 10);
    // The request for 10 pixels is raised to this column's minimum of 120.
    EXPECT_EQ(header->sectionSize(static_cast<int>(Column::short_text)), 120);
    // New rows fit every column anew.
    header->resizeSection(object_column, fitted + 40);
    w.c().make_plan->click();
    ASSERT_GT(w.app->model()->rowCount(), 0);
    // An upper bound rather than equality, because the plan's texts may need another width than
    // the catalogue's did.
    EXPECT_LT(header->sectionSize(object_column), fitted + 40);
}

// Every heading and every cell line fits its column in the font the table draws with, also
// in a font larger than the one the fitted limits were made for (a screen at 200 %).
TEST(Window, FittedWidthsHoldTheirTextsInTheTablesFont) {
    // 0 keeps the table's own font; 17 sets a font of that pixel size.
    for (int pixels : {0, 17}) {
        Window w;
        QTreeView* tree = w.app->tree();
        if (pixels) {
            QFont large = tree->font();
            large.setPixelSize(pixels);
            // The font changes before the rows are shown, so that the fitting done for the new
            // rows has to measure with it.
            tree->setFont(large);
        }
        w.app->show_best({NightRow{std::chrono::year(2026) / 2 / 16, 72, 76, std::nullopt, 72, 72},
                          NightRow{std::chrono::year(2026) / 8 / 2, 68, 76, std::nullopt, 4, 76}},
                         76, 2026);
        // Makes sure that the cells really hold the long date and the numbers; empty cells would
        // fit any width.
        ASSERT_EQ(w.cell(0, Column::object), "16.02.2026");
        ASSERT_EQ(w.cell(1, COVERAGE_VIEW_COLUMN), "76");
        auto check = [&](const char* table) {
            QFontMetrics metrics(tree->font());
            // The item view keeps this much free on each side of a cell's text.
            int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
            int header_margin = 2 * tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tree->header());
            // Starts at 1 because column 0 draws a picture beside its text, so the text's width
            // alone says nothing about the room it needs.
            for (int column = 1; column < w.app->model()->columnCount(); ++column) {
                if (tree->header()->isSectionHidden(column)) continue;  // "Bildfeld" without equipment
                int width = tree->header()->sectionSize(column);
                QString heading = w.app->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                EXPECT_LE(metrics.horizontalAdvance(heading) + header_margin, width) << table << " " << pixels << " px: " << heading.toStdString();
                // A cell may hold several lines, and each must fit by itself; measured as one
                // string, the cell would seem far too wide.
                for (int row = 0; row < w.app->model()->rowCount(); ++row)
                    for (const QString& line : w.cell(row, Column(column)).split('\n'))
                        EXPECT_LE(metrics.horizontalAdvance(line) + margin, width)
                            << table << " " << pixels << " px: " << line.toStdString();
            }
        };
        // The night table and the plan put different headings and texts into the same columns, so
        // both are measured; the name given here marks the table in a failure message.
        check("Nächte");
        w.c().make_plan->click();
        check("Nachtplan");
    }
}
