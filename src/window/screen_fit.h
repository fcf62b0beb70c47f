#pragma once
// Windows and pop-ups kept on the screen they open on, inside the part the desktop leaves free
// (panels and docks excluded).
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zelvaro {

// Where a pop-up of `size` opens for the pointer at `pointer`: at pointer + `offset` where it
// fits in `free_area`; else on the other side of the pointer, the same distance away; else
// pushed inside the area, its top-left corner first.
QPoint popup_position(QSize size, QPoint pointer, QPoint offset, const QRect& free_area);

// Where a preview of `size` opens for the pointer at `pointer` over a row whose picture lies
// at `row_picture` (screen coordinates): right of that picture, so that the pointer, the
// thumbnail and the night bar stay in view; else left of the pointer; else below or above the
// row. The first place that fits in `free_area` wins; where none does, it is pushed inside
// the area, and it never covers the pointer unless the area leaves no other room.
QPoint preview_position(QSize size, QPoint pointer, const QRect& row_picture, const QRect& free_area);

// The free area of the screen under `pointer` (the primary screen when none is).
QRect free_area_at(QPoint pointer);

// Moves a pop-up beside the pointer as popup_position places it on the pointer's screen.
void place_popup(QWidget* popup, QPoint pointer, QPoint offset);

// The size the main window opens at on a screen whose free area is `free_area`: what its
// content asks for, grown on a large screen toward a comfortable size (up to 1600 × 1000 and
// 90 % of the free area), never below `minimum`, and no larger than the free area less a
// window frame unless the minimum needs it.
QSize opening_size(QSize content, QSize minimum, const QRect& free_area);

// Sizes the main window by opening_size on its screen and moves it inside that screen's free
// area where its position would leave part of it outside.
void fit_to_screen(QWidget* window);

}  // namespace zelvaro
