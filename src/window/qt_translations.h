#pragma once
// Qt's own German texts (file dialogs, standard buttons): the program is German on every
// system, not only on a German one.
#include <QString>
#include <QStringList>

class QTranslator;

namespace zelvaro {

// Where qtbase_de.qm is looked for: Qt's translations folder, then the folder "translations"
// beside the program (the Windows ZIP).
QStringList qt_translation_folders(const QString& program_folder);

// Installs qtbase_de.qm from the first of `folders` that holds it; the installed translator,
// owned by the application, or null when none does.
QTranslator* install_qt_translations(const QStringList& folders);

}  // namespace zelvaro
