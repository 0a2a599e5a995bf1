#include "util/read_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kd {

std::expected<std::string, ReadFileError> read_whole_file(const std::filesystem::path& file,
                                                          std::size_t max_bytes) {
  auto cannot_read = [&](int error) {
    return std::unexpected(
        ReadFileError{ReadFailure::CannotRead,
                      fmt::format("cannot read {}: {}", file.string(), std::strerror(error))});
  };
  auto unfit = [&](std::string_view reason) {
    return std::unexpected(ReadFileError{ReadFailure::Unfit,
                                         fmt::format("cannot read {}: {}", file.string(), reason)});
  };
  // Opened without waiting: a FIFO would otherwise hold the open until something writes to it,
  // and a terminal could become the process's own. What is not a regular file is refused next.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return cannot_read(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int error = errno;
    ::close(fd);
    return cannot_read(error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return unfit(S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  auto too_large = [&] {
    ::close(fd);
    return unfit(fmt::format("larger than {} bytes", max_bytes));
  };
  if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return too_large();
  // The size can change while the file is read: one byte past the limit is enough to tell.
  std::string content;
  char buffer[65536];
  while (content.size() <= max_bytes) {
    std::size_t wanted = std::min(sizeof buffer, max_bytes + 1 - content.size());
    ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      return cannot_read(error);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  if (content.size() > max_bytes) return too_large();
  ::close(fd);
  return content;
}

}  // namespace kd
