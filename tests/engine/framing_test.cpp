// The camera's field, how the objects fit it, and where the panels of a mosaic point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/catalog.h"
#include "framing/equipment.h"
#include "framing/equipment_form.h"
#include "framing/frame_fit.h"
#include "framing/mosaic_panels.h"
#include "support/real_catalog.h"

namespace zelvaro {
namespace {

using testing::real_catalog;

const CatalogEntry& entry(const std::string& id) {
    for (const CatalogEntry& e : real_catalog())
        if (e.id == id) return e;
    throw std::runtime_error(id);
}

// An APS-C camera of 6248 × 4176 pixels of 3.76 µm (23.49 × 15.70 mm).
Equipment aps_c(double focal_length) { return {"APS-C", focal_length, PixelCount{6248, 4176}, 3.76, std::nullopt, 1.0}; }

TEST(FieldOfView, FollowsTheStandardFormulasForThreeSetUps) {
    struct Case {
        const char* what;
        Equipment equipment;
        double sensor_width, sensor_height;  // mm, as the formulas take them
        double pixel_um;
        double focal;                        // with the reducer
    };
    const Case cases[] = {
        {"Refraktor 400 mm, APS-C", aps_c(400), 6248 * 3.76e-3, 4176 * 3.76e-3, 3.76, 400},
        {"Schmidt-Cassegrain 2032 mm mit Reduzierer 0,63, Sensor angegeben",
         {"SC", 2032, PixelCount{4144, 2822}, std::nullopt, Extent{19.1, 13.0}, 0.63}, 19.1, 13.0, 19.1 / 4144 * 1000,
         2032 * 0.63},
        {"Teleobjektiv 135 mm, Vollformat ohne Pixelzahl", {"Tele", 135, std::nullopt, std::nullopt, Extent{36, 24}, 1.0},
         36, 24, 0, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(check_equipment(c.equipment));
        const Extent field = field_of_view(c.equipment);
        EXPECT_NEAR(field.width, 57.3 * 60 * c.sensor_width / c.focal, 1e-3 * field.width);
        EXPECT_NEAR(field.height, 57.3 * 60 * c.sensor_height / c.focal, 1e-3 * field.height);
        const std::optional<double> scale = image_scale(c.equipment);
        if (c.pixel_um == 0) {
            EXPECT_FALSE(scale);
        } else {
            ASSERT_TRUE(scale);
            EXPECT_NEAR(*scale, 206.265 * c.pixel_um / c.focal, 1e-6 * *scale);
        }
    }
    EXPECT_EQ(field_text(aps_c(400)), "Bildfeld 201.9′ × 134.9′, 1.94″/px");
    EXPECT_EQ(field_text({"Tele", 135, std::nullopt, std::nullopt, Extent{36, 24}, 1.0}), "Bildfeld 916.7′ × 611.2′");
}

TEST(FieldOfView, RefusesProfilesItCannotUse) {
    struct Case {
        Equipment equipment;
        const char* message;
    };
    const Case cases[] = {
        {{"", 0, PixelCount{100, 100}, 3.0, std::nullopt, 1.0}, "Die Brennweite muss größer als 0 mm sein."},
        {{"", 400, PixelCount{100, 100}, 3.0, std::nullopt, 0}, "Der Reduzierfaktor muss größer als 0 sein."},
        {{"", 400, PixelCount{100, 100}, std::nullopt, std::nullopt, 1.0},
         "Bitte die Sensorgröße (mm) oder Pixelzahl und Pixelgröße (µm) angeben."},
        {{"", 400, std::nullopt, std::nullopt, Extent{0, 15}, 1.0},
         "Die Sensorgröße muss in Breite und Höhe größer als 0 mm sein."},
        {{"", NAN, std::nullopt, std::nullopt, Extent{23, 15}, 1.0}, "Die Brennweite muss größer als 0 mm sein."},
    };
    for (const Case& c : cases) {
        Result<void> checked = check_equipment(c.equipment);
        ASSERT_FALSE(checked) << c.message;
        EXPECT_EQ(checked.message(), c.message);
    }
}

TEST(FieldOfView, ReadsSizesAsTyped) {
    struct Case {
        const char* text;
        std::optional<std::pair<double, double>> extent;
    };
    const Case cases[] = {
        {"23.5x15.6", std::pair{23.5, 15.6}}, {"23,5 × 15,6", std::pair{23.5, 15.6}}, {" 36 X 24 ", std::pair{36.0, 24.0}},
        {"23.5", std::nullopt},               {"0x15", std::nullopt},               {"-3x4", std::nullopt},
        {"axb", std::nullopt},                {"1e400x2", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Extent> read = read_extent(c.text);
        ASSERT_EQ(read.has_value(), c.extent.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(std::pair(read->width, read->height), *c.extent) << c.text;
        }
    }
    EXPECT_EQ(extent_text(*read_extent("23.5x15")), "23.5x15");
    ASSERT_TRUE(read_pixel_count("6248x4176"));
    EXPECT_EQ(read_pixel_count("6248x4176")->height, 4176);
    EXPECT_FALSE(read_pixel_count("6248.5x4176"));
}

TEST(FrameFit, FillAndPanelsOfFourObjectsAtThreeFocalLengths) {
    struct Case {
        const char* id;
        double focal;
        const char* cell;
        int columns, rows;
    };
    // APS-C 23.49 × 15.70 mm: 201.9′ × 134.9′ at 400 mm, 101.0′ × 67.5′ at 800, 40.4′ × 27.0′ at
    // 2000. M31 177.83′ × 69.66′, M42 90′ × 60′, M57 1.27′ (round), M45 110′ × 110′.
    const Case cases[] = {
        {"M31", 400, "88 %", 1, 1},  {"M31", 800, "2 × 2 Mosaik", 2, 2}, {"M31", 2000, "5 × 3 Mosaik", 5, 3},
        {"M42", 400, "45 %", 1, 1},  {"M42", 800, "89 %", 1, 1},         {"M42", 2000, "3 × 3 Mosaik", 3, 3},
        {"M57", 400, "1 %", 1, 1},   {"M57", 800, "1 %", 1, 1},          {"M57", 2000, "3 %", 1, 1},
        {"M45", 400, "54 %", 1, 1},  {"M45", 800, "2 × 2 Mosaik", 2, 2}, {"M45", 2000, "3 × 5 Mosaik", 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(int(c.focal)) + " mm");
        const Extent field = field_of_view(aps_c(c.focal));
        const std::optional<ObjectSize> size = object_size(entry(c.id));
        ASSERT_TRUE(size);
        const FrameFit fit = frame_fit(size, field);
        EXPECT_EQ(frame_fit_text(fit), c.cell);
        EXPECT_EQ(fit.columns, c.columns);
        EXPECT_EQ(fit.rows, c.rows);
        EXPECT_NEAR(*fit.fill_percent, 100 * size->major / field.width, 1e-9);
        // The panels really cover the object, and one panel fewer would not.
        const double long_side = field.width, short_side = field.height;
        auto covered = [](int n, double side) { return side * (n - (n - 1) * PANEL_OVERLAP); };
        EXPECT_GE(covered(fit.columns, long_side), size->major);
        EXPECT_GE(covered(fit.rows, short_side), size->minor);
        if (fit.columns > 1) {
            EXPECT_LT(covered(fit.columns - 1, long_side), size->major);
        }
        if (fit.rows > 1) {
            EXPECT_LT(covered(fit.rows - 1, short_side), size->minor);
        }
    }
}

TEST(FrameFit, ObjectsWithoutSizeShowADash) {
    const Extent field = field_of_view(aps_c(800));
    EXPECT_FALSE(object_size(entry("M40")));  // the catalogue knows no size of the double star
    EXPECT_EQ(frame_fit_text(frame_fit(object_size(entry("M40")), field)), "—");
    CatalogEntry raw = raw_catalog()[0];
    EXPECT_FALSE(object_size(raw));  // never enriched
    // A panel exactly one frame wide is one panel, not two.
    EXPECT_EQ(panels_along(field.width, field.width), 1);
    EXPECT_EQ(panels_along(field.width * 1.9, field.width), 2);
    EXPECT_EQ(panels_along(field.width * 1.9000001, field.width), 3);
}

TEST(FrameFit, PositionAnglesComeFromTheCatalogueFile) {
    EXPECT_EQ(object_size(entry("M31"))->position_angle, 35.0);
    EXPECT_EQ(object_size(entry("M81"))->position_angle, 157.0);
    EXPECT_FALSE(object_size(entry("M42"))->position_angle);
    EXPECT_FALSE(object_size(entry("M45"))->position_angle);
}

TEST(FrameFit, FillRangeKeepsWhatFillsTheFrameWithoutAMosaic) {
    const FillRange range = *read_fill_range("15-100");
    EXPECT_EQ(range.least, 15);
    EXPECT_EQ(range.most, 100);
    EXPECT_TRUE(read_fill_range("20–80"));
    EXPECT_FALSE(read_fill_range("80-20"));
    EXPECT_FALSE(read_fill_range("15"));
    EXPECT_FALSE(read_fill_range("-5-100"));
    EXPECT_TRUE(fits_range({35.0, 1, 1}, range));
    EXPECT_FALSE(fits_range({10.0, 1, 1}, range));
    EXPECT_FALSE(fits_range({95.0, 1, 2}, range));  // fills the long side, but the short one needs two
    EXPECT_FALSE(fits_range({180.0, 2, 1}, range));
    EXPECT_FALSE(fits_range({}, range));
}

TEST(MosaicPanels, NeighboursStayOneStepApartOnTheSkyAtEveryDeclination) {
    const Extent field = field_of_view(aps_c(800));  // 101.0′ × 67.5′
    const FrameFit fit{200.0, 3, 2};
    const double long_step = field.width * 0.9 / 60, short_step = field.height * 0.9 / 60;  // degrees
    for (double dec : {0.0, 60.0, 85.0, -85.0}) {
        for (double angle : {90.0, 35.0}) {
            SCOPED_TRACE("Dec " + std::to_string(dec) + ", angle " + std::to_string(angle));
            const SkyPoint centre{10.68, dec};
            std::vector<Panel> panels = mosaic_panels(centre, field, fit, angle);
            ASSERT_EQ(panels.size(), 6u);
            for (size_t i = 0; i < panels.size(); ++i)
                for (size_t j = i + 1; j < panels.size(); ++j) {
                    const Panel &a = panels[i], &b = panels[j];
                    const int dc = b.column - a.column, dr = b.row - a.row;
                    if (std::abs(dc) + std::abs(dr) != 1) continue;
                    const double expected = dc != 0 ? long_step : short_step;
                    EXPECT_NEAR(sky_separation(a.centre, b.centre), expected, 1e-3 * expected) << i << "–" << j;
                }
            // Symmetric about the object's centre: the middle row's mean lies on it.
            const double to_first = sky_separation(centre, panels[0].centre), to_last = sky_separation(centre, panels[5].centre);
            EXPECT_NEAR(to_first, to_last, 1e-9);
        }
    }
    // At Dec 85° a step of 1.5° east is 17° in right ascension; RA steps alone would put the
    // panels 1.5° × cos 85° = 0.13° apart.
    std::vector<Panel> pole = mosaic_panels({0, 85}, field, {200.0, 2, 1}, 90);
    EXPECT_GT(std::fabs(pole[1].centre.ra - pole[0].centre.ra), 15);
}

TEST(MosaicPanels, TheLongSideFollowsThePositionAngle) {
    const Extent field{100, 60};
    // Along north at angle 0: the two panels differ in declination alone.
    std::vector<Panel> north = mosaic_panels({150, 20}, field, {150.0, 2, 1}, 0);
    EXPECT_NEAR(north[0].centre.ra, 150, 1e-9);
    EXPECT_NEAR(north[1].centre.dec - north[0].centre.dec, 1.5, 1e-3);
    // East–west at 90°: the first panel lies west (smaller right ascension).
    std::vector<Panel> east = mosaic_panels({150, 20}, field, {150.0, 2, 1}, 90);
    EXPECT_LT(east[0].centre.ra, east[1].centre.ra);
    EXPECT_NEAR(east[0].centre.dec, east[1].centre.dec, 1e-9);
    // A single frame points at the object.
    std::vector<Panel> one = mosaic_panels({359.99, -10}, field, {50.0, 1, 1}, 35);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].centre.ra, 359.99, 1e-12);
    EXPECT_NEAR(one[0].centre.dec, -10, 1e-12);
    EXPECT_EQ(frame_position_angle(std::nullopt), 90);
}

}  // namespace
}  // namespace zelvaro

