#pragma once
// Where the program finds its icon and logo. One rule for every layout: the "assets" folder
// beside the program (the build tree, a Windows folder gathered by windeployqt) comes first,
// then the installed data folder (<prefix>/share/zelvaro/assets on Linux).
#include <QString>

namespace zelvaro {

// The first of `application_dir`/assets and `installed` that holds "zelvaro-logo.png", the one
// file start-up cannot do without. `installed` is absolute or relative to `application_dir`
// (e.g. "../share/zelvaro/assets"); empty means there is none. When neither folder holds the
// logo the folder beside the program is returned, and start-up names the logo missing there.
QString assets_folder(const QString& application_dir, const QString& installed);

}  // namespace zelvaro
