#pragma once
// A named pipe that nobody writes to: whoever opens it for reading waits for a writer for
// ever. Should a reader open it all the same (the fault the tests look for), a guard takes
// the writing end, writes `bytes` and closes it, so that the test fails instead of hanging.
// POSIX only.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvaro::testing {

class GuardedFifo {
public:
    GuardedFifo(std::filesystem::path path, std::string bytes) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_) guard_ = std::thread([this, bytes = std::move(bytes)] { guard(bytes); });
    }
    ~GuardedFifo() {
        stop_ = true;
        if (guard_.joinable()) guard_.join();
        std::filesystem::remove(path_);
    }
    GuardedFifo(const GuardedFifo&) = delete;
    GuardedFifo& operator=(const GuardedFifo&) = delete;

    bool made() const { return made_; }
    const std::filesystem::path& path() const { return path_; }
    // Whether a reader opened the pipe.
    bool was_opened() const { return opened_; }

private:
    void guard(const std::string& bytes) {
        while (!stop_) {
            // Without a reader this fails at once (ENXIO) instead of waiting.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                for (std::size_t at = 0; at < bytes.size();) {
                    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
                    if (n > 0) at += std::size_t(n);
                    else if (errno == EAGAIN && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    else break;
                }
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::filesystem::path path_;
    bool made_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread guard_;
};

}  // namespace zelvaro::testing
