#pragma once

#include "commands/dispatcher.h"

namespace kd {

// reload_schedule.
void register_schedule_load_commands(Dispatcher& dispatcher);

}  // namespace kd
