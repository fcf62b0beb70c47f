#include "window/zelvaro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <map>
#include <new>

#include "base/app_info.h"
#include "base/number_text.h"
#include "base/result.h"
#include "exports/nina_executable.h"
#include "files/atomic_save.h"
#include "files/file_set.h"
#include "session/ekos_save.h"
#include "session/export_bytes.h"
#include "session/exposure_plan_text.h"
#include "planning/dates.h"
#include "session/form_input.h"
#include "session/plan_night.h"
#include "table/column_widths.h"
#include "table/columns.h"
#include "table/headings.h"
#include "window/altitude_chart_requests.h"
#include "window/copy_key_filter.h"
#include "window/equipment_choice.h"
#include "window/saved_criteria.h"
#include "places/saved_equipment.h"
#include "window/criteria_fields.h"
#include "framing/frame_fit.h"
#include "window/form_keys.h"
#include "session/project_night.h"
#include "zones/season_request.h"
#include "window/help_window.h"
#include "window/project_window.h"
#include "window/info_window.h"
#include "window/loose_spin_box.h"
#include "window/place_choice.h"
#include "window/plan_table_model.h"
#include "window/reading_order.h"
#include "window/row_picture.h"
#include "window/table_popups.h"
#include "window/thumbnail_store.h"
#include "window/tooltip.h"
#include "zones/zone_offsets.h"

