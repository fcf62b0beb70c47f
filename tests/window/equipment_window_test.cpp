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
#include "window/framed_preview.h"
#include "window/hover_popups.h"
#include "window/table_popups.h"
#include "framing/preview_frame.h"
#include "framing/frame_fit.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// The expected texts below follow from these numbers: 206.265 × 3.76 / 800 is about 0.969″ per
// pixel, and times 6248 and 4176 pixels, divided by 60, that gives 101.0′ × 67.5′. Changing a
// value here means recomputing the texts in the tests.
const Equipment REFRACTOR_800{"Refraktor", 800, PixelCount{6248, 4176}, 3.76, std::nullopt, 1.0};

// The window on the real catalogue (sizes and position angles) and on the settings `file`.
TestWindow::Adjust real_catalogue_on(const QString& file) {
    // The file name is captured by value because the returned function runs later, inside the
    // constructor of TestWindow, when the reference parameter may be gone.
    return [file](ZelvaroSetup& setup) {
        setup.catalog = std::make_shared<const Catalog>(zelvaro::testing::real_catalog());
        setup.settings_file = file;
    };
}

// Searches the shown cells from the top, so the result is valid only for the present sort and
// contents; planning again may move the object. The result is -1 when the id is not in the table.
int row_of(const TestWindow& w, const QString& id) {
    for (int row = 0; row < w.app->model()->rowCount(); ++row)
        if (w.cell(row, Column::object) == id) return row;
    return -1;
}

bool framing_shown(const TestWindow& w) { return !w.tree()->header()->isSectionHidden(int(Column::framing)); }

// Three windows run one after the other on one settings file. The inner blocks destroy a window
// before the next one opens, so what the next shows can only have come through the file.
TEST(EquipmentWindow, AProfileFramesEveryRowAndComesBackAtTheNextStart) {
    const QString settings = zelvaro::testing::fresh_settings_file();
    {
        TestWindow w(real_catalogue_on(settings));
        EXPECT_EQ(w.c().equipment->currentText(), "Keine");
        EXPECT_FALSE(framing_shown(w));
        EXPECT_FALSE(w.c().fit_to_frame->isEnabled());
        EXPECT_TRUE(w.c().field_of_view->text().isEmpty());

        // The answer is queued before the click, because the click runs the whole dialog step: the
        // recording desktop notes the profile it was opened with and hands back this edit.
        w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
        w.c().edit_equipment->click();
        // An ASSERT, since the next line indexes the list and would read past its end if no dialog
        // had been opened.
        ASSERT_EQ(w.desktop.equipment_shown.size(), 1u);
        EXPECT_FALSE(w.desktop.equipment_shown[0]);  // a new profile: nothing was chosen
        EXPECT_EQ(w.c().equipment->currentText(), "Refraktor");
        EXPECT_EQ(w.c().field_of_view->text(), "Bildfeld 101.0′ × 67.5′, 0.97″/px");
        EXPECT_EQ(w.app->status(), "Ausrüstung „Refraktor“: Bildfeld 101.0′ × 67.5′, 0.97″/px.");
        EXPECT_TRUE(w.c().fit_to_frame->isEnabled());
        // The catalogue shown at once gets the column.
        EXPECT_TRUE(framing_shown(w));
        // M31 measures 177.83′ × 69.66′ against a field of 101.0′ × 67.5′. It is too long and also
        // slightly too wide for one frame, which takes two panels in both directions.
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
        // Setting the index from code does not make Qt emit activated, which it reserves for a
        // choice by the user. The next line therefore emits it by hand; index 0 is "Keine".
        box->setCurrentIndex(0);
        emit box->activated(0);
        EXPECT_FALSE(framing_shown(again));
        EXPECT_EQ(again.app->status(), "Keine Ausrüstung: ohne Spalte „Bildfeld“.");
        // Hiding the column alone would leave the old values in the rows, so the optional framing
        // of the rows is checked as well.
        for (const Row& row : again.app->rows()) EXPECT_FALSE(std::get<ObjectRow>(row).framing);
    }
    TestWindow third(real_catalogue_on(settings));
    EXPECT_EQ(third.c().equipment->currentText(), "Keine");
    ASSERT_EQ(third.c().equipment->count(), 2);  // the profile stays saved
}

