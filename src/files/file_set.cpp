#include "files/file_set.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/file_errors.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zelvaro {
namespace {

Result<void> failure_for(const QString& path, const QString& description) {
    return Result<void>::failure(ErrorKind::io, (QFileInfo(path).fileName() + ": " + description).toStdString());
}

std::filesystem::path native(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// Where the bytes go: the file a symbolic link points to, as editors write it; the link stays.
QString written_path(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() && info.exists() ? info.symLinkTarget() : path;
}

QString error_text(const std::error_code& error) {
    QString text = system_error_text(error.value());
    return text.isEmpty() ? QString::fromLocal8Bit(error.message().c_str()) + "." : text;
}

// A file written in full beside its target, not yet in place. No handle stays open on it:
// QTemporaryFile::close() keeps its handle, and Windows renames no file that is open.
struct Staged {
    QString target;
    QString path;  // empty once it is in place
};

Result<void> stage(const FileToSave& wanted, Staged& staged) {
    staged.target = written_path(wanted.path);
    const QFileInfo target(staged.target);
    QTemporaryFile file(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    errno = 0;
    if (!file.open()) return failure_for(wanted.path, file_error_text(file, last_system_error()));
    errno = 0;
    bool whole = file.write(wanted.bytes) == wanted.bytes.size() && file.flush();
#ifndef _WIN32
    // On the disk before any rename, so that a crash cannot leave a renamed but empty file.
    whole = whole && ::fsync(file.handle()) == 0;
#endif
    if (!whole) return failure_for(wanted.path, file_error_text(file, last_system_error()));
    file.setAutoRemove(false);
    staged.path = file.fileName();
    return {};
}

void remove_staged(std::vector<Staged>& staged) {
    for (Staged& s : staged)
        if (!s.path.isEmpty()) QFile::remove(s.path);
}

// Whether `path` may be replaced: absent, or a regular file that is not read-only.
Result<void> replaceable(const QString& path) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return failure_for(path, "Das Ziel ist keine gewöhnliche Datei.");
    if (target.exists() && !target.isWritable()) return failure_for(path, "Die Datei ist schreibgeschützt.");
    return {};
}

}  // namespace

std::optional<std::string> regular_file_bytes(const std::string& path) {
    constexpr qint64 LIMIT = 16 << 20;
    QFile file(QString::fromStdString(path));
    const QFileInfo info(file);
    if (!info.isFile() || info.size() > LIMIT || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(LIMIT + 1);
    if (bytes.size() > LIMIT || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

Result<void> save_file_set(const FileSet& set, const std::function<bool()>& may_go_on) {
    auto go_on = [&] { return !may_go_on || may_go_on(); };
    std::vector<const FileToSave*> files;
    for (const FileToSave& part : set.parts) files.push_back(&part);
    files.push_back(&set.list);
    for (const FileToSave* file : files)
        if (Result<void> ok = replaceable(file->path); !ok) return ok;

    std::vector<Staged> staged(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (!go_on()) return {};
        if (Result<void> written = stage(*files[i], staged[i]); !written) {
            remove_staged(staged);
            return written;
        }
    }
    // The parts take names the old list does not use, so up to the list's rename the old set
    // stays whole, and a part put in place before a failure is only a file too many.
    for (size_t i = 0; i < staged.size(); ++i) {
        if (!go_on()) return {};
        std::error_code error;
        std::filesystem::rename(native(staged[i].path), native(staged[i].target), error);
        if (error) {
            remove_staged(staged);
            return failure_for(files[i]->path, error_text(error));
        }
        staged[i].path.clear();
    }
    for (const QString& old : set.obsolete) {
        if (!go_on()) return {};
        QFile::remove(old);
    }
    return {};
}

}  // namespace zelvaro
