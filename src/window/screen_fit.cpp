#include "window/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zelvaro {
namespace {

// The window manager's title bar and border, which the window's own size leaves out; a
// typical allowance, since the real frame is known only once the window is shown.
constexpr QSize FRAME_ALLOWANCE{16, 40};
// What the window grows to at most by itself on a large screen.
constexpr QSize COMFORTABLE{1600, 1000};

// One axis: after the pointer, else before it, else as far in as the area allows.
int axis_position(int pointer, int offset, int length, int area_start, int area_length) {
    const int area_end = area_start + area_length;
    const int after = pointer + offset;
    if (after + length <= area_end) return std::max(after, area_start);
    const int before = pointer - offset - length;
    if (before >= area_start) return before;
    return std::max(area_start, area_end - length);
}

}  // namespace

QPoint popup_position(QSize size, QPoint pointer, QPoint offset, const QRect& free_area) {
    return {axis_position(pointer.x(), offset.x(), size.width(), free_area.left(), free_area.width()),
            axis_position(pointer.y(), offset.y(), size.height(), free_area.top(), free_area.height())};
}

QPoint preview_position(QSize size, QPoint pointer, const QRect& row_picture, const QRect& area) {
    constexpr int GAP = 12;
    // Vertically beside the pointer: from just below it, pulled up as far as the area needs.
    auto beside_y = [&] { return std::clamp(pointer.y() + GAP, area.top(), std::max(area.top(), area.bottom() + 1 - size.height())); };
    auto beside_x = [&] { return std::clamp(pointer.x() + GAP, area.left(), std::max(area.left(), area.right() + 1 - size.width())); };
    const QPoint candidates[] = {
        {std::max(row_picture.right() + 1, pointer.x()) + GAP, beside_y()},
        {pointer.x() - GAP - size.width(), beside_y()},
        {beside_x(), row_picture.bottom() + 1 + GAP},
        {beside_x(), row_picture.top() - GAP - size.height()},
    };
    for (QPoint at : candidates)
        if (area.contains(QRect(at, size))) return at;
    return popup_position(size, pointer, {GAP, GAP}, area);
}

QRect free_area_at(QPoint pointer) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(pointer, QSize(1 << 20, 1 << 20));
}

void place_popup(QWidget* popup, QPoint pointer, QPoint offset) {
    popup->move(popup_position(popup->size(), pointer, offset, free_area_at(pointer)));
}

QSize opening_size(QSize content, QSize minimum, const QRect& free_area) {
    // Room for more rows and every column where the screen has it; the content's own size
    // where it does not (a 1366 × 768 laptop keeps the size the content asks for).
    const QSize comfortable = QSize(std::min(COMFORTABLE.width(), free_area.width() * 9 / 10),
                                    std::min(COMFORTABLE.height(), free_area.height() * 9 / 10));
    const QSize wanted = content.expandedTo(comfortable).expandedTo(minimum);
    // Never below the minimum, even on a screen smaller than it.
    return wanted.boundedTo(free_area.size() - FRAME_ALLOWANCE).expandedTo(minimum);
}

void fit_to_screen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return window->resize(window->sizeHint().expandedTo(window->minimumSize()));
    const QRect area = screen->availableGeometry();
    const QSize size = opening_size(window->sizeHint(), window->minimumSize(), area);
    window->resize(size);
    // A position asked for before (or given by the platform) may leave the larger window
    // hanging over the edge: pull it back inside, frame included.
    const QSize outer = size + FRAME_ALLOWANCE;
    const QPoint at = window->pos();
    window->move(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                 std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

}  // namespace zelvaro
