#pragma once
// "Fortschritt einlesen": the light frames below a folder, read from their headers and added
// to a project's captured hours, each file once.
#include <QString>
#include <string>
#include <vector>

#include "base/result.h"
#include "season/project.h"

namespace zelvaro {

struct FrameScan {
    int files = 0;          // .fits, .fit, .fts and .xisf files found
    int counted = 0;        // light frames of the project's targets counted now
    double seconds = 0;     // their light
    int already = 0;        // counted before: the same path, size and DATE-OBS
    int not_light = 0;      // darks, flats, bias frames
    int other_objects = 0;  // light frames whose OBJECT is none of the project's targets
    int broken = 0;         // skipped: unreadable, no frame header, no exposure time
    std::vector<std::string> broken_files;  // the first BROKEN_FILES_NAMED: "name: reason"
};
inline constexpr std::size_t BROKEN_FILES_NAMED = 5;

// Reads every frame file below `folder` (its subfolders too, links to folders not followed)
// and adds the new light frames of the project's targets to project.captured and
// project.counted. A broken file is skipped and counted, never fatal; a folder that is not
// there fails (ErrorKind::io) and leaves `project` as it was.
Result<FrameScan> read_progress(Project& project, const QString& folder);

// "Fortschritt: 24 neue Bilder (6.0 h) gezählt; 3 schon gezählt, 2 ohne Lichtbild, 1 anderes
// Objekt, 1 unlesbar." — only the parts that are not zero after the first.
std::string progress_summary(const FrameScan& scan);

}  // namespace zelvaro
