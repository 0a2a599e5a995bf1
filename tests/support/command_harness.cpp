#include "support/command_harness.h"

#include <future>

namespace kd::test {

CommandHarness::CommandHarness(std::shared_ptr<AppState> state)
    : runtime_(std::make_unique<Runtime>()), app_(shell_, *runtime_), dispatcher_(app_) {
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
