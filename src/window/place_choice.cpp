/*
 * Ties the form's place fields, the box of saved names and the horizon buttons to a store of named
 * places. A chosen name goes through choose into fill_form, which writes the fields and the
 * horizon; saving runs the other way, from the field texts through check_place into the store.
 * Both directions share attached_, the name of the saved place the fields show: filling or saving
 * sets it, and deleting that place or editing a field away from it clears it. The constructor only
 * lists the names, so the last place appears in the form once restore is called.
 */
#include "window/place_choice.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "base/number_text.h"
#include "places/horizon_file.h"
#include "session/plan_form.h"
#include "window/desktop.h"
#include "window/main_layout.h"
#include "window/qt_text.h"
#include "zones/zone_offsets.h"

namespace zelvaro {
namespace {

QString in_quotes(const std::string& name) { return "„" + qt_text(name) + "“"; }

const QString DETACHED = "—";  // the box while the form shows no saved place

// A name longer than the box shows its beginning, not its end.
void show_start(QComboBox* box) {
    // A combo box has a line edit only while it is editable, hence the test.
    if (box->lineEdit()) box->lineEdit()->setCursorPosition(0);
}

// Whether the form's place can be saved, in the words of the plan commands.
Result<void> check_place(const SavedPlace& p) {
    // The checks run from form to meaning: the texts must read as numbers before their range can
    // be tested. The UTC offset has to be a number only with the fixed-offset zone; with a named
    // zone its text is ignored here, and the zone itself must be known instead.
    std::optional<double> latitude = read_decimal(p.latitude), longitude = read_decimal(p.longitude);
    if (!latitude || !longitude || (p.zone == FIXED_OFFSET_ZONE && !read_decimal(p.utc_offset)))
        return Result<void>::failure(ErrorKind::invalid_number, INVALID_NUMBERS_MESSAGE);
    if (!coordinates_in_range(Site{.latitude = *latitude, .longitude = *longitude}))
        return Result<void>::failure(ErrorKind::coordinates_out_of_range, COORDINATE_RANGE_MESSAGE);
    if (p.zone != FIXED_OFFSET_ZONE && !is_known_zone(p.zone))
        return Result<void>::failure(ErrorKind::unknown_zone, unknown_zone_message(p.zone));
    return {};
}

}  // namespace

// `controls` is kept by reference, so it must outlive this object, and `store` must not be null
// because fill_names reads it at once.
PlaceChoice::PlaceChoice(QObject* parent, const Controls& controls, std::unique_ptr<PlaceStore> store,
                         PlaceChoiceSetup setup)
    : QObject(parent), controls_(controls), store_(std::move(store)), setup_(std::move(setup)) {
    fill_names();
    // QComboBox emits activated for a user's choice, not for setCurrentText or a refilled list, so
    // fill_names and fill_form can change the box without choosing a place again. itemText returns
    // a copy, which stays valid when choose refills the list.
    connect(controls_.saved_place, &QComboBox::activated, this,
            [this](int index) { choose(controls_.saved_place->itemText(index)); });
    connect(controls_.save_place, &QPushButton::clicked, this, &PlaceChoice::save_place);
    connect(controls_.delete_place, &QPushButton::clicked, this, &PlaceChoice::delete_place);
    connect(controls_.choose_horizon, &QPushButton::clicked, this, &PlaceChoice::choose_horizon);
    connect(controls_.clear_horizon, &QPushButton::clicked, this, &PlaceChoice::clear_horizon);
    // A search, a typed coordinate or another zone is another place than the saved one.
    for (QLineEdit* field : {controls_.latitude, controls_.longitude, controls_.utc_offset})
        connect(field, &QLineEdit::textChanged, this, &PlaceChoice::follow_fields);
    connect(controls_.time_zone, &QComboBox::currentTextChanged, this, &PlaceChoice::follow_fields);
    // Another window may have saved or deleted places while this one was in the background.
    if (setup_.window) setup_.window->installEventFilter(this);
}

bool PlaceChoice::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: the base class returns false, so the window still handles its
    // activation.
    if (watched == setup_.window && event->type() == QEvent::WindowActivate) refresh();
    return QObject::eventFilter(watched, event);
}

// Renews the store and the list but leaves the fields and attached_ alone. If the attached place
// has vanished meanwhile, place_of_form returns an empty name.
void PlaceChoice::refresh() {
    store_->refresh();
    fill_names();
}

