/*
 * Connects the program's tray icon and global hot key to the app's handlers. Every callback
 * captures the AppHandle by reference, so the handle must outlive both the tray icon and the
 * hot-key registration.
 */
#include "shell/gtk/app_tray.h"

#include "shell/gtk/hotkey_binding.h"
#include "tray.h"

namespace kd::gtk {

std::expected<std::unique_ptr<TrayIcon>, std::string> create_app_tray(AppHandle& app,
                                                                      const RgbaIcon& icon) {
  TrayIconHandlers handlers{
      .on_icon_event = [&app](const TrayIconEvent& event) { handle_tray_click(app, event); },
      .on_menu_event = [&app](std::string_view item_id) { handle_tray_menu(app, item_id); },
  };
  return TrayIcon::create(TRAY_ICON_ID, icon, TRAY_TITLE, TRAY_MENU_ITEMS, std::move(handlers));
}

std::expected<void, std::string> register_app_hotkey(AppHandle& app, const Hotkey& hotkey) {
  return register_global_hotkey(hotkey, [&app](const Hotkey& fired, ShortcutState state) {
    // Every press is passed together with SCHEDULE_HOTKEY, and the handler decides whether the
    // fired key is the schedule one.
    handle_global_shortcut(app, SCHEDULE_HOTKEY, fired, state);
  });
}

}  // namespace kd::gtk
