/*
 * Builds an ordered list of possible program paths from the lookups passed in and returns the
 * first one that passes the file test. A base folder must prove absolute before anything is
 * appended to it; then the folder below it, the install folder and the program name are joined on
 * in turn.
 */
#include "exports/nina_executable.h"

namespace zelvaro {
namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string joined(std::string base, std::string_view name, char separator) {
    // Either kind of slash at the end counts, so "C:\" gets no second one; an empty base gets
    // none, which would turn a relative name into a rooted one.
    if (!base.empty() && !is_separator(base.back())) base += separator;
    return base.append(name);
}

struct Base {
    const char* variable;
    std::optional<std::string_view> fallback;  // when the variable does not exist
    std::optional<std::string_view> below;     // a folder between base and install folder
};

const Base BASES[] = {
    {"ProgramFiles", "C:\\Program Files", std::nullopt},
    {"ProgramFiles(x86)", "C:\\Program Files (x86)", std::nullopt},
    {"LOCALAPPDATA", std::nullopt, "Programs"},
};

}  // namespace

bool is_absolute_path(std::string_view path) {
    if (path.starts_with('/')) return true;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return true;
    return path.size() >= 3 && is_drive_letter(path[0]) && path[1] == ':' && is_separator(path[2]);
}

std::vector<NinaCandidate> nina_candidates(const InstallFolderLookup& registry, const EnvironmentLookup& environment,
                                           Platform platform, char separator) {
    std::vector<NinaCandidate> candidates;
    if (platform != Platform::Windows) return candidates;
    // An empty registry function counts as no folder; the environment function has no such test
    // and must be callable.
    if (std::optional<std::string> folder = registry ? registry() : std::nullopt; folder && is_absolute_path(*folder))
        candidates.push_back({joined(*folder, NINA_PROGRAM_FILE, separator), *folder});
    for (const Base& base : BASES) {
        std::optional<std::string> value = environment(base.variable);
        // The fallback stands in only for a variable that does not exist; an empty value is kept
        // here and dropped by the next test.
        if (!value && base.fallback) value = std::string(*base.fallback);
        if (!value || !is_absolute_path(*value)) continue;
        std::string folder = *value;
        if (base.below) folder = joined(std::move(folder), *base.below, separator);
        folder = joined(std::move(folder), NINA_INSTALL_FOLDER, separator);
        candidates.push_back({joined(folder, NINA_PROGRAM_FILE, separator), folder});
    }
    return candidates;
}

std::optional<NinaCandidate> find_nina_executable(const InstallFolderLookup& registry,
                                                  const EnvironmentLookup& environment, const FileTest& is_file,
                                                  Platform platform, char separator) {
    // The loop keeps the temporary list alive until it ends, so the match can be moved out of it.
    for (NinaCandidate& candidate : nina_candidates(registry, environment, platform, separator))
        if (is_file(candidate.program)) return std::move(candidate);
    return std::nullopt;
}

}  // namespace zelvaro
