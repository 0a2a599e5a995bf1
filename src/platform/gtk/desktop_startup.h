#pragma once

#include "app/setup.h"
#include "platform/gtk/gtk_shell.h"

namespace kd::gtk {

// The start-up parts of the real desktop: the user's keyring, the tournament tasks, the tray
// icon on the session bus and the hot key grabbed on the X display.
class DesktopStartup : public StartupParts {
 public:
  // `shortcut_hotkey` is the global-shortcut handler's own copy, which presses are compared with.
  DesktopStartup(GtkShell& shell, const Hotkey& shortcut_hotkey)
      : shell_(shell), shortcut_hotkey_(shortcut_hotkey) {}

  std::shared_ptr<SecretStore> secret_store() override;
  void spawn_schedule_preload(AppHandle& app) override;
  std::expected<void, std::string> create_tray(AppHandle& app, const RgbaImage& icon) override;
  void spawn_tray_refresher(AppHandle& app) override;
  void spawn_kickoff_reminder(AppHandle& app) override;
  std::expected<void, std::string> register_hotkey(AppHandle& app, const Hotkey& hotkey) override;

 private:
  GtkShell& shell_;
  Hotkey shortcut_hotkey_;
};

}  // namespace kd::gtk