PlaceChoice::~PlaceChoice() = default;

std::optional<QString> PlaceChoice::restore() {
    // Fills the form directly instead of through choose, so starting up writes no status line and
    // does not record the choice again.
    if (std::optional<std::string> last = store_->last_chosen()) fill_form(*store_->find(*last));
    if (store_->problem()) return qt_text(*store_->problem());
    return std::nullopt;
}

void PlaceChoice::choose(const QString& name) {
    // Refreshing comes before the lookup, so a place deleted elsewhere is reported and the form
    // stays as it was.
    refresh();
    const SavedPlace* p = store_->find(name.toStdString());
    if (!p) return setup_.status("Beobachtungsort " + in_quotes(name.toStdString()) + " ist nicht mehr gespeichert.");
    fill_form(*p);
    QString text = "Beobachtungsort " + in_quotes(p->name) + " gewählt.";
    if (p->horizon) text += " Horizont " + in_quotes(p->horizon_file) + ".";
    // Failing to remember the choice does not undo it: the form is already filled, and the reason
    // is appended to the status text.
    if (Result<void> kept = store_->set_last_chosen(p->name); !kept) text += " " + qt_text(kept.message());
    setup_.status(text);
}

void PlaceChoice::save_place() {
    // The saved place the form shows, else the place searched for: never a name the fields
    // were detached from.
    QString proposal = qt_text(attached_);
    if (proposal.isEmpty()) proposal = controls_.place->text().trimmed();
    std::optional<QString> typed = setup_.desktop->text_input(setup_.window, "Name des Beobachtungsorts:", proposal);
    if (!typed) return;
    const QString name = typed->trimmed();
    if (name.isEmpty())
        return setup_.desktop->message(setup_.window, MessageKind::Warning, "Bitte einen Namen für den Beobachtungsort eingeben.");
    // The coordinates are stored as trimmed text, not as numbers, so form_shows can later compare
    // them with the fields character by character.
    SavedPlace place{name.toStdString(),
                     controls_.latitude->text().trimmed().toStdString(),
                     controls_.longitude->text().trimmed().toStdString(),
                     controls_.time_zone->currentText().trimmed().toStdString(),
                     controls_.utc_offset->text().trimmed().toStdString(),
                     horizon_,
                     horizon_ ? horizon_file_ : std::string()};
    if (Result<void> checked = check_place(place); !checked) return error(qt_text(checked.message()));
    // The store is read again just before the lookup, so a place of the same name saved by another
    // window also leads to the question about replacing it.
    store_->refresh();
    if (store_->find(place.name) && !setup_.desktop->ask(setup_.window, in_quotes(place.name) + " ersetzen?")) return;
    Result<PlaceSaved> saved = store_->save(place);
    if (!saved) return error(qt_text(saved.message()));
    Result<void> chosen = store_->set_last_chosen(place.name);
    if (!chosen) return error(qt_text(chosen.message()));
    fill_names();
    // Must follow fill_names, which puts back the text the box had before.
    controls_.saved_place->setCurrentText(name);
    show_start(controls_.saved_place);
    // No fill_form is needed, since the fields already show exactly what was saved.
    attached_ = place.name;
    setup_.status("Beobachtungsort " + in_quotes(place.name) +
                  (*saved == PlaceSaved::replaced ? " ersetzt." : " gespeichert."));
}

void PlaceChoice::delete_place() {
    // The name comes from the box's text, not from attached_, so a typed name can be deleted too.
    // The fields and the horizon keep their contents afterwards.
    const std::string name = controls_.saved_place->currentText().trimmed().toStdString();
    if (!store_->find(name))
        return setup_.desktop->message(setup_.window, MessageKind::Information,
                                       "Bitte zuerst einen gespeicherten Beobachtungsort wählen.");
    if (!setup_.desktop->ask(setup_.window, in_quotes(name) + " löschen?")) return;
    if (Result<void> removed = store_->remove(name); !removed) return error(qt_text(removed.message()));
    fill_names();
    // fill_names has just put the deleted name back as the box's text, so it is emptied here.
    controls_.saved_place->setCurrentText(QString());
    if (attached_ == name) attached_.clear();
    setup_.status("Beobachtungsort " + in_quotes(name) + " gelöscht.");
}

