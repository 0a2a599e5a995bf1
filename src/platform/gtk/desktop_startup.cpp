/*
 * Supplies the start-up hooks for the real desktop: most forward to the program's own spawn
 * functions, create_tray wires tray clicks and menu choices to the app and hands the icon to the
 * shell, and register_hotkey grabs the shortcut.
 */
#include "platform/gtk/desktop_startup.h"

#include "config/libsecret_store.h"
#include "services/reminder/kickoff_reminder.h"
#include "services/feeds/schedule_load.h"
#include "platform/gtk/hotkey_binding.h"
#include "app/tray_actions.h"
#include "app/tray_refresher.h"

namespace kd::gtk {

std::shared_ptr<SecretStore> DesktopStartup::secret_store() {
  return std::make_shared<LibsecretStore>();
}

// The kd:: qualifier reaches the namespace function, which the member of the same name would
// otherwise hide.
void DesktopStartup::spawn_schedule_preload(AppHandle& app) { kd::spawn_schedule_preload(app); }

std::expected<void, std::string> DesktopStartup::create_tray(AppHandle& app,
                                                             const RgbaImage& icon) {
  // Both handlers hold the app by reference, so it must outlive the tray the shell keeps.
  TrayIconHandlers handlers{[&app](const TrayIconEvent& event) { handle_tray_click(app, event); },
                            [&app](std::string_view item_id) { handle_tray_menu(app, item_id); }};
  auto tray = TrayIcon::create(TRAY_ICON_ID, RgbaIcon{icon.width, icon.height, icon.rgba},
                               TRAY_TITLE, TRAY_MENU_ITEMS, std::move(handlers));
  if (!tray) return std::unexpected(tray.error());
  shell_.attach_tray(std::move(*tray));
  return {};
}

void DesktopStartup::spawn_tray_refresher(AppHandle& app) { kd::spawn_tray_refresher(app); }

void DesktopStartup::spawn_kickoff_reminder(AppHandle& app) { kd::spawn_kickoff_reminder(app); }

std::expected<void, std::string> DesktopStartup::register_hotkey(AppHandle& app,
                                                                 const Hotkey& hotkey) {
  // The lambda keeps its own copy of shortcut_hotkey_, passed with each fired key to
  // handle_global_shortcut.
  return register_global_hotkey(
      hotkey, [&app, own = shortcut_hotkey_](const Hotkey& fired, ShortcutState state) {
        handle_global_shortcut(app, own, fired, state);
      });
}

}  // namespace kd::gtk
