#include "files/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "files/file_errors.h"

namespace zelvaro {
namespace {

// Qt's Windows file engine reports through GetLastError, not errno, and its text there is in
// the system's own language; errno would only hold what some earlier call left behind.
int system_error() {
#ifdef _WIN32
    return 0;
#else
    return errno;
#endif
}

// The German description of what went wrong, or none.
std::optional<QString> save_failure(const QString& path, const QByteArray& bytes) {
    // The rename would put a regular file in place of a device or a pipe (for root even in
    // /dev), and opening a pipe to write into it would wait for a reader.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return QString("Das Ziel ist keine gewöhnliche Datei.");
    if (target.exists() && !target.isWritable()) return QString("Die Datei ist schreibgeschützt.");
    QSaveFile file(path);
    // Each step keeps the system's error number, whose German sentence says more than the
    // file engine's text (often just "Unknown error", and English).
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return file_error_text(file, system_error());
    // commit() misses a short write and a failed flush of the buffer and would then rename a
    // cut-off file into place, so both are checked first.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        QString failure = file_error_text(file, system_error());
        file.cancelWriting();
        return failure;
    }
    errno = 0;
    if (!file.commit()) return file_error_text(file, system_error());
    return std::nullopt;
}

}  // namespace

Result<void> save_atomically(const QString& path, const QByteArray& bytes) {
    if (std::optional<QString> failure = save_failure(path, bytes))
        return Result<void>::failure(ErrorKind::io, failure->toStdString());
    return {};
}

std::optional<QString> save_in_order(const std::vector<FileToSave>& files) {
    for (const FileToSave& file : files)
        if (Result<void> saved = save_atomically(file.path, file.bytes); !saved)
            return QFileInfo(file.path).fileName() + ": " + QString::fromStdString(saved.message());
    return std::nullopt;
}

}  // namespace zelvaro
