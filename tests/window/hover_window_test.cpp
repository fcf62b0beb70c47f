// The table's hover help, previews and type links, driven by mouse events sent to the real
// view's viewport and header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "catalogue/enrichment.h"
#include "test_window.h"
#include "popup_probe.h"
#include "table/columns.h"
#include "window/header_tips.h"
#include "window/hover_popups.h"
#include "window/night_bar.h"
#include "window/plan_table_model.h"
#include "window/scale_tip.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

const QString WIKIPEDIA = "https://de.wikipedia.example";

struct Download {
    std::string id;
    std::function<void(QImage)> done;
};

QImage sky(QColor colour, int size = 300) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

struct RecordedDownloads {
    std::vector<Download> thumbnails;
    std::vector<Download> previews;
};

// The test window, shown, with downloads that wait for the test.
struct HoverWindow : RecordedDownloads, TestWindow {
    explicit HoverWindow(const std::function<void(Catalog&)>& edit = {})
        : TestWindow([&](ZelvaroSetup& setup) {
              Catalog catalog = enrich_catalog(raw_catalog(), std::nullopt);
              if (edit) edit(catalog);
              setup.catalog = std::make_shared<const Catalog>(std::move(catalog));
              setup.wikipedia_base_url = WIKIPEDIA;
              setup.fetch_sky_thumbnail = [this](const std::string& id, double, double, std::function<void(QImage)> done) {
                  thumbnails.push_back({id, std::move(done)});
              };
              setup.fetch_sky_preview = [this](const std::string& id, double, double, std::function<void(QImage)> done) {
                  previews.push_back({id, std::move(done)});
              };
          }) {
        show();
        fail_thumbnails();
    }

    // Every thumbnail asked for so far fails, so each id can be asked for again.
    void fail_thumbnails() {
        for (Download& d : thumbnails)
            if (d.done) std::exchange(d.done, nullptr)(QImage());
        thumbnails.clear();
    }
    void plan() {
        TestWindow::plan();
        fail_thumbnails();
    }

    QWidget* viewport() const { return tree()->viewport(); }
    // The right edge of a row's picture on the screen.
    int picture_right(int row) const {
        const QRect picture = tree()->visualRect(index(row, Column::picture));
        return viewport()->mapToGlobal(picture.topRight()).x();
    }
    QWidget* header() const { return tree()->header()->viewport(); }
    QPoint on_heading(Column column, int dx = 20) const {
        int section = static_cast<int>(column);
        return {tree()->header()->sectionViewportPosition(section) + dx, tree()->header()->height() / 2};
    }
    QPoint move_to_heading(Column column, int dx = 20) { return move(header(), on_heading(column, dx)); }
    void leave(QWidget* target) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(target, &event);
    }

    QLabel* tip() const { return qobject_cast<QLabel*>(app->popups().header_tip()); }
    QString tip_text() const { return tip() ? tip()->text() : QString("<kein Pop-up>"); }
    std::string cell_text(int row, Column column) const {
        return app->model()->items()[size_t(row)].cells[size_t(cell_index(column))];
    }
    std::vector<std::string> ids(const std::vector<Download>& downloads) const {
        std::vector<std::string> out;
        for (const Download& d : downloads) out.push_back(d.id);
        return out;
    }
    // The first planned row with a block, and its position in the table.
    int first_scheduled_row() const {
        for (size_t i = 0; i < app->rows().size(); ++i)
            if (is_scheduled(std::get<ObjectRow>(app->rows()[i]))) return int(i);
        return -1;
    }
};

bool closed(const QPointer<QWidget>& popup) { return !popup || !popup->isVisible(); }

}  // namespace

