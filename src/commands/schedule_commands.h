#pragma once

#include "commands/dispatcher.h"

namespace kd {

// get_schedule, get_today_matches, get_teams, get_standings, get_bracket, get_overview.
void register_schedule_commands(Dispatcher& dispatcher);

}  // namespace kd
