#include "files/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "files/file_errors.h"

namespace zelvaro {
namespace {

Result<void> save_failure(const QString& description) {
    return Result<void>::failure(ErrorKind::io, description.toStdString());
}

}  // namespace

Result<void> save_atomically(const QString& path, const QByteArray& bytes) {
    // The rename would put a regular file in place of a device or a pipe (for root even in
    // /dev), and opening a pipe to write into it would wait for a reader.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return save_failure("Das Ziel ist keine gewöhnliche Datei.");
    if (target.exists() && !target.isWritable()) return save_failure("Die Datei ist schreibgeschützt.");
    QSaveFile file(path);
    // Each step keeps the system's error number, whose German sentence says more than the
    // file engine's text (often just "Unknown error", and English).
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return save_failure(file_error_text(file, last_system_error()));
    // commit() misses a short write and a failed flush of the buffer and would then rename a
    // cut-off file into place, so both are checked first.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString failure = file_error_text(file, last_system_error());
        file.cancelWriting();
        return save_failure(failure);
    }
    errno = 0;
    if (!file.commit()) return save_failure(file_error_text(file, last_system_error()));
    return {};
}

}  // namespace zelvaro