namespace zelvaro {
namespace {

constexpr size_t THUMBNAILS_PER_FILL = 12;
const QString CATALOGUE_LOADING = "Katalogdaten werden geladen …";

const QString NOT_SAVED_YET = "Bitte die Sequenz zuerst mit „N.I.N.A.-Sequenz speichern unter …“ speichern.";
const QString NINA_NOT_FOUND =
    "N.I.N.A. wurde nicht gefunden. Bitte N.I.N.A. installieren oder den Testplan dort manuell öffnen.";
const QString SAVE_FAILED = "NINA-Testplan konnte nicht gespeichert werden:\n";
const QString NO_KINDS = "Bitte mindestens eine Objektart wählen: Galaxien, Nebel, Sternhaufen oder Andere.";
const QString NINA_ONLY_ON_WINDOWS = "N.I.N.A. gibt es nur für Windows; unter Linux den Ekos-Zeitplan verwenden.";

// The form's sequence options; the filters are the plan's, refused when the field has changed
// them since (a plan of one filter takes a name typed since).
Result<NinaOptions> nina_options(const Controls& controls, const std::optional<PlanRequest>& night) {
    NinaOptions options;
    options.filter_name = controls.filter_name->text().toStdString();
    if (night) {
        Result<std::string> name = sequence_filter_name(exposure_of(*night), options.filter_name, night->frame_seconds);
        if (!name) return Result<NinaOptions>::failure(name.error());
        options.filter_name = *name;
    }
    options.autofocus = controls.autofocus->isChecked();
    options.verify_position = controls.verify_position->isChecked();
    options.wait_for_start = controls.wait_for_start->isChecked();
    options.end_with_block = controls.end_with_block->isChecked();
    options.meridian_flip = controls.meridian_flip->isChecked();
    if (night) {
        options.clock = wall_clock(*night);
        options.setup_minutes = night->setup_minutes;
    }
    return options;
}

// The user's documents folder, else the home folder; never the program's own folder, which
// an installed program cannot write to.
QString proposed_folder(const HostSystem& host) {
    if (!host.documents_folder.isEmpty() && QFileInfo(host.documents_folder).isDir()) return host.documents_folder;
    return host.home_folder;
}

QString failure_text(const std::exception& failure) { return qt_text(failure_message(failure)); }

}  // namespace

QString window_title() { return qt_text(APP_NAME) + " " + qt_text(VERSION); }

Zelvaro::Zelvaro(QWidget* root, ZelvaroSetup setup) : QObject(root), root_(root), setup_(std::move(setup)) {
    root_->setWindowTitle(window_title());
    root_->setMinimumSize(940, 620);

    QString logo_path = setup_.assets_folder + "/zelvaro-logo.png";
    QImage logo(logo_path);
    if (logo.isNull())
        throw Failure("Das Programmlogo „" + logo_path.toStdString() +
                      "“ fehlt oder ist nicht lesbar. Zelvaro kann nicht starten.", ErrorKind::io);
    logo_image_ = logo.scaled(96, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    widgets_ = build_main_window(root_, qt_text(setup_.today));
    refit_ = new QTimer(this);
    refit_->setSingleShot(true);
    refit_->setInterval(0);
    // The flowing bands may have wrapped elsewhere: the columns and the Tab order follow.
    connect(refit_, &QTimer::timeout, this, [this] {
        responsive_columns();
        follow_reading_order(root_);
    });
    thumbnails_ = new ThumbnailStore(this, setup_.fetch_sky_thumbnail,
                                     [this](const std::string& id) { redraw_thumbnail(id); });
    popups_ = new TablePopups(this, widgets_.tree, widgets_.model, thumbnails_,
                              {setup_.desktop, setup_.wikipedia_base_url, setup_.fetch_sky_preview, setup_.fetch_sky_cutout,
                               [this] { return equipment_ ? equipment_->chosen() : std::nullopt; }});
    places_ = new PlaceChoice(this, widgets_.controls,
                              setup_.settings_file.isEmpty() ? PlaceStore::user_settings()
                                                             : PlaceStore::ini_file(setup_.settings_file),
                              {setup_.desktop, root_, proposed_folder(setup_.host), [this](const QString& text) {
                                   set_status(text);
                               }});
    equipment_ = new EquipmentChoice(this, widgets_.controls,
                                     setup_.settings_file.isEmpty() ? EquipmentStore::user_settings()
                                                                    : EquipmentStore::ini_file(setup_.settings_file),
                                     {setup_.desktop, root_, [this](const QString& text) { set_status(text); },
                                      [this] { reframe(); }});
    criteria_ = setup_.settings_file.isEmpty() ? CriteriaStore::user_settings()
                                               : CriteriaStore::ini_file(setup_.settings_file);
    wire();
    offer_nina_where_it_runs();
    show_criteria(widgets_.controls, criteria_->load());
    std::optional<QString> places_problem = places_->restore();
    if (std::optional<QString> equipment_problem = equipment_->restore())
        places_problem = places_problem ? *places_problem + " " + *equipment_problem : *equipment_problem;
    follow_zone();
    populate_catalog();
    catalogue_pending_ = setup_.catalogue_pending;
    if (catalogue_pending_) set_status(CATALOGUE_LOADING, {}, StatusLine::catalogue_loading);
    if (places_problem) set_status(status() + " " + *places_problem, {}, status_line_);
    widgets_.controls.date->setFocus();  // the one field nearly every plan changes
    // "Mondabstand °" says what the rule by phase requires in the form's night.
    for (Tooltip* tip : widgets_.tooltips) {
        auto* label = qobject_cast<QLabel*>(tip->widget());
        if (tip->widget() == widgets_.controls.min_moon_distance || (label && label->text() == "Mondabstand °"))
            tip->set_addition([this] { return applied_moon_distance(); });
    }
}

// N.I.N.A. runs on Windows alone; elsewhere its launch button points to the Ekos schedule.
void Zelvaro::offer_nina_where_it_runs() {
    if (setup_.host.platform == Platform::Windows) return;
    QPushButton* load = widgets_.controls.load_nina;
    load->setEnabled(false);
    for (Tooltip* tip : widgets_.tooltips)
        if (tip->widget() == load) tip->set_text(NINA_ONLY_ON_WINDOWS);
}

Zelvaro::~Zelvaro() = default;

void Zelvaro::wire() {
    const Controls& c = widgets_.controls;
    QTreeView* tree = widgets_.tree;
    connect(c.make_plan, &QPushButton::clicked, this, &Zelvaro::make_plan);
    connect(c.reset_criteria, &QPushButton::clicked, this, &Zelvaro::reset_criteria);
    connect(c.best_nights, &QPushButton::clicked, this, &Zelvaro::best_nights);
    connect(c.projects, &QPushButton::clicked, this, &Zelvaro::show_projects);
    connect(c.plan_project, &QPushButton::clicked, this, &Zelvaro::plan_project);
    connect(c.best_only, &QCheckBox::toggled, this, &Zelvaro::set_best_only);
    connect(c.all_objects, &QCheckBox::toggled, this, &Zelvaro::set_all_objects);
    connect(c.fit_columns, &QPushButton::clicked, this, &Zelvaro::optimal_columns);
    connect(c.search_place, &QPushButton::clicked, this, &Zelvaro::geocode);
    connect(c.time_zone, &QComboBox::currentTextChanged, this, &Zelvaro::follow_zone);
    connect(c.date, &QLineEdit::textChanged, this, &Zelvaro::follow_zone);
    connect(c.moon_by_phase, &QCheckBox::toggled, c.phase_days, &QWidget::setEnabled);
    connect(c.help, &QPushButton::clicked, this, &Zelvaro::show_help);
    connect(c.info, &QPushButton::clicked, this, &Zelvaro::show_info);
    bind_form_keys(widgets_.form, c.place, [this] { geocode(); }, [this] { make_plan(); });
    connect(tree->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section > 0) sort_by(COLUMNS[size_t(section)].column);
        show_sort_indicator();  // the header has moved its arrow itself, also for the picture column
    });
    connect(tree->header(), &QHeaderView::sectionResized, this, [this, tree](int section, int, int size) {
        if (!fitting_) dragged_columns_.insert(section);
        int minimum = COLUMNS[size_t(section)].fitted_min;  // the least a user can drag it to
        if (!fitting_ && size < minimum) tree->header()->resizeSection(section, minimum);
    });
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Zelvaro::load_selected_thumbnail);
    connect(tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // Planned once the click is handled: the plan replaces the rows the other handlers of
        // this click look at.
        if (const NightRow* night = widgets_.model->night_at(index.row()))
            QMetaObject::invokeMethod(this, [this, night = *night] { plan_night_of(night); }, Qt::QueuedConnection);
    });
    // Exports.
    connect(c.save_nina, &QPushButton::clicked, this, &Zelvaro::save_nina_sequence);
    connect(c.load_nina, &QPushButton::clicked, this, &Zelvaro::load_nina_test);
    connect(c.save_ekos, &QPushButton::clicked, this, &Zelvaro::save_ekos_schedule_as);
    connect(c.export_table, &QPushButton::clicked, this, &Zelvaro::export_table);
    tree->installEventFilter(new CopyKeyFilter(this, [this] { copy_rows(); }));
    root_->installEventFilter(this);
    // Altitude charts of planned rows, for the night they were planned for.
    watch_chart_requests(tree, root_, setup_.desktop, {[this](const std::vector<int>& table_rows) {
        std::vector<const ObjectRow*> planned;
        for (int r : table_rows)
            if (const ObjectRow* row = widgets_.model->object_at(r); row && row->visibility) planned.push_back(row);
        if (planned.empty() || !plan_request_) return std::optional<AltitudeChart>();
        // Under the rules of the plan's own rows: those of its first sky.
        AltitudeChart chart =
            altitude_chart(planned, plan_request_->day, plan_request_->site, sky_limit_list(*plan_request_).front());
        chart.place = plan_place_;
        chart.now = now_minute(chart, std::chrono::system_clock::now());  // "Jetzt" when the night is tonight
        return std::optional(std::move(chart));
    }, proposed_folder(setup_.host), [this](const QString& file) { set_status("Höhenverlauf gespeichert: " + file); }});
}

