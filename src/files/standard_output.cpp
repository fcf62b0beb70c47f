#include "files/standard_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <stdlib.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/file_errors.h"

namespace zelvaro {
namespace {

const std::string FAILED = "Die Ausgabe konnte nicht auf die Standardausgabe geschrieben werden: ";

// A write that failed: the C library's error number and, on Windows, the system's own.
struct WriteFault {
    int error = 0;
    unsigned long system_error = 0;
};

#ifdef _WIN32
using Count = int;
constexpr std::size_t MOST_PER_WRITE = 1 << 30;

bool breaks_a_pipe(unsigned long system_error) {
    return system_error == ERROR_BROKEN_PIPE || system_error == ERROR_NO_DATA || system_error == ERROR_PIPE_NOT_CONNECTED;
}

// A pipe may report a break for a write it could not take yet; only a pipe that refuses a
// write of nothing as well has lost its reader.
bool reader_gone(const WriteFault& fault) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!breaks_a_pipe(fault.system_error) || GetFileType(out) != FILE_TYPE_PIPE) return false;
    DWORD written = 0;
    return !WriteFile(out, "", 0, &written, nullptr) && breaks_a_pipe(GetLastError());
}

Count write_some(const char* bytes, std::size_t size) { return _write(1, bytes, unsigned(std::min(size, MOST_PER_WRITE))); }
WriteFault last_fault() { return {errno, static_cast<unsigned long>(_doserrno)}; }
bool try_again(const WriteFault&) { return false; }
#else
using Count = ssize_t;

// Only a pipe or a socket has a reader, and the system marks it as gone for the writer.
bool reader_gone(const WriteFault& fault) {
    struct stat info {};
    if (fault.error != EPIPE || ::fstat(STDOUT_FILENO, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return false;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

Count write_some(const char* bytes, std::size_t size) { return ::write(STDOUT_FILENO, bytes, size); }
WriteFault last_fault() { return {errno, 0}; }

// An interrupted write, or a descriptor the caller left non-blocking that is full for now.
bool try_again(const WriteFault& fault) {
    if (fault.error == EINTR) return true;
    if (fault.error != EAGAIN && fault.error != EWOULDBLOCK) return false;
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&out, 1, -1) == 1;
}
#endif

std::string reason(const WriteFault& fault) {
    if (fault.error == EBADF) return "Die Standardausgabe ist nicht geöffnet.";
    if (QString sentence = system_error_text(fault.error); !sentence.isEmpty()) return sentence.toStdString();
    std::string codes = "Systemfehler " + std::to_string(fault.error) + ": " + std::strerror(fault.error);
    if (fault.system_error != 0) codes += ", Windows-Fehler " + std::to_string(fault.system_error);
    return fault.error == EPIPE ? "Die Weiterleitung der Ausgabe meldet einen Abbruch (" + codes + ")."
                                : "Das Schreiben ist fehlgeschlagen (" + codes + ").";
}

}  // namespace

Result<void> write_standard_output(std::string_view bytes) {
    std::fflush(stdout);  // nothing goes through the C library's buffer, but keep its order
    while (!bytes.empty()) {
        errno = 0;
        const Count written = write_some(bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(std::size_t(written));
            continue;
        }
        WriteFault fault = last_fault();
        if (written == 0 && fault.error == 0) fault.error = ENOSPC;  // no progress and no error: nothing takes it
        if (try_again(fault)) continue;
        if (reader_gone(fault)) return Result<void>::failure(ErrorKind::reader_gone, "");
        return Result<void>::failure(ErrorKind::io, FAILED + reason(fault));
    }
    return {};
}

void hold_missing_standard_descriptors() {
#ifndef _WIN32
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is `fd`: the ones below are open by now. Read-only, so a
            // write fails as on a closed descriptor.
            const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (held != fd && held != -1) ::close(held);
        }
#endif
}

}  // namespace zelvaro
