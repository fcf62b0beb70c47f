#pragma once
// Standard output as a file like any other: every write and the flush checked, for both
// programs' texts (help, version, plans).
#include <string_view>

namespace zelvaro {

inline constexpr const char* STANDARD_OUTPUT_FAILED_MESSAGE =
    "Die Ausgabe konnte nicht auf die Standardausgabe geschrieben werden.";

enum class OutputResult {
    written,
    failed,       // a full disk, a closed descriptor, any write fault
    pipe_closed,  // the reader went away (`| head`), which tools take quietly
};

// Writes all of `bytes` to standard output and flushes it.
OutputResult write_standard_output(std::string_view bytes);

}  // namespace zelvaro
