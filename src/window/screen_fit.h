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

// The free area of the screen under `pointer` (the primary screen when none is).
QRect free_area_at(QPoint pointer);

// Moves a pop-up beside the pointer as popup_position places it on the pointer's screen.
void place_popup(QWidget* popup, QPoint pointer, QPoint offset);

// Sizes the main window to what its content asks for, at least its minimum, and no larger
// than the free area of its screen less a window frame, and moves it inside that area where
// its position would leave part of it outside.
void fit_to_screen(QWidget* window);

}  // namespace zelvaro
