#pragma once

#include <expected>
#include <memory>
#include <string>

#include "app_handle.h"
#include "hotkey.h"
#include "shell/gtk/tray_icon.h"

namespace kd::gtk {

// The program's tray icon `main-tray`: the tray menu's entries, the title as its first tooltip,
// icon clicks and menu choices handled by the tray's own rules. Main thread only.
std::expected<std::unique_ptr<TrayIcon>, std::string> create_app_tray(AppHandle& app,
                                                                      const RgbaIcon& icon);

// Grabs the hot key; each press goes to the hot-key handler, which compares it with its own copy
// of the schedule hot key.
std::expected<void, std::string> register_app_hotkey(AppHandle& app, const Hotkey& hotkey);

}  // namespace kd::gtk
