// The imaging controls of the window: how many best targets, least light per target, what
// fits, the status line that says why, and best nights that plan on a double-click.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "catalogue/object_kinds.h"
#include "table/columns.h"
#include "test_window.h"
#include "window/tooltip.h"

using namespace zelvaro;
using zelvaro::testing::wait_until;

namespace {

// The fixture of these tests. The window is shown at once because the tests send real mouse events
// to the table's viewport.
struct Window : zelvaro::testing::TestWindow {
    Window() { show(); }
    // Counts the object rows that have a place in the plan. Rows of another kind, such as best
    // nights, are passed over, so a table of nights gives 0.
    int scheduled() const {
        int n = 0;
        for (const Row& row : app->rows())
            if (const auto* object = std::get_if<ObjectRow>(&row)) n += is_scheduled(*object);
        return n;
    }
    // As the system sends it: press, release, then the double-click.
    void double_click(int row, Column column) {
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, in_cell(row, column));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, in_cell(row, column));
    }
    // Counts over the whole life of the window: messages of earlier steps are included, those of
    // other kinds are not.
    std::size_t errors() const {
        return std::size_t(std::count_if(desktop.messages.begin(), desktop.messages.end(),
                                         [](const auto& m) { return m.kind == MessageKind::Error; }));
    }
};

// A widget without a Tooltip child gives an empty text, so a missing tooltip fails the comparison
// instead of crashing the test.
QString tip(QWidget* widget) { return widget->findChild<Tooltip*>() ? widget->findChild<Tooltip*>()->text() : QString(); }

}  // namespace

TEST(ImagingNight, TheControlsStartAsThePlanWasWithoutThem) {
    Window w;
    EXPECT_EQ(w.c().target_count->text_value(), "15");
    EXPECT_EQ(tip(w.c().target_count), "Wie viele der besten Objekte geplant werden.");
    EXPECT_EQ(w.c().least_minutes->text_value(), "0.0");
    // Every plan leaves out what does not fit: there is no check box for it.
    for (const QCheckBox* box : w.root.findChildren<QCheckBox*>()) EXPECT_NE(box->text(), "Passende einplanen");
    w.plan();
    EXPECT_EQ(w.app->status(), "33 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026.");
}

// Berlin, 2 August 2026, frames of 300 s: what does not fit is left out.
constexpr int SCHEDULED_300S = 25;
const QString STATUS_300S = "25 konfliktfrei eingeplante, 8 sichtbare weitere Messier-Objekte für 02.08.2026. M94, M32, "
                            "M52, M76, M103, M110 und 2 weitere passten nicht mehr in die Nacht.";

TEST(ImagingNight, CountLeastMinutesAndWhatFitsShapeThePlanAndTheStatusSaysWhy) {
    Window w;
    w.c().frame_seconds->set_text_value("300");
    w.plan();
    EXPECT_EQ(w.app->model()->rowCount(), 33);  // the left-out rows stay in the table
    EXPECT_EQ(w.scheduled(), SCHEDULED_300S);
    EXPECT_EQ(w.app->status(), STATUS_300S);
    EXPECT_EQ(w.cell(SCHEDULED_300S - 1, Column::start).size(), 5);
    EXPECT_EQ(w.cell(SCHEDULED_300S, Column::start), "—");

    w.c().best_only->setChecked(true);
    w.c().target_count->set_text_value("3");
    w.c().least_minutes->set_text_value("40");
    w.plan();
    ASSERT_EQ(w.app->model()->rowCount(), 3);
    EXPECT_EQ(w.scheduled(), 3);
    for (const Row& row : w.app->rows()) EXPECT_GE(std::get<ObjectRow>(row).schedule->block->frames, 8);
    EXPECT_EQ(w.app->status(), "3 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026.");

    // A count outside 1 … 110 is refused like any other field, and nothing changes.
    w.c().target_count->set_text_value("0");
    w.c().make_plan->click();
    ASSERT_EQ(w.errors(), 1u);
    EXPECT_EQ(w.desktop.messages.back().text, "Die Anzahl der besten Objekte muss eine ganze Zahl von 1 bis 110 sein.");
    EXPECT_EQ(w.app->model()->rowCount(), 3);
}

