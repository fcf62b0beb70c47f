// The window and its pop-ups on screens from 1366 × 768 to 1920 × 1080 and at 200 %: everything
// it says stays readable and inside the screen, and a large screen shows more of the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>

#include "test_window.h"
#include "window/hover_popups.h"
#include "window/screen_fit.h"
#include "window/tooltip.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;

namespace {

const QSize LAPTOP{1366, 768}, DESK{1600, 1000};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window opened on `screen` as the program opens it.
struct ScreenWindow : TestWindow {
    explicit ScreenWindow(QScreen* screen) {
        root.move(screen->availableGeometry().topLeft() + QPoint(20, 40));
        fit_to_screen(&root);
        root.show();
        settle();
    }
    void resize_width(int width) {
        root.resize(width, root.height());
        settle();
    }
    QRect in_window(const QWidget* w) const { return QRect(w->mapTo(&root, QPoint(0, 0)), w->size()); }
};

QScreen* screen_of(QSize size) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->size() == size) return screen;
    return nullptr;
}

TEST(Screens, TheOffscreenPlatformHasBothScreens) {
    ASSERT_NE(screen_of(LAPTOP), nullptr);
    ASSERT_NE(screen_of(DESK), nullptr);
}

TEST(Screens, TheWindowOpensInsideEachScreen) {
    for (QSize size : {LAPTOP, DESK}) {
        SCOPED_TRACE(size.width());
        QScreen* screen = screen_of(size);
        ASSERT_NE(screen, nullptr);
        ScreenWindow w(screen);
        EXPECT_TRUE(screen->availableGeometry().contains(w.root.frameGeometry()))
            << w.root.frameGeometry().width() << "×" << w.root.frameGeometry().height();
        EXPECT_GE(w.root.width(), 940);
        EXPECT_GE(w.root.height(), 620);
    }
}

// At the width it opens with and at the minimum width: the whole status text, every caption
// of the action bar whole and apart, the menu strip and the table with its scroll bars.
TEST(Screens, NothingIsCutAtTheOpeningAndTheMinimumWidth) {
    for (QSize size : {LAPTOP, DESK}) {
        QScreen* screen = screen_of(size);
        ASSERT_NE(screen, nullptr);
        ScreenWindow w(screen);
        const Controls& c = w.app->controls();
        c.date->setText("2026-08-02");
        c.make_plan->click();
        const QString summary = w.app->status();
        ASSERT_TRUE(summary.startsWith("33 ")) << summary.toStdString();
        for (int width : {w.root.width(), 940}) {
            SCOPED_TRACE(std::to_string(size.width()) + " px screen, window " + std::to_string(width));
            w.resize_width(width);
            const QRect window = w.root.rect();
            const QRect status = w.in_window(c.status);
            EXPECT_TRUE(window.contains(status));
            EXPECT_GE(c.status->height(), c.status->heightForWidth(c.status->width())) << "status lines cut";
            EXPECT_EQ(c.status->text(), summary);
            std::vector<QRect> taken;
            for (QWidget* control : std::initializer_list<QWidget*>{
                     c.coverage, c.best_only, c.all_objects, c.save_nina, c.load_nina, c.best_nights, c.export_table,
                     c.fit_columns, c.help, c.info}) {
                const QRect box = w.in_window(control);
                EXPECT_TRUE(window.contains(box)) << control->property("text").toString().toStdString();
                EXPECT_GE(box.width(), control->sizeHint().width())
                    << control->property("text").toString().toStdString();
                for (const QRect& other : taken) EXPECT_FALSE(box.intersects(other));
                EXPECT_FALSE(box.intersects(status));
                taken.push_back(box);
            }
            // The form's captions and fields too: its columns wrap below one another.
            auto* form = w.root.findChild<QGroupBox*>();
            ASSERT_NE(form, nullptr);
            for (QWidget* field : form->findChildren<QWidget*>()) {
                const bool captioned = qobject_cast<QLabel*>(field) || qobject_cast<QAbstractButton*>(field);
                const bool typed = qobject_cast<QLineEdit*>(field) || qobject_cast<QAbstractSpinBox*>(field) ||
                                   qobject_cast<QComboBox*>(field);
                if ((!captioned && !typed) || !field->isVisible() || qobject_cast<QLineEdit*>(field->parentWidget()))
                    continue;
                const QRect box = w.in_window(field);
                const std::string name = field->property("text").toString().toStdString();
                EXPECT_TRUE(window.contains(box)) << name << " " << field->metaObject()->className();
                if (captioned) {
                    EXPECT_GE(box.width(), field->sizeHint().width()) << name;
                }
            }
            EXPECT_TRUE(window.contains(w.in_window(w.app->tree())));
            EXPECT_GE(w.app->tree()->viewport()->height(), 90) << "not even one row of the table shows";
        }
    }
}

