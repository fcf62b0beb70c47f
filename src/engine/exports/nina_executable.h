#pragma once
// Where an installed N.I.N.A. is looked for. The registry, the environment and the file system
// come in as functions, so the search itself touches none of them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

inline constexpr std::string_view NINA_INSTALL_FOLDER = "N.I.N.A. - Nighttime Imaging 'N' Astronomy";
inline constexpr std::string_view NINA_PROGRAM_FILE = "NINA.exe";
// Where the installer records the folder the user chose: a key below HKEY_LOCAL_MACHINE, in the
// 64-bit view, with this value.
inline constexpr std::string_view NINA_REGISTRY_KEY =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\N.I.N.A. - Nighttime Imaging 'N' Astronomy";
inline constexpr std::string_view NINA_REGISTRY_VALUE = "InstallFolder";

// N.I.N.A. exists for Windows only.
enum class Platform { Windows, Other };

#ifdef _WIN32
inline constexpr char PLATFORM_PATH_SEPARATOR = '\\';
inline constexpr Platform THIS_PLATFORM = Platform::Windows;
#else
inline constexpr char PLATFORM_PATH_SEPARATOR = '/';
inline constexpr Platform THIS_PLATFORM = Platform::Other;
#endif

// The value of an environment variable, none when it does not exist (an empty value exists).
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// The install folder the registry names; none without the key or its value.
using InstallFolderLookup = std::function<std::optional<std::string>()>;
// Whether a regular file exists at the path.
using FileTest = std::function<bool(const std::string& path)>;

// Absolute on every platform: "/usr/…", "C:\…", "c:/…" and "\\server\share\…". A path that
// would be taken against the current folder ("Programs\…", "C:…", "\…") is not.
bool is_absolute_path(std::string_view path);

struct NinaCandidate {
    std::string program;  // …\N.I.N.A. - Nighttime Imaging 'N' Astronomy\NINA.exe
    std::string folder;   // the folder that holds it, N.I.N.A.'s working folder
};

// The places N.I.N.A. installs to, in the order they are tried: the folder the registry names,
// then below %ProgramFiles% (default C:\Program Files), %ProgramFiles(x86)% (default
// C:\Program Files (x86)) and %LOCALAPPDATA%\Programs (no default). A base that is missing
// without default, empty or relative would make the candidate relative to the current folder,
// where a planted program could wait; such a candidate is left out. Outside Windows there is
// none at all: there "C:\Program Files" is a relative folder name, too.
std::vector<NinaCandidate> nina_candidates(const InstallFolderLookup& registry, const EnvironmentLookup& environment,
                                           Platform platform = THIS_PLATFORM,
                                           char separator = PLATFORM_PATH_SEPARATOR);

// The first candidate that is a regular file; none when N.I.N.A. is not installed.
std::optional<NinaCandidate> find_nina_executable(const InstallFolderLookup& registry,
                                                  const EnvironmentLookup& environment, const FileTest& is_file,
                                                  Platform platform = THIS_PLATFORM,
                                                  char separator = PLATFORM_PATH_SEPARATOR);

}  // namespace zelvaro