TEST(HoverTips, HeadingsShowTheirColumnHelpBesideThePointer) {
    HoverWindow w;
    QPoint screen = w.move_to_heading(Column::type);
    EXPECT_EQ(w.tip_text(),
              "Astronomische Objektklasse. Ein Klick auf diese Zelle öffnet den passenden Wikipedia-Artikel.");
    ASSERT_NE(w.tip(), nullptr);
    EXPECT_EQ(w.tip()->pos(), screen + QPoint(12, 14));
    EXPECT_TRUE(w.tip()->isVisible());
    EXPECT_TRUE(w.tip()->windowFlags().testFlag(Qt::FramelessWindowHint));
    zelvaro::testing::PopupLayout layout = zelvaro::testing::popup_layout(w.tip());
    EXPECT_TRUE(layout.border);  // a solid border, the text 8 × 5 inside it
    EXPECT_GE(layout.text_left, 1 + 8);
    EXPECT_GE(layout.text_top, 1 + 5);

    // Moving inside the heading keeps the tip of the point of entry.
    QLabel* first = w.tip();
    w.move_to_heading(Column::type, 40);
    EXPECT_EQ(w.tip(), first);

    // The picture heading: its long help wraps at 330 pixels; no preview, no download.
    QPointer<QWidget> typ_tip = w.app->popups().header_tip();
    w.move_to_heading(Column::picture, 200);
    EXPECT_TRUE(closed(typ_tip));
    EXPECT_EQ(w.tip_text(),
              "Links: 80 × 80 Pixel großes Messierbild mit 5-Pixel-Rahmen. Rechts: 50 Pixel hoher Nachtbalken. "
              "Hover über dem Bild öffnet die große Vorschau.");
    EXPECT_TRUE(w.tip()->wordWrap());
    EXPECT_EQ(w.tip()->contentsRect().width(), 330);
    EXPECT_TRUE(w.previews.empty());
    EXPECT_TRUE(w.thumbnails.empty());

    for (size_t i = 0; i < HEADER_TIPS.size(); ++i) {
        EXPECT_FALSE(HEADER_TIPS[i].empty());
        if (w.app->tree()->header()->isSectionHidden(int(i))) continue;  // "Bildfeld" without equipment
        w.move_to_heading(COLUMNS[i].column, 15);
        EXPECT_EQ(w.tip_text(), qt_text(HEADER_TIPS[i])) << COLUMNS[i].key;
        EXPECT_FALSE(HEADER_TIPS[i].empty());
    }
}

TEST(HoverTips, ADataCellQuotesItsContent) {
    HoverWindow w;
    w.move_to_cell(19, Column::short_text);
    const std::string short_text = w.cell_text(19, Column::short_text);
    ASSERT_NE(short_text.find('\n'), std::string::npos);  // the short text keeps its line breaks
    EXPECT_EQ(w.tip_text(), "Kurze Einordnung des Messier-Objekts.\n\nDieser Eintrag: " + qt_text(short_text));
    EXPECT_EQ(w.ids(w.thumbnails), std::vector<std::string>{"M20"});  // hovering loads the thumbnail

    QLabel* first = w.tip();
    w.move_to_cell(19, Column::short_text, 30);
    EXPECT_EQ(w.tip(), first);
    EXPECT_EQ(w.thumbnails.size(), 1u);

    // An empty cell: the label and nothing after it. The pending thumbnail is not asked again.
    w.move_to_cell(19, Column::start);
    EXPECT_EQ(w.tip_text(), "Beginn der konkret eingeplanten Beobachtungszeit.\n\nDieser Eintrag: ");
    EXPECT_EQ(w.thumbnails.size(), 1u);

    w.move_to_cell(0, Column::type);
    EXPECT_EQ(w.tip_text(), qt_text(cell_tip(Column::type, w.cell_text(0, Column::type))));
    EXPECT_TRUE(w.tip_text().endsWith("Dieser Eintrag: S\u0332u\u0332p\u0332"
                                      "e\u0332r\u0332n\u0332o\u0332v\u0332a\u0332-\u0332\u00dc\u0332"
                                      "b\u0332e\u0332r\u0332r\u0332e\u0332s\u0332t\u0332"));
}