// A tip, a loading pop-up and a preview opened at pointers near every edge and corner of
// each screen all lie inside it; in the middle they keep their offsets.
TEST(Screens, PopUpsNearEveryEdgeStayOnTheirScreen) {
    QWidget owner;
    QImage preview(500, 500, QImage::Format_RGB32);
    preview.fill(Qt::darkBlue);
    const QString long_tip = QString("Eine lange Erklärung, die umbrochen wird. ").repeated(8);
    struct Opener {
        std::function<QWidget*(QPoint)> open;
        QPoint offset;
    };
    const std::vector<Opener> openers = {
        {[&](QPoint p) { return open_header_tip(&owner, long_tip, p); }, {12, 14}},
        {[&](QPoint p) { return open_loading_popup(&owner, "M31", p); }, {12, 12}},
        // Over a thumbnail, 50 pixels into its row's picture: the preview opens right of it.
        {[&](QPoint p) { return open_image_preview(&owner, preview, "M31", p, QRect(p - QPoint(50, 45), QSize(400, 90))); },
         {362, 12}},
        {[&](QPoint p) {
             QCursor::setPos(p);
             auto* tooltip = new Tooltip(&owner, long_tip);
             tooltip->show();
             return tooltip->popup();
         }, {14, 14}},
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const int l = area.left() + 1, r = area.right() - 1, t = area.top() + 1, b = area.bottom() - 1;
        const QPoint middle = area.center() - QPoint(300, 300);
        for (const Opener& opener : openers) {
            for (QPoint pointer : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b), QPoint(area.center().x(), t),
                                   QPoint(area.center().x(), b), QPoint(l, area.center().y()),
                                   QPoint(r, area.center().y())}) {
                QWidget* popup = opener.open(pointer);
                ASSERT_NE(popup, nullptr);
                EXPECT_TRUE(area.contains(popup->frameGeometry()))
                    << pointer.x() << "," << pointer.y() << " on " << area.width() << " px";
                popup->close();
            }
            QWidget* popup = opener.open(middle);
            EXPECT_EQ(popup->pos(), middle + opener.offset);
            popup->close();
        }
    }
}

TEST(Screens, APopUpGoesToTheOtherSideOfThePointerOnlyWhereItMust) {
    const QRect area(0, 0, 1366, 740);
    struct Case { QPoint pointer; QPoint expected; };
    for (const Case& c : {
             Case{{100, 100}, {112, 114}},       // room below and to the right: the offset
             Case{{1300, 100}, {1300 - 12 - 200, 114}},  // at the right edge: left of the pointer
             Case{{100, 700}, {112, 700 - 14 - 520}},    // at the bottom: above it
             Case{{5, 5}, {17, 19}},
         }) {
        EXPECT_EQ(popup_position({200, 520}, c.pointer, {12, 14}, area), c.expected)
            << c.pointer.x() << "," << c.pointer.y();
    }
    // Taller than the room on either side: as far up as the area allows, never above it.
    EXPECT_EQ(popup_position({200, 600}, {100, 400}, {12, 14}, area), QPoint(112, 140));
    EXPECT_EQ(popup_position({200, 900}, {100, 400}, {12, 14}, area), QPoint(112, 0));
}

