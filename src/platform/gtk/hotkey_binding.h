#pragma once

#include <expected>
#include <functional>
#include <string>

#include "platform/hotkey.h"

namespace kd::gtk {

using HotkeyHandler = std::function<void(const Hotkey& fired, ShortcutState state)>;

// Grabs the hot key on the X display for the rest of the process; the handler runs on the main
// thread at each press. Fails when the display has no key grabs or another client holds the
// combination (another program, or a second instance of this one).
std::expected<void, std::string> register_global_hotkey(const Hotkey& hotkey,
                                                        HotkeyHandler handler);

}  // namespace kd::gtk