PlanForm Zelvaro::form() const {
    const Controls& c = widgets_.controls;
    PlanForm form;
    form.date = c.date->text().toStdString();
    form.latitude = c.latitude->text().toStdString();
    form.longitude = c.longitude->text().toStdString();
    form.utc_offset = c.utc_offset->text().toStdString();
    form.zone = c.time_zone->currentText().trimmed().toStdString();
    for (const auto& [key, field] : c.limit_fields) form.*limit_row(key).field = field->text_value().toStdString();
    form.filters = filter_texts(c.filter_name->text().toStdString());
    form.horizon = places_->horizon();
    form.moon_by_phase = c.moon_by_phase->isChecked();
    return form;
}

QString Zelvaro::applied_moon_distance() const {
    if (!widgets_.controls.moon_by_phase->isChecked()) return {};
    Result<PlanRequest> request = read_zoned_plan_request(form());
    if (!request) return {};
    try {
        if (std::optional<PhaseDistance> phase = phase_distance_of(*request))
            return qt_text("Mondabstand nach Phase am " + german_date(request->day) + ": " + fixed_text(phase->distance, 0) +
                           "° bei " + fixed_text(100 * phase->illumination, 0) + " % beleuchtetem Mond.");
    } catch (const std::exception&) {
        // A night the ephemeris cannot compute: the plan command says so.
    }
    return {};
}

QString Zelvaro::status() const { return widgets_.controls.status->text(); }

void Zelvaro::set_status(const QString& text, const QString& full_text, StatusLine line) {
    status_line_ = line;
    widgets_.controls.status->setText(text);
    widgets_.controls.status->setToolTip(full_text == text ? QString() : full_text);
}

void Zelvaro::error(const QString& text) { setup_.desktop->message(root_, MessageKind::Error, text); }

void Zelvaro::keep_criteria() {
    if (Result<void> kept = criteria_->save(criteria_in(widgets_.controls)); !kept)
        setup_.desktop->message(root_, MessageKind::Warning, qt_text(kept.message()));
}

void Zelvaro::reset_criteria() {
    show_criteria(widgets_.controls, FormCriteria{});
    set_status("Kriterien, Filter, Auswahl und Objektarten auf die Vorgaben zurückgesetzt.");
    keep_criteria();
}

bool Zelvaro::eventFilter(QObject* watched, QEvent* event) {
    // Only the main window's own size and position changes refit the columns, once for all
    // that arrive before the event loop is next idle.
    if (watched == root_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                             event->type() == QEvent::Show))
        refit_->start();
    // What the form was left with is there at the next start.
    if (watched == root_ && event->type() == QEvent::Close) keep_criteria();
    return QObject::eventFilter(watched, event);
}

// The scope check buttons exclude each other, and both may be off.
void Zelvaro::set_best_only() {
    if (widgets_.controls.best_only->isChecked()) widgets_.controls.all_objects->setChecked(false);
}

ObjectKinds Zelvaro::chosen_kinds() const {
    const Controls& c = widgets_.controls;
    return {c.galaxies->isChecked(), c.nebulae->isChecked(), c.clusters->isChecked(), c.other_objects->isChecked()};
}

void Zelvaro::set_all_objects() {
    if (widgets_.controls.all_objects->isChecked()) widgets_.controls.best_only->setChecked(false);
}

void Zelvaro::make_plan() {
    if (wait_for_catalogue([this] { make_plan(); }, "Der Nachtplan")) return;
    // Every reading and check comes first, so that a fault leaves rows, table and status alone.
    Result<PlanRequest> request = read_zoned_plan_request(form());
    if (!request) return error(qt_text(request.message()));
    const Controls& c = widgets_.controls;
    TargetChoice choice;
    choice.scope = c.best_only->isChecked() && !c.all_objects->isChecked() ? ObjectScope::best_only
                                                                           : ObjectScope::all_visible;
    choice.equipment = equipment_->chosen();
    if (choice.equipment && c.fit_to_frame->isChecked()) choice.fill_range = FillRange{};
    choice.best = c.best_choice->currentIndex() == 1 ? BestChoice::longest_visible : BestChoice::height_and_brightness;
    choice.kinds = chosen_kinds();
    if (choice.kinds.none()) return error(NO_KINDS);
    try {
        Result<PlannedNight> night = plan_night(*setup_.catalog, *request, choice);
        if (!night) return error(qt_text(night.message()));
        QString summary = qt_text(plan_summary(*night));
        if (night->clock_notice) summary += " " + qt_text(*night->clock_notice);
        if (night->offset_notice) summary += " " + qt_text(*night->offset_notice);
        popups_->set_moon_note(night->moon_by_phase ? phase_distance_text(*night->moon_by_phase) : std::string());
        show_rows(std::move(night).value().rows);
        plan_request_ = *request;
        plan_place_ = places_->place_of_form();
        set_status(summary);
    } catch (const std::exception& failure) {
        error(failure_text(failure));
    }
}

