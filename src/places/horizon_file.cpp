/*
 * Loads a horizon file from disk and puts the outcome into German sentences. load_horizon_file
 * turns each kind of read fault into an ErrorKind::io failure and hands the bytes of a good read
 * to read_horizon. The other two functions work on the counts in the HorizonFile that comes out:
 * one words the message, the other tells whether a line was left out.
 */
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
    // The view points into file.bytes, which lives only until this function returns. Its length is
    // passed along, so a zero byte in the file does not end the text early.
    return read_horizon(std::string_view(file.bytes.constData(), size_t(file.bytes.size())), name);
}

namespace {

// "(Zeile 4)", "(Zeilen 4 und 7)", "(Zeilen 4, 7 und 9)", "(Zeilen 4, 7, 9 …)" for `lines` in all.
std::string line_numbers(const std::vector<int>& first, int lines) {
    if (first.empty()) return "";
    std::string text = first.size() == 1 ? " (Zeile " : " (Zeilen ";
    for (std::size_t i = 0; i < first.size(); ++i) {
        // " und " stands before the last number only when the list is complete: 4, 7, 9 with lines
        // = 3 ends in "7 und 9)", with lines = 12 in "7, 9 …)".
        if (i > 0) text += i + 1 == first.size() && std::size_t(lines) == first.size() ? " und " : ", ";
        text += std::to_string(first[i]);
    }
    return text + (std::size_t(lines) > first.size() ? " …)" : ")");
}

}  // namespace

std::string horizon_loaded_text(const std::string& file_name, const HorizonFile& file) {
    std::string text = "Horizont „" + file_name + "“ mit " + std::to_string(file.points_read) + " Punkten geladen.";
    // Adds nothing for a count of zero. One line with number 4 gives " 1 Zeile ohne zwei Zahlen
    // übersprungen (Zeile 4)."
    auto skipped = [&text](int lines, const char* why, const std::vector<int>& numbers) {
        if (lines > 0)
            text += " " + std::to_string(lines) + (lines == 1 ? " Zeile " : " Zeilen ") + why + " übersprungen" +
                    line_numbers(numbers, lines) + ".";
    };
    skipped(file.skipped_lines, "ohne zwei Zahlen", file.skipped_line_numbers);
    skipped(file.out_of_range_lines, "mit einer Zahl außerhalb des Bereichs", file.out_of_range_line_numbers);
    // Worded apart from the two kinds above because it also quotes the first such line.
    if (file.decimal_comma_lines > 0)
        text += " " + std::to_string(file.decimal_comma_lines) +
                (file.decimal_comma_lines == 1 ? " Zeile" : " Zeilen") + " mit Dezimalkomma wie in N.I.N.A. "
                "übersprungen" + line_numbers(file.decimal_comma_line_numbers, file.decimal_comma_lines) +
                ", zuerst „" + file.first_decimal_comma_line + "“; Dezimalzahlen bitte mit Punkt schreiben.";
    return text;
}

bool horizon_lines_skipped(const HorizonFile& file) {
    return file.skipped_lines + file.out_of_range_lines + file.decimal_comma_lines > 0;
}

}  // namespace zelvaro
