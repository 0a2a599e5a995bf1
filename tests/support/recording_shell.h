#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace kd {

// A shell without a desktop: it keeps what the program asked of it so tests can read it back.
// post_to_main runs the work at once on the calling thread, so tests see its effects as soon as
// the call returns. Safe to use from any thread.
class RecordingShell : public Shell {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
  };
  struct Notification {
    std::string title;
    std::string body;
  };
  struct Window {
    WindowSpec spec;
    bool visible = false;
  };
  // One window call in the order it was made: "create", "show", "hide", "unminimize", "focus".
  struct WindowCall {
    std::string action;
    std::string label;
  };

  // Shell
  void emit(std::string_view event, const nlohmann::json& payload) override;
  std::expected<void, std::string> notify(std::string_view title, std::string_view body) override;
  void post_to_main(std::function<void()> work) override;
  bool has_window(std::string_view label) override;
  std::expected<void, std::string> create_window(const WindowSpec& spec) override;
  bool is_window_visible(std::string_view label) override;
  std::expected<void, std::string> show_window(std::string_view label) override;
  std::expected<void, std::string> hide_window(std::string_view label) override;
  void unminimize_window(std::string_view label) override;
  void focus_window(std::string_view label) override;
  void set_tray_tooltip(std::string_view text) override;
  void set_tray_item_text(std::string_view item_id, std::string_view text) override;
  void set_tray_item_enabled(std::string_view item_id, bool enabled) override;
  void exit(int code) override;

  // Makes every later create_window fail with the text, until cleared with nullopt.
  void fail_window_creation(std::optional<std::string> error);
  // Makes every later notify fail with the text (the notification is still recorded), until
  // cleared with nullopt.
  void fail_notifications(std::optional<std::string> error);

  std::vector<Event> events() const;
  std::vector<Event> events_named(std::string_view name) const;
  std::vector<Notification> notifications() const;
  std::optional<Window> window(std::string_view label) const;
  std::vector<WindowCall> window_calls() const;
  std::optional<std::string> focused_window() const;  // the last window asked to take focus
  std::string tray_tooltip() const;
  // A tray entry's last text and state; empty and disabled while never set.
  std::string tray_item_text(std::string_view item_id) const;
  bool tray_item_enabled(std::string_view item_id) const;
  std::optional<int> exit_code() const;  // the first exit asked for

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
  std::vector<Notification> notifications_;
  std::map<std::string, Window, std::less<>> windows_;
  std::vector<WindowCall> window_calls_;
  std::optional<std::string> focused_;
  std::optional<std::string> creation_error_;
  std::optional<std::string> notification_error_;
  std::string tray_tooltip_;
  struct TrayItem {
    std::string text;
    bool enabled = false;
  };
  std::map<std::string, TrayItem, std::less<>> tray_items_;
  std::optional<int> exit_code_;
};

}  // namespace kd
