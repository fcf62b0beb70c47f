/*
 * Keeps the observing places in memory and mirrors them to a QSettings store. The constructor
 * opens the store and loads it once; after that, lookups use the list in memory, and each change
 * rewrites the stored list through write(), whose result tells whether it reached the store.
 * Coordinates stay text throughout and are only checked for being numbers. A horizon travels as
 * one line of text, made by horizon_text and read back by horizon_from_text.
 */
#include "places/saved_places.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

#include "base/number_text.h"

namespace zelvaro {
namespace {

constexpr const char* ORGANISATION = "Zelvaro";
constexpr const char* PROGRAM = "Zelvaro";
constexpr const char* PLACES = "beobachtungsorte";
constexpr const char* LAST_CHOSEN = "letzter_beobachtungsort";

QString qt(const std::string& text) { return QString::fromStdString(text); }
std::string text_of(const QSettings& settings, const char* key) { return settings.value(key).toString().toStdString(); }

bool is_number(const std::string& text) { return read_decimal(text).has_value(); }

// The place under the array index the settings are at, or none when an entry is unusable.
std::optional<SavedPlace> read_place(const QSettings& s) {
    SavedPlace p{text_of(s, "name"), text_of(s, "breite"), text_of(s, "laenge"), text_of(s, "zeitzone"),
                 text_of(s, "utc"), nullptr, text_of(s, "horizont_datei")};
    // The UTC offset and the horizon file's name may be missing; these four may not.
    if (p.name.empty() || !is_number(p.latitude) || !is_number(p.longitude) || p.zone.empty()) return std::nullopt;
    std::string points = text_of(s, "horizont");
    if (!points.empty()) {
        std::optional<Horizon> horizon = horizon_from_text(points);
        // A horizon that cannot be read makes the whole place unusable, so that it does not turn
        // up looking like a place without one.
        if (!horizon) return std::nullopt;
        p.horizon = std::make_shared<const Horizon>(*horizon);
    }
    return p;
}

// Expects a status other than NoError; whatever is not an access error is worded as a format
// error.
Result<void> write_failure(const QSettings& settings) {
    const std::string why = settings.status() == QSettings::AccessError ? "kein Schreibzugriff auf " : "Formatfehler in ";
    return Result<void>::failure(ErrorKind::io, "Die Beobachtungsorte konnten nicht gespeichert werden: " + why + "„" +
                                                    settings.fileName().toStdString() + "“.");
}

}  // namespace

std::unique_ptr<PlaceStore> PlaceStore::user_settings() {
    // The store gets a function that makes the settings, not the settings themselves, because
    // write() needs a fresh object after a damaged start.
    return std::unique_ptr<PlaceStore>(new PlaceStore([] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ORGANISATION, PROGRAM);
    }));
}

std::unique_ptr<PlaceStore> PlaceStore::ini_file(const QString& path) {
    return std::unique_ptr<PlaceStore>(
        new PlaceStore([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }));
}

// settings_ is made by calling make_settings_, so the class must declare make_settings_ first:
// members are initialised in the order of their declaration.
PlaceStore::PlaceStore(std::function<std::unique_ptr<QSettings>()> make_settings)
    : make_settings_(std::move(make_settings)), settings_(make_settings_()) {
    load();
}

PlaceStore::~PlaceStore() = default;

QString PlaceStore::location() const { return settings_->fileName(); }

void PlaceStore::load() {
    QSettings& s = *settings_;
    if (s.status() != QSettings::NoError) {
        damaged_ = true;
        problem_ = "Die gespeicherten Beobachtungsorte in „" + location().toStdString() +
                   "“ sind beschädigt oder nicht lesbar und werden nicht verwendet.";
        return;
    }
    int count = s.beginReadArray(PLACES);
    // One bad entry costs only itself; the others still load, and problem_ mentions the loss once
    // at the end.
    bool unusable = false;
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        std::optional<SavedPlace> place = read_place(s);
        if (!place) unusable = true;
        else if (!find(place->name)) places_.push_back(std::move(*place));
    }
    s.endArray();
    last_chosen_ = text_of(s, LAST_CHOSEN);
    if (unusable)
        problem_ = "Einige gespeicherte Beobachtungsorte in „" + location().toStdString() +
                   "“ sind beschädigt und werden nicht verwendet.";
}

