// "Ausrüstung" in the window: a profile made in "Ausrüstung …", the "Bildfeld" column it brings,
// "Passend zum Bildfeld", the choice kept for the next start, and the dialog itself.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/real_catalog.h"
#include "test_window.h"
#include "window/equipment_choice.h"
#include "window/equipment_dialog.h"
#include "framing/frame_fit.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

const Equipment REFRACTOR_800{"Refraktor", 800, PixelCount{6248, 4176}, 3.76, std::nullopt, 1.0};

// The window on the real catalogue (sizes and position angles) and on the settings `file`.
TestWindow::Adjust real_catalogue_on(const QString& file) {
    return [file](ZelvaroSetup& setup) {
        setup.catalog = std::make_shared<const Catalog>(zelvaro::testing::real_catalog());
        setup.settings_file = file;
    };
}

int row_of(const TestWindow& w, const QString& id) {
    for (int row = 0; row < w.app->model()->rowCount(); ++row)
        if (w.cell(row, Column::object) == id) return row;
    return -1;
}

bool framing_shown(const TestWindow& w) { return !w.tree()->header()->isSectionHidden(int(Column::framing)); }

TEST(EquipmentWindow, AProfileFramesEveryRowAndComesBackAtTheNextStart) {
    const QString settings = zelvaro::testing::fresh_settings_file();
    {
        TestWindow w(real_catalogue_on(settings));
        EXPECT_EQ(w.c().equipment->currentText(), "Keine");
        EXPECT_FALSE(framing_shown(w));
        EXPECT_FALSE(w.c().fit_to_frame->isEnabled());
        EXPECT_TRUE(w.c().field_of_view->text().isEmpty());

        w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
        w.c().edit_equipment->click();
        ASSERT_EQ(w.desktop.equipment_shown.size(), 1u);
        EXPECT_FALSE(w.desktop.equipment_shown[0]);  // a new profile: nothing was chosen
        EXPECT_EQ(w.c().equipment->currentText(), "Refraktor");
        EXPECT_EQ(w.c().field_of_view->text(), "Bildfeld 101.0′ × 67.5′, 0.97″/px");
        EXPECT_EQ(w.app->status(), "Ausrüstung „Refraktor“: Bildfeld 101.0′ × 67.5′, 0.97″/px.");
        EXPECT_TRUE(w.c().fit_to_frame->isEnabled());
        // The catalogue shown at once gets the column.
        EXPECT_TRUE(framing_shown(w));
        EXPECT_EQ(w.cell(row_of(w, "M31"), Column::framing), "2 × 2 Mosaik");
        EXPECT_EQ(w.cell(row_of(w, "M40"), Column::framing), "—");
        EXPECT_EQ(w.cell(row_of(w, "M57"), Column::framing), "1 %");

        w.plan();
        EXPECT_TRUE(framing_shown(w));
        EXPECT_EQ(w.cell(row_of(w, "M31"), Column::framing), "2 × 2 Mosaik");
    }
    {
        TestWindow again(real_catalogue_on(settings));
        EXPECT_EQ(again.c().equipment->currentText(), "Refraktor");
        EXPECT_TRUE(framing_shown(again));
        // "Keine" takes the column away, from the table and the rows behind it.
        QComboBox* box = again.c().equipment;
        box->setCurrentIndex(0);
        emit box->activated(0);
        EXPECT_FALSE(framing_shown(again));
        EXPECT_EQ(again.app->status(), "Keine Ausrüstung: ohne Spalte „Bildfeld“.");
        for (const Row& row : again.app->rows()) EXPECT_FALSE(std::get<ObjectRow>(row).framing);
    }
    TestWindow third(real_catalogue_on(settings));
    EXPECT_EQ(third.c().equipment->currentText(), "Keine");
    ASSERT_EQ(third.c().equipment->count(), 2);  // the profile stays saved
}

TEST(EquipmentWindow, PassendZumBildfeldKeepsTheBestObjectsThatFillTheFrame) {
    TestWindow w(real_catalogue_on(zelvaro::testing::fresh_settings_file()));
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
    w.c().edit_equipment->click();
    w.c().best_only->setChecked(true);
    w.c().fit_to_frame->setChecked(true);
    w.plan("2026-10-10");
    ASSERT_GT(w.app->rows().size(), 0u);
    for (const Row& row : w.app->rows()) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        ASSERT_TRUE(object.framing);
        EXPECT_TRUE(fits_range(*object.framing, FillRange{})) << object.entry.id;
    }
    EXPECT_NE(w.app->status().indexOf("Passend zum Bildfeld (15–100 %): "), -1) << w.app->status().toStdString();
    // Without "Nur beste Objekte" every visible object stays.
    w.c().all_objects->setChecked(true);
    w.plan("2026-10-10");
    EXPECT_EQ(w.app->status().indexOf("Passend zum Bildfeld"), -1);
    EXPECT_NE(row_of(w, "M31"), -1);
}

TEST(EquipmentWindow, TheDialogDeletesTheChosenProfile) {
    TestWindow w(real_catalogue_on(zelvaro::testing::fresh_settings_file()));
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
    w.c().edit_equipment->click();
    w.desktop.equipment_answers.push_back(std::nullopt);  // cancelled: nothing changes
    w.c().edit_equipment->click();
    EXPECT_EQ(w.desktop.equipment_shown.back()->name, "Refraktor");
    EXPECT_EQ(w.c().equipment->currentText(), "Refraktor");
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::remove, REFRACTOR_800});
    w.c().edit_equipment->click();
    EXPECT_EQ(w.c().equipment->count(), 1);
    EXPECT_EQ(w.c().equipment->currentText(), "Keine");
    EXPECT_EQ(w.app->status(), "Ausrüstung „Refraktor“ gelöscht.");
    EXPECT_FALSE(framing_shown(w));
}

TEST(EquipmentDialog, ShowsTheFieldAsTypedAndSavesOnlyWhatItCanRead) {
    EquipmentDialog dialog(nullptr, REFRACTOR_800);
    const EquipmentDialog::Fields& f = dialog.fields();
    EXPECT_EQ(f.name->text(), "Refraktor");
    EXPECT_EQ(f.focal_length->text(), "800");
    EXPECT_EQ(f.pixels->text(), "6248x4176");
    EXPECT_EQ(dialog.field_of_view()->text(), "Bildfeld 101.0′ × 67.5′, 0.97″/px");
    ASSERT_NE(dialog.delete_button(), nullptr);
    f.reducer->setText("0,5");
    EXPECT_EQ(dialog.field_of_view()->text(), "Bildfeld 201.9′ × 134.9′, 1.94″/px");
    f.focal_length->setText("acht");
    EXPECT_EQ(dialog.field_of_view()->text(), "Brennweite: „acht“ ist keine Zahl.");
    dialog.save_button()->click();
    EXPECT_FALSE(dialog.answer());  // stays open, says why
    f.focal_length->setText("400");
    f.name->setText("Halbe");
    dialog.save_button()->click();
    ASSERT_TRUE(dialog.answer());
    EXPECT_EQ(dialog.answer()->action, EquipmentEdit::Action::save);
    EXPECT_EQ(dialog.answer()->equipment.name, "Halbe");
    EXPECT_EQ(dialog.answer()->equipment.reducer, 0.5);

    EquipmentDialog fresh(nullptr, std::nullopt);
    EXPECT_EQ(fresh.delete_button(), nullptr);  // nothing saved to delete
    EXPECT_EQ(fresh.field_of_view()->text(), "Brennweite: „“ ist keine Zahl.");
}

}  // namespace
