#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kd::test {

// Sends the program's log into a directory of the test's own and reads back what it wrote.
class LogCapture {
 public:
  explicit LogCapture(std::filesystem::path log_dir);
  // Everything written to the log file so far.
  std::string text() const;
  bool contains(std::string_view part) const { return text().find(part) != std::string::npos; }

 private:
  std::filesystem::path log_dir_;
};

}  // namespace kd::test
