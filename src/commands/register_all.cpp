/*
 * Registers the bodies of every command group on one dispatcher.
 */
#include "commands/ai_commands.h"
#include "commands/analysis_commands.h"
#include "commands/config_commands.h"
#include "commands/dispatcher.h"
#include "commands/picks_commands.h"
#include "commands/schedule_commands.h"
#include "commands/schedule_load_commands.h"
#include "commands/score_commands.h"
#include "commands/system_commands.h"
#include "commands/window_commands.h"

namespace kd {

// Each group's register_body aborts on a name missing from the command table; if two groups
// registered one name, the later group's body would replace the earlier one.
void register_all_commands(Dispatcher& dispatcher) {
  register_system_commands(dispatcher);
  register_config_commands(dispatcher);
  register_schedule_commands(dispatcher);
  register_schedule_load_commands(dispatcher);
  register_score_commands(dispatcher);
  register_picks_commands(dispatcher);
  register_analysis_commands(dispatcher);
  register_window_commands(dispatcher);
  register_ai_commands(dispatcher);
}

}  // namespace kd
