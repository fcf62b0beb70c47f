// "Projekte …" and "Projekt planen" as a user meets them: the season of a project with its
// targets and calendar, frames read into it, a night of the calendar planned in the main window,
// and a damaged project file that stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "base/clock_text.h"
#include "planning/dates.h"
#include "projects/project_file.h"
#include "projects/project_store.h"
#include "session/project_form.h"
#include "support/fits_files.h"
#include "test_window.h"
#include "window/project_dialog.h"
#include "window/project_targets_model.h"
#include "window/project_window.h"
#include "window/season_calendar.h"

using namespace zelvaro;
using namespace zelvaro::testing;
using namespace std::chrono;

namespace {

// These tests click through the project window, its calendar and the project dialog, and check
// cells, status lines, messages and the project files on disk. The fixture saves the sample
// project before it builds the main window, and the window and the tests' own stores then work on
// that same folder. Answers to dialogs are queued in the desktop object before the click that
// opens them, because the click returns only when the dialog is done. An empty queue acts as a
// cancelled dialog, which is how the tests end a dialog that opens again.
Project autumn() {
    Project p;
    p.name = "Herbst";
    p.first_night = 2026y / September / 1;
    p.last_night = 2026y / September / 20;
    p.targets = {{"M31", 1, {{"L", 300, 2, FilterSky::dark, 4}, {"Ha", 600, 1, FilterSky::narrowband, 2}}},
                 {"M33", 2, {{"L", 300, 1, FilterSky::dark, 3}}}};
    return p;
}

// Each test gets a fresh fixture, so folder, project file and window do not carry over from one
// test to the next.
class ProjectWindowTest : public ::testing::Test {
protected:
    // The project has to be on disk before the window is built on its folder. If creating it
    // fails, the window stays null, but GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(ProjectStore(folder.path()).create(autumn()).ok());
        window = std::make_unique<TestWindow>([this](ZelvaroSetup& s) { s.projects_folder = folder.path(); });
        window->c().date->setText("2026-09-02");
    }
    ProjectWindow* open() {
        window->c().projects->click();
        return window->app->project_window();
    }
    // Reads the text the table displays, already rounded and formatted, not the number behind it.
    QString cell(ProjectWindow* w, int row, int column) {
        return w->targets()->model()->index(row, column).data().toString();
    }
    // Declared before the window so that it is destroyed after it: the window never outlives its
    // project folder.
    QTemporaryDir folder;
    std::unique_ptr<TestWindow> window;
};

