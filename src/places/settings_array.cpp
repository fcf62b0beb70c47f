#include "places/settings_array.h"

#include <QSettings>
#include <algorithm>
#include <climits>
#include <vector>

namespace zelvaro {

bool read_array(QSettings& settings, const QString& group, int limit, const QString& key_of_each,
                const ArrayEntryReader& read) {
    settings.beginGroup(group);
    const qlonglong size = settings.value("size").toLongLong();
    settings.endGroup();
    settings.beginReadArray(group);
    // Mostly the size is right and every entry has its key: reading the entries in turn is
    // cheaper than listing every key of the section, and its key tells that each is there.
    int next = 0;  // the first index not read
    if (size >= 0 && size <= limit) {
        for (; next < size; ++next) {
            settings.setArrayIndex(next);
            const QVariant key = settings.value(key_of_each);
            if (!key.isValid()) break;
            read(settings, key);
        }
        if (next == size) {
            settings.endArray();
            return false;
        }
    }
    // The entries after the first without its key are those the section holds. (Where the
    // size was believed, every entry before it was there and the size is within `limit`.)
    settings.endArray();
    settings.beginGroup(group);
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    std::vector<int> indices;
    for (const QString& name : groups) {
        bool number = false;
        const qlonglong index = name.toLongLong(&number);  // the file counts from 1
        // "01" or "+1" is no index QSettings would read.
        if (number && index > next && index <= std::min<qlonglong>(size, INT_MAX) && name == QString::number(index))
            indices.push_back(int(index - 1));
    }
    std::sort(indices.begin(), indices.end());
    const bool cut = int(indices.size()) > limit;
    if (cut) indices.resize(size_t(limit));
    settings.beginReadArray(group);
    for (int index : indices) {
        settings.setArrayIndex(index);
        read(settings, settings.value(key_of_each));
    }
    settings.endArray();
    return cut;
}

std::string settings_text(const QSettings& settings, const char* key) {
    return settings.value(key).toString().toStdString();
}

std::optional<std::string> stored_list_problem(SettingsDamage damage, ListReading reading, int limit,
                                               const std::string& what, const QString& path) {
    const std::string quoted = "„" + path.toStdString() + "“";
    switch (damage) {
    case SettingsDamage::unreadable:
        return "Die gespeicherten " + what + " in " + quoted +
               " sind beschädigt oder nicht lesbar und werden nicht verwendet.";
    case SettingsDamage::not_regular:
        return "Die gespeicherten " + what + " werden nicht verwendet: " + quoted + " ist keine gewöhnliche Datei.";
    case SettingsDamage::too_large:
        return "Die gespeicherten " + what + " werden nicht verwendet: " + quoted + " ist größer als 4 MB.";
    case SettingsDamage::none: break;
    }
    if (reading.cut)
        return "In " + quoted + " sind mehr als " + std::to_string(limit) + " " + what + " gespeichert; nur die ersten " +
               std::to_string(limit) + " werden verwendet.";
    if (reading.unusable)
        return "Einige gespeicherte " + what + " in " + quoted + " sind beschädigt und werden nicht verwendet.";
    return std::nullopt;
}

}  // namespace zelvaro
