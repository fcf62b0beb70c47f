// The window tests need a GUI application (fonts, painting, widgets); without a display they
// run on the offscreen platform, with one screen larger than any test window, as under ctest.
// On Windows they use the system's own: the MinGW cross-built Qt they run with under Wine has
// no offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv) {
#ifndef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELVARO_SOURCE_DIR "/tests/window/large_screen.json");
#endif
    // Whatever reaches the program's own settings lands in a test folder, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
