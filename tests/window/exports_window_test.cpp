// Saving the N.I.N.A. sequence, starting N.I.N.A., the table export and Ctrl+C, through the
// real window with a recording desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cerrno>
#include <map>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "support/json_reader.h"
#include "catalogue/enrichment.h"
#include "exports/nina_sequence.h"
#include "exports/table_export.h"
#include "session/export_bytes.h"
#include "test_window.h"
#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "window/loose_spin_box.h"
#include "window/plan_table_model.h"
#include "window/tooltip.h"
#include "window/zelvaro.h"

using namespace zelvaro;
using zelvaro::testing::TestWindow;
using zelvaro::testing::wait_until;
#ifndef _WIN32
using zelvaro::testing::FileSizeLimit;
#endif

namespace {

// The folder name N.I.N.A. is searched under. install_nina creates it below a base folder, and the
// launch tests build their expected paths from it.
const QString INSTALL = "N.I.N.A. - Nighttime Imaging 'N' Astronomy";
const QString NO_TARGETS = "Bitte zuerst einen Nachtplan mit mindestens einem konfliktfrei geplanten Objekt erstellen.";
const QString NOT_SAVED_YET = "Bitte die Sequenz zuerst mit „N.I.N.A.-Sequenz speichern unter …“ speichern.";
const QString NINA_NOT_FOUND =
    "N.I.N.A. wurde nicht gefunden. Bitte N.I.N.A. installieren oder den Testplan dort manuell öffnen.";
// The status of a window in which nothing has been planned or copied yet; a test compares with it
// to show that a key press did nothing.
const QString CATALOGUE_STATUS = "Messier-Katalog: 110 Objekte.";

// A temporary folder that is also the window's home, made before the window. The three
// variables N.I.N.A. is looked for by name empty folders "programme", "programme-x86" and "lokal"
// there; a test installs a program into one of them or sets a variable to something else.
struct ExportFolders {
    // The member dir is built before this body runs, so its path can be used here.
    // "home/Dokumente" is left out on purpose, because tests check what is proposed with and
    // without it.
    ExportFolders() {
        for (const char* folder : {"home", "programme", "programme-x86", "lokal"}) QDir(dir.path()).mkpath(folder);
    }
    // QDir::filePath returns an absolute name unchanged and puts a relative one below the
    // temporary folder.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Deletes the folder with its contents when it is destroyed. As ExportFolders is the first
    // base of ExportWindow, that happens after the window is gone.
    QTemporaryDir dir;
    // Empty means that the registry has no entry. Tests change it after the window is built, and
    // the next launch sees the new value.
    std::optional<std::string> registry_folder;
};

// The test window in that folder. N.I.N.A. is looked for as on Windows, with this system's
// paths, and the registry names `registry_folder`.
struct ExportWindow : ExportFolders, TestWindow {
    using Overrides = std::map<std::string, std::optional<std::string>>;

    // An override without a value removes the variable.
    explicit ExportWindow(const Overrides& overrides = {}, Platform platform = Platform::Windows)
        : TestWindow([&](ZelvaroSetup& setup) { set_up_host(setup, overrides, platform); }) {}

    // Runs while the TestWindow base is being built, so it uses just the members of ExportFolders,
    // which is the earlier base and already complete.
    void set_up_host(ZelvaroSetup& setup, const Overrides& overrides, Platform platform) {
        std::map<std::string, std::string> variables = {
            {"ProgramFiles", path("programme").toStdString()},
            {"ProgramFiles(x86)", path("programme-x86").toStdString()},
            {"LOCALAPPDATA", path("lokal").toStdString()},
        };
        // An override with a value replaces the default, even when the value is an empty string;
        // one without a value removes the variable. The search for N.I.N.A. is tested with both,
        // so they must stay distinct.
        for (auto& [name, value] : overrides) {
            if (value) variables[name] = *value;
            else variables.erase(name);
        }
        // Takes its own copy of the map, since the local one ends with this function while the
        // host goes on asking.
        setup.host.environment = [variables](const std::string& name) -> std::optional<std::string> {
            auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional(it->second);
        };
        // Captures this and not the value, which is what lets a test set registry_folder between
        // two launches.
        setup.host.nina_install_folder = [this] { return registry_folder; };
        setup.host.platform = platform;
        setup.host.home_folder = path("home");
        setup.host.documents_folder = path("home/Dokumente");  // not there until a test makes it
    }

    // Answers the next save dialog with `name` in the temporary folder (or a path of its own).
    QString answer(const QString& name) {
        QString chosen = QDir::isAbsolutePath(name) ? name : path(name);
        // One queued path serves one save dialog. With nothing queued the dialog counts as
        // cancelled, which several tests rely on.
        desktop.save_answers.push_back(chosen);
        return chosen;
    }
    // An empty NINA.exe in the install folder below `base` (a folder of the temporary one).
    QString install_nina(const QString& base) {
        QString folder = path(base + "/" + INSTALL);
        // mkpath also creates missing parents, so a base such as "lokal/Programs" needs no
        // preparation.
        QDir().mkpath(folder);
        QFile program(folder + "/NINA.exe");
        program.open(QIODevice::WriteOnly);
        return program.fileName();
    }
    // "In N.I.N.A. laden" with the temporary folder as the current one, where a planted program waits.
    // The button, or the command behind it where the button is disabled (outside Windows).
    void load_in_its_folder() {
        // The current folder belongs to the whole process, so it is noted here and put back at the
        // end; otherwise later tests would run inside a folder that has been deleted.
        QString previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        if (c().load_nina->isEnabled()) c().load_nina->click();
        else app->load_nina_test();
        QDir::setCurrent(previous);
    }
    // A copy of the cells in the order now shown. Tests that sort the table afterwards must take
    // it first.
    std::vector<CellTexts> table_cells() const {
        std::vector<CellTexts> cells;
        for (const TableItem& item : app->model()->items()) cells.push_back(item.cells);
        return cells;
    }
    void select(int row) {
        // The flags add the whole row to the selection without clearing it, so several calls
        // select several rows.
        app->tree()->selectionModel()->select(app->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// An unreadable file gives a marker text instead of an empty string, so it cannot be mistaken for
// an empty file when a comparison fails.
std::string file_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

#ifndef _WIN32
// A target that takes no file: the device of /dev/full made in the folder where the system
// allows it, else a pipe.
QString unwritable_target(const ExportWindow& w, const QString& name) {
    // Making a device node needs rights an ordinary user lacks, so the pipe is the fallback.
    // Neither is a regular file, which is the property the tests need.
    const QString path = w.path(name);
    const QByteArray native = QFile::encodeName(path);
    if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 7)) != 0) ::mkfifo(native.constData(), 0600);
    return path;
}

// Blanks, quotes of both kinds, semicolons, umlauts and what a shell would run.
const QString HOSTILE_NAMES[] = {
    " Plan mit  Leerzeichen ", "Plan \"doppelt\" 'einfach' „deutsch“", "Plan;mit;Semikolon;",
    "Größe Äöü ß", "$(touch gepflanzt) `id` & | > x",
};
#else
// Windows file names take no double quote, "|" or ">"; Cyrillic letters test the code page.
const QString HOSTILE_NAMES[] = {
    " Plan mit  Leerzeichen", "Plan 'einfach' „deutsch“", "Plan;mit;Semikolon;",
    "Größe Äöü ß Ночь", "$(touch gepflanzt) `id` & x",
};
#endif

void expect_one_message(const ExportWindow& w, MessageKind kind, const QString& text) {
    // The text is read from the first entry, hence the ASSERT. As messages pile up over a test,
    // callers clear the list before they provoke a further one.
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].kind, kind);
    EXPECT_EQ(w.desktop.messages[0].text, text);
}

}  // namespace

