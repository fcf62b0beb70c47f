/*
 * Tests where the search for NINA.exe looks and in what order: the registry's install folder, the
 * two program folders, then the user's own one. Registry, environment and file system are passed
 * in as functions, so each test builds its own machine from maps and sets, and platform and
 * separator are arguments too, which lets Windows paths be tested anywhere. nina_candidates lists
 * the places and find_nina_executable takes the first whose file exists. The rule behind most
 * cases is that a place which is not absolute must be dropped before a file is asked for.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "exports/nina_executable.h"

using namespace zelvaro;

namespace {

const std::string INSTALL = "N.I.N.A. - Nighttime Imaging 'N' Astronomy";

// An environment with exactly these variables.
EnvironmentLookup environment(std::map<std::string, std::string> variables) {
    // The map is captured by copy, because the lookup is used after this function has returned. A
    // variable that is set but empty comes back as an empty string, not as nullopt, and the tests
    // rely on that difference.
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// The registry's InstallFolder value: none stands for a missing key or value.
InstallFolderLookup registry(std::optional<std::string> folder = std::nullopt) {
    return [folder] { return folder; };
}

// Paths match only as exact strings, so a doubled or wrong separator in a candidate makes the file
// count as missing.
FileTest files(std::set<std::string> existing) {
    return [existing](const std::string& path) { return existing.count(path) > 0; };
}

// Drops the working folders, so that lists of candidates can be compared by path and order alone.
std::vector<std::string> programs(const std::vector<NinaCandidate>& candidates) {
    std::vector<std::string> out;
    for (const NinaCandidate& c : candidates) out.push_back(c.program);
    return out;
}

}  // namespace

TEST(NinaExecutable, AbsolutePathsOnEveryPlatform) {
    struct Case { const char* path; bool absolute; };
    // A drive letter counts only together with a separator: "C:" and "C:Programs" are taken
    // against the current folder of that drive, and "\Programme" against the current drive. "1:\x"
    // fails because a drive is named by a letter.
    const Case cases[] = {
        {"C:\\Program Files", true}, {"c:/Programme", true},   {"D:\\", true},          {"\\\\server\\share", true},
        {"/opt/nina", true},         {"", false},              {"Programs", false},     {"C:", false},
        {"C:Programs", false},       {"\\Programme", false},   {".\\NINA", false},      {"1:\\x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_absolute_path(c.path), c.absolute) << c.path;
}

TEST(NinaExecutable, CandidatesInTheirOrderWithTheDefaults) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> programs;
    };
    const std::string pf = "C:\\Program Files\\" + INSTALL + "\\NINA.exe";
    const std::string x86 = "C:\\Program Files (x86)\\" + INSTALL + "\\NINA.exe";
    // Unset and empty differ: an unset ProgramFiles falls back to its default folder, while an
    // empty one loses its place in the list. A folder that already ends in a separator, such as
    // "D:\Apps32\", must not get a second one.
    const Case cases[] = {
        // LOCALAPPDATA has no default: without it the third place would be taken against the
        // current folder, so it is left out.
        {{}, {pf, x86}},
        {{{"LOCALAPPDATA", "C:\\Users\\ada\\AppData\\Local"}},
         {pf, x86, "C:\\Users\\ada\\AppData\\Local\\Programs\\" + INSTALL + "\\NINA.exe"}},
        {{{"ProgramFiles", "D:\\Apps"}, {"ProgramFiles(x86)", "D:\\Apps32\\"}},
         {"D:\\Apps\\" + INSTALL + "\\NINA.exe", "D:\\Apps32\\" + INSTALL + "\\NINA.exe"}},
        // Set but empty, or relative: the same danger, the same answer.
        {{{"ProgramFiles", ""}, {"ProgramFiles(x86)", "Programme"}, {"LOCALAPPDATA", ""}}, {}},
        {{{"ProgramFiles", ""}}, {x86}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programs(nina_candidates(registry(), environment(c.variables), Platform::Windows, '\\')), c.programs);
}

TEST(NinaExecutable, TheFolderOfTheProgramIsItsWorkingFolder) {
    // The expected folder is the program's path without "/NINA.exe", with no separator left at its
    // end.
    auto found = find_nina_executable(registry(), environment({{"ProgramFiles", "/opt/win"}}),
                                      files({"/opt/win/" + INSTALL + "/NINA.exe"}), Platform::Windows, '/');
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program, "/opt/win/" + INSTALL + "/NINA.exe");
    EXPECT_EQ(found->folder, "/opt/win/" + INSTALL);
}

TEST(NinaExecutable, TheFirstInstalledPlaceWins) {
    const std::string pf = "C:\\Program Files\\" + INSTALL + "\\NINA.exe";
    const std::string x86 = "C:\\Program Files (x86)\\" + INSTALL + "\\NINA.exe";
    const std::string user = "C:\\Users\\ada\\AppData\\Local\\Programs\\" + INSTALL + "\\NINA.exe";
    EnvironmentLookup env = environment({{"LOCALAPPDATA", "C:\\Users\\ada\\AppData\\Local"}});
    struct Case { std::set<std::string> installed; std::optional<std::string> found; };
    const Case cases[] = {
        {{pf, x86, user}, pf},
        {{x86, user}, x86},   // only the 32-bit program folder
        {{user}, user},       // installed for the user alone
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        auto found = find_nina_executable(registry(), env, files(c.installed), Platform::Windows, '\\');
        EXPECT_EQ(found ? std::optional(found->program) : std::nullopt, c.found);
    }
}

TEST(NinaExecutable, APlantedProgramInTheCurrentFolderIsNeverAskedFor) {
    // A file test that says yes to everything shows every path the search would start.
    std::vector<std::string> asked;
    FileTest anything = [&](const std::string& path) {
        asked.push_back(path);
        return true;
    };
    // Only ProgramFiles(x86) is unset here, so its default is the one place left. Registry,
    // ProgramFiles and LOCALAPPDATA are empty and must drop out, although the file test would have
    // said yes to them.
    auto found = find_nina_executable(registry(""), environment({{"ProgramFiles", ""}, {"LOCALAPPDATA", ""}}), anything,
                                      Platform::Windows, '\\');
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program, "C:\\Program Files (x86)\\" + INSTALL + "\\NINA.exe");
    for (const std::string& path : asked) EXPECT_TRUE(is_absolute_path(path)) << path;
    asked.clear();
    // Here no place survives: the registry folder is relative, both program folders are empty and
    // LOCALAPPDATA is unset. The file test must then not be called at all, which the cleared list
    // shows.
    EXPECT_FALSE(find_nina_executable(registry("Nina"), environment({{"ProgramFiles", ""}, {"ProgramFiles(x86)", ""}}),
                                      anything, Platform::Windows, '\\'));
    EXPECT_TRUE(asked.empty());
}

TEST(NinaExecutable, TheRegistrysInstallFolderComesFirst) {
    const std::string pf = "C:\\Program Files\\" + INSTALL + "\\NINA.exe";
    const std::string x86 = "C:\\Program Files (x86)\\" + INSTALL + "\\NINA.exe";
    const std::string user = "C:\\Users\\ada\\AppData\\Local\\Programs\\" + INSTALL + "\\NINA.exe";
    EnvironmentLookup env = environment({{"LOCALAPPDATA", "C:\\Users\\ada\\AppData\\Local"}});
    struct Case { std::optional<std::string> folder; std::vector<std::string> programs; std::string working_folder; };
    // The working folder of a registry candidate is the registry's text as it stands, with its
    // trailing separator if it has one, while the program path is joined with exactly one
    // separator.
    const Case cases[] = {
        {"D:\\Sternwarte\\NINA", {"D:\\Sternwarte\\NINA\\NINA.exe", pf, x86, user}, "D:\\Sternwarte\\NINA"},
        {"E:\\", {"E:\\NINA.exe", pf, x86, user}, "E:\\"},  // a drive's root keeps its separator
        {"\\\\nas\\astro\\NINA\\", {"\\\\nas\\astro\\NINA\\NINA.exe", pf, x86, user}, "\\\\nas\\astro\\NINA\\"},
        // Empty or relative: taken against the current folder, so left out like the others.
        {"", {pf, x86, user}, "C:\\Program Files\\" + INSTALL},
        {"NINA", {pf, x86, user}, "C:\\Program Files\\" + INSTALL},
        {"D:NINA", {pf, x86, user}, "C:\\Program Files\\" + INSTALL},
        {std::nullopt, {pf, x86, user}, "C:\\Program Files\\" + INSTALL},  // no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.value_or("<kein Schlüssel>"));
        std::vector<NinaCandidate> candidates = nina_candidates(registry(c.folder), env, Platform::Windows, '\\');
        EXPECT_EQ(programs(candidates), c.programs);
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates[0].folder, c.working_folder);
        // Installed everywhere: the first candidate is the one started.
        std::set<std::string> everywhere(c.programs.begin(), c.programs.end());
        // With every candidate present, only the order can decide, so a search that preferred
        // another place would show up here.
        auto found = find_nina_executable(registry(c.folder), env, files(everywhere), Platform::Windows, '\\');
        ASSERT_TRUE(found);
        EXPECT_EQ(found->program, c.programs[0]);
    }
    // A registry folder without NINA.exe: the search goes on with the path candidates.
    auto found = find_nina_executable(registry("D:\\Alt"), env, files({x86}), Platform::Windows, '\\');
    ASSERT_TRUE(found);
    EXPECT_EQ(found->program, x86);
}

TEST(NinaExecutable, OutsideWindowsNothingIsEverAskedFor) {
    // There "C:\Program Files" is a folder name relative to the current one; every other source
    // is left alone too, whatever it says.
    std::vector<std::string> asked;
    FileTest anything = [&](const std::string& path) {
        asked.push_back(path);
        return true;
    };
    EnvironmentLookup full =
        environment({{"ProgramFiles", "/opt/pf"}, {"ProgramFiles(x86)", "/opt/x86"}, {"LOCALAPPDATA", "/home/ada"}});
    // The rule has to hold with no variables and with absolute ones that would pass the path
    // check, so that the platform alone is what stops the search.
    for (const EnvironmentLookup& env : {environment({}), full}) {
        EXPECT_TRUE(nina_candidates(registry("/opt/nina"), env, Platform::Other, '/').empty());
        EXPECT_FALSE(find_nina_executable(registry("/opt/nina"), env, anything, Platform::Other, '/'));
    }
    EXPECT_TRUE(asked.empty());
#ifndef _WIN32
    // Leaves out platform and separator to test the defaults of nina_candidates. The result is
    // empty only where the build is not for Windows, hence the guard.
    EXPECT_TRUE(nina_candidates(registry("/opt/nina"), full).empty());  // this platform's own rule
#endif
}
