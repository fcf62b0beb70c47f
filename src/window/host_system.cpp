#include "window/host_system.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zelvaro {

HostSystem HostSystem::real() {
    HostSystem host;
    host.environment = [](const std::string& name) -> std::optional<std::string> {
        // A variable set to nothing exists; only a missing one takes the default.
        if (!qEnvironmentVariableIsSet(name.c_str())) return std::nullopt;
        return qEnvironmentVariable(name.c_str()).toStdString();
    };
    host.nina_install_folder = []() -> std::optional<std::string> {
#ifdef _WIN32
        // The 64-bit view: a 32-bit build would otherwise read the WOW6432Node copy.
        auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
        QSettings key(text(NINA_REGISTRY_KEY), QSettings::Registry64Format);
        QVariant folder = key.value(text(NINA_REGISTRY_VALUE));
        if (folder.isValid()) return folder.toString().toStdString();
#endif
        return std::nullopt;
    };
    host.is_regular_file = [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); };
    host.home_folder = QDir::homePath();
    host.documents_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return host;
}

}  // namespace zelvaro