// ---- saving the sequence ----

TEST(NinaSave, NeedsAScheduledRowAndOpensNoDialogWithout) {
    // Three states without a scheduled row: the bare catalogue, a list of best nights, and a plan
    // whose frames are too long for any block.
    struct Case { const char* what; std::function<void(ExportWindow&)> set_up; };
    const Case cases[] = {
        {"catalogue", [](ExportWindow&) {}},
        {"best nights", [](ExportWindow& w) { w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}}, 80, 2026); }},
        {"nothing fits", [](ExportWindow& w) {
             // 36000 seconds are ten hours for a single frame, so planning schedules nothing.
             w.c().frame_seconds->set_text_value("36000");
             w.plan();
         }},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that neither messages nor the form's values carry over.
        ExportWindow w;
        c.set_up(w);
        // Taken after the set-up, because planning changes the status itself; the comparison below
        // is to show just what the click did.
        QString status = w.app->status();
        w.c().save_nina->click();
        expect_one_message(w, MessageKind::Warning, NO_TARGETS);
        EXPECT_TRUE(w.desktop.dialogs.empty()) << c.what;
        EXPECT_EQ(w.app->status(), status) << c.what;
    }
}

TEST(NinaSave, TheDialogProposesTheDocumentsFolderElseTheHomeFolder) {
    ExportWindow w;
    w.plan();
    w.c().save_nina->click();  // cancelled
    ASSERT_EQ(w.desktop.dialogs.size(), 1u);
    // A reference into a list that the next click extends, so it must not be read after that
    // click. The checks on it all come before.
    const SaveDialog& d = w.desktop.dialogs[0];
    EXPECT_EQ(d.default_suffix, "json");
    EXPECT_EQ(d.initial_name, "Zelvaro_Nachtplan.sequence.json");
    EXPECT_EQ(d.filters, (QList<QPair<QString, QString>>{{"N.I.N.A. Advanced Sequencer", "*.sequence.json"}, {"JSON", "*.json"}}));
    EXPECT_EQ(d.initial_folder, w.path("home"));  // never the program's own folder
    // The documents folder as the system names it, not a literal "Documents".
    QDir(w.path("home")).mkdir("Documents");
    // The host names "home/Dokumente" as the documents folder. A folder called "Documents" that
    // happens to exist must not be picked, so the proposal is still the home folder.
    w.c().save_nina->click();
    EXPECT_EQ(w.desktop.dialogs[1].initial_folder, w.path("home"));
    QDir(w.path("home")).mkdir("Dokumente");
    w.c().save_nina->click();
    EXPECT_EQ(w.desktop.dialogs[2].initial_folder, w.path("home/Dokumente"));
    // Cancelling says nothing and changes nothing.
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_EQ(w.app->nina_plan_path(), std::nullopt);
    EXPECT_EQ(w.app->status(), "33 konfliktfrei eingeplante, 0 sichtbare weitere Messier-Objekte für 02.08.2026.");
}

// The targets run in the order the plan made, by block start, whatever the table's sort.
TEST(NinaSave, WritesTheSequenceOfTheScheduledRowsInPlannedOrder) {
    ExportWindow w;
    w.plan();
    // A copy in planned order, taken before the click on the heading rearranges the window's rows.
    // The expected files are computed from it.
    const std::vector<Row> planned = w.app->rows();
    emit w.app->tree()->header()->sectionClicked(static_cast<int>(Column::object));  // by Messier number
    // Makes sure that the sort really changed the first row; otherwise the test could not tell
    // planned order from shown order.
    ASSERT_NE(std::get<ObjectRow>(w.app->rows()[0]).entry.id, std::get<ObjectRow>(planned[0]).entry.id);
    // The blanks around the name are there to be trimmed: the expected options below have "Ha".
    w.c().filter_name->setText("  Ha ");
    w.c().autofocus->setChecked(true);
    w.c().verify_position->setChecked(true);
    QString path = w.answer("nacht.sequence.json");
    w.c().save_nina->click();
    ASSERT_TRUE(w.desktop.messages.empty()) << w.desktop.messages[0].text.toStdString();
    EXPECT_EQ(w.app->status(), "N.I.N.A.-Sequenz mit 33 Zielen gespeichert: nacht.sequence.json");
    EXPECT_EQ(w.app->nina_plan_path(), path);

    std::string written = file_bytes(path);
    // Compares whole files with what the sequence functions produce for the same targets and
    // options. This checks the way from the form to the file; the structure is looked at
    // separately below.
    EXPECT_EQ(written, write_json(nina_sequence_data(nina_targets(planned), {"Ha", true, true})));
    using namespace zelvaro::testing;
    JsonValue document = read_json(written);
    // The targets lie in the second entry of the document's item list, and both levels wrap their
    // elements in "$values".
    const JsonArray& targets = as_array(member(member(as_array(member(member(document, "Items"), "$values"))[1], "Items"), "$values"));
    ASSERT_EQ(targets.size(), 33u);
    EXPECT_EQ(as_string(member(member(targets[0], "Target"), "TargetName")), "M94");  // the first block
    const JsonArray& steps = as_array(member(member(targets[0], "Items"), "$values"));
    // With autofocus and position check ticked and no waiting a target has five steps; the one at
    // index 3 carries the filter. Another option that adds steps would shift that index.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(as_string(member(member(steps[3], "Filter"), "_name")), "Ha");

    // Waiting for the start times puts one wait step first in every target.
    w.c().wait_for_start->setChecked(true);
    w.answer("wartend.sequence.json");
    w.c().save_nina->click();
    // The fourth flag is the wait for the start time; the three before it repeat what was entered
    // in the form above.
    NinaOptions waiting{"Ha", true, true, true};
    waiting.setup_minutes = 1;  // the form's set-up time, in which each target is readied
    EXPECT_EQ(file_bytes(w.path("wartend.sequence.json")), write_json(nina_sequence_data(nina_targets(planned), waiting)));

    // Both further options, off until ticked: the time condition and the meridian flip.
    EXPECT_FALSE(w.c().end_with_block->isChecked());
    EXPECT_FALSE(w.c().meridian_flip->isChecked());
    w.c().end_with_block->setChecked(true);
    w.c().meridian_flip->setChecked(true);
    w.answer("begrenzt.sequence.json");
    w.c().save_nina->click();
    // The two new flags come last, in the order end of block and meridian flip. The waiting option
    // is still ticked from the save before, so it is set here too.
    NinaOptions all{"Ha", true, true, true, true, true};
    all.setup_minutes = 1;
    EXPECT_EQ(file_bytes(w.path("begrenzt.sequence.json")), write_json(nina_sequence_data(nina_targets(planned), all)));
}

