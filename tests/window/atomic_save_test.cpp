#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "file_size_limit.h"
#endif
#include "files/atomic_save.h"
#include "files/file_errors.h"

using namespace zelvaro;
#ifndef _WIN32
using zelvaro::testing::FileSizeLimit;
#endif

namespace {

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What a save says when it fails (always as a file fault), or none.
std::optional<QString> failure_of(const QString& path, const QByteArray& bytes) {
    const Result<void> saved = save_atomically(path, bytes);
    if (saved) return std::nullopt;
    EXPECT_EQ(saved.kind(), ErrorKind::io);
    return QString::fromStdString(saved.message());
}

}  // namespace

TEST(AtomicSave, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    QString path = dir.filePath("plan.csv");
    EXPECT_EQ(failure_of(path, "alt"), std::nullopt);
    EXPECT_EQ(failure_of(path, "neu\r\n"), std::nullopt);
    EXPECT_EQ(read(path), "neu\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.csv"});
}

#ifndef _WIN32
TEST(AtomicSave, AWriteThatFailsHalfWayLeavesThePreviousFile) {
    // Both ways a write can fail: in one large write, and when the buffer of small writes is
    // flushed at the end, which the save file's commit alone does not notice.
    for (int size : {100000, 6000}) {
        QTemporaryDir dir;
        QString path = dir.filePath("plan.json");
        ASSERT_EQ(failure_of(path, "vorher"), std::nullopt);
        std::optional<QString> failure;
        {
            FileSizeLimit limit(4096);
            failure = failure_of(path, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(failure) << size;
        EXPECT_EQ(*failure, QString("Die Datei ist zu groß.")) << size;
        EXPECT_EQ(read(path), "vorher") << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.json"}) << size;
    }
}

TEST(AtomicSave, MissingAndClosedFoldersAreRefused) {
    for (QString path : {"/nonexistent/plan.csv", "/proc/plan.csv"}) {
        std::optional<QString> failure = failure_of(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->isEmpty());
    }
}

// The rename replaced a pipe or a device (for root even /dev/full) with a regular file and
// reported success; such a target is refused and stays what it was.
TEST(AtomicSave, APipeOrADeviceIsNeverReplacedByAFile) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("rohr.csv"), device = dir.filePath("voll.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::vector<QString> targets{pipe, dir.path()};
    // The same device as /dev/full, where the system allows making one.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0) targets.push_back(device);
    for (const QString& path : targets) {
        std::optional<QString> failure = failure_of(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path) && !QFileInfo(path).isFile()) << path.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});  // no temporary file left
}

// The reasons a save fails, in German, whatever language the system speaks.
TEST(AtomicSave, FailuresAreDescribedInGerman) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("ordner");
    QString read_only = dir.filePath("nurlesen.json");
    ASSERT_EQ(failure_of(read_only, "alt"), std::nullopt);
    QFile::setPermissions(read_only, QFile::ReadOwner);
    struct Case { const char* what; QString path; QString failure; bool as_root = true; };
    const Case cases[] = {
        {"missing folder", dir.filePath("fehlt/plan.csv"), "Die Datei oder der Ordner wurde nicht gefunden."},
        {"closed folder", "/proc/plan.csv", "Die Datei oder der Ordner wurde nicht gefunden."},
        {"a folder", dir.filePath("ordner"), "Das Ziel ist keine gewöhnliche Datei."},
        {"a path through a file", read_only + "/plan.csv", "Ein Teil des Pfades ist kein Ordner."},
        {"read-only file", read_only, "Die Datei ist schreibgeschützt.", false},  // root may write it
    };
    for (const Case& c : cases) {
        if (!c.as_root && ::geteuid() == 0) continue;
        EXPECT_EQ(failure_of(c.path, "x"), c.failure) << c.what;
    }
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(FileErrors, SystemErrorsAndQtsKindsOfFailure) {
    const std::pair<int, const char*> sentences[] = {
        {EACCES, "Zugriff verweigert: Für diese Datei oder diesen Ordner fehlt die Berechtigung."},
        {EPERM, "Zugriff verweigert: Für diese Datei oder diesen Ordner fehlt die Berechtigung."},
        {ENOSPC, "Auf dem Datenträger ist nicht genug Platz."},
        {EROFS, "Das Laufwerk ist schreibgeschützt."},
        {EISDIR, "Das Ziel ist ein Ordner, keine gewöhnliche Datei."},
        {EFBIG, "Die Datei ist zu groß."},
        {0, ""},
        {EDOM, ""},
    };
    for (const auto& [number, sentence] : sentences) EXPECT_EQ(system_error_text(number), sentence) << number;
    // Without a system error the kind of failure speaks, Qt's text only in brackets.
    QTemporaryDir dir;
    QFile missing(dir.filePath("fehlt.csv"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(file_error_text(missing, ENOENT), "Die Datei oder der Ordner wurde nicht gefunden.");
    EXPECT_EQ(file_error_text(missing, 0), "Die Datei konnte nicht geöffnet werden (" + missing.errorString() + ").");
}
#else
TEST(AtomicSave, AMissingFolderAReadOnlyFileAndADeviceNameAreRefused) {
    QTemporaryDir dir;
    const QString read_only = dir.filePath("schreibgeschuetzt.csv");
    ASSERT_EQ(failure_of(read_only, "vorher"), std::nullopt);
    ASSERT_TRUE(QFile::setPermissions(read_only, QFile::ReadOwner));
    for (const QString& path : {dir.filePath("fehlt/plan.csv"), read_only, dir.filePath("NUL")}) {
        std::optional<QString> failure = failure_of(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->isEmpty());
    }
    EXPECT_EQ(read(read_only), "vorher");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"schreibgeschuetzt.csv"});
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner);
}
#endif
