/*
 * Finds Qt's German texts in a list of folders and installs the first translation that loads.
 */
#include "window/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zelvaro {

QStringList qt_translation_folders(const QString& program_folder) {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QDir(program_folder).filePath("translations")};
}

QTranslator* install_qt_translations(const QStringList& folders) {
    // The application object must already exist, as it becomes the translator's owner.
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : folders)
        if (!folder.isEmpty() && translator->load("qtbase_de", folder) && QCoreApplication::installTranslator(translator))
            return translator;
    delete translator;
    return nullptr;
}

}  // namespace zelvaro
