#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/bridge.h"
#include "platform/gtk/notifier.h"
#include "platform/gtk/tray_icon.h"
#include "platform/gtk/web_context.h"
#include "platform/gtk/web_window.h"
#include "platform/shell.h"
#include "platform/window_controls.h"

namespace kd::gtk {

// The desktop on GTK and WebKitGTK: windows by label, each page's calls through the bridge,
// events to every page, the tray icon's texts, notifications and the end of the event loop.
// Construct on the main thread after gtk_init; any thread may call the Shell operations, which
// carry window work over to the main thread.
class GtkShell : public Shell, public WindowControls {
 public:
  GtkShell(const WebContext& context, Notifier& notifier);
  ~GtkShell() override;

  // Pages' calls go to the bridge from now on; until then they are dropped.
  void connect_bridge(Bridge& bridge) { bridge_ = &bridge; }
  void attach_tray(std::unique_ptr<TrayIcon> tray) { tray_ = std::move(tray); }
  // The view of the window, or null (main thread).
  WebKitWebView* window_view(std::string_view label) const;
  // The code the event loop ended with.
  int exit_code() const { return exit_code_; }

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

  // WindowControls
  void minimize(std::string_view label) override;
  void maximize(std::string_view label) override;
  void toggle_maximize(std::string_view label) override;
  bool is_maximized(std::string_view label) override;
  void start_dragging(std::string_view label) override;
  void request_close(std::string_view label) override;

 private:
  // Runs the work on the main thread and waits for its result.
  template <class Work>
  auto on_main(Work&& work) -> decltype(work());
  WebWindow* find(std::string_view label) const;
  void receive(const std::string& label, std::string_view message);

  const WebContext& context_;
  Notifier& notifier_;
  std::thread::id main_thread_;
  std::map<std::string, std::unique_ptr<WebWindow>, std::less<>> windows_;
  Bridge* bridge_ = nullptr;
  std::unique_ptr<TrayIcon> tray_;
  int exit_code_ = 0;
};

}  // namespace kd::gtk
