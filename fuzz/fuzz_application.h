#pragma once
// The one Qt application object a fuzz target that needs Qt keeps for its whole run.
#include <QGuiApplication>
#include <cstdlib>
#include <type_traits>

namespace zelvaro::fuzzing {

// Built on the first call and kept; a GUI application gets the offscreen platform, since
// QImage and QPainter want one but no display is needed.
template <typename Application>
Application& fuzz_application(const char* name) {
    if constexpr (std::is_base_of_v<QGuiApplication, Application>) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static Application application(argc, argv);
    return application;
}

}  // namespace zelvaro::fuzzing