TEST(HoverTips, PlacesWithoutATargetCloseTheTip) {
    HoverWindow w;
    QHeaderView* header = w.tree()->header();
    const int object_column = static_cast<int>(Column::object);
    const int edge = header->sectionViewportPosition(object_column) + header->sectionSize(object_column);

    w.move_to_heading(Column::object);
    QPointer<QWidget> tip = w.app->popups().header_tip();
    ASSERT_TRUE(tip);
    w.move(w.header(), {edge - 1, header->height() / 2});  // where the column edge is dragged
    EXPECT_TRUE(closed(tip));
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    EXPECT_FALSE(w.app->popups().header_column().has_value());

    // The edge of the picture column cannot be dragged: that is still a heading.
    const int first_data_heading = header->sectionViewportPosition(object_column);
    w.move(w.header(), {first_data_heading + 1, header->height() / 2});
    EXPECT_TRUE(w.tip_text().startsWith("Messier-Kennung"));
    w.move(w.header(), {first_data_heading - 2, header->height() / 2});
    EXPECT_TRUE(w.tip_text().startsWith("Links:"));

    // Right of the last heading.
    w.move(w.header(), {header->length() + 30, header->height() / 2});
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);

    // Below the last row of a short table.
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}, NightRow{std::chrono::year(2026) / 9 / 1, 30, 80}},
                     80, 2026);
    w.move_to_cell(1, Column::type);
    tip = w.app->popups().header_tip();
    ASSERT_TRUE(tip);
    QRect last = w.tree()->visualRect(w.index(1, Column::type));
    w.move(w.viewport(), {last.center().x(), last.bottom() + 40});
    EXPECT_TRUE(closed(tip));
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);

    // Leaving the table.
    w.move_to_heading(Column::moon_distance);
    tip = w.app->popups().header_tip();
    w.leave(w.header());
    EXPECT_TRUE(closed(tip));
    EXPECT_FALSE(w.app->popups().header_column().has_value());
}

TEST(HoverTips, NightRowsShowHelpButNoObjectActions) {
    HoverWindow w;
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}}, 80, 2026);
    w.move_to_cell(0, Column::picture, 50);
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    w.move_to_cell(0, Column::picture, 200);  // the same cell: still nothing
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    EXPECT_TRUE(w.previews.empty());

    w.move_to_cell(0, Column::object);
    EXPECT_EQ(w.tip_text(), "Datum des Abends, an dem die Nacht beginnt. Doppelklick oder Enter plant diese Nacht."
                            "\n\nDieser Eintrag: 02.08.2026");
    w.move_to_cell(0, Column::type);
    EXPECT_TRUE(w.tip_text().startsWith("Messier-Objekte, die in dieser Nacht"));
    EXPECT_TRUE(w.tip_text().endsWith("Dieser Eintrag: 40"));
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::type));
    EXPECT_TRUE(w.desktop.urls.empty());
    EXPECT_TRUE(w.thumbnails.empty());
}

TEST(HoverPictures, ThumbnailPartPreviewsAndNightBarPartExplains) {
    HoverWindow w;
    // Catalogue row M20 at local x 104: its thumbnail and its preview are asked for.
    QPoint screen = w.move_to_cell(19, Column::picture, 104);
    EXPECT_EQ(w.ids(w.thumbnails), std::vector<std::string>{"M20"});
    EXPECT_EQ(w.ids(w.previews), std::vector<std::string>{"M20"});
    EXPECT_EQ(w.tip_text(), "M20: 500 × 500 Pixel werden geladen …");
    EXPECT_EQ(w.tip()->pos(), screen + QPoint(12, 12));
    zelvaro::testing::PopupLayout loading_layout = zelvaro::testing::popup_layout(w.tip());
    EXPECT_FALSE(loading_layout.border);  // no border, the text 8 × 6 inside
    EXPECT_GE(loading_layout.text_left, 8);
    EXPECT_GE(loading_layout.text_top, 6);
    // On to the night bar inside the same cell: the loading pop-up stays, nothing new starts.
    QLabel* loading = w.tip();
    w.move_to_cell(19, Column::picture, 250);
    EXPECT_EQ(w.tip(), loading);
    EXPECT_EQ(w.previews.size(), 1u);

    // A catalogue row's night bar part has no night: no pop-up at all.
    w.move_to_cell(20, Column::picture, 105);
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    EXPECT_EQ(w.thumbnails.size(), 1u);

    // A plan row at local x 105: the scale tip only.
    w.plan();
    w.previews.clear();
    const auto& row = std::get<ObjectRow>(w.app->rows()[15]);
    screen = w.move_to_cell(15, Column::picture, 105);
    EXPECT_EQ(w.tip_text(), qt_text(*scale_tip_text(row, 105)));
    EXPECT_EQ(w.tip()->pos(), screen + QPoint(12, 14));
    EXPECT_TRUE(zelvaro::testing::popup_layout(w.tip()).border);
    EXPECT_TRUE(w.thumbnails.empty());
    EXPECT_TRUE(w.previews.empty());
    // Along the bar and back onto the thumbnail: the tip of the point of entry stays.
    QLabel* scale = w.tip();
    w.move_to_cell(15, Column::picture, 300);
    w.move_to_cell(15, Column::picture, 40);
    EXPECT_EQ(w.tip(), scale);
    EXPECT_TRUE(w.thumbnails.empty());
    EXPECT_TRUE(w.previews.empty());
}

