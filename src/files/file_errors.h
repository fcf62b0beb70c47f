#pragma once
// German sentences for failed file operations. The system's and Qt's own texts are English on
// most systems; they appear only where no German sentence says what happened.
#include <QFileDevice>
#include <QString>

namespace zelvaro {

// The sentence for a system error number (errno): not found, permission denied, disk full,
// not a regular file and their kin; empty for a number it does not know.
QString system_error_text(int system_error);

// The error number the last failed file operation left, for file_error_text. Qt's Windows
// file engine reports through GetLastError, not errno, and its text there is in the system's
// own language; errno would only hold what some earlier call left behind, so there it is 0.
int last_system_error();

// Why `file` failed: the sentence of `system_error` when it has one, else one for the kind of
// failure Qt reports, with Qt's own text after it only where the kind says too little.
QString file_error_text(const QFileDevice& file, int system_error);

}  // namespace zelvaro
