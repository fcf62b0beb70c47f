// Project files: written and read back as they were, and every kind of broken, foreign or
// hostile file refused with its German reason and left as it is.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "projects/project_file.h"
#include "projects/project_store.h"

using namespace zelvaro;
using namespace std::chrono;

namespace {

// The tests put one sample project through a store in a temporary folder and compare file bytes,
// loaded values and German messages. The two byte helpers go to the disk past the store, so a test
// can plant content the store would refuse and see what is left afterwards. The round trip
// creates, loads, saves, creates again and removes, each step relying on the file the step before
// left. The broken files are made from one good file by text replacement, so the sample's values
// and the search strings there have to change together.
Project autumn() {
    Project p;
    p.name = "Herbst 2026 – Andromeda & Co";
    p.first_night = 2026y / September / 1;
    p.last_night = 2026y / November / 29;
    p.clear_percent = 40;
    p.targets = {{"M31", 1, {{"L", 300, 2, FilterSky::dark, 6.5}, {"Ha", 600, 1, FilterSky::narrowband, 3.25}}},
                 {"M33", 3, {{"L", 180, 1, FilterSky::moon_down, 10}}}};
    p.captured = {{"M31", "L", 5400.5, 18}, {"M33", "", 1800, 10}};
    p.counted = {{"/data/frames/M31_L_0001.fits", 33554432, "2026-08-02T22:13:05.1234567"}};
    return p;
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file does not
// pass for the empty one of the "leer" case.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: the calling test runs
// on with the failure recorded. Opening truncates the file, and the destructor closes it, so the
// bytes are on disk before the caller loads them.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ProjectStore, RoundTripKeepsEveryValue) {
    QTemporaryDir dir;
    // The subfolder does not exist yet; create() has to make it.
    const ProjectStore store(dir.path() + "/projekte");
    const Project p = autumn();
    ASSERT_TRUE(store.create(p).ok());
    const QByteArray bytes = read(store.path_of(p.name));
    // The copy is folded to plain line feeds so that one expected text fits either line ending;
    // the comparison of the whole file below uses the untouched bytes.
    EXPECT_TRUE(QByteArray(bytes).replace("\r\n", "\n").startsWith("{\n  \"format\": \"zelvaro-projekt\",\n  \"version\": 1,\n  \"name\": \"Herbst 2026 – Andromeda & Co\","))
        << bytes.toStdString();
    const Result<Project> back = store.load(p.name);
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(project_file_bytes(*back), bytes);  // every value back as written
    // Equal bytes only show that reader and writer agree with each other, so two values are also
    // checked in memory.
    EXPECT_EQ(back->targets[0].filters[1].sky, FilterSky::narrowband);
    EXPECT_EQ(back->counted[0].size, 33554432);
    EXPECT_EQ(store.names(), std::vector<std::string>{p.name});

    Project changed = *back;
    changed.clear_percent = 100;
    ASSERT_TRUE(store.save(changed).ok());
    EXPECT_EQ(store.load(p.name)->clear_percent, 100);
    // save() has just replaced the existing file, while create() must refuse a name that is taken.
    const Result<void> again = store.create(p);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.message(), "Das Projekt „Herbst 2026 – Andromeda & Co“ gibt es schon.");
    ASSERT_TRUE(store.remove(p.name).ok());
    EXPECT_TRUE(store.names().empty());
    EXPECT_EQ(store.load(p.name).message(), "Es gibt kein Projekt „Herbst 2026 – Andromeda & Co“.");
}

TEST(ProjectStore, NamesThatCannotBeFileNames) {
    // Beside separators and wildcards these are names Windows reserves for devices, in any case
    // and even with an extension (nul, Com1, LPT9.txt), dots and spaces at either end, and control
    // characters including DEL.
    for (const char* name : {"", "a/b", "..", "../x", "x\\y", "C:", "a*b", "ab?", "\"q\"", "<x>", "a|b", " x", "x ", ".x",
                             "x.", "CON", "nul", "Com1", "LPT9.txt", "tab\there", "\x7f"})
        EXPECT_FALSE(check_project_name(name).ok()) << name;
    // Every letter here is allowed, so only the length can be the reason.
    EXPECT_FALSE(check_project_name(std::string(65, 'x')).ok());
    // The bytes FF and FE never occur in UTF-8.
    EXPECT_FALSE(check_project_name("\xff\xfe").ok());
    // Near misses that must pass: COM lacks the digit of a device name, CONSOLE only begins like
    // CON, and the dot in a.b is an inner one.
    for (const char* name : {"Herbst", "M31 & M33 (LRGB)", "Sommer 2027", "Ünterwegs ñ 星", "COM", "CONSOLE", "a.b"})
        EXPECT_TRUE(check_project_name(name).ok()) << name << ": " << check_project_name(name).message();
    EXPECT_EQ(check_project_name("a/b").message(),
              "Ungültiger Projektname „a/b“: Die Zeichen / \\ : * ? \" < > | und Steuerzeichen sind nicht erlaubt.");
}

