#include "files/small_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "files/file_errors.h"

namespace zelvaro {

SmallFile read_small_file(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    if (!info.exists()) return {info.isSymLink() ? SmallFileFault::not_regular : SmallFileFault::missing, {}, {}};
    if (!info.isFile()) return {SmallFileFault::not_regular, {}, {}};
    if (info.size() > limit) return {SmallFileFault::too_large, {}, {}};
    QFile file(path);
    errno = 0;  // each step's own error number, not one left by an earlier call
    if (!file.open(QIODevice::ReadOnly)) return {SmallFileFault::unreadable, {}, file_error_text(file, last_system_error())};
    // Checked again on the open file: it may have been swapped since.
    if (file.isSequential()) return {SmallFileFault::not_regular, {}, {}};
    errno = 0;
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) return {SmallFileFault::unreadable, {}, file_error_text(file, last_system_error())};
    if (bytes.size() > limit) return {SmallFileFault::too_large, {}, {}};
    return {SmallFileFault::none, std::move(bytes), {}};
}

}  // namespace zelvaro