TEST(NinaSave, OnAClockChangeNightTheStatusSaysSoAndTheWaitsFollowTheZone) {
    ExportWindow w;
    w.plan("2026-10-24");
    const QString notice = "In dieser Nacht wird um 03:00 auf 02:00 zurückgestellt; die Zeiten des Plans gelten in "
                           "UTC+2.0, die Startzeiten der N.I.N.A.-Sequenz in Ortszeit.";
    // The notice is appended to the usual status after a blank, and the next line checks that it
    // appears once and not twice.
    EXPECT_TRUE(w.app->status().endsWith(" " + notice)) << w.app->status().toStdString();
    EXPECT_EQ(w.app->status().count(notice), 1);
    w.c().wait_for_start->setChecked(true);
    w.answer("umstellung.sequence.json");
    w.c().save_nina->click();
    NinaOptions zone_clock{"L", false, false, true};
    // The zone clock starts at UTC+2.0 and drops to 1.0 at the change, matching the notice above.
    // With a fixed offset the waits after the change would be an hour off.
    zone_clock.clock = {2.0, {{900, 1.0}}};
    zone_clock.setup_minutes = 1;
    EXPECT_EQ(file_bytes(w.path("umstellung.sequence.json")),
              write_json(nina_sequence_data(nina_targets(w.app->rows()), zone_clock)));
    // The tooltips of the two further options.
    for (const auto& [option, tip] : {std::pair{w.c().end_with_block, QString("Jedes Ziel endet spätestens zu seinem geplanten "
                                                                     "Blockende, auch wenn noch Einzelbilder fehlen.")},
                            std::pair{w.c().meridian_flip, QString("Fügt den Auslöser „Meridian Flip“ von N.I.N.A. hinzu "
                                                                    "(für parallaktische Montierungen).")}}) {
        QWidget* box = option;  // clang 14 cannot capture a structured binding
        auto found = std::find_if(w.app->tooltips().begin(), w.app->tooltips().end(),
                                  [box](Tooltip* t) { return t->widget() == box; });
        ASSERT_NE(found, w.app->tooltips().end());
        EXPECT_EQ((*found)->text(), tip);
    }
}

TEST(EkosSave, TheButtonSavesTheListAndItsSequencesAndSaysSo) {
    ExportWindow w;
    // Before a plan: the warning, no dialog.
    w.c().save_ekos->click();
    // This warning stays in the list, so the later check for one message means that the successful
    // save added none.
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Warning);
    w.plan();
    w.answer("nacht.esl");
    w.c().save_ekos->click();
    ASSERT_EQ(w.desktop.messages.size(), 1u) << w.desktop.messages.back().text.toStdString();
    // The expected number comes from the same function that picks the targets for N.I.N.A., so
    // both exports must agree on what counts as planned.
    const size_t targets = nina_targets(w.app->rows()).size();
    // The sequence files are counted on disk and compared with the number in the status, so the
    // status cannot claim files that were not written.
    const int sequences = int(QDir(w.dir.path()).entryList({"*.esq"}, QDir::Files).size());
    EXPECT_GT(sequences, 0);
    EXPECT_EQ(w.app->status(), QString("Ekos-Zeitplan mit %1 Zielen gespeichert: nacht.esl, daneben %2 Aufnahmefolge(n) (.esq)")
                                   .arg(targets)
                                   .arg(sequences));
    const QString list = QString::fromStdString(file_bytes(w.path("nacht.esl")));
    // One job per target, although several targets may share one sequence file.
    EXPECT_EQ(list.count("<Job>"), int(targets));
    // The sequence file takes its name from the stem of the list, here "nacht", and lies beside
    // it.
    EXPECT_TRUE(QFileInfo(w.path("nacht_4x60s.esq")).isFile());
    // The list refers to the sequence by its absolute path, so the folder in the list has to be
    // the one the file was saved in.
    EXPECT_TRUE(list.contains("<Sequence>" + QDir(w.dir.path()).absoluteFilePath("nacht_4x60s.esq") + "</Sequence>"));
    // A folder that is not there is named, as for the N.I.N.A. file.
    w.answer(w.path("fehlt/nacht.esl"));
    w.c().save_ekos->click();
    ASSERT_EQ(w.desktop.messages.size(), 2u);
    EXPECT_EQ(w.desktop.messages[1].text, "Der gewählte Ordner existiert nicht:\n" + QDir::toNativeSeparators(w.path("fehlt")));
    auto tip = std::find_if(w.app->tooltips().begin(), w.app->tooltips().end(),
                            [&](Tooltip* t) { return t->widget() == w.c().save_ekos; });
    ASSERT_NE(tip, w.app->tooltips().end());
    EXPECT_EQ((*tip)->text(), "Speichert den Plan als Zeitplan für den Ekos-Scheduler von KStars (Linux, macOS, Windows).");
    EXPECT_EQ(w.c().save_ekos->text(), "Ekos-Zeitplan speichern unter …");
}