TEST_F(ProjectWindowTest, ShowsTheSeasonAndPlansANightOfItsCalendar) {
    ProjectWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->projects()->currentText(), "Herbst");
    ASSERT_EQ(w->targets()->model()->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::object), "M31");
    // The goal is the sum over the filters, 4 h of L and 2 h of Ha. With nothing captured, all 6.0
    // h are planned and 0.0 h are missing.
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::goal), "6.0");
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::captured), "0.0");
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::planned), "6.0");
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::missing), "0.0");
    ASSERT_TRUE(w->season());
    // Both the season and the date a target is done are optional, so they are asserted before
    // being dereferenced.
    ASSERT_TRUE(w->season()->targets[0].done_on);
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::done_on).toStdString(), german_date(*w->season()->targets[0].done_on));
    // First and last night both count: 1 to 20 September makes 20.
    EXPECT_EQ(w->season()->nights.size(), 20u);
    EXPECT_TRUE(w->status().startsWith("„Herbst“: 01.09.2026 bis 20.09.2026, 2 von 2 Objekten erreichen ihr Ziel"))
        << w->status().toStdString();

    // The calendar's bars lie in their night's row, in the colour of their target.
    SeasonCalendar* calendar = w->calendar();
    // At its full preferred height the calendar has room for its rows, so the bar measured below
    // lies inside the grabbed picture.
    calendar->resize(900, calendar->sizeHint().height());
    // The last night with blocks: what it holds depends on the nights planned before it.
    int night = -1;
    // Each night with blocks overwrites the one before, so the last one stays; -1 remains if there
    // is none.
    for (std::size_t i = 0; i < w->season()->nights.size(); ++i)
        if (!w->season()->nights[i].blocks.empty()) night = int(i);
    ASSERT_GE(night, 0);
    const FilterBlock& block = w->season()->nights[std::size_t(night)].blocks.front();
    const QRect bar = calendar->block_rect(night, block);
    EXPECT_EQ(calendar->night_at(bar.center()), night);
    const QImage picture = calendar->grab().toImage();
    // QRect's bottom() is the last row still inside, so this pixel lies one step in from the bar's
    // lower left corner.
    EXPECT_EQ(picture.pixelColor(bar.left() + 1, bar.bottom() - 1), calendar->colour_of(block.id));
    EXPECT_NE(calendar->colour_of("M31"), calendar->colour_of("M33"));

    // Over a bar its tip names target, filter, time and hours; a move off the bars closes it.
    const std::optional<QString> tip = calendar->tip_at(bar.center());
    ASSERT_TRUE(tip);
    // The hours are exposure time, for example 12 frames of 300 s are 3600 s or 1.0 h. The minutes
    // in the tip are the span from start to end of the block and may differ from that.
    const QString hours = QString::number(block.frames * block.frame_seconds / 3600.0, 'f', 1);
    EXPECT_EQ(*tip, QString::fromStdString(block.id + ", Filter " + block.filter + "\n" +
                                           german_date(w->season()->nights[std::size_t(night)].night) + ", ") +
                        QString::fromStdString(clock_text(block.start_minute) + "–" + clock_text(block.end_minute)) +
                        QString(" (%1 min)\n%2 Bilder zu %3 s: ").arg(block.end_minute - block.start_minute).arg(block.frames).arg(block.frame_seconds) +
                        hours + " h");
    EXPECT_FALSE(calendar->tip_at(QPoint(2, bar.center().y())));  // the date column
    // The motion is sent, not made with the pointer, which Wine's desktop does not report back.
    const auto move = [calendar](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(calendar->mapToGlobal(at)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the tip can be checked right after each move.
        QApplication::sendEvent(calendar, &event);
    };
    move(bar.center());
    ASSERT_NE(calendar->tip(), nullptr);
    EXPECT_EQ(calendar->tip()->text(), *tip);
    move(QPoint(2, bar.center().y()));
    EXPECT_EQ(calendar->tip(), nullptr);

    // A double-click on that night plans it in the main window with the project's targets.
    QTest::mouseDClick(calendar, Qt::LeftButton, Qt::NoModifier, bar.center());
    EXPECT_EQ(window->c().date->text().toStdString(), iso_date(w->season()->nights[std::size_t(night)].night));
    ASSERT_FALSE(window->app->rows().empty());
    std::vector<std::pair<std::string, int>> shown, in_calendar;
    for (const Row& row : window->app->rows()) {
        // std::get throws on another kind of row, so the plan must consist of object rows alone.
        const ObjectRow& object = std::get<ObjectRow>(row);
        EXPECT_TRUE(object.entry.id == "M31" || object.entry.id == "M33") << object.entry.id;
        // Targets without a block that night may be listed too and are left out here. The
        // comparison below covers the order of the blocks as well as their start times.
        if (is_scheduled(object)) shown.push_back({object.entry.id, block_start_minute(object)});
    }
    for (const FilterBlock& b : w->season()->nights[std::size_t(night)].blocks) in_calendar.push_back({b.id, b.start_minute});
    EXPECT_EQ(shown, in_calendar);  // the calendar's blocks, not a season that starts that night
    EXPECT_TRUE(window->app->status().startsWith("Projekt „Herbst“: ")) << window->app->status().toStdString();
    EXPECT_TRUE(window->desktop.messages.empty());
}

