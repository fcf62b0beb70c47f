#pragma once
// Where an installed N.I.N.A. is looked for. The environment and the file system come in as
// functions, so the search itself touches neither.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

inline constexpr std::string_view NINA_INSTALL_FOLDER = "N.I.N.A. - Nighttime Imaging 'N' Astronomy";
inline constexpr std::string_view NINA_PROGRAM_FILE = "NINA.exe";

#ifdef _WIN32
inline constexpr char PLATFORM_PATH_SEPARATOR = '\\';
#else
inline constexpr char PLATFORM_PATH_SEPARATOR = '/';
#endif

// The value of an environment variable, none when it does not exist (an empty value exists).
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// Whether a regular file exists at the path.
using FileTest = std::function<bool(const std::string& path)>;

// Absolute on every platform: "/usr/…", "C:\…", "c:/…" and "\\server\share\…". A path that
// would be taken against the current folder ("Programs\…", "C:…", "\…") is not.
bool is_absolute_path(std::string_view path);

struct NinaCandidate {
    std::string program;  // …\N.I.N.A. - Nighttime Imaging 'N' Astronomy\NINA.exe
    std::string folder;   // the folder that holds it, N.I.N.A.'s working folder
};

// The places N.I.N.A. installs to, in the order they are tried: below %ProgramFiles%
// (default C:\Program Files), %ProgramFiles(x86)% (default C:\Program Files (x86)) and
// %LOCALAPPDATA%\Programs (no default). A base that is missing without default, empty or
// relative would make the candidate relative to the current folder, where a planted program
// could wait; such a candidate is left out.
std::vector<NinaCandidate> nina_candidates(const EnvironmentLookup& environment,
                                           char separator = PLATFORM_PATH_SEPARATOR);

// The first candidate that is a regular file; none when N.I.N.A. is not installed.
std::optional<NinaCandidate> find_nina_executable(const EnvironmentLookup& environment, const FileTest& is_file,
                                                  char separator = PLATFORM_PATH_SEPARATOR);

}  // namespace zelvaro