namespace zelvaro {
namespace {

TEST(EquipmentForm, ReadsWhatTheDialogShowsAndNamesTheFieldAtFault) {
    const Equipment read = *read_equipment_form({" Refraktor ", "400", "0,8", "6248x4176", "3,76", ""});
    EXPECT_EQ(read.name, "Refraktor");
    EXPECT_EQ(read.focal_length_mm, 400);
    EXPECT_EQ(read.reducer, 0.8);
    EXPECT_EQ(read.pixel_size_um, 3.76);
    EXPECT_FALSE(read.sensor_mm);
    // And back, so that a saved profile opens as it was typed.
    const EquipmentForm shown = equipment_form(read);
    EXPECT_EQ(shown.focal_length, "400");
    EXPECT_EQ(shown.reducer, "0.8");
    EXPECT_EQ(shown.pixels, "6248x4176");
    EXPECT_EQ(shown.pixel_size, "3.76");
    EXPECT_EQ(shown.sensor, "");
    EXPECT_EQ(equipment_form({"Tele", 135, std::nullopt, std::nullopt, Extent{36, 24}, 1.0}).reducer, "");

    struct Case {
        EquipmentForm form;
        const char* message;
    };
    const Case cases[] = {
        {{"", "400", "", "", "", "23.5x15.6"}, "Bitte einen Namen für die Ausrüstung angeben."},
        {{"A", "vierhundert", "", "", "", "23.5x15.6"}, "Brennweite: „vierhundert“ ist keine Zahl."},
        {{"A", "400", "x", "", "", "23.5x15.6"}, "Reduzierer: „x“ ist keine Zahl."},
        {{"A", "400", "", "6248", "3.76", ""}, "Pixel: „6248“ ist keine Pixelzahl wie 6248x4176."},
        {{"A", "400", "", "", "", "23.5"}, "Sensor: „23.5“ ist keine Größe wie 23.5x15.6."},
        {{"A", "400", "", "6248x4176", "", ""}, "Bitte die Sensorgröße (mm) oder Pixelzahl und Pixelgröße (µm) angeben."},
        {{"A", "-400", "", "", "", "23.5x15.6"}, "Die Brennweite muss größer als 0 mm sein."},
    };
    for (const Case& c : cases) {
        Result<Equipment> refused = read_equipment_form(c.form);
        ASSERT_FALSE(refused) << c.message;
        EXPECT_EQ(refused.message(), c.message);
    }
}

}  // namespace
}  // namespace zelvaro

