#pragma once

#include <cstdint>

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

enum class ShortcutState { Pressed, Released };

}  // namespace kd
