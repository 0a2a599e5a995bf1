#include "util/read_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kd {

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& file) {
  auto failure = [&](int error) {
    return std::unexpected(fmt::format("cannot read {}: {}", file.string(), std::strerror(error)));
  };
  // Opened without waiting: a FIFO would otherwise hold the open until something writes to it,
  // and a terminal could become the process's own. What is not a regular file is refused next.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failure(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    return failure(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) return failure(EISDIR);
    return std::unexpected(fmt::format("cannot read {}: not a regular file", file.string()));
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      return failure(error);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace kd