TEST(HoverPictures, ScaleTipNamesTheColoursOfARealNight) {
    HoverWindow w;
    w.plan();
    // The longest block, some pixels wide.
    int r = -1;
    for (size_t i = 0; i < w.app->rows().size(); ++i) {
        const auto& candidate = std::get<ObjectRow>(w.app->rows()[i]);
        const auto length = [](const ObjectRow& o) { return block_end_minute(o) - block_start_minute(o); };
        if (is_scheduled(candidate) && (r < 0 || length(candidate) > length(std::get<ObjectRow>(w.app->rows()[size_t(r)]))))
            r = int(i);
    }
    ASSERT_GE(r, 0);
    const auto& row = std::get<ObjectRow>(w.app->rows()[size_t(r)]);
    const NightScale scale = night_scale(night_samples(row.visibility->scale_samples));
    const int block_middle = (bar_position(scale, block_start_minute(row)) + bar_position(scale, block_end_minute(row))) / 2;

    w.move_to_cell(r, Column::picture, block_middle);
    EXPECT_EQ(w.tip_text(), "Gelb: konkret eingeplante Beobachtungszeit.");
    w.move_to_cell(r, Column::object);
    w.move_to_cell(r, Column::picture, 105);  // sunset: the night bar starts in twilight
    EXPECT_EQ(w.tip_text(), "Blau: Dämmerung; die Sonne steht noch weniger als 18° unter dem Horizont.");
}

TEST(HoverPictures, LatePreviewsShowOnlyOverThePictureColumn) {
    HoverWindow w;
    w.plan();
    QPoint first_hover = w.move_to_cell(0, Column::picture, 50);
    w.move_to_cell(1, Column::picture, 50);
    ASSERT_EQ(w.previews.size(), 2u);
    const std::string first_id = w.previews[0].id;
    const std::string second_id = w.previews[1].id;
    EXPECT_EQ(w.tip_text(), qt_text(second_id) + ": 500 × 500 Pixel werden geladen …");

    // The first object's preview replaces the second one's loading pop-up, where it was asked for.
    QPointer<QWidget> loading = w.app->popups().header_tip();
    w.previews[0].done(sky(Qt::red));
    EXPECT_TRUE(closed(loading));
    auto* preview = qobject_cast<ImagePreview*>(w.app->popups().header_tip());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->caption(), qt_text(first_id));
    // Right of the picture of the row now under the pointer, at the height of the hover.
    EXPECT_EQ(preview->pos(), QPoint(w.picture_right(1) + 1 + 12, first_hover.y() + 12));
    EXPECT_EQ(preview->pixmap().size(), QSize(500, 500));
    EXPECT_EQ(w.app->popups().large_images().at(first_id).size(), QSize(500, 500));
    EXPECT_EQ(QColor(w.app->popups().large_images().at(first_id).pixel(250, 250)), QColor(Qt::red));
    // And the second one replaces it in turn.
    w.previews[1].done(sky(Qt::green));
    preview = qobject_cast<ImagePreview*>(w.app->popups().header_tip());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->caption(), qt_text(second_id));

    // Over another row's night bar, and over the picture heading, a late preview replaces the tip.
    w.move_to_cell(2, Column::picture, 50);
    w.move_to_cell(3, Column::picture, 200);
    EXPECT_EQ(w.tip_text(), qt_text(*scale_tip_text(std::get<ObjectRow>(w.app->rows()[3]), 200)));
    w.previews[2].done(sky(Qt::blue));
    ASSERT_NE(qobject_cast<ImagePreview*>(w.app->popups().header_tip()), nullptr);
    EXPECT_EQ(qobject_cast<ImagePreview*>(w.app->popups().header_tip())->caption(), qt_text(w.previews[2].id));

    w.move_to_cell(4, Column::picture, 50);
    w.move_to_heading(Column::picture);
    EXPECT_TRUE(w.tip_text().startsWith("Links:"));
    w.previews[3].done(sky(Qt::blue));
    ASSERT_NE(qobject_cast<ImagePreview*>(w.app->popups().header_tip()), nullptr);

    // Over a data cell the late preview is only stored; the next hover shows it at once.
    w.move_to_cell(5, Column::picture, 50);
    w.move_to_cell(5, Column::object);
    const QString data_tip = w.tip_text();
    w.previews[4].done(sky(Qt::yellow));
    EXPECT_EQ(w.tip_text(), data_tip);
    EXPECT_EQ(w.app->popups().large_images().count(w.previews[4].id), 1u);
    w.move_to_cell(5, Column::picture, 50);
    EXPECT_EQ(w.previews.size(), 5u);  // no new download, no loading pop-up
    ASSERT_NE(qobject_cast<ImagePreview*>(w.app->popups().header_tip()), nullptr);
    EXPECT_EQ(qobject_cast<ImagePreview*>(w.app->popups().header_tip())->caption(), qt_text(w.previews[4].id));
}

