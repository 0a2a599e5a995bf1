/*
 * Drives commands through the real dispatcher on a recording shell and turns their asynchronous
 * answers into plain return values. The harness owns the shell, runtime, handle and dispatcher.
 * call_command gives the dispatcher a callback that fulfils a promise, then blocks on that
 * promise's future, so a test gets the reply whichever thread answers.
 */
#include "support/command_harness.h"

#include <gtest/gtest.h>

#include <future>

namespace kd::test {

CommandHarness::CommandHarness(std::shared_ptr<AppState> state)
    : runtime_(std::make_unique<Runtime>()), app_(shell_, *runtime_), dispatcher_(app_) {
  if (state) app_.manage(std::move(state));
  register_all_commands(dispatcher_);
}

// Workers finish before the dispatcher and handle they use go away.
CommandHarness::~CommandHarness() { runtime_.reset(); }

Reply CommandHarness::call(std::string_view name, nlohmann::json args) {
  return call_command(dispatcher_, name, std::move(args));
}

Reply call_command(Dispatcher& dispatcher, std::string_view name, nlohmann::json args) {
  // The promise is held through a shared_ptr because a promise cannot be copied, while the
  // callback lambda that captures it must be copyable.
  auto answer = std::make_shared<std::promise<Reply>>();
  auto future = answer->get_future();
  if (!dispatcher.dispatch(name, std::move(args),
                           [answer](Reply reply) { answer->set_value(std::move(reply)); })) {
    ADD_FAILURE() << "no command takes the name " << name;
    // Mirrors the text the shell gives the page for an unknown name, so reply_text still yields a
    // comparable answer.
    return Rejection(command_not_found_text(name));
  }
  // Blocks until the callback runs; a command that never answers hangs the test here.
  return future.get();
}

std::string reply_text(const Reply& reply) {
  return reply ? reply->dump() : "rejected " + reply.error().dump();
}

}  // namespace kd::test
