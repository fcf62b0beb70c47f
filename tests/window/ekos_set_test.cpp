// The Ekos list and its sequences go in as one set: whatever fails, and wherever the save
// stops, the list on disk names sequences of its own export; a file that no list of ours
// wrote is never replaced unasked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "catalogue/catalog.h"
#include "files/file_set.h"
#include "session/ekos_save.h"
#include "session/export_bytes.h"
#include "session/plan_night.h"
#include "zones/zone_offsets.h"

#ifdef __linux__
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

using namespace zelvaro;

namespace {

// The targets are pointers to rows of the plan beside them, so the two must live together. A copy
// of this struct would still point into the one it was copied from.
struct Night {
    PlannedNight night;
    std::vector<const ObjectRow*> targets;
};

// Planned once, on first use, and shared by all tests here. It is handed out as const because a
// change in one test would reach the others.
const Night& berlin() {
    static const Night n = [] {
        PlanForm form;
        form.date = "2026-08-02";
        Night made{plan_night(raw_catalog(), read_zoned_plan_request(form).value(), ObjectScope::all_visible).value(), {}};
        // The targets are taken only after the plan has its place in the struct, since they point
        // at the rows there.
        made.targets = sequence_targets(made.night.rows).value();
        return made;
    }();
    return n;
}

// Two exports of the same night that differ only in the filter have the same blocks and frame
// counts. They compete for the same file names while their bytes differ, and the filter text tells
// which export a sequence came from.
EkosOptions options_with(const std::string& filter) {
    NinaOptions form;
    form.filter_name = filter;
    form.clock = berlin().night.clock;
    return ekos_options(berlin().night.day, berlin().night.site, berlin().night.limits, berlin().night.skies, form);
}

// The separators become forward slashes, so that paths look the same on Windows.
std::string absolute(const QString& path) { return QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString(); }

// Plans the save without carrying it out, so that a test can look at what would be written,
// removed or replaced.
Result<EkosSave> plan_save(const QString& list, const std::string& filter) {
    return ekos_save(absolute(list), berlin().targets, options_with(filter), regular_file_bytes);
}

// may_go_on is asked before each step, and a false answer stops the save there; left empty, the
// save runs through. Foreign files are not asked about here, so they do not hold the save up.
Result<void> save(const QString& list, const std::string& filter, const std::function<bool()>& may_go_on = {}) {
    Result<EkosSave> planned = plan_save(list, filter);
    if (!planned) return Result<void>::failure(planned.error());
    return save_file_set(file_set(planned->sequences, planned->list, planned->obsolete), may_go_on);
}

// A file that cannot be read gives empty bytes, the same as an empty file. whole_set_filter() then
// reports it as no list or as a missing sequence.
QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The filter of the list at `list` when it and every sequence it names belong to one export
// ("L" or "Ha"); what is wrong otherwise.
std::string whole_set_filter(const QString& list) {
    const std::string bytes = bytes_of(list).toStdString();
    const std::vector<std::string> sequences = ekos_list_sequences(bytes);
    if (sequences.empty()) return "keine Liste";
    std::string filter;
    for (const std::string& path : sequences) {
        const std::string sequence = bytes_of(QString::fromStdString(path)).toStdString();
        // The 8 is the length of "<Filter>". In "<Filter>Ha</Filter>" the opening tag is at 0 and
        // the closing one at 10, so 10 - 0 - 8 = 2 characters are taken from position 8: "Ha".
        const size_t at = sequence.find("<Filter>"), end = sequence.find("</Filter>");
        if (at == std::string::npos || end == std::string::npos) return "fehlt: " + path;
        const std::string found = sequence.substr(at + 8, end - at - 8);
        if (!filter.empty() && found != filter) return "gemischt: " + filter + " und " + found;
        filter = found;
    }
    return filter;
}

}  // namespace

