#include "window/atomic_save.h"

#include <QSaveFile>
#include <cerrno>

namespace zelvaro {

std::optional<QString> save_atomically(const QString& path, const QByteArray& bytes) {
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
