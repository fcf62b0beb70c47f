#pragma once
#include <string>
#include <string_view>

namespace zelvaro::cli {

// The program writes UTF-8. A Windows console shows its own code page unless told otherwise,
// which would garble every umlaut of the help and the messages; elsewhere this does nothing.
// Changes the console's output code page for the rest of the process and puts standard output
// and error in binary mode, so that they carry an export's CR LF unchanged (Windows only).
void use_utf8_console();

// Help and messages with their line ends as the platform writes them: CR LF on Windows, whose
// standard streams are binary, else unchanged.
std::string console_lines(std::string_view text);

}  // namespace zelvaro::cli
