#pragma once
// The observing places the user saved ("Beobachtungsorte"): coordinates, zone and horizon under
// a name, kept in the program's own settings between runs. The window and the command line
// read the same store.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "places/settings_file.h"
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

// What saving did to the list.
enum class PlaceSaved { added, replaced };

// Every change is made to the settings as they are at that moment (see SettingsFile), so that
// two windows, or a window and the command line, never undo each other's changes; the list a
// store holds is the one it read last.
class PlaceStore {
public:
    static std::unique_ptr<PlaceStore> user_settings();
    // An INI file at `path`.
    static std::unique_ptr<PlaceStore> ini_file(const QString& path);
    explicit PlaceStore(std::unique_ptr<SettingsFile> file);
    ~PlaceStore();

    // In the order saved.
    const std::vector<SavedPlace>& places() const { return list_.places; }
    const SavedPlace* find(std::string_view name) const;
    // Adds the place, or replaces the one of the same name that the settings hold now;
    // ErrorKind::io with the German reason when the settings cannot be written, and so for the
    // other changes.
    Result<PlaceSaved> save(SavedPlace place);
    Result<void> remove(std::string_view name);
    // The place chosen last, if it is still saved.
    std::optional<std::string> last_chosen() const;
    Result<void> set_last_chosen(std::string_view name);
    // Reads the settings anew, for a window that another one may have changed meanwhile.
    void refresh();

    // Why saved places could not be used, when the settings were damaged or unreadable; they
    // then count as empty.
    const std::optional<std::string>& problem() const { return problem_; }
    // Where the settings live, as the user would look for them.
    QString location() const;

    // The section as the settings hold it: the places by name, at most MAX_SAVED_PLACES.
    struct List {
        std::vector<SavedPlace> places;
        std::map<std::string, size_t, std::less<>> by_name;
        std::string last_chosen;
        bool unusable = false;  // entries that could not be read were left out
        bool cut = false;       // more than MAX_SAVED_PLACES
    };

private:
    Result<void> change(const std::function<Result<void>(List&)>& edit, bool rewrites_places);

    std::unique_ptr<SettingsFile> file_;
    List list_;
    std::optional<std::string> problem_;
};

inline constexpr int MAX_SAVED_PLACES = 1000;

// The places' section of `settings`, read without trusting its size (and so for the fuzzer).
PlaceStore::List read_saved_places(QSettings& settings);

// A horizon's points as one settings text, "0 10;90 25.5 60;…", and back (exact both ways).
std::string horizon_text(const Horizon& horizon);
std::optional<Horizon> horizon_from_text(std::string_view text);

}  // namespace zelvaro
