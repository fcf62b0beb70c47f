#include "files/atomic_save.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace zelvaro {

std::optional<QString> save_atomically(const QString& path, const QByteArray& bytes) {
    // The rename would put a regular file in place of a device or a pipe (for root even in
    // /dev), and opening a pipe to write into it would wait for a reader.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return QString("Das Ziel ist keine gewöhnliche Datei.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // commit() misses a short write and a failed flush of the buffer and would then rename a
    // cut-off file into place, so both are checked first. The file engine's own text for them
    // is often just "Unknown error"; the system's is better.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        int system_error = errno;
        QString failure = system_error ? qt_error_string(system_error) : file.errorString();
        file.cancelWriting();
        return failure;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace zelvaro