// Takes the filter through both states: first together with "Nur beste Objekte", where it must
// narrow the plan, then with all objects, where the box stays ticked but must have no effect.
TEST(EquipmentWindow, PassendZumBildfeldKeepsTheBestObjectsThatFillTheFrame) {
    TestWindow w(real_catalogue_on(zelvaro::testing::fresh_settings_file()));
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
    w.c().edit_equipment->click();
    w.c().best_only->setChecked(true);
    w.c().fit_to_frame->setChecked(true);
    w.plan("2026-10-10");
    // Without this the loop below would pass on an empty plan and prove nothing.
    ASSERT_GT(w.app->rows().size(), 0u);
    for (const Row& row : w.app->rows()) {
        const ObjectRow& object = std::get<ObjectRow>(row);
        // The framing is optional and is dereferenced in the next line, so the test has to stop
        // here if a row has none.
        ASSERT_TRUE(object.framing);
        EXPECT_TRUE(fits_range(*object.framing, FillRange{})) << object.entry.id;
    }
    EXPECT_NE(w.app->status().indexOf("Passend zum Bildfeld (15–100 %): "), -1) << w.app->status().toStdString();
    // Without "Nur beste Objekte" every visible object stays.
    w.c().all_objects->setChecked(true);
    // The box for the frame is still ticked from above. M31, which needs four panels, being listed
    // again shows that the range no longer narrows the rows.
    w.plan("2026-10-10");
    EXPECT_EQ(w.app->status().indexOf("Passend zum Bildfeld"), -1);
    EXPECT_NE(row_of(w, "M31"), -1);
}

// Plays three visits to the dialog in a row: save, cancel, remove. Each click uses up one queued
// answer, so the order of the push_back calls is the order of the visits.
TEST(EquipmentWindow, TheDialogDeletesTheChosenProfile) {
    TestWindow w(real_catalogue_on(zelvaro::testing::fresh_settings_file()));
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
    w.c().edit_equipment->click();
    w.desktop.equipment_answers.push_back(std::nullopt);  // cancelled: nothing changes
    w.c().edit_equipment->click();
    // From the second visit on the dialog is opened with the chosen profile, unlike the first
    // visit, where there was none to pass.
    EXPECT_EQ(w.desktop.equipment_shown.back()->name, "Refraktor");
    EXPECT_EQ(w.c().equipment->currentText(), "Refraktor");
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::remove, REFRACTOR_800});
    w.c().edit_equipment->click();
    // The one entry left is "Keine"; the removed profile is gone from the list and not merely
    // deselected.
    EXPECT_EQ(w.c().equipment->count(), 1);
    EXPECT_EQ(w.c().equipment->currentText(), "Keine");
    EXPECT_EQ(w.app->status(), "Ausrüstung „Refraktor“ gelöscht.");
    EXPECT_FALSE(framing_shown(w));
}

