/*
 * Turns a press of the registered hot key into showing the main window on a chosen page.
 */
#include "app/hotkey_handler.h"

#include "app/main_window.h"
#include "app/tray_actions.h"

namespace kd {

void handle_global_shortcut(AppHandle& app, const Hotkey& own, const Hotkey& fired,
                            ShortcutState state) {
  // The release of the same key is ignored, so one keystroke acts once.
  if (state == ShortcutState::Released || fired != own) return;
  show_main_window(app.shell());
  emit_tray_navigate(app, has_live_match(app) ? ROUTE_SCORES : ROUTE_SCHEDULE);
}

}  // namespace kd
