#pragma once
// Writing a whole file so that it is either all there or, on failure, the file that was there
// before is left untouched.
#include <QByteArray>
#include <QString>
#include <vector>

#include "base/result.h"

namespace zelvaro {

// Writes through a temporary file beside `path` and renames it into place; a failure is
// ErrorKind::io with a German description. A target that is there but no regular file (a
// device, a pipe, a folder) is refused, and so is a read-only file.
Result<void> save_atomically(const QString& path, const QByteArray& bytes);

// A file and the bytes it is to hold.
struct FileToSave {
    QString path;
    QByteArray bytes;
};

}  // namespace zelvaro