// Cancelling or an unreadable file leaves the current horizon in place. A new horizon does not
// detach the saved place, whose stored horizon changes only when the place is saved again.
void PlaceChoice::choose_horizon() {
    OpenDialog dialog;
    dialog.initial_folder = setup_.documents_folder;
    dialog.filters = {{"Horizontdateien", "*.hpts *.hrz *.txt *.csv"}, {"Alle Dateien", "*"}};
    std::optional<QString> path = setup_.desktop->open_file_name(setup_.window, dialog);
    if (!path) return;
    Result<HorizonFile> file = load_horizon_file(*path);
    if (!file) return error(qt_text(file.message()));
    const std::string name = QFileInfo(*path).fileName().toStdString();
    set_horizon(std::make_shared<const Horizon>(file->horizon), name);
    setup_.status(qt_text(horizon_loaded_text(name, *file)));
}

void PlaceChoice::clear_horizon() {
    set_horizon(nullptr, {});
    setup_.status("Kein Horizont: geplant wird nur mit der Mindesthöhe.");
}

std::string PlaceChoice::place_of_form() const {
    // Looks the place up and compares it anew on each call, so a place that was deleted or changed
    // in the store since it was chosen yields an empty name.
    const SavedPlace* p = attached_.empty() ? nullptr : store_->find(attached_);
    return p && form_shows(*p) ? p->name : std::string();
}

// Compares texts, not values: with "48.1" saved, a field reading "48.10" no longer shows the
// place. The UTC offset counts only for a fixed offset, because a named zone sets that field
// itself.
bool PlaceChoice::form_shows(const SavedPlace& p) const {
    const QString zone = controls_.time_zone->currentText().trimmed();
    return controls_.latitude->text().trimmed() == qt_text(p.latitude) &&
           controls_.longitude->text().trimmed() == qt_text(p.longitude) && zone == qt_text(p.zone) &&
           (p.zone != FIXED_OFFSET_ZONE || controls_.utc_offset->text().trimmed() == qt_text(p.utc_offset));
}

void PlaceChoice::follow_fields() {
    // Without the filling_ test, fill_form would detach its own place: after the new latitude is
    // set, the longitude is still the old one and the comparison fails. Once detached, typing the
    // old value back does not attach the place again, as attached_ is empty.
    if (filling_ || attached_.empty()) return;
    const SavedPlace* p = store_->find(attached_);
    if (p && form_shows(*p)) return;
    const std::string was = std::exchange(attached_, std::string());
    controls_.saved_place->setCurrentText(DETACHED);
    QString text = "Die Felder zeigen nicht mehr den Beobachtungsort " + in_quotes(was) + ".";
    if (horizon_) text += " Der Horizont " + in_quotes(horizon_file_) + " bleibt geladen.";
    setup_.status(text);
}

void PlaceChoice::fill_form(const SavedPlace& p) {
    // Stays set until the last field is written, so an early return added in between would leave
    // follow_fields switched off.
    filling_ = true;
    attached_ = p.name;
    controls_.saved_place->setCurrentText(qt_text(p.name));
    show_start(controls_.saved_place);
    controls_.latitude->setText(qt_text(p.latitude));
    controls_.longitude->setText(qt_text(p.longitude));
    // The zone first: its change sets the UTC field, which a fixed offset then overwrites.
    controls_.time_zone->setCurrentText(qt_text(p.zone));
    if (p.zone == FIXED_OFFSET_ZONE) controls_.utc_offset->setText(qt_text(p.utc_offset));
    set_horizon(p.horizon, p.horizon_file);
    filling_ = false;
}

void PlaceChoice::fill_names() {
    QComboBox* box = controls_.saved_place;
    // Clearing an editable box empties its text, and the first item added becomes current, so the
    // text is saved here and restored at the end.
    const QString typed = box->currentText();
    box->clear();
    for (const SavedPlace& p : store_->places()) box->addItem(qt_text(p.name));
    box->setCurrentText(typed);
}

// Keeps the name and the horizon in step: a null horizon drops any name passed with it, so
// save_place and the messages never pair a file name with a flat horizon.
void PlaceChoice::set_horizon(std::shared_ptr<const Horizon> horizon, std::string file_name) {
    horizon_ = std::move(horizon);
    horizon_file_ = horizon_ ? std::move(file_name) : std::string();
    controls_.horizon->setText(horizon_ ? "Horizont: " + qt_text(horizon_file_) : "Horizont: flach");
}

void PlaceChoice::error(const QString& text) { setup_.desktop->message(setup_.window, MessageKind::Error, text); }

}  // namespace zelvaro
