#pragma once

#include "commands/dispatcher.h"

namespace kd {

// get_match_analysis, get_ai_track_record, get_pick_hints.
void register_analysis_commands(Dispatcher& dispatcher);

}  // namespace kd
