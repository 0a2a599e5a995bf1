#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace kd {

// ${XDG_CONFIG_HOME:-$HOME/.config}/autostart/kick_desk.desktop; an error text when neither
// variable names an absolute directory.
std::expected<std::filesystem::path, std::string> autostart_entry_path();

// The XDG autostart entry that starts the executable with no arguments.
std::string autostart_entry_text(const std::filesystem::path& executable);

// Start with the system: the autostart entry of the executable, present or absent.
class Autostart {
 public:
  Autostart(std::filesystem::path entry_file, std::filesystem::path executable)
      : entry_file_(std::move(entry_file)), executable_(std::move(executable)) {}

  std::expected<void, std::string> enable() const;
  // Removing an absent entry succeeds.
  std::expected<void, std::string> disable() const;
  // The entry exists and does not switch itself off (Hidden=true, or the desktop's own
  // X-GNOME-Autostart-enabled=false that its start-up settings write).
  bool is_enabled() const;

 private:
  std::filesystem::path entry_file_;
  std::filesystem::path executable_;
};

}  // namespace kd
