#pragma once

#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/command_args.h"
#include "commands/model_call_limit.h"
#include "platform/page_commands.h"
#include "state/app_handle.h"

namespace kd {

// Inline bodies run at once on the calling (main) thread. Tasks run on the runtime: local ones
// beside the timers, network ones on the workers that may wait, so that a hung server never holds
// up a local task. Calls of the user's model service may each wait a minute on a host that never
// answers: each starts at once on a thread of its own, so that neither the other network tasks
// nor the next question wait behind them, up to MODEL_CALLS_AT_ONCE under way; a call past that
// is refused at once. The configuration commands may wait on the credential
// store: they run off the main thread, one after another in call order, so a page sees its
// settings calls answered in the order it made them.
enum class RunMode { Inline, Task, NetworkTask, ModelCall, CredentialOrder };

struct CommandEntry {
  std::string_view name;
  RunMode mode;
};

// Every command the front end can call, in matching order.
const std::array<CommandEntry, 31>& command_table();

// A command body reads its own inputs (state or handle first, then the keys in order) and
// answers the call.
using CommandBody = std::function<Reply(const CommandArgs&)>;
using Responder = std::function<void(Reply)>;

// The shell's rejection of a name that is no command.
std::string command_not_found_text(std::string_view name);

class Dispatcher : public PageCommands {
 public:
  explicit Dispatcher(AppHandle& app) : app_(app) {}

  // Binds a body to a name of the table; any other name is a programming error and aborts.
  void register_body(std::string_view name, CommandBody body);

  // True when the name is a command with a body: the responder is then called exactly once,
  // at once for inline commands, from a worker thread for the others. False otherwise, and
  // the responder is not called.
  bool dispatch(std::string_view name, nlohmann::json args, Responder respond);
  // True when dispatch would take a call of the name.
  bool knows(std::string_view name) const { return bodies_.contains(name); }

  // PageCommands
  void run_page_call(std::string_view name, nlohmann::json args, PageAnswer answer) override;
  std::string argument_refusal(std::string_view name, std::string_view argument,
                               std::string_view reason) const override;

 private:
  void run_model_call(const CommandEntry& entry, const CommandBody& body, nlohmann::json args,
                      Responder respond);

  AppHandle& app_;
  std::map<std::string, CommandBody, std::less<>> bodies_;
  ModelCallLimit model_calls_;
};

// Registers every command body the program has.
void register_all_commands(Dispatcher& dispatcher);

}  // namespace kd