TEST(EkosSave, AUsersFileInTheWayIsReplacedOnlyAfterAYes) {
    ExportWindow w;
    w.plan();
    {
        // Puts a foreign file under a name the export will need. The inner block closes it, so its
        // contents are on disk before the save.
        QFile mine(w.path("nacht_4x60s.esq"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("meins");
    }
    const QString question = "Die Datei „nacht_4x60s.esq“ stammt nicht von diesem Ekos-Zeitplan und würde ersetzt. Ersetzen?";
    w.answer("nacht.esl");
    // Queued like a path for the dialog: the next question takes this answer, here a no.
    w.desktop.ask_answers.push_back(false);
    const QString before = w.app->status();
    w.c().save_ekos->click();
    ASSERT_EQ(w.desktop.questions, std::vector<QString>{question});
    EXPECT_EQ(file_bytes(w.path("nacht_4x60s.esq")), "meins");
    // After a no nothing is written, not even the list whose own name was free; a list without its
    // sequences would be useless.
    EXPECT_FALSE(QFileInfo::exists(w.path("nacht.esl")));
    EXPECT_EQ(w.app->status(), before);
    EXPECT_TRUE(w.desktop.messages.empty());
    // The first attempt used up its path, so both the path and the answer are queued again.
    w.answer("nacht.esl");
    w.desktop.ask_answers.push_back(true);
    w.c().save_ekos->click();
    ASSERT_EQ(w.desktop.questions.size(), 2u);
    // The foreign text is replaced by a real sequence, recognised by its filter element.
    EXPECT_NE(file_bytes(w.path("nacht_4x60s.esq")).find("<Filter>"), std::string::npos);
    EXPECT_TRUE(QFileInfo(w.path("nacht.esl")).isFile());
    // Its own files are no question the next time.
    w.answer("nacht.esl");
    // No answer is queued this time. The count of questions staying at two shows that files from
    // the previous save are recognised and replaced without asking.
    w.c().save_ekos->click();
    EXPECT_EQ(w.desktop.questions.size(), 2u);
    EXPECT_TRUE(w.desktop.messages.empty());
}

TEST(NinaSave, OneTargetKeepsThePlural) {
    ExportWindow w;
    w.plan("2026-06-21", "-64", "60");
    // The status text below depends on there being exactly one planned row, so the test stops if
    // the chosen night and place yield another number.
    ASSERT_EQ(w.app->rows().size(), 1u);
    w.answer("eins.json");
    w.c().save_nina->click();
    EXPECT_EQ(w.app->status(), "N.I.N.A.-Sequenz mit 1 Zielen gespeichert: eins.json");
}

TEST(NinaSave, AMissingFolderIsNamed) {
    // The first member is the path typed into the dialog, the second the folder the message must
    // name, in the system's own notation.
    struct Case { QString chosen; QString folder; };
    ExportWindow w;
    w.plan();
    const Case cases[] = {
        {w.path("fehlt/plan.json"), QDir::toNativeSeparators(w.path("fehlt"))},
#ifndef _WIN32
        {"/dev/null/plan.json", "/dev/null"},  // there, but no folder
#else
        {QDir::toNativeSeparators(w.path("fehlt/plan.json")), QDir::toNativeSeparators(w.path("fehlt"))},
#endif
    };
    for (const Case& c : cases) {
        // The helper expects exactly one message, so those of the earlier case have to go first.
        w.desktop.messages.clear();
        w.answer(c.chosen);
        w.c().save_nina->click();
        expect_one_message(w, MessageKind::Error, "Der gewählte Ordner existiert nicht:\n" + c.folder);
        // A failed save must not be remembered, or the launch would later look for a file that was
        // not written.
        EXPECT_EQ(w.app->nina_plan_path(), std::nullopt);
    }
}

#ifndef _WIN32
TEST(NinaSave, AFailedWriteKeepsThePathAndTheFileOfTheLastSave) {
    ExportWindow w;
    w.plan();
    QString first = w.answer("erste.sequence.json");
    w.c().save_nina->click();
    // The contents and the status after the one good save are the reference for both failures
    // below.
    std::string saved = file_bytes(first);
    QString status = w.app->status();

    // A folder that exists but takes no new file, not even from root.
    w.answer("/proc/zelvaro.sequence.json");
    w.c().save_nina->click();
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("NINA-Testplan konnte nicht gespeichert werden:\n"));
    // Longer than the fixed beginning, so a reason follows. Its wording comes from the system and
    // is not compared.
    EXPECT_GT(w.desktop.messages[0].text.size(), QString("NINA-Testplan konnte nicht gespeichert werden:\n").size());

    // Replacing the saved file fails half-way: the file stays as it was, no piece is left.
    w.c().autofocus->setChecked(true);
    // Chooses the name of the good save again. Autofocus was ticked just before, so an overwritten
    // file would differ from the noted contents.
    w.answer(first);
    {
        // The limit lets the write begin and fail after 4096 bytes. It must end with this block,
        // since it would otherwise hit later writes in the same process.
        FileSizeLimit limit(4096);
        w.c().save_nina->click();
    }
    ASSERT_EQ(w.desktop.messages.size(), 2u);
    EXPECT_TRUE(w.desktop.messages[1].text.startsWith("NINA-Testplan konnte nicht gespeichert werden:\n"));
    EXPECT_EQ(file_bytes(first), saved);
    // One single file in the folder: whatever was written before the failure has been removed.
    EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files), QStringList{"erste.sequence.json"});
    EXPECT_EQ(w.app->nina_plan_path(), first);
    EXPECT_EQ(w.app->status(), status);
}

