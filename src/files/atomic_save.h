#pragma once
// Writing a whole file so that it is either all there or, on failure, the file that was there
// before is left untouched.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvaro {

// Writes through a temporary file beside `path` and renames it into place; a German
// description of the failure, or none. A target that is there but no regular file (a device,
// a pipe, a folder) is refused, and so is a read-only file.
std::optional<QString> save_atomically(const QString& path, const QByteArray& bytes);

}  // namespace zelvaro
