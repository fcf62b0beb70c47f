/*
 * Keeps one copy of the catalogue file and reads it back with its day. That day is stored only as
 * the file's modification time, which is why keeping unchanged bytes still has to set it.
 */
#include "files/catalogue_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "files/atomic_save.h"

namespace zelvaro {

QString catalogue_cache_path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/zelvaro/openngc.csv";
}

void keep_catalogue_file(const QString& path, const QByteArray& bytes) {
    // The same file as kept is only dated anew: a start does not write 4 MB the disk holds.
    QFile kept(path);
    // Comparing sizes first spares reading a file that differs anyway; if any step fails, the full
    // write below takes over.
    if (QFileInfo(path).isFile() && kept.size() == bytes.size() && kept.open(QIODevice::ReadWrite) &&
        kept.readAll() == bytes && kept.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime))
        return;
    // Windows does not let a file be replaced while it is held open.
    kept.close();
    QDir().mkpath(QFileInfo(path).path());
    save_atomically(path, bytes);
}

std::optional<KeptCatalogue> kept_catalogue_file(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    KeptCatalogue kept{file.readAll(), QFileInfo(path).lastModified().date()};
    // readAll has no failure result of its own; without this check a partly read file would pass
    // as whole.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return kept;
}

QString kept_catalogue_note(const QDate& saved) {
    return "Katalogdaten vom " + saved.toString("dd.MM.yyyy") + " (ohne Netz)";
}

}  // namespace zelvaro
