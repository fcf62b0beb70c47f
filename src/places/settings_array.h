#pragma once
// A list of entries in a section of the settings, the way QSettings keeps an array
// ("1\name=…", "size=2"), read without trusting its size.
#include <QString>
#include <vector>

class QSettings;

namespace zelvaro {

struct ArrayEntries {
    std::vector<int> indices;  // the array indices to read, from 0, in order
    bool cut = false;          // the file holds more entries than were taken
};

// The entries of the array `group` that the settings really hold, up to the size it claims and
// at most `limit`: a size of two thousand million costs no more than the entries present.
ArrayEntries array_entries(QSettings& settings, const QString& group, int limit);

}  // namespace zelvaro