TEST(HoverPictures, AFailedPreviewLeavesTheLoadingPopUpUntilTheTargetChanges) {
    HoverWindow w;
    w.move_to_cell(0, Column::picture, 50);
    QPointer<QWidget> loading = w.app->popups().header_tip();
    ASSERT_EQ(w.previews.size(), 1u);
    w.previews[0].done(QImage());
    EXPECT_EQ(w.app->popups().header_tip(), loading.data());
    EXPECT_TRUE(loading->isVisible());
    EXPECT_TRUE(w.app->popups().large_images().empty());
    w.move_to_cell(0, Column::object);
    EXPECT_TRUE(closed(loading));

    // Leaving the table while loading: the pop-up closes and the arrival is only stored.
    w.move_to_cell(1, Column::picture, 50);
    loading = w.app->popups().header_tip();
    w.leave(w.viewport());
    EXPECT_TRUE(closed(loading));
    w.previews[1].done(sky(Qt::red));
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    EXPECT_EQ(w.app->popups().large_images().count("M2"), 1u);
}

TEST(HoverPictures, TwoHoversIntoAnUncachedThumbnailLoadItOnceAndThePreviewTwice) {
    HoverWindow w;
    w.move_to_cell(30, Column::picture, 50);
    w.move_to_cell(30, Column::ra);
    w.move_to_cell(30, Column::picture, 50);
    EXPECT_EQ(w.ids(w.thumbnails), std::vector<std::string>{"M31"});
    EXPECT_EQ(w.ids(w.previews), (std::vector<std::string>{"M31", "M31"}));
    w.previews[1].done(sky(Qt::red));
    w.previews[0].done(sky(Qt::green));  // the later arrival replaces the stored one
    EXPECT_EQ(QColor(w.app->popups().large_images().at("M31").pixel(10, 10)), QColor(Qt::green));
    EXPECT_EQ(qobject_cast<ImagePreview*>(w.app->popups().header_tip())->caption(), "M31");
}

TEST(HoverTips, ARefillMakesTheSamePlaceANewTarget) {
    HoverWindow w;
    w.move_to_cell(0, Column::ra);
    QPointer<QWidget> before = w.app->popups().header_tip();
    w.app->sort_by(Column::ra);  // the same rows, new items
    w.move_to_cell(0, Column::ra);
    EXPECT_TRUE(closed(before));
    ASSERT_NE(w.tip(), nullptr);
    EXPECT_EQ(w.tip_text(), qt_text(cell_tip(Column::ra, w.cell_text(0, Column::ra))));
}