TEST_F(ProjectWindowTest, ProgressFromAFolderAndThePlanOfTheFormsNight) {
    ProjectWindow* w = open();
    QDir().mkpath(folder.path() + "/frames");
    // The frames date from 20 to 25 August, before the project's first night, and still count.
    // Their headers say "M 31" with a space, yet the hours must arrive in the row of M31.
    for (int i = 0; i < 6; ++i) {
        QFile frame(folder.path() + QString("/frames/M31_L_%1.fits").arg(i));
        ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
        frame.write(QByteArray::fromStdString(
            nina_header({.object = "M 31", .filter = "L", .date_obs = "2026-08-2" + std::to_string(i) + "T22:00:00.0000000"})));
    }
    QFile broken(folder.path() + "/frames/cut.fits");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A FITS header fills blocks of 2880 bytes, so 500 bytes end in the middle of the first one.
    broken.write(QByteArray::fromStdString(nina_header({}).substr(0, 500)));
    // Closed by hand because this file object lives on to the end of the test; those in the loop
    // close with each pass.
    broken.close();
    // One answer only: the second click on the button finds none left and is the cancelled dialog.
    window->desktop.folder_answers.push_back(folder.path() + "/frames");
    w->progress_button()->click();
    EXPECT_TRUE(w->status().startsWith("Fortschritt: 6 neue Bilder (0.5 h) gezählt; 1 unlesbar. Übersprungen: cut.fits: "))
        << w->status().toStdString();
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::captured), "0.5");
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::planned), "5.5");  // only what is still missing
    // Read through a store of its own, which shows that the progress reached the disk. The broken
    // file is not among those counted, so it is not taken for done.
    EXPECT_EQ(ProjectStore(folder.path()).load("Herbst")->counted.size(), 6u);
    // A cancelled dialog changes nothing.
    w->progress_button()->click();
    EXPECT_EQ(ProjectStore(folder.path()).load("Herbst")->counted.size(), 6u);

    // The plan follows the date in the main window's form, not a night chosen in the calendar.
    window->c().date->setText("2026-09-03");
    window->c().plan_project->click();
    EXPECT_TRUE(window->desktop.messages.empty());
    EXPECT_TRUE(window->app->status().startsWith("Projekt „Herbst“: ")) << window->app->status().toStdString();
    EXPECT_TRUE(window->app->status().contains("am 03.09.2026")) << window->app->status().toStdString();
}