TEST(NinaSave, AReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; /proc stands in above";
    ExportWindow w;
    w.plan();
    QDir(w.dir.path()).mkdir("nurlesen");
    // The folder can be read and entered but not written, so creating the file in it fails. Line
    // by line the folder itself exists, which separates this case from the missing folder.
    QFile::setPermissions(w.path("nurlesen"), QFile::ReadOwner | QFile::ExeOwner);
    w.answer(w.path("nurlesen/plan.json"));
    w.c().save_nina->click();
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_TRUE(w.desktop.messages[0].text.startsWith("NINA-Testplan konnte nicht gespeichert werden:\n"));
    // Gives the write permission back, without which the temporary folder could not delete what is
    // inside.
    QFile::setPermissions(w.path("nurlesen"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(NinaSave, ATargetThatTakesNoFileKeepsTheLastSave) {
    ExportWindow w;
    w.plan();
    QString first = w.answer("erste.sequence.json");
    w.c().save_nina->click();
    const std::string saved = file_bytes(first);
    const QString status = w.app->status();
    const QString target = unwritable_target(w, "voll.sequence.json");
    w.answer(target);
    w.c().save_nina->click();
    expect_one_message(w, MessageKind::Error,
                       "NINA-Testplan konnte nicht gespeichert werden:\nDas Ziel ist keine gewöhnliche Datei.");
    // The target must still be what it was. Writing to a temporary file and renaming it over the
    // target would have turned it into a regular file.
    EXPECT_FALSE(QFileInfo(target).isFile());
    EXPECT_EQ(file_bytes(first), saved);
    EXPECT_EQ(w.app->nina_plan_path(), first);
    EXPECT_EQ(w.app->status(), status);
}
#else
// Windows refuses to replace a read-only file and has device names in every folder.
TEST(NinaSave, AReadOnlyFileOrADeviceNameKeepsTheLastSave) {
    ExportWindow w;
    w.plan();
    const QString first = w.answer("erste.sequence.json");
    w.c().save_nina->click();
    const std::string saved = file_bytes(first);
    const QString read_only = w.answer("schreibgeschuetzt.sequence.json");
    w.c().save_nina->click();
    const std::string protected_bytes = file_bytes(read_only);
    // Done after a successful save under this name, so the file has contents that a later attempt
    // could damage.
    ASSERT_TRUE(QFile::setPermissions(read_only, QFile::ReadOwner));
    w.answer(first);
    // Without this save the remembered path would be the read-only file, and the loop could not
    // tell whether a failure had changed it.
    w.c().save_nina->click();  // the earlier file again
    // Changes the sequence, so that a file overwritten in the loop would no longer equal its noted
    // bytes.
    w.c().autofocus->setChecked(true);
    for (const QString& target : {read_only, w.path("NUL")}) {
        w.desktop.messages.clear();
        w.answer(target);
        w.c().save_nina->click();
        ASSERT_EQ(w.desktop.messages.size(), 1u) << target.toStdString();
        EXPECT_TRUE(w.desktop.messages[0].text.startsWith("NINA-Testplan konnte nicht gespeichert werden:\n"));
        EXPECT_EQ(w.app->nina_plan_path(), first);
    }
    EXPECT_EQ(file_bytes(read_only), protected_bytes);
    EXPECT_EQ(file_bytes(first), saved);
    // Removes the protection again, as Windows does not delete a read-only file with the temporary
    // folder.
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner);
}
#endif

TEST(NinaSave, HostileNamesAreWrittenExactlyAsChosen) {
    ExportWindow w;
    w.plan();
    w.answer("schlicht.sequence.json");
    w.c().save_nina->click();
    // The plan and the options stay the same from here on, so this plainly named file is the
    // expected content for every other name.
    const std::string sequence = file_bytes(w.path("schlicht.sequence.json"));
    QStringList expected{"schlicht.sequence.json"};
    for (const QString& name : HOSTILE_NAMES) {
        const QString path = w.answer(name + ".sequence.json");
        w.c().save_nina->click();
        EXPECT_EQ(file_bytes(path), sequence) << name.toStdString();
        EXPECT_EQ(w.app->nina_plan_path(), path);
        expected << name + ".sequence.json";
    }
    EXPECT_TRUE(w.desktop.messages.empty());
    // Sorted to match the listing by name in the next line. Comparing the whole folder shows both
    // that no name was altered and that no additional file such as "gepflanzt" appeared.
    expected.sort();
    EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

// ---- starting N.I.N.A. ----

TEST(NinaLaunch, NeedsTheSavedFile) {
    ExportWindow w;
    // Installed from the start, so the message can only be about the sequence and not about a
    // missing program.
    w.install_nina("programme");
    w.c().load_nina->click();  // nothing saved yet
    expect_one_message(w, MessageKind::Information, NOT_SAVED_YET);
    w.plan();
    QString path = w.answer("plan.json");
    w.c().save_nina->click();
    // The window still remembers the path here, so the launch has to look whether the file exists
    // at that moment.
    QFile::remove(path);  // gone since
    QString status = w.app->status();
    w.desktop.messages.clear();
    w.c().load_nina->click();
    expect_one_message(w, MessageKind::Information, NOT_SAVED_YET);
    EXPECT_TRUE(w.desktop.launches.empty());
    EXPECT_EQ(w.app->status(), status);
}

// The folders searched do exist but are empty, and the registry has no entry, so every place is
// tried in vain.
TEST(NinaLaunch, NotFoundAnywhere) {
    ExportWindow w;
    w.plan();
    w.answer("plan.json");
    w.c().save_nina->click();
    QString status = w.app->status();
    w.c().load_nina->click();
    expect_one_message(w, MessageKind::Error, NINA_NOT_FOUND);
    EXPECT_TRUE(w.desktop.launches.empty());
    EXPECT_EQ(w.app->status(), status);
}

TEST(NinaLaunch, AProgramPlantedInTheCurrentFolderIsNeverStarted) {
    // Empty variables would make the places relative to the current folder.
    ExportWindow w({{"ProgramFiles", ""}, {"ProgramFiles(x86)", ""}, {"LOCALAPPDATA", ""}});
    w.plan();
    w.answer("plan.json");
    w.c().save_nina->click();
    // With "." as base the program lies directly where an empty variable plus the install folder
    // would lead, seen from the current folder.
    w.install_nina(".");
    // The place for a single user has "Programs" in between, as in "lokal/Programs" further down,
    // so its relative form is planted too.
    w.install_nina("Programs");
    w.load_in_its_folder();
    expect_one_message(w, MessageKind::Error, NINA_NOT_FOUND);
    EXPECT_TRUE(w.desktop.launches.empty());
}

TEST(NinaLaunch, APathWithBlanksQuotesAndUmlautsArrivesAsOneArgument) {
    ExportWindow w;
    // "programme" stays empty, so the search has to go on past its first place.
    QString nina = w.install_nina("programme-x86");  // found through the second place
    w.plan();
#ifndef _WIN32
    const QString name = "Mein „Plan“ \"x\" 'y' Äöü ß.sequence.json";
#else
    const QString name = "Mein „Plan“ 'y' Äöü ß.sequence.json";  // Windows takes no '"' in a name
#endif
    QString path = w.answer(name);
    w.c().save_nina->click();
    ASSERT_TRUE(w.desktop.messages.empty());
    w.c().load_nina->click();
    ASSERT_TRUE(w.desktop.messages.empty()) << w.desktop.messages[0].text.toStdString();
    ASSERT_EQ(w.desktop.launches.size(), 1u);
    const zelvaro::testing::Launch launch = w.desktop.launches[0];  // a copy: the next launch grows the list
    EXPECT_EQ(launch.program, QDir::toNativeSeparators(nina));
    // The path is one element of the list, whatever blanks and quotes it holds; nothing is quoted
    // or joined by hand.
    EXPECT_EQ(launch.arguments, (QStringList{"--sequencefile", QDir::toNativeSeparators(path)}));
    EXPECT_EQ(launch.working_folder, QDir::toNativeSeparators(w.path("programme-x86/" + INSTALL)));
    EXPECT_EQ(w.app->status(), "N.I.N.A. mit dargestellter Advanced-Sequenz gestartet: " + name);

    // A later plan without a new save: the launch opens the file saved last.
    w.plan("2026-08-03");
    // The plan made in between has not been saved, so the window's rows and the file differ at
    // this point. The file decides.
    w.c().load_nina->click();
    ASSERT_EQ(w.desktop.launches.size(), 2u);
    EXPECT_EQ(w.desktop.launches[1].arguments, launch.arguments);
}

TEST(NinaLaunch, TheSystemsFailureIsShown) {
    ExportWindow w;
    w.install_nina("lokal/Programs");  // installed for the user alone: the third place
    w.plan();
    w.answer("plan.json");
    w.c().save_nina->click();
    QString status = w.app->status();
    // The recording desktop answers the launch with this text, as the system would when it refuses
    // to start a program.
    w.desktop.launch_error = "Zugriff verweigert";
    w.c().load_nina->click();
    expect_one_message(w, MessageKind::Error, "N.I.N.A. konnte nicht gestartet werden:\nZugriff verweigert");
    // The attempt is recorded although it failed, which lets the next line check that the third
    // place was the one tried.
    ASSERT_EQ(w.desktop.launches.size(), 1u);
    EXPECT_EQ(w.desktop.launches[0].program, QDir::toNativeSeparators(w.path("lokal/Programs/" + INSTALL + "/NINA.exe")));
    EXPECT_EQ(w.app->status(), status);
}

TEST(NinaLaunch, TheFolderInTheRegistryComesFirst) {
    ExportWindow w;
    w.install_nina("programme");
    // install_nina returns the path of the program; its folder is what a registry entry holds.
    const QString chosen = QFileInfo(w.install_nina("eigener Ordner")).path();
    w.plan();
    w.answer("plan.json");
    w.c().save_nina->click();
    // Both values leave the search to go on to the usual places, so two launches of the program in
    // "programme" are expected before the third one uses the registry.
    for (const char* folder : {"", "relativ"}) {  // an empty or relative entry is passed over
        w.registry_folder = folder;
        w.c().load_nina->click();
    }
    w.registry_folder = chosen.toStdString();
    w.c().load_nina->click();
    ASSERT_TRUE(w.desktop.messages.empty()) << w.desktop.messages[0].text.toStdString();
    ASSERT_EQ(w.desktop.launches.size(), 3u);
    const QString first = QDir::toNativeSeparators(w.path("programme/" + INSTALL + "/NINA.exe"));
    EXPECT_EQ(w.desktop.launches[0].program, first);
    EXPECT_EQ(w.desktop.launches[1].program, first);
    EXPECT_EQ(w.desktop.launches[2].program, QDir::toNativeSeparators(chosen + "/NINA.exe"));
    EXPECT_EQ(w.desktop.launches[2].working_folder, QDir::toNativeSeparators(chosen));
}

#ifndef _WIN32
TEST(NinaLaunch, OutsideWindowsTheButtonIsDisabledAndPointsToEkos) {
    // The platform is injected, so both states of the button can be checked on one system.
    struct Case { Platform platform; bool enabled; QString tip; };
    const Case cases[] = {
        {Platform::Windows, true,
         "Öffnet die zuletzt gespeicherte native Sequenz direkt im Advanced Sequencer, ohne sie zu starten."},
        {Platform::Other, false, "N.I.N.A. gibt es nur für Windows; unter Linux den Ekos-Zeitplan verwenden."},
    };
    for (const Case& c : cases) {
        // No variable is overridden; the platform is the single difference between the two cases.
        ExportWindow w({}, c.platform);
        EXPECT_EQ(w.c().load_nina->isEnabled(), c.enabled);
        auto tip = std::find_if(w.app->tooltips().begin(), w.app->tooltips().end(),
                                [&](Tooltip* t) { return t->widget() == w.c().load_nina; });
        ASSERT_NE(tip, w.app->tooltips().end());
        EXPECT_EQ((*tip)->text(), c.tip);
        // The hover shows it on the disabled button too.
        QEvent enter(QEvent::Enter);
        // A disabled button gets no mouse clicks, so the tooltip has to react to the enter event
        // itself. It is sent directly, without moving a pointer.
        QCoreApplication::sendEvent(w.c().load_nina, &enter);
        ASSERT_NE((*tip)->popup(), nullptr);
        EXPECT_EQ((*tip)->popup()->text(), c.tip);
        (*tip)->hide();
    }
}

TEST(NinaLaunch, OutsideWindowsAPlantedProgramFilesFolderIsNeverStarted) {
    // Without the variables the first place is "C:\Program Files", here a relative folder name:
    // a program planted below it in the current folder, and again below the folder the launch
    // would change into, must not run.
    const std::optional<std::string> unset;
    ExportWindow w({{"ProgramFiles", unset}, {"ProgramFiles(x86)", unset}, {"LOCALAPPDATA", unset}}, THIS_PLATFORM);
    w.plan();
    w.answer("plan.json");
    w.c().save_nina->click();
    // Outside Windows the backslash is an ordinary character, so this is the name of one folder
    // and not an absolute path.
    const QString planted = "C:\\Program Files";
    const QString nina = w.install_nina(planted);
    // The second program lies below the folder of the first, where the same relative name would
    // lead after a change into it.
    w.install_nina(planted + "/" + INSTALL + "/" + planted);
    w.registry_folder = QFileInfo(nina).path().toStdString();  // not even an absolute entry counts
    // Goes through the command itself where the button is disabled, so the refusal is checked
    // behind the button as well.
    w.load_in_its_folder();
    expect_one_message(w, MessageKind::Error, NINA_NOT_FOUND);
    EXPECT_TRUE(w.desktop.launches.empty());
}
#endif

namespace {

// Starts N.I.N.A. through the real desktop for a sequence of each name; the program that stands
// in for it in `folder` writes down each argument it received, ended by a zero byte, and the
// folder it runs in.
void expect_exactly_two_arguments(ExportWindow& w, const QString& folder, const QStringList& names) {
    // Replaces the recorder's pretended launch by a real one; the recorder still decides when it
    // is called, and the result of the real start is passed back.
    w.desktop.launcher = [](const zelvaro::testing::Launch& launch) {
        return QtDesktop().start_detached(launch.program, launch.arguments, launch.working_folder);
    };
    w.plan();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Removes what the previous name left behind. Otherwise the wait below would end at once
        // on the old file.
        QFile::remove(folder + "/argumente");
        const QString path = w.answer(name + ".sequence.json");
        w.c().save_nina->click();
        w.c().load_nina->click();
        ASSERT_TRUE(w.desktop.messages.empty()) << w.desktop.messages[0].text.toStdString();
        // The program runs detached, so the click returns before it has written anything; the file
        // appearing is the signal that it is done.
        ASSERT_TRUE(wait_until([&] { return QFile::exists(folder + "/argumente"); }));
        const QByteArray received = QByteArray::fromStdString(file_bytes(folder + "/argumente"));
        const QByteArray end(1, '\0');
        // The zero byte after each argument makes the borders visible: a path split at a blank
        // would show a further zero, and a changed quote would show as a different byte.
        EXPECT_EQ(received, "--sequencefile" + end + QDir::toNativeSeparators(path).toUtf8() + end);
        EXPECT_EQ(QString::fromStdString(file_bytes(folder + "/ordner")).trimmed(), QDir::toNativeSeparators(folder));
    }
    // Some names contain a command that would create "gepflanzt" if a shell ran it. It is looked
    // for in the temporary folder, beside the program and in the folder of the test itself.
    EXPECT_FALSE(QFile::exists(w.path("gepflanzt")) || QFile::exists(folder + "/gepflanzt") ||
                 QFile::exists(QDir::current().filePath("gepflanzt")));
}

}  // namespace

#ifndef _WIN32
// A shell script stands in for N.I.N.A.
TEST(NinaLaunch, HostilePathsReachTheRealProcessAsExactlyTwoArguments) {
    ExportWindow w;
    const QString nina = w.install_nina("programme");
    const QString folder = QFileInfo(nina).path();
    {
        QFile program(nina);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // The order matters: the folder is written first, then the arguments under a partial name
        // that is renamed at the end. Once "argumente" exists, both files are complete.
        program.write("#!/bin/sh\ndir=$(dirname \"$0\")\npwd > \"$dir/ordner\"\n"
                      "printf '%s\\0' \"$@\" > \"$dir/argumente.teil\"\nmv \"$dir/argumente.teil\" \"$dir/argumente\"\n");
    }
    // Done after the inner block has closed the file, because Linux refuses to run a program that
    // is still open for writing.
    QFile::setPermissions(nina, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expect_exactly_two_arguments(w, folder, QStringList(std::begin(HOSTILE_NAMES), std::end(HOSTILE_NAMES)));
}
#else
// tests/windows/nina_stand_in.cpp, installed below the real %ProgramFiles% by
// `./setup.sh windows-test`.
TEST(NinaLaunch, AHostilePathReachesTheInstalledProgramAsExactlyTwoArguments) {
    const QString program_files = qEnvironmentVariable("ProgramFiles");
    const QString folder = QDir::fromNativeSeparators(program_files) + "/" + INSTALL;
    if (!QFileInfo(folder + "/NINA.exe").isFile()) GTEST_SKIP() << "no stand-in in " << folder.toStdString();
    // Points the search at the real folder in place of the temporary one; the other variables keep
    // their empty folders.
    ExportWindow w({{"ProgramFiles", program_files.toStdString()}});
    expect_exactly_two_arguments(w, folder, {"Łódź Äöü „Nacht“ 'M 31' Ночь", "$(touch gepflanzt) & x"});
}
#endif

#ifndef _WIN32
// The real desktop names the common reasons in German.
TEST(NinaLaunch, TheRealDesktopSaysInGermanWhyAProgramDidNotStart) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("NINA.exe");
    // The unnamed QFile creates the empty file and closes it at the end of the statement.
    QFile(plain).open(QIODevice::WriteOnly);  // there, but not executable
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    struct Case { QString program, folder, failure; };
    // One condition fails per case. The last one uses the running test program, which surely
    // exists and can be executed, so that only the working folder is at fault.
    const Case cases[] = {
        {dir.filePath("fehlt.exe"), dir.path(), "Die Programmdatei wurde nicht gefunden."},
        {dir.path(), dir.path(), "Die Programmdatei ist keine gewöhnliche Datei."},
        {plain, dir.path(), "Die Programmdatei ist nicht ausführbar."},
        {QCoreApplication::applicationFilePath(), dir.filePath("fehlt"), "Der Arbeitsordner existiert nicht."},
    };
    for (const Case& c : cases) {
        const Result<void> started = QtDesktop().start_detached(c.program, {}, c.folder);
        ASSERT_FALSE(started) << c.program.toStdString();
        // The kind is checked beside the text, as callers can tell errors apart by it without
        // reading German.
        EXPECT_EQ(started.kind(), ErrorKind::process_start);
        EXPECT_EQ(QString::fromStdString(started.message()), c.failure) << c.program.toStdString();
    }
}
#endif

// ---- the table export ----

TEST(TableExportCommand, AnEmptyTableExportsNothing) {
    ExportWindow w;
    w.plan("2026-06-21", "89");  // the Sun never sinks far enough: nothing visible
    ASSERT_TRUE(w.app->rows().empty());
    QString status = w.app->status();
    // No path is queued, but the check on the dialogs matters more: an empty table must not even
    // open one.
    w.c().export_table->click();
    EXPECT_TRUE(w.desktop.dialogs.empty());
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_EQ(w.app->status(), status);
}

TEST(TableExportCommand, TheDialogAndACancel) {
    ExportWindow w;
    // The export works on the catalogue without a plan, unlike the sequence, which needs scheduled
    // rows.
    w.c().export_table->click();
    ASSERT_EQ(w.desktop.dialogs.size(), 1u);
    const SaveDialog d = w.desktop.dialogs[0];  // a copy: the next dialog grows the list
    EXPECT_EQ(d.default_suffix, "csv");
    EXPECT_EQ(d.initial_folder, w.path("home"));  // as the sequence: documents, else home
    QDir(w.path("home")).mkdir("Dokumente");
    w.c().export_table->click();
    EXPECT_EQ(w.desktop.dialogs[1].initial_folder, w.path("home/Dokumente"));
    // Named after the form's night while the catalogue shows, after the planned night later.
    EXPECT_EQ(d.initial_name, "Zelvaro_Nachtplan_" + w.c().date->text() + ".csv");
    w.plan();
    // Changes the form after planning without planning again, so the date in the form and that of
    // the shown plan differ. The proposed name must follow the plan.
    w.c().date->setText("2026-09-01");
    w.c().export_table->click();
    EXPECT_EQ(w.desktop.dialogs.back().initial_name, "Zelvaro_Nachtplan_2026-08-02.csv");
    // The order counts, because the chosen type comes back as an index. Two types share "*.csv",
    // so the ending alone cannot tell them apart.
    EXPECT_EQ(d.filters, (QList<QPair<QString, QString>>{
                             {"CSV", "*.csv"}, {"JSON", "*.json"}, {"Text", "*.txt"}, {"CSV (Daten)", "*.csv"}}));
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_TRUE(w.app->status().startsWith("33 konfliktfrei")) << "a cancel changes nothing";
}

// A plan is written in the order it was made (by block start, the rows without a block after),
// whatever the table's sort.
TEST(TableExportCommand, TheFormatFollowsTheEndingAndAPlanItsPlannedOrder) {
    ExportWindow w;
    w.c().frame_seconds->set_text_value("300");  // some rows left out, unscheduled
    w.plan();
    // Cells and rows are both noted before the sort, as the expected files are built from the
    // planned order.
    std::vector<CellTexts> cells = w.table_cells();
    const std::vector<Row> planned = w.app->rows();
    ASSERT_EQ(cells.size(), 33u);
    emit w.app->tree()->header()->sectionClicked(static_cast<int>(Column::object));
    // Confirms that the sort took effect; without it a file in shown order would pass too.
    ASSERT_NE(w.table_cells(), cells);
    struct Case { const char* name; std::string bytes; };
    // The endings in mixed case are deliberate: "JSON" and "Txt" must be recognised like their
    // lower-case forms.
    const Case cases[] = {
        {"plan.csv", csv_export(cells)},
        {"plan.JSON", json_export(planned)},
        {"plan.Txt", text_export(cells)},
        {"plan.tsv", csv_export(cells)},  // any other ending is CSV under its own name
    };
    for (const Case& c : cases) {
        QString path = w.answer(c.name);
        w.c().export_table->click();
        EXPECT_EQ(file_bytes(path), c.bytes) << c.name;
        EXPECT_EQ(w.app->status(), "Export gespeichert: " + path);
    }
    EXPECT_TRUE(w.desktop.messages.empty());
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding.
    EXPECT_TRUE(file_bytes(w.path("plan.csv")).starts_with("\xEF\xBB\xBF"));
    // The table is sorted by Messier number; the files start with the first block.
    EXPECT_EQ(cell(w.table_cells()[0], Column::object), "M2");
    EXPECT_TRUE(file_bytes(w.path("plan.Txt")).starts_with("M106\t"));
    using namespace zelvaro::testing;
    EXPECT_EQ(as_string(member(as_array(read_json(file_bytes(w.path("plan.JSON")))).at(0), "id")), "M106");
    // The last row has no block because the longer frames left it out; its start is a dash and it
    // is exported all the same.
    EXPECT_EQ(cell(cells.back(), Column::start), "—");
}

// "CSV (Daten)" writes the plain values into a CSV file; a typed ".json" or ".txt" still wins,
// and the plain "CSV" type keeps the cells.
TEST(TableExportCommand, TheDataTypeWritesPlainValues) {
    ExportWindow w;
    w.plan();
    // The position of "CSV (Daten)" in the dialog's list of types, counted from 0: CSV, JSON,
    // Text, CSV (Daten).
    const int data_type = 3;
    struct Case { const char* name; int filter; std::string bytes; };
    const Case cases[] = {
        {"daten.csv", data_type, export_bytes(w.app->rows(), ExportFormat::data_csv)},
        {"daten", data_type, export_bytes(w.app->rows(), ExportFormat::data_csv)},
        {"daten.json", data_type, json_export(w.app->rows())},
        {"zellen.csv", 0, csv_export(w.table_cells())},
    };
    for (const Case& c : cases) {
        QString path = w.answer(c.name);
        // The index is queued beside the path and both are taken by the same dialog, so they have
        // to be pushed in pairs.
        w.desktop.filter_answers.push_back(c.filter);
        w.c().export_table->click();
        EXPECT_EQ(file_bytes(path), c.bytes) << c.name;
        EXPECT_EQ(w.app->status(), "Export gespeichert: " + path);
    }
    EXPECT_TRUE(file_bytes(w.path("daten.csv")).starts_with("\xEF\xBB\xBFObjekt;Typ;Kurztext;RA (h);"));
    EXPECT_TRUE(w.desktop.messages.empty());
}

// The files keep the nights' own cells, whatever headings the table shows them under.
TEST(TableExportCommand, TheBestNightsAsCellsAndAsRecords) {
    ExportWindow w;
    // Hands the window two finished nights, which spares the search for them. A second one from
    // January makes the rows differ in month and count.
    w.app->show_best({NightRow{std::chrono::year(2026) / 8 / 2, 40, 80}, NightRow{std::chrono::year(2026) / 1 / 3, 50, 80}},
                     80, 2026);
    QString csv = w.answer("naechte.csv");
    w.c().export_table->click();
    std::vector<CellTexts> night_cells;
    // The expected cells are made from the rows and not read from the table, whose headings and
    // cells for nights may differ from the file's.
    for (const Row& row : w.app->rows()) night_cells.push_back(row_cells(row));
    EXPECT_EQ(file_bytes(csv), csv_export(night_cells));
    // The line breaks at both ends make this a match for the whole line, including the empty cells
    // that keep the columns aligned.
    EXPECT_NE(file_bytes(csv).find("\r\n02.08.2026;40 sichtbare Objekte;;;;;;;;80 verschiedene;;;\r\n"), std::string::npos);
    QString json = w.answer("naechte.json");
    w.c().export_table->click();
    EXPECT_EQ(file_bytes(json), json_export(w.app->rows()));
    EXPECT_NE(file_bytes(json).find("\"nacht\": \"03.01.2026\""), std::string::npos);
}

#ifndef _WIN32
TEST(TableExportCommand, AFailedWriteIsReportedAndTheStatusStays) {
    ExportWindow w;
    QString previous = w.answer("alt.csv");
    w.c().export_table->click();
    std::string kept = file_bytes(previous);
    QString status = w.app->status();
    // Two ways to fail before a byte is written: a folder that does not exist, and one that exists
    // but takes no new file.
    for (QString path : {w.path("fehlt/plan.csv"), QString("/proc/plan.csv")}) {
        w.desktop.messages.clear();
        w.answer(path);
        w.c().export_table->click();
        ASSERT_EQ(w.desktop.messages.size(), 1u);
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Export fehlgeschlagen:\n")) << path.toStdString();
        EXPECT_GT(w.desktop.messages[0].text.size(), QString("Export fehlgeschlagen:\n").size());
        EXPECT_EQ(w.app->status(), status);
    }
    // The catalogue as CSV is larger than the limit: the earlier export stays whole.
    w.desktop.messages.clear();
    w.answer(previous);
    // Changes the rows, so that an export written over the earlier file would differ from the
    // noted bytes.
    w.plan();
    {
        // Unlike in the sequence test the full text of the error is known here, since exceeding
        // the size limit has its own German message.
        FileSizeLimit limit(4096);
        w.c().export_table->click();
    }
    ASSERT_EQ(w.desktop.messages.size(), 1u);
    EXPECT_EQ(w.desktop.messages[0].text, "Export fehlgeschlagen:\n" + QString("Die Datei ist zu groß."));
    EXPECT_EQ(file_bytes(previous), kept);
}

TEST(TableExportCommand, ATargetThatTakesNoFileIsReported) {
    ExportWindow w;
    QString previous = w.answer("alt.csv");
    w.c().export_table->click();
    const std::string kept = file_bytes(previous);
    const QString status = w.app->status();
    const QString target = unwritable_target(w, "voll.csv");
    w.answer(target);
    w.c().export_table->click();
    expect_one_message(w, MessageKind::Error, "Export fehlgeschlagen:\nDas Ziel ist keine gewöhnliche Datei.");
    // The failed export must not have put a regular file in the place of the target.
    EXPECT_FALSE(QFileInfo(target).isFile());
    EXPECT_EQ(file_bytes(previous), kept);
    EXPECT_EQ(w.app->status(), status);
}
#else
TEST(TableExportCommand, AMissingFolderAReadOnlyFileOrADeviceNameIsReported) {
    ExportWindow w;
    const QString previous = w.answer("alt.csv");
    w.c().export_table->click();
    const std::string kept = file_bytes(previous);
    ASSERT_TRUE(QFile::setPermissions(previous, QFile::ReadOwner));
    w.plan();
    // A missing folder, a file protected from writing and a reserved device name: three failures,
    // one common beginning of the message.
    for (const QString& path : {w.path("fehlt/plan.csv"), previous, w.path("NUL")}) {
        w.desktop.messages.clear();
        w.answer(path);
        w.c().export_table->click();
        ASSERT_EQ(w.desktop.messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(w.desktop.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(w.desktop.messages[0].text.startsWith("Export fehlgeschlagen:\n")) << path.toStdString();
        EXPECT_GT(w.desktop.messages[0].text.size(), QString("Export fehlgeschlagen:\n").size());
    }
    EXPECT_EQ(file_bytes(previous), kept);
    QFile::setPermissions(previous, QFile::ReadOwner | QFile::WriteOwner);
}
#endif

TEST(TableExportCommand, HostileNamesAreWrittenExactlyAsChosen) {
    ExportWindow w;
    w.plan();
    const std::vector<CellTexts> cells = w.table_cells();
    // Five names with two endings give ten files, the number checked at the end; one more would be
    // a leftover or something a shell had created.
    for (const QString& name : HOSTILE_NAMES)
        for (const QString ending : {".csv", ".json"}) {
            const QString path = w.answer(name + ending);
            w.c().export_table->click();
            EXPECT_EQ(file_bytes(path), ending == ".csv" ? csv_export(cells) : json_export(w.app->rows()))
                << (name + ending).toStdString();
            EXPECT_EQ(w.app->status(), "Export gespeichert: " + path);
        }
    EXPECT_TRUE(w.desktop.messages.empty());
    EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::Files).size(), 2 * std::size(HOSTILE_NAMES));
}

// ---- Ctrl+C ----

TEST(CopyRows, SelectedRowsInTableOrderElseAll) {
    ExportWindow w;
    // Row 5 is selected before row 2 so that the order of selection and the order in the table
    // differ; the copy must follow the table.
    w.select(5);
    w.select(2);
    QTest::keyClick(w.app->tree(), Qt::Key_C, Qt::ControlModifier);
    std::vector<CellTexts> cells = w.table_cells();
    EXPECT_EQ(w.desktop.clipboard, qt_text(clipboard_text({cells[2], cells[5]})));
    EXPECT_EQ(w.app->status(), "2 Zeile(n) in die Zwischenablage kopiert.");
    // The untouched catalogue starts with M1 at row 0, so row 2 is M3.
    EXPECT_TRUE(w.desktop.clipboard.startsWith("M3\t"));

    w.app->tree()->selectionModel()->clearSelection();
    // With Shift held the key arrives as an upper-case C and must work the same. With nothing
    // selected the whole table is copied.
    QTest::keyClick(w.app->tree(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // the upper-case letter
    EXPECT_EQ(w.desktop.clipboard, qt_text(clipboard_text(cells)));
    EXPECT_EQ(w.app->status(), "110 Zeile(n) in die Zwischenablage kopiert.");
    EXPECT_FALSE(w.desktop.clipboard.endsWith('\n'));
}

TEST(CopyRows, AnEmptyTableEmptiesTheClipboard) {
    ExportWindow w;
    // Filled beforehand, so an emptied clipboard can be told from one that was not written to.
    w.desktop.clipboard = "vorher";
    w.plan("2026-06-21", "89");
    QTest::keyClick(w.app->tree(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.desktop.clipboard, "");
    EXPECT_EQ(w.app->status(), "0 Zeile(n) in die Zwischenablage kopiert.");
}

TEST(CopyRows, TheKeyIsConsumedAndOnlyCtrlCCopies) {
    ExportWindow w;
    // This is the clipboard of Qt, while the window writes to that of the recording desktop. It
    // stays untouched unless the view's built-in copy runs.
    QApplication::clipboard()->setText("vorher");
    // Making a cell current also selects its row, which is why one line and not the whole table is
    // copied below.
    w.app->tree()->setCurrentIndex(w.app->model()->index(0, 1));
    QTest::keyClick(w.app->tree(), Qt::Key_C);  // a plain c is no copy
    EXPECT_EQ(w.app->status(), CATALOGUE_STATUS);
    QTest::keyClick(w.app->tree(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.app->status(), "1 Zeile(n) in die Zwischenablage kopiert.");  // the current row is selected
    // The view's own copy of the current cell never ran.
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
}
