#include "places/horizon_file.h"

#include <QFileInfo>

#include "files/small_file.h"

namespace zelvaro {

Result<HorizonFile> load_horizon_file(const QString& path) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    auto refused = [](const std::string& file, const std::string& why) {
        return Result<HorizonFile>::failure(ErrorKind::io, "Die Horizontdatei „" + file + "“ " + why);
    };
    const SmallFile file = read_small_file(path, MAX_HORIZON_FILE_BYTES);
    switch (file.fault) {
    case SmallFileFault::none: break;
    case SmallFileFault::missing: return refused(name, "wurde nicht gefunden.");
    // A pipe, a device or a folder by the name of a file: the whole path says where it is.
    case SmallFileFault::not_regular:
        return refused(QFileInfo(path).absoluteFilePath().toStdString(), "ist keine gewöhnliche Datei.");
    case SmallFileFault::too_large: return refused(name, "ist zu groß für eine Horizontdatei.");
    case SmallFileFault::unreadable: return refused(name, "kann nicht gelesen werden: " + file.reason.toStdString());
    }
    return read_horizon(std::string_view(file.bytes.constData(), size_t(file.bytes.size())), name);
}

std::string horizon_loaded_text(const std::string& file_name, const HorizonFile& file) {
    std::string text = "Horizont „" + file_name + "“ mit " + std::to_string(file.points_read) + " Punkten geladen.";
    auto skipped = [&text](int lines, const char* why) {
        if (lines > 0)
            text += " " + std::to_string(lines) + (lines == 1 ? " Zeile " : " Zeilen ") + why + " übersprungen.";
    };
    skipped(file.skipped_lines, "ohne zwei Zahlen");
    skipped(file.out_of_range_lines, "mit einer Zahl außerhalb des Bereichs");
    return text;
}

}  // namespace zelvaro
