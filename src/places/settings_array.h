#pragma once
// A list of entries in a section of the settings, the way QSettings keeps an array
// ("1\name=…", "size=2"), read without trusting its size.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "places/settings_file.h"

class QSettings;

namespace zelvaro {

struct ArrayEntries {
    std::vector<int> indices;  // the array indices to read, from 0, in order
    bool cut = false;          // the file holds more entries than were taken
};

// The entries of the array `group` that the settings really hold, up to the size it claims and
// at most `limit`: a size of two thousand million costs no more than the entries present.
// `key_of_each` is a key every usable entry has ("name").
ArrayEntries array_entries(QSettings& settings, const QString& group, int limit, const QString& key_of_each);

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
