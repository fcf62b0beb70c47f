#pragma once
// The observing places the user saved ("Beobachtungsorte"): coordinates, zone and horizon under
// a name, kept in the program's own settings between runs. The window and the command line
// read the same store.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "planning/horizon.h"

class QSettings;

namespace zelvaro {

struct SavedPlace {
    std::string name;
    std::string latitude;    // as the field shows it, "52.52"
    std::string longitude;
    std::string zone;        // an IANA id, or FIXED_OFFSET_ZONE
    std::string utc_offset;  // the fixed offset's field, "2.0"
    std::shared_ptr<const Horizon> horizon;  // none: a flat horizon
    std::string horizon_file;                // the file it was read from, for the status line
};

class PlaceStore {
public:
    // The program's own settings in the native format: an INI file under the configuration
    // folder on Linux (~/.config/Zelvaro/Zelvaro.conf), the registry on Windows.
    static std::unique_ptr<PlaceStore> user_settings();
    // An INI file at `path`.
    static std::unique_ptr<PlaceStore> ini_file(const QString& path);
    ~PlaceStore();

    // In the order saved.
    const std::vector<SavedPlace>& places() const { return places_; }
    const SavedPlace* find(std::string_view name) const;
    // Adds the place, or replaces the one of the same name; ErrorKind::io with the German reason
    // when the settings cannot be written, and so for the other changes.
    Result<void> save(SavedPlace place);
    Result<void> remove(std::string_view name);
    // The place chosen last, if it is still saved.
    std::optional<std::string> last_chosen() const;
    Result<void> set_last_chosen(std::string_view name);

    // Why saved places could not be used, when the settings were damaged or unreadable; they
    // then count as empty.
    const std::optional<std::string>& problem() const { return problem_; }
    // Where the settings live, as the user would look for them.
    QString location() const;

private:
    explicit PlaceStore(std::function<std::unique_ptr<QSettings>()> make_settings);
    void load();
    Result<void> write();

    std::function<std::unique_ptr<QSettings>()> make_settings_;
    std::unique_ptr<QSettings> settings_;
    std::vector<SavedPlace> places_;
    std::string last_chosen_;
    std::optional<std::string> problem_;
    bool damaged_ = false;
};

// A horizon's points as one settings text, "0 10;90 25.5 60;…", and back (exact both ways).
std::string horizon_text(const Horizon& horizon);
std::optional<Horizon> horizon_from_text(std::string_view text);

}  // namespace zelvaro
