#include "files/standard_output.h"

#include <cerrno>
#include <cstdio>

namespace zelvaro {

OutputResult write_standard_output(std::string_view bytes) {
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (written && std::fflush(stdout) == 0) return OutputResult::written;
#ifdef EPIPE
    if (errno == EPIPE) return OutputResult::pipe_closed;
#endif
    return OutputResult::failed;
}

}  // namespace zelvaro
