#pragma once
// A project's file: its bytes as written, and the checks a file passes before it is used.
// JSON from outside is read with QJsonDocument; the file is written by the program's own
// writer (season/project_json.h).
#include <QByteArray>
#include <string>
#include <string_view>

#include "base/result.h"
#include "season/project.h"

namespace zelvaro {

// A project file larger than this is refused unread; 10,000 counted frames take about 2 MB.
inline constexpr qint64 MAX_PROJECT_FILE_BYTES = 16 * 1024 * 1024;
inline constexpr int MAX_PROJECT_NAME_LENGTH = 64;  // code points

// Whether `name` can be the name of a project and of its file on every platform: 1 to 64
// characters, none of / \ : * ? " < > | or a control character, no blank or dot at either
// end, no device name of Windows (CON, NUL, COM1 …). The German reason when it cannot.
Result<void> check_project_name(std::string_view name);

// Checks a project as the command line and the window build it: a valid name, a range whose
// last night is not before the first, clear nights 1 … 100 %, at least one target, each a
// Messier id once with priority 1 … 3 and filters with distinct names, 1 … 3600 s per frame,
// a share above 0 and a goal of 0 … 1000 hours.
Result<void> check_project(const Project& project);

// The file's bytes: the JSON of project_json with the platform's line ends and a final one.
QByteArray project_file_bytes(const Project& project);

// The project of a file's bytes; `file_name` names the file in the messages, and the project
// must carry the name the file has ("Herbst.json" holds "Herbst"). Refused
// (ErrorKind::invalid_project, German text naming the file and the fault): not JSON, no
// Zelvaro project, a later version, a missing or wrong value, a failed check_project.
Result<Project> read_project_file(const QByteArray& bytes, const std::string& file_name);

}  // namespace zelvaro
