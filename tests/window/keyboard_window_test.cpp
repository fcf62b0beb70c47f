// The window without a mouse: Tab in reading order, the date field first, Enter and the menu
// keys on the table's rows, the calendar by Space.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "support/event_wait.h"
#include "table/columns.h"
#include "test_window.h"
#include "window/altitude_chart_window.h"
#include "window/reading_order.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;

namespace {

struct KeyboardWindow : TestWindow {
    KeyboardWindow() {
        show();
        QApplication::setActiveWindow(&root);
        wait_until([&] { return QApplication::focusWidget() != nullptr; }, 2000);
        zelvaro::testing::let_events_run(50);  // the Tab order follows the laid-out window
    }
    QRect box(const QWidget* w) const { return QRect(w->mapTo(&root, QPoint(0, 0)), w->size()); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
};

}  // namespace

TEST(ReadingOrder, LinesFromTheTopEachFromTheLeft) {
    // Two lines of which the second's first box stands a little higher than its neighbours.
    const std::vector<QRect> boxes = {{300, 40, 80, 24}, {10, 42, 80, 20}, {150, 0, 80, 24},
                                      {10, 0, 80, 30},   {400, 38, 60, 30}};
    EXPECT_EQ(reading_order(boxes), (std::vector<size_t>{3, 2, 1, 0, 4}));
}

// Tab from the start visits every control once, line by line and left to right within a line,
// starting with the menu strip's first button; the date field has the focus at the start, and
// the calendar button follows it.
TEST(Keyboard, TabFollowsTheReadingOrderFromTheDateField) {
    KeyboardWindow w;
    ASSERT_EQ(QApplication::focusWidget(), w.c().date);
    std::vector<QWidget*> visited = {w.c().date};
    for (int i = 0; i < 200; ++i) {
        w.key(Qt::Key_Tab);
        if (QApplication::focusWidget() == w.c().date) break;
        visited.push_back(QApplication::focusWidget());
    }
    ASSERT_EQ(QApplication::focusWidget(), w.c().date) << "Tab comes round again";
    // From the top: the whole round as it reads.
    auto first = std::find(visited.begin(), visited.end(), w.c().save_ekos);
    ASSERT_NE(first, visited.end());
    std::rotate(visited.begin(), first, visited.end());
    // The camera beside it; its two check boxes show only once a camera is chosen.
    EXPECT_EQ(visited[1], static_cast<QWidget*>(w.c().equipment));
    EXPECT_EQ(visited[2], static_cast<QWidget*>(w.c().edit_equipment));
    // Then the object types and the choice of the best objects.
    EXPECT_EQ(visited[3], static_cast<QWidget*>(w.c().object_kinds));
    EXPECT_EQ(visited[4], static_cast<QWidget*>(w.c().best_choice));
    EXPECT_EQ(visited[5], w.c().info);
    EXPECT_EQ(visited[6], w.c().help);
    EXPECT_EQ(visited.back(), w.tree());
    for (size_t k = 1; k < visited.size(); ++k) {
        const QRect a = w.box(visited[k - 1]), b = w.box(visited[k]);
        const bool same_line = b.center().y() >= a.top() && b.center().y() <= a.bottom();
        EXPECT_TRUE(same_line ? b.left() > a.left() : b.top() > a.top())
            << visited[k - 1]->metaObject()->className() << " " << a.x() << "," << a.y() << " → "
            << visited[k]->metaObject()->className() << " " << b.x() << "," << b.y();
    }
    auto date = std::find(visited.begin(), visited.end(), w.c().date);
    ASSERT_NE(date + 1, visited.end());
    auto* calendar = qobject_cast<QToolButton*>(*(date + 1));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->parentWidget(), w.c().date);

    // Space on it opens the calendar.
    calendar->setFocus();
    w.key(Qt::Key_Space);
    EXPECT_TRUE(wait_until([&] { return w.c().date->findChild<QCalendarWidget*>() != nullptr; }, 2000));
}

// Enter on a planned row opens its chart; the Menu key and Shift+F10 open its menu; Enter on a
// night row plans that night.
TEST(Keyboard, EnterChartsARowAndTheMenuKeysOpenItsMenu) {
    KeyboardWindow w;
    w.plan();
    w.tree()->setCurrentIndex(w.index(2, Column::start));
    QTest::keyClick(w.tree(), Qt::Key_Return);
    QList<AltitudeChartWindow*> charts = w.root.findChildren<AltitudeChartWindow*>();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0]->view()->chart().curves.at(0).id, std::get<ObjectRow>(w.app->rows()[2]).entry.id);
    charts[0]->close();
    zelvaro::testing::let_events_run(20);

    for (auto [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(key);
        QTest::keyClick(w.tree(), key, modifiers);
        QMenu* menu = w.tree()->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Höhenverlauf anzeigen");
        delete menu;
    }

    w.app->show_best({NightRow{std::chrono::year(2026) / 12 / 15, 30, 30}}, 30, 2026);
    w.tree()->setCurrentIndex(w.index(0, Column::object));
    QTest::keyClick(w.tree(), Qt::Key_Enter);
    EXPECT_TRUE(wait_until([&] { return w.c().date->text() == "2026-12-15"; }, 2000));
    EXPECT_TRUE(wait_until([&] { return w.app->model()->object_at(0) != nullptr; }, 2000)) << "the night is planned";
}
