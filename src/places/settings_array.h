#pragma once
// A list of entries in a section of the settings, the way QSettings keeps an array
// ("1\name=…", "size=2"), read without trusting its size.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "places/settings_file.h"

class QSettings;
class QVariant;

namespace zelvaro {

// Reads the entries of the array `group` that the settings really hold, up to the size it
// claims and at most `limit`: `read` is called at each entry's array index, in order, with the
// value there of `key_of_each`, a key every usable entry has ("name"; invalid when it is
// missing). A size of two thousand million costs no more than the entries present. Returns
// whether the file holds more entries than were read.
using ArrayEntryReader = std::function<void(const QSettings&, const QVariant& key_of_each)>;
bool read_array(QSettings& settings, const QString& group, int limit, const QString& key_of_each,
                const ArrayEntryReader& read);

// The text under `key`, empty when there is none.
std::string settings_text(const QSettings& settings, const char* key);

// What a stored list's reading found (`what`: "Beobachtungsorte", "Ausrüstungen"), or nothing
// when every entry was taken.
struct ListReading {
    bool cut = false;       // more than `limit` entries in the file
    bool unusable = false;  // some entries could not be used
};
std::optional<std::string> stored_list_problem(SettingsDamage damage, ListReading reading, int limit,
                                               const std::string& what, const QString& path);

}  // namespace zelvaro
