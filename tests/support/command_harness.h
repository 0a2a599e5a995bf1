#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/dispatcher.h"
#include "platform/runtime.h"
#include "state/app_handle.h"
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
  const RecordingShell& shell() const { return shell_; }
  AppHandle& app() { return app_; }

  // Calls a command as the page would and waits for its answer (see call_command).
  Reply call(std::string_view name, nlohmann::json args = nlohmann::json::object());

 private:
  RecordingShell shell_;
  std::unique_ptr<Runtime> runtime_;
  AppHandle app_;
  Dispatcher dispatcher_;
};

// Calls a command as the page would and waits for its answer, from whichever thread the command
// runs on. A name the dispatcher does not take fails the current test; it is answered as the
// shell answers the page.
Reply call_command(Dispatcher& dispatcher, std::string_view name,
                   nlohmann::json args = nlohmann::json::object());

// The answer as the page receives it: the value's JSON, or "rejected " and the rejection's.
std::string reply_text(const Reply& reply);

}  // namespace kd::test
