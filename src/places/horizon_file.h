#pragma once
// A horizon file from the disk, for the window's "Horizont …" and the command line's --horizont.
#include <QString>

#include "planning/horizon.h"

namespace zelvaro {

inline constexpr qint64 MAX_HORIZON_FILE_BYTES = 4 * 1024 * 1024;

// Reads and parses the file at `path`; messages name the file by its name alone, and by its
// whole path when it is no regular file (a pipe, a device, a folder, a link loop).
Result<HorizonFile> load_horizon_file(const QString& path);

// "Horizont „garten.txt“ mit 360 Punkten geladen.", with the skipped lines after it: how
// many of each kind, the first line numbers, and the first line with a decimal comma.
std::string horizon_loaded_text(const std::string& file_name, const HorizonFile& file);
// Whether any line of the file was left out (what the command line then says).
bool horizon_lines_skipped(const HorizonFile& file);

}  // namespace zelvaro