void Zelvaro::best_nights() {
    if (wait_for_catalogue([this] { best_nights(); }, "Die Jahresanalyse")) return;
    Result<YearRequest> read = read_zoned_year_request(form());
    if (!read) return error(qt_text(read.message()));
    if (chosen_kinds().none()) return error(NO_KINDS);
    std::optional<YearRequest> request = *read;
    request->kinds = chosen_kinds();
    BestNightsOptions options;
    options.coverage_first = widgets_.controls.coverage->isChecked();
    options.pool = setup_.pool;
    set_status("Jahr wird analysiert …");
    // The job gets copies and the shared catalogue; its result is handed to the UI thread,
    // and dropped there when the window has gone meanwhile.
    QPointer<Zelvaro> self(this);
    setup_.pool->post([self, catalog = setup_.catalog, request = *request, options] {
        auto failed = [self](const QString& message) -> std::function<void()> {
            return [self, message] {
                if (!self) return;
                self->error("Jahresanalyse fehlgeschlagen:\n" + message);
                self->set_status("Jahresanalyse fehlgeschlagen.");
            };
        };
        std::function<void()> report;
        try {
            Result<BestNights> result = analyse_year(*catalog, request, options);
            if (result) {
                BestNights best = std::move(result).value();
                add_night_skies(best.rows, request.site);  // each night's bar
                report = [self, best = std::move(best), year = request.year, options] {
                    if (self) self->show_best(best.rows, best.coverage, year, coverage_note(best, options));
                };
            } else
                report = failed(qt_text(result.message()));
        } catch (const std::exception& failure) {
            report = failed(failure_text(failure));
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(report), Qt::QueuedConnection);
    });
}

void Zelvaro::show_best(std::vector<NightRow> nights, int coverage, int year, std::optional<std::string> note) {
    popups_->set_moon_note({});
    show_rows(std::vector<Row>(nights.begin(), nights.end()));
    set_status(qt_text(year_summary(year, coverage) + (note ? " " + *note : "")));
}

void Zelvaro::plan_night_of(const NightRow& night) {
    widgets_.controls.date->setText(qt_text(iso_date(night.night)));
    make_plan();
}

ProjectStore Zelvaro::project_store() const {
    return setup_.projects_folder.isEmpty() ? ProjectStore::user_folder() : ProjectStore(setup_.projects_folder);
}

void Zelvaro::show_projects() {
    if (!project_window_) {
        ProjectWindowSetup setup;
        setup.desktop = setup_.desktop;
        setup.store = project_store();
        setup.season_request = [this](const Project& project) { return read_season_request(form(), project); };
        setup.catalog = [this] { return setup_.catalog; };
        setup.plan_night = [this](const std::string& name, std::chrono::year_month_day night) {
            plan_project_night(name, night, true);
        };
        project_window_ = std::make_unique<ProjectWindow>(root_, std::move(setup));
    } else {
        project_window_->reload();
    }
    project_window_->show();
    project_window_->raise();
    project_window_->activateWindow();
}

void Zelvaro::plan_project() {
    std::optional<std::string> name = project_window_ ? project_window_->chosen() : std::nullopt;
    if (!name) {
        const std::vector<std::string> names = project_store().names();
        if (names.empty())
            return setup_.desktop->message(root_, MessageKind::Information,
                                           "Es gibt noch kein Projekt; „Projekte …“ sagt, wie eines angelegt wird.");
        name = names.front();
    }
    Result<std::chrono::year_month_day> day = read_date(form().date);
    if (!day) return error(qt_text(day.message()));
    plan_project_night(*name, *day);
}

void Zelvaro::plan_project_night(const std::string& name, std::chrono::year_month_day night, bool as_in_calendar) {
    widgets_.controls.date->setText(qt_text(iso_date(night)));
    if (wait_for_catalogue([this, name, night, as_in_calendar] { plan_project_night(name, night, as_in_calendar); },
                           "Der Projektplan"))
        return;
    Result<Project> project = project_store().load(name);
    if (!project) return error(qt_text(project.message()));
    Result<PlanRequest> request = read_project_plan_request(form(), *project);
    if (!request) return error(qt_text(request.message()));
    try {
        std::optional<SeasonRequest> season;
        if (as_in_calendar) {
            Result<SeasonRequest> read = read_season_request(form(), *project);
            if (!read) return error(qt_text(read.message()));
            season = *read;
        }
        Result<PlannedNight> planned =
            zelvaro::plan_project_night(*setup_.catalog, *project, *request, season ? &*season : nullptr);
        if (!planned) return error(qt_text(planned.message()));
        QString summary = qt_text(project_night_summary(*project, *planned));
        if (planned->clock_notice) summary += " " + qt_text(*planned->clock_notice);
        if (planned->offset_notice) summary += " " + qt_text(*planned->offset_notice);
        popups_->set_moon_note(planned->moon_by_phase ? phase_distance_text(*planned->moon_by_phase) : std::string());
        show_rows(std::move(planned).value().rows);
        plan_request_ = *request;
        plan_place_ = places_->place_of_form();
        set_status(summary);
    } catch (const std::exception& failure) {
        error(failure_text(failure));
    }
}

void Zelvaro::geocode() {
    const QString query = widgets_.controls.place->text().trimmed();
    if (query.isEmpty()) {
        setup_.desktop->message(root_, MessageKind::Warning, "Bitte einen Ortsnamen eingeben.");
        return;
    }
    set_status("Ort wird gesucht …");
    // The form stays usable meanwhile; each search reports when it ends, so the last one to
    // finish decides the fields.
    auto report = [this](const Result<PlaceHit>& found) {
        if (found) return set_place(*found);
        error("Ortssuche fehlgeschlagen:\n" + qt_text(found.message()));
        set_status("Ortssuche fehlgeschlagen.");
    };
    if (!setup_.http) return report(Result<PlaceHit>::failure("Die Ortssuche ist nicht eingerichtet."));
    search_place(*setup_.http, PlaceSearch{setup_.nominatim_base_url, query, setup_.place_search_timeout}, this, report);
}

