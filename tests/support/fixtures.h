#pragma once

#include <filesystem>
#include <string>

namespace kd::test {

// Path of a file under tests/fixtures, e.g. "openfootball/worldcup-2026-final.json".
std::filesystem::path fixture_path(const std::string& relative);
std::string read_fixture(const std::string& relative);

// A fresh directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kd::test
