#include "commands/schedule_load_commands.h"

#include "services/feeds/schedule_load.h"

namespace kd {

namespace {

// The outcome reaches the page through the load's events, also when no request can be made at
// all; the call itself always answers null.
Reply reload_schedule_command(const CommandArgs& args) {
  preload_schedule(args.app());
  return nlohmann::ordered_json(nullptr);
}

}  // namespace

void register_schedule_load_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("reload_schedule", reload_schedule_command);
}

}  // namespace kd
