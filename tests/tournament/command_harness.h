#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "app_handle.h"
#include "commands/dispatcher.h"
#include "shell/runtime.h"
#include "shell/shell.h"
#include "test_store.h"

namespace kd::test {

// A desktop that does nothing: the commands under test never touch it.
class QuietShell : public Shell {
 public:
  void emit(std::string_view, const nlohmann::json&) override {}
  void notify(std::string_view, std::string_view) override {}
  void post_to_main(std::function<void()> work) override { work(); }
  bool has_window(std::string_view) override { return false; }
  std::expected<void, std::string> create_window(const WindowSpec&) override { return {}; }
  bool is_window_visible(std::string_view) override { return false; }
  std::expected<void, std::string> show_window(std::string_view) override { return {}; }
  std::expected<void, std::string> hide_window(std::string_view) override { return {}; }
  void unminimize_window(std::string_view) override {}
  void focus_window(std::string_view) override {}
  void set_tray_tooltip(std::string_view) override {}
  void set_tray_live_text(std::string_view) override {}
  void set_tray_live_enabled(bool) override {}
  void exit(int) override {}
};

// Every command registered on a dispatcher whose shared state is the store's.
class CommandHarness {
 public:
  explicit CommandHarness(TestStore& store) : app_(shell_, runtime_), dispatcher_(app_) {
    app_.manage(store.shared());
    register_all_commands(dispatcher_);
  }

  // Calls an inline command and answers its reply.
  Reply call(std::string_view name, const nlohmann::json& args = nlohmann::json::object()) {
    Reply reply = Rejection("not answered");
    dispatcher_.dispatch(name, args, [&](Reply answer) { reply = std::move(answer); });
    return reply;
  }

 private:
  QuietShell shell_;
  Runtime runtime_{1};
  AppHandle app_;
  Dispatcher dispatcher_;
};

}  // namespace kd::test