// A stop before each step in turn, as a kill would leave it: the old list with its own
// sequences, or the new list with its own, never a list naming a sequence of the other.
TEST(EkosSet, AStopAtEveryStepLeavesTheOldSetOrTheNewSetWhole) {
    // Each round lets the second save take one step more than the round before, in a fresh folder,
    // until it gets through without being stopped. The limit of 200 only keeps the loop from
    // running forever.
    bool completed = false;
    for (int steps = 0; !completed && steps < 200; ++steps) {
        SCOPED_TRACE(steps);
        QTemporaryDir dir;
        const QString list = dir.filePath("nacht.esl");
        ASSERT_TRUE(save(list, "L"));
        const QByteArray old_list = bytes_of(list);
        int taken = 0;
        // With steps = 2 the answers are yes, yes, no, and taken ends at 3, more than steps: the
        // save was stopped. If it asks no more than steps times, every answer was yes and it ran
        // to the end. A stop is not a failure, so the result is good either way.
        ASSERT_TRUE(save(list, "Ha", [&] { return taken++ < steps; }));
        completed = taken <= steps;
        const std::string filter = whole_set_filter(list);
        // The list itself decides what is expected: unchanged bytes must go with sequences of "L",
        // any other list with sequences of "Ha".
        EXPECT_EQ(filter, bytes_of(list) == old_list ? "L" : "Ha");
        if (completed) {
            EXPECT_EQ(filter, "Ha");
            // The old sequences are gone and no temporary file is left.
            for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
                // Leftovers are checked only after a complete save; a stopped one may leave
                // temporary files or sequences that no list names.
                EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
                if (name.endsWith(".esq")) {
                    EXPECT_NE(bytes_of(dir.filePath(name)).indexOf("<Filter>Ha</Filter>"), -1) << name.toStdString();
                }
            }
        }
    }
    // Without this, a save that never finished within the limit would pass after testing only its
    // early steps.
    EXPECT_TRUE(completed);
    // Back to L: the first names are free again.
    QTemporaryDir dir;
    // While the first list still names its sequences, the "Ha" export must put its own beside them
    // under other names. Once the old ones are removed, the third save can have the plain names
    // again.
    const QString list = dir.filePath("nacht.esl");
    ASSERT_TRUE(save(list, "L"));
    ASSERT_TRUE(save(list, "Ha"));
    ASSERT_TRUE(save(list, "L"));
    EXPECT_EQ(whole_set_filter(list), "L");
    // A hyphen marks such a second name. entryList() gives bare file names, so a hyphen in the
    // temporary folder's path does not matter.
    for (const QString& name : QDir(dir.path()).entryList({"*.esq"})) EXPECT_FALSE(name.contains('-')) << name.toStdString();
}

