#pragma once
// The application object: the form, the state every part of the main window shares, and
// the commands behind the controls. One exists per run, built on the main window.
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalog.h"
#include "catalogue/records.h"
#include "online/place_search.h"
#include "online/service_urls.h"
#include "planning/plan_form.h"
#include "table/sort_rows.h"
#include "window/desktop.h"
#include "window/header_hover.h"
#include "window/host_system.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace zelvaro {

class LooseSpinBox;
class PlanTableModel;
class Tooltip;

// What the window needs from outside: the catalogue, the desktop, where the assets are,
// and how to reach the online services (each may be left empty: that service then fails
// silently or with its message, and the program plans as well).
using SkyImageFetch = std::function<void(const std::string& id, double ra, double dec, std::function<void(QImage)>)>;

struct ZelvaroSetup {
    std::shared_ptr<const Catalog> catalog;
    Desktop* desktop = nullptr;
    QString assets_folder;
    std::string today;  // YYYY-MM-DD on the local clock
    // Starts a thumbnail download; the callback gets the decoded sky image (any size) or a
    // null image on failure, always later on the UI thread.
    SkyImageFetch fetch_sky_thumbnail;
    // The place search asks this service through this client (none: every search fails).
    HttpClient* http = nullptr;
    QString nominatim_base_url;
    std::chrono::milliseconds place_search_timeout = PLACE_SEARCH_TIMEOUT;
    // Starts a preview download in the same way (none: the loading pop-up stays).
    SkyImageFetch fetch_sky_preview;
    QString wikipedia_base_url = WIKIPEDIA_BASE_URL;  // the type links open articles there
    // Where N.I.N.A. is looked for and the home folder the sequence is proposed in.
    HostSystem host = HostSystem::real();
};

// The controls of the form and the action bar, by what they hold.
struct Controls {
    QLineEdit* place = nullptr;
    QLineEdit* lat = nullptr;
    QLineEdit* lon = nullptr;
    QLineEdit* offset = nullptr;
    LooseSpinBox* min_alt = nullptr;
    LooseSpinBox* moon_dist = nullptr;
    LooseSpinBox* sun_limit = nullptr;
    LooseSpinBox* setup_minutes = nullptr;
    LooseSpinBox* frame_seconds = nullptr;
    QLineEdit* plan_date = nullptr;
    QLineEdit* filter_name = nullptr;
    QCheckBox* coverage = nullptr;
    QCheckBox* best_only = nullptr;
    QCheckBox* all_objects = nullptr;
    QCheckBox* autofocus = nullptr;
    QCheckBox* verify_position = nullptr;
    QPushButton* help = nullptr;
    QPushButton* info = nullptr;
    QPushButton* search_place = nullptr;
    QPushButton* make_plan = nullptr;
    QPushButton* save_nina = nullptr;
    QPushButton* load_nina = nullptr;
    QPushButton* best_nights = nullptr;
    QPushButton* export_table = nullptr;
    QPushButton* fit_columns = nullptr;
    QLabel* status = nullptr;
};

class Zelvaro : public QObject {
    Q_OBJECT
public:
    // Builds the window's content into `root` and shows the catalogue. Throws Failure when
    // the logo cannot be read.
    Zelvaro(QWidget* root, ZelvaroSetup setup);
    ~Zelvaro() override;

    // Commands.
    void set_best_only();
    void set_all_objects();
    void make_plan();
    void best_nights();
    void show_best(std::vector<NightRow> nights, int coverage, int year);
    void populate_catalog();
    void fill_tree(const std::vector<Row>& rows);
    void sort_by(const std::string& key);
    void optimal_columns();
    void geocode();
    void set_place(const PlaceHit& hit);
    void show_help();
    void show_info();

    // Thumbnails.
    void fetch_thumbnail(const ObjectRow& row);
    void apply_thumbnail(const std::string& id, const QImage& sky);
    void load_selected_thumbnail();

    // Exports: the N.I.N.A. sequence, N.I.N.A. itself, the table export and the copy.
    void save_nina_test();
    void load_nina_test();
    void export_table();  // the table's "export"; the word itself is taken by the language
    void copy_rows();
    // The sequence file saved last in this run.
    const std::optional<QString>& nina_plan_path() const { return nina_plan_path_; }

    // State, read by the tests and by the other parts of the window.
    QWidget* root() const { return root_; }
    const Controls& controls() const { return controls_; }
    QTreeView* tree() const { return tree_; }
    PlanTableModel* model() const { return model_; }
    const std::vector<Row>& rows() const { return rows_; }
    const SortState& sort_state() const { return sort_state_; }
    QString status() const;
    const std::map<std::string, QImage>& thumbnail_images() const { return thumbnail_images_; }
    const std::set<std::string>& thumbnail_pending() const { return thumbnail_pending_; }
    const std::map<std::string, std::vector<int>>& tree_items() const { return tree_items_; }
    const std::map<std::string, QPixmap>& row_images() const { return row_images_; }
    const QImage& logo_image() const { return logo_image_; }
    const QImage& placeholder_raw() const { return placeholder_raw_; }
    const std::vector<Tooltip*>& tooltips() const { return tooltips_; }
    // The form's texts as typed.
    PlanForm form() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* build_menu_strip();
    QWidget* build_criteria();
    QWidget* build_action_bar();
    QWidget* build_table();
    void add_tooltip(QWidget* widget, const QString& text);
    void set_status(const QString& text);
    void error(const QString& text);
    QPixmap render_row_image(const Row& row);
    void set_rows(std::vector<Row> rows);

    QWidget* root_;
    ZelvaroSetup setup_;
    Controls controls_;
    QTreeView* tree_ = nullptr;
    PlanTableModel* model_ = nullptr;
    std::vector<Tooltip*> tooltips_;

    std::vector<Row> rows_;
    SortState sort_state_;
    std::map<std::string, std::vector<int>> tree_items_;
    std::map<std::string, QImage> thumbnail_images_;
    std::map<std::string, QPixmap> row_images_;
    std::set<std::string> thumbnail_pending_;
    QImage logo_image_;
    QImage placeholder_raw_;
    std::optional<QString> nina_plan_path_;
    std::optional<PlanRequest> plan_request_;  // the night of the planned rows, for their charts

public:
    // Hover help, previews and type links of the table. Positions are in the view's own
    // coordinates (tree_pos) and on the screen (screen_pos).
    void tree_header_hover(QPoint tree_pos, QPoint screen_pos);
    void show_scale_tip(const ObjectRow& row, int local_x, QPoint screen_pos);
    void hide_header_tip();
    void open_type_link(QPoint tree_pos);
    void show_image_preview(const ObjectRow& row, QPoint screen_pos);
    void render_image_preview(const std::string& id, QPoint screen_pos);
    QWidget* header_tip() const { return header_tip_; }
    const std::optional<HoverTarget>& header_column() const { return header_column_; }
    const std::map<std::string, QImage>& large_images() const { return large_images_; }

private:
    void watch_table_pointer();
    const ObjectRow* object_of_item(const QModelIndex& item) const;
    QPointer<QWidget> header_tip_;  // the one open pop-up: header, scale or loading tip, or preview
    std::optional<HoverTarget> header_column_;
    std::map<std::string, QImage> large_images_;  // 500 × 500 previews by id
};

// "Zelvaro 1.0.0".
QString window_title();
QString qt_text(std::string_view text);

}  // namespace zelvaro
