#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>

#include "window/app_identity.h"

namespace {

// The keys of the desktop file's [Desktop Entry] group.
QMap<QString, QString> desktop_entry(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QMap<QString, QString> keys;
    QTextStream in(&file);
    bool in_entry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('[')) in_entry = line == "[Desktop Entry]";
        else if (const qsizetype at = line.indexOf('='); in_entry && at > 0) keys[line.left(at)] = line.mid(at + 1);
    }
    return keys;
}

}  // namespace

// X11 shells match StartupWMClass against the window's class, which Qt takes from the
// application's name; Wayland shells match the app id, the desktop file's name.
TEST(AppIdentity, TheWindowClassAndTheAppIdAreThoseOfTheDesktopFile) {
    const QString name = QGuiApplication::applicationName();
    const QString id = QGuiApplication::desktopFileName();
    zelvaro::set_application_identity();
    const QString desktop_id = QGuiApplication::desktopFileName();
    const QMap<QString, QString> entry =
        desktop_entry(ZELVARO_SOURCE_DIR "/packaging/linux/" + desktop_id + ".desktop");
    EXPECT_EQ(desktop_id, "org.example.zelvaro.Zelvaro");
    EXPECT_EQ(entry.value("StartupWMClass"), QGuiApplication::applicationName());
    EXPECT_EQ(entry.value("StartupWMClass"), "Zelvaro");
    EXPECT_EQ(entry.value("StartupNotify"), "true");
    EXPECT_EQ(entry.value("Exec"), "zelvaro");
    QGuiApplication::setApplicationName(name);  // the other tests run as before
    QGuiApplication::setApplicationVersion({});
    QGuiApplication::setDesktopFileName(id);
}
