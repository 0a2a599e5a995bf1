#include "support/command_harness.h"

#include <future>

namespace kd::test {

namespace {

// Until the recording shell is available: every desktop call is a no-op.
class NullShell : public Shell {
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

}  // namespace

CommandHarness::CommandHarness(std::shared_ptr<AppState> state)
    : shell_(std::make_unique<NullShell>()),
      runtime_(std::make_unique<Runtime>()),
      app_(*shell_, *runtime_),
      dispatcher_(app_) {
  if (state) app_.manage(std::move(state));
  register_all_commands(dispatcher_);
}

// Workers finish before the dispatcher and handle they use go away.
CommandHarness::~CommandHarness() { runtime_.reset(); }

std::optional<Reply> CommandHarness::call(std::string_view name, nlohmann::json args) {
  auto answer = std::make_shared<std::promise<Reply>>();
  auto future = answer->get_future();
  if (!dispatcher_.dispatch(name, std::move(args),
                            [answer](Reply reply) { answer->set_value(std::move(reply)); })) {
    return std::nullopt;
  }
  return future.get();
}

}  // namespace kd::test