TEST(EkosSet, AUsersFileInTheWayIsNamedAndKeptUnlessAllowed) {
    QTemporaryDir dir;
    const QString list = dir.filePath("nacht.esl");
    // This first plan serves only to learn a name the export would use. The name is a full path,
    // while the foreign files are reported by file name alone.
    const EkosSave fresh = plan_save(list, "L").value();
    ASSERT_FALSE(fresh.sequences.empty());
    const QString mine = QString::fromStdString(fresh.sequences.front().name);
    {
        QFile file(mine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("meine Notizen\n");
    }
    const EkosSave planned = plan_save(list, "L").value();
    ASSERT_EQ(planned.foreign, std::vector<std::string>{QFileInfo(mine).fileName().toStdString()});
    // One file takes the singular sentence; several are listed with commas and "und" before the
    // last, with a plural verb.
    EXPECT_EQ(foreign_files_text(planned.foreign),
              "Die Datei „" + QFileInfo(mine).fileName().toStdString() +
                  "“ stammt nicht von diesem Ekos-Zeitplan und würde ersetzt.");
    EXPECT_EQ(foreign_files_text({"a.esq", "b.esq", "c.esl"}),
              "Die Dateien „a.esq“, „b.esq“ und „c.esl“ stammen nicht von diesem Ekos-Zeitplan und würden ersetzt.");
    // Our own files are not in the way: saving again asks nothing, and the same bytes are not written.
    QFile::remove(mine);
    ASSERT_TRUE(save(list, "L"));
    const EkosSave again = plan_save(list, "L").value();
    // With the same night and filter there is nothing in the way, nothing to write and nothing to
    // remove.
    EXPECT_TRUE(again.foreign.empty());
    EXPECT_TRUE(again.sequences.empty());
    EXPECT_TRUE(again.obsolete.empty());
    // A list there that is not ours is in the way too.
    QTemporaryDir other;
    const QString theirs = other.filePath("nacht.esl");
    {
        QFile file(theirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<SchedulerList version='1.4'>\n<Job>\n<Sequence>/home/x/mein.esq</Sequence>\n</Job>\n</SchedulerList>\n");
    }
    // Only the list is reported, as this folder holds no file under any of the sequence names.
    EXPECT_EQ(plan_save(theirs, "L").value().foreign, std::vector<std::string>{"nacht.esl"});
}

TEST(EkosSet, ControlCharactersAreRefusedWithAClearMessage) {
    QTemporaryDir dir;
    struct Case {
        std::string filter;
        std::string list;
        std::string message;
    };
    const std::string folder = absolute(dir.path());
    // The literals are split after the escapes because a hex escape takes in every hex digit that
    // follows: "\x01a" would be one character, and so would "\x0cc". The bytes EF BF BE are the
    // UTF-8 form of U+FFFE, which XML does not allow although it is no control code in the ASCII
    // range.
    const Case cases[] = {
        {"H\x01" "a", folder + "/nacht.esl",
         "Der Filtername enthält das Steuerzeichen U+0001, das ein Ekos-Zeitplan nicht enthalten kann; bitte den "
         "Namen ändern."},
        {"O\xef\xbf\xbe", folder + "/nacht.esl",
         "Der Filtername enthält das Steuerzeichen U+FFFE, das ein Ekos-Zeitplan nicht enthalten kann; bitte den "
         "Namen ändern."},
        {"Ha", folder + "/na\x0c" "cht.esl",
         "Der Pfad des Ekos-Zeitplans enthält das Steuerzeichen U+000C, das ein Ekos-Zeitplan nicht enthalten "
         "kann; bitte einen anderen Namen oder Ordner wählen."},
    };
    for (const Case& c : cases) {
        // The refusal comes from the planning itself, so there is no set that could be written in
        // part.
        Result<EkosSave> planned = ekos_save(c.list, berlin().targets, options_with(c.filter), regular_file_bytes);
        ASSERT_FALSE(planned);
        EXPECT_EQ(planned.message(), c.message);
    }
    // Blanks around a name are no fault, and "&" and "<" are escaped.
    Result<EkosSave> fine = ekos_save(folder + "/nacht.esl", berlin().targets, options_with(" O<&>'\" "), regular_file_bytes);
    ASSERT_TRUE(fine);
    // The blanks at both ends are gone, and all five of XML's special characters are written as
    // entities.
    EXPECT_NE(fine->sequences.front().bytes.find("<Filter>O&lt;&amp;&gt;&apos;&quot;</Filter>"), std::string::npos);
}

#ifdef __linux__
namespace {

// A small file system of its own, for a full disk and a read-only folder; root only.
class SmallDisk {
public:
    // Without root, or when the mount fails, the object is still made but stays unmounted. A test
    // must ask mounted() first, or it would work in an ordinary temporary folder.
    explicit SmallDisk(const char* size) {
        if (::geteuid() != 0) return;
        mounted_ = ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), "tmpfs", 0,
                           (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk() {
        // This runs before the members are destroyed, so the folder is no longer a mount point
        // when QTemporaryDir removes it.
        if (mounted_) ::umount(dir_.path().toLocal8Bit().constData());
    }
    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    bool read_only() {
        // Changes the existing mount in place and keeps its files. The system refuses this while a
        // file on it is open for writing.
        return ::mount("tmpfs", dir_.path().toLocal8Bit().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills the disk up to `left` bytes.
    void fill(qint64 left) {
        QFile filler(path("füllung"));
        filler.open(QIODevice::WriteOnly);
        // Each block is flushed at once, since QFile would otherwise hold it in its buffer and the
        // free space would not seem to shrink. With 12288 bytes free and 8192 to be left, one
        // block is written and the loop ends.
        const QByteArray block(4096, 'x');
        while (free_bytes() > left && filler.write(block) == block.size()) filler.flush();
    }

private:
    qint64 free_bytes() const {
        struct statvfs s {};
        ::statvfs(dir_.path().toLocal8Bit().constData(), &s);
        // Free blocks times their size, as 2 blocks of 4096 give 8192; both are widened first so
        // that the product is formed in 64 bits.
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }
    QTemporaryDir dir_;
    bool mounted_ = false;
};

}  // namespace

TEST(EkosSet, AFullDiskAndAReadOnlyFolderLeaveTheOldSetWhole) {
    SmallDisk disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small file system";
    const QString list = disk.path("nacht.esl");
    ASSERT_TRUE(save(list, "L"));
    const QStringList before = QDir(QFileInfo(list).path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray old_list = bytes_of(list);

    // Room for two blocks of 4096 bytes is left, too little for the whole new set, so the save has
    // to clean up after running out of space.
    disk.fill(8192);
    Result<void> full = save(list, "Ha");
    ASSERT_FALSE(full);
    EXPECT_NE(full.message().find("Auf dem Datenträger ist nicht genug Platz."), std::string::npos) << full.message();
    EXPECT_EQ(bytes_of(list), old_list);
    EXPECT_EQ(whole_set_filter(list), "L");
    QStringList after = QDir(QFileInfo(list).path()).entryList(QDir::Files | QDir::Hidden);
    // The filler came after the first listing. Apart from it, the folder must hold the same names
    // as before, with no new sequence or temporary file.
    after.removeAll("füllung");
    EXPECT_EQ(after, before);

    // The space is given back first, so that the next save fails because of the read-only mount
    // and not for lack of room.
    QFile::remove(disk.path("füllung"));
    ASSERT_TRUE(disk.read_only());
    Result<void> read_only = save(list, "Ha");
    ASSERT_FALSE(read_only);
    EXPECT_EQ(bytes_of(list), old_list);
    EXPECT_EQ(whole_set_filter(list), "L");
}

TEST(EkosSet, AFolderAPipeOrADeviceAsTheListIsRefusedBeforeAnySequenceIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.esl"));
    // An ordinary open of a pipe for reading waits until someone writes to it, so the kind of the
    // target has to be found out without one.
    ASSERT_EQ(::mkfifo(dir.filePath("rohr.esl").toLocal8Bit().constData(), 0600), 0);
    for (const QString& target : {dir.filePath("ordner.esl"), dir.filePath("rohr.esl"), QString("/dev/null")}) {
        SCOPED_TRACE(target.toStdString());
        Result<void> saved = save(target, "L");
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.message().find("Das Ziel ist keine gewöhnliche Datei."), std::string::npos) << saved.message();
        // Only regular files are listed, so the folder and the pipe made above do not count, but a
        // sequence or a hidden temporary file would.
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.esq", ".*"}, QDir::Files | QDir::Hidden).isEmpty());
    }
    // For /dev/null the sequences would have gone into /dev itself, under names beginning with the
    // list's base name.
    EXPECT_TRUE(QDir("/dev").entryList({"null_*.esq"}, QDir::Files).isEmpty());
}
#endif