void Zelvaro::set_place(const PlaceHit& hit) {
    // Written as the fields show numbers: "52.52", "13.0".
    widgets_.controls.latitude->setText(qt_text(shortest_text(hit.lat)));
    widgets_.controls.longitude->setText(qt_text(shortest_text(hit.lon)));
    if (!zone_table_) zone_table_ = load_zone_table(setup_.assets_folder.toStdString());
    std::optional<std::string> zone = nearest_zone(*zone_table_, hit.lat, hit.lon, hit.country_code.toStdString());
    found_place_ = hit.display_name;
    // The zone box's change writes the status; without a zone, or with the same one, it is written here.
    if (zone) widgets_.controls.time_zone->setCurrentText(qt_text(*zone));
    show_place_status();
}

// A place name is the service's text and may be of any length: a name of 225 KB filled the
// status line and left the table one row.
QString Zelvaro::shown_place_name() const {
    constexpr qsizetype MOST = 300;  // characters, an ellipsis among them
    const QList<uint> characters = found_place_->toUcs4();
    if (characters.size() <= MOST) return *found_place_;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), MOST - 1) + "…";
}

void Zelvaro::show_place_status() {
    set_status(place_status(shown_place_name()), place_status(*found_place_), StatusLine::found_place);
}

QString Zelvaro::place_status(const QString& name) const {
    QString found = "Ort gefunden: " + name;
    const PlanForm typed = form();
    if (typed.zone == FIXED_OFFSET_ZONE) return found;
    found += "; Zeitzone: " + qt_text(typed.zone);
    // The offset is that of the form's evening; without a readable date only the zone is named.
    auto day = read_date(typed.date);
    std::optional<double> offset = day ? evening_offset(typed.zone, *day) : std::nullopt;
    if (offset) found += " (" + qt_text(utc_offset_label(*offset)) + " am " + qt_text(german_date(*day)) + ")";
    return found;
}

void Zelvaro::follow_zone() {
    const Controls& c = widgets_.controls;
    const PlanForm typed = form();
    const bool fixed = typed.zone == FIXED_OFFSET_ZONE;
    c.utc_offset->setReadOnly(!fixed);
    // Read-only is to be seen, not only found out by typing: the field takes the window's colours.
    QPalette palette = c.utc_offset->parentWidget()->palette();
    if (!fixed) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
    }
    c.utc_offset->setPalette(palette);
    // An unknown zone (while typing, say) leaves the last offset; the plan commands refuse it.
    if (Result<PlanForm> zoned = with_zone_offset(typed); zoned && zoned->utc_offset != typed.utc_offset)
        c.utc_offset->setText(qt_text(zoned->utc_offset));
    // The line that names the found place names the zone now chosen, or none for a fixed offset.
    if (found_place_ && status_line_ == StatusLine::found_place) show_place_status();
}

// "Hilfe" and "Info": windows of their own, as many as the user opens, none modal.
void Zelvaro::show_help() { (new HelpWindow(root_))->show(); }

void Zelvaro::show_info() {
    Desktop* desktop = setup_.desktop;
    InfoContent content{logo_image_, window_title(), qt_text(CONTACT_EMAIL), qt_text(WEBSITE),
                        [desktop] { desktop->open_url(QUrl(qt_text(WEBSITE))); }};
    (new InfoWindow(root_, std::move(content)))->show();
}

void Zelvaro::populate_catalog() {
    session_.show_catalogue(*setup_.catalog);
    session_.frame(equipment_->chosen());
    showing_catalogue_ = true;
    sorted_section_ = -1;
    fill_tree();
    show_sort_indicator();
    set_status("Messier-Katalog: 110 Objekte.");
}

void Zelvaro::use_catalogue(std::shared_ptr<const Catalog> catalog, std::optional<QString> note) {
    setup_.catalog = std::move(catalog);
    catalogue_pending_ = false;
    const bool loading_shown = status_line_ == StatusLine::catalogue_loading;
    if (showing_catalogue_) {
        const QString status_before = status(), tip_before = widgets_.controls.status->toolTip();
        const StatusLine line_before = status_line_;
        populate_catalog();
        if (!loading_shown) set_status(status_before, tip_before, line_before);  // a sort's status, say, stays
    }
    if (loading_shown) set_status("Messier-Katalog: 110 Objekte." + (note ? " " + *note + "." : QString()));
    if (waiting_command_) std::exchange(waiting_command_, nullptr)();
}

// While the catalogue loads, a plan command waits for it rather than plan without sizes and
// brightness; the status says that it will follow.
bool Zelvaro::wait_for_catalogue(std::function<void()> command, const QString& what) {
    if (!catalogue_pending_) return false;
    waiting_command_ = std::move(command);
    set_status(CATALOGUE_LOADING + " " + what + " folgt danach.", {}, StatusLine::catalogue_loading);
    return true;
}

void Zelvaro::reframe() {
    session_.frame(equipment_->chosen());
    fill_tree(ColumnFit::keep_dragged);
}

void Zelvaro::show_rows(std::vector<Row> rows) {
    session_.set_rows(std::move(rows));
    showing_catalogue_ = false;
    sorted_section_ = -1;  // new rows come in their own order; the remembered sort stays
    fill_tree();
    show_sort_indicator();
}

