#pragma once
// A horizon file from the disk, for the window's "Horizont …" and the command line's --horizont.
#include <QString>

#include "planning/horizon.h"

namespace zelvaro {

inline constexpr qint64 MAX_HORIZON_FILE_BYTES = 4 * 1024 * 1024;

// Reads and parses the file at `path`; messages name the file by its name alone, and by its
// whole path when it is no regular file (a pipe, a device, a folder, a link loop).
Result<HorizonFile> load_horizon_file(const QString& path);

// "Horizont „garten.txt“ mit 360 Punkten geladen.", with the skipped lines after it.
std::string horizon_loaded_text(const std::string& file_name, const HorizonFile& file);

}  // namespace zelvaro
