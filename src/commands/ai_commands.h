#pragma once

#include "commands/dispatcher.h"

namespace kd {

// ai_ask, get_ai_config, save_ai_config, clear_ai_config, export_ai_config, test_ai_config.
void register_ai_commands(Dispatcher& dispatcher);

}  // namespace kd