void Zelvaro::fill_tree(ColumnFit fit) {
    const std::vector<Row>& rows = session_.rows();
    const double pixel_ratio = widgets_.tree->devicePixelRatioF();
    std::vector<TableItem> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.push_back({&row, thumbnails_->row_picture(row, pixel_ratio), view_cells(row)});
    widgets_.tree->header()->setSectionHidden(
        static_cast<int>(Column::framing),
        std::none_of(items.begin(), items.end(), [](const TableItem& item) { return item.cells.size() > DATA_COLUMN_COUNT; }));
    widgets_.model->reset_items(std::move(items));
    // New rows are read from their first one, wherever the last ones were scrolled to.
    widgets_.tree->scrollToTop();
    measure_columns();
    if (fit == ColumnFit::all) optimal_columns();
    else responsive_columns();
    for (size_t i = 0; i < rows.size() && i < THUMBNAILS_PER_FILL; ++i)
        if (const auto* object = std::get_if<ObjectRow>(&rows[i])) thumbnails_->request(*object);
}

void Zelvaro::optimal_columns() {
    dragged_columns_.clear();
    responsive_columns();
}

namespace {

std::vector<std::string_view> split_text(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t end = text.find(at, from);
        parts.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) return parts;
        from = end + 1;
    }
}

// A column's least width by measure: its heading in two lines, and the cells of the columns
// whose texts wrap at blanks (type, short text, size, exposure) by their widest word; the picture as wide as
// the picture itself.
int narrow_width(Column column, bool sorted, TableKind kind, const std::vector<CellTexts>& cells,
                 const TextWidth& width) {
    if (column == Column::picture) return ROW_PICTURE_WIDTH;
    const std::string heading = wrapped_heading_text(column, sorted ? SortArrow::descending : SortArrow::none, kind);
    int needed = 0;
    for (std::string_view line : split_text(heading, '\n')) needed = std::max(needed, width(line) + 14);
    const bool wraps = column == Column::type || column == Column::size || column == Column::exposure ||
                       column == Column::short_text;
    for (const CellTexts& item : cells)
        for (std::string_view line : split_text(cell(item, column), '\n')) {
            if (!wraps) needed = std::max(needed, width(line) + 12);
            else
                for (std::string_view word : split_text(line, ' ')) needed = std::max(needed, width(word) + 12);
        }
    return needed;
}

}  // namespace

// The widths the rows shown need; they change only with the rows, not with the window.
void Zelvaro::measure_columns() {
    // The font the view hands its delegate for the cells; the headings are measured in it too.
    QFontMetrics metrics(widgets_.tree->font());
    TextWidth width = [&](std::string_view line) { return metrics.horizontalAdvance(qt_text(line)); };
    std::vector<CellTexts> cells;
    cells.reserve(widgets_.model->items().size());
    for (const TableItem& item : widgets_.model->items()) cells.push_back(item.cells);
    fitted_widths_.clear();
    narrow_widths_.clear();
    // The sorted column's heading carries its arrow: it never loses letters to it.
    const TableKind kind = widgets_.model->kind();
    for (const ColumnInfo& info : COLUMNS) {
        const bool sorted = int(info.column) == sorted_section_;
        const std::string heading = heading_text(info.column, sorted ? SortArrow::descending : SortArrow::none, kind);
        fitted_widths_.push_back(fitted_width(info.column, heading, cells, width));
    }
}

// Measured only when a window is too narrow for the fitted widths, once per fill; the words
// repeat from row to row, so each is measured once.
void Zelvaro::measure_narrow_columns() {
    QFontMetrics metrics(widgets_.tree->font());
    std::map<std::string, int, std::less<>> known;  // owns its keys: headings are measured from temporaries
    TextWidth width = [&](std::string_view text) {
        auto at = known.find(text);
        const bool fresh = at == known.end();
        if (fresh) at = known.emplace(std::string(text), 0).first;
        if (fresh) at->second = metrics.horizontalAdvance(qt_text(text));
        return at->second;
    };
    std::vector<CellTexts> cells;
    cells.reserve(widgets_.model->items().size());
    for (const TableItem& item : widgets_.model->items()) cells.push_back(item.cells);
    const TableKind kind = widgets_.model->kind();
    narrow_widths_.clear();
    for (const ColumnInfo& info : COLUMNS)
        narrow_widths_.push_back(narrow_width(info.column, int(info.column) == sorted_section_, kind, cells, width));
}

// Every column the user has not dragged since the last full fit; where the window is too narrow
// for them, the narrow widths (headings in two lines, long cells wrapped), so that every column
// shows without scrolling.
void Zelvaro::responsive_columns() {
    QHeaderView* header = widgets_.tree->header();
    auto total = [&](const std::vector<int>& widths) {
        int sum = 0;
        for (size_t i = 0; i < COLUMNS.size(); ++i) {
            const int section = static_cast<int>(COLUMNS[i].column);
            if (header->isSectionHidden(section)) continue;
            sum += dragged_columns_.count(section) ? header->sectionSize(section) : widths[i];
        }
        return sum;
    };
    // A window not yet shown has no width to fit into.
    const int room = widgets_.tree->viewport()->width();
    std::vector<int> widths = fitted_widths_;
    std::vector<bool> wrapped(COLUMNS.size(), false);
    if (widgets_.tree->isVisible() && total(fitted_widths_) > room) {
        if (narrow_widths_.empty()) measure_narrow_columns();
        // All at their narrow widths, then each back to its whole width, left to right, while
        // the room lasts.
        widths = narrow_widths_;
        for (size_t i = 0; i < COLUMNS.size(); ++i) wrapped[i] = narrow_widths_[i] < fitted_widths_[i];
        for (size_t i = 0; i < COLUMNS.size(); ++i) {
            std::vector<int> wider = widths;
            wider[i] = fitted_widths_[i];
            if (total(wider) <= room) widths = std::move(wider), wrapped[i] = false;
        }
        // What room is left goes to the columns still short of their whole width.
        for (size_t i = 0; i < COLUMNS.size(); ++i) {
            const int left = room - total(widths);
            if (left <= 0) break;
            widths[i] += std::min(left, fitted_widths_[i] - widths[i]);
        }
    }
    widgets_.model->set_wrapped_headings(wrapped);
    fitting_ = true;
    for (size_t i = 0; i < COLUMNS.size(); ++i) {
        const int section = static_cast<int>(COLUMNS[i].column);
        if (!dragged_columns_.count(section)) header->resizeSection(section, widths[i]);
    }
    fitting_ = false;
}

