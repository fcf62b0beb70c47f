#pragma once
// Standard output as a file like any other: every write checked, for both programs' texts
// (help, version, plans).
#include <string_view>

#include "base/result.h"

namespace zelvaro {

// Writes all of `bytes` to standard output. A failure is `ErrorKind::reader_gone` only where
// standard output is a pipe whose reader has closed it (`| head`), which tools take quietly;
// any other fault (a full disk, a closed descriptor, a pipe that only reports a break) is
// `ErrorKind::io` with the lead-in and its reason.
Result<void> write_standard_output(std::string_view bytes);

// A standard descriptor the program was started without is held by one that refuses writes,
// so that no file or connection the program opens later takes its number and its output.
// Called first thing in main.
void hold_missing_standard_descriptors();

}  // namespace zelvaro