#include "framing/preview_frame.h"

namespace zelvaro {
namespace {

TEST(PreviewFrame, AsksForTheSensorsAspectAndHoldsTheWholeMosaic) {
    struct Case {
        const char* id;
        double focal;
        int height;   // of 500 wide: the sensor's 23.49 × 15.70 mm
        double angle; // of the frame's long side
    };
    const Case cases[] = {{"M31", 800, 334, 35}, {"M42", 400, 334, 90}, {"M57", 2000, 334, 90}, {"M81", 800, 334, 157}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Equipment camera = aps_c(c.focal);
        const std::optional<ObjectSize> size = object_size(entry(c.id));
        const FrameFit fit = frame_fit(size, field_of_view(camera));
        const PreviewFrame frame = preview_frame(camera, size, fit);
        EXPECT_EQ(frame.width, 500);
        EXPECT_EQ(frame.height, c.height);
        EXPECT_EQ(frame.frame_angle, c.angle);
        EXPECT_NEAR(frame.pixels_per_arcmin * frame.fov_degrees * 60, 500, 1e-9);
        ASSERT_EQ(frame.panels.size(), size_t(fit.columns * fit.rows));
        // Every corner of every panel inside the picture, and the mosaic as wide as the margin lets it be.
        const double half_long = field_of_view(camera).width / 2, half_short = field_of_view(camera).height / 2;
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const PanelOffset& p : frame.panels)
            for (double du : {-half_long, half_long})
                for (double dv : {-half_short, half_short}) {
                    PreviewPoint corner = frame_point(frame, p.along_long + du, p.along_short + dv);
                    left = std::min(left, corner.x), right = std::max(right, corner.x);
                    top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
                }
        EXPECT_GT(left, 0);
        EXPECT_LT(right, frame.width);
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, frame.height);
        const double used = std::max((right - left) / frame.width, (bottom - top) / frame.height);
        EXPECT_NEAR(used, 1 / PREVIEW_MARGIN, 1e-6);
    }
    // The frame of a single field without an angle lies east–west, centred: 500 / 1.25 wide (the
    // short side, rounded to whole pixels, decides by a hair).
    const Equipment camera = aps_c(400);
    const PreviewFrame m42 = preview_frame(camera, object_size(entry("M42")), frame_fit(object_size(entry("M42")), field_of_view(camera)));
    EXPECT_NEAR(frame_point(m42, field_of_view(camera).width / 2, 0).x, 250 - 200, 0.5);  // east is left
    EXPECT_NEAR(frame_point(m42, 0, 0).y, 334 / 2.0, 1e-9);
    EXPECT_NEAR(m42.fov_degrees, 1.25 * field_of_view(camera).width / 60, 1e-3 * m42.fov_degrees);
    // North is up.
    EXPECT_NEAR(screen_angle(0), -90, 1e-12);
    EXPECT_NEAR(std::fabs(screen_angle(90)), 180, 1e-12);
}

}  // namespace
}  // namespace zelvaro

