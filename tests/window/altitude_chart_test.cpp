/*
 * Sends mouse, key and menu events to a plan table and checks the altitude charts that open from
 * it: which rows they show, what their curves, block and labels hold, what is painted, and how
 * they are saved and closed. The Window helper adds table gestures and lookups to TestWindow, and
 * each test builds its own. A test has to call plan() before it can open a chart, because
 * catalogue rows carry no night. Expected values are mostly taken from the planned rows
 * themselves, so they follow the plan. The painting checks map a minute and an altitude through
 * view->position() and read that pixel from view->picture().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "table/columns.h"
#include "test_window.h"
#include "window/altitude_chart_window.h"
#include "window/host_system.h"
#include "window/night_bar.h"
#include "window/plan_table_model.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

// The test window, shown.
struct Window : TestWindow {
    Window() { show(); }
    // As the system sends it: press, release, then the double-click (QTest sends only that).
    void double_click(int row, Column column) {
        // Because a plain click comes first, whatever a single click does in that cell happens
        // here as well.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, in_cell(row, column));
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, in_cell(row, column));
    }
    void select_rows(int first, int last) {
        // Both ends are included, so 0 and 9 select ten rows. ClearAndSelect drops the earlier
        // selection; use select() directly to collect rows that are not adjacent.
        QItemSelection rows(index(first, Column::object), index(last, Column::moon_distance));
        tree()->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Finds charts as QObject descendants of the main window, so a chart without that parent would
    // be missed. Tests with two charts do not rely on the order of this list.
    QList<AltitudeChartWindow*> charts() const { return root.findChildren<AltitudeChartWindow*>(); }
    // Needs an index below rows().size() and an object row: std::get throws
    // std::bad_variant_access if the table holds a NightRow there.
    const ObjectRow& row(int i) const { return std::get<ObjectRow>(app->rows()[size_t(i)]); }
    // Returns -1 if no block is longer than zero minutes, so callers must check before using it as
    // an index. The strict comparison keeps the first of equals: blocks of 20, 35 and 35 minutes
    // give row 1.
    int longest_block_row() const {
        int longest = -1, minutes = 0;
        for (int i = 0; i < int(app->rows().size()); ++i)
            if (block_end_minute(row(i)) - block_start_minute(row(i)) > minutes)
                longest = i, minutes = block_end_minute(row(i)) - block_start_minute(row(i));
        return longest;
    }
    std::vector<std::string> chart_ids(const AltitudeChartWindow* chart) const {
        std::vector<std::string> ids;
        for (const ChartCurve& curve : chart->view()->chart().curves) ids.push_back(curve.id);
        return ids;
    }
};

// QImage::pixel returns alpha in the top byte; masking it off turns 0xfff5c542 into 0xf5c542,
// which compares directly with a plain RGB value.
QRgb pixel_at(const QImage& image, QPointF at) { return image.pixel(at.toPoint()) & 0xffffff; }

}  // namespace

TEST(AltitudeChartWindow, ADoubleClickOnAnObjectRowOpensItsChartButNotOnTheTypeLink) {
    Window w;
    // Tried before plan() on purpose, while the table still holds catalogue rows.
    w.double_click(0, Column::object);
    EXPECT_TRUE(w.charts().isEmpty()) << "catalogue rows have no night";
    w.plan();
    w.double_click(1, Column::type);
    EXPECT_TRUE(w.charts().isEmpty());
    EXPECT_FALSE(w.desktop.urls.empty()) << "the type link still opens its article";
    w.double_click(1, Column::object);
    // A second double-click, in another column, must add a window and leave the first one open.
    w.double_click(2, Column::picture);
    ASSERT_EQ(w.charts().size(), 2);
    for (AltitudeChartWindow* chart : w.charts()) {
        EXPECT_TRUE(chart->isWindow());
        EXPECT_TRUE(chart->isVisible());
        EXPECT_EQ(chart->windowModality(), Qt::NonModal);
        EXPECT_EQ(chart->windowTitle(), "H\u00f6henverlauf \u2013 02.08.2026");
    }
    // A set, because only the pair of objects matters and not which window is listed first.
    std::set<std::string> shown;
    for (AltitudeChartWindow* chart : w.charts()) shown.insert(w.chart_ids(chart).at(0));
    EXPECT_EQ(shown, (std::set<std::string>{w.row(1).entry.id, w.row(2).entry.id}));
}

TEST(AltitudeChartWindow, TheContextMenuChartsTheSelectedRowsUpToEight) {
    Window w;
    w.plan();
    ASSERT_GE(w.app->rows().size(), 10u);
    w.select_rows(0, 9);
    // The signal stands in for a right-click. The menu has to open without blocking: one run with
    // exec() would hold the test here, and the lookup below would not be reached.
    emit w.tree()->customContextMenuRequested(w.in_cell(3, Column::short_text));
    QMenu* menu = w.tree()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "H\u00f6henverlauf anzeigen");
    menu->actions()[0]->trigger();
    // trigger() runs the action but does not close the popup, so the test closes it.
    menu->close();
    ASSERT_EQ(w.charts().size(), 1);
    std::vector<std::string> expected;
    // Rows 0 to 7 in table order; 8 and 9 are dropped, and the row under the menu, 3, gets no
    // precedence.
    for (int i = 0; i < 8; ++i) expected.push_back(w.row(i).entry.id);
    EXPECT_EQ(w.chart_ids(w.charts()[0]), expected);
    // The chart says that two of the ten are left out.
    EXPECT_EQ(w.charts()[0]->view()->chart().chosen, 10u);
    EXPECT_EQ(shown_note(w.charts()[0]->view()->chart()), "8 von 10 gewählten Objekten gezeigt");
}

TEST(AltitudeChartWindow, NightRowsHaveNoChartAndNoMenu) {
    Window w;
    // Replaces the table's content with a single NightRow, so row() must not be called in this
    // test.
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 30, 30}}, 30, 2026);
    emit w.tree()->customContextMenuRequested(w.in_cell(0, Column::short_text));
    EXPECT_EQ(w.tree()->findChild<QMenu*>(), nullptr);
    w.double_click(0, Column::object);
    EXPECT_TRUE(w.charts().isEmpty());
}

// The block lies over the planned start to end, in the block's yellow, and the labels and
// the best-time marker follow the plan.
TEST(AltitudeChartWindow, BlockBestTimeAndLabelsFollowThePlan) {
    Window w;
    w.app->controls().best_only->setChecked(true);  // fifteen rows in a long night: long blocks
    w.plan("2026-12-15");
    const int r = w.longest_block_row();
    ASSERT_GE(r, 0);
    // A block of some length is needed because the pixel check below takes an inner point, away
    // from the best-time line.
    ASSERT_GE(block_end_minute(w.row(r)) - block_start_minute(w.row(r)), 20);
    w.double_click(r, Column::object);
    ASSERT_EQ(w.charts().size(), 1);
    AltitudeChartView* view = w.charts()[0]->view();
    const AltitudeChart& chart = view->chart();
    const ObjectRow& row = w.row(r);
    ASSERT_EQ(chart.curves.size(), 1u);
    const ChartCurve& curve = chart.curves[0];
    ASSERT_TRUE(curve.block);
    EXPECT_EQ(curve.block->first, block_start_minute(row));
    EXPECT_EQ(curve.block->second, block_end_minute(row));
    EXPECT_EQ(curve.block_points.front().minute, block_start_minute(row));
    EXPECT_EQ(curve.block_points.back().minute, block_end_minute(row));
    EXPECT_EQ(curve.best.minute, row.visibility->best_minute);
    EXPECT_EQ(curve.best.altitude, row.visibility->best_altitude);
    EXPECT_EQ(chart.min_altitude, 25.0);
    EXPECT_EQ(min_alt_label(chart.min_altitude), "Mindesth\u00f6he 25\u00b0");
    // The Berlin night of 15 December 2026 is six days after new Moon.
    EXPECT_NEAR(chart.illumination, 0.3, 0.15);
    // The fraction is shown as a whole percentage: 0.634 is 63.4 %, printed as 63.
    EXPECT_EQ(moon_label(0.634), "Mond (63 % beleuchtet)");
    // The night bar's span: first to last sample with the Sun at or below the horizon.
    const NightScale bar = night_scale(night_samples(row.visibility->scale_samples));
    EXPECT_EQ(chart.span.first_minute, bar.first);
    EXPECT_EQ(chart.span.last_minute, bar.first + bar.span);

    // Size first, then picture and positions: a resize between them would make the computed points
    // miss the painted curve.
    w.charts()[0]->resize(980, 560);
    const QImage image = view->picture();
    // The block point farthest from the best-time line, which crosses the block.
    // Inner points only: the ends are cut flat.
    CurvePoint middle = curve.block_points[1];
    // With block points at 100, 110, 120, 130 and 140 and the best time at 115, the inner
    // distances are 5, 5 and 15, so 130 is chosen.
    for (size_t i = 1; i + 1 < curve.block_points.size(); ++i) {
        const CurvePoint& p = curve.block_points[i];
        if (std::abs(p.minute - curve.best.minute) > std::abs(middle.minute - curve.best.minute)) middle = p;
    }
    EXPECT_EQ(pixel_at(image, view->position(middle.minute, middle.altitude)), 0xf5c542u);
    const CurvePoint& outside = curve.points.front();
    // Checked only if the curve begins more than 30 minutes before the block; closer in, the
    // block's own stroke could cover the point.
    if (outside.minute < curve.block->first - 30) {
        EXPECT_NE(pixel_at(image, view->position(outside.minute, outside.altitude)), 0xf5c542u);
    }
}

TEST(AltitudeChartWindow, HoverTipNamesObjectTimeAltitudeAndMoonDistance) {
    Window w;
    w.plan();
    w.double_click(0, Column::object);
    ASSERT_EQ(w.charts().size(), 1);
    AltitudeChartView* view = w.charts()[0]->view();
    const ChartCurve& curve = view->chart().curves.at(0);
    const size_t i = curve.points.size() / 2;
    // Slightly off the curve, since a pointer rarely hits it exactly; the tip must still appear.
    const QPointF at = view->position(curve.points[i].minute, curve.points[i].altitude) + QPointF(2, 1);
    std::optional<QString> tip = view->tip_at(at);
    ASSERT_TRUE(tip);
    const QString id = QString::fromStdString(curve.id);
    EXPECT_TRUE(tip->startsWith(id + " (" + QString::fromStdString(curve.type) + ")\n")) << tip->toStdString();
    EXPECT_TRUE(tip->contains(" Uhr\nH\u00f6he ")) << tip->toStdString();
    EXPECT_TRUE(tip->contains("\nMondabstand ")) << tip->toStdString();
    EXPECT_FALSE(view->tip_at(QPointF(2, 2)));

    // tip_at() was asked directly above; these events check that moving the mouse shows the same
    // text and that leaving removes it.
    QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    ASSERT_NE(view->tip(), nullptr);
    EXPECT_EQ(view->tip()->text(), *tip);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(view->tip(), nullptr);
}

TEST(AltitudeChartWindow, SavesAPngAndReportsAFailedSave) {
    Window w;
    w.plan();
    w.double_click(0, Column::object);
    ASSERT_EQ(w.charts().size(), 1);
    AltitudeChartWindow* chart = w.charts()[0];
    EXPECT_EQ(chart->save_button()->text(), "Bild speichern unter \u2026");
    QTemporaryDir folder;
    const QString path = folder.filePath("chart.png");
    // One answer for each of the three saves below, in order: a good path, a folder that cannot be
    // written as a file, and an empty answer for a cancelled dialog.
    w.desktop.save_answers = {path, folder.path(), ""};
    QTest::mouseClick(chart->save_button(), Qt::LeftButton);
    ASSERT_EQ(w.desktop.dialogs.size(), 1u);
    EXPECT_EQ(w.desktop.dialogs[0].default_suffix, "png");
    // Proposed where the sequence and the table export are: documents, else home.
    const HostSystem host = HostSystem::real();
    // Worked out from the machine running the test, which may have no documents folder.
    const bool documents = !host.documents_folder.isEmpty() && QFileInfo(host.documents_folder).isDir();
    EXPECT_EQ(w.desktop.dialogs[0].initial_folder, documents ? host.documents_folder : host.home_folder);
    QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), chart->view()->size());
    // The picture names its night, place and clock, drawn at its top and in its text.
    EXPECT_EQ(saved.text("Title"), "H\u00f6henverlauf \u2013 02.08.2026 \u2013 52.52\u00b0 N, 13.405\u00b0 O \u2013 UTC+2.0");
    bool title_drawn = false;
    // Looks for a pixel in the title strip that differs from the corner's background, so the check
    // does not depend on the font.
    for (int x = 0; x < 200 && !title_drawn; ++x)
        for (int y = 4; y < 22 && !title_drawn; ++y) title_drawn = saved.pixelColor(x, y) != saved.pixelColor(0, 0);
    EXPECT_TRUE(title_drawn);
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_EQ(w.app->status(), "Höhenverlauf gespeichert: chart.png");

    chart->save_image();  // onto the folder itself
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Bild speichern fehlgeschlagen:\n"));
    chart->save_image();  // cancelled: nothing happens
    EXPECT_EQ(w.desktop.messages.size(), 1u);
    // Neither the failed save nor the cancelled one may leave a file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"chart.png"});
}

TEST(AltitudeChartWindow, EscapeClosesIt) {
    Window w;
    w.plan();
    w.double_click(0, Column::object);
    ASSERT_EQ(w.charts().size(), 1);
    // Closing may delete the window, and a QPointer then turns null where a raw pointer would
    // dangle. The final check accepts a deleted or a hidden chart.
    QPointer<AltitudeChartWindow> chart = w.charts()[0];
    QTest::keyClick(chart, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!chart || !chart->isVisible());
}

TEST(AltitudeChartWindow, ClosingTheMainWindowClosesEveryChart) {
    Window w;
    w.plan();
    w.double_click(0, Column::object);
    w.double_click(1, Column::object);
    std::vector<QPointer<QWidget>> charts;
    for (QWidget* chart : w.charts()) charts.emplace_back(chart);
    ASSERT_EQ(charts.size(), 2u);
    w.root.close();
    // deleteLater() takes effect only in an event loop, and none runs here, so the pending
    // deletions are delivered by hand. The root still exists at this point, so its destructor
    // cannot be what removed the charts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& chart : charts) EXPECT_TRUE(chart.isNull());
}

namespace {

// sRGB relative luminance and the contrast ratio of two colours, as WCAG defines them.
double luminance(QColor c) {
    // Undoes the sRGB gamma for a channel between 0 and 1; the weights below apply to linear light
    // only.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21, equal colours
// give 1.
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// Eight objects that all set at dusk in a December night have their highest points together at
// the chart's left edge: their names still stand apart, on a backing that reads on every band,
// and none touches the Sun's moments, the minimum altitude or one another.
TEST(AltitudeChartWindow, EightSettingObjectsKeepTheirNamesApart) {
    Window w;
    w.plan("2026-12-15");
    // The rows best within the first dark hour: they set from there on.
    int first_dark = w.row(0).visibility->best_minute, setting = 0, last = 0;
    // The minimum over the whole table, as row 0 need not be the earliest. If it is 1020, rows
    // best up to minute 1080 qualify.
    for (int i = 0; i < int(w.app->rows().size()); ++i) first_dark = std::min(first_dark, w.row(i).visibility->best_minute);
    w.tree()->selectionModel()->clear();
    for (int i = 0; i < int(w.app->rows().size()) && setting < 8; ++i)
        if (w.row(i).visibility->best_minute <= first_dark + 60) {
            // Select without Clear adds to the selection, which is why it was emptied first.
            w.tree()->selectionModel()->select(w.index(i, Column::object),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Remembers a row that is selected, so that the menu is requested over the selection.
            ++setting, last = i;
        }
    ASSERT_EQ(setting, 8);
    emit w.tree()->customContextMenuRequested(w.in_cell(last, Column::short_text));
    QMenu* menu = w.tree()->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    menu->actions()[0]->trigger();
    menu->close();
    ASSERT_EQ(w.charts().size(), 1);
    AltitudeChartView* view = w.charts()[0]->view();
    ASSERT_EQ(view->chart().curves.size(), 8u);
    const std::vector<QRectF> boxes = view->label_boxes();
    // The Sun's labels, one for the minimum altitude and eight names: with four Sun marks, 13
    // boxes.
    ASSERT_EQ(boxes.size(), sun_marks(view->chart()).size() + 1 + 8);
    for (size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(QRectF(view->rect()).contains(boxes[a])) << a;
        // Each pair is compared once; boxes that only share an edge do not count as intersecting.
        for (size_t b = a + 1; b < boxes.size(); ++b) EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " and " << b;
    }
    // Each name is drawn in its curve's colour on the dark backing, at least 4.5:1.
    const QImage picture = view->picture();
    // The last box belongs to a name; one pixel in from its corner lies the backing, clear of the
    // letters.
    const QColor backing = picture.pixelColor(boxes.back().topLeft().toPoint() + QPoint(1, 1));
    for (size_t i = 0; i < 8; ++i) EXPECT_GE(contrast(AltitudeChartView::curve_colour(i), backing), 4.5) << i;
    // The Sun's moments: sunset, both ends of the darkness, sunrise.
    EXPECT_EQ(sun_marks(view->chart()).size(), 4u);
}

// A curve that reaches its highest point inside the night transits there, and the chart marks it.
TEST(AltitudeChartWindow, TransitsAreMarkedWhereTheyFallInTheNight) {
    Window w;
    w.plan("2026-12-15");
    int transiting = -1;
    // Takes the first row whose best time is more than two hours after row 0's. Row 0 serves as
    // the opposite case, an object already sinking when the night begins.
    for (int i = 0; i < int(w.app->rows().size()) && transiting < 0; ++i)
        if (w.row(i).visibility->best_minute > w.row(0).visibility->best_minute + 120) transiting = i;
    ASSERT_GE(transiting, 0);
    w.double_click(transiting, Column::object);
    w.double_click(0, Column::object);
    ASSERT_EQ(w.charts().size(), 2);
    for (AltitudeChartWindow* chart : w.charts()) {
        const AltitudeChartView* view = chart->view();
        const ChartCurve& curve = view->chart().curves.at(0);
        const std::optional<double> transit = view->transits().at(0);
        // Tells the two charts apart by object, since their order in the list is not relied on.
        if (curve.id != w.row(transiting).entry.id) {
            EXPECT_EQ(transit, std::nullopt) << "it only sets";
            continue;
        }
        ASSERT_TRUE(transit);
        const auto peak = std::max_element(curve.points.begin(), curve.points.end(),
                                           [](const CurvePoint& a, const CurvePoint& b) { return a.altitude < b.altitude; });
        // Compared exactly: the transit must fall on the curve's highest sample, not on a value
        // interpolated between samples.
        EXPECT_EQ(*transit, peak->minute);
        // The mark in the curve's colour just above the curve's highest point.
        const QImage picture = view->picture();
        // y grows downwards in the picture, so subtracting 5 moves up, off the curve's line and
        // onto the mark.
        const QPointF at = view->position(peak->minute, peak->altitude) - QPointF(0, 5);
        EXPECT_EQ(pixel_at(picture, at), AltitudeChartView::curve_colour(0).rgb() & 0xffffff);
    }
}
