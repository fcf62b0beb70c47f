#pragma once
// The application object: the form, the commands behind the controls and the wiring between
// them, over one planning session. One exists per run, built on the main window. Thumbnails
// (ThumbnailStore) and the table's pop-ups (TablePopups) are collaborators of their own.
#include <QImage>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/records.h"
#include "online/place_search.h"
#include "online/service_urls.h"
#include "projects/project_store.h"
#include "session/plan_form.h"
#include "session/planning_session.h"
#include "framing/mosaic_targets.h"
#include "session/zone_table.h"
#include "window/desktop.h"
#include "window/host_system.h"
#include "window/main_layout.h"
#include "window/qt_text.h"
#include "window/sky_image_fetch.h"

class QTreeView;
class QWidget;

class QTimer;

namespace zelvaro {

class CriteriaStore;
class EquipmentChoice;
class PlaceChoice;
class ProjectWindow;
class PlanTableModel;
class TablePopups;
class ThumbnailStore;
class Tooltip;
class WorkerPool;

// What the window needs from outside: the catalogue, the desktop, where the assets are,
// and how to reach the online services (each may be left empty: that service then fails
// silently or with its message, and the program plans as well).
struct ZelvaroSetup {
    std::shared_ptr<const Catalog> catalog;
    // The enrichment is still under way: the status says so, and the plan commands wait for
    // use_catalogue.
    bool catalogue_pending = false;
    Desktop* desktop = nullptr;
    QString assets_folder;
    std::string today;  // YYYY-MM-DD on the local clock
    // Where the year analysis runs, off the window's thread; it outlives the window.
    WorkerPool* pool = nullptr;
    // Starts a thumbnail download (none: every row keeps the placeholder).
    SkyImageFetch fetch_sky_thumbnail;
    // The place search asks this service through this client (none: every search fails).
    HttpClient* http = nullptr;
    QString nominatim_base_url;
    std::chrono::milliseconds place_search_timeout = PLACE_SEARCH_TIMEOUT;
    // Starts a preview download in the same way (none: the loading pop-up stays).
    SkyImageFetch fetch_sky_preview;
    // And a framed preview's, of the chosen camera's field (none: the loading pop-up stays).
    SkyCutoutFetch fetch_sky_cutout;
    QString wikipedia_base_url = WIKIPEDIA_BASE_URL;  // the type links open articles there
    // Where N.I.N.A. is looked for and the home folder the sequence is proposed in.
    HostSystem host = HostSystem::real();
    // The saved places, the equipment and the form's criteria: an INI file here, or when empty
    // the program's own settings.
    QString settings_file;
    // The project files: this folder, or when empty the program's data folder.
    QString projects_folder;
};

class Zelvaro : public QObject {
    Q_OBJECT
public:
    // Builds the window's content into `root` and shows the catalogue. Throws Failure when
    // the logo cannot be read.
    Zelvaro(QWidget* root, ZelvaroSetup setup);
    ~Zelvaro() override;

    // Commands: the form's scope boxes, the plan and the year analysis.
    void set_best_only();
    void set_all_objects();
    // The object types of the four check boxes.
    ObjectKinds chosen_kinds() const;
    void make_plan();
    void best_nights();
    // The year analysis' result, as the worker hands it back, with its coverage note if any.
    void show_best(std::vector<NightRow> nights, int coverage, int year, std::optional<std::string> note = {});
    // A double-click on a night row: its date into the form, and its plan.
    void plan_night_of(const NightRow& night);
    // "Projekte …": the project window, made at the first call.
    void show_projects();
    // "Projekt planen": the form's night for the project chosen in the project window (or the
    // first one), and a night of the project's calendar with its date in the form.
    void plan_project();
    // With `as_in_calendar`, the night's blocks are those of the project's calendar.
    void plan_project_night(const std::string& project, std::chrono::year_month_day night, bool as_in_calendar = false);
    ProjectWindow* project_window() const { return project_window_.get(); }
    void geocode();
    void set_place(const PlaceHit& hit);
    // The UTC field after a change of zone or date: the zone's evening offset, read-only, or
    // editable for "Fester Versatz".
    void follow_zone();
    void show_help();
    void show_info();
    // "Zurücksetzen": the criteria kept between runs back to their defaults, and kept so.
    void reset_criteria();
    // The form's criteria into the settings, as the window does when it closes.
    void keep_criteria();

    // The table: the catalogue, a refill from the session's rows, a heading click, the widths.
    // New rows and "Spalten optimal verteilen" fit every column anew; a sort and a change of
    // the window's size or place keep the widths the user dragged.
    enum class ColumnFit { all, keep_dragged };
    void populate_catalog();
    // The enriched catalogue has arrived (or what stands in for it, with `note` for the status):
    // the catalogue table shows it, and a plan command that waited for it runs now.
    void use_catalogue(std::shared_ptr<const Catalog> catalog, std::optional<QString> note = std::nullopt);
    void fill_tree(ColumnFit fit = ColumnFit::all);
    void sort_by(Column column);
    void optimal_columns();
    void responsive_columns();
    void measure_columns();
    void measure_narrow_columns();

