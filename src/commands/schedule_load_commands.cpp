#include "commands/schedule_load_commands.h"

#include "services/feeds/schedule_load.h"

namespace kd {

namespace {

Reply reload_schedule_command(const CommandArgs& args) {
  return respond(reload_schedule(args.app()));
}

}  // namespace

void register_schedule_load_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("reload_schedule", reload_schedule_command);
}

}  // namespace kd
