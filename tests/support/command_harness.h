#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "state/app_handle.h"
#include "commands/dispatcher.h"
#include "platform/runtime.h"
#include "support/recording_shell.h"

namespace kd::test {

// The real dispatcher with every registered command, on the recording shell.
class CommandHarness {
 public:
  // `state` is placed as the shared state unless it is null.
  explicit CommandHarness(std::shared_ptr<AppState> state = nullptr);
  ~CommandHarness();

  Dispatcher& dispatcher() { return dispatcher_; }
  RecordingShell& shell() { return shell_; }
  AppHandle& app() { return app_; }

  // Dispatches the call and waits for its answer; none when the dispatcher does not take the name.
  std::optional<Reply> call(std::string_view name, nlohmann::json args);

 private:
  RecordingShell shell_;
  std::unique_ptr<Runtime> runtime_;
  AppHandle app_;
  Dispatcher dispatcher_;
};

}  // namespace kd::test
