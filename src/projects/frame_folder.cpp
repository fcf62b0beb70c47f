/*
 * Walks a folder tree for frame files, reads just the header of each and books the light frames of
 * a project's targets as captured time. header_of turns a file into cards, captured_frame judges
 * them, and the result passes a fixed chain of tests in read_progress before add_light sums it per
 * object and filter. The chain works on a copy of the project, which replaces the caller's after
 * the last file. FrameScan collects the outcome of each file, and progress_summary turns it into
 * one German sentence.
 */
#include "projects/frame_folder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <tuple>

#include "base/number_text.h"
#include "season/captured_frame.h"
#include "season/fits_header.h"
#include "season/messier_names.h"

namespace zelvaro {
namespace {

// The header bytes of a frame file: FITS blocks up to the one with END, or an XISF header.
Result<FitsCards> header_of(QFile& file) {
    // The first 16 bytes decide the format: an XISF file has its signature in bytes 0 to 7 and the
    // header length in bytes 8 to 11.
    const QByteArray start = file.read(16);
    if (start.startsWith("XISF0100") && start.size() == 16) {
        std::uint32_t length = 0;
        // The length is little-endian, so the loop starts at the highest byte: 10 02 00 00 (hex)
        // gives 0, 0, 2 and then 2 · 256 + 16 = 528.
        for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(start[8 + i]);
        // A declared length above the cap is not read; the parser gets the 16 bytes alone and its
        // result is passed on.
        if (length > MAX_FRAME_HEADER_BYTES) return read_xisf_header(start.toStdString());
        return read_xisf_header((start + file.read(length)).toStdString());
    }
    std::string bytes = start.toStdString();
    bytes += file.read(qint64(FITS_BLOCK_BYTES) - start.size()).toStdString();
    // Only the last block is searched for END. The min keeps the subtraction from wrapping when
    // fewer bytes than a block are there. A total that is no multiple of the block size means the
    // file ended inside a block, so reading stops.
    while (!block_has_end_card(std::string_view(bytes).substr(bytes.size() - std::min(bytes.size(), FITS_BLOCK_BYTES))) &&
           bytes.size() < MAX_FRAME_HEADER_BYTES && bytes.size() % FITS_BLOCK_BYTES == 0) {
        const QByteArray block = file.read(qint64(FITS_BLOCK_BYTES));
        if (block.isEmpty()) break;
        bytes += block.toStdString();
    }
    return read_fits_header(bytes);
}

// The pointer leads into project.targets and holds only until that vector changes; null means the
// id is no target.
const ProjectTarget* target_of(const Project& project, const std::string& id) {
    for (const ProjectTarget& t : project.targets)
        if (t.id == id) return &t;
    return nullptr;
}

// Keeps one entry per pair of object and filter, the filter compared exactly. Two 300 s frames of
// the same pair end as one entry with 600 s and 2 frames.
void add_light(Project& project, const std::string& id, const std::string& filter, double seconds) {
    for (CapturedLight& light : project.captured)
        if (light.id == id && light.filter == filter) {
            light.seconds += seconds;
            ++light.frames;
            return;
        }
    project.captured.push_back({id, filter, seconds, 1});
}

}  // namespace

Result<FrameScan> read_progress(Project& project, const QString& folder) {
    const QFileInfo root(folder);
    if (!root.isDir())
        return Result<FrameScan>::failure(ErrorKind::io, "Der Ordner „" + folder.toStdString() + "“ wurde nicht gefunden.");
    // An exception during the scan leaves the caller's project as it was, because only this copy
    // is changed until the end.
    Project updated = project;
    std::set<std::tuple<std::string, std::int64_t, std::string>> seen;
    for (const CountedFrame& c : updated.counted) seen.insert({c.path, c.size, c.date_obs});
    FrameScan scan;
    // The name patterns ignore case, so "M31.FITS" is found as well.
    QDirIterator files(root.absoluteFilePath(),
                       {QStringLiteral("*.fits"), QStringLiteral("*.fit"), QStringLiteral("*.fts"), QStringLiteral("*.xisf")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo info(files.next());
        // Counted before any test. Each file then ends in exactly one of broken, not_light,
        // other_objects, already or counted, so these five add up to files.
        ++scan.files;
        auto skip = [&](const std::string& reason) {
            ++scan.broken;
            if (scan.broken_files.size() < BROKEN_FILES_NAMED)
                scan.broken_files.push_back(info.fileName().toStdString() + ": " + reason);
        };
        QFile file(info.absoluteFilePath());
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            skip("Die Datei lässt sich nicht lesen.");
            continue;
        }
        const Result<FitsCards> cards = header_of(file);
        if (!cards) {
            skip(cards.message());
            continue;
        }
        const Result<CapturedFrame> frame = captured_frame(*cards);
        if (!frame) {
            skip(frame.message());
            continue;
        }
        // Tested before the object, so a dark frame counts as no light frame whatever its OBJECT
        // says.
        if (!frame->light) {
            ++scan.not_light;
            continue;
        }
        // Frames of other objects are left out of `seen` and `counted`, so they can still be
        // booked by a later scan once their object is a target.
        const std::optional<std::string> id = messier_id_of(frame->object);
        if (!id || !target_of(updated, *id)) {
            ++scan.other_objects;
            continue;
        }
        const std::string path = info.absoluteFilePath().toStdString();
        // The insert tests and records in one step. Path, size and DATE-OBS must all match, so a
        // moved file or one with another size counts as new.
        if (!seen.insert({path, info.size(), frame->date_obs}).second) {
            ++scan.already;
            continue;
        }
        // This record and the light added below belong together: without the record the next scan
        // would add the same exposure again.
        updated.counted.push_back({path, info.size(), frame->date_obs});
        add_light(updated, *id, frame->filter, frame->exposure_seconds);
        ++scan.counted;
        scan.seconds += frame->exposure_seconds;
    }
    project = std::move(updated);
    return scan;
}

std::string progress_summary(const FrameScan& scan) {
    std::string text = "Fortschritt: " + std::to_string(scan.counted) + (scan.counted == 1 ? " neues Bild (" : " neue Bilder (") +
                       fixed_text(scan.seconds / 3600, 1) + " h) gezählt";
    std::vector<std::string> parts;
    if (scan.already) parts.push_back(std::to_string(scan.already) + " schon gezählt");
    if (scan.not_light) parts.push_back(std::to_string(scan.not_light) + " ohne Lichtbild");
    if (scan.other_objects)
        parts.push_back(std::to_string(scan.other_objects) + (scan.other_objects == 1 ? " anderes Objekt" : " andere Objekte"));
    if (scan.broken) parts.push_back(std::to_string(scan.broken) + " unlesbar");
    // The first part follows a semicolon, the later ones a comma: 3 already counted and 1 broken
    // give "; 3 schon gezählt, 1 unlesbar".
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "; " : ", ") + parts[i];
    return text + ".";
}

}  // namespace zelvaro
