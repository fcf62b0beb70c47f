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

// Several files, each whole, in the order given; stops at the first failure (ErrorKind::io) and
// describes it after the failed file's name ("plan_4x60s.esq: …"), so that the files before it
// stay written and none after it is touched.
struct FileToSave {
    QString path;
    QByteArray bytes;
};
Result<void> save_in_order(const std::vector<FileToSave>& files);

}  // namespace zelvaro
