#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kd {

// ${XDG_CONFIG_HOME:-$HOME/.config}/autostart/kick_desk.desktop; an error text when neither
// variable names an absolute directory.
std::expected<std::filesystem::path, std::string> autostart_entry_path();

// Marks a start by the system: the autostart entry sets it for the executable, which then keeps
// its main window in the tray. The command line stays without arguments of the program's own.
inline constexpr const char* STARTED_BY_SYSTEM_VARIABLE = "KICKDESK_STARTED_BY_SYSTEM";

// Why an executable at a path the desktop cannot read in an entry file (they are UTF-8 text)
// cannot start with the system.
inline constexpr std::string_view AUTOSTART_UNREADABLE_PATH =
    "踢讯所在的路径含有桌面无法识别的字符（须为 UTF-8 编码）；"
    "请将踢讯移到名称为正常文字的文件夹后再开启";

// The XDG autostart entry that starts the executable with no arguments, marked as a start by
// the system.
std::string autostart_entry_text(const std::filesystem::path& executable);

// Whether the autostart entry started this process. Clears the mark, so that a restart or a
// program started from here counts as a start by hand. Call before any other thread runs.
bool take_started_by_system_mark();

// Start with the system: the autostart entry of the executable, present or absent.
class Autostart {
 public:
  Autostart(std::filesystem::path entry_file, std::filesystem::path executable)
      : entry_file_(std::move(entry_file)), executable_(std::move(executable)) {}

  // Refused with AUTOSTART_UNREADABLE_PATH, writing nothing, when the desktop could not read the
  // executable's path back from the entry.
  std::expected<void, std::string> enable() const;
  // Removing an absent entry succeeds.
  std::expected<void, std::string> disable() const;
  // A login starts this executable from the entry, as the desktop reads it: the entry runs it,
  // in today's form or in the form earlier versions wrote (which enable() rewrites), and does not
  // switch itself off (Hidden, or the desktop's own X-GNOME-Autostart-enabled that its start-up
  // settings write).
  bool is_enabled() const;

 private:
  std::filesystem::path entry_file_;
  std::filesystem::path executable_;
};

}  // namespace kd
