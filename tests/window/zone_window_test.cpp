// The form's "Zeitzone" box: the UTC field it drives, its entries and its faults.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPalette>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform_zones.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "window/tooltip.h"
#include "test_window.h"
#include "zones/zone_offsets.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;

namespace {

struct ZoneWindow : TestWindow {
    void choose(const QString& zone) { c().time_zone->setCurrentText(zone); }
    void date(const QString& text) {
        c().date->clear();
        QTest::keyClicks(c().date, text);
    }
};

}  // namespace

TEST(ZoneWindow, TheBoxStartsWithBerlinAndOffersEveryZone) {
    ZoneWindow w;
    QComboBox* box = w.c().time_zone;
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->currentText(), "Europe/Berlin");
    EXPECT_EQ(box->itemText(0), "Fester Versatz");
    EXPECT_EQ(box->count(), qsizetype(known_zones().size()) + 1);
    EXPECT_NE(box->findText("Australia/Sydney"), -1);
    ASSERT_NE(box->completer(), nullptr);
    EXPECT_EQ(box->completer()->caseSensitivity(), Qt::CaseInsensitive);
    ASSERT_NE(box->findChild<Tooltip*>(), nullptr);
    EXPECT_EQ(box->findChild<Tooltip*>()->text(),
              "Zeitzone des Beobachtungsorts; der UTC-Versatz folgt dem Datum (Sommer- und Winterzeit). "
              "„Fester Versatz“ nimmt den Wert im Feld UTC.");
    EXPECT_TRUE(w.c().utc_offset->isReadOnly());
    EXPECT_EQ(w.c().utc_offset->text(), "2.0");  // 2 August: summer time
}

// The UTC field follows every date and zone; typing into it is refused while a zone decides.
TEST(ZoneWindow, TheUtcFieldFollowsTheDateAndTheZone) {
    ZoneWindow w;
    struct Step { QString zone, date, utc; };
    const Step steps[] = {
        {"Europe/Berlin", "2026-03-28", "1.0"}, {"Europe/Berlin", "2026-03-29", "2.0"},
        {"Europe/Berlin", "2026-10-24", "2.0"}, {"Europe/Berlin", "2026-10-25", "1.0"},
        {"Australia/Sydney", "2026-10-25", "11.0"}, {"Asia/Kolkata", "2026-10-25", "5.5"},
        {"Asia/Kolkata", "2026-10-2", "5.5"},  // half a date: the last offset stays
    };
    QString shown;
    for (const Step& s : steps) {
        if (!zelvaro::testing::zone_known_here(s.zone.toUtf8().constData())) continue;
        w.choose(s.zone);
        w.date(s.date);
        EXPECT_EQ(w.c().utc_offset->text(), s.utc) << s.zone.toStdString() << " " << s.date.toStdString();
        shown = s.utc;
    }
    QTest::keyClicks(w.c().utc_offset, "9");
    EXPECT_EQ(w.c().utc_offset->text(), shown);
}

// "Fester Versatz" plans with exactly what is typed; a zone with its evening's offset.
TEST(ZoneWindow, PlansWithTheZonesOffsetOrTheTypedOne) {
    ZoneWindow w;
    w.date("2026-12-20");
    w.c().make_plan->click();
    ASSERT_TRUE(w.desktop.messages.empty());
    PlanForm winter;
    winter.date = "2026-12-20";
    winter.utc_offset = "1.0";
    const Result<PlannedNight> expected =
        plan_night(*zelvaro::testing::plain_setup(w.desktop, w.pool).catalog, *read_plan_request(winter), ObjectScope::all_visible);
    ASSERT_TRUE(expected);
    ASSERT_FALSE(expected->rows.empty());
    EXPECT_EQ(export_bytes(w.app->rows(), ExportFormat::json), export_bytes(expected->rows, ExportFormat::json));
    EXPECT_EQ(std::get<ObjectRow>(w.app->rows()[0]).utc_offset_hours, 1.0);

    w.choose("Fester Versatz");
    EXPECT_FALSE(w.c().utc_offset->isReadOnly());
    EXPECT_EQ(w.c().utc_offset->text(), "1.0");  // the last offset, now editable
    w.c().utc_offset->clear();
    QTest::keyClicks(w.c().utc_offset, "2.5");
    EXPECT_EQ(w.app->form().utc_offset, "2.5");
    w.date("2026-09-15");
    EXPECT_EQ(w.c().utc_offset->text(), "2.5");  // no zone follows the date
    w.c().make_plan->click();
    ASSERT_TRUE(w.desktop.messages.empty());
    ASSERT_FALSE(w.app->rows().empty());
    EXPECT_EQ(std::get<ObjectRow>(w.app->rows()[0]).utc_offset_hours, 2.5);
}