TEST(TypeLinks, AClickOnATypeOpensItsArticleAndStillSelects) {
    HoverWindow w;
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::type));
    ASSERT_EQ(w.desktop.urls.size(), 1u);
    EXPECT_EQ(w.desktop.urls[0].toString(QUrl::FullyEncoded), WIKIPEDIA + "/wiki/Supernova%C3%BCberrest");
    EXPECT_TRUE(w.tree()->selectionModel()->isRowSelected(0));

    // Other cells, the right button and the heading open nothing; the heading sorts.
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::object));
    QTest::mouseClick(w.viewport(), Qt::RightButton, {}, w.in_cell(0, Column::type));
    QTest::mouseClick(w.header(), Qt::LeftButton, {}, w.on_heading(Column::type));
    EXPECT_EQ(w.desktop.urls.size(), 1u);
    EXPECT_EQ(w.app->status(), "Sortiert nach typ: aufsteigend.");
}

TEST(TypeLinks, ATypeMissingFromTheTableOpensTheGeneralArticle) {
    HoverWindow w([](Catalog& catalog) { catalog[0].type = "Xyz"; });
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::type));
    ASSERT_EQ(w.desktop.urls.size(), 1u);
    EXPECT_EQ(w.desktop.urls[0].toString(QUrl::FullyEncoded), WIKIPEDIA + "/wiki/Astronomisches_Objekt");
}

// The pointer moves down and right, where the pop-ups open: reaching one is not leaving the
// table; leaving it decides by the place the pointer reached.
TEST(HoverTips, APointerOnThePopUpKeepsItOpen) {
    HoverWindow w;
    const QPoint cell = w.move_to_cell(3, Column::short_text);
    QPointer<QWidget> tip = w.app->popups().header_tip();
    ASSERT_TRUE(tip);
    const auto target = w.app->popups().header_column();
    QCursor::setPos(tip->geometry().center());
    w.leave(w.viewport());
    ASSERT_FALSE(closed(tip));
    EXPECT_EQ(w.app->popups().header_column(), target);

    // Back onto the cell that opened it: still the same tip.
    QCursor::setPos(cell);
    w.leave(tip);
    ASSERT_FALSE(closed(tip));
    EXPECT_EQ(w.app->popups().header_tip(), tip.data());

    // Onto it again and off to another cell: that cell's tip.
    QCursor::setPos(tip->geometry().center());
    w.leave(w.viewport());
    const QPoint other = w.viewport()->mapToGlobal(w.in_cell(3, Column::ra));
    QCursor::setPos(other);
    w.leave(tip);
    EXPECT_TRUE(closed(tip));
    EXPECT_TRUE(w.tip_text().endsWith(qt_text("Dieser Eintrag: " + w.cell_text(3, Column::ra))));

    // Onto it and out of the window: closed, no target.
    tip = w.app->popups().header_tip();
    QCursor::setPos(tip->geometry().center());
    w.leave(w.viewport());
    QCursor::setPos(w.root.geometry().bottomRight() + QPoint(50, 50));
    w.leave(tip);
    EXPECT_TRUE(closed(tip));
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    EXPECT_FALSE(w.app->popups().header_column());
}

TEST(HoverPictures, APreviewArrivingUnderThePointerStaysAndLaterOnesStillShow) {
    HoverWindow w;
    const QPoint first = w.move_to_cell(0, Column::picture, 50);
    w.move_to_cell(1, Column::picture, 50);
    ASSERT_EQ(w.previews.size(), 2u);
    // The first preview opens at the height of the first hover, under the pointer now resting there.
    QCursor::setPos(QPoint(w.picture_right(1) + 60, first.y() + 60));
    w.previews[0].done(sky(Qt::red));
    QPointer<QWidget> preview = w.app->popups().header_tip();
    ASSERT_NE(qobject_cast<ImagePreview*>(preview.data()), nullptr);
    ASSERT_TRUE(preview->geometry().contains(QCursor::pos()));
    w.leave(w.viewport());
    EXPECT_FALSE(closed(preview));
    w.previews[1].done(sky(Qt::green));
    EXPECT_TRUE(closed(preview));
    ASSERT_NE(qobject_cast<ImagePreview*>(w.app->popups().header_tip()), nullptr);
    EXPECT_EQ(qobject_cast<ImagePreview*>(w.app->popups().header_tip())->caption(), qt_text(w.previews[1].id));
}

