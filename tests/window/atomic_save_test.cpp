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

#include "file_size_limit.h"
#endif
#include "files/atomic_save.h"

using namespace zelvaro;
#ifndef _WIN32
using zelvaro::testing::FileSizeLimit;
#endif

namespace {

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

TEST(AtomicSave, ReplacesTheFileWhole) {
    QTemporaryDir dir;
    QString path = dir.filePath("plan.csv");
    EXPECT_EQ(save_atomically(path, "alt"), std::nullopt);
    EXPECT_EQ(save_atomically(path, "neu\r\n"), std::nullopt);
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
        ASSERT_EQ(save_atomically(path, "vorher"), std::nullopt);
        std::optional<QString> failure;
        {
            FileSizeLimit limit(4096);
            failure = save_atomically(path, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(failure) << size;
        EXPECT_EQ(*failure, qt_error_string(EFBIG)) << size;
        EXPECT_EQ(read(path), "vorher") << size;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.json"}) << size;
    }
}

TEST(AtomicSave, MissingAndClosedFoldersAreRefused) {
    for (QString path : {"/nonexistent/plan.csv", "/proc/plan.csv"}) {
        std::optional<QString> failure = save_atomically(path, "x");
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
        std::optional<QString> failure = save_atomically(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path) && !QFileInfo(path).isFile()) << path.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});  // no temporary file left
}
#else
TEST(AtomicSave, AMissingFolderAReadOnlyFileAndADeviceNameAreRefused) {
    QTemporaryDir dir;
    const QString read_only = dir.filePath("schreibgeschuetzt.csv");
    ASSERT_EQ(save_atomically(read_only, "vorher"), std::nullopt);
    ASSERT_TRUE(QFile::setPermissions(read_only, QFile::ReadOwner));
    for (const QString& path : {dir.filePath("fehlt/plan.csv"), read_only, dir.filePath("NUL")}) {
        std::optional<QString> failure = save_atomically(path, "x");
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->isEmpty());
    }
    EXPECT_EQ(read(read_only), "vorher");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"schreibgeschuetzt.csv"});
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner);
}
#endif