// Sydney's coordinates left on Berlin's zone: the plan is made, and the status line says why
// its times may surprise.
TEST(ZoneWindow, AnOffsetFarFromTheLongitudeIsNamedInTheStatus) {
    ZoneWindow w;
    w.date("2026-06-21");
    w.c().latitude->setText("-33.87");
    w.c().longitude->setText("151.21");
    w.c().make_plan->click();
    ASSERT_TRUE(w.desktop.messages.empty());
    EXPECT_TRUE(w.app->status().endsWith(" Der UTC-Versatz +2.0 passt nicht zur Länge 151.21°; bitte Zeitzone prüfen."))
        << w.app->status().toStdString();
    w.choose("Australia/Sydney");
    w.c().make_plan->click();
    EXPECT_FALSE(w.app->status().contains("UTC-Versatz")) << w.app->status().toStdString();
}

TEST(ZoneWindow, AnUnknownZoneIsRefusedAndChangesNothing) {
    ZoneWindow w;
    w.choose("Mars/Olympus");
    EXPECT_TRUE(w.c().utc_offset->isReadOnly());
    EXPECT_EQ(w.c().utc_offset->text(), "2.0");
    const QString status = w.app->status();
    for (QPushButton* command : {w.c().make_plan, w.c().best_nights}) {
        w.desktop.messages.clear();
        command->click();
        ASSERT_EQ(w.desktop.messages.size(), 1u);
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(w.desktop.messages[0].text, "Unbekannte Zeitzone: „Mars/Olympus“.");
        EXPECT_EQ(w.app->status(), status);
        EXPECT_EQ(w.app->rows().size(), 110u);
    }
}

// The year analysis of a zone: each night says its own offset.
TEST(ZoneWindow, TheYearAnalysisUsesEachNightsOffset) {
    ZoneWindow w;
    w.c().best_nights->click();
    ASSERT_TRUE(wait_until([&] { return w.app->status().startsWith("Top 10"); }));
    ASSERT_EQ(w.app->rows().size(), 10u);
    for (const Row& row : w.app->rows()) {
        const NightRow& night = std::get<NightRow>(row);
        EXPECT_EQ(night.utc_offset_hours, evening_offset("Europe/Berlin", night.night));
    }
}

// A zone that decides the offset is seen on the UTC field, which then looks read-only like
// the window around it; "Fester Versatz" makes it a field to type in again.
TEST(ZoneWindow, TheUtcFieldLooksReadOnlyWhileAZoneDecides) {
    ZoneWindow w;
    QLineEdit* utc = w.c().utc_offset;
    const QPalette zoned = utc->palette();
    EXPECT_EQ(zoned.color(QPalette::Base), zoned.color(QPalette::Window));
    w.choose(FIXED_OFFSET_ZONE);
    EXPECT_FALSE(utc->isReadOnly());
    EXPECT_NE(utc->palette().color(QPalette::Base), zoned.color(QPalette::Base));
    EXPECT_EQ(utc->palette().color(QPalette::Base), w.c().latitude->palette().color(QPalette::Base));
}

// The line that reports a found place names the zone chosen afterwards, or none at all for
// "Fester Versatz"; other status lines stay.
TEST(ZoneWindow, TheFoundPlaceLineFollowsTheZone) {
    ZoneWindow w;
    w.app->set_place(PlaceHit{-33.87, 151.21, "Sydney", "au"});
    ASSERT_TRUE(w.app->status().startsWith("Ort gefunden: Sydney; Zeitzone: Australia/Sydney")) << w.app->status().toStdString();
    w.choose(FIXED_OFFSET_ZONE);
    EXPECT_EQ(w.app->status(), "Ort gefunden: Sydney");
    w.choose("Europe/Berlin");
    EXPECT_EQ(w.app->status(), "Ort gefunden: Sydney; Zeitzone: Europe/Berlin (UTC+2.0 am 02.08.2026)");
    w.plan();
    const QString plan = w.app->status();
    w.choose(FIXED_OFFSET_ZONE);
    EXPECT_EQ(w.app->status(), plan);
}
