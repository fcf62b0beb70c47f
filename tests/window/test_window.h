#pragma once
// The one window the window tests drive: the real `Zelvaro` on a plain widget with a
// recording desktop, set up without any online service unless the test wires one.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <functional>
#include <memory>

#include "fake_desktop.h"
#include "support/event_wait.h"
#include "table/columns.h"
#include "window/loose_spin_box.h"
#include "window/plan_table_model.h"
#include "window_setup.h"
#include "window/zelvaro.h"

namespace zelvaro::testing {

class TestWindow {
public:
    using Adjust = std::function<void(ZelvaroSetup&)>;

    // `adjust` changes the plain set-up (downloads, services, host) before the window is built.
    explicit TestWindow(const Adjust& adjust = {}) {
        ZelvaroSetup setup = plain_setup(desktop, pool);
        if (adjust) adjust(setup);
        app = std::make_unique<Zelvaro>(&root, setup);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    const Controls& c() const { return app->controls(); }
    QTreeView* tree() const { return app->tree(); }
    QModelIndex index(int row, Column column) const { return app->model()->index(row, static_cast<int>(column)); }
    QString cell(int row, Column column) const { return index(row, column).data().toString(); }

    // Large enough that every column and motion finds its place.
    void show() {
        root.resize(1800, 1000);
        root.show();
    }

    // "Nachtplan erstellen" for `date` at `latitude` with `min_altitude`, the rest as the form
    // starts; the defaults are the Berlin night of 2 August 2026 with 33 scheduled rows. A
    // message box fails the test.
    void plan(const QString& date = "2026-08-02", const QString& latitude = "52.52",
              const QString& min_altitude = "25.0") {
        c().date->setText(date);
        c().latitude->setText(latitude);
        c().min_altitude->set_text_value(min_altitude);
        const size_t before = desktop.messages.size();
        c().make_plan->click();
        EXPECT_EQ(desktop.messages.size(), before) << desktop.messages.back().text.toStdString();
    }

    // A motion to `at` in `target`; its screen position is the widget's own mapping of the point.
    QPoint move(QWidget* target, QPoint at) {
        const QPoint screen = target->mapToGlobal(at);
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(screen), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        return screen;
    }
    // A point in the middle height of a cell, `dx` pixels right of its left edge, in viewport
    // coordinates; scrolls the row into view first.
    QPoint in_cell(int row, Column column, int dx = 10) const {
        tree()->scrollTo(index(row, column));
        const QRect cell = tree()->visualRect(index(row, column));
        return {cell.left() + dx, cell.center().y()};
    }
    QPoint move_to_cell(int row, Column column, int dx = 10) { return move(tree()->viewport(), in_cell(row, column, dx)); }

    WorkerPool pool{3};  // outlives the window, as the program's does
    FakeDesktop desktop;
    QWidget root;
    std::unique_ptr<Zelvaro> app;
};

}  // namespace zelvaro::testing
