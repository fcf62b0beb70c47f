#pragma once

namespace zelvaro::cli {

// The program writes UTF-8. A Windows console shows its own code page unless told otherwise,
// which would garble every umlaut of the help and the messages; elsewhere this does nothing.
// Changes the console's output code page for the rest of the process (Windows only).
void use_utf8_console();

}  // namespace zelvaro::cli