    // Exports: the N.I.N.A. sequence, N.I.N.A. itself, the table export and the copy.
    void save_nina_sequence();
    void load_nina_test();
    void save_ekos_schedule_as();
    void export_table();  // the table's "export"; the word itself is taken by the language
    void copy_rows();
    // The sequence file saved last in this run.
    const std::optional<QString>& nina_plan_path() const { return nina_plan_path_; }

    // State, read by the tests.
    const Controls& controls() const { return widgets_.controls; }
    QTreeView* tree() const { return widgets_.tree; }
    PlanTableModel* model() const { return widgets_.model; }
    const std::vector<Tooltip*>& tooltips() const { return widgets_.tooltips; }
    const std::vector<Row>& rows() const { return session_.rows(); }
    QString status() const;
    // With "Mondabstand nach Phase": the distance it requires in the form's night, e.g.
    // "Mondabstand nach Phase am 02.08.2026: 12° bei 9 % beleuchtetem Mond."; empty otherwise.
    QString applied_moon_distance() const;
    const QImage& logo_image() const { return logo_image_; }
    const ThumbnailStore& thumbnails() const { return *thumbnails_; }
    const TablePopups& popups() const { return *popups_; }
    const PlaceChoice& places() const { return *places_; }
    const EquipmentChoice& equipment() const { return *equipment_; }
    // The form's texts as typed.
    PlanForm form() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void offer_nina_where_it_runs();
    // What the status line shows, where a later change depends on it.
    enum class StatusLine {
        other,
        found_place,        // "Ort gefunden: …", which follows the zone
        catalogue_loading,  // the catalogue is still loading, which its end replaces
    };
    // The status line; `full_text`, when it says more than `text`, becomes its tooltip.
    void set_status(const QString& text, const QString& full_text = {}, StatusLine line = StatusLine::other);
    void error(const QString& text);
    void show_rows(std::vector<Row> rows);
    void redraw_thumbnail(const std::string& id);
    void load_selected_thumbnail();
    // The heading's arrow: on the column the rows were last sorted by, none for new rows.
    void show_sort_indicator();
    // True when `command` has to wait for the catalogue; it then runs from use_catalogue.
    bool wait_for_catalogue(std::function<void()> command, const QString& what);
    // "Ort gefunden: <name>" with the zone the form now has and its offset on the form's evening.
    QString place_status(const QString& name) const;
    // The found name, cut to 300 characters with "…"; the whole line in the tooltip.
    QString shown_place_name() const;
    void show_place_status();
    std::vector<const ObjectRow*> sequence_rows(const std::vector<const ObjectRow*>& targets, MosaicTargets& kept,
                                                QString& notes) const;
    ProjectStore project_store() const;
    // The rows shown framed anew for the chosen equipment (or unframed), and the table refilled.
    void reframe();

    QWidget* root_;
    ZelvaroSetup setup_;
    QImage logo_image_;
    MainWidgets widgets_;
    PlanningSession session_;
    ThumbnailStore* thumbnails_ = nullptr;
    TablePopups* popups_ = nullptr;
    PlaceChoice* places_ = nullptr;
    EquipmentChoice* equipment_ = nullptr;
    std::unique_ptr<CriteriaStore> criteria_;
    std::optional<QString> nina_plan_path_;
    std::optional<PlanRequest> plan_request_;  // the night of the planned rows, for their charts
    std::string plan_place_;                   // the saved place they were planned at, if any
    std::set<int> dragged_columns_;  // sections the user resized
    bool fitting_ = false;           // the header's resizes are the program's own
    std::vector<int> fitted_widths_; // per column, measured once for the rows shown
    std::vector<int> narrow_widths_; // the same with headings in two lines and long cells wrapped
    QTimer* refit_ = nullptr;        // one refit for a burst of size and place changes
    bool catalogue_pending_ = false;
    bool showing_catalogue_ = false;       // the rows are the catalogue's, not a command's
    std::function<void()> waiting_command_;  // the plan command asked for while the catalogue loads
    std::optional<QString> found_place_;  // the name the last place search found
    StatusLine status_line_ = StatusLine::other;
    int sorted_section_ = -1;        // the column the rows shown are sorted by, if any …
    bool sorted_descending_ = false; // … and in which direction
    std::optional<std::vector<ZoneLocation>> zone_table_;  // read at the first found place
    std::unique_ptr<ProjectWindow> project_window_;
};

// "Zelvaro 1.0.0".
QString window_title();

}  // namespace zelvaro
