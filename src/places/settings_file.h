#pragma once
// The program's own settings file, shared by every window and the command line. Each kind of
// entry (the saved places, and whatever else is kept between runs) is a section of its own;
// a change to one section is made to the file as it is at that moment, under a lock every
// store on this file takes, so that two windows never undo each other's changes.
#include <QString>
#include <functional>
#include <memory>

#include "base/result.h"

class QSettings;

namespace zelvaro {

// A settings file larger than this is not read: nothing the program keeps comes near it.
inline constexpr qint64 MAX_SETTINGS_FILE_BYTES = 4 * 1024 * 1024;

// What keeps the settings as a whole from being read; the sections then count as empty.
enum class SettingsDamage {
    none,
    unreadable,   // Qt could not read or parse the file
    not_regular,  // a pipe, a device, a folder, a link to nowhere or a loop
    too_large,    // over MAX_SETTINGS_FILE_BYTES
};

// One change in the making: the settings as read a moment ago, to read from and write to.
struct SettingsChange {
    QSettings& settings;
    // For a section that found entries it cannot use and would drop: keeps the file as it is
    // beside it as "<file>.defekt". Called before the section writes anything.
    std::function<Result<void>()> keep_damaged_copy;
};

class SettingsFile {
public:
    // The program's own settings in the native place: ~/.config/Zelvaro/Zelvaro.conf (or under
    // XDG_CONFIG_HOME) on Linux, the registry on Windows.
    static std::unique_ptr<SettingsFile> user_settings();
    // An INI file at `path`.
    static std::unique_ptr<SettingsFile> ini_file(const QString& path);
    ~SettingsFile();

    // Where the settings live, as the user would look for them.
    QString location() const;

    // Hands the settings as they are now to `read`, unless they are damaged; says which.
    SettingsDamage read(const std::function<void(QSettings&)>& read) const;

    // Makes one change: under the lock, reads the file anew, lets `apply` change its section
    // and writes the whole file atomically. A damaged file is first moved aside to
    // "<file>.defekt" and `apply` starts from empty settings. When `apply` fails it has written
    // nothing, and nothing is written. A failure of the file is ErrorKind::io with the reason
    // as a sentence for after a colon, "kein Schreibzugriff auf „…“."
    Result<void> change(const std::function<Result<void>(SettingsChange&)>& apply);

private:
    SettingsFile(bool in_file, QString path, std::function<std::unique_ptr<QSettings>()> open);
    SettingsDamage damage_of_file() const;
    Result<void> move_aside() const;
    Result<void> keep_copy() const;

    bool in_file_;   // false: the registry
    QString path_;   // the INI file, or the lock's folder for the registry
    std::function<std::unique_ptr<QSettings>()> open_;
};

}  // namespace zelvaro
