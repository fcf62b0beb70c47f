#include "places/settings_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include "files/atomic_save.h"
#include "files/small_file.h"

namespace zelvaro {
namespace {

constexpr const char* ORGANISATION = "Zelvaro";
constexpr const char* PROGRAM = "Zelvaro";
// Long enough for another window's change, short enough not to freeze this one for long.
constexpr int LOCK_WAIT_MS = 5000;

std::string quoted(const QString& path) { return "„" + path.toStdString() + "“"; }

Result<void> refused(const std::string& why) { return Result<void>::failure(ErrorKind::io, why); }

// QLockFile's own wait sleeps 100 ms and longer between tries; another window's change takes
// a few milliseconds.
bool take(QLockFile& lock) {
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > LOCK_WAIT_MS) return false;
        QThread::msleep(2);
    }
    return true;
}

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::user_settings() {
#ifdef Q_OS_WIN
    const QString lock_folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + ORGANISATION;
    return std::unique_ptr<SettingsFile>(new SettingsFile(false, lock_folder, [] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ORGANISATION, PROGRAM);
    }));
#else
    // Where Qt's native format keeps them, read as a plain INI file: so that the file is looked
    // at before Qt opens it, and no system-wide file is mixed in.
    return ini_file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + ORGANISATION +
                    "/" + PROGRAM + ".conf");
#endif
}

std::unique_ptr<SettingsFile> SettingsFile::ini_file(const QString& path) {
    return std::unique_ptr<SettingsFile>(
        new SettingsFile(true, path, [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }));
}

SettingsFile::SettingsFile(bool in_file, QString path, std::function<std::unique_ptr<QSettings>()> open)
    : in_file_(in_file), path_(std::move(path)), open_(std::move(open)) {}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::location() const { return in_file_ ? path_ : open_()->fileName(); }

namespace {

// The settings as a file holds them, in a QSettings of their own. Qt keeps what it read of a
// file in a cache by its name for the whole process, trusting size and time stamp, and would
// hide a change by another window and a file that did not parse; a private copy of the bytes
// read just now has neither problem.
// No handle stays open on the copy: QTemporaryFile::close() keeps its handle, and on Windows
// QSettings could then not put the changed file in its place.
struct TemporaryCopy {
    explicit TemporaryCopy(QString path) : path(std::move(path)) {}
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    ~TemporaryCopy() { QFile::remove(path); }
    const QString path;
};

struct Opened {
    std::unique_ptr<TemporaryCopy> copy;
    std::unique_ptr<QSettings> settings;
    SettingsDamage damage = SettingsDamage::none;
    bool skipped_lines = false;  // Qt would leave them out when it writes the file again
};

SettingsDamage damage_of(SmallFileFault fault) {
    switch (fault) {
    case SmallFileFault::none:
    case SmallFileFault::missing: return SettingsDamage::none;
    case SmallFileFault::not_regular: return SettingsDamage::not_regular;
    case SmallFileFault::too_large: return SettingsDamage::too_large;
    case SmallFileFault::unreadable: break;
    }
    return SettingsDamage::unreadable;
}

Opened open_copy(const QString& path) {
    Opened opened;
    const SmallFile file = read_small_file(path, MAX_SETTINGS_FILE_BYTES);
    opened.damage = damage_of(file.fault);
    if (opened.damage != SettingsDamage::none) return opened;
    {
        QTemporaryFile copy(QDir::temp().filePath("zelvaro-einstellungen-XXXXXX.conf"));
        if (!copy.open() || copy.write(file.bytes) != file.bytes.size() || !copy.flush()) {
            opened.damage = SettingsDamage::unreadable;
            return opened;
        }
        copy.setAutoRemove(false);
        opened.copy = std::make_unique<TemporaryCopy>(copy.fileName());
    }
    opened.settings = std::make_unique<QSettings>(opened.copy->path, QSettings::IniFormat);
    // A section Qt could not even find the end of; a stray line inside a section is only
    // skipped, and noticed once every section has been read.
    if (opened.settings->status() != QSettings::NoError) opened.damage = SettingsDamage::unreadable;
    // Asking for the keys at the top parses every section as allKeys() would, without
    // listing and sorting every key of every section.
    opened.settings->childKeys();
    opened.skipped_lines = opened.settings->status() == QSettings::FormatError;
    return opened;
}

}  // namespace

