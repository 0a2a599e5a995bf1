#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "state/app_handle.h"
#include "commands/dispatcher.h"
#include "platform/runtime.h"
#include "support/recording_shell.h"
#include "test_store.h"

namespace kd::test {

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
  RecordingShell shell_;
  Runtime runtime_{1};
  AppHandle app_;
  Dispatcher dispatcher_;
};

}  // namespace kd::test