void Zelvaro::sort_by(Column column) {
    SortOutcome outcome = session_.sort_by(column);
    if (outcome.sorted) {
        sorted_section_ = static_cast<int>(*outcome.state.column);
        sorted_descending_ = outcome.state.reverse;
        fill_tree(ColumnFit::keep_dragged);  // the same rows: the user's widths stay
    }
    show_sort_indicator();
    if (outcome.status) set_status(qt_text(*outcome.status));
}

void Zelvaro::show_sort_indicator() {
    widgets_.tree->header()->setSortIndicator(sorted_section_,
                                              sorted_descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    widgets_.model->set_sort_arrow(sorted_section_, sorted_descending_);
}

void Zelvaro::redraw_thumbnail(const std::string& id) {
    const double pixel_ratio = widgets_.tree->devicePixelRatioF();
    for (int row : widgets_.model->rows_showing(id))
        widgets_.model->set_picture(row, thumbnails_->row_picture(*widgets_.model->items()[size_t(row)].record, pixel_ratio));
}

void Zelvaro::load_selected_thumbnail() {
    QModelIndexList selected = widgets_.tree->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    int top = std::min_element(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
                  return a.row() < b.row();
              })->row();
    if (const ObjectRow* object = widgets_.model->object_at(top)) thumbnails_->request(*object);
}

// "Tabelle exportieren": what the table shows, cell by cell, or the records behind it as JSON;
// the type "CSV (Daten)" writes the records' plain values into a ".csv" file instead.
void Zelvaro::export_table() {
    if (session_.rows().empty()) return;
    SaveDialog dialog;
    dialog.default_suffix = "csv";
    dialog.initial_folder = proposed_folder(setup_.host);
    // Named after the planned night, or the form's when the table shows no plan.
    std::string night = setup_.today;
    if (plan_request_ && !showing_catalogue_ && widgets_.model->kind() == TableKind::objects)
        night = iso_date(plan_request_->day);
    else if (auto day = read_date(form().date)) night = iso_date(*day);
    dialog.initial_name = qt_text("Zelvaro_Nachtplan_" + night + ".csv");
    dialog.filters = {{"CSV", "*.csv"}, {"JSON", "*.json"}, {"Text", "*.txt"}, {"CSV (Daten)", "*.csv"}};
    constexpr int DATA_CSV_FILTER = 3;
    std::optional<SaveChoice> choice = setup_.desktop->save_file(root_, dialog);
    if (!choice) return;
    const QString& path = choice->path;
    ExportFormat format = export_format(path.toStdString());
    if (format == ExportFormat::csv && choice->filter == DATA_CSV_FILTER) format = ExportFormat::data_csv;
    std::string bytes;
    try {
        bytes = export_bytes(session_.rows_to_export(), format);
    } catch (const std::exception& failure) {
        return error("Export fehlgeschlagen:\n" + failure_text(failure));
    }
    if (Result<void> saved = save_atomically(path, QByteArray::fromStdString(bytes)); !saved)
        return error("Export fehlgeschlagen:\n" + qt_text(saved.message()));
    set_status("Export gespeichert: " + path);
}

// Ctrl+C on the table: the selected rows in table order, or all rows when none is selected.
void Zelvaro::copy_rows() {
    const std::vector<TableItem>& items = widgets_.model->items();
    std::vector<int> picked;
    for (const QModelIndex& index : widgets_.tree->selectionModel()->selectedRows()) picked.push_back(index.row());
    std::sort(picked.begin(), picked.end());  // table order, whatever the order of selecting
    if (picked.empty())
        for (size_t row = 0; row < items.size(); ++row) picked.push_back(int(row));
    std::vector<CellTexts> cells;
    cells.reserve(picked.size());
    for (int row : picked) cells.push_back(items[size_t(row)].cells);
    setup_.desktop->set_clipboard_text(qt_text(clipboard_text(cells)));
    set_status(QString("%1 Zeile(n) in die Zwischenablage kopiert.").arg(picked.size()));
}

// With "Mosaik planen" and a camera, every target the frame cannot hold becomes its panels;
// `kept` holds them. What could not be split as asked is added to `notes`.
std::vector<const ObjectRow*> Zelvaro::sequence_rows(const std::vector<const ObjectRow*>& targets, MosaicTargets& kept,
                                                     QString& notes) const {
    const std::optional<Equipment>& equipment = equipment_->chosen();
    if (!equipment || !widgets_.controls.plan_mosaics->isChecked()) return targets;
    std::vector<const ObjectRow*> rows = with_mosaics(targets, *equipment, kept);
    for (const std::string& notice : kept.notices) notes += " " + qt_text(notice);
    return rows;
}

