#pragma once

#include <vector>

#include "core/error.h"
#include "models/bracket_round.h"
#include "models/match.h"
#include "state/app_state.h"

namespace kd {

// The knockout stages that have matches (stage compared byte for byte), in bracket order.
std::vector<BracketRound> collect_bracket(const std::vector<Match>& matches);

// The same over the stored matches.
Result<std::vector<BracketRound>> build_bracket(AppState& state);

}  // namespace kd
