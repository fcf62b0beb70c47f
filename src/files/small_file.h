#pragma once
// Reading a file that the program keeps or is given, without being led astray by what is at
// the path: a pipe would wait for ever, a device would never end, a folder has no bytes.
#include <QByteArray>
#include <QString>

namespace zelvaro {

enum class SmallFileFault {
    none,
    missing,      // nothing at the path
    not_regular,  // a pipe, a device, a folder, a link to nowhere or a link loop
    too_large,    // more bytes than the limit
    unreadable,   // there, but the system refused to read it (`reason` says why, in German)
};

struct SmallFile {
    SmallFileFault fault = SmallFileFault::none;
    QByteArray bytes;  // all of them, when fault is none
    QString reason;    // for unreadable
};

// The bytes of the regular file at `path` (a link to one is followed), at most `limit` of them.
SmallFile read_small_file(const QString& path, qint64 limit);

}  // namespace zelvaro