void Zelvaro::save_nina_sequence() {
    Result<std::vector<const ObjectRow*>> planned = sequence_targets(session_.rows_to_export());
    if (!planned) return setup_.desktop->message(root_, MessageKind::Warning, qt_text(planned.message()));
    MosaicTargets panels;
    QString notes;
    const std::vector<const ObjectRow*> rows = sequence_rows(*planned, panels, notes);
    const std::vector<const ObjectRow*>* targets = &rows;
    SaveDialog dialog;
    dialog.default_suffix = "json";
    dialog.initial_folder = proposed_folder(setup_.host);
    dialog.initial_name = "Zelvaro_Nachtplan.sequence.json";
    dialog.filters = {{"N.I.N.A. Advanced Sequencer", "*.sequence.json"}, {"JSON", "*.json"}};
    std::optional<QString> path = setup_.desktop->save_file_name(root_, dialog);
    if (!path) return;
    QFileInfo file(*path);
    if (!QFileInfo(file.path()).isDir())
        return error("Der gewählte Ordner existiert nicht:\n" + QDir::toNativeSeparators(file.path()));
    const Result<NinaOptions> options = nina_options(widgets_.controls, plan_request_);
    if (!options) return error(SAVE_FAILED + qt_text(options.message()));
    try {
        std::string bytes = sequence_bytes(*targets, *options);
        if (Result<void> saved = save_atomically(*path, QByteArray::fromStdString(bytes)); !saved)
            return error(SAVE_FAILED + qt_text(saved.message()));
    } catch (const std::exception& failure) {
        return error(SAVE_FAILED + failure_text(failure));
    }
    nina_plan_path_ = *path;
    QString status = QString("N.I.N.A.-Sequenz mit %1 Zielen gespeichert: %2").arg(targets->size()).arg(file.fileName());
    for (const std::string& risk : nina_clock_risks(*targets, *options)) status += " " + qt_text(risk);
    set_status(status + notes);
}

void Zelvaro::load_nina_test() {
    if (!nina_plan_path_ || !QFileInfo(*nina_plan_path_).isFile())
        return setup_.desktop->message(root_, MessageKind::Information, NOT_SAVED_YET);
    const HostSystem& host = setup_.host;
    std::optional<NinaCandidate> nina =
        find_nina_executable(host.nina_install_folder, host.environment, host.is_regular_file, host.platform);
    if (!nina) return error(NINA_NOT_FOUND);
    QFileInfo plan(*nina_plan_path_);
    // Two separate arguments and no shell: a path with blanks or quotes arrives whole.
    QStringList arguments = {"--sequencefile", QDir::toNativeSeparators(plan.absoluteFilePath())};
    Result<void> started = setup_.desktop->start_detached(
        QDir::toNativeSeparators(qt_text(nina->program)), arguments, QDir::toNativeSeparators(qt_text(nina->folder)));
    if (!started) return error("N.I.N.A. konnte nicht gestartet werden:\n" + qt_text(started.message()));
    set_status("N.I.N.A. mit dargestellter Advanced-Sequenz gestartet: " + plan.fileName());
}

}  // namespace zelvaro

namespace zelvaro {

// "Ekos-Zeitplan speichern unter …": the scheduled rows as a scheduler list for KStars, its
// capture sequences beside it.
void Zelvaro::save_ekos_schedule_as() {
    Result<std::vector<const ObjectRow*>> planned = sequence_targets(session_.rows_to_export());
    if (!planned || !plan_request_)
        return setup_.desktop->message(root_, MessageKind::Warning, qt_text(NO_TARGETS_MESSAGE));
    MosaicTargets panels;
    QString notes;
    const std::vector<const ObjectRow*> rows = sequence_rows(*planned, panels, notes);
    const std::vector<const ObjectRow*>* targets = &rows;
    SaveDialog dialog;
    dialog.default_suffix = "esl";
    dialog.initial_folder = proposed_folder(setup_.host);
    dialog.initial_name = EKOS_DEFAULT_NAME;
    dialog.filters = {{"Ekos-Zeitplan", "*.esl"}};
    std::optional<QString> path = setup_.desktop->save_file_name(root_, dialog);
    if (!path) return;
    QFileInfo file(*path);
    if (!QFileInfo(file.path()).isDir())
        return error("Der gewählte Ordner existiert nicht:\n" + QDir::toNativeSeparators(file.path()));
    const QString failed = "Ekos-Zeitplan konnte nicht gespeichert werden:\n";
    size_t written_sequences = 0;
    try {
        const Result<NinaOptions> form = nina_options(widgets_.controls, plan_request_);
        if (!form) return error(failed + qt_text(form.message()));
        EkosOptions options = ekos_options(plan_request_->day, plan_request_->site, plan_request_->limits,
                                           sky_limit_list(*plan_request_), *form);
        // KStars finds the sequences only by an absolute path.
        const std::string absolute = QDir::fromNativeSeparators(file.absoluteFilePath()).toStdString();
        Result<EkosSave> planned = ekos_save(absolute, *targets, options, regular_file_bytes);
        if (!planned) return error(failed + qt_text(planned.message()));
        EkosSave save = std::move(planned).value();
        written_sequences = save.sequences.size();
        // The dialog has asked about the list itself.
        std::erase(save.foreign, file.fileName().toStdString());
        if (!save.foreign.empty() &&
            !setup_.desktop->ask(root_, qt_text(foreign_files_text(save.foreign)) + " Ersetzen?"))
            return;
        if (Result<void> saved = save_file_set(file_set(save.sequences, save.list, save.obsolete)); !saved)
            return error(failed + qt_text(saved.message()));
    } catch (const std::exception& failure) {
        return error(failed + failure_text(failure));
    }
    QString status = QString("Ekos-Zeitplan mit %1 Zielen gespeichert: %2").arg(targets->size()).arg(file.fileName());
    if (written_sequences > 0) status += QString(", daneben %1 Aufnahmefolge(n) (.esq)").arg(written_sequences);
    if (std::optional<std::string> notice = clock_change_notice(*plan_request_, SequenceProgram::ekos))
        status += " " + qt_text(*notice);
    for (const std::string& risk : ekos_clock_risks(*targets, wall_clock(*plan_request_))) status += " " + qt_text(risk);
    set_status(status + notes);
}

}  // namespace zelvaro
