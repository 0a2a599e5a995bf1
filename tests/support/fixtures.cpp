/*
 * Finds and reads test fixture files under the directory named by KICKDESK_FIXTURES, and gives
 * each TempDir a fresh, unique directory that is deleted along with the object.
 */
#include "support/fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kd::test {

std::filesystem::path fixture_path(const std::string& relative) {
  return std::filesystem::path(KICKDESK_FIXTURES) / relative;
}

std::string read_fixture(const std::string& relative) {
  std::ifstream in(fixture_path(relative), std::ios::binary);
  // Unlike read_text_file, this throws on a missing fixture and names its relative path.
  if (!in) throw std::runtime_error("missing fixture " + relative);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kickdesk-test-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself, so afterwards pattern holds the path of the
  // created directory.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors are swallowed because a destructor must not throw; a directory that cannot be removed
  // is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace kd::test
