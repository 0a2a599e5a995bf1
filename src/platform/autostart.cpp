#include "platform/autostart.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "util/atomic_file.h"

namespace kd {

namespace {

// One argument of an Exec line: quoted, with the characters that are special inside quotes
// escaped, '%' doubled (field codes), then the escapes of a desktop-entry string value.
std::string exec_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    switch (c) {
      case '\\': value += "\\\\"; break;
      case '\n': value += "\\n"; break;
      case '\t': value += "\\t"; break;
      case '\r': value += "\\r"; break;
      default: value += c;
    }
  }
  return value;
}

// env takes every argument holding "=" for one more variable, a path such as /opt/a=b/kick_desk
// included; the shell runs its first argument as a command whatever it holds.
constexpr std::string_view RUN_FIRST_ARGUMENT = "exec \"$0\"";

bool switched_off(std::string_view line) {
  return line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false";
}

}  // namespace

std::expected<std::filesystem::path, std::string> autostart_entry_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (config != nullptr && *config == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return std::unexpected("unknown path: no home directory");
    base = std::filesystem::path(home) / ".config";
  }
  return base / "autostart" / "kick_desk.desktop";
}

std::string autostart_entry_text(const std::filesystem::path& executable) {
  return fmt::format(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=踢讯 Kickdesk\n"
      "Comment=2026 世界杯北京时间赛程与比分桌面工具（纯资讯）\n"
      "Exec=env {}=1 sh -c {} {}\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n",
      STARTED_BY_SYSTEM_VARIABLE, exec_argument(RUN_FIRST_ARGUMENT),
      exec_argument(executable.string()));
}

bool take_started_by_system_mark() {
  const char* mark = std::getenv(STARTED_BY_SYSTEM_VARIABLE);
  bool started_by_system = mark != nullptr && std::string_view(mark) == "1";
  ::unsetenv(STARTED_BY_SYSTEM_VARIABLE);
  return started_by_system;
}

std::expected<void, std::string> Autostart::enable() const {
  if (auto created = create_parent_folders(entry_file_); !created) return created;
  return write_file_atomically(entry_file_, autostart_entry_text(executable_));
}

std::expected<void, std::string> Autostart::disable() const {
  std::error_code error;
  std::filesystem::remove(entry_file_, error);
  if (error) {
    return std::unexpected(
        fmt::format("cannot remove {}: {}", entry_file_.string(), error.message()));
  }
  return {};
}

bool Autostart::is_enabled() const {
  std::ifstream in(entry_file_);
  if (!in.is_open()) return false;
  for (std::string line; std::getline(in, line);) {
    if (switched_off(line)) return false;
  }
  return true;
}

}  // namespace kd
