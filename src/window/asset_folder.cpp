/*
 * Chooses between two candidate folders by looking for one regular file in each.
 */
#include "window/asset_folder.h"

#include <QDir>
#include <QFileInfo>

namespace zelvaro {
namespace {

bool holds_logo(const QString& folder) { return QFileInfo(folder + "/zelvaro-logo.png").isFile(); }

}  // namespace

QString assets_folder(const QString& application_dir, const QString& installed) {
    const QString beside = QDir::cleanPath(application_dir + "/assets");
    if (holds_logo(beside) || installed.isEmpty()) return beside;
    // absoluteFilePath keeps an absolute path and resolves a relative one against the program's
    // folder; cleanPath then removes the "..".
    const QString data = QDir::cleanPath(QDir(application_dir).absoluteFilePath(installed));
    return holds_logo(data) ? data : beside;
}

}  // namespace zelvaro