TEST(HoverPictures, AFailedPreviewSaysSoAndTheNextHoverTriesAgain) {
    HoverWindow w;
    w.move_to_cell(0, Column::picture, 50);
    QPointer<QLabel> loading = w.tip();
    w.move_to_cell(0, Column::object);
    w.move_to_cell(0, Column::picture, 50);  // a second download for the same object
    QPointer<QLabel> second = w.tip();
    ASSERT_EQ(w.previews.size(), 2u);
    w.previews[0].done(QImage());  // the first hover's pop-up is gone: nothing changes
    EXPECT_EQ(w.tip_text(), "M1: 500 × 500 Pixel werden geladen …");
    w.previews[1].done(QImage());
    EXPECT_EQ(w.tip(), second.data());
    EXPECT_EQ(w.tip_text(), "M1: Vorschau nicht verfügbar.");
    EXPECT_TRUE(w.app->popups().large_images().empty());
    w.move_to_cell(0, Column::object);
    w.move_to_cell(0, Column::picture, 50);
    EXPECT_EQ(w.previews.size(), 3u);
    EXPECT_EQ(w.tip_text(), "M1: 500 × 500 Pixel werden geladen …");
}

// Catalogue fields and ids are outside text: every pop-up shows them as they are.
TEST(HoverTips, MarkupInCatalogueFieldsIsShownAsText) {
    const std::string bold = "<b>Fett</b>", image = "<img src=\"/dev/zero\">";
    HoverWindow w([&](Catalog& catalog) {
        catalog[0].type = bold;
        catalog[1].type = image;
        catalog[2].id = bold;
        catalog[3].id = image;
    });
    for (int row : {0, 1}) {
        w.move_to_cell(row, Column::type);
        ASSERT_NE(w.tip(), nullptr);
        EXPECT_EQ(w.tip()->textFormat(), Qt::PlainText);
        const QString shown = qt_text(w.cell_text(row, Column::type));
        EXPECT_EQ(QString(shown).remove(QChar(0x0332)), qt_text(row == 0 ? bold : image));  // the link's underline
        EXPECT_TRUE(w.tip_text().endsWith(shown));
        w.tip()->grab();  // drawn as text: nothing is loaded
    }
    for (int row : {2, 3}) {
        const QString id = qt_text(row == 2 ? bold : image);
        w.move_to_cell(row, Column::picture, 50);
        EXPECT_EQ(w.tip()->textFormat(), Qt::PlainText);
        EXPECT_EQ(w.tip_text(), id + ": 500 × 500 Pixel werden geladen …");
        w.tip()->grab();
        w.previews.back().done(QImage());
        EXPECT_EQ(w.tip_text(), id + ": Vorschau nicht verfügbar.");
        w.move_to_cell(row, Column::object);
        w.move_to_cell(row, Column::picture, 50);
        w.previews.back().done(sky(Qt::blue));
        auto* preview = qobject_cast<ImagePreview*>(w.app->popups().header_tip());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->caption(), id);
        preview->grab();
    }
}

// Without a browser the user learns so, with the address to open by hand; the row is
// selected all the same.
TEST(TypeLinks, WithoutABrowserAMessageGivesTheAddress) {
    HoverWindow w;
    w.desktop.browser_starts = false;
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, w.in_cell(0, Column::type));
    EXPECT_TRUE(w.tree()->selectionModel()->isRowSelected(0));
    ASSERT_TRUE(zelvaro::testing::wait_until([&] { return !w.desktop.messages.empty(); }));
    EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(w.desktop.messages[0].text, "Der Webbrowser konnte nicht gestartet werden. Der Artikel steht unter:\n" +
                                              WIKIPEDIA + "/wiki/Supernova%C3%BCberrest");
}

// A tip of one row still open when the context menu of another opens would name the wrong
// object beside the menu: it closes first.
TEST(HoverTips, TheContextMenuClosesTheOpenTip) {
    HoverWindow w;
    w.move_to_cell(0, Column::short_text);
    QPointer<QWidget> tip = w.app->popups().header_tip();
    ASSERT_TRUE(tip);
    const QPoint at = w.in_cell(3, Column::object);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w.viewport()->mapToGlobal(at));
    QApplication::sendEvent(w.viewport(), &menu);
    EXPECT_TRUE(closed(tip));
    EXPECT_EQ(w.app->popups().header_tip(), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<QMenu*>(top)) open->close();
}