// The pointer leads into places_, so it holds only until save or remove changes the list.
const SavedPlace* PlaceStore::find(std::string_view name) const {
    auto it = std::find_if(places_.begin(), places_.end(), [&](const SavedPlace& p) { return p.name == name; });
    return it == places_.end() ? nullptr : &*it;
}

Result<void> PlaceStore::save(SavedPlace place) {
    auto it = std::find_if(places_.begin(), places_.end(), [&](const SavedPlace& p) { return p.name == place.name; });
    // A known name is replaced where it stands, which keeps the order of the list. The list
    // changes before the write, so after a failed write the new place is still in memory.
    if (it != places_.end()) *it = std::move(place);
    else places_.push_back(std::move(place));
    return write();
}

Result<void> PlaceStore::remove(std::string_view name) {
    places_.erase(std::remove_if(places_.begin(), places_.end(), [&](const SavedPlace& p) { return p.name == name; }),
                  places_.end());
    // Otherwise the name would be stored on and would count as chosen again once a place of that
    // name is saved.
    if (last_chosen_ == name) last_chosen_.clear();
    return write();
}

// A stored name whose place is gone or was unusable on loading counts as no choice.
std::optional<std::string> PlaceStore::last_chosen() const {
    if (last_chosen_.empty() || !find(last_chosen_)) return std::nullopt;
    return last_chosen_;
}

Result<void> PlaceStore::set_last_chosen(std::string_view name) {
    last_chosen_ = std::string(name);
    return write();
}

Result<void> PlaceStore::write() {
    if (damaged_) {
        // Qt writes no file it could not read. What could not be read stays beside the new
        // settings, for the user to look at; the new ones start from nothing.
        const QString path = location();
        if (QFileInfo(path).isFile()) {
            // QFile::rename does not overwrite, so an earlier copy has to go first.
            QFile::remove(path + ".defekt");
            QFile::rename(path, path + ".defekt");
        }
        settings_ = make_settings_();
        damaged_ = false;
    }
    QSettings& s = *settings_;
    // What could not be read stays beside the new settings, for the user to look at.
    if (damaged_ && s.format() == QSettings::IniFormat && QFileInfo(location()).isFile()) {
        QFile::remove(location() + ".defekt");
        QFile::copy(location(), location() + ".defekt");
    }
    damaged_ = false;
    // Clearing the array first keeps old entries from staying behind: after going from three
    // places to two, the keys of the third would otherwise remain.
    s.remove(PLACES);  // other settings of the program stay
    s.beginWriteArray(PLACES, int(places_.size()));
    for (int i = 0; i < int(places_.size()); ++i) {
        const SavedPlace& p = places_[size_t(i)];
        s.setArrayIndex(i);
        s.setValue("name", qt(p.name));
        s.setValue("breite", qt(p.latitude));
        s.setValue("laenge", qt(p.longitude));
        s.setValue("zeitzone", qt(p.zone));
        s.setValue("utc", qt(p.utc_offset));
        // Empty text stands for no horizon, and read_place reads it back that way.
        s.setValue("horizont", p.horizon ? qt(horizon_text(*p.horizon)) : QString());
        s.setValue("horizont_datei", qt(p.horizon_file));
    }
    s.endArray();
    if (last_chosen_.empty()) s.remove(LAST_CHOSEN);
    else s.setValue(LAST_CHOSEN, qt(last_chosen_));
    // QSettings writes lazily; without this the status below would say nothing yet about the
    // write.
    s.sync();
    if (s.status() != QSettings::NoError) return write_failure(s);
    return {};
}

// Points are joined by ";", their numbers by a space, with the upper limit only where there is
// one: azimuth 0, altitude 10, then azimuth 90, altitude 5, upper 40 give "0 10;90 5 40".
std::string horizon_text(const Horizon& horizon) {
    std::string text;
    for (const HorizonPoint& p : horizon.points()) {
        if (!text.empty()) text += ';';
        text += shortest_text(p.azimuth) + ' ' + shortest_text(p.altitude);
        if (p.upper) text += ' ' + shortest_text(*p.upper);
    }
    return text;
}

// Turns each ";" into a line break so that the parser for horizon files can read the text. A file
// may have skipped lines, but here a single one rejects the whole text, since part of a horizon
// would pass for all of it.
std::optional<Horizon> horizon_from_text(std::string_view text) {
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), ';', '\n');
    Result<HorizonFile> file = read_horizon(lines, "Einstellungen");
    if (!file || file->skipped_lines > 0) return std::nullopt;
    return file->horizon;
}

}  // namespace zelvaro
