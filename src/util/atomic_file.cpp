#include "util/atomic_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/write_all.h"

namespace kd {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& file, int error) {
  return fmt::format("{} {}: {}", what, file.string(), std::strerror(error));
}

}  // namespace

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& file,
                                                       std::string_view bytes, mode_t mode) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::string temp = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure("cannot write beside", file, errno));

  auto abandon = [&](std::string_view what) {
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(failure(what, file, error));
  };
  if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of");
  if (!write_all(fd, bytes)) return abandon("cannot write");
  if (::fsync(fd) != 0) return abandon("cannot flush");
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return std::unexpected(failure("cannot write", file, error));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return std::unexpected(failure("cannot replace", file, error));
  }
  // The rename itself reaches the disk only with the directory.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

std::expected<void, std::string> create_parent_folders(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    return std::unexpected(
        fmt::format("cannot create {}: {}", file.parent_path().string(), error.message()));
  }
  return {};
}

}  // namespace kd
