#include "files/standard_output.h"

#include <cerrno>
#include <cstdio>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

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

void hold_closed_standard_streams() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number, which is this one; read-only, so writes fail.
        const int held = open("/dev/null", O_RDONLY);
        if (held != fd) {
            if (held != -1) close(held);
            return;
        }
    }
#endif
}

}  // namespace zelvaro
