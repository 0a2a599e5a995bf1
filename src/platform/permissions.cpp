/*
 * Decides what a page may ask of the shell. A table grants each shell operation, by group, to the
 * main window, the ticker window or both, and is_allowed looks up "group|operation" in a set built
 * once per window from that table. The file also checks which URLs the opener may open and formats
 * the refusal text.
 */
#include "platform/permissions.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "util/text.h"

namespace kd::permissions {

namespace {

// One row of the table: a group, its operations, and whether the main and the ticker window get
// them. A group may have several rows with different window flags, as window does.
struct Grant {
  std::string_view group;
  std::initializer_list<std::string_view> operations;
  bool main;
  bool ticker;
};

// The shell operations each window may call, by group.
const Grant GRANTS[] = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
      "supports_multiple_windows", "version", "shell_version"},
     true,
     true},
    {"event", {"emit", "emit_to", "listen", "unlisten"}, true, true},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}, true, true},
    {"log", {"log"}, true, true},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"},
     true,
     true},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
      "resolve_directory"},
     true,
     true},
    {"resources", {"close"}, true, true},
    {"store",
     {"clear", "delete", "entries", "get", "get_store", "has", "keys", "length", "load", "reload",
      "reset", "save", "set", "values"},
     true,
     true},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
      "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
      "set_title", "set_tooltip", "set_visible"},
     true,
     true},
    {"webview",
     {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"},
     true,
     true},
    {"window",
     {"activity_name",
      "available_monitors",
      "current_monitor",
      "cursor_position",
      "get_all_windows",
      "inner_position",
      "inner_size",
      "is_always_on_top",
      "is_closable",
      "is_decorated",
      "is_enabled",
      "is_focused",
      "is_fullscreen",
      "is_maximizable",
      "is_maximized",
      "is_minimizable",
      "is_minimized",
      "is_resizable",
      "is_visible",
      "monitor_from_point",
      "outer_position",
      "outer_size",
      "primary_monitor",
      "scale_factor",
      "scene_identifier",
      "theme",
      "title"},
     true,
     true},
    {"window", {"close", "hide", "start_dragging", "internal_toggle_maximize"}, true, true},
    {"window", {"minimize", "maximize", "toggle_maximize"}, true, false},
    {"window", {"show", "set_focus"}, false, true},
    {"notification",
     {"batch", "cancel", "check_permissions", "create_channel", "delete_channel", "get_active",
      "get_pending", "is_permission_granted", "list_channels", "notify", "permission_state",
      "register_action_types", "register_listener", "remove_active", "request_permission", "show"},
     true,
     false},
    {"opener", {"open_url", "reveal_item_in_dir"}, true, false},
    // The web view refuses pages another program's clipboard text; the main window's dialogs copy
    // and paste through the shell instead.
    {"clipboard", {"read_text", "write_text"}, true, false},
    {"process", {"exit", "restart"}, true, false},
    {"updater", {"check", "download", "install", "download_and_install"}, true, false},
    {"autostart", {"enable", "disable", "is_enabled"}, true, false},
};

// Uses the same "group|operation" form as the page's command names, so one string lookup decides a
// call.
std::string key_of(std::string_view group, std::string_view operation) {
  return fmt::format("{}|{}", group, operation);
}

using PermissionSet = std::unordered_set<std::string>;

// Takes a pointer to the Grant flag to test, so one loop builds both sets; an operation listed in
// several rows appears once in the set.
PermissionSet permissions_of(bool Grant::*window) {
  PermissionSet set;
  for (const auto& grant : GRANTS) {
    if (!(grant.*window)) continue;
    for (auto operation : grant.operations) set.insert(key_of(grant.group, operation));
  }
  return set;
}

const PermissionSet& main_window_permissions() {
  // Built on first use; a function-local static is initialised exactly once, even when first calls
  // are concurrent.
  static const PermissionSet set = permissions_of(&Grant::main);
  return set;
}

const PermissionSet& ticker_window_permissions() {
  static const PermissionSet set = permissions_of(&Grant::ticker);
  return set;
}

// A URL scheme starts with a letter and may go on with letters, digits, "+", "-" and ".".
bool is_scheme_char(char c, bool first) {
  bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool is_control(char c) {
  // The cast to unsigned keeps bytes from 0x80 up, such as UTF-8, from counting as control
  // characters where char is signed.
  auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

}  // namespace

bool is_allowed(std::string_view label, std::string_view group, std::string_view operation) {
  const PermissionSet* set = nullptr;
  // Any label other than "main" or "ticker" is refused outright, whatever the operation.
  if (label == "main") {
    set = &main_window_permissions();
  } else if (label == "ticker") {
    set = &ticker_window_permissions();
  } else {
    return false;
  }
  return set->contains(key_of(group, operation));
}

bool is_openable_url(std::string_view url) {
  // Control characters are where tricks hide ("java\tscript:", a line break before another
  // URL); an address to open never needs one.
  if (std::ranges::any_of(url, is_control)) return false;
  // The first colon ends the scheme, so a URL with no colon, or with an empty scheme as in ":foo",
  // is refused.
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(url[i], i == 0)) return false;
  }
  const std::string scheme = ascii_lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto" || scheme == "tel") return true;
  if (scheme == "http" || scheme == "https") return rest.starts_with("//");
  // Any other scheme, file: and javascript: among them, is refused.
  return false;
}

std::string refusal_text(std::string_view label, std::string_view group,
                         std::string_view operation) {
  return fmt::format("{}.{} not allowed on window {}", group, operation, label);
}

}  // namespace kd::permissions
