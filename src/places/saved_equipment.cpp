#include "places/saved_equipment.h"

#include <QSettings>
#include <algorithm>

#include "base/number_text.h"

namespace zelvaro {
namespace {

constexpr const char* ORGANISATION = "Zelvaro";
constexpr const char* PROGRAM = "Zelvaro";
constexpr const char* PROFILES = "ausruestungen";
constexpr const char* LAST_CHOSEN = "letzte_ausruestung";

QString qt(const std::string& text) { return QString::fromStdString(text); }
std::string text_of(const QSettings& settings, const char* key) { return settings.value(key).toString().toStdString(); }

std::optional<double> number_of(const QSettings& s, const char* key) {
    const std::string text = text_of(s, key);
    return text.empty() ? std::nullopt : read_decimal(text);
}

// The profile under the array index the settings are at, or none when it is unusable.
std::optional<Equipment> read_profile(const QSettings& s) {
    Equipment e;
    e.name = text_of(s, "name");
    std::optional<double> focal = number_of(s, "brennweite");
    if (e.name.empty() || !focal) return std::nullopt;
    e.focal_length_mm = *focal;
    e.reducer = number_of(s, "reduzierer").value_or(1.0);
    const std::string pixels = text_of(s, "pixel"), sensor = text_of(s, "sensor");
    if (!pixels.empty() && !(e.pixels = read_pixel_count(pixels))) return std::nullopt;
    if (!sensor.empty() && !(e.sensor_mm = read_extent(sensor))) return std::nullopt;
    if (!text_of(s, "pixelgroesse").empty() && !(e.pixel_size_um = number_of(s, "pixelgroesse"))) return std::nullopt;
    if (!check_equipment(e)) return std::nullopt;
    return e;
}

void write_profile(QSettings& s, const Equipment& e) {
    s.setValue("name", qt(e.name));
    s.setValue("brennweite", qt(shortest_text(e.focal_length_mm)));
    s.setValue("reduzierer", qt(shortest_text(e.reducer)));
    s.setValue("pixel", e.pixels ? qt(pixel_count_text(*e.pixels)) : QString());
    s.setValue("pixelgroesse", e.pixel_size_um ? qt(shortest_text(*e.pixel_size_um)) : QString());
    s.setValue("sensor", e.sensor_mm ? qt(extent_text(*e.sensor_mm)) : QString());
}

Result<void> write_failure(const QSettings& settings) {
    const std::string why = settings.status() == QSettings::AccessError ? "kein Schreibzugriff auf " : "Formatfehler in ";
    return Result<void>::failure(ErrorKind::io, "Die Ausrüstung konnte nicht gespeichert werden: " + why + "„" +
                                                    settings.fileName().toStdString() + "“.");
}

}  // namespace

std::unique_ptr<EquipmentStore> EquipmentStore::user_settings() {
    return std::unique_ptr<EquipmentStore>(new EquipmentStore([] {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ORGANISATION, PROGRAM);
    }));
}

std::unique_ptr<EquipmentStore> EquipmentStore::ini_file(const QString& path) {
    return std::unique_ptr<EquipmentStore>(
        new EquipmentStore([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); }));
}

EquipmentStore::EquipmentStore(std::function<std::unique_ptr<QSettings>()> make_settings)
    : make_settings_(std::move(make_settings)) {
    load();
}

EquipmentStore::~EquipmentStore() = default;

void EquipmentStore::load() {
    std::unique_ptr<QSettings> settings = make_settings_();
    QSettings& s = *settings;
    profiles_.clear();
    last_chosen_.clear();
    problem_.reset();
    // Sticky: Qt keeps a file it has parsed, and a later settings object on it reports no
    // error for a file that was damaged.
    damaged_ = damaged_ || s.status() != QSettings::NoError;
    if (damaged_) {
        problem_ = "Die gespeicherten Ausrüstungen in „" + s.fileName().toStdString() +
                   "“ sind beschädigt oder nicht lesbar und werden nicht verwendet.";
        return;
    }
    const int count = s.beginReadArray(PROFILES);
    bool unusable = false;
    for (int i = 0; i < count; ++i) {
        s.setArrayIndex(i);
        std::optional<Equipment> profile = read_profile(s);
        if (!profile) unusable = true;
        else if (!find(profile->name)) profiles_.push_back(std::move(*profile));
    }
    s.endArray();
    last_chosen_ = text_of(s, LAST_CHOSEN);
    if (unusable)
        problem_ = "Einige gespeicherte Ausrüstungen in „" + s.fileName().toStdString() +
                   "“ sind beschädigt und werden nicht verwendet.";
}

const Equipment* EquipmentStore::find(std::string_view name) const {
    auto it = std::find_if(profiles_.begin(), profiles_.end(), [&](const Equipment& e) { return e.name == name; });
    return it == profiles_.end() ? nullptr : &*it;
}

Result<void> EquipmentStore::save(Equipment profile) {
    return change([&] {
        auto it = std::find_if(profiles_.begin(), profiles_.end(), [&](const Equipment& e) { return e.name == profile.name; });
        if (it != profiles_.end()) *it = profile;
        else profiles_.push_back(profile);
    });
}

Result<void> EquipmentStore::remove(std::string_view name) {
    return change([&] {
        std::erase_if(profiles_, [&](const Equipment& e) { return e.name == name; });
        if (last_chosen_ == name) last_chosen_.clear();
    });
}

std::optional<std::string> EquipmentStore::last_chosen() const {
    if (last_chosen_.empty() || !find(last_chosen_)) return std::nullopt;
    return last_chosen_;
}

Result<void> EquipmentStore::set_last_chosen(std::string_view name) {
    return change([&] { last_chosen_ = std::string(name); });
}

Result<void> EquipmentStore::change(const std::function<void()>& apply) {
    load();
    // A file Qt could not read is never written over here: the saved places keep it aside
    // when they next write, and what is in it stays for the user to look at.
    if (damaged_) return Result<void>::failure(ErrorKind::io, *problem_);
    apply();
    std::unique_ptr<QSettings> settings = make_settings_();
    QSettings& s = *settings;
    s.remove(PROFILES);  // the places and every other setting stay
    s.beginWriteArray(PROFILES, int(profiles_.size()));
    for (int i = 0; i < int(profiles_.size()); ++i) {
        s.setArrayIndex(i);
        write_profile(s, profiles_[size_t(i)]);
    }
    s.endArray();
    if (last_chosen_.empty()) s.remove(LAST_CHOSEN);
    else s.setValue(LAST_CHOSEN, qt(last_chosen_));
    s.sync();
    if (s.status() != QSettings::NoError) return write_failure(s);
    return {};
}

}  // namespace zelvaro
