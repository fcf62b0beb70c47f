#include "window/host_system.h"

#include <QDir>
#include <QFileInfo>

namespace zelvaro {

HostSystem HostSystem::real() {
    HostSystem host;
    host.environment = [](const std::string& name) -> std::optional<std::string> {
        // A variable set to nothing exists; only a missing one takes the default.
        if (!qEnvironmentVariableIsSet(name.c_str())) return std::nullopt;
        return qEnvironmentVariable(name.c_str()).toStdString();
    };
    host.is_regular_file = [](const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); };
    host.home_folder = QDir::homePath();
    return host;
}

}  // namespace zelvaro
