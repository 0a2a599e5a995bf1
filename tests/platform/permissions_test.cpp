/*
 * Tables of expected answers for the permissions checks. is_allowed decides per window label,
 * permission group and operation; is_openable_url accepts only http, https, mailto and tel links
 * in strict form; refusal_text builds the message for a refused operation. Each row is checked on
 * its own, so one wrong answer reports its row and the rest still run.
 */
#include "platform/permissions.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

// One row: window label, permission group, operation, and whether the call must be allowed.
struct PermissionCase {
  std::string_view label;
  std::string_view group;
  std::string_view operation;
  bool allowed;
};

TEST(Permissions, WindowsGetTheirOwnOperations) {
  // The main window gets minimize, maximize toggling and close, while the ticker gets show, focus
  // and dragging. Matching is exact and case-sensitive on all three parts, so an unknown label, an
  // unlisted operation, or a group and operation joined into one string is refused.
  const PermissionCase cases[] = {
      // Window actions split between the two windows.
      {"main", "window", "minimize", true},
      {"ticker", "window", "minimize", false},
      {"main", "window", "toggle_maximize", true},
      {"ticker", "window", "maximize", false},
      {"main", "window", "show", false},
      {"main", "window", "set_focus", false},
      {"ticker", "window", "show", true},
      {"ticker", "window", "set_focus", true},
      {"main", "window", "close", true},
      {"ticker", "window", "start_dragging", true},
      {"ticker", "window", "internal_toggle_maximize", true},
      {"main", "window", "is_maximized", true},
      // Refused for both windows.
      {"main", "window", "unminimize", false},
      {"ticker", "window", "unminimize", false},
      {"main", "window", "set_size", false},
      {"main", "window", "set_always_on_top", false},
      {"ticker", "window", "set_title", false},
      // Groups only the main window has.
      {"main", "opener", "open_url", true},
      {"ticker", "opener", "open_url", false},
      {"main", "process", "exit", true},
      {"ticker", "process", "restart", false},
      {"main", "updater", "download_and_install", true},
      {"ticker", "updater", "check", false},
      {"main", "autostart", "is_enabled", true},
      {"ticker", "autostart", "enable", false},
      {"main", "clipboard", "read_text", true},
      {"main", "clipboard", "write_text", true},
      {"ticker", "clipboard", "read_text", false},
      {"main", "notification", "notify", true},
      {"ticker", "notification", "is_permission_granted", false},
      // Groups both windows have.
      {"ticker", "event", "listen", true},
      {"main", "store", "save", true},
      {"ticker", "store", "get", true},
      {"ticker", "app", "version", true},
      {"main", "menu", "set_as_windows_menu_for_nsapp", true},
      {"ticker", "tray", "set_tooltip", true},
      // Names are matched exactly; an unknown label or operation gets nothing.
      {"main", "window", "Minimize", false},
      {"main", "Window", "minimize", false},
      {"main", "store", "drop", false},
      {"main", "window|minimize", "", false},
      {"", "window", "close", false},
      {"Main", "window", "minimize", false},
      {"settings", "event", "listen", false},
  };
  for (const auto& c : cases) {
    // The message prints the group and operation joined by a bar, so a failing row can be found in
    // the table.
    EXPECT_EQ(permissions::is_allowed(c.label, c.group, c.operation), c.allowed)
        << c.label << " " << c.group << "|" << c.operation;
  }
}

TEST(Permissions, OpenUrlOnlyForTheFourSchemes) {
  // Scheme letters may be any case, but the link must start with the scheme itself. Whitespace or
  // a newline before it, a newline inside the link, http or https without two slashes, the
  // backslash form and other schemes are refused. The last row gives an explicit length of 11 so
  // the embedded NUL and the byte after it stay in the view, since a view built from the bare
  // pointer would end at the NUL.
  const std::pair<std::string_view, bool> cases[] = {
      {"https://www.football-data.org/client/register", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/", true},
      {"mailto:someone@example.com", true},
      {"MailTo:someone@example.com", true},
      {"tel:+8610123456", true},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {" https://example.com", false},
      {"\nhttps://example.com", false},
      {"https://example.com\nfile:///etc/passwd", false},
      {"https:example.com", false},
      {"https:\\\\example.com", false},
      {"http+unix://x", false},
      {"ftp://example.com", false},
      {"smb://host/share", false},
      {"/etc/passwd", false},
      {"example.com", false},
      {"", false},
      {":https://example.com", false},
      {std::string_view("https://a\0b", 11), false},
  };
  for (const auto& [url, openable] : cases) {
    EXPECT_EQ(permissions::is_openable_url(url), openable) << url;
  }
}

TEST(Permissions, RefusalNamesTheOperationAndTheWindow) {
  // The refusal reads as group.operation, then the window label.
  EXPECT_EQ(permissions::refusal_text("ticker", "window", "minimize"),
            "window.minimize not allowed on window ticker");
}

}  // namespace
}  // namespace kd
