/*
 * Formats log records and writes each to standard output and, once init has run, to a size-capped
 * file. A record passes a level filter, gets a UTC timestamp, its target and its level name, and
 * is then written under one mutex, so records from different threads neither interleave nor race
 * the file's replacement. init may run again; it closes any open file and opens the one in the new
 * directory.
 */
#include "util/log.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "util/write_all.h"

namespace kd::log {

namespace {

enum class Level { Error, Warn, Info, Debug };

// Records less severe than this are dropped on every target.
constexpr Level LOG_LEVEL_FILTER = Level::Warn;
constexpr std::string_view LOG_FILE_NAME = "Kickdesk.log";

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
  }
  return "";
}

// A record reads [YYYY-MM-DD][HH:MM:SS][target][WARN] message, always in UTC and ending in a
// newline.
std::string format_record(Level level, std::string_view target, std::string_view message) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  return fmt::format("[{:%Y-%m-%d}][{:%H:%M:%S}][{}][{}] {}\n", utc, utc, target, level_name(level),
                     message);
}

// The log file, never grown past LOG_MAX_FILE_SIZE unless one record alone is larger: the file is
// deleted and started anew with the record that would pass the limit. No older file is kept.
class LogFile {
 public:
  void open(const std::filesystem::path& dir) {
    close();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    path_ = dir / LOG_FILE_NAME;
    auto size = std::filesystem::file_size(path_, error);
    // A file whose size cannot be read, such as a missing one, is opened for appending, which
    // creates it; one already at the limit is replaced.
    fd_ = error || size < LOG_MAX_FILE_SIZE ? open_file(0) : start_new_file();
  }

  void write(std::string_view record) {
    if (fd_ < 0) return;
    struct stat info {};
    // The record is appended only while the file stays within the limit; an empty file always
    // takes it, so a 50000-byte record still goes in alone. A failed fstat simply appends.
    if (::fstat(fd_, &info) == 0 && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) + record.size() > LOG_MAX_FILE_SIZE) {
      close();
      fd_ = start_new_file();
      if (fd_ < 0) return;
    }
    write_all(fd_, record);
  }

 private:
  int open_file(int extra_flags) const {
    return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | extra_flags, 0644);
  }
  int start_new_file() const {
    ::unlink(path_.c_str());
    return open_file(O_TRUNC);
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::filesystem::path path_;
  int fd_ = -1;
};

struct Logger {
  std::mutex mutex;
  LogFile file;
};

// Never destroyed, so records written while the process winds down still have somewhere to go.
Logger& logger() {
  static Logger* instance = new Logger;
  return *instance;
}

void write(Level level, std::string_view target, std::string_view message) {
  // Info and Debug rank past Warn and are dropped before any formatting.
  if (level > LOG_LEVEL_FILTER) return;
  std::string record = format_record(level, target, message);
  Logger& log = logger();
  std::lock_guard lock(log.mutex);
  // Standard output is flushed before the file write; until init opens a file, that write does
  // nothing because fd_ is -1.
  std::fwrite(record.data(), 1, record.size(), stdout);
  std::fflush(stdout);
  log.file.write(record);
}

}  // namespace

void init(const std::filesystem::path& log_dir) {
  Logger& log = logger();
  std::lock_guard lock(log.mutex);
  log.file.open(log_dir);
}

void error(std::string_view target, std::string_view message) {
  write(Level::Error, target, message);
}
void warn(std::string_view target, std::string_view message) {
  write(Level::Warn, target, message);
}
void info(std::string_view target, std::string_view message) {
  write(Level::Info, target, message);
}
void debug(std::string_view target, std::string_view message) {
  write(Level::Debug, target, message);
}

}  // namespace kd::log
