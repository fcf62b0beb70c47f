#pragma once
// Who the running program is to the desktop: the application's name, which X11 shells read
// as the window class (the desktop file's StartupWMClass), and the desktop file's name, which
// is the app id on Wayland. Without them a shell shows a generic icon and cannot pin the window.

namespace zelvaro {

// Call once, after the application object exists and before a window is shown.
void set_application_identity();

}  // namespace zelvaro
