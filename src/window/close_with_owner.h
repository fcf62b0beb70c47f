#pragma once
// How secondary windows close besides their window manager's button: with the main window,
// and on Escape.
class QWidget;

namespace zelvaro {

// Closes `window` whenever `owner` gets a close event. The watch ends with `window`.
void close_with_owner(QWidget* window, QWidget* owner);

// Closes `window` on Escape pressed anywhere in it that does not use the key itself.
void close_on_escape(QWidget* window);

}  // namespace zelvaro
