#include "platform/autostart.h"

#include <fmt/format.h>
#include <glib.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

#include "util/atomic_file.h"
#include "util/read_file.h"

namespace kd {

namespace {

// One argument of an Exec line as the launcher splits it: quoted, with the characters that are
// special inside quotes escaped and '%' doubled (field codes).
std::string quoted_argument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// A desktop-entry string value as the entry file holds it.
std::string entry_string(std::string_view text) {
  std::string value;
  for (char c : text) {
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

// The command the entry runs: the executable without arguments, marked as a start by the system.
std::string exec_command(const std::filesystem::path& executable) {
  return fmt::format("env {}=1 sh -c {} {}", STARTED_BY_SYSTEM_VARIABLE,
                     quoted_argument(RUN_FIRST_ARGUMENT), quoted_argument(executable.string()));
}

// Whether the desktop, reading the entry with GLib's key-file reader as its launcher does, finds
// this command in it. The reader refuses a value that is not UTF-8, and the launcher then has
// nothing to run.
bool entry_runs(std::string_view entry, std::string_view command) {
  GKeyFile* file = g_key_file_new();
  bool runs = false;
  if (g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    runs = exec != nullptr && command == exec;
    g_free(exec);
  }
  g_key_file_free(file);
  return runs;
}

// Far larger than the entry this program writes.
constexpr std::size_t MAX_ENTRY_BYTES = 64 * 1024;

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
      "Exec={}\n"
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n",
      entry_string(exec_command(executable)));
}

bool take_started_by_system_mark() {
  const char* mark = std::getenv(STARTED_BY_SYSTEM_VARIABLE);
  bool started_by_system = mark != nullptr && std::string_view(mark) == "1";
  ::unsetenv(STARTED_BY_SYSTEM_VARIABLE);
  return started_by_system;
}

std::expected<void, std::string> Autostart::enable() const {
  // An entry the desktop could not start from would leave the switch on while nothing starts.
  std::string entry = autostart_entry_text(executable_);
  if (!entry_runs(entry, exec_command(executable_))) {
    return std::unexpected(std::string(AUTOSTART_UNREADABLE_PATH));
  }
  if (auto created = create_parent_folders(entry_file_); !created) return created;
  return write_file_atomically(entry_file_, entry);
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
  // On only while the entry starts this executable: not an entry of the program at a former
  // place, nor one the desktop cannot read.
  auto entry = read_whole_file(entry_file_, MAX_ENTRY_BYTES);
  if (!entry || !entry_runs(*entry, exec_command(executable_))) return false;
  std::istringstream lines(*entry);
  for (std::string line; std::getline(lines, line);) {
    if (switched_off(line)) return false;
  }
  return true;
}

}  // namespace kd
