#pragma once
// Qt's own German texts (file dialogs, standard buttons): the program is German on every
// system, not only on a German one.
#include <QString>

class QTranslator;

namespace zelvaro {

// Installs qtbase_de.qm from Qt's translations folder, else from the folder "translations"
// beside the program (the Windows ZIP); the installed translator, owned by the application,
// or null when neither folder holds the file.
QTranslator* install_qt_translations(const QString& program_folder);

}  // namespace zelvaro
