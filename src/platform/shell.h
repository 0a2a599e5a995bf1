#pragma once

#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kd {

// A window the program creates at run time.
struct WindowSpec {
  std::string label;
  std::string url;  // path inside the app's own pages, e.g. "index.html?mode=ticker"
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 0;
  int min_height = 0;
  bool decorations = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool resizable = true;
  bool visible = true;
  bool center = false;
  // Shown again after a hide at the place it had, while that is still on a screen; otherwise, as
  // at its first showing, where the system places a new window.
  bool keep_place = false;
  // The page's background as a CSS colour ("#0a0f0d"), shown from the window's first frame until
  // the page paints and names its own; empty leaves the toolkit's.
  std::string background;
};

// What the back end asks of the desktop. Window, tray and notification calls are best effort
// unless they answer a result. Every call may be made from any thread; implementations carry
// window work over to the main thread.
class Shell {
 public:
  virtual ~Shell() = default;

  // Sends an event with its payload to every window's page.
  virtual void emit(std::string_view event, const nlohmann::json& payload) = 0;
  // Shows a desktop notification; the error is the notification daemon's text.
  virtual std::expected<void, std::string> notify(std::string_view title,
                                                  std::string_view body) = 0;
  // Runs the work on the main thread, after what is already queued there.
  virtual void post_to_main(std::function<void()> work) = 0;

  virtual bool has_window(std::string_view label) = 0;
  virtual std::expected<void, std::string> create_window(const WindowSpec& spec) = 0;
  virtual bool is_window_visible(std::string_view label) = 0;
  virtual std::expected<void, std::string> show_window(std::string_view label) = 0;
  virtual std::expected<void, std::string> hide_window(std::string_view label) = 0;
  virtual void unminimize_window(std::string_view label) = 0;
  virtual void focus_window(std::string_view label) = 0;

  virtual void set_tray_tooltip(std::string_view text) = 0;
  // A tray menu entry, by its id: its text and whether it can be chosen. Unknown ids are ignored.
  virtual void set_tray_item_text(std::string_view item_id, std::string_view text) = 0;
  virtual void set_tray_item_enabled(std::string_view item_id, bool enabled) = 0;

  // Ends the event loop; the process exits with the code.
  virtual void exit(int code) = 0;
};

}  // namespace kd
