/*
 * Grabs a global hot key through keybinder and calls the handler at each press. Each binding is
 * heap-boxed with its hot key and handler, and keybinder holds it from then on, freeing it with
 * free_binding.
 */
#include "platform/gtk/hotkey_binding.h"

#include <fmt/format.h>
#include <keybinder.h>

#include <optional>

namespace kd::gtk {
namespace {

struct Binding {
  Hotkey hotkey;
  HotkeyHandler handler;
};

// The accelerator text of a hot key, for the keys this program binds.
std::optional<std::string> accelerator(const Hotkey& hotkey) {
  // Only Ctrl, Alt and the C key map to text: Ctrl+Alt+C gives "<Ctrl><Alt>c", while any other
  // modifier bit or key gives nullopt.
  std::string text;
  if (hotkey.modifiers & HOTKEY_MOD_CONTROL) text += "<Ctrl>";
  if (hotkey.modifiers & HOTKEY_MOD_ALT) text += "<Alt>";
  if ((hotkey.modifiers & ~(HOTKEY_MOD_CONTROL | HOTKEY_MOD_ALT)) != 0) return std::nullopt;
  if (hotkey.key != HOTKEY_KEY_C) return std::nullopt;
  return text + "c";
}

// The grab only reports presses.
void on_key(const char*, void* data) {
  auto* binding = static_cast<Binding*>(data);
  binding->handler(binding->hotkey, ShortcutState::Pressed);
}

void free_binding(void* data) { delete static_cast<Binding*>(data); }

}  // namespace

std::expected<void, std::string> register_global_hotkey(const Hotkey& hotkey,
                                                        HotkeyHandler handler) {
  // The static initializer runs keybinder_init on the first call only.
  static const bool initialised = (keybinder_init(), true);
  (void)initialised;
  if (!keybinder_supported()) return std::unexpected("global hot keys need an X11 display");
  auto keys = accelerator(hotkey);
  if (!keys) return std::unexpected(fmt::format("hot key {:#x} is not supported", hotkey.id));
  auto* binding = new Binding{hotkey, std::move(handler)};
  if (!keybinder_bind_full(keys->c_str(), on_key, binding, free_binding)) {
    // The binding is freed here when the grab fails.
    delete binding;
    return std::unexpected(fmt::format("{} could not be grabbed on the X display", *keys));
  }
  return {};
}

}  // namespace kd::gtk
