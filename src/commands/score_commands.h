#pragma once

#include "commands/dispatcher.h"

namespace kd {

// refresh_scores, backfill_scores.
void register_score_commands(Dispatcher& dispatcher);

}  // namespace kd
