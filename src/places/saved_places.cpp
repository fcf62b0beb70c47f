/*
 * Reads and writes the saved observing places in a settings section and keeps the last list read
 * in memory. Reads go through read_saved_places, which drops entries it cannot use and flags that
 * it did. An edit passes through PlaceStore::change: inside the settings file's locked change it
 * reads the section anew, edits that fresh list, writes it back, and takes it over as the store's
 * own list only once the write succeeded. Horizons travel as one text, read by a strict in-place
 * parser first and by the horizon file reader when that one declines.
 */
#include "places/saved_places.h"

#include <QSettings>
#include <algorithm>
#include <cstdint>

#include "base/number_text.h"
#include "places/settings_array.h"

namespace zelvaro {
namespace {

// These keys are the stored format: under another key, the entries already in users' settings
// would no longer be found.
constexpr const char* PLACES = "beobachtungsorte";
constexpr const char* LAST_CHOSEN = "letzter_beobachtungsort";

QString qt(const std::string& text) { return QString::fromStdString(text); }

bool is_number(const std::string& text) { return read_decimal(text).has_value(); }

// The place under the array index the settings are at, or none when an entry is unusable.
std::optional<SavedPlace> read_place(const QSettings& s, const QVariant& name) {
    SavedPlace p{name.toString().toStdString(), settings_text(s, "breite"), settings_text(s, "laenge"), settings_text(s, "zeitzone"),
                 settings_text(s, "utc"), nullptr, settings_text(s, "horizont_datei")};
    // Coordinates stay as the text the user typed and are only tested here for being numbers. The
    // UTC offset is not tested, so a bad one does not cost the user the place.
    if (p.name.empty() || !is_number(p.latitude) || !is_number(p.longitude) || p.zone.empty()) return std::nullopt;
    std::string points = settings_text(s, "horizont");
    if (!points.empty()) {
        std::optional<Horizon> horizon = horizon_from_text(points);
        // A damaged horizon rejects the whole place, because a null horizon would mean a flat one.
        if (!horizon) return std::nullopt;
        p.horizon = std::make_shared<const Horizon>(std::move(*horizon));
    }
    return p;
}

void write_places(QSettings& s, const std::vector<SavedPlace>& places) {
    // Without this, a list that shrank from three places to two would leave the third entry's keys
    // behind in the section.
    s.remove(PLACES);  // the other sections stay
    s.beginWriteArray(PLACES, int(places.size()));
    for (int i = 0; i < int(places.size()); ++i) {
        const SavedPlace& p = places[size_t(i)];
        s.setArrayIndex(i);
        s.setValue("name", qt(p.name));
        s.setValue("breite", qt(p.latitude));
        s.setValue("laenge", qt(p.longitude));
        s.setValue("zeitzone", qt(p.zone));
        s.setValue("utc", qt(p.utc_offset));
        s.setValue("horizont", p.horizon ? qt(horizon_text(*p.horizon)) : QString());
        s.setValue("horizont_datei", qt(p.horizon_file));
    }
    s.endArray();
}

void write_last_chosen(QSettings& s, const std::string& name) {
    if (name.empty()) s.remove(LAST_CHOSEN);
    else s.setValue(LAST_CHOSEN, qt(name));
}

std::optional<std::string> problem_text(SettingsDamage damage, const PlaceStore::List& list, const QString& path) {
    return stored_list_problem(damage, {list.cut, list.unusable}, MAX_SAVED_PLACES, "Beobachtungsorte", path);
}

}  // namespace

PlaceStore::List read_saved_places(QSettings& s) {
    PlaceStore::List list;
    list.cut = read_array(s, PLACES, MAX_SAVED_PLACES, "name", [&](const QSettings& entry, const QVariant& name) {
        std::optional<SavedPlace> place = read_place(entry, name);
        // Of two entries with the same name the first wins: emplace then inserts nothing and the
        // later one is dropped without setting the flag. The index is the size before push_back,
        // so it names the slot the place is about to take.
        if (!place) list.unusable = true;
        else if (list.by_name.emplace(place->name, list.places.size()).second) list.places.push_back(std::move(*place));
    });
    list.last_chosen = settings_text(s, LAST_CHOSEN);
    return list;
}

std::unique_ptr<PlaceStore> PlaceStore::user_settings() {
    return std::make_unique<PlaceStore>(SettingsFile::user_settings());
}

std::unique_ptr<PlaceStore> PlaceStore::ini_file(const QString& path) {
    return std::make_unique<PlaceStore>(SettingsFile::ini_file(path));
}

PlaceStore::PlaceStore(std::unique_ptr<SettingsFile> file) : file_(std::move(file)) { refresh(); }

PlaceStore::~PlaceStore() = default;

QString PlaceStore::location() const { return file_->location(); }

void PlaceStore::refresh() {
    List list;
    // When the settings are damaged the callback is not run, so the list stays empty and replaces
    // the one held before.
    const SettingsDamage damage = file_->read([&](QSettings& s) { list = read_saved_places(s); });
    problem_ = problem_text(damage, list, location());
    list_ = std::move(list);
}

// The pointer leads into the list held now; a refresh or a successful change replaces that list
// and leaves the pointer dangling.
const SavedPlace* PlaceStore::find(std::string_view name) const {
    auto it = list_.by_name.find(name);
    return it == list_.by_name.end() ? nullptr : &list_.places[it->second];
}

Result<void> PlaceStore::change(const std::function<Result<void>(List&)>& edit, bool rewrites_places) {
    // Declared outside the callback so that it outlives the write. On failure the early returns
    // below leave list_ and problem_ as they were.
    List now;
    Result<void> changed = file_->change([&](SettingsChange& c) -> Result<void> {
        now = read_saved_places(c.settings);
        // Rewriting the section drops whatever was not read into the list, so the copy must come
        // before the first write. A change of the last choice alone leaves the entries in place
        // and needs no copy.
        if (rewrites_places && (now.unusable || now.cut))
            if (Result<void> kept = c.keep_damaged_copy(); !kept) return kept;
        // The edit runs before any setValue, which keeps the rule of SettingsFile::change that a
        // failed change has written nothing.
        if (Result<void> edited = edit(now); !edited) return edited;
        if (rewrites_places) write_places(c.settings, now.places);
        write_last_chosen(c.settings, now.last_chosen);
        return {};
    });
    if (!changed) {
        // Other kinds come from the edit, such as the full list's message, and are already
        // complete sentences. An io message is only the reason meant to follow a colon.
        if (changed.kind() != ErrorKind::io) return changed;
        return Result<void>::failure(ErrorKind::io, "Die Beobachtungsorte konnten nicht gespeichert werden: " + changed.message());
    }
    // The section now holds exactly these places, so the flags no longer apply. After a change of
    // the last choice alone they stay, and so does the problem text.
    if (rewrites_places) now.unusable = now.cut = false;
    list_ = std::move(now);
    problem_ = problem_text(SettingsDamage::none, list_, location());
    return {};
}

Result<PlaceSaved> PlaceStore::save(SavedPlace place) {
    PlaceSaved saved = PlaceSaved::added;
    Result<void> changed = change(
        [&](List& list) -> Result<void> {
            // Looked up in the list just read under the lock, not in list_, so a place another
            // window added meanwhile is replaced rather than doubled. It keeps its position, and
            // by_name stays right. Coming before the limit check, this also works with 1000 places
            // stored.
            if (auto it = list.by_name.find(place.name); it != list.by_name.end()) {
                list.places[it->second] = std::move(place);
                saved = PlaceSaved::replaced;
                return {};
            }
            if (int(list.places.size()) >= MAX_SAVED_PLACES)
                return Result<void>::failure(ErrorKind::other, "Es können höchstens " + std::to_string(MAX_SAVED_PLACES) +
                                                                   " Beobachtungsorte gespeichert werden.");
            // The index entry must come first, as it copies the name that the next line moves
            // away.
            list.by_name.emplace(place.name, list.places.size());
            list.places.push_back(std::move(place));
            return {};
        },
        true);
    if (!changed) return Result<PlaceSaved>::failure(changed.error());
    return saved;
}

Result<void> PlaceStore::remove(std::string_view name) {
    return change(
        [&](List& list) -> Result<void> {
            auto it = list.by_name.find(name);
            // Removing a name that is not there counts as success.
            if (it == list.by_name.end()) return {};
            list.places.erase(list.places.begin() + std::ptrdiff_t(it->second));
            // Erasing shifts the later places down, so their indices must be rebuilt: without B,
            // the C of A, B, C moves from 2 to 1.
            list.by_name.clear();
            for (size_t i = 0; i < list.places.size(); ++i) list.by_name.emplace(list.places[i].name, i);
            if (list.last_chosen == name) list.last_chosen.clear();
            return {};
        },
        true);
}

std::optional<std::string> PlaceStore::last_chosen() const {
    // The stored name may belong to a place that is gone or unusable, hence the lookup.
    if (list_.last_chosen.empty() || !find(list_.last_chosen)) return std::nullopt;
    return list_.last_chosen;
}

Result<void> PlaceStore::set_last_chosen(std::string_view name) {
    return change(
        [&](List& list) -> Result<void> {
            // The name is not checked against the list; an empty one makes write_last_chosen
            // remove the key.
            list.last_chosen = std::string(name);
            return {};
        },
        false);
}

std::string horizon_text(const Horizon& horizon) {
    std::string text;
    for (const HorizonPoint& p : horizon.points()) {
        if (!text.empty()) text += ';';
        text += shortest_text(p.azimuth) + ' ' + shortest_text(p.altitude);
        if (p.upper) text += ' ' + shortest_text(*p.upper);
    }
    return text;
}

namespace {

// The number at `at` in the form horizon_text writes for most values, "-12.25", as an integer
// over an exact power of ten, which is how read_decimal reads it (its small-decimal path,
// here without finding the field's end first); `at` then past it. False,
// with `at` kept, for any other form (an exponent, a plus, more digits), or when no blank or
// semicolon follows.
bool plain_decimal(std::string_view text, std::size_t& at, double& value) {
    static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = at;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    // A very long run of digits may wrap around here, which is defined for unsigned numbers and
    // harmless, since more than 15 digits are refused below.
    std::uint64_t digits = 0;
    int count = 0, decimals = -1;  // -1 before the point
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + std::uint64_t(c - '0');
            ++count;
            if (decimals >= 0) ++decimals;
        } else if (c == '.' && decimals < 0 && count > 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    // Whole numbers such as "10" are refused too and take the caller's slower path. A point needs
    // a digit before it, so 15 digits allow at most 14 decimals, and the table index stays in
    // range.
    if (decimals < 1 || count > 15 || (i < text.size() && text[i] != ' ' && text[i] != ';')) return false;
    // "-12.25" gives digits 1225 and decimals 2, so 1225 / 100 = 12.25, negated next. Integers of
    // up to 15 digits and these powers are exact in a double, so the single division rounds just
    // once.
    value = double(digits) / POWERS_OF_TEN[decimals];
    if (negative) value = -value;
    at = i;
    return true;
}

// The form horizon_text writes, "0 10;90 25.5 60;…", read in place: points of two or three
// numbers with one blank between them, a semicolon between points. None for anything else,
// which the file reader then reads as it always did; what this reads, it reads as that would.
std::optional<std::vector<HorizonPoint>> stored_points(std::string_view text) {
    auto in_number = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'; };
    std::vector<HorizonPoint> points;
    points.reserve(size_t(std::count(text.begin(), text.end(), ';')) + 1);
    std::size_t at = 0;
    for (;;) {
        double n[3];
        int count = 0;
        for (;;) {
            // The count is tested first, so that a fourth number is not written past the end of n.
            if (count < 3 && plain_decimal(text, at, n[count])) {
                ++count;
                if (at == text.size() || text[at] == ';') break;
                // plain_decimal stops only at the end, a semicolon or a blank, so this steps over
                // a blank.
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && in_number(text[end])) ++end;
            // An empty field means a doubled, leading or trailing separator, or an empty text. "0
            // 10;" therefore ends here as none.
            if (count == 3 || end == at || (end < text.size() && text[end] != ' ' && text[end] != ';')) return std::nullopt;
            const std::string_view field = text.substr(at, end - at);
            const std::optional<double> value = read_decimal(field);
            if (!value) return std::nullopt;
            n[count++] = *value;
            at = end;
            if (at == text.size() || text[at] == ';') break;
            ++at;
        }
        if (count < 2) return std::nullopt;
        auto in_range = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
        HorizonPoint p{n[0], n[1], count == 3 ? std::optional<double>(n[2]) : std::nullopt};
        if (!in_range(p.azimuth, 0, 360) || !in_range(p.altitude, -90, 90) || (p.upper && !in_range(*p.upper, -90, 90)))
            return std::nullopt;
        points.push_back(p);
        if (at == text.size()) return points;
        ++at;
    }
}

}  // namespace

std::optional<Horizon> horizon_from_text(std::string_view text) {
    if (std::optional<std::vector<HorizonPoint>> points = stored_points(text)) {
        // Points that parsed but are refused here give none at once, without a second try by the
        // file reader.
        Result<Horizon> horizon = Horizon::from_points(std::move(*points), "Einstellungen");
        if (!horizon) return std::nullopt;
        return std::move(horizon).value();
    }
    std::string lines(text);
    std::replace(lines.begin(), lines.end(), ';', '\n');
    Result<HorizonFile> file = read_horizon(lines, "Einstellungen");
    // One bad line rejects the whole text, rather than returning a horizon with points missing.
    if (!file || file->skipped_lines > 0 || file->out_of_range_lines > 0) return std::nullopt;
    return std::move(file).value().horizon;
}

}  // namespace zelvaro