SettingsDamage SettingsFile::damage_of_file() const {
    if (!in_file_) return SettingsDamage::none;
    return damage_of(read_small_file(path_, MAX_SETTINGS_FILE_BYTES).fault);
}

SettingsDamage SettingsFile::read(const std::function<void(QSettings&)>& read) const {
    if (!in_file_) {
        std::unique_ptr<QSettings> settings = open_();
        if (settings->status() != QSettings::NoError) return SettingsDamage::unreadable;
        read(*settings);
        return SettingsDamage::none;
    }
    Opened opened = open_copy(path_);
    if (opened.damage != SettingsDamage::none) return opened.damage;
    read(*opened.settings);
    return SettingsDamage::none;
}

Result<void> SettingsFile::change(const std::function<Result<void>(SettingsChange&)>& apply) {
    const QString lock_path = in_file_ ? path_ + ".change.lock" : path_ + "/settings.change.lock";
    const std::string no_access = "kein Schreibzugriff auf " + quoted(location()) + ".";
    if (!QDir().mkpath(QFileInfo(lock_path).path())) return refused(no_access);
    QLockFile lock(lock_path);
    if (!take(lock)) {
        if (lock.error() == QLockFile::LockFailedError)
            return refused(quoted(location()) + " wird gerade von einem anderen Zelvaro geändert.");
        return refused(no_access);
    }
    Opened opened;
    if (in_file_) {
        opened = open_copy(path_);
        if (opened.damage != SettingsDamage::none) {
            if (Result<void> moved = move_aside(); !moved) return moved;
            opened = open_copy(path_);
            if (opened.damage != SettingsDamage::none) return refused(no_access);
        }
    } else {
        opened.settings = open_();
    }
    if (opened.skipped_lines)
        if (Result<void> kept = keep_copy(); !kept) return kept;
    QSettings& settings = *opened.settings;
    SettingsChange change{settings, [this] { return keep_copy(); }};
    if (Result<void> applied = apply(change); !applied) return applied;
    settings.sync();
    if (settings.status() == QSettings::AccessError) return refused(no_access);
    if (!in_file_) return {};
    const SmallFile written = read_small_file(opened.copy->path, MAX_SETTINGS_FILE_BYTES);
    if (written.fault == SmallFileFault::too_large)
        return refused("die Einstellungen würden größer als 4 MB.");
    if (written.fault != SmallFileFault::none) return refused(no_access);
    if (Result<void> saved = save_atomically(path_, written.bytes); !saved)
        return refused(quoted(location()) + ": " + saved.message());
    return {};
}

Result<void> SettingsFile::move_aside() const {
    // Qt writes no file it could not read; what could not be read stays beside the new
    // settings, for the user to look at.
    if (!in_file_ || (!QFileInfo(path_).exists() && !QFileInfo(path_).isSymLink())) return {};
    const QString kept = path_ + ".defekt";
    QFile::remove(kept);
    if (!QFile::rename(path_, kept))
        return refused(quoted(path_) + " ließ sich nicht als " + quoted(kept) + " beiseitelegen.");
    return {};
}

Result<void> SettingsFile::keep_copy() const {
    if (!in_file_) return {};
    const QString kept = path_ + ".defekt";
    QFile::remove(kept);
    if (!QFile::copy(path_, kept)) return refused(quoted(path_) + " ließ sich nicht nach " + quoted(kept) + " kopieren.");
    return {};
}

}  // namespace zelvaro
