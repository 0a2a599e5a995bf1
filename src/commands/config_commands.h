#pragma once

#include "commands/dispatcher.h"

namespace kd {

// get_all_config, get_config, set_config, delete_config.
void register_config_commands(Dispatcher& dispatcher);

}  // namespace kd
