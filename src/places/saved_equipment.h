#pragma once
// The equipment profiles the user saved ("Ausrüstung"): telescope and camera under a name, in a
// section of their own in the program's settings, beside the saved places. The window and the
// command line read the same store. Every change reads the section anew and applies only
// itself, so that another window's profiles stay.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "framing/equipment.h"

class QSettings;

namespace zelvaro {

class EquipmentStore {
public:
    // The program's own settings (as PlaceStore::user_settings), or an INI file at `path`.
    static std::unique_ptr<EquipmentStore> user_settings();
    static std::unique_ptr<EquipmentStore> ini_file(const QString& path);
    ~EquipmentStore();

    // In the order saved.
    const std::vector<Equipment>& profiles() const { return profiles_; }
    const Equipment* find(std::string_view name) const;
    // Adds the profile, or replaces the one of the same name; ErrorKind::io with the German
    // reason when the settings cannot be written, and so for the other changes.
    Result<void> save(Equipment profile);
    Result<void> remove(std::string_view name);
    // The profile chosen last, if it is still saved; none for "no equipment".
    std::optional<std::string> last_chosen() const;
    Result<void> set_last_chosen(std::string_view name);

    // Why saved profiles could not be used, when the settings were damaged or some entries
    // unusable; they then count as empty or are left out.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    explicit EquipmentStore(std::function<std::unique_ptr<QSettings>()> make_settings);
    // The section as the file holds it now.
    void load();
    // Reads the section anew, applies `change` and writes it.
    Result<void> change(const std::function<void()>& change);

    std::function<std::unique_ptr<QSettings>()> make_settings_;
    std::vector<Equipment> profiles_;
    std::string last_chosen_;
    std::optional<std::string> problem_;
    bool damaged_ = false;
};

}  // namespace zelvaro