TEST_F(ProjectWindowTest, ADamagedProjectIsNamedAndKept) {
    // Name and targets are missing too, but the version is judged first, so the message speaks of
    // the newer format.
    const QByteArray damaged = "{\"format\": \"zelvaro-projekt\", \"version\": 7}";
    QFile file(folder.path() + "/Alt.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    ProjectWindow* w = open();
    // The damaged file is listed beside "Herbst", so it can be chosen and its fault read.
    EXPECT_EQ(w->projects()->count(), 2);
    w->choose("Alt");
    EXPECT_EQ(w->status(), "Die Projektdatei „Alt.json“ hat das Format 7 einer neueren Zelvaro-Version; diese Version liest "
                           "Format 1.");
    EXPECT_EQ(w->targets()->model()->rowCount(), 0);
    EXPECT_FALSE(w->chosen());
    // A folder is waiting in the queue, so a dialog opened without a chosen project would have
    // something to count.
    window->desktop.folder_answers.push_back(folder.path());
    w->progress_button()->click();  // nothing chosen: nothing to count into
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST(ProjectWindowEmpty, WithoutAProjectTheWindowSaysHowToMakeOne) {
    QTemporaryDir folder;
    // This folder is never made beforehand; a missing one counts as having no projects and is no
    // error.
    TestWindow window([&](ZelvaroSetup& s) { s.projects_folder = folder.path() + "/projekte"; });
    window.c().plan_project->click();
    ASSERT_EQ(window.desktop.messages.size(), 1u);
    EXPECT_EQ(window.desktop.messages[0].text, "Es gibt noch kein Projekt; „Projekte …“ sagt, wie eines angelegt wird.");
    window.c().projects->click();
    ProjectWindow* w = window.app->project_window();
    EXPECT_TRUE(w->status().startsWith("Noch kein Projekt. Projekte legt „Neues Projekt …“ an, oder „zelvaro-cli projekt "
                                       "anlegen NAME --objekt M31 …“"))
        << w->status().toStdString();
    EXPECT_FALSE(w->progress_button()->isEnabled());
    EXPECT_FALSE(w->edit_button()->isEnabled());

    // "Neues Projekt …": a fault is said and the dialog opens again on what was typed.
    ProjectForm typed = new_project_form(2026y / September / 1);
    typed.name = "Herbst";
    // Object, priority, filters and hours as typed. Only the object is wrong, since Messier's
    // numbers end at 110. The empty part in "Ha:600::schmalband" skips one setting, so that the
    // sky is still read as narrowband.
    typed.targets[0] = {"M 200", "1", "L:300, Ha:600::schmalband", "6"};
    ProjectForm mended = typed;
    mended.targets[0].object = "M 31";
    window.desktop.project_answers = {typed, mended};
    w->new_button()->click();
    // The first answer is refused and the second accepted, so the dialog was shown twice.
    ASSERT_EQ(window.desktop.projects_shown.size(), 2u);
    // The flag is true for a new project and false when an existing one is edited.
    EXPECT_TRUE(window.desktop.projects_shown[0].second);
    EXPECT_EQ(window.desktop.projects_shown[1].first, typed);
    // The first message is the one from planning without a project further up.
    ASSERT_EQ(window.desktop.messages.size(), 2u);
    EXPECT_EQ(window.desktop.messages[1].text, "Objekt 1, „M 200“ ist kein Messier-Objekt (M1 bis M110).");
    Result<Project> made = ProjectStore(folder.path() + "/projekte").load("Herbst");
    ASSERT_TRUE(made.ok()) << made.message();
    EXPECT_EQ(made->targets[0].id, "M31");
    EXPECT_EQ(made->targets[0].filters[1].sky, FilterSky::narrowband);
    EXPECT_EQ(w->projects()->currentText(), "Herbst");
    EXPECT_TRUE(w->season());
    EXPECT_TRUE(w->edit_button()->isEnabled());
    // A name that is there already is refused, and the dialog opens again; cancelled, nothing changes.
    window.desktop.project_answers = {mended};
    w->new_button()->click();
    EXPECT_EQ(window.desktop.messages.back().text, "Projekt nicht angelegt:\nDas Projekt „Herbst“ gibt es schon.");
    EXPECT_EQ(window.desktop.projects_shown.back().first, mended);
}

// "Bearbeiten …": targets, hours, priority and the end of the season changed in the dialog; the
// frames counted meanwhile stay, and a file damaged meanwhile is said and kept.
TEST_F(ProjectWindowTest, EditedInTheDialogKeepingTheCountedFrames) {
    ProjectWindow* w = open();
    // Saved behind the open window, which has read the project without these counts. The edit must
    // take them from the file, or it would wipe them.
    Project counted = *ProjectStore(folder.path()).load("Herbst");
    counted.captured = {{"M31", "L", 3600, 12}};
    counted.counted = {{"/frames/a.fits", 10, "2026-08-20T22:00:00"}};
    ASSERT_TRUE(ProjectStore(folder.path()).save(counted).ok());

    ProjectForm edited = project_form(autumn());
    edited.last_night = "2026-09-10";
    edited.targets[1] = {"M33", "1", "L:300", "5"};
    // One number of hours for each filter, in their order, so the last one, B, gets 2 h.
    edited.targets.push_back({"M45", "3", "R:120, G:120, B:120", "1; 1; 2"});
    window->desktop.project_answers = {edited};
    w->edit_button()->click();
    ASSERT_EQ(window->desktop.projects_shown.size(), 1u);
    EXPECT_FALSE(window->desktop.projects_shown[0].second);
    // The form carries no counted frames, so it equals that of the untouched sample even after the
    // save above.
    EXPECT_EQ(window->desktop.projects_shown[0].first, project_form(autumn()));
    EXPECT_TRUE(window->desktop.messages.empty());
    Result<Project> saved = ProjectStore(folder.path()).load("Herbst");
    ASSERT_TRUE(saved.ok()) << saved.message();
    EXPECT_EQ(saved->last_night, 2026y / September / 10);
    ASSERT_EQ(saved->targets.size(), 3u);
    EXPECT_EQ(saved->targets[1].priority, 1);
    EXPECT_EQ(saved->targets[1].filters[0].goal_hours, 5);
    EXPECT_EQ(saved->targets[2].filters[2].goal_hours, 2);
    EXPECT_EQ(saved->counted.size(), 1u);
    EXPECT_EQ(saved->captured.size(), 1u);
    ASSERT_EQ(w->targets()->model()->rowCount(), 3);
    // The 3600 s saved above appear as 1.0 h, so the window has taken over the counts from the
    // file.
    EXPECT_EQ(cell(w, 0, ProjectTargetsModel::captured), "1.0");
    EXPECT_EQ(w->season()->nights.size(), 10u);

    // The file damaged behind the window's back: refused, kept, and the typed texts offered again.
    QFile file(folder.path() + "/Herbst.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kaputt");
    file.close();
    edited.clear_percent = "40";
    window->desktop.project_answers = {edited};
    w->edit_button()->click();
    ASSERT_EQ(window->desktop.messages.size(), 1u);
    EXPECT_TRUE(window->desktop.messages[0].text.startsWith("Projekt nicht gespeichert:\nDie Projektdatei „Herbst.json“"))
        << window->desktop.messages[0].text.toStdString();
    // One showing from the first edit, one for the second, and one more after its save was
    // refused.
    ASSERT_EQ(window->desktop.projects_shown.size(), 3u);
    EXPECT_EQ(window->desktop.projects_shown[2].first, edited);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "kaputt");
}

// The dialog itself: "Speichern" only with texts that read as a project, the fault shown in it.
TEST(ProjectDialogTest, SavesOnlyWhatReadsAsAProject) {
    ProjectForm shown = project_form(autumn());
    ProjectDialog dialog(nullptr, shown, false);
    // The false passed above means an existing project; its name cannot be changed, as the file is
    // named after it.
    EXPECT_TRUE(dialog.fields().name->isReadOnly());
    ASSERT_EQ(dialog.fields().targets->rowCount(), 2);
    EXPECT_EQ(dialog.form(), shown);
    // M33 has a single filter, so two numbers fit neither one for the whole object nor one for
    // each filter. Row 1 is "Objekt 2" in the message, which counts from one.
    dialog.fields().targets->item(1, ProjectDialog::hours)->setText("1; 2");
    dialog.save_button()->click();
    EXPECT_EQ(dialog.problem()->text(),
              "Objekt 2, Stunden: eine Zahl für das ganze Objekt oder eine je Filter (1), getrennt durch „;“.");
    // The answer stays empty as long as the texts have a fault, so a caller cannot mistake a
    // refused form for a saved one.
    EXPECT_FALSE(dialog.answer());
    dialog.fields().targets->item(1, ProjectDialog::hours)->setText("2");
    dialog.add_button()->click();
    // Only the object is typed into the added row; priority 2, the filter L:300 and 10 h come with
    // the row.
    dialog.fields().targets->item(2, ProjectDialog::object)->setText("M42");
    dialog.save_button()->click();
    ASSERT_TRUE(dialog.answer());
    EXPECT_EQ(dialog.answer()->targets.size(), 3u);
    EXPECT_EQ(dialog.answer()->targets[2], (ProjectTargetForm{"M42", "2", "L:300", "10"}));
    // The answer still holds plain texts, so it is read once more to show that they make a
    // project.
    EXPECT_TRUE(read_project_form(*dialog.answer()).ok());
}

}  // namespace
