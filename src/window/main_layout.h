#pragma once
// The main window's four bands: menu strip, criteria, action bar, table; and the controls of
// the form and the action bar, by what they hold.
#include <QString>
#include <utility>
#include <vector>

#include "session/limit_table.h"

class QCheckBox;
class QComboBox;
class QToolButton;
class QLabel;
class QLineEdit;
class QAction;
class QPushButton;
class QTreeView;
class QWidget;

namespace zelvaro {

class LooseSpinBox;
class PlanTableModel;
class Tooltip;

struct Controls {
    QComboBox* saved_place = nullptr;    // "Beobachtungsort": the saved places by name, editable
    QPushButton* save_place = nullptr;   // "Ort speichern …"
    QPushButton* delete_place = nullptr; // "Ort löschen"
    QPushButton* choose_horizon = nullptr;  // "Horizont …"
    QPushButton* clear_horizon = nullptr;   // "Kein Horizont"
    QLabel* horizon = nullptr;              // the horizon in use
    QComboBox* equipment = nullptr;         // "Ausrüstung": "Keine" and the saved profiles
    QPushButton* edit_equipment = nullptr;  // "Ausrüstung …"
    QLabel* field_of_view = nullptr;        // the chosen camera's field and scale
    QLineEdit* place = nullptr;
    QLineEdit* latitude = nullptr;
    QLineEdit* longitude = nullptr;
    QLineEdit* utc_offset = nullptr;  // read-only while time_zone names a zone
    QComboBox* time_zone = nullptr;   // FIXED_OFFSET_ZONE or an IANA id, editable
    LooseSpinBox* min_altitude = nullptr;
    LooseSpinBox* min_moon_distance = nullptr;
    QCheckBox* moon_by_phase = nullptr;  // "Mondabstand nach Phase"
    LooseSpinBox* phase_days = nullptr;  // "Breite Tage", only while it is on
    QWidget* narrowband = nullptr;       // the narrowband sky's limits, shown while a filter needs them
    LooseSpinBox* sun_limit = nullptr;
    LooseSpinBox* setup_minutes = nullptr;
    LooseSpinBox* frame_seconds = nullptr;
    LooseSpinBox* least_minutes = nullptr;  // "Mind. je Ziel min"
    LooseSpinBox* extra_seconds = nullptr;  // "Zusatzzeit je Bild s"
    QLineEdit* date = nullptr;
    QAction* calendar = nullptr;  // in the date field: picks the date from a calendar
    QComboBox* filters = nullptr;     // the exposure plan: a preset, "Eigene …" or a list of filters
    QLineEdit* filter_name = nullptr; // its text
    QCheckBox* coverage = nullptr;
    QCheckBox* best_only = nullptr;
    LooseSpinBox* target_count = nullptr;  // "Anzahl" of "Nur beste Objekte"
    QComboBox* best_choice = nullptr;      // "Auswahl": "Höhe und Helligkeit" or "Längste Sichtbarkeit"
    QToolButton* object_kinds = nullptr;   // "Objektarten": a menu of the four types
    QAction* galaxies = nullptr;           // its check boxes, all on by default
    QAction* nebulae = nullptr;
    QAction* clusters = nullptr;
    QAction* other_objects = nullptr;
    QCheckBox* all_objects = nullptr;
    QCheckBox* fit_to_frame = nullptr;     // "Passend zum Bildfeld", with equipment only
    QCheckBox* plan_mosaics = nullptr;     // "Mosaik planen", with equipment only
    QCheckBox* autofocus = nullptr;
    QCheckBox* verify_position = nullptr;
    QCheckBox* wait_for_start = nullptr;
    QCheckBox* end_with_block = nullptr;
    QCheckBox* meridian_flip = nullptr;
    QPushButton* help = nullptr;
    QPushButton* info = nullptr;
    QPushButton* search_place = nullptr;
    QPushButton* make_plan = nullptr;
    QPushButton* reset_criteria = nullptr;  // "Zurücksetzen": the kept criteria back to the defaults
    QPushButton* save_nina = nullptr;
    QPushButton* load_nina = nullptr;
    QPushButton* save_ekos = nullptr;
    QPushButton* best_nights = nullptr;
    QPushButton* projects = nullptr;      // "Projekte …"
    QPushButton* plan_project = nullptr;  // "Projekt planen"
    QPushButton* export_table = nullptr;
    QPushButton* fit_columns = nullptr;
    QLabel* status = nullptr;
    // Every limit's spin box, by its row of the limit table.
    std::vector<std::pair<LimitKey, LooseSpinBox*>> limit_fields;
};

struct MainWidgets {
    Controls controls;
    QWidget* form = nullptr;          // the frame "Beobachtungsort und Kriterien"
    QTreeView* tree = nullptr;
    PlanTableModel* model = nullptr;  // the tree's model
    std::vector<Tooltip*> tooltips;   // one per control and label that explains itself
};

// Builds the bands into `root`, with `today` (YYYY-MM-DD) in the date field.
MainWidgets build_main_window(QWidget* root, const QString& today);

}  // namespace zelvaro