// Drives the dialog itself without a window around it. The text of the field follows the typing,
// while the answer stays empty until a click on save finds readable values.
TEST(EquipmentDialog, ShowsTheFieldAsTypedAndSavesOnlyWhatItCanRead) {
    EquipmentDialog dialog(nullptr, REFRACTOR_800);
    const EquipmentDialog::Fields& f = dialog.fields();
    EXPECT_EQ(f.name->text(), "Refraktor");
    EXPECT_EQ(f.focal_length->text(), "800");
    EXPECT_EQ(f.pixels->text(), "6248x4176");
    EXPECT_EQ(dialog.field_of_view()->text(), "Bildfeld 101.0′ × 67.5′, 0.97″/px");
    ASSERT_NE(dialog.delete_button(), nullptr);
    // The decimal comma is accepted. Half the focal length doubles the scale to 1.94″ per pixel
    // and the field to 201.9′ × 134.9′; the doubled values are taken before rounding, hence not
    // 202.0′ × 135.0′.
    f.reducer->setText("0,5");
    EXPECT_EQ(dialog.field_of_view()->text(), "Bildfeld 201.9′ × 134.9′, 1.94″/px");
    f.focal_length->setText("acht");
    // The line for the field also carries the error, naming the field at fault and quoting what
    // was typed.
    EXPECT_EQ(dialog.field_of_view()->text(), "Brennweite: „acht“ ist keine Zahl.");
    dialog.save_button()->click();
    EXPECT_FALSE(dialog.answer());  // stays open, says why
    // The reducer still reads "0,5" from above, so the saved profile must carry 0.5 beside the new
    // focal length and name.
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

// The large preview of a framed row asks for the camera's field in the sensor's aspect and shows
// the frame, the panels and the object's ellipse on the sky.
TEST(EquipmentWindow, ThePreviewShowsTheFrameOnTheSky) {
    struct Cutout {
        std::string id;
        double ra, dec;
        SkyCutout cutout;
        std::function<void(QImage)> done;
    };
    // Declared before the window because its callbacks hold references to both variables. Locals
    // are destroyed in reverse order, so the window goes first and cannot call into a dead list.
    std::vector<Cutout> cutouts;
    int plain_previews = 0;
    TestWindow w([&](ZelvaroSetup& setup) {
        // Builds the usual adjustment and applies it at once to this setup; the two fetch
        // functions are then replaced on top of it.
        real_catalogue_on(zelvaro::testing::fresh_settings_file())(setup);
        setup.fetch_sky_preview = [&](const std::string&, double, double, std::function<void(QImage)>) { ++plain_previews; };
        // The callback is stored and not called, which keeps the request open. That way the test
        // can look at the loading text first and deliver the picture when it wants.
        setup.fetch_sky_cutout = [&](const std::string& id, double ra, double dec, const SkyCutout& cutout,
                                     std::function<void(QImage)> done) {
            cutouts.push_back({id, ra, dec, cutout, std::move(done)});
        };
    });
    w.show();
    w.desktop.equipment_answers.push_back(EquipmentEdit{EquipmentEdit::Action::save, REFRACTOR_800});
    w.c().edit_equipment->click();
    const int m31 = row_of(w, "M31");
    w.move_to_cell(m31, Column::picture, 40);
    ASSERT_EQ(cutouts.size(), 1u);
    EXPECT_EQ(plain_previews, 0);
    const CatalogEntry& entry = std::get<ObjectRow>(w.app->rows()[size_t(m31)]).entry;
    // Computed with the same inputs the window has for this row, so its field of view can be
    // compared exactly below.
    const PreviewFrame frame = preview_frame(REFRACTOR_800, object_size(entry), *std::get<ObjectRow>(w.app->rows()[size_t(m31)]).framing);
    EXPECT_EQ(cutouts[0].id, "M31");
    EXPECT_EQ(cutouts[0].ra, entry.ra);
    EXPECT_EQ(cutouts[0].cutout.width, 500);
    // The height follows the sensor's aspect: 500 × 4176 / 6248 is 334.2, rounded to 334.
    EXPECT_EQ(cutouts[0].cutout.height, 334);
    EXPECT_EQ(cutouts[0].cutout.fov_degrees, frame.fov_degrees);
    auto* loading = qobject_cast<QLabel*>(w.app->popups().header_tip());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text(), "M31: 500 × 334 Pixel werden geladen …");

    // A square picture of another size than asked for. The preview must still come out at 500 ×
    // 334, and the even grey makes whatever is drawn on it easy to tell apart.
    QImage grey(250, 250, QImage::Format_RGB32);
    grey.fill(QColor(40, 40, 40));
    cutouts[0].done(grey);
    auto* preview = qobject_cast<ImagePreview*>(w.app->popups().header_tip());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->caption(), "M31 – 2 × 2 Mosaik");
    EXPECT_EQ(preview->pixmap().size(), QSize(500, 334));
    ASSERT_EQ(w.app->popups().framed_images().size(), 1u);
    const QImage& drawn = w.app->popups().framed_images().begin()->second;
    auto colour_at = [&](PreviewPoint p) { return drawn.pixelColor(int(std::lround(p.x)), int(std::lround(p.y))); };
    // Whether a line of `colour` passes within two pixels of `p` (lines are smoothed).
    auto line_near = [&](PreviewPoint p, QColor colour) {
        // Looks at the 25 pixels around the point and accepts a colour less than 40 away in red,
        // green and blue, because smoothing mixes a thin line with the grey behind it.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = drawn.pixelColor(int(std::lround(p.x)) + dx, int(std::lround(p.y)) + dy);
                if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                    std::abs(c.blue() - colour.blue()) < 40)
                    return true;
            }
        return false;
    };
    // The middle of each panel's short edges is the frame's colour; the centre stays the sky.
    const double half_long = frame.field.width / 2;
    // Four panels for the 2 × 2 mosaic, each checked at both short edges, which makes eight points
    // in the loop.
    ASSERT_EQ(frame.panels.size(), 4u);
    for (const PanelOffset& p : frame.panels)
        for (double edge : {-half_long, half_long})
            EXPECT_TRUE(line_near(frame_point(frame, p.along_long + edge, p.along_short), FRAME_COLOUR))
                << p.column << "," << p.row << " " << edge;
    EXPECT_EQ(colour_at(frame_point(frame, 0, 0)), QColor(40, 40, 40));
    // The ellipse: M31's long axis ends on it, along its position angle of 35°.
    EXPECT_TRUE(line_near(frame_point(frame, 177.83 / 2, 0), OBJECT_COLOUR));
    // The end of the short axis lies half of 69.66′ from the centre, across the long axis. Both
    // axis ends together fix the size and the direction of the ellipse.
    EXPECT_TRUE(line_near(frame_point(frame, 0, 69.66 / 2), OBJECT_COLOUR));

    // Stored: the next hover shows it at once; without a camera the plain preview is asked for.
    w.move_to_cell(m31, Column::type);
    w.move_to_cell(m31, Column::picture, 40);
    // The pointer left the cell and came back, yet the count is unchanged: the second hover was
    // served without a new request.
    EXPECT_EQ(cutouts.size(), 1u);
    EXPECT_NE(qobject_cast<ImagePreview*>(w.app->popups().header_tip()), nullptr);
    w.c().equipment->setCurrentIndex(0);
    emit w.c().equipment->activated(0);
    w.move_to_cell(m31, Column::type);
    w.move_to_cell(m31, Column::picture, 40);
    EXPECT_EQ(plain_previews, 1);
    EXPECT_EQ(cutouts.size(), 1u);
}

}  // namespace