QScreen* screen_named(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name) return screen;
    return nullptr;
}

// The window grows on a large screen so that more rows and every column of a plan show; on
// the laptop it keeps the size its content asks for. Breite and Länge stay side by side
// wherever the form wraps.
TEST(Screens, ALargeScreenShowsMoreOfThePlan) {
    struct Case {
        const char* screen;
        QSize window;      // as it opens, in logical pixels
        int rows;          // whole table rows in view, at least
        bool all_columns;  // every column of the plan without scrolling
    };
    const Case cases[] = {
        {"laptop", {1350, 691}, 3, true},
        {"full-hd", {1600, 972}, 7, true},
        {"2560x1600 at 200 %", {1264, 720}, 4, true},
        {"3840x2160 at 200 %", {1600, 972}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = screen_named(c.screen);
        ASSERT_NE(screen, nullptr);
        ScreenWindow w(screen);
        EXPECT_EQ(w.root.size(), c.window);
        EXPECT_TRUE(screen->availableGeometry().contains(w.root.frameGeometry()));
        const Controls& controls = w.app->controls();
        controls.date->setText("2026-08-02");
        controls.make_plan->click();
        settle();
        QTreeView* tree = w.app->tree();
        EXPECT_GE(tree->viewport()->height() / 90, c.rows);
        if (c.all_columns) {
            // Every column's right edge inside the view, without a scroll bar that would lead there.
            for (int section = 0; section < tree->header()->count(); ++section) {
                if (tree->header()->isSectionHidden(section)) continue;
                EXPECT_LE(tree->header()->sectionViewportPosition(section) + tree->header()->sectionSize(section),
                          tree->viewport()->width())
                    << section;
            }
            EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
        }
        EXPECT_EQ(w.in_window(controls.latitude).top(), w.in_window(controls.longitude).top());
        EXPECT_EQ(w.in_window(controls.utc_offset).top(), w.in_window(controls.time_zone).top());
        // The strip at the top wraps rather than cut a caption ("Ekos-Zeitplan speichern unter …"
        // lost its start at 200 %).
        for (QWidget* control : std::initializer_list<QWidget*>{
                 controls.save_ekos, controls.equipment, controls.edit_equipment, controls.object_kinds,
                 controls.best_choice, controls.info, controls.help}) {
            const QRect box = w.in_window(control);
            EXPECT_TRUE(w.root.rect().contains(box)) << control->property("text").toString().toStdString();
            EXPECT_GE(box.width(), control->sizeHint().width()) << control->property("text").toString().toStdString();
        }
    }
}

// The preview of a thumbnail on every screen, for rows from the top to the bottom of the
// table and pointers across the thumbnail: never over the pointer, never over its row's
// picture (thumbnail and night bar), always whole on the screen.
TEST(Screens, ThePreviewLeavesThePointerAndItsRowInView) {
    QWidget owner;
    QImage sky(500, 500, QImage::Format_RGB32);
    sky.fill(Qt::darkBlue);
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        const QRect area = screen->availableGeometry();
        for (int y = area.top() + 1; y < area.bottom(); y += 37) {
            for (int dx : {5, 50, 100}) {
                // The table's picture column starts 20 pixels in from the window's left edge.
                const QRect row(area.left() + 20, std::max(area.top(), y - 45), 400, 90);
                const QPoint pointer(row.left() + dx, y);
                ImagePreview* preview = open_image_preview(&owner, sky, "M31", pointer, row);
                const QRect box = preview->frameGeometry();
                EXPECT_TRUE(area.contains(box)) << y;
                EXPECT_FALSE(box.contains(pointer)) << y;
                EXPECT_FALSE(box.intersects(row)) << y;
                preview->close();
            }
        }
    }
}

}  // namespace
