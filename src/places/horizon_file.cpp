/*
 * Loads a horizon file whole, within a size limit, and leaves the parsing to read_horizon; it also
 * words the message for a successful load. Failures on the way to the bytes come back as
 * ErrorKind::io, with the file's name in the sentence.
 */
#include "places/horizon_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "files/file_errors.h"

namespace zelvaro {

Result<HorizonFile> load_horizon_file(const QString& path) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    auto refused = [&](const std::string& why) {
        return Result<HorizonFile>::failure(ErrorKind::io, "Die Horizontdatei „" + name + "“ " + why);
    };
    QFile file(path);
    if (!QFileInfo(path).isFile()) return refused("wurde nicht gefunden.");
    auto unreadable = [&] {
        return refused("kann nicht gelesen werden: " + file_error_text(file, last_system_error()).toStdString());
    };
    errno = 0;  // each step's own error number, not one left by an earlier call
    if (!file.open(QIODevice::ReadOnly)) return unreadable();
    if (file.size() > MAX_HORIZON_FILE_BYTES) return refused("ist zu groß für eine Horizontdatei.");
    errno = 0;
    // Asking for one byte more than the limit shows a file that is longer than size() told:
    // 4194305 bytes are refused, 4194304 pass.
    const QByteArray bytes = file.read(MAX_HORIZON_FILE_BYTES + 1);
    // A failed read can return an empty array just as an empty file does; the error state tells
    // them apart.
    if (file.error() != QFileDevice::NoError) return unreadable();
    if (bytes.size() > MAX_HORIZON_FILE_BYTES) return refused("ist zu groß für eine Horizontdatei.");
    return read_horizon(std::string_view(bytes.constData(), size_t(bytes.size())), name);
}

std::string horizon_loaded_text(const std::string& file_name, const HorizonFile& file) {
    std::string text = "Horizont „" + file_name + "“ mit " + std::to_string(file.points_read) + " Punkten geladen.";
    if (file.skipped_lines == 1) text += " 1 Zeile ohne zwei Zahlen übersprungen.";
    else if (file.skipped_lines > 1)
        text.append(" ").append(std::to_string(file.skipped_lines)).append(" Zeilen ohne zwei Zahlen übersprungen.");
    return text;
}

}  // namespace zelvaro
