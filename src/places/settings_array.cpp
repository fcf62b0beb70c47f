#include "places/settings_array.h"

#include <QSettings>
#include <algorithm>
#include <climits>

namespace zelvaro {

ArrayEntries array_entries(QSettings& settings, const QString& group, int limit, const QString& key_of_each) {
    settings.beginGroup(group);
    const qlonglong size = settings.value("size").toLongLong();
    // Mostly the size is right and every entry has its key: asking for each of them is cheaper
    // than listing every key of the section, and finds the same entries.
    if (size >= 0 && size <= limit) {
        ArrayEntries entries;
        for (int index = 1; index <= size && settings.contains(QString::number(index) + '/' + key_of_each); ++index)
            entries.indices.push_back(index - 1);
        if (qlonglong(entries.indices.size()) == size) {
            settings.endGroup();
            return entries;
        }
    }
    const QStringList groups = settings.childGroups();
    settings.endGroup();
    ArrayEntries entries;
    for (const QString& name : groups) {
        bool number = false;
        const qlonglong index = name.toLongLong(&number);  // the file counts from 1
        // "01" or "+1" is no index QSettings would read.
        if (number && index >= 1 && index <= std::min<qlonglong>(size, INT_MAX) && name == QString::number(index))
            entries.indices.push_back(int(index - 1));
    }
    std::sort(entries.indices.begin(), entries.indices.end());
    if (int(entries.indices.size()) > limit) {
        entries.indices.resize(size_t(limit));
        entries.cut = true;
    }
    return entries;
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
