/*
 * Keeps named equipment profiles in a section of the settings file, with a copy in memory for the
 * getters. read_saved_equipment turns the section into a List and leaves out what it cannot use;
 * write_profiles puts such a list back. save, remove and set_last_chosen all go through change,
 * which reads the settings anew, edits that fresh List, writes it and takes it over as list_ only
 * after success. refresh replaces the copy, the damage state and the problem text from a plain
 * read.
 */
#include "places/saved_equipment.h"

#include <QSettings>
#include <algorithm>

#include "base/number_text.h"
#include "places/settings_array.h"

namespace zelvaro {
namespace {

constexpr const char* PROFILES = "ausruestungen";
constexpr const char* LAST_CHOSEN = "letzte_ausruestung";

QString qt(const std::string& text) { return QString::fromStdString(text); }

// None stands for an empty text as well as for one that is no number; a caller that must tell them
// apart looks at the text first.
std::optional<double> number_of(const QSettings& s, const char* key) {
    const std::string text = settings_text(s, key);
    return text.empty() ? std::nullopt : read_decimal(text);
}

// The profile under the array index the settings are at, or none when it is unusable.
std::optional<Equipment> read_profile(const QSettings& s, const QVariant& name) {
    Equipment e;
    e.name = name.toString().toStdString();
    std::optional<double> focal = number_of(s, "brennweite");
    if (e.name.empty() || !focal) return std::nullopt;
    e.focal_length_mm = *focal;
    // Unlike the focal length, a reducer that is empty or unreadable does not cost the profile: it
    // counts as 1.0.
    e.reducer = number_of(s, "reduzierer").value_or(1.0);
    const std::string pixels = settings_text(s, "pixel"), sensor = settings_text(s, "sensor");
    // In these three checks an empty text leaves the field unset, while a text that cannot be read
    // drops the whole profile. The assignment inside the condition stores the value and tests it
    // at once.
    if (!pixels.empty() && !(e.pixels = read_pixel_count(pixels))) return std::nullopt;
    if (!sensor.empty() && !(e.sensor_mm = read_extent(sensor))) return std::nullopt;
    if (!settings_text(s, "pixelgroesse").empty() && !(e.pixel_size_um = number_of(s, "pixelgroesse"))) return std::nullopt;
    if (!check_equipment(e)) return std::nullopt;
    return e;
}

void write_profiles(QSettings& s, const std::vector<Equipment>& profiles) {
    // Without this, going from three profiles to two would leave the third entry's keys behind.
    s.remove(PROFILES);  // the places and every other section stay
    s.beginWriteArray(PROFILES, int(profiles.size()));
    for (int i = 0; i < int(profiles.size()); ++i) {
        const Equipment& e = profiles[size_t(i)];
        s.setArrayIndex(i);
        s.setValue("name", qt(e.name));
        s.setValue("brennweite", qt(shortest_text(e.focal_length_mm)));
        s.setValue("reduzierer", qt(shortest_text(e.reducer)));
        // An unset value is written as an empty text, which read_profile takes as not given.
        s.setValue("pixel", e.pixels ? qt(pixel_count_text(*e.pixels)) : QString());
        s.setValue("pixelgroesse", e.pixel_size_um ? qt(shortest_text(*e.pixel_size_um)) : QString());
        s.setValue("sensor", e.sensor_mm ? qt(extent_text(*e.sensor_mm)) : QString());
    }
    s.endArray();
}

void write_last_chosen(QSettings& s, const std::string& name) {
    // An empty name stands for no choice, so the key goes away instead of holding an empty text.
    if (name.empty()) s.remove(LAST_CHOSEN);
    else s.setValue(LAST_CHOSEN, qt(name));
}

std::optional<std::string> problem_text(SettingsDamage damage, const EquipmentStore::List& list, const QString& path) {
    return stored_list_problem(damage, {list.cut, list.unusable}, MAX_SAVED_EQUIPMENT, "Ausrüstungen", path);
}

Equipment* find_in(std::vector<Equipment>& profiles, std::string_view name) {
    auto it = std::find_if(profiles.begin(), profiles.end(), [&](const Equipment& e) { return e.name == name; });
    return it == profiles.end() ? nullptr : &*it;
}

}  // namespace

EquipmentStore::List read_saved_equipment(QSettings& s) {
    EquipmentStore::List list;
    list.cut = read_array(s, PROFILES, MAX_SAVED_EQUIPMENT, "name", [&](const QSettings& entry, const QVariant& name) {
        std::optional<Equipment> profile = read_profile(entry, name);
        // Of two entries with the same name the first wins; the later one is dropped without
        // marking the list unusable.
        if (!profile) list.unusable = true;
        else if (!find_in(list.profiles, profile->name)) list.profiles.push_back(std::move(*profile));
    });
    list.last_chosen = settings_text(s, LAST_CHOSEN);
    return list;
}

std::unique_ptr<EquipmentStore> EquipmentStore::user_settings() {
    return std::make_unique<EquipmentStore>(SettingsFile::user_settings());
}

std::unique_ptr<EquipmentStore> EquipmentStore::ini_file(const QString& path) {
    return std::make_unique<EquipmentStore>(SettingsFile::ini_file(path));
}

EquipmentStore::EquipmentStore(std::unique_ptr<SettingsFile> file) : file_(std::move(file)) { refresh(); }

EquipmentStore::~EquipmentStore() = default;

void EquipmentStore::refresh() {
    List list;
    // The callback fills a local list, so list_ is replaced in one step, by an empty list if the
    // callback does not run.
    damage_ = file_->read([&](QSettings& s) { list = read_saved_equipment(s); });
    problem_ = problem_text(damage_, list, file_->location());
    list_ = std::move(list);
}

// The pointer leads into list_ and is good only until the next refresh or successful change, which
// replace that list.
const Equipment* EquipmentStore::find(std::string_view name) const {
    auto it = std::find_if(list_.profiles.begin(), list_.profiles.end(), [&](const Equipment& e) { return e.name == name; });
    return it == list_.profiles.end() ? nullptr : &*it;
}

// With rewrites_profiles false only the last chosen name is written and the profile section stays
// as it is, entries that could not be read included.
Result<void> EquipmentStore::change(const std::function<Result<void>(List&)>& edit, bool rewrites_profiles) {
    List now;
    Result<void> changed = file_->change([&](SettingsChange& c) -> Result<void> {
        now = read_saved_equipment(c.settings);
        // Entries that were unusable or beyond the limit are not in now.profiles, so rewriting the
        // section would lose them. A copy is kept first, and if that fails nothing is rewritten.
        if (rewrites_profiles && (now.unusable || now.cut))
            if (Result<void> kept = c.keep_damaged_copy(); !kept) return kept;
        // A refused edit returns before the first write below.
        if (Result<void> edited = edit(now); !edited) return edited;
        if (rewrites_profiles) write_profiles(c.settings, now.profiles);
        write_last_chosen(c.settings, now.last_chosen);
        return {};
    });
    if (!changed) {
        // Only io failures get the sentence about saving; a refusal by the edit itself, such as
        // the full list in save, passes through unchanged.
        if (changed.kind() != ErrorKind::io) return changed;
        return Result<void>::failure(ErrorKind::io, "Die Ausrüstung konnte nicht gespeichert werden: " + changed.message());
    }
    // The section now holds just the profiles that were read, so neither flag applies any more.
    // Without a rewrite they stay, and problem_text below still gets them.
    if (rewrites_profiles) now.unusable = now.cut = false;
    list_ = std::move(now);
    damage_ = SettingsDamage::none;
    problem_ = problem_text(damage_, list_, file_->location());
    return {};
}

Result<void> EquipmentStore::save(Equipment profile) {
    return change(
        [&](List& list) -> Result<void> {
            // Looked up before the limit is checked, so that with 100 profiles saved an existing
            // one can still be replaced while a new name is refused.
            if (Equipment* known = find_in(list.profiles, profile.name)) {
                *known = profile;
                return {};
            }
            if (int(list.profiles.size()) >= MAX_SAVED_EQUIPMENT)
                return Result<void>::failure(ErrorKind::other, "Es können höchstens " + std::to_string(MAX_SAVED_EQUIPMENT) +
                                                                   " Ausrüstungen gespeichert werden.");
            list.profiles.push_back(profile);
            return {};
        },
        true);
}

// A name that is not saved erases nothing and still counts as success. Removing the chosen profile
// clears the choice too, and write_last_chosen then deletes its key.
Result<void> EquipmentStore::remove(std::string_view name) {
    return change(
        [&](List& list) -> Result<void> {
            std::erase_if(list.profiles, [&](const Equipment& e) { return e.name == name; });
            if (list.last_chosen == name) list.last_chosen.clear();
            return {};
        },
        true);
}

std::optional<std::string> EquipmentStore::last_chosen() const {
    // The stored name can outlive its profile, since neither reading nor set_last_chosen compares
    // it with the saved ones; that is done here.
    if (list_.last_chosen.empty() || !find(list_.last_chosen)) return std::nullopt;
    return list_.last_chosen;
}

Result<void> EquipmentStore::set_last_chosen(std::string_view name) {
    return change(
        [&](List& list) -> Result<void> {
            // An empty name is how the choice of no equipment is stored.
            list.last_chosen = std::string(name);
            return {};
        },
        false);
}

}  // namespace zelvaro
