#include "places/settings_array.h"

#include <QSettings>
#include <algorithm>
#include <climits>

namespace zelvaro {

ArrayEntries array_entries(QSettings& settings, const QString& group, int limit) {
    settings.beginGroup(group);
    const qlonglong size = settings.value("size").toLongLong();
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

}  // namespace zelvaro
