/*
 * Shows one imaging project at a time with its season, and carries out the user's changes to it.
 * reload() fills the list of names and hands one to choose(), which loads the project from the
 * store and calls replan(); that computes the season and fills table, calendar and status line.
 * Creating, editing and counting frames write to the store first and then update project_, so the
 * window shows what was saved. project_ and season_ are the shared state: methods that need a
 * project return at once while project_ is empty. Dialogs and messages go through setup_.desktop,
 * and planning a night is passed on to the callback in setup_.
 */
#include "window/project_window.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "planning/dates.h"
#include "projects/frame_folder.h"
#include "session/project_form.h"
#include "session/project_night.h"
#include "window/close_with_owner.h"
#include "window/project_targets_model.h"
#include "window/qt_text.h"
#include "window/season_calendar.h"

namespace zelvaro {

// The widget has no Qt parent, so it is a window of its own; close_with_owner further down ties it
// to its owner instead.
ProjectWindow::ProjectWindow(QWidget* owner, ProjectWindowSetup setup) : QWidget(nullptr), setup_(std::move(setup)) {
    setWindowTitle("Projekte");
    // Closing hides the window without deleting it, so the chosen project and the widgets are
    // still there when it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Projekt"));
    projects_ = new QComboBox;
    projects_->setMinimumContentsLength(24);
    top->addWidget(projects_, 1);
    new_ = new QPushButton("Neues Projekt …");
    new_->setToolTip("Legt ein Projekt an: Objekte, Filter mit Stunden, Priorität und die Nächte, über die es läuft.");
    top->addWidget(new_);
    edit_ = new QPushButton("Bearbeiten …");
    edit_->setToolTip("Ändert Objekte, Filter, Stunden, Priorität und Nächte des gewählten Projekts; "
                      "die gezählten Aufnahmen bleiben.");
    top->addWidget(edit_);
    progress_ = new QPushButton("Fortschritt einlesen …");
    progress_->setToolTip("Zählt die Lichtbilder eines Ordners (FITS und XISF, auch in Unterordnern) in das Projekt; "
                          "jede Datei einmal.");
    top->addWidget(progress_);
    layout->addLayout(top);
    status_ = new QLabel;
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* split = new QSplitter(Qt::Vertical);
    // setModel does not take ownership; the window as parent is what frees the model.
    model_ = new ProjectTargetsModel(this);
    targets_ = new QTableView;
    targets_->setModel(model_);
    targets_->verticalHeader()->hide();
    targets_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    split->addWidget(targets_);
    calendar_ = new SeasonCalendar;
    calendar_->setToolTip("Ein Doppelklick auf eine Nacht plant sie im Hauptfenster mit den Objekten des Projekts.");
    auto* scroll = new QScrollArea;
    scroll->setWidget(calendar_);
    scroll->setWidgetResizable(true);
    split->addWidget(scroll);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    resize(860, 640);

    // activated fires for a choice by the user, not for changes made in code. The clear() and
    // setCurrentIndex() calls in reload() and choose() therefore do not lead back into choose().
    connect(projects_, &QComboBox::activated, this, [this](int index) { choose(projects_->itemText(index).toStdString()); });
    connect(progress_, &QPushButton::clicked, this, &ProjectWindow::read_progress);
    connect(new_, &QPushButton::clicked, this, &ProjectWindow::new_project);
    connect(edit_, &QPushButton::clicked, this, &ProjectWindow::edit_project);
    connect(calendar_, &SeasonCalendar::night_activated, this, &ProjectWindow::plan_night);
    close_with_owner(this, owner);
    close_on_escape(this);
    // Comes last because it uses the widgets built above. With a project in the store it already
    // calls season_request and catalog, so both must be set and usable when the window is
    // constructed.
    reload();
}

ProjectWindow::~ProjectWindow() = default;

QString ProjectWindow::status() const { return status_->text(); }

std::optional<std::string> ProjectWindow::chosen() const {
    if (!project_) return std::nullopt;
    return project_->name;
}

void ProjectWindow::reload() {
    // Copied before anything changes, because the list is rebuilt and project_ may be reset or
    // replaced below.
    const std::optional<std::string> keep = chosen();
    const std::vector<std::string> names = setup_.store.names();
    projects_->clear();
    for (const std::string& name : names) projects_->addItem(qt_text(name));
    // With no project in the folder, old results are cleared and the buttons that need a project
    // are switched off; creating one stays possible.
    if (names.empty()) {
        project_.reset();
        season_.reset();
        model_->set_targets({});
        calendar_->set_plan({}, {});
        progress_->setEnabled(false);
        edit_->setEnabled(false);
        status_->setText("Noch kein Projekt. Projekte legt „Neues Projekt …“ an, oder „zelvaro-cli projekt anlegen NAME "
                         "--objekt M31 …“; sie liegen in " +
                         setup_.store.folder() + ".");
        return;
    }
    progress_->setEnabled(true);
    edit_->setEnabled(true);
    // With the names A, B and C, a chosen C stays chosen; if C has gone from the folder, A is
    // taken. The project is loaded anew in either case, which picks up changes made to its file.
    const std::string name = keep && std::find(names.begin(), names.end(), *keep) != names.end() ? *keep : names.front();
    choose(name);
}

// Empties project_ as well as the display, so that editing, counting and planning do nothing until
// another project is loaded.
void ProjectWindow::show_failure(const std::string& text) {
    project_.reset();
    season_.reset();
    model_->set_targets({});
    calendar_->set_plan({}, {});
    status_->setText(qt_text(text));
}

void ProjectWindow::choose(const std::string& name) {
    // Needed when the call comes from code, as the list does not follow by itself; after a click
    // by the user it changes nothing.
    projects_->setCurrentIndex(projects_->findText(qt_text(name)));
    Result<Project> project = setup_.store.load(name);
    if (!project) return show_failure(project.message());
    project_ = *project;
    replan();
}

// Works on the project in memory and does not read its file. The request is fetched anew on each
// call, so the current settings of the main window go into the plan.
void ProjectWindow::replan() {
    if (!project_) return;
    Result<SeasonRequest> request = setup_.season_request(*project_);
    if (!request) return status_->setText(qt_text(request.message()));
    // The shared pointer is held here so that the catalogue stays alive until planning is done,
    // even if its owner moves on to another one.
    const std::shared_ptr<const Catalog> catalog = setup_.catalog();
    Result<SeasonPlan> plan = plan_project_season(*catalog, *project_, *request);
    if (!plan) return status_->setText(qt_text(plan.message()));
    season_ = *plan;
    model_->set_targets(plan->targets);
    std::vector<std::string> ids;
    int done = 0;
    for (const ProjectTarget& t : project_->targets) ids.push_back(t.id);
    // Counts the targets with nothing left to capture: missing hours of 0, 1.5 and 0 give 2, shown
    // as "2 von 3".
    for (const TargetOutlook& t : plan->targets) done += t.missing_hours <= 0 ? 1 : 0;
    calendar_->set_plan(*plan, ids);
    status_->setText(qt_text("„" + project_->name + "“: " + german_date(project_->first_night) + " bis " +
                             german_date(project_->last_night) + ", " + std::to_string(done) + " von " +
                             std::to_string(project_->targets.size()) + " Objekten erreichen ihr Ziel; klare Nächte " +
                             QString::number(project_->clear_percent).toStdString() + " %."));
}

void ProjectWindow::read_progress() {
    if (!project_) return;
    const std::optional<QString> folder = setup_.desktop->folder_name(this, "Ordner mit den Aufnahmen");
    if (!folder) return;
    // The file as it is now: another window or the command line may have counted meanwhile.
    Result<Project> current = setup_.store.load(project_->name);
    if (!current) return setup_.desktop->message(this, MessageKind::Error, qt_text(current.message()));
    // Frames are counted into a copy. project_ takes it over after a successful save, so a failed
    // scan or save leaves the window's project as it was.
    Project project = *current;
    // The qualified name is needed: inside the class, plain read_progress finds the member
    // function, which hides the free one.
    Result<FrameScan> scan = zelvaro::read_progress(project, *folder);
    if (!scan) return setup_.desktop->message(this, MessageKind::Error, qt_text(scan.message()));
    // Without newly counted frames there is nothing to write, and the file is left alone.
    if (scan->counted > 0)
        if (Result<void> saved = setup_.store.save(project); !saved)
            return setup_.desktop->message(this, MessageKind::Error, "Fortschritt nicht gespeichert:\n" + qt_text(saved.message()));
    project_ = project;
    replan();
    // replan() writes a status text of its own, so the summary has to be set after it to stay
    // visible.
    std::string summary = progress_summary(*scan);
    // Names the first broken file and adds "…" if there are more: with three broken files the user
    // sees one name and the dots.
    if (!scan->broken_files.empty()) summary += " Übersprungen: " + scan->broken_files.front() + (scan->broken > 1 ? " …" : "");
    status_->setText(qt_text(summary));
}

// `keep` gets the form by reference, so a correction it makes, such as putting back the name,
// shows when the dialog opens again. The loop ends by cancelling or by a successful `keep`; there
// is no limit on attempts.
std::optional<Project> ProjectWindow::edit_until_kept(ProjectForm shown, bool is_new,
                                                      const std::function<Result<Project>(ProjectForm&)>& keep) {
    for (;;) {
        std::optional<ProjectForm> typed = setup_.desktop->edit_project(this, shown, is_new);
        if (!typed) return std::nullopt;
        shown = *typed;
        Result<Project> kept = keep(shown);
        if (kept) return *kept;
        setup_.desktop->message(this, MessageKind::Error, qt_text(kept.message()));
    }
}

namespace {

// Puts the German lead-in before the message and passes the error's kind on unchanged.
Result<Project> failed(const char* what, const Error& error) {
    return Result<Project>::failure(error.kind, what + error.message);
}

}  // namespace

void ProjectWindow::new_project() {
    const QDate today = QDate::currentDate();
    // Today's date goes into the blank form. QDate returns int, while the chrono month and day are
    // built from unsigned, hence the casts.
    const ProjectForm shown = new_project_form(std::chrono::year_month_day(
        std::chrono::year(today.year()), std::chrono::month(unsigned(today.month())), std::chrono::day(unsigned(today.day()))));
    std::optional<Project> made = edit_until_kept(shown, true, [this](ProjectForm& typed) -> Result<Project> {
        // A fault in the texts is returned as it is, without the lead-in, since nothing has been
        // written at that point.
        Result<Project> project = read_project_form(typed);
        if (!project) return project;
        if (Result<void> created = setup_.store.create(*project); !created)
            return failed("Projekt nicht angelegt:\n", created.error());
        return project;
    });
    if (!made) return;
    project_ = *made;  // reload keeps the chosen one
    reload();
}

void ProjectWindow::edit_project() {
    if (!project_) return;
    const std::string name = project_->name;
    std::optional<Project> saved = edit_until_kept(project_form(*project_), false, [&](ProjectForm& typed) -> Result<Project> {
        // Set on the form itself, so it holds for reading, for saving and for a reopened dialog
        // alike.
        typed.name = name;  // a saved project keeps its name and file
        // The frames as the file holds them now: the command line may have counted meanwhile.
        Result<Project> current = setup_.store.load(name);
        if (!current) return failed("Projekt nicht gespeichert:\n", current.error());
        // The project just loaded is passed along with the texts, because the form does not
        // contain the counted frames.
        Result<Project> project = read_project_form(typed, &*current);
        if (!project) return project;
        if (Result<void> stored = setup_.store.save(*project); !stored)
            return failed("Projekt nicht gespeichert:\n", stored.error());
        return project;
    });
    if (!saved) return;
    project_ = *saved;
    // The name cannot have changed, so the list of projects stays valid and a full reload() is not
    // needed.
    replan();
}

void ProjectWindow::plan_night(int index) {
    // `index` counts the nights of season_, so without a season, or past its last night, there is
    // nothing to plan.
    if (!project_ || !season_ || index < 0 || index >= int(season_->nights.size())) return;
    setup_.plan_night(project_->name, season_->nights[std::size_t(index)].night);
}

}  // namespace zelvaro
