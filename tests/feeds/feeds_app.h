#pragma once

#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "state/app_handle.h"
#include "commands/dispatcher.h"
#include "platform/runtime.h"
#include "support/recording_shell.h"

namespace kd::test {

// The program's handle on a recording shell, with every command registered.
struct FeedsApp {
  explicit FeedsApp(std::shared_ptr<AppState> state) {
    app.manage(std::move(state));
    register_all_commands(dispatcher);
  }

  // Calls a command as the page would and waits for its answer.
  Reply call(std::string_view name, nlohmann::json args = nlohmann::json::object()) {
    std::promise<Reply> answer;
    auto answered = answer.get_future();
    bool handled = dispatcher.dispatch(
        name, std::move(args), [&answer](Reply reply) { answer.set_value(std::move(reply)); });
    if (!handled) return Rejection(command_not_found_text(name));
    return answered.get();
  }

  RecordingShell shell;
  Runtime runtime{2};
  AppHandle app{shell, runtime};
  Dispatcher dispatcher{app};
};

}  // namespace kd::test
