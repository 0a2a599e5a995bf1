/*
 * File helpers for tests: whole-file reads and writes in binary mode, a listing of a folder's
 * names, and leave_partial_file, which fakes the temporary file an interrupted atomic write leaves
 * beside its target.
 */
#include "support/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kd::test {

std::string read_text_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text_file(const std::filesystem::path& file, std::string_view text) {
  // The temporary stream flushes and closes at the end of the statement; if it cannot open,
  // nothing is written and nothing is reported.
  std::ofstream(file, std::ios::binary) << text;
}

void leave_partial_file(const std::filesystem::path& file, unsigned mode) {
  // For /d/app.db the template is /d/.app.db.XXXXXX; mkostemp rewrites the six X's inside the
  // buffer, which is why a mutable string is built and passed by data().
  std::string name = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  // Any failure aborts the program, because a test that relies on the leftover file could not
  // otherwise tell it was never made.
  if (fd < 0 || ::fchmod(fd, mode) != 0 || ::write(fd, "part of", 7) != 7) std::abort();
  ::close(fd);
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace kd::test
