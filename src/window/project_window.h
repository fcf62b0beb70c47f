#pragma once
// "Projekte …": the imaging projects with their season — the targets with goal, captured,
// planned and the date of completion, and the calendar of the range. "Fortschritt einlesen …"
// reads the frames of a folder; a double-click on a night plans it in the main window.
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/catalog.h"
#include "projects/project_store.h"
#include "season/season_plan.h"
#include "window/desktop.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zelvaro {

class ProjectTargetsModel;
class SeasonCalendar;

struct ProjectWindowSetup {
    Desktop* desktop = nullptr;
    ProjectStore store{QString()};
    // The main window's form as a season request for a project, or the form's fault.
    std::function<Result<SeasonRequest>(const Project&)> season_request;
    std::function<std::shared_ptr<const Catalog>()> catalog;
    // Plans the night of the chosen project in the main window.
    std::function<void(const std::string& project, std::chrono::year_month_day night)> plan_night;
};

class ProjectWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that closes with `owner`.
    ProjectWindow(QWidget* owner, ProjectWindowSetup setup);
    ~ProjectWindow() override;

    // The names in the folder anew, keeping the chosen one when it is still there.
    void reload();
    // Shows the project `name` and its season with the main window's form as it is now.
    void choose(const std::string& name);
    void replan();
    // "Neues Projekt …": the dialog until its texts are saved as a new project or it is cancelled;
    // a fault or a failed save is said and the dialog opens again on what was typed.
    void new_project();
    // "Bearbeiten …": the same for the chosen project, its counted frames kept.
    void edit_project();
    // "Fortschritt einlesen …": a folder, its frames counted into the chosen project.
    void read_progress();
    // The night `index` of the calendar planned in the main window.
    void plan_night(int index);

    std::optional<std::string> chosen() const;
    const std::optional<SeasonPlan>& season() const { return season_; }
    QComboBox* projects() const { return projects_; }
    QTableView* targets() const { return targets_; }
    SeasonCalendar* calendar() const { return calendar_; }
    QPushButton* progress_button() const { return progress_; }
    QPushButton* new_button() const { return new_; }
    QPushButton* edit_button() const { return edit_; }
    QString status() const;

private:
    void show_failure(const std::string& text);
    // The dialog on `shown` until it is cancelled (none) or `keep` keeps what was typed; each
    // refusal is said and the dialog opens again on what was typed.
    std::optional<Project> edit_until_kept(ProjectForm shown, bool is_new,
                                           const std::function<Result<Project>(ProjectForm&)>& keep);
    ProjectWindowSetup setup_;
    std::optional<Project> project_;
    std::optional<SeasonPlan> season_;
    QComboBox* projects_ = nullptr;
    QPushButton* progress_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QLabel* status_ = nullptr;
    QTableView* targets_ = nullptr;
    ProjectTargetsModel* model_ = nullptr;
    SeasonCalendar* calendar_ = nullptr;
};

}  // namespace zelvaro
