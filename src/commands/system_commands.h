#pragma once

#include "commands/dispatcher.h"

namespace kd {

// greet, get_system_info.
void register_system_commands(Dispatcher& dispatcher);

}  // namespace kd
