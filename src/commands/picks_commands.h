#pragma once

#include "commands/dispatcher.h"

namespace kd {

// get_favorites, add_favorite, remove_favorite, save_prediction, get_predictions,
// get_prediction_stats.
void register_picks_commands(Dispatcher& dispatcher);

}  // namespace kd
