/*
 * Hands the program's name, version and desktop file name to Qt's static setters, each converted
 * by qt_text first.
 */
#include "window/app_identity.h"

#include <QGuiApplication>

#include "base/app_info.h"
#include "window/qt_text.h"

namespace zelvaro {

void set_application_identity() {
    QGuiApplication::setApplicationName(qt_text(APP_NAME));
    QGuiApplication::setApplicationVersion(qt_text(VERSION));
    QGuiApplication::setDesktopFileName(qt_text(APP_ID));
}

}  // namespace zelvaro
