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

// A standard descriptor the caller closed (`>&-`) would be taken by the next file the
// program opens, and output meant for it would land there. This fills each closed one with a
// descriptor that refuses writes, so that they fail as they should. Call first thing.
void hold_closed_standard_streams();

}  // namespace zelvaro