#include "framing/mosaic_targets.h"
#include "session/export_bytes.h"

namespace zelvaro {
namespace {

ObjectRow scheduled(const std::string& id, Block block) {
    return ObjectRow{entry(id), Visibility{60, 90, block.start_minute, block.start_minute, block.end_minute, nullptr},
                     ScheduleFields{block}, 2.0};
}

TEST(MosaicTargets, ATargetTheFrameCannotHoldBecomesItsPanelsOneAfterTheOther) {
    const Equipment camera = aps_c(800);
    const ObjectRow m31 = scheduled("M31", {600, 640, 10, 240});
    const ObjectRow m57 = scheduled("M57", {650, 700, 50, 60});
    MosaicTargets split = mosaic_targets({&m31, &m57}, camera);
    EXPECT_TRUE(split.notices.empty());
    ASSERT_EQ(split.rows.size(), 5u);
    const std::vector<Panel> centres = mosaic_panels({m31.entry.ra, m31.entry.dec}, field_of_view(camera),
                                                     frame_fit(object_size(m31.entry), field_of_view(camera)), 35);
    struct Expected {
        const char* name;
        int start, end, frames;
    };
    const Expected expected[] = {{"M31 Feld 1/4", 600, 612, 3}, {"M31 Feld 2/4", 612, 624, 3},
                                 {"M31 Feld 3/4", 624, 632, 2}, {"M31 Feld 4/4", 632, 640, 2}};
    for (size_t k = 0; k < 4; ++k) {
        const ObjectRow& panel = split.rows[k];
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(panel.entry.id, expected[k].name);
        EXPECT_EQ(panel.schedule->block->start_minute, expected[k].start);
        EXPECT_EQ(panel.schedule->block->end_minute, expected[k].end);
        EXPECT_EQ(panel.schedule->block->frames, expected[k].frames);
        EXPECT_EQ(panel.schedule->block->frame_seconds, 240);
        EXPECT_EQ(panel.entry.ra, centres[k].centre.ra);
        EXPECT_EQ(panel.entry.dec, centres[k].centre.dec);
        EXPECT_EQ(panel.camera_angle, 125.0);  // the long side at 35°: the picture's top at 125°
    }
    EXPECT_EQ(split.rows[4].entry.id, "M57");  // one frame holds it: as it was
    EXPECT_FALSE(split.rows[4].camera_angle);
    EXPECT_EQ(split.rows[4].entry.ra, m57.entry.ra);

    // The sequences name each panel and turn the camera; the ones of unsplit rows stay at 0.
    std::vector<const ObjectRow*> rows;
    for (const ObjectRow& row : split.rows) rows.push_back(&row);
    std::string nina = sequence_bytes(rows, NinaOptions{});
    std::erase(nina, '\r');  // the platform's line ends
    EXPECT_NE(nina.find("\"TargetName\": \"M31 Feld 2/4\",\n"), std::string::npos);
    EXPECT_NE(nina.find("\"PositionAngle\": 125.0,"), std::string::npos);
    EXPECT_NE(nina.find("\"TargetName\": \"M57\",\n"), std::string::npos);
    EXPECT_EQ(sequence_bytes({&m31, &m57}, NinaOptions{}).find("Feld"), std::string::npos);
}

TEST(MosaicTargets, PanelsWithoutAFrameAreLeftOutAndSaid) {
    const ObjectRow m31 = scheduled("M31", {600, 603, 3, 60});
    MosaicTargets split = mosaic_targets({&m31}, aps_c(800));
    ASSERT_EQ(split.rows.size(), 3u);
    EXPECT_EQ(split.rows[2].entry.id, "M31 Feld 3/4");
    EXPECT_EQ(split.rows[2].schedule->block->end_minute, 603);
    EXPECT_EQ(split.notices, std::vector<std::string>{"M31: 3 Einzelbilder reichen nicht für 4 Felder; Feld 4/4 fehlt."});
    const ObjectRow one = scheduled("M31", {600, 601, 1, 60});
    EXPECT_EQ(mosaic_targets({&one}, aps_c(800)).notices,
              std::vector<std::string>{"M31: 1 Einzelbild reicht nicht für 4 Felder; Felder 2/4, 3/4 und 4/4 fehlen."});
}

// N.I.N.A. and Ekos take a target's angle as the position angle of the picture's top, east of
// north, with the sensor's width across the top: at 0° the width runs east–west. The panels
// must then lie along the frame's long side as the camera is turned, for a sensor read out
// wide or tall, so that each program frames the sky the preview shows.
TEST(MosaicTargets, TheCameraAngleTurnsTheFrameAsNinaAndEkosTurnIt) {
    auto degrees = [](double radians) { return radians * 180 / std::numbers::pi; };
    auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    // The position angle of the great circle from `a` to `b` at `a`, 0 … 180 (a line, not a direction).
    auto line_angle = [&](SkyPoint a, SkyPoint b) {
        const double d_ra = radians(b.ra - a.ra);
        const double angle = degrees(std::atan2(std::sin(d_ra) * std::cos(radians(b.dec)),
                                                std::cos(radians(a.dec)) * std::sin(radians(b.dec)) -
                                                    std::sin(radians(a.dec)) * std::cos(radians(b.dec)) * std::cos(d_ra)));
        return std::fmod(angle + 360, 180.0);
    };
    auto same_line = [](double a, double b) { return std::fabs(std::remainder(a - b, 180.0)) < 0.01; };
    for (const Extent field : {Extent{100, 60}, Extent{60, 100}}) {
        const bool wide = field.width > field.height;
        for (double frame_angle : {0.0, 35.0, 90.0, 157.0}) {
            SCOPED_TRACE(std::to_string(field.width) + " × " + std::to_string(field.height) + " at " + std::to_string(frame_angle));
            const double camera = camera_angle_of(frame_angle, field);
            EXPECT_GE(camera, 0);
            EXPECT_LT(camera, 180);
            // The long side as the peers turn the camera: the width across the top, or the height.
            const double long_side = wide ? camera + 90 : camera;
            const std::vector<Panel> panels = mosaic_panels({150, 20}, field, {150.0, 2, 1}, frame_angle);
            ASSERT_EQ(panels.size(), 2u);
            // Seen from the mosaic's centre, where the camera's angle is taken.
            EXPECT_TRUE(same_line(line_angle({150, 20}, panels[1].centre), long_side))
                << line_angle({150, 20}, panels[1].centre) << " " << long_side;
        }
    }
    // Worked: 100′ × 60′, 10 % overlap, two panels 90′ apart around RA 150°, Dec 20°. An object
    // whose long axis runs north–south takes the camera at 90°, its top east: the panels lie on
    // the meridian, the second 0.75° north.
    const Extent wide{100, 60};
    EXPECT_EQ(camera_angle_of(0, wide), 90);
    std::vector<Panel> panels = mosaic_panels({150, 20}, wide, {150.0, 2, 1}, 0);
    EXPECT_NEAR(panels[0].centre.ra, 150, 1e-9);
    EXPECT_NEAR(panels[0].centre.dec, 19.25004, 1e-5);
    EXPECT_NEAR(panels[1].centre.ra, 150, 1e-9);
    EXPECT_NEAR(panels[1].centre.dec, 20.74996, 1e-5);
    // Long axis east–west: the camera at 0°, top north; the second panel 0.75° east on the
    // sky, 0.798° in right ascension.
    EXPECT_EQ(camera_angle_of(90, wide), 0);
    panels = mosaic_panels({150, 20}, wide, {150.0, 2, 1}, 90);
    EXPECT_NEAR(panels[0].centre.ra, 149.20192, 1e-5);
    EXPECT_NEAR(panels[1].centre.ra, 150.79808, 1e-5);
    EXPECT_NEAR(panels[1].centre.dec, 19.99821, 1e-5);
    EXPECT_EQ(camera_angle_of(157, wide), 67);
    // A sensor read out taller than wide has its long side along its top.
    EXPECT_EQ(camera_angle_of(0, Extent{60, 100}), 0);
    EXPECT_EQ(camera_angle_of(157, Extent{60, 100}), 157);
}

}  // namespace
}  // namespace zelvaro