TEST(ImagingNight, ExtraSecondsPerFrameLengthenTheBlocks) {
    Window w;
    EXPECT_EQ(w.c().extra_seconds->text_value(), "0");
    EXPECT_EQ(tip(w.c().extra_seconds), "Download, Dithern und Speichern je Einzelbild");
    w.plan();
    const std::vector<Row> before = w.app->rows();
    w.c().extra_seconds->set_text_value("5");
    w.plan();
    int frames_before = 0, frames_after = 0;
    for (const Row& row : before) frames_before += std::get<ObjectRow>(row).schedule->block->frames;
    for (const Row& row : w.app->rows()) {
        const Block& block = *std::get<ObjectRow>(row).schedule->block;
        frames_after += block.frames;
        EXPECT_EQ(block.end_minute - block.start_minute, (block.frames * 65 + 59) / 60) << std::get<ObjectRow>(row).entry.id;
    }
    EXPECT_LT(frames_after, frames_before);
    w.c().extra_seconds->set_text_value("121");
    w.c().make_plan->click();
    ASSERT_EQ(w.errors(), 1u);
    EXPECT_EQ(w.desktop.messages.back().text, "Die Zusatzzeit je Bild muss eine ganze Zahl von 0 bis 120 Sekunden sein.");
}

TEST(ImagingNight, ADoubleClickOnANightPlansIt) {
    Window w;
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 33, 76}, NightRow{std::chrono::year(2026) / 2 / 16, 72, 76}},
                     76, 2026);
    // Row 1 is the February night. Its date differs from the 02.08.2026 the form starts with, so
    // the date field proves which row was taken.
    w.double_click(1, Column::object);
    // The plan may arrive through the event loop; it is there once row 0 is no longer a night.
    ASSERT_TRUE(wait_until([&] { return w.app->model()->night_at(0) == nullptr; }));
    EXPECT_EQ(w.c().date->text(), "2026-02-16");
    EXPECT_TRUE(w.app->status().endsWith("sichtbare weitere Messier-Objekte für 16.02.2026.")) << w.app->status().toStdString();
    EXPECT_GT(w.scheduled(), 0);
    // On an object row the double-click is the altitude chart's, and no new plan is made.
    const QString status = w.app->status();
    w.double_click(0, Column::object);
    // Lets queued events run first, so that a plan started by the double-click could show itself
    // in the date or the status.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.c().date->text(), "2026-02-16");
    EXPECT_EQ(w.app->status(), status);
}

// "Auswahl" beside the equipment and the object types in the menu of "Objektarten": all on, the
// score first; the types and the choice shape the plan, and no type at all is refused.
TEST(ImagingNight, TheChoiceByTimeAndTheObjectTypes) {
    Window w;
    EXPECT_EQ(w.c().best_choice->currentText(), "Höhe und Helligkeit");
    EXPECT_EQ(w.c().best_choice->count(), 2);
    EXPECT_EQ(w.c().best_choice->itemText(1), "Längste Sichtbarkeit");
    EXPECT_EQ(w.c().object_kinds->text(), "Objektarten");
    for (QAction* kind : {w.c().galaxies, w.c().nebulae, w.c().clusters, w.c().other_objects}) EXPECT_TRUE(kind->isChecked());
    EXPECT_EQ(w.c().galaxies->text(), "Galaxien");
    EXPECT_EQ(w.c().nebulae->text(), "Nebel");
    EXPECT_EQ(w.c().clusters->text(), "Sternhaufen");
    EXPECT_EQ(w.c().other_objects->text(), "Andere");

    w.c().clusters->setChecked(false);
    w.plan();
    ASSERT_GT(w.app->model()->rowCount(), 0);
    for (const Row& row : w.app->rows()) EXPECT_NE(object_kind(std::get<ObjectRow>(row).entry.type), ObjectKind::cluster);

    w.c().best_only->setChecked(true);
    w.c().target_count->set_text_value("2");
    w.c().best_choice->setCurrentIndex(1);
    w.plan();
    EXPECT_EQ(w.app->model()->rowCount(), 2);

    for (QAction* kind : {w.c().galaxies, w.c().nebulae, w.c().other_objects}) kind->setChecked(false);
    w.c().make_plan->click();
    ASSERT_EQ(w.errors(), 1u);
    EXPECT_EQ(w.desktop.messages.back().text,
              "Bitte mindestens eine Objektart wählen: Galaxien, Nebel, Sternhaufen oder Andere.");
    EXPECT_EQ(w.app->model()->rowCount(), 2);
}
