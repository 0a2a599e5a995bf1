#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <stdexcept>

namespace kd::test {

// Brings the process to its limit of open files for real: the soft limit is lowered to the
// lowest free descriptor, so every descriptor below it is in use and the next open, pipe or socket
// fails with EMFILE. The old limit comes back on exit.
class OpenFileLimitReached {
 public:
  OpenFileLimitReached() {
    if (::getrlimit(RLIMIT_NOFILE, &old_) != 0) throw std::runtime_error("getrlimit failed");
    const int lowest_free = ::dup(0);
    if (lowest_free < 0) throw std::runtime_error("no descriptor to measure the limit with");
    ::close(lowest_free);
    rlimit reached = old_;
    reached.rlim_cur = static_cast<rlim_t>(lowest_free);
    if (::setrlimit(RLIMIT_NOFILE, &reached) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~OpenFileLimitReached() { ::setrlimit(RLIMIT_NOFILE, &old_); }
  OpenFileLimitReached(const OpenFileLimitReached&) = delete;
  OpenFileLimitReached& operator=(const OpenFileLimitReached&) = delete;

 private:
  rlimit old_{};
};

}  // namespace kd::test
