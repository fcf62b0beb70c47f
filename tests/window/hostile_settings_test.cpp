// A settings file that someone else made: whatever is at its place, the program starts (the
// load finishes, the notice is shown), and the next save keeps what was there as ".defekt".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <random>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "places/saved_places.h"

using namespace zelvaro;

namespace {

// The places made here differ in nothing but their name, and the name decides whether a save adds
// a place or replaces one.
SavedPlace place(std::string name) { return {std::move(name), "48.1", "11.6", "Europe/Berlin", "2.0", nullptr, ""}; }

// One array entry in the INI form of QSettings, whose indexes start at 1: entry(1, "Garten")
// begins with "1\name=Garten". The section header and the "size=" line are left to the caller, so
// a case can make them contradict the entries.
QByteArray entry(int index, const std::string& name) {
    const std::string i = std::to_string(index);
    return QByteArray::fromStdString(i + "\\name=" + name + "\n" + i + "\\breite=48\n" + i + "\\laenge=11\n" + i +
                                     "\\zeitzone=Europe/Berlin\n");
}

// Names run from O1 to O<count>. An entry with a five-digit index takes 79 bytes, so 100,000
// places come to nearly 8 MB and exceed the 4 MB limit, while 1,500 stay near 110 KB and meet only
// the limit on the number of places.
QByteArray many_places(int count) {
    QByteArray bytes = "[beobachtungsorte]\n";
    for (int i = 1; i <= count; ++i) bytes += entry(i, "O" + std::to_string(i));
    return bytes + "size=" + QByteArray::number(count) + "\n";
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The marker text keeps a file that cannot be opened from looking like an empty one in a
// comparison.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nicht lesbar)");
}

}  // namespace

TEST(HostileSettings, EveryFileLoadsSaysWhatIsWrongAndIsKeptBeforeTheNextSave) {
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(34);
    QByteArray binary(64 * 1024, '\0');
    for (char& byte : binary) byte = char(random());
    struct Case {
        const char* what;
        std::function<void(const QString& path)> make;
        size_t places;           // read from it
        const char* notice;      // how the problem begins; none: no problem said
        bool kept;               // the next save keeps it as ".defekt"
    };
    const Case cases[] = {
        {"a size of two thousand million", [](const QString& p) {
             // The size is the largest signed 32-bit number, with a single entry behind it. The
             // place still loads without a notice.
             write_file(p, "[beobachtungsorte]\n" + entry(1, "Garten") + "size=2147483647\n");
         }, 1, nullptr, false},
        {"an index far beyond the entries", [](const QString& p) {
             write_file(p, "[beobachtungsorte]\n" + entry(1, "Garten") + entry(2000000000, "Weit") + "size=2000000000\n");
         }, 2, nullptr, false},
        // Read in turn up to the gap, the rest as the section holds it.
        {"a gap in the entries and one beyond the size", [](const QString& p) {
             // Entry 2 has no name, 4 is absent and 5 lies beyond size=4: of the three complete
             // entries, two are read.
             write_file(p, "[beobachtungsorte]\n" + entry(1, "Garten") + "2\\breite=48\n" + entry(3, "Feld") +
                               entry(5, "Weit") + "size=4\n");
         }, 2, "sind beschädigt und werden nicht verwendet.", true},
        {"a stray NUL line", [](const QString& p) {
             // The length is given because a plain literal would end at the NUL. This is the one
             // case that is kept as ".defekt" without any notice.
             write_file(p, "[beobachtungsorte]\n" + entry(1, "Garten") + QByteArray("\0\n", 2) + "size=1\n");
         }, 1, nullptr, true},
        {"binary noise", [&](const QString& p) { write_file(p, binary); }, 0, "sind beschädigt oder nicht lesbar", true},
        // Full: only a place of a name it holds can be saved.
        {"1,500 places", [](const QString& p) { write_file(p, many_places(1500)); }, 1000,
         "sind mehr als 1000 Beobachtungsorte gespeichert; nur die ersten 1000 werden verwendet.", true},
        {"100,000 places", [](const QString& p) { write_file(p, many_places(100000)); }, 0, "ist größer als 4 MB.", true},
        {"100 MB", [](const QString& p) {
             // Growing the file by resize() gives 104,857,600 zero bytes without writing them from
             // here.
             QFile file(p);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(100 * 1024 * 1024));
         }, 0, "ist größer als 4 MB.", true},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, 0, "ist keine gewöhnliche Datei.", true},
#ifndef _WIN32
        {"a pipe", [](const QString& p) { ASSERT_EQ(mkfifo(p.toLocal8Bit().constData(), 0600), 0); }, 0,
         "ist keine gewöhnliche Datei.", true},
        {"a device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); }, 0, "ist keine gewöhnliche Datei.", true},
        {"a link loop", [](const QString& p) { ASSERT_TRUE(QFile::link(p, p)); }, 0, "ist keine gewöhnliche Datei.", true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zelvaro.conf");
        c.make(path);
        // QFileInfo caches what it has read, so "before" still describes the original after a save
        // has put a new file at the path.
        const QFileInfo before(path);
        // isFile() is asked first, because reading a pipe could block and /dev/zero never ends.
        // The 100 MB file is left out by its size, so its content is not compared later.
        const QByteArray bytes = before.isFile() && before.size() < 10'000'000 ? read_file(path) : QByteArray();
        auto store = PlaceStore::ini_file(path);
        EXPECT_EQ(store->places().size(), c.places);
        if (c.notice) {
            ASSERT_TRUE(store->problem());
            EXPECT_NE(store->problem()->find(c.notice), std::string::npos) << *store->problem();
            EXPECT_NE(store->problem()->find(path.toStdString()), std::string::npos) << *store->problem();
        } else {
            // The streamed part is evaluated only when the check fails, that is, when there is a
            // problem to dereference.
            EXPECT_FALSE(store->problem()) << *store->problem();
        }
        // Reading changed nothing.
        EXPECT_EQ(QFileInfo(path).size(), before.size());

        // True only for the 1,500 places. There the new name "Neu" is refused, while "O1", already
        // among the first 1000, can be replaced; in the other cases this first save succeeds.
        const bool full = c.places == size_t(MAX_SAVED_PLACES);
        const Result<PlaceSaved> refused = store->save(place("Neu"));
        EXPECT_EQ(refused.ok(), !full) << refused.message();
        if (full) {
            EXPECT_EQ(refused.message(), "Es können höchstens 1000 Beobachtungsorte gespeichert werden.");
            const Result<PlaceSaved> saved = store->save(place("O1"));
            ASSERT_TRUE(saved) << saved.message();
            EXPECT_EQ(*saved, PlaceSaved::replaced);
        }
        // Loading from disk again shows that the save left a file without problems. The count
        // grows by one, except in the full store, where a place was replaced.
        auto again = PlaceStore::ini_file(path);
        EXPECT_FALSE(again->problem()) << *again->problem();
        EXPECT_NE(again->find(full ? "O1" : "Neu"), nullptr);
        EXPECT_EQ(again->places().size(), full ? c.places : c.places + 1);
        const QFileInfo kept(path + ".defekt");
        // exists() follows links, so a link that leads nowhere is noticed only by isSymLink().
        EXPECT_EQ(kept.exists() || kept.isSymLink(), c.kept);
        if (c.kept && !bytes.isEmpty()) {
            EXPECT_EQ(read_file(path + ".defekt"), bytes);
        }
        // Things that are not regular files have no bytes to compare, so only their kind is
        // checked: a folder must still be a folder.
        if (c.kept && !before.isFile()) {
            EXPECT_EQ(kept.isDir(), before.isDir());
        }
    }
}
