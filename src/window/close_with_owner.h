#pragma once
// Secondary windows do not outlive the main window on the screen.
class QWidget;

namespace zelvaro {

// Closes `window` whenever `owner` gets a close event. The watch ends with `window`.
void close_with_owner(QWidget* window, QWidget* owner);

}  // namespace zelvaro
