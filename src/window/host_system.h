#pragma once
// What the window reads of the computer it runs on to find N.I.N.A. and to propose a folder.
// Tests put a made-up environment and home folder in its place.
#include <QString>

#include "exports/nina_executable.h"

namespace zelvaro {

struct HostSystem {
    EnvironmentLookup environment;  // ProgramFiles, ProgramFiles(x86), LOCALAPPDATA
    InstallFolderLookup nina_install_folder;  // the installer's registry entry
    FileTest is_regular_file;
    QString home_folder;
    QString documents_folder;  // the user's documents as the system names them ("Dokumente")
    Platform platform = THIS_PLATFORM;  // N.I.N.A. is looked for on Windows only

    // qEnvironmentVariable, the 64-bit registry (Windows only), QFileInfo::isFile, QDir::homePath
    // and QStandardPaths' documents location.
    static HostSystem real();
};

}  // namespace zelvaro
