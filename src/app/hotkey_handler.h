#pragma once

#include <cstdint>

#include "state/app_handle.h"

namespace kd {

// A global hot key: modifier bits, the physical key's code number and the identifier derived
// from both.
struct Hotkey {
  std::uint32_t modifiers = 0;
  std::uint32_t key = 0;
  std::uint32_t id = 0;

  bool operator==(const Hotkey&) const = default;
};

inline constexpr std::uint32_t HOTKEY_MOD_ALT = 1;
inline constexpr std::uint32_t HOTKEY_MOD_CONTROL = 8;
inline constexpr std::uint32_t HOTKEY_KEY_C = 21;

constexpr Hotkey make_hotkey(std::uint32_t modifiers, std::uint32_t key) {
  return {modifiers, key, (modifiers << 16) | key};
}

// Ctrl+Alt+C: brings the main window back on the schedule, or on the scores while a match is live.
inline constexpr Hotkey SCHEDULE_HOTKEY = make_hotkey(HOTKEY_MOD_ALT | HOTKEY_MOD_CONTROL, HOTKEY_KEY_C);
static_assert(SCHEDULE_HOTKEY.id == 0x90015);

enum class ShortcutState { Pressed, Released };

// Acts on a press of the handler's own hot key: shows the main window and opens the page.
void handle_global_shortcut(AppHandle& app, const Hotkey& own, const Hotkey& fired,
                            ShortcutState state);

}  // namespace kd
