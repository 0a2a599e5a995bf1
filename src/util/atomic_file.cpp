/*
 * Writes a file through a temporary file beside it and a rename, removes temporary files such
 * writes left, and creates missing parent folders. write_file_atomically and remove_partial_files
 * share one naming, temporary_prefix plus TEMPORARY_SUFFIX_LENGTH characters: the write creates
 * ".<name>.XXXXXX" with mkostemp, and the removal picks out only names of that shape.
 */
#include "util/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "util/write_all.h"

namespace kd {

namespace {

std::string failure(std::string_view what, const std::filesystem::path& file, int error) {
  return fmt::format("{} {}: {}", what, file.string(), std::strerror(error));
}

std::filesystem::path folder_of(const std::filesystem::path& file) {
  std::filesystem::path dir = file.parent_path();
  // A bare name such as "app" has an empty parent; "." lets both mkostemp's path and opendir use
  // the current directory.
  return dir.empty() ? "." : dir;
}

// A temporary file of the file is ".<name>." and what mkostemp puts for its six X: letters and
// digits.
std::string temporary_prefix(const std::filesystem::path& file) {
  return "." + file.filename().string() + ".";
}
constexpr std::size_t TEMPORARY_SUFFIX_LENGTH = 6;

bool is_temporary_name(std::string_view name, std::string_view prefix) {
  // With prefix ".app." only prefix plus exactly six letters or digits match: ".app.a1B2c3" does,
  // ".app.old" and ".app.a1B2c3d" do not.
  if (!name.starts_with(prefix) || name.size() != prefix.size() + TEMPORARY_SUFFIX_LENGTH) {
    return false;
  }
  return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

std::expected<void, std::string> write_file_atomically(const std::filesystem::path& file,
                                                       std::string_view bytes, mode_t mode) {
  std::filesystem::path dir = folder_of(file);
  std::string temp =
      (dir / (temporary_prefix(file) + std::string(TEMPORARY_SUFFIX_LENGTH, 'X'))).string();
  // mkostemp replaces the six X in temp in place and creates the file exclusively, so afterwards
  // temp names it, like "/opt/kd/.app.a1B2c3" for "/opt/kd/app".
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected(failure("cannot write beside", file, errno));

  auto abandon = [&](std::string_view what) {
    // errno is saved first because close and unlink may overwrite it.
    int error = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(failure(what, file, error));
  };
  // mkostemp creates the file for its owner only, so the requested mode is set explicitly before
  // any bytes go in.
  if (::fchmod(fd, mode) != 0) return abandon("cannot set the mode of");
  if (!write_all(fd, bytes)) return abandon("cannot write");
  if (::fsync(fd) != 0) return abandon("cannot flush");
  // After a failed close the descriptor is gone, so this path unlinks without abandon's second
  // close.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return std::unexpected(failure("cannot write", file, error));
  }
  // The temporary file is in the target's directory, so rename replaces the target in one step.
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return std::unexpected(failure("cannot replace", file, error));
  }
  // The rename itself reaches the disk only with the directory.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already happened, so a failing open or flush of the directory is not reported.
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

void remove_partial_files(const std::filesystem::path& file) {
  DIR* dir = ::opendir(folder_of(file).c_str());
  // An unreadable folder is not reported; failures of unlinkat below are ignored as well.
  if (dir == nullptr) return;
  const std::string prefix = temporary_prefix(file);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_temporary_name(entry->d_name, prefix)) continue;
    // A link, a folder or another user's file of that name is none of these writes' own.
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
      continue;
    }
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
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
