// What the table shows after a refill and a heading click, as a user sees the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "test_window.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

struct ShownWindow : TestWindow {
    ShownWindow() {
        root.resize(1200, 700);
        root.show();
        QApplication::processEvents();
    }
    // The first row whose top is in view.
    int top_row() const { return tree()->indexAt(QPoint(1, 1)).row(); }
    void scroll_to_end() {
        tree()->scrollToBottom();
        QApplication::processEvents();
    }
    void click_heading(Column column) { emit tree()->header()->sectionClicked(static_cast<int>(column)); }
};

}  // namespace

// Whatever refills the table, the first of its new rows is in view, not the place the old
// rows were scrolled to.
TEST(TableView, EveryRefillShowsItsFirstRow) {
    const std::vector<NightRow> nights = [] {
        std::vector<NightRow> out;
        for (unsigned day = 1; day <= 10; ++day) out.push_back(NightRow{std::chrono::year(2026) / 8 / day, 40, 80});
        return out;
    }();
    const std::vector<std::pair<const char*, std::function<void(ShownWindow&)>>> refills = {
        {"Nachtplan erstellen", [](ShownWindow& w) { w.c().make_plan->click(); }},
        {"10 beste Nächte", [&](ShownWindow& w) { w.app->show_best(nights, 80, 2026); }},
        {"heading click", [](ShownWindow& w) { w.click_heading(Column::object); }},
    };
    for (const auto& [name, refill] : refills) {
        SCOPED_TRACE(name);
        ShownWindow w;
        w.c().date->setText("2026-08-02");
        w.c().make_plan->click();
        w.scroll_to_end();
        ASSERT_GT(w.top_row(), 0) << "the table did not scroll";
        refill(w);
        QApplication::processEvents();
        EXPECT_EQ(w.top_row(), 0);
        EXPECT_EQ(w.tree()->verticalScrollBar()->value(), 0);
    }
}

namespace {

void click_heading_with_mouse(QTreeView* tree, Column column) {
    QHeaderView* header = tree->header();
    const int section = static_cast<int>(column);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

}  // namespace

// The heading the rows are sorted by carries the arrow, pointing the way of the sort; new
// rows carry none, and a click on the picture column moves it nowhere.
TEST(TableView, TheSortedHeadingShowsTheDirection) {
    ShownWindow w;
    QHeaderView* header = w.tree()->header();
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    w.c().date->setText("2026-08-02");
    w.c().make_plan->click();
    click_heading_with_mouse(w.tree(), Column::size);
    EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(Column::size));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    auto heading = [&](Column column) {
        return w.app->model()->headerData(static_cast<int>(column), Qt::Horizontal, Qt::DisplayRole).toString();
    };
    // The arrow and the status say the same, and the heading is wide enough for its arrow.
    EXPECT_EQ(heading(Column::size), "Größe ▲");
    EXPECT_EQ(w.app->status(), "Sortiert nach größe: aufsteigend.");
    click_heading_with_mouse(w.tree(), Column::brightness);
    click_heading_with_mouse(w.tree(), Column::brightness);
    // In this narrow window the heading may stand in two lines: each whole, the arrow at its end.
    QString brightness = heading(Column::brightness);
    EXPECT_EQ(QString(brightness).replace("-\n", ""), "Helligkeit ▼");
    EXPECT_EQ(heading(Column::size), "Größe");
    EXPECT_EQ(w.app->status(), "Sortiert nach helligkeit: absteigend.");
    const QFontMetrics metrics(w.tree()->header()->font());
    for (const QString& line : brightness.split('\n'))
        EXPECT_GE(header->sectionSize(static_cast<int>(Column::brightness)),
                  metrics.horizontalAdvance(line) + w.tree()->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2);
    click_heading_with_mouse(w.tree(), Column::size);
    click_heading_with_mouse(w.tree(), Column::size);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(heading(Column::size), "Größe ▼");
    EXPECT_EQ(w.app->status(), "Sortiert nach größe: absteigend.");
    click_heading_with_mouse(w.tree(), Column::picture);
    EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(Column::size));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    w.c().make_plan->click();
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    EXPECT_EQ(heading(Column::size), "Größe");
}

// Sizes and brightnesses the catalogue lacks ("—", as for M40 and M102) stay below every
// value, ascending and descending.
TEST(TableView, RowsWithoutAValueStayLastBothWays) {
    ShownWindow w;
    for (Column column : {Column::size, Column::brightness}) {
        for (int click = 0; click < 2; ++click) {
            SCOPED_TRACE(static_cast<int>(column) * 10 + click);
            click_heading_with_mouse(w.tree(), column);
            const int rows = w.app->model()->rowCount();
            int first_without = rows;
            for (int row = 0; row < rows; ++row)
                if (w.cell(row, column).startsWith("—")) {
                    first_without = std::min(first_without, row);
                } else {
                    EXPECT_LT(row, first_without) << w.cell(row, Column::object).toStdString();
                }
            EXPECT_LT(first_without, rows);  // the catalogue has some
        }
    }
}

// Nights by their date, not by the day of the month the text begins with.
TEST(TableView, NightsSortByTheirDate) {
    ShownWindow w;
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}, NightRow{std::chrono::year(2026) / 12 / 1, 30, 80},
                      NightRow{std::chrono::year(2026) / 1 / 15, 20, 80}},
                     80, 2026);
    w.click_heading(Column::object);
    EXPECT_EQ(w.cell(0, Column::object), "15.01.2026");
    EXPECT_EQ(w.cell(1, Column::object), "02.08.2026");
    EXPECT_EQ(w.cell(2, Column::object), "01.12.2026");
}
