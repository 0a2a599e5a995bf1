#include "platform/autostart.h"

#include <fmt/format.h>
#include <glib.h>

#include <cstdlib>
#include <optional>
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

// The command the entries of earlier versions ran: env ran the executable itself. The desktop still
// starts the program from such an entry, unless the path holds "=": env takes that argument for
// one more variable.
bool is_earlier_command(std::string_view command, const std::filesystem::path& executable) {
  return executable.string().find('=') == std::string::npos &&
         command == fmt::format("env {}=1 {}", STARTED_BY_SYSTEM_VARIABLE,
                                quoted_argument(executable.string()));
}

constexpr const char* GNOME_ENABLED_KEY = "X-GNOME-Autostart-enabled";

// The command a login runs from the entry, read as the desktop reads it: with GLib's key-file
// reader, in the entry's own group. None when the reader refuses the entry (it refuses a value
// that is not UTF-8), when it has no command, or when it is switched off: by Hidden, or by the
// X-GNOME-Autostart-enabled that the desktop's start-up settings write, which switches the entry
// off with any value the reader does not take for true.
std::optional<std::string> command_at_login(std::string_view entry) {
  g_autoptr(GKeyFile) file = g_key_file_new();
  if (!g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr)) {
    return std::nullopt;
  }
  const char* group = G_KEY_FILE_DESKTOP_GROUP;
  if (g_key_file_get_boolean(file, group, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr)) {
    return std::nullopt;
  }
  if (g_key_file_has_key(file, group, GNOME_ENABLED_KEY, nullptr) &&
      !g_key_file_get_boolean(file, group, GNOME_ENABLED_KEY, nullptr)) {
    return std::nullopt;
  }
  g_autofree gchar* exec = g_key_file_get_string(file, group, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
  if (exec == nullptr) return std::nullopt;
  return std::string(exec);
}

// Far larger than the entry this program writes.
constexpr std::size_t MAX_ENTRY_BYTES = 64 * 1024;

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
  if (command_at_login(entry) != exec_command(executable_)) {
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
  // On only while a login starts this executable: not an entry of the program at a former place,
  // nor one the desktop cannot read or skips.
  auto entry = read_whole_file(entry_file_, MAX_ENTRY_BYTES);
  if (!entry) return false;
  auto command = command_at_login(*entry);
  return command &&
         (*command == exec_command(executable_) || is_earlier_command(*command, executable_));
}

}  // namespace kd