// Each broken file is refused with a reason naming the file, and is still there byte for byte
// after a save was refused.
TEST(ProjectStore, BrokenAndHostileFilesAreRefusedAndKept) {
    QTemporaryDir dir;
    const ProjectStore store(dir.path());
    // The sample is renamed to X because the name inside a file has to match its file name;
    // otherwise every case below would already fail on that.
    const std::string good = project_file_bytes([] {
                                 Project p = autumn();
                                 p.name = "X";
                                 return p;
                             }())
                                 .toStdString();
    // Only the first match changes. "filter": "L" is therefore found in the first captured entry,
    // which is why that case expects „aufgenommen[0].filter“ in its message.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The bytes are a std::string so that a case can hold a NUL; the reason is only a part of the
    // expected message.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Apart from the empty, cut, foreign and list files, each row changes one place in the good
    // file, so the refusal can have no other cause. The NUL case gives its length, 4 for quote, L,
    // NUL and quote, because the literal would otherwise end at the NUL.
    const Case cases[] = {
        {"leer", "", "„X.json“ ist kein gültiges JSON"},
        {"abgeschnitten", good.substr(0, good.size() / 2), "„X.json“ ist kein gültiges JSON"},
        {"NUL", replaced("\"L\"", std::string("\"L\0\"", 4)), "Ein Filter von M31 hat keinen gültigen Namen"},
        {"Steuerzeichen", replaced("\"filter\": \"L\"", "\"filter\": \"L\\u0007\""), "„aufgenommen[0].filter“ enthält ein Steuerzeichen"},
        {"fremd", "{\"format\": \"nina-sequence\"}", "„X.json“ ist keine Zelvaro-Projektdatei"},
        {"Liste", "[1, 2]", "kein gültiges JSON"},
        {"später", replaced("\"version\": 1", "\"version\": 2"), "das Format 2 einer neueren Zelvaro-Version"},
        {"Version Text", replaced("\"version\": 1", "\"version\": \"1\""), "keine gültige Version"},
        {"anderer Name", replaced("\"name\": \"X\"", "\"name\": \"Y\""), "gehört zum Projekt „Y“"},
        {"Pfad als Name", replaced("\"name\": \"X\"", "\"name\": \"../../etc/X\""), "Ungültiger Projektname"},
        {"Datum", replaced("\"von\": \"2026-09-01\"", "\"von\": \"2026-02-30\""), "„von“ ist kein Datum JJJJ-MM-TT"},
        {"Bereich", replaced("\"bis\": \"2026-11-29\"", "\"bis\": \"2026-08-01\""), "letzte Nacht des Projekts liegt vor der ersten"},
        {"Prozent", replaced("\"klare_naechte_prozent\": 40.0", "\"klare_naechte_prozent\": 0.0"), "Klare Nächte %"},
        {"Objekt", replaced("\"objekt\": \"M33\"", "\"objekt\": \"M333\""), "„M333“ ist kein Messier-Objekt"},
        {"doppelt", replaced("\"objekt\": \"M33\"", "\"objekt\": \"M31\""), "M31 steht zweimal"},
        {"Priorität", replaced("\"prioritaet\": 3", "\"prioritaet\": 7"), "„ziele[1].prioritaet“ ist keine ganze Zahl"},
        {"Sekunden", replaced("\"sekunden\": 300", "\"sekunden\": 1e300"), "„ziele[0].filter[0].sekunden“"},
        {"Himmel", replaced("\"himmel\": \"dunkel\"", "\"himmel\": \"hell\""), "„ziele[0].filter[0].himmel“"},
        {"Ziel", replaced("\"ziel_stunden\": 6.5", "\"ziel_stunden\": -1.0"), "Das Ziel des Filters „L“"},
        {"Filter fehlt", replaced("\"filter\": [", "\"filtre\": ["), "„ziele[0].filter“ fehlt oder ist keine Liste"},
        {"negativ", replaced("\"sekunden\": 5400.5", "\"sekunden\": -5.0"), "„aufgenommen[0].sekunden“ ist negativ"},
        {"Größe", replaced("\"groesse\": 33554432", "\"groesse\": 1.5"), "„gezaehlte_dateien[0].groesse“"},
    };
    for (const Case& c : cases) {
        write(store.path_of("X"), QByteArray::fromStdString(c.bytes));
        const Result<Project> loaded = store.load("X");
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.kind(), ErrorKind::invalid_project) << c.name;
        EXPECT_NE(loaded.message().find(c.reason), std::string::npos) << c.name << ": " << loaded.message();
        // The project offered to save() and create() is valid, so their refusal comes from the
        // file already in place.
        Project p = autumn();
        p.name = "X";
        EXPECT_FALSE(store.save(p).ok()) << c.name;
        EXPECT_FALSE(store.create(p).ok()) << c.name;
        EXPECT_EQ(read(store.path_of("X")).toStdString(), c.bytes) << c.name;  // never written over
    }
    // Larger than 16 MB: refused unread.
    write(store.path_of("X"), QByteArray(int(MAX_PROJECT_FILE_BYTES) + 1, ' '));
    // One byte above the limit is enough. The content is all spaces, so a store that parsed first
    // would complain about JSON instead.
    EXPECT_NE(store.load("X").message().find("größer als 16 MB"), std::string::npos);
#ifndef _WIN32
    // A folder in the file's place is no project either.
    QFile::remove(store.path_of("X"));
    // The file had to go first, since no folder can be made where a file stands.
    QDir().mkpath(store.path_of("X"));
    EXPECT_NE(store.load("X").message().find("keine gewöhnliche Datei"), std::string::npos);
#endif
}

}  // namespace
