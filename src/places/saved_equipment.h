#pragma once
// The equipment profiles the user saved ("Ausrüstung"): telescope and camera under a name, in a
// section of their own in the program's settings file, beside the saved places. The window and
// the command line read the same store; every change is made to the file as it is at that
// moment (see SettingsFile), so that another window's profiles stay.
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "framing/equipment.h"
#include "places/settings_file.h"

class QSettings;

namespace zelvaro {

inline constexpr int MAX_SAVED_EQUIPMENT = 100;

class EquipmentStore {
public:
    static std::unique_ptr<EquipmentStore> user_settings();
    // An INI file at `path`.
    static std::unique_ptr<EquipmentStore> ini_file(const QString& path);
    explicit EquipmentStore(std::unique_ptr<SettingsFile> file);
    ~EquipmentStore();

    // In the order saved.
    const std::vector<Equipment>& profiles() const { return list_.profiles; }
    const Equipment* find(std::string_view name) const;
    // Adds the profile, or replaces the one of the same name that the settings hold now;
    // ErrorKind::io with the German reason when the settings cannot be written, and so for the
    // other changes.
    Result<void> save(Equipment profile);
    Result<void> remove(std::string_view name);
    // The profile chosen last, if it is still saved; none for "no equipment".
    std::optional<std::string> last_chosen() const;
    Result<void> set_last_chosen(std::string_view name);
    // Reads the settings anew.
    void refresh();

    // Why saved profiles could not be used: the settings file as a whole (which the saved
    // places say as well, see file_damaged) or some entries of the section.
    const std::optional<std::string>& problem() const { return problem_; }
    bool file_damaged() const { return damage_ != SettingsDamage::none; }

    struct List {
        std::vector<Equipment> profiles;
        std::string last_chosen;
        bool unusable = false;  // entries that could not be read were left out
        bool cut = false;       // more than MAX_SAVED_EQUIPMENT
    };

private:
    Result<void> change(const std::function<Result<void>(List&)>& edit, bool rewrites_profiles);

    std::unique_ptr<SettingsFile> file_;
    List list_;
    SettingsDamage damage_ = SettingsDamage::none;
    std::optional<std::string> problem_;
};

// The equipment section of `settings`, read without trusting its size.
EquipmentStore::List read_saved_equipment(QSettings& settings);

}  // namespace zelvaro
