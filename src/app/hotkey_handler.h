#pragma once

#include "platform/hotkey.h"
#include "state/app_handle.h"

namespace kd {

// Ctrl+Alt+C: brings the main window back on the schedule, or on the scores while a match is live.
inline constexpr Hotkey SCHEDULE_HOTKEY =
    make_hotkey(HOTKEY_MOD_ALT | HOTKEY_MOD_CONTROL, HOTKEY_KEY_C);
static_assert(SCHEDULE_HOTKEY.id == 0x90015);

// Acts on a press of the handler's own hot key: shows the main window and opens the page.
void handle_global_shortcut(AppHandle& app, const Hotkey& own, const Hotkey& fired,
                            ShortcutState state);

}  // namespace kd
