#pragma once
// A list and the files it names, replaced together: at every moment the set on disk is the old
// one whole or the new one whole, whatever fails and wherever the program is stopped.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "files/atomic_save.h"

namespace zelvaro {

struct FileSet {
    // The files the list names. None of their paths may hold a file the old list names
    // (the caller chooses other names for those), so writing them leaves the old set as it was.
    std::vector<FileToSave> parts;
    FileToSave list;                // renamed into place last: from then on the new set counts
    std::vector<QString> obsolete;  // files only the old list named, removed after the list
};

// Refuses first, before anything is written, a path of the set that is there but is no regular
// file (a folder, a pipe, a device) or is read-only. Then writes every file to a temporary file
// beside it and flushes it to the disk; only when all are whole does it rename the parts into
// place, then the list, then remove the obsolete files. A failure before the list's rename
// removes what it wrote. A failure is ErrorKind::io, described after the file's name.
// `may_go_on`, for tests, is asked before every step on the disk; false stops there as a kill would.
Result<void> save_file_set(const FileSet& set, const std::function<bool()>& may_go_on = {});

// The set of files of any type with a UTF-8 `name` (the path) and `bytes`.
template <typename File>
FileSet file_set(const std::vector<File>& parts, const File& list, const std::vector<std::string>& obsolete) {
    FileSet set;
    for (const File& part : parts)
        set.parts.push_back({QString::fromStdString(part.name), QByteArray::fromStdString(part.bytes)});
    set.list = {QString::fromStdString(list.name), QByteArray::fromStdString(list.bytes)};
    for (const std::string& path : obsolete) set.obsolete.push_back(QString::fromStdString(path));
    return set;
}

// The bytes of the regular file at `path` (UTF-8), up to 16 MB; none for anything else or a
// file that cannot be read.
std::optional<std::string> regular_file_bytes(const std::string& path);

}  // namespace zelvaro
